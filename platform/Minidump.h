#pragma once
// A minidump in the layout Breakpad writes for Linux on x86-64 (header, system
// information, every thread with its context and stack, the crashing one
// first, modules, the exception, the process's maps and status), written
// without allocating.
#include <cstdint>

class CProcessMaps;
class CThreadSnapshot;
struct SCrashEvent;

struct SMinidumpSystem
{
    uint32_t processorCount;
    const char* kernelVersion;  // uname's fields joined by blanks, for the CSD version string
    uint32_t kernelMajor;
    uint32_t kernelMinor;
    uint32_t kernelBuild;
};

// Writes the dump to fd from its start; others holds the threads but the
// crashing one. False when a write failed.
bool WriteMinidump(int fd, const SCrashEvent& event, const CThreadSnapshot& others, const CProcessMaps& maps,
                   const SMinidumpSystem& system);
