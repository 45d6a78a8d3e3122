#pragma once
// The process's own memory map (/proc/self/maps) and its loaded ELF modules,
// read without allocating: the crash report reads them inside a signal handler.
#include <cstddef>
#include <cstdint>

struct SMemoryMapping
{
    uint64_t start;
    uint64_t end;
    uint64_t offset;
    bool readable;
    bool writable;
    bool executable;
    const char* path;  // into the map text, not terminated; empty for anonymous memory
    size_t pathLength;
};

struct SLoadedModule
{
    static constexpr size_t kMaxBuildId = 32;

    uint64_t base;  // start of its mapping at file offset 0
    uint64_t size;  // up to the end of its last mapping
    const char* path;
    size_t pathLength;
    uint8_t buildId[kMaxBuildId];
    size_t buildIdLength;  // 0 when the module carries no GNU build id
};

class CProcessMaps
{
public:
    static constexpr size_t kMaxText = 2u << 20;
    static constexpr size_t kMaxMappings = 16384;
    static constexpr size_t kMaxModules = 1024;

    // Reads and parses the map anew; false when it cannot be read.
    bool Read();

    const char* Text() const { return m_text; }
    size_t TextLength() const { return m_textLength; }

    size_t MappingCount() const { return m_mappingCount; }
    const SMemoryMapping& Mapping(size_t index) const { return m_mappings[index]; }
    // The mapping holding address, or null.
    const SMemoryMapping* Find(uint64_t address) const;

    size_t ModuleCount() const { return m_moduleCount; }
    const SLoadedModule& Module(size_t index) const { return m_modules[index]; }
    // The module whose address range holds address, or null.
    const SLoadedModule* FindModule(uint64_t address) const;

private:
    void Parse();
    void CollectModules();

    size_t m_textLength = 0;
    size_t m_mappingCount = 0;
    size_t m_moduleCount = 0;
    char m_text[kMaxText];
    SMemoryMapping m_mappings[kMaxMappings];
    SLoadedModule m_modules[kMaxModules];
};

// Copies length bytes of this process's memory at address; false (and nothing
// faults) when any of it is unmapped or unreadable.
bool ReadOwnMemory(uint64_t address, void* out, size_t length);

// The GNU build id of the ELF image loaded at base; its length, 0 when it has none.
size_t ReadBuildId(uint64_t base, uint8_t* out, size_t capacity);
