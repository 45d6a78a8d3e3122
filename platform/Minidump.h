#pragma once
// A minidump in the layout Breakpad writes for Linux on x86-64 (header, system
// information, the crashing thread with its context and stack, modules, the
// exception, the process's maps and status), written without allocating.
#include <cstdint>

class CProcessMaps;
struct SCrashEvent;

struct SMinidumpSystem
{
    uint32_t processorCount;
    const char* kernelVersion;  // uname's fields joined by blanks, for the CSD version string
    uint32_t kernelMajor;
    uint32_t kernelMinor;
    uint32_t kernelBuild;
};

// Writes the dump to fd from its start; false when a write failed.
bool WriteMinidump(int fd, const SCrashEvent& event, const CProcessMaps& maps, const SMinidumpSystem& system);
