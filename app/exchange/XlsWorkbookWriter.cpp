#include "XlsWorkbookWriter.h"

#include "CodePage.h"
#include "XlsFormat.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace {

using namespace xls;

// BIFF8 record ids.
constexpr uint16_t kRecordCodePage = 0x0042;
constexpr uint16_t kRecordWindow1 = 0x003D;
constexpr uint16_t kRecordFont = 0x0031;
constexpr uint16_t kRecordXf = 0x00E0;
constexpr uint16_t kRecordStyle = 0x0293;
constexpr uint16_t kRecordExtSst = 0x00FF;
constexpr uint16_t kRecordDimensions = 0x0200;
constexpr uint16_t kRecordWindow2 = 0x023E;

// The longest record body BIFF8 allows; longer data goes on in CONTINUE records.
constexpr size_t kMaxRecordBody = 8224;
constexpr uint16_t kCodePageUtf16 = 1200;
// Excel wants 15 style formats and at least one cell format; the cell format is the 16th.
constexpr int kStyleFormats = 15;
constexpr uint16_t kCellFormat = 15;
// Font index 4 does not exist in BIFF; five records give the indexes 0 to 3 and 5.
constexpr int kFontRecords = 5;

// Compound file.
constexpr size_t kSectorSize = 512;
constexpr size_t kFatEntriesPerSector = kSectorSize / 4;
constexpr size_t kDifatEntriesPerSector = kFatEntriesPerSector - 1;
// Streams below this size would live in the mini stream; the workbook is padded instead.
constexpr size_t kMiniStreamCutoff = 4096;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;

class CByteWriter
{
public:
    void U8(uint32_t v) { m_bytes.push_back(static_cast<char>(v & 0xFF)); }
    void U16(uint32_t v)
    {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v)
    {
        U16(v);
        U16(v >> 16);
    }
    void Chars(const std::u16string& text, size_t first, size_t count)
    {
        for (size_t i = first; i < first + count; ++i)
            U16(text[i]);
    }
    void Bytes(const std::string& bytes) { m_bytes += bytes; }
    void Zeros(size_t count) { m_bytes.append(count, '\0'); }
    void Patch32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    size_t Size() const { return m_bytes.size(); }
    const std::string& Str() const { return m_bytes; }

private:
    std::string m_bytes;
};

void WriteRecord(CByteWriter& out, uint16_t id, const CByteWriter& body)
{
    out.U16(id);
    out.U16(static_cast<uint32_t>(body.Size()));
    out.Bytes(body.Str());
}

void WriteBof(CByteWriter& out, uint16_t substream)
{
    CByteWriter body;
    body.U16(kBiff8Version);
    body.U16(substream);
    body.U16(0x0DBB);  // build and year of the BIFF8 writers Excel knows
    body.U16(0x07CC);
    body.U32(0);
    body.U32(kBiff8Version >> 8);
    WriteRecord(out, kRecordBof, body);
}

void WriteEof(CByteWriter& out) { WriteRecord(out, kRecordEof, CByteWriter()); }

std::u16string ToUtf16(const CString& text)
{
    CStringW wide;
    MultiByteToWide(CP_ACP, text.GetString(), static_cast<size_t>(text.GetLength()), wide);
    return wide;
}

// A string with an 8-bit length, as sheet and font names are stored.
void WriteShortString(CByteWriter& out, const std::u16string& text)
{
    out.U8(static_cast<uint32_t>(text.size()));
    out.U8(kHighByteChars);
    out.Chars(text, 0, text.size());
}

void WriteWorkbookFormats(CByteWriter& out)
{
    CByteWriter codePage;
    codePage.U16(kCodePageUtf16);
    WriteRecord(out, kRecordCodePage, codePage);

    CByteWriter window;
    for (uint32_t v : {0u, 0u, 0x4000u, 0x2000u, 0x0038u, 0u, 0u, 1u, 0x0258u})
        window.U16(v);
    WriteRecord(out, kRecordWindow1, window);

    for (int i = 0; i < kFontRecords; ++i)
    {
        CByteWriter font;
        font.U16(200);     // 10 points, in twips
        font.U16(0);       // no attributes
        font.U16(0x7FFF);  // the window text colour
        font.U16(400);     // normal weight
        font.U16(0);
        font.U32(0);  // underline, family, character set, reserved
        WriteShortString(font, u"Arial");
        WriteRecord(out, kRecordFont, font);
    }

    for (int i = 0; i <= kStyleFormats; ++i)
    {
        const bool isStyle = i < kStyleFormats;
        CByteWriter xf;
        xf.U16(0);                           // font
        xf.U16(0);                           // number format: General
        xf.U16(isStyle ? 0xFFF5 : 0x0001);  // style (no parent) or locked cell of style 0
        xf.U8(0x20);                         // bottom aligned
        xf.U8(0);
        xf.U8(0);
        xf.U8(isStyle ? 0xF4 : 0x00);  // which attributes the format sets
        xf.U32(0);
        xf.U32(0);
        xf.U16(0x20C0);  // the default pattern colours
        WriteRecord(out, kRecordXf, xf);
    }

    CByteWriter style;
    style.U16(0x8000);  // built-in style of format 0
    style.U8(0);        // "Normal"
    style.U8(0xFF);
    WriteRecord(out, kRecordStyle, style);
}

// Where a string of the shared string table begins, for EXTSST.
struct StringPlace
{
    size_t record;
    size_t offsetInBody;
};

// The SST body split into records: a string's header never splits, and characters
// that go on in a CONTINUE record are preceded by their flag byte again.
class CSstBuilder
{
public:
    CSstBuilder(size_t references, size_t unique)
    {
        m_records.emplace_back();
        m_records.back().U32(static_cast<uint32_t>(references));
        m_records.back().U32(static_cast<uint32_t>(unique));
    }

    void Add(const std::u16string& text)
    {
        // The header and the first character stay in one record.
        const size_t headerSize = 3 + (text.empty() ? 0 : 2);
        if (Space() < headerSize)
            m_records.emplace_back();
        m_places.push_back({m_records.size() - 1, m_records.back().Size()});
        m_records.back().U16(static_cast<uint32_t>(text.size()));
        m_records.back().U8(kHighByteChars);
        size_t written = 0;
        while (written < text.size())
        {
            if (Space() < 2)
            {
                m_records.emplace_back();
                m_records.back().U8(kHighByteChars);
            }
            const size_t count = std::min(Space() / 2, text.size() - written);
            m_records.back().Chars(text, written, count);
            written += count;
        }
    }

    // Writes SST, its CONTINUE records and EXTSST; out is the stream from its start.
    void Write(CByteWriter& out) const
    {
        std::vector<size_t> recordStarts;
        for (size_t i = 0; i < m_records.size(); ++i)
        {
            recordStarts.push_back(out.Size());
            WriteRecord(out, i == 0 ? kRecordSst : kRecordContinue, m_records[i]);
        }
        // EXTSST holds at most 128 buckets of at least 8 strings.
        const size_t perBucket = std::max<size_t>(8, (m_places.size() + 127) / 128);
        CByteWriter ext;
        ext.U16(static_cast<uint32_t>(perBucket));
        for (size_t i = 0; i < m_places.size(); i += perBucket)
        {
            const StringPlace& place = m_places[i];
            ext.U32(static_cast<uint32_t>(recordStarts[place.record] + 4 + place.offsetInBody));
            ext.U16(static_cast<uint32_t>(4 + place.offsetInBody));
            ext.U16(0);
        }
        WriteRecord(out, kRecordExtSst, ext);
    }

private:
    size_t Space() const { return kMaxRecordBody - m_records.back().Size(); }

    std::vector<CByteWriter> m_records;
    std::vector<StringPlace> m_places;
};

// The compound file around one stream named "Workbook".
std::string BuildCompoundFile(std::string stream)
{
    if (stream.size() < kMiniStreamCutoff)
        stream.resize(kMiniStreamCutoff, '\0');
    const size_t streamSize = stream.size();
    stream.resize((streamSize + kSectorSize - 1) / kSectorSize * kSectorSize, '\0');
    const size_t streamSectors = stream.size() / kSectorSize;

    size_t fatSectors = 1;
    size_t difatSectors = 0;
    for (;;)
    {
        const size_t total = streamSectors + 1 + fatSectors + difatSectors;
        const size_t needFat = (total + kFatEntriesPerSector - 1) / kFatEntriesPerSector;
        const size_t needDifat = needFat > kHeaderFatSlots
                                     ? (needFat - kHeaderFatSlots + kDifatEntriesPerSector - 1) / kDifatEntriesPerSector
                                     : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const auto directorySector = static_cast<uint32_t>(streamSectors);
    const uint32_t firstFat = directorySector + 1;
    const auto firstDifat = static_cast<uint32_t>(firstFat + fatSectors);

    CByteWriter out;
    for (uint32_t v : {0xE011CFD0u, 0xE11AB1A1u})
        out.U32(v);
    out.Zeros(16);
    out.U16(0x003E);  // minor version
    out.U16(0x0003);  // major version 3: 512-byte sectors
    out.U16(0xFFFE);  // little-endian
    out.U16(9);       // sector shift
    out.U16(6);       // mini sector shift
    out.Zeros(6);
    out.U32(0);  // directory sectors: always 0 in version 3
    out.U32(static_cast<uint32_t>(fatSectors));
    out.U32(directorySector);
    out.U32(0);
    out.U32(kMiniStreamCutoff);
    out.U32(kEndOfChain);  // no mini FAT
    out.U32(0);
    out.U32(difatSectors > 0 ? firstDifat : kEndOfChain);
    out.U32(static_cast<uint32_t>(difatSectors));
    for (size_t i = 0; i < kHeaderFatSlots; ++i)
        out.U32(i < fatSectors ? firstFat + static_cast<uint32_t>(i) : kFreeSector);

    out.Bytes(stream);

    const auto writeEntry = [&out](const std::u16string& name, uint8_t type, uint32_t child, uint32_t start,
                                   uint32_t size) {
        const size_t at = out.Size();
        out.Chars(name, 0, name.size());
        out.Zeros(64 - name.size() * 2);
        out.U16(name.empty() ? 0 : static_cast<uint32_t>((name.size() + 1) * 2));
        out.U8(type);
        out.U8(1);  // black
        out.U32(kNoStream);
        out.U32(kNoStream);
        out.U32(child);
        // CLSID, state bits and times stay zero; then the start sector and the 64-bit size.
        out.Zeros(kDirectoryEntrySize - (out.Size() - at) - 12);
        out.U32(start);
        out.U32(size);
        out.U32(0);
    };
    writeEntry(u"Root Entry", 5, 1, kEndOfChain, 0);
    writeEntry(u"Workbook", 2, kNoStream, 0, static_cast<uint32_t>(streamSize));
    writeEntry(u"", 0, kNoStream, 0, 0);
    writeEntry(u"", 0, kNoStream, 0, 0);

    std::vector<uint32_t> fat(fatSectors * kFatEntriesPerSector, kFreeSector);
    for (size_t i = 0; i < streamSectors; ++i)
        fat[i] = i + 1 < streamSectors ? static_cast<uint32_t>(i + 1) : kEndOfChain;
    fat[directorySector] = kEndOfChain;
    for (size_t i = 0; i < fatSectors; ++i)
        fat[firstFat + i] = kFatSector;
    for (size_t i = 0; i < difatSectors; ++i)
        fat[firstDifat + i] = kDifatSector;
    for (uint32_t entry : fat)
        out.U32(entry);

    for (size_t d = 0; d < difatSectors; ++d)
    {
        for (size_t slot = 0; slot < kDifatEntriesPerSector; ++slot)
        {
            const size_t fatIndex = kHeaderFatSlots + d * kDifatEntriesPerSector + slot;
            out.U32(fatIndex < fatSectors ? firstFat + static_cast<uint32_t>(fatIndex) : kFreeSector);
        }
        out.U32(d + 1 < difatSectors ? firstDifat + static_cast<uint32_t>(d + 1) : kEndOfChain);
    }
    return out.Str();
}

}  // namespace

struct CXlsWorkbookWriter::Data
{
    std::u16string sheetName;
    size_t columns = 0;
    // Per cell the index of its text in strings, or kEmpty for a blank cell.
    std::vector<std::vector<uint32_t>> rows;
    std::vector<std::u16string> strings;
    std::unordered_map<std::u16string, uint32_t> stringIndex;
    size_t references = 0;
    static constexpr uint32_t kEmpty = 0xFFFFFFFF;
};

CXlsWorkbookWriter::CXlsWorkbookWriter(const CString& sheetName) : d(std::make_unique<Data>())
{
    d->sheetName = ToUtf16(sheetName).substr(0, 31);
}

CXlsWorkbookWriter::~CXlsWorkbookWriter() = default;

bool CXlsWorkbookWriter::AddRow(const std::vector<CString>& cells)
{
    if (d->rows.size() >= kMaxRows || cells.size() > kMaxColumns)
        return false;
    std::vector<std::u16string> texts;
    for (const CString& cell : cells)
    {
        texts.push_back(ToUtf16(cell));
        if (texts.back().size() > kMaxCellChars)
            return false;
    }
    std::vector<uint32_t> row;
    for (std::u16string& text : texts)
    {
        if (text.empty())
        {
            row.push_back(Data::kEmpty);
            continue;
        }
        const auto found = d->stringIndex.find(text);
        if (found != d->stringIndex.end())
            row.push_back(found->second);
        else
        {
            const auto index = static_cast<uint32_t>(d->strings.size());
            d->stringIndex.emplace(text, index);
            d->strings.push_back(std::move(text));
            row.push_back(index);
        }
        ++d->references;
    }
    d->columns = std::max(d->columns, row.size());
    d->rows.push_back(std::move(row));
    return true;
}

bool CXlsWorkbookWriter::FitsInCell(const CString& text) { return ToUtf16(text).size() <= kMaxCellChars; }

size_t CXlsWorkbookWriter::GetRowCount() const { return d->rows.size(); }

std::string CXlsWorkbookWriter::Build() const
{
    CByteWriter globals;
    WriteBof(globals, kSubstreamGlobals);
    WriteWorkbookFormats(globals);

    CByteWriter sheetEntry;
    sheetEntry.U32(0);  // the sheet's offset, patched below
    sheetEntry.U8(0);   // visible
    sheetEntry.U8(0);   // worksheet
    WriteShortString(sheetEntry, d->sheetName);
    const size_t sheetOffsetAt = globals.Size() + 4;
    WriteRecord(globals, kRecordBoundSheet, sheetEntry);

    CSstBuilder sst(d->references, d->strings.size());
    for (const std::u16string& text : d->strings)
        sst.Add(text);
    sst.Write(globals);
    WriteEof(globals);
    globals.Patch32(sheetOffsetAt, static_cast<uint32_t>(globals.Size()));

    CByteWriter sheet;
    WriteBof(sheet, kSubstreamWorksheet);
    CByteWriter dimensions;
    dimensions.U32(0);
    dimensions.U32(static_cast<uint32_t>(d->rows.size()));
    dimensions.U16(0);
    dimensions.U16(static_cast<uint32_t>(d->columns));
    dimensions.U16(0);
    WriteRecord(sheet, kRecordDimensions, dimensions);
    CByteWriter window;
    window.U16(0x06B6);  // grid, headers, zeros, outline symbols; selected and shown
    window.U16(0);
    window.U16(0);
    window.U16(0x40);  // the default grid colour
    window.Zeros(10);
    WriteRecord(sheet, kRecordWindow2, window);
    for (size_t r = 0; r < d->rows.size(); ++r)
        for (size_t c = 0; c < d->rows[r].size(); ++c)
        {
            const uint32_t index = d->rows[r][c];
            CByteWriter cell;
            cell.U16(static_cast<uint32_t>(r));
            cell.U16(static_cast<uint32_t>(c));
            cell.U16(kCellFormat);
            if (index != Data::kEmpty)
                cell.U32(index);
            WriteRecord(sheet, index == Data::kEmpty ? kRecordBlank : kRecordLabelSst, cell);
        }
    WriteEof(sheet);

    return BuildCompoundFile(globals.Str() + sheet.Str());
}
