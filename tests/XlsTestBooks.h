#pragma once
// Hand-made BIFF8 records and compound files for the workbook reader's tests:
// the forms other programs write and our writer does not (8-bit strings, rich
// text and phonetic runs, LABEL cells, numbers and formulas, a workbook small
// enough for the mini stream, 4,096-byte sectors).
#include <cstdint>
#include <string>

namespace xls_test {

inline void Put16(std::string& out, uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline std::string Record(uint32_t id, const std::string& body)
{
    std::string out;
    Put16(out, id);
    Put16(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

inline std::string Bof(uint32_t substream)
{
    std::string body;
    Put16(body, 0x0600);
    Put16(body, substream);
    body += std::string(12, '\0');
    return Record(0x0809, body);
}

inline std::string Eof() { return Record(0x000A, ""); }

// The cell's row, column and format.
inline std::string CellHead(uint32_t row, uint32_t column)
{
    std::string body;
    Put16(body, row);
    Put16(body, column);
    Put16(body, 15);
    return body;
}

inline std::string LabelSst(uint32_t row, uint32_t column, uint32_t index)
{
    std::string body = CellHead(row, column);
    Put32(body, index);
    return Record(0x00FD, body);
}

// chars as 8-bit (Latin-1) characters.
inline std::string Label(uint32_t id, uint32_t row, uint32_t column, const std::string& chars)
{
    std::string body = CellHead(row, column);
    Put16(body, static_cast<uint32_t>(chars.size()));
    body += '\0';
    return Record(id, body + chars);
}

// Builds a workbook stream of one sheet named sheetName: the globals with
// sstRecords as given (SST and its CONTINUE records), then the sheet's cells.
inline std::string WorkbookStream(const std::string& sheetName, const std::string& sstRecords, const std::string& cells)
{
    std::string sheetEntry;
    Put32(sheetEntry, 0);  // patched below
    sheetEntry += '\0';
    sheetEntry += '\0';
    sheetEntry += static_cast<char>(sheetName.size());
    sheetEntry += '\0';
    sheetEntry += sheetName;
    std::string globals = Bof(0x0005) + Record(0x0085, sheetEntry) + sstRecords + Eof();
    const auto offset = static_cast<uint32_t>(globals.size());
    for (int i = 0; i < 4; ++i)
        globals[Bof(0x0005).size() + 4 + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
    return globals + Bof(0x0010) + cells + Eof();
}

// A compound file of one stream "Workbook": in the mini stream when it is
// shorter than 4,096 bytes, else in sectors of 1 << sectorShift bytes (9 or 12).
inline std::string CompoundFile(const std::string& stream, int sectorShift = 9)
{
    const size_t sectorSize = size_t{1} << sectorShift;
    const bool mini = stream.size() < 4096;
    const uint32_t endOfChain = 0xFFFFFFFE;
    const uint32_t free = 0xFFFFFFFF;
    const auto padded = [](std::string bytes, size_t unit) {
        bytes.resize((bytes.size() + unit - 1) / unit * unit, '\0');
        return bytes;
    };
    // Sectors: 0 the FAT, 1 the directory, 2 the mini FAT (or unused), then the data.
    const std::string data = padded(stream, mini ? 64 : sectorSize);
    const std::string dataSectors = padded(data, sectorSize);
    const size_t dataCount = dataSectors.size() / sectorSize;

    std::string header = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(16, '\0');
    Put16(header, 0x3E);
    Put16(header, sectorShift == 12 ? 4 : 3);
    Put16(header, 0xFFFE);
    Put16(header, static_cast<uint32_t>(sectorShift));
    Put16(header, 6);
    header += std::string(6, '\0');
    Put32(header, sectorShift == 12 ? 1 : 0);
    Put32(header, 1);  // FAT sectors
    Put32(header, 1);  // first directory sector
    Put32(header, 0);
    Put32(header, 4096);
    Put32(header, mini ? 2 : endOfChain);
    Put32(header, mini ? 1 : 0);
    Put32(header, endOfChain);
    Put32(header, 0);
    Put32(header, 0);  // the FAT is sector 0
    for (int i = 1; i < 109; ++i)
        Put32(header, free);
    header = padded(header, sectorSize);

    std::string fat;
    Put32(fat, 0xFFFFFFFD);
    Put32(fat, endOfChain);
    Put32(fat, mini ? endOfChain : free);
    for (size_t i = 0; i < dataCount; ++i)
        Put32(fat, i + 1 < dataCount ? static_cast<uint32_t>(3 + i + 1) : endOfChain);
    while (fat.size() % sectorSize)
        Put32(fat, free);

    const auto entry = [](const std::u16string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
        std::string e;
        for (char16_t c : name)
            Put16(e, c);
        e.resize(64, '\0');
        Put16(e, name.empty() ? 0 : static_cast<uint32_t>((name.size() + 1) * 2));
        e += static_cast<char>(type);
        e += '\1';
        Put32(e, 0xFFFFFFFF);
        Put32(e, 0xFFFFFFFF);
        Put32(e, child);
        e.resize(0x74, '\0');
        Put32(e, start);
        Put32(e, size);
        Put32(e, 0);
        return e;
    };
    std::string directory = entry(u"Root Entry", 5, 1, mini ? 3 : endOfChain, mini ? static_cast<uint32_t>(data.size()) : 0) +
                            entry(u"Workbook", 2, 0xFFFFFFFF, mini ? 0 : 3, static_cast<uint32_t>(stream.size()));
    directory = padded(directory, sectorSize);

    std::string miniFat;
    const size_t miniCount = data.size() / 64;
    for (size_t i = 0; mini && i < miniCount; ++i)
        Put32(miniFat, i + 1 < miniCount ? static_cast<uint32_t>(i + 1) : endOfChain);
    while (miniFat.size() < sectorSize)
        Put32(miniFat, free);
    return header + fat + directory + miniFat + dataSectors;
}

}  // namespace xls_test
