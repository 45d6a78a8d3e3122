/*
 * Takes a snapshot of the process's memory map and works out which ELF modules are loaded. Read
 * fills the text buffer, Parse turns its lines into mappings, and CollectModules groups those into
 * modules and fetches their build ids, so the three must run in that order. Paths are pointers
 * into the text buffer and stay meaningful only until the next Read on the same object. ELF data
 * is fetched through ReadOwnMemory instead of by direct pointer access, so a bad address gives a
 * failed read, not a fault.
 */
#include "ProcessMaps.h"

#include "SignalSafeWriter.h"

#include <elf.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// A note segment larger than this is not searched for the build id.
constexpr size_t kMaxNoteBytes = 4096;
// Sizes the program header array on the stack; ReadBuildId gives up on an image with more.
constexpr size_t kMaxProgramHeaders = 64;
constexpr uint64_t kPageMask = ~uint64_t{0xFFF};

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a character that IsHexDigit has accepted; anything else falls through to the last line
// and gives a meaningless number.
uint64_t HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint64_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<uint64_t>(c - 'a' + 10);
    return static_cast<uint64_t>(c - 'A' + 10);
}

// Reads a hexadecimal field at *p and moves past it; false when there is none.
bool ReadHex(const char*& p, const char* end, uint64_t* value)
{
    if (p == end || !IsHexDigit(*p))
        return false;
    uint64_t result = 0;
    // Each digit moves the result up four bits: "1f" gives 1, then 1 * 16 + 15 = 31. Beyond 16
    // digits the leading ones are shifted out.
    while (p != end && IsHexDigit(*p))
        result = (result << 4) | HexValue(*p++);
    *value = result;
    return true;
}

void SkipBlanks(const char*& p, const char* end)
{
    while (p != end && *p == ' ')
        ++p;
}

void SkipField(const char*& p, const char* end)
{
    while (p != end && *p != ' ' && *p != '\n')
        ++p;
}

// The paths have no terminator, so the lengths are compared first and then exactly that many
// characters. Two anonymous mappings count as equal.
bool SamePath(const SMemoryMapping& a, const SMemoryMapping& b)
{
    if (a.pathLength != b.pathLength)
        return false;
    for (size_t i = 0; i < a.pathLength; ++i)
        if (a.path[i] != b.path[i])
            return false;
    return true;
}

bool HasElfMagic(uint64_t address)
{
    unsigned char magic[SELFMAG];
    return ReadOwnMemory(address, magic, sizeof magic) && magic[0] == ELFMAG0 && magic[1] == ELFMAG1 &&
           magic[2] == ELFMAG2 && magic[3] == ELFMAG3;
}

} // namespace

bool ReadOwnMemory(uint64_t address, void* out, size_t length)
{
    if (length == 0)
        return true;
    iovec local{out, length};
    iovec remote{reinterpret_cast<void*>(address), length};
    // The kernel does the copying, so an unmapped address yields an error or a short count instead
    // of a signal. A short count is a failure too, though out may then be partly written.
    const ssize_t copied = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
    return copied == static_cast<ssize_t>(length);
}

size_t ReadBuildId(uint64_t base, uint8_t* out, size_t capacity)
{
    Elf64_Ehdr header;
    // The table is read below as an array of Elf64_Phdr, which needs the 64-bit class and this
    // exact entry size. The ELF magic is not tested here; CollectModules does that before calling.
    if (!ReadOwnMemory(base, &header, sizeof header) || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum > kMaxProgramHeaders)
        return 0;
    Elf64_Phdr programHeaders[kMaxProgramHeaders];
    if (!ReadOwnMemory(base + header.e_phoff, programHeaders, header.e_phnum * sizeof(Elf64_Phdr)))
        return 0;
    // The load bias: where the lowest loadable segment's page landed.
    bool haveLoad = false;
    uint64_t lowestLoad = 0;
    for (size_t i = 0; i < header.e_phnum; ++i)
        if (programHeaders[i].p_type == PT_LOAD && (!haveLoad || programHeaders[i].p_vaddr < lowestLoad))
        {
            lowestLoad = programHeaders[i].p_vaddr;
            haveLoad = true;
        }
    if (!haveLoad)
        return 0;
    // Addresses in the headers are link-time ones, and adding the bias makes them real. A library
    // linked at 0 and loaded at 0x7f0000000000 has that base as its bias; a program linked and
    // loaded at 0x400000 has bias 0.
    const uint64_t bias = base - (lowestLoad & kPageMask);
    for (size_t i = 0; i < header.e_phnum; ++i)
    {
        const Elf64_Phdr& segment = programHeaders[i];
        if (segment.p_type != PT_NOTE || segment.p_memsz > kMaxNoteBytes)
            continue;
        alignas(8) uint8_t notes[kMaxNoteBytes];
        if (!ReadOwnMemory(bias + segment.p_vaddr, notes, segment.p_memsz))
            continue;
        size_t at = 0;
        while (at + sizeof(Elf64_Nhdr) <= segment.p_memsz)
        {
            Elf64_Nhdr note;
            const uint8_t* raw = notes + at;
            // Copying the header into a real Elf64_Nhdr avoids reading the byte buffer through a
            // pointer of another type.
            for (size_t b = 0; b < sizeof note; ++b)
                reinterpret_cast<uint8_t*>(&note)[b] = raw[b];
            const size_t nameAt = at + sizeof note;
            // Name and descriptor are each padded to 4 bytes. For a note at 0 with a 4-byte name
            // and a 20-byte id, the name is at 12, the id at 16 and the next note at 36.
            const size_t descAt = nameAt + ((note.n_namesz + 3u) & ~size_t{3});
            const size_t next = descAt + ((note.n_descsz + 3u) & ~size_t{3});
            if (next > segment.p_memsz)
                break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && notes[nameAt] == 'G' &&
                notes[nameAt + 1] == 'N' && notes[nameAt + 2] == 'U' && notes[nameAt + 3] == '\0')
            {
                // An id longer than the caller's buffer is cut to capacity, and the cut length is
                // what gets returned.
                const size_t length = note.n_descsz < capacity ? note.n_descsz : capacity;
                for (size_t b = 0; b < length; ++b)
                    out[b] = notes[descAt + b];
                return length;
            }
            at = next;
        }
    }
    return 0;
}

bool CProcessMaps::Read()
{
    // Zeroing the counts first means a failed read leaves no mappings or modules from an earlier
    // call.
    m_textLength = 0;
    m_mappingCount = 0;
    m_moduleCount = 0;
    if (!ReadFileSignalSafe("/proc/self/maps", m_text, kMaxText, &m_textLength))
        return false;
    Parse();
    CollectModules();
    return true;
}

void CProcessMaps::Parse()
{
    // Each line: start-end perms offset dev inode [path]
    const char* p = m_text;
    const char* end = m_text + m_textLength;
    while (p != end && m_mappingCount < kMaxMappings)
    {
        const char* lineEnd = p;
        while (lineEnd != end && *lineEnd != '\n')
            ++lineEnd;
        SMemoryMapping mapping{};
        const char* q = p;
        // Every step moves q on, and the chain stops at the first mismatch, so a malformed line is
        // skipped without ending the parse. The test for more than 5 characters covers the blank
        // and the permission letters read next.
        if (ReadHex(q, lineEnd, &mapping.start) && q != lineEnd && *q++ == '-' &&
            ReadHex(q, lineEnd, &mapping.end) && lineEnd - q > 5 && *q++ == ' ')
        {
            mapping.readable = q[0] == 'r';
            mapping.writable = q[1] == 'w';
            mapping.executable = q[2] == 'x';
            SkipField(q, lineEnd);
            SkipBlanks(q, lineEnd);
            if (ReadHex(q, lineEnd, &mapping.offset))
            {
                SkipBlanks(q, lineEnd);
                SkipField(q, lineEnd);  // device
                SkipBlanks(q, lineEnd);
                SkipField(q, lineEnd);  // inode
                SkipBlanks(q, lineEnd);
                // The rest of the line is the path, so blanks inside a file name are kept. For
                // anonymous memory q has reached lineEnd and the length is 0.
                mapping.path = q;
                mapping.pathLength = static_cast<size_t>(lineEnd - q);
                m_mappings[m_mappingCount++] = mapping;
            }
        }
        p = lineEnd == end ? end : lineEnd + 1;
    }
}

void CProcessMaps::CollectModules()
{
    for (size_t i = 0; i < m_mappingCount && m_moduleCount < kMaxModules; ++i)
    {
        const SMemoryMapping& first = m_mappings[i];
        // A module begins at a readable mapping of file offset 0 that holds an ELF header.
        // Requiring a leading '/' leaves out bracketed names such as [vdso] and [stack].
        if (first.offset != 0 || first.pathLength == 0 || first.path[0] != '/' || !first.readable ||
            !HasElfMagic(first.start))
            continue;
        SLoadedModule& module = m_modules[m_moduleCount++];
        module.base = first.start;
        module.path = first.path;
        module.pathLength = first.pathLength;
        uint64_t end = first.end;
        // The module's later segments follow as mappings of the same file (with
        // anonymous .bss pages in between for some).
        for (size_t j = i + 1; j < m_mappingCount; ++j)
        {
            const SMemoryMapping& next = m_mappings[j];
            // Only a mapping of the same file moves the end, so anonymous pages count only when
            // the file appears again after them. File pages at 0x1000-0x3000 and 0x4000-0x5000
            // with an anonymous gap between give size 0x4000. Another named mapping ends the
            // module.
            if (SamePath(next, first))
                end = next.end;
            else if (next.pathLength != 0)
                break;
        }
        module.size = end - module.base;
        module.buildIdLength = ReadBuildId(module.base, module.buildId, SLoadedModule::kMaxBuildId);
    }
}

const SMemoryMapping* CProcessMaps::Find(uint64_t address) const
{
    // The end address is exclusive, so an address on the border of two adjoining mappings belongs
    // to the second.
    for (size_t i = 0; i < m_mappingCount; ++i)
        if (address >= m_mappings[i].start && address < m_mappings[i].end)
            return &m_mappings[i];
    return nullptr;
}

const SLoadedModule* CProcessMaps::FindModule(uint64_t address) const
{
    // Comparing the distance from base avoids computing base + size; the first test keeps that
    // unsigned subtraction from wrapping. Gaps inside a module's range match here, although Find
    // may return null for them.
    for (size_t i = 0; i < m_moduleCount; ++i)
        if (address >= m_modules[i].base && address - m_modules[i].base < m_modules[i].size)
            return &m_modules[i];
    return nullptr;
}
