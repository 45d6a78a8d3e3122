/*
 * Reads the text cells of one worksheet from an Excel 97-2003 workbook. The "Workbook" stream is
 * taken out of the file and its globals are walked first, because they give the sheets' offsets
 * and the shared strings that cells name by index. CBiffRecords cuts the stream into records, and
 * CRecordReader reads fields from one record across its CONTINUE parts; both keep references, so
 * stream and record must outlive them. A needed field that cannot be read ends the work with
 * CannotOpen, and the caller's rows are replaced only once the sheet's closing EOF is reached.
 */
#include "XlsWorkbookReader.h"

#include "CodePage.h"
#include "CompoundFileReader.h"
#include "TextExchangeFile.h"
#include "XlsFormat.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace {

using namespace xls;

// BIFF8 record ids.
constexpr uint32_t kRecordFilePass = 0x002F;
constexpr uint32_t kRecordLabel = 0x0204;
constexpr uint32_t kRecordRichLabel = 0x00D6;
// Cells that hold no text: numbers, booleans and errors, formulas, blanks.
constexpr uint32_t kCellsWithoutText[] = {0x0203, 0x027E, 0x00BD, 0x0205, 0x0006, kRecordBlank, 0x00BE};

constexpr uint32_t kSheetTypeWorksheet = 0;
// The flags of a BIFF8 string.
constexpr uint32_t kExtendedData = 0x04;
constexpr uint32_t kRichTextRuns = 0x08;
constexpr size_t kRichTextRunSize = 4;
constexpr size_t kRecordHeaderSize = 4;

// A record and the CONTINUE records that follow it, whose bodies read on as one.
struct BiffRecord
{
    uint32_t id = 0;
    // Offset and length of each body in the stream.
    std::vector<std::pair<size_t, size_t>> parts;
};

// Walks the stream from header to header. m_at never passes the stream's end, which the unsigned
// subtraction in Header relies on.
class CBiffRecords
{
public:
    explicit CBiffRecords(const std::string& stream) : m_stream(stream) {}

    // False at the end of the stream, and at a record cut short.
    bool Next(BiffRecord* record)
    {
        uint32_t id = 0;
        size_t length = 0;
        if (!Header(m_at, &id, &length))
            return false;
        record->id = id;
        record->parts.assign(1, {m_at + kRecordHeaderSize, length});
        m_at += kRecordHeaderSize + length;
        // Header runs first, so id is fresh when compared. A header of another kind leaves m_at in
        // place for the next call. Example: a record at 100 with length 10 has its body at 104; a
        // CONTINUE at 114 with length 6 adds the part {118, 6}, and m_at becomes 124.
        while (Header(m_at, &id, &length) && id == kRecordContinue)
        {
            record->parts.emplace_back(m_at + kRecordHeaderSize, length);
            m_at += kRecordHeaderSize + length;
        }
        return true;
    }

    // Refuses an offset at or past the end, since a larger m_at would make the size subtraction in
    // Header wrap around.
    bool Seek(size_t at)
    {
        if (at >= m_stream.size())
            return false;
        m_at = at;
        return true;
    }

private:
    bool Header(size_t at, uint32_t* id, size_t* length) const
    {
        if (m_stream.size() - at < kRecordHeaderSize)
            return false;
        // The cast to uint8_t comes first because char may be signed: 0x85 would otherwise widen
        // with its upper bits set. The bytes 09 08 give 0x0809.
        const auto byte = [this, at](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(m_stream[at + i])); };
        *id = byte(0) | byte(1) << 8;
        *length = byte(2) | byte(3) << 8;
        // The header is known to fit here, so this subtraction cannot wrap; a body longer than the
        // rest of the stream is refused.
        return m_stream.size() - at - kRecordHeaderSize >= *length;
    }

    const std::string& m_stream;
    size_t m_at = 0;
};

// Reads a record's body across its parts; every read fails, rather than runs
// past the body, when the bytes are not there.
class CRecordReader
{
public:
    CRecordReader(const std::string& stream, const BiffRecord& record) : m_stream(stream), m_parts(record.parts) {}

    // Reads a little-endian number of at most 4 bytes, entering the next part between bytes if
    // needed: 34 at the end of one part and 12 at the start of the next give 0x1234. value is set
    // only on success, though the bytes read before a failure stay consumed.
    bool Int(size_t bytes, uint32_t* value)
    {
        uint32_t result = 0;
        for (size_t i = 0; i < bytes; ++i)
        {
            if (!Enter())
                return false;
            result |= static_cast<uint32_t>(static_cast<uint8_t>(m_stream[Position()])) << (8 * i);
            ++m_offset;
        }
        *value = result;
        return true;
    }
    bool U8(uint32_t* value) { return Int(1, value); }
    bool U16(uint32_t* value) { return Int(2, value); }
    bool U32(uint32_t* value) { return Int(4, value); }

    // Skipping 0 bytes succeeds even at the end of the body. With 4 bytes left in a part, a skip
    // of 10 takes those 4 and then 6 from the next.
    bool Skip(size_t count)
    {
        while (count > 0)
        {
            if (!Enter())
                return false;
            const size_t step = std::min(count, Left());
            m_offset += step;
            count -= step;
        }
        return true;
    }

    // Not a pure test: it may move on to the next part. That suits the gap between two strings,
    // where no repeated flag byte precedes the next one.
    bool AtEnd()
    {
        return !Enter();
    }

    // count characters of a string, 16-bit when highByte. Characters that go on
    // in the next part are preceded there by the string's flag byte again,
    // which says anew whether they are 16-bit.
    bool Chars(size_t count, bool highByte, std::u16string* out)
    {
        std::u16string text;
        while (count > 0)
        {
            // Tested with Left rather than Enter, because crossing into a new part inside a string
            // must also consume the flag byte; Enter would cross silently and the flag would be
            // read as a character.
            if (Left() == 0)
            {
                uint32_t flags = 0;
                if (!NextPart() || !U8(&flags))
                    return false;
                highByte = (flags & kHighByteChars) != 0;
            }
            const size_t charSize = highByte ? 2 : 1;
            // Takes the whole characters this part still holds. With 5 wide characters wanted and
            // 6 bytes left, n is 3; if the next part's flag byte says 8-bit, the other 2 take one
            // byte each.
            const size_t n = std::min(count, Left() / charSize);
            // Nothing fits when a single byte is left of a 16-bit character, or when a part ends
            // right after its flag byte. Without this exit the loop would never advance.
            if (n == 0)
                return false;
            for (size_t i = 0; i < n; ++i)
            {
                const size_t at = Position() + i * charSize;
                uint32_t c = static_cast<uint8_t>(m_stream[at]);
                if (highByte)
                    c |= static_cast<uint32_t>(static_cast<uint8_t>(m_stream[at + 1])) << 8;
                text += static_cast<char16_t>(c);
            }
            m_offset += n * charSize;
            count -= n;
        }
        *out = std::move(text);
        return true;
    }

private:
    // Needs at least one part, which CBiffRecords::Next provides, and an m_offset within the
    // current part.
    size_t Left() const { return m_parts[m_part].second - m_offset; }
    size_t Position() const { return m_parts[m_part].first + m_offset; }
    bool NextPart()
    {
        if (m_part + 1 >= m_parts.size())
            return false;
        ++m_part;
        m_offset = 0;
        return true;
    }
    // Moves past used-up parts; false when the whole body is read.
    bool Enter()
    {
        // A loop, not a single test, since a CONTINUE record may have an empty body.
        while (Left() == 0)
            if (!NextPart())
                return false;
        return true;
    }

    const std::string& m_stream;
    const std::vector<std::pair<size_t, size_t>>& m_parts;
    size_t m_part = 0;
    size_t m_offset = 0;
};

CString Utf8Of(const std::u16string& text)
{
    std::string utf8;
    WideToMultiByte(CP_ACP, text, utf8);
    return CString(std::move(utf8));
}

bool IsBof(const std::string& stream, const BiffRecord& record, uint32_t substream)
{
    CRecordReader reader(stream, record);
    uint32_t version = 0;
    uint32_t type = 0;
    // A record too short for both fields fails here like one of another version or kind.
    return record.id == kRecordBof && reader.U16(&version) && reader.U16(&type) && version == kBiff8Version &&
           type == substream;
}

// A string with its character count in lengthBytes bytes and a flag byte, as
// cells and sheet names hold them.
bool ReadPlainString(CRecordReader& reader, size_t lengthBytes, CString* text)
{
    uint32_t length = 0;
    uint32_t flags = 0;
    std::u16string chars;
    // The chain runs left to right, so length and flags are filled before Chars receives them.
    if (!reader.Int(lengthBytes, &length) || !reader.U8(&flags) ||
        !reader.Chars(length, (flags & kHighByteChars) != 0, &chars))
        return false;
    *text = Utf8Of(chars);
    return true;
}

// A string of the shared string table: its rich-text runs and extended
// (phonetic) data are passed over.
bool ReadSharedString(CRecordReader& reader, CString* text)
{
    uint32_t length = 0;
    uint32_t flags = 0;
    uint32_t runs = 0;
    uint32_t extended = 0;
    std::u16string chars;
    // The run count and the extended size stand before the characters, but their data follows
    // them, so both are kept until the end: 3 runs mean 12 bytes to skip. Without the skips the
    // next string would start in the wrong place.
    if (!reader.U16(&length) || !reader.U8(&flags) || ((flags & kRichTextRuns) && !reader.U16(&runs)) ||
        ((flags & kExtendedData) && !reader.U32(&extended)) ||
        !reader.Chars(length, (flags & kHighByteChars) != 0, &chars) || !reader.Skip(runs * kRichTextRunSize) ||
        !reader.Skip(extended))
        return false;
    *text = Utf8Of(chars);
    return true;
}

bool ReadSharedStrings(const std::string& stream, const BiffRecord& record, std::vector<CString>* strings)
{
    CRecordReader reader(stream, record);
    uint32_t total = 0;
    uint32_t unique = 0;
    if (!reader.U32(&total) || !reader.U32(&unique))
        return false;
    std::vector<CString> result;
    // unique comes from the file, so nothing is allocated from it in advance. A table that ends
    // early between two strings is accepted; a cell whose index lies beyond the strings read fails
    // in ReadCell.
    while (result.size() < unique && !reader.AtEnd())
    {
        result.emplace_back();
        if (!ReadSharedString(reader, &result.back()))
            return false;
    }
    *strings = std::move(result);
    return true;
}

struct SheetEntry
{
    size_t offset;
    CString name;
};

bool ReadSheetEntry(const std::string& stream, const BiffRecord& record, std::vector<SheetEntry>* sheets)
{
    CRecordReader reader(stream, record);
    uint32_t offset = 0;
    uint32_t state = 0;
    uint32_t type = 0;
    CString name;
    if (!reader.U32(&offset) || !reader.U8(&state) || !reader.U8(&type) || !ReadPlainString(reader, 1, &name))
        return false;
    // Other sheet types are dropped without failing the workbook, so a later search by name cannot
    // find them.
    if (type == kSheetTypeWorksheet)
        sheets->push_back({offset, name});
    return true;
}

// The workbook globals: the sheets and the shared string table. An encrypted
// workbook cannot be read.
bool ReadGlobals(const std::string& stream, std::vector<SheetEntry>* sheets, std::vector<CString>* strings)
{
    CBiffRecords records(stream);
    BiffRecord record;
    if (!records.Next(&record) || !IsBof(stream, record, kSubstreamGlobals))
        return false;
    while (records.Next(&record))
    {
        switch (record.id)
        {
        // The only way out with success. Reading stops here because the sheets' own substreams
        // follow and are reached by offset.
        case kRecordEof:
            return true;
        case kRecordFilePass:
            return false;
        case kRecordBoundSheet:
            if (!ReadSheetEntry(stream, record, sheets))
                return false;
            break;
        case kRecordSst:
            if (!ReadSharedStrings(stream, record, strings))
                return false;
            break;
        default:
            break;
        }
    }
    // The stream ended before the EOF record, so the sheet list or the strings may be incomplete.
    return false;
}

// The cells of one worksheet substream, as rows; a workbook's charts and
// other substreams nested in the sheet are passed over.
class CSheetCells
{
public:
    explicit CSheetCells(const std::vector<CString>& strings) : m_strings(strings) {}

    // Meant for one call per object: success moves m_rows out, and m_textBytes is not reset.
    bool Read(const std::string& stream, size_t offset, XlsRows* rows)
    {
        CBiffRecords records(stream);
        BiffRecord record;
        if (!records.Seek(offset) || !records.Next(&record) || !IsBof(stream, record, kSubstreamWorksheet))
            return false;
        // Counts open substreams. Sheet BOF 1, chart BOF 2, chart EOF 1, sheet EOF 0 ends the
        // read. The chart's EOF lowers depth inside the condition and then falls through to
        // ReadCell, which passes over an id that is no cell.
        int depth = 1;
        while (records.Next(&record))
        {
            if (record.id == kRecordBof)
                ++depth;
            else if (record.id == kRecordEof && --depth == 0)
            {
                *rows = std::move(m_rows);
                return true;
            }
            else if (depth == 1 && !ReadCell(stream, record))
                return false;
        }
        return false;
    }

private:
    bool ReadCell(const std::string& stream, const BiffRecord& record)
    {
        CRecordReader reader(stream, record);
        uint32_t row = 0;
        uint32_t column = 0;
        const bool isText = record.id == kRecordLabelSst || record.id == kRecordLabel || record.id == kRecordRichLabel;
        if (!isText &&
            std::find(std::begin(kCellsWithoutText), std::end(kCellsWithoutText), record.id) == std::end(kCellsWithoutText))
            return true;
        // The two bytes skipped are the cell's format index.
        if (!reader.U16(&row) || !reader.U16(&column) || column >= kSheetColumns || !reader.Skip(2))
            return false;
        // Cells may leave rows out: with 2 rows present, a cell in row 4 makes 5, and rows 2 and 3
        // stay empty. A 16-bit row number limits the list to 65,536 rows.
        if (m_rows.size() <= row)
            m_rows.resize(row + 1);
        if (!isText)
        {
            // A later record without text removes text stored earlier for the same cell; if there
            // was none, nothing changes.
            m_rows[row].erase(column);
            return true;
        }
        CString text;
        if (record.id == kRecordLabelSst)
        {
            uint32_t index = 0;
            if (!reader.U32(&index) || index >= m_strings.size())
                return false;
            text = m_strings[index];
        }
        else if (!ReadPlainString(reader, 2, &text))
            return false;
        // Counted per cell, not per shared string, because a small file can repeat one string many
        // times: 1,000 cells naming a 30,000-byte string count as 30,000,000 bytes. The limit is
        // checked before the text is stored.
        m_textBytes += static_cast<size_t>(text.GetLength());
        if (m_textBytes > kMaxSheetTextBytes)
            return false;
        m_rows[row][column] = std::move(text);
        return true;
    }

    const std::vector<CString>& m_strings;
    XlsRows m_rows;
    size_t m_textBytes = 0;
};

}  // namespace

XlsReadStatus ReadXlsSheet(const char* path, const CString& sheetName, XlsRows* rows)
{
    std::string stream;
    {
        // Lives in its own block so that the file's bytes are released before the stream is
        // parsed.
        std::string file;
        if (FAILED(ReadWholeFile(path, &file)) || !ReadCompoundFileStream(file, "Workbook", &stream))
            return XlsReadStatus::CannotOpen;
    }
    std::vector<SheetEntry> sheets;
    std::vector<CString> strings;
    if (!ReadGlobals(stream, &sheets, &strings))
        return XlsReadStatus::CannotOpen;
    // The name is compared without regard to case, and the first match in workbook order is taken.
    const auto sheet = std::find_if(sheets.begin(), sheets.end(),
                                    [&sheetName](const SheetEntry& entry) { return sheetName.CompareNoCase(entry.name) == 0; });
    if (sheet == sheets.end())
        return XlsReadStatus::NoSheet;
    CSheetCells cells(strings);
    return cells.Read(stream, sheet->offset, rows) ? XlsReadStatus::Ok : XlsReadStatus::CannotOpen;
}
