/*
 * Extracts one named stream from the bytes of a compound file held in memory. Opening checks the
 * header and loads the sector table, then the directory with the mini stream, then the mini sector
 * table, each step needing the ones before it. A stream is then found by name among the root
 * entry's children, and its size decides whether its chain runs through regular sectors or mini
 * sectors. Sector numbers and links come from the file, so they are checked against the loaded
 * tables and the file's length before use. Damage of any kind ends in false, with the caller's
 * output unchanged.
 */
#include "CompoundFileReader.h"

#include "XlsFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace {

using namespace xls;

constexpr uint8_t kSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr size_t kHeaderSize = 512;
constexpr size_t kMaxNameBytes = 64;
constexpr uint8_t kEntryStream = 2;
constexpr uint8_t kEntryRoot = 5;
// Sector shifts of major versions 3 and 4; mini sectors are always 64 bytes.
constexpr uint16_t kShiftVersion3 = 9;
constexpr uint16_t kShiftVersion4 = 12;
constexpr uint16_t kMiniShift = 6;

// Header fields.
constexpr size_t kAtMajorVersion = 0x1A;
constexpr size_t kAtByteOrder = 0x1C;
constexpr size_t kAtSectorShift = 0x1E;
constexpr size_t kAtMiniSectorShift = 0x20;
constexpr size_t kAtFatSectors = 0x2C;
constexpr size_t kAtFirstDirectorySector = 0x30;
constexpr size_t kAtMiniStreamCutoff = 0x38;
constexpr size_t kAtFirstMiniFatSector = 0x3C;
constexpr size_t kAtMiniFatSectors = 0x40;
constexpr size_t kAtFirstDifatSector = 0x44;
constexpr size_t kAtDifatSectors = 0x48;
constexpr size_t kAtHeaderDifat = 0x4C;

// Directory entry fields.
constexpr size_t kAtNameLength = 0x40;
constexpr size_t kAtEntryType = 0x42;
constexpr size_t kAtLeftSibling = 0x44;
constexpr size_t kAtRightSibling = 0x48;
constexpr size_t kAtChild = 0x4C;
constexpr size_t kAtStartSector = 0x74;
constexpr size_t kAtStreamSize = 0x78;

// Little-endian fields; the caller has checked that they lie inside bytes.
uint32_t Le16(const std::string& bytes, size_t at)
{
    // The casts to uint8_t come first because char may be signed, and a byte such as 0xFF would
    // otherwise spread its sign over the result. Bytes 0x34 0x12 give 0x1234.
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}
uint32_t Le32(const std::string& bytes, size_t at) { return Le16(bytes, at) | Le16(bytes, at + 2) << 16; }

class CCompoundFile
{
public:
    // Only a reference is kept, so bytes must outlive the reader.
    explicit CCompoundFile(const std::string& bytes) : m_bytes(bytes) {}

    bool Open()
    {
        // The size is tested first, so the comparison cannot run past the end of a short file.
        if (m_bytes.size() < kHeaderSize || !std::equal(std::begin(kSignature), std::end(kSignature), m_bytes.begin(),
                                                        [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }))
            return false;
        const uint32_t version = Le16(m_bytes, kAtMajorVersion);
        const uint32_t shift = Le16(m_bytes, kAtSectorShift);
        if (Le16(m_bytes, kAtByteOrder) != 0xFFFE || Le16(m_bytes, kAtMiniSectorShift) != kMiniShift ||
            !((version == 3 && shift == kShiftVersion3) || (version == 4 && shift == kShiftVersion4)))
            return false;
        m_version4 = version == 4;
        // Shift 9 gives sectors of 512 bytes, shift 12 gives 4096.
        m_sectorSize = size_t{1} << shift;
        // The header takes up a whole sector, so a file no longer than that holds no data. The
        // test also keeps the subtraction below from wrapping.
        if (m_bytes.size() <= m_sectorSize)
            return false;
        // Rounded up so that a partial last sector counts: 1600 bytes with 512-byte sectors leave
        // 1088 after the header, which makes 3 sectors.
        m_fileSectors = (m_bytes.size() - m_sectorSize + m_sectorSize - 1) / m_sectorSize;
        m_miniCutoff = Le32(m_bytes, kAtMiniStreamCutoff);
        std::string directory;
        // The order matters: the directory's chain is followed through m_fat, and so are the mini
        // stream's and the mini table's.
        return LoadFat() && ReadChain(m_fat, Le32(m_bytes, kAtFirstDirectorySector), &directory) &&
               LoadDirectory(std::move(directory)) &&
               LoadMiniFat();
    }

    bool ReadStream(const char* name, std::string* stream) const
    {
        const size_t entry = FindRootChild(name);
        // A storage of the same name is not a stream and fails too.
        if (entry == kNoStream || EntryType(entry) != kEntryStream)
            return false;
        const uint64_t size = EntrySize(entry);
        // Bounds the size by the file before it is narrowed, rounded up or used to read a chain.
        if (size > m_bytes.size())
            return false;
        std::string bytes;
        const uint32_t start = Le32(m_directory, entry * kDirectoryEntrySize + kAtStartSector);
        // Streams below the cutoff are kept in the mini stream. With a cutoff of 4096, one of 4095
        // bytes is read there and one of 4096 from regular sectors.
        if (size >= m_miniCutoff)
        {
            if (!ReadChain(m_fat, start, &bytes, static_cast<size_t>(size)))
                return false;
        }
        else if (!ReadMiniChain(start, static_cast<size_t>(size), &bytes))
            return false;
        // Chains yield whole sectors, so the padding is cut off: 100 bytes come from two mini
        // sectors, 128 bytes, and are cut back to 100.
        bytes.resize(static_cast<size_t>(size));
        *stream = std::move(bytes);
        return true;
    }

private:
    // A sector's bytes; the file's last sector may end early and reads as padded with zeros.
    bool AppendSector(uint32_t sector, std::string& out) const
    {
        if (sector >= m_fileSectors)
            return false;
        // Sector 0 follows the header's sector, hence the added one. The check above keeps this
        // offset below the file's length, so the subtraction in the next line cannot wrap.
        const size_t at = (static_cast<size_t>(sector) + 1) * m_sectorSize;
        const size_t length = std::min(m_sectorSize, m_bytes.size() - at);
        out.append(m_bytes, at, length);
        out.append(m_sectorSize - length, '\0');
        return true;
    }

    // The caller must make sure that count entries of four bytes fit after at; nothing is checked
    // here.
    static void AppendEntries(const std::string& bytes, size_t at, size_t count, std::vector<uint32_t>& out)
    {
        for (size_t i = 0; i < count; ++i)
            out.push_back(Le32(bytes, at + 4 * i));
    }

    bool LoadFat()
    {
        const size_t fatSectors = Le32(m_bytes, kAtFatSectors);
        const size_t difatSectors = Le32(m_bytes, kAtDifatSectors);
        // Neither table can have more sectors than the file; this bounds the loops below when the
        // counts are damaged.
        if (fatSectors > m_fileSectors || difatSectors > m_fileSectors)
            return false;
        std::vector<uint32_t> fatPlaces;
        // The header lists the first places of the table's sectors; any beyond its slots are
        // listed in a chain of extra sectors.
        AppendEntries(m_bytes, kAtHeaderDifat, std::min(fatSectors, kHeaderFatSlots), fatPlaces);
        // The last four bytes of such a sector link to the next one, which leaves 127 places in
        // 512 bytes.
        const size_t perDifatSector = m_sectorSize / 4 - 1;
        uint32_t next = Le32(m_bytes, kAtFirstDifatSector);
        // Counted by difatSectors, so links that form a loop still end.
        for (size_t i = 0; i < difatSectors && fatPlaces.size() < fatSectors; ++i)
        {
            std::string sector;
            if (!AppendSector(next, sector))
                return false;
            AppendEntries(sector, 0, std::min(perDifatSector, fatSectors - fatPlaces.size()), fatPlaces);
            next = Le32(sector, perDifatSector * 4);
        }
        if (fatPlaces.size() < fatSectors)
            return false;
        std::string fat;
        // Joined in the listed order, so that entry n of m_fat belongs to sector n.
        for (uint32_t place : fatPlaces)
            if (!AppendSector(place, fat))
                return false;
        AppendEntries(fat, 0, fat.size() / 4, m_fat);
        return true;
    }

    // The sectors of the chain from first, at most limit of them (all when
    // limit is 0). A chain that leaves the table or comes back to a sector it
    // passed (a loop) is damage.
    static bool Follow(const std::vector<uint32_t>& table, uint32_t first, size_t limit,
                       std::vector<uint32_t>* sectors)
    {
        std::vector<uint32_t> chain;
        std::vector<bool> passed(table.size(), false);
        // With a limit the walk stops once enough sectors are gathered, so a chain longer than the
        // stream needs is accepted and its remainder is not checked.
        for (uint32_t at = first; at != kEndOfChain && (limit == 0 || chain.size() < limit);)
        {
            if (at >= table.size() || passed[at])
                return false;
            passed[at] = true;
            chain.push_back(at);
            at = table[at];
        }
        // A chain that ends before the stream's size is covered is damage as well.
        if (limit != 0 && chain.size() < limit)
            return false;
        *sectors = std::move(chain);
        return true;
    }

    // The bytes of a chain of regular sectors: size bytes' worth, or the whole chain when size is 0.
    bool ReadChain(const std::vector<uint32_t>& table, uint32_t first, std::string* out, size_t size = 0) const
    {
        std::vector<uint32_t> sectors;
        // Rounded up to whole sectors: 1000 bytes at 512 need 2. A size of 0 gives limit 0, which
        // Follow takes as the whole chain.
        if (!Follow(table, first, (size + m_sectorSize - 1) / m_sectorSize, &sectors))
            return false;
        std::string bytes;
        for (uint32_t sector : sectors)
            if (!AppendSector(sector, bytes))
                return false;
        *out = std::move(bytes);
        return true;
    }

    bool LoadMiniFat()
    {
        const uint32_t first = Le32(m_bytes, kAtFirstMiniFatSector);
        // A file without small streams has no such table. m_miniFat then stays empty, and
        // following any mini sector through it fails.
        if (Le32(m_bytes, kAtMiniFatSectors) == 0 || first == kEndOfChain)
            return true;
        std::string bytes;
        if (!ReadChain(m_fat, first, &bytes))
            return false;
        AppendEntries(bytes, 0, bytes.size() / 4, m_miniFat);
        return true;
    }

    bool LoadDirectory(std::string directory)
    {
        m_entries = directory.size() / kDirectoryEntrySize;
        m_directory = std::move(directory);
        // Entry 0 must be the root, because the mini stream and the search for names both start
        // from it.
        if (m_entries == 0 || EntryType(0) != kEntryRoot)
            return false;
        // The mini stream lives in the root entry's chain.
        const uint64_t size = EntrySize(0);
        if (size == 0)
            return true;
        // Read in whole regular sectors and not cut to size, so the last mini sector is complete
        // even when the root's size ends inside it.
        return size <= m_bytes.size() &&
               ReadChain(m_fat, Le32(m_directory, kAtStartSector), &m_miniStream, static_cast<size_t>(size));
    }

    bool ReadMiniChain(uint32_t first, size_t size, std::string* out) const
    {
        constexpr size_t kMiniSectorSize = size_t{1} << kMiniShift;
        std::vector<uint32_t> sectors;
        if (!Follow(m_miniFat, first, (size + kMiniSectorSize - 1) / kMiniSectorSize, &sectors))
            return false;
        std::string bytes;
        for (uint32_t sector : sectors)
        {
            // Mini sectors count from the start of the mini stream, with no header to skip: number
            // 3 starts at byte 192.
            const size_t at = static_cast<size_t>(sector) * kMiniSectorSize;
            if (at + kMiniSectorSize > m_miniStream.size())
                return false;
            bytes.append(m_miniStream, at, kMiniSectorSize);
        }
        *out = std::move(bytes);
        return true;
    }

    uint8_t EntryType(size_t entry) const
    {
        return static_cast<uint8_t>(m_directory[entry * kDirectoryEntrySize + kAtEntryType]);
    }

    // Version 3 files may leave the size's high half undefined.
    uint64_t EntrySize(size_t entry) const
    {
        const size_t at = entry * kDirectoryEntrySize + kAtStreamSize;
        const uint64_t high = m_version4 ? Le32(m_directory, at + 4) : 0;
        return high << 32 | Le32(m_directory, at);
    }

    bool NameIs(size_t entry, const char* name) const
    {
        const size_t at = entry * kDirectoryEntrySize;
        const size_t nameBytes = Le16(m_directory, at + kAtNameLength);
        // The length is in bytes and includes the two-byte terminator, so it is even and at least
        // 2. The upper bound keeps the reads inside the entry's name field.
        if (nameBytes < 2 || nameBytes > kMaxNameBytes || nameBytes % 2 != 0)
            return false;
        // "Workbook" is stored with 18 bytes, which gives 8 characters.
        const size_t length = nameBytes / 2 - 1;
        for (size_t i = 0; i < length; ++i)
        {
            const uint32_t c = Le16(m_directory, at + 2 * i);
            const auto wanted = static_cast<unsigned char>(name[i]);
            // Testing wanted for 0 stops before name is read past its end. Characters above 0x7F
            // match nothing, so only ASCII letters are folded.
            if (wanted == 0 || c > 0x7F || std::tolower(static_cast<int>(c)) != std::tolower(wanted))
                return false;
        }
        // The wanted name must end here too; otherwise an entry "Work" would match "Workbook".
        return name[length] == '\0';
    }

    // Walks the tree of the root's children; a sibling link that points outside
    // the directory or back into the walk is damage and ends it.
    size_t FindRootChild(const char* name) const
    {
        std::vector<bool> seen(m_entries, false);
        // Only sibling links are followed from the root's first child, so a stream inside a nested
        // storage is not found. The walk visits both sides instead of relying on the tree's sort
        // order.
        std::vector<uint32_t> pending{Le32(m_directory, kAtChild)};
        while (!pending.empty())
        {
            const uint32_t entry = pending.back();
            pending.pop_back();
            if (entry == kNoStream)
                continue;
            if (entry >= m_entries || seen[entry])
                return kNoStream;
            seen[entry] = true;
            if (NameIs(entry, name))
                return entry;
            const size_t at = entry * kDirectoryEntrySize;
            // Missing siblings are pushed as well and dropped at the top of the loop.
            pending.push_back(Le32(m_directory, at + kAtLeftSibling));
            pending.push_back(Le32(m_directory, at + kAtRightSibling));
        }
        return kNoStream;
    }

    const std::string& m_bytes;
    bool m_version4 = false;
    size_t m_sectorSize = 0;
    // Sectors after the header, a partial last one included; valid sector numbers are below this.
    size_t m_fileSectors = 0;
    uint32_t m_miniCutoff = 0;
    // Entry n holds the number of the sector that follows sector n in its chain; m_miniFat does
    // the same for mini sectors.
    std::vector<uint32_t> m_fat;
    std::vector<uint32_t> m_miniFat;
    std::string m_directory;
    size_t m_entries = 0;
    std::string m_miniStream;
};

}  // namespace

// The stream is written only once it has been read in full, so a false result leaves it as it was.
bool ReadCompoundFileStream(const std::string& bytes, const char* name, std::string* stream)
{
    CCompoundFile file(bytes);
    return file.Open() && file.ReadStream(name, stream);
}
