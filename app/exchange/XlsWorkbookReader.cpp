/*
 * Reads the text cells of one named sheet of an Excel workbook through freexl, in a forked child
 * process. The child parses the file with ReadInThisProcess, encodes status and rows with
 * CRowsMessage and writes them to a pipe; the parent collects the bytes, waits for the child and
 * decodes them. A crash while parsing therefore ends only the child, and the caller gets
 * CannotOpen.
 */
#include "XlsWorkbookReader.h"

#include <freexl.h>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Closes the workbook freexl opened.
class CFreexlHandle
{
public:
    CFreexlHandle() = default;
    CFreexlHandle(const CFreexlHandle&) = delete;
    CFreexlHandle& operator=(const CFreexlHandle&) = delete;
    ~CFreexlHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    // freexl_open's result: only an opened workbook is closed here.
    bool Open(const char* path)
    {
        const void* handle = nullptr;
        if (freexl_open(path, &handle) != FREEXL_OK || !handle)
            return false;
        m_handle = handle;
        return true;
    }
    const void* Get() const { return m_handle; }

private:
    // Stays null until Open succeeds, which keeps the destructor from closing a workbook that was
    // never opened.
    const void* m_handle = nullptr;
};

// Compares names without regard to case and takes the first match; if that sheet cannot be
// activated, no other is tried.
bool SelectSheet(const void* handle, const CString& sheetName)
{
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return false;
    // Sheets are addressed by an unsigned short, so the loop ends at 0xFFFF; index 0x10000 would
    // wrap to sheet 0 in the cast below.
    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i)
    {
        const char* name = nullptr;
        const auto index = static_cast<unsigned short>(i);
        if (freexl_get_worksheet_name(handle, index, &name) == FREEXL_OK && name &&
            sheetName.CompareNoCase(name) == 0)
            return freexl_select_active_worksheet(handle, index) == FREEXL_OK;
    }
    return false;
}

XlsReadStatus ReadInThisProcess(const char* path, const CString& sheetName, XlsRows* rows)
{
    CFreexlHandle handle;
    if (!handle.Open(path))
        return XlsReadStatus::CannotOpen;
    if (!SelectSheet(handle.Get(), sheetName))
        return XlsReadStatus::NoSheet;
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_worksheet_dimensions(handle.Get(), &rowCount, &columnCount) != FREEXL_OK)
        return XlsReadStatus::CannotOpen;

    XlsRows result;
    result.reserve(rowCount);
    for (unsigned int r = 0; r < rowCount; ++r)
    {
        // Each row gets the sheet's full width. A cell that cannot be read, or that holds a number
        // or a date, keeps its default XlsCell, so column positions stay right.
        std::vector<XlsCell> row(columnCount);
        for (unsigned short c = 0; c < columnCount; ++c)
        {
            FreeXL_CellValue value{};
            if (freexl_get_cell_value(handle.Get(), r, c, &value) != FREEXL_OK)
                continue;
            if ((value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT) && value.value.text_value)
            {
                row[c].isText = true;
                row[c].text = value.value.text_value;
            }
        }
        result.push_back(std::move(row));
    }
    *rows = std::move(result);
    return XlsReadStatus::Ok;
}

// The child's answer on the pipe: the status byte, then per row its cell count
// and per cell a text flag, a length and the bytes.
class CRowsMessage
{
public:
    // For status, then one row with the single text cell ab, the message is 12 bytes: 1 for the
    // status, 4 for the cell count, 1 for the flag, 4 for the length and 2 for the text.
    static std::string Encode(XlsReadStatus status, const XlsRows& rows)
    {
        std::string out(1, static_cast<char>(status));
        for (const auto& row : rows)
        {
            Put(out, static_cast<uint32_t>(row.size()));
            for (const XlsCell& cell : row)
            {
                out += cell.isText ? '\1' : '\0';
                Put(out, static_cast<uint32_t>(cell.text.GetLength()));
                out += cell.text.Str();
            }
        }
        return out;
    }

    // False for a message cut short or malformed.
    static bool Decode(const std::string& in, XlsReadStatus* status, XlsRows* rows)
    {
        // A status with a value above NoSheet is refused, so this test must follow the enumeration
        // when it grows.
        if (in.empty() || static_cast<unsigned char>(in[0]) > static_cast<unsigned char>(XlsReadStatus::NoSheet))
            return false;
        size_t at = 1;
        XlsRows result;
        while (at < in.size())
        {
            uint32_t cells = 0;
            // A cell takes at least five bytes, so a count above the bytes left cannot be right.
            // Testing it before the vector is sized keeps a damaged count from asking for a huge
            // allocation.
            if (!Get(in, at, cells) || cells > in.size() - at)
                return false;
            std::vector<XlsCell> row(cells);
            for (XlsCell& cell : row)
            {
                uint32_t length = 0;
                if (at >= in.size())
                    return false;
                cell.isText = in[at++] != 0;
                if (!Get(in, at, length) || length > in.size() - at)
                    return false;
                cell.text = CString(in.substr(at, length));
                at += length;
            }
            result.push_back(std::move(row));
        }
        *status = static_cast<XlsReadStatus>(in[0]);
        *rows = std::move(result);
        return true;
    }

private:
    // Lowest byte first: 300 is stored as 44, 1, 0, 0.
    static void Put(std::string& out, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    static bool Get(const std::string& in, size_t& at, uint32_t& v)
    {
        if (in.size() - at < 4)
            return false;
        v = 0;
        // The cast to unsigned char comes first, because a byte above 127 in a signed char would
        // otherwise spread its sign over the higher bits.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
        at += 4;
        return true;
    }
};

// Used only in the child. A write to a pipe may take part of the bytes, so it goes on from where
// the last one stopped; on an error the exit code 1 tells the parent to discard the message.
void WriteAllOrExit(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(1);
        done += static_cast<size_t>(n);
    }
}

}  // namespace

XlsReadStatus ReadXlsSheet(const char* path, const CString& sheetName, XlsRows* rows)
{
    int fds[2];
    // Close-on-exec keeps both ends out of programs started meanwhile; a write end left open there
    // would hold back the end of file the parent waits for.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return XlsReadStatus::CannotOpen;
    const pid_t child = fork();
    if (child < 0)
    {
        close(fds[0]);
        close(fds[1]);
        return XlsReadStatus::CannotOpen;
    }
    if (child == 0)
    {
        close(fds[0]);
        XlsRows read;
        const XlsReadStatus status = ReadInThisProcess(path, sheetName, &read);
        WriteAllOrExit(fds[1], CRowsMessage::Encode(status, read));
        // With exit instead of _exit the child would run the parent's exit handlers and flush its
        // copies of the parent's stdio buffers.
        _exit(0);
    }
    // The parent's own write end must be closed, or the loop below would never see the end of the
    // pipe.
    close(fds[1]);
    std::string message;
    char buffer[1 << 16];
    // The pipe is emptied before the wait, because it holds only a limited amount: a child blocked
    // while writing a large sheet would never exit.
    for (;;)
    {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        message.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int waitStatus = 0;
    while (waitpid(child, &waitStatus, 0) < 0 && errno == EINTR)
    {
    }
    XlsReadStatus status = XlsReadStatus::CannotOpen;
    XlsRows result;
    // The message has no row count, so one cut between two rows would still decode as a shorter
    // sheet. The exit status rules that out, as the child exits with 0 only after writing
    // everything.
    if (!WIFEXITED(waitStatus) || WEXITSTATUS(waitStatus) != 0 || !CRowsMessage::Decode(message, &status, &result))
        return XlsReadStatus::CannotOpen;
    // For any other status the caller's rows stay untouched.
    if (status == XlsReadStatus::Ok)
        *rows = std::move(result);
    return status;
}
