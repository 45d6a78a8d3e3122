/*
 * Opens regular files as owned descriptors and reads their size, times and the current folder,
 * turning each errno into an HRESULT. Both open functions go through OpenRegular, which checks the
 * type on the open descriptor and hands it over only when that check passes. CFileDescriptor keeps
 * -1 for "owns nothing", and moves, Close() and Release() all leave that value behind, so a
 * descriptor has one owner and is closed once.
 */
#include "File.h"

#include "FileOperations.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Why a file that is not a regular file is refused.
int ErrnoForNonRegular(mode_t mode)
{
    // Opening a directory read-only succeeds in open(), so its EISDIR has to come from here.
    return S_ISDIR(mode) ? EISDIR : EINVAL;
}

// Keeps fd only when it names a regular file.
HRESULT AcceptRegular(CFileDescriptor* fd)
{
    struct stat info{};
    if (fstat(fd->Get(), &info) != 0)
        return HResultFromErrno(errno);
    if (!S_ISREG(info.st_mode))
        return HResultFromErrno(ErrnoForNonRegular(info.st_mode));
    return S_OK;
}

FILETIME FromStatxTime(const statx_timestamp& t)
{
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(t.tv_sec);
    ts.tv_nsec = static_cast<long>(t.tv_nsec);
    return FileTimeFromTimespec(ts);
}

// Opens path and keeps it only when it is a regular file.
HRESULT OpenRegular(const char* path, int flags, CFileDescriptor* out)
{
    // The type is checked after opening, on the descriptor, so the path cannot come to name
    // another file between check and use. The mode counts only with O_CREAT and is lowered by the
    // umask.
    CFileDescriptor fd(open(path, flags, 0666));
    if (!fd.IsValid())
        return HResultFromErrno(errno);
    // On refusal the local fd closes the descriptor on return and *out keeps what it held.
    const HRESULT hr = AcceptRegular(&fd);
    if (FAILED(hr))
        return hr;
    *out = std::move(fd);
    return S_OK;
}

} // namespace

CFileDescriptor::CFileDescriptor(CFileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

CFileDescriptor& CFileDescriptor::operator=(CFileDescriptor&& other) noexcept
{
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &other)
    {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

CFileDescriptor::~CFileDescriptor()
{
    // The result of Close() is lost here; a writer that must know about delayed errors calls
    // Close() itself first.
    Close();
}

HRESULT CFileDescriptor::Close()
{
    // Cleared before close(), so a second call finds -1 and returns S_OK instead of closing a
    // number that may since have been reused.
    const int fd = std::exchange(m_fd, -1);
    if (fd < 0)
        return S_OK;
    // Linux releases the descriptor even when close() is interrupted: never retry.
    if (close(fd) != 0 && errno != EINTR)
        return HResultFromErrno(errno);
    return S_OK;
}

int CFileDescriptor::Release()
{
    return std::exchange(m_fd, -1);
}

HRESULT OpenRegularFile(const char* path, FileAccess access, CFileDescriptor* out)
{
    const int flags = (access == FileAccess::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    return OpenRegular(path, flags, out);
}

HRESULT CreateFileForWriting(const char* path, CFileDescriptor* out)
{
    // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting for one.
    return OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, out);
}

HRESULT GetFileSizeOf(int fd, u64* size)
{
    struct stat info{};
    if (fstat(fd, &info) != 0)
        return HResultFromErrno(errno);
    *size = static_cast<u64>(info.st_size);
    return S_OK;
}

HRESULT WriteAll(int fd, const void* data, size_t size)
{
    return WriteAll(SystemFileOperations(), fd, data, size);
}

HRESULT ReadFileTimes(int fd, CFileTimes* out)
{
    struct statx info{};
    if (statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return HResultFromErrno(errno);
    CFileTimes times;
    // stx_btime holds a value only when the kernel sets STATX_BTIME in the returned mask; asking
    // for it is not enough.
    times.creation = FromStatxTime((info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_ctime);
    times.lastAccess = FromStatxTime(info.stx_atime);
    times.lastWrite = FromStatxTime(info.stx_mtime);
    *out = times;
    return S_OK;
}

HRESULT GetCurrentFolder(CString* out)
{
    std::string buffer(256, '\0');
    for (;;)
    {
        if (getcwd(buffer.data(), buffer.size()) != nullptr)
        {
            buffer.resize(buffer.find('\0'));
            *out = CString(std::move(buffer));
            return S_OK;
        }
        if (errno != ERANGE)
            return HResultFromErrno(errno);
        // ERANGE means the path and its terminator did not fit. A path of 300 characters needs 301
        // bytes: it fails at 256 and fits at 512.
        buffer.assign(buffer.size() * 2, '\0');
    }
}
