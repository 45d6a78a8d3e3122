#pragma once
// FILETIME: a file-system time as 100-nanosecond intervals since 1601-01-01 UTC.
#include "WinTypes.h"

#include <ctime>

struct FILETIME
{
    u32 dwLowDateTime = 0;
    u32 dwHighDateTime = 0;
};

// The 64-bit tick count of a time and back.
u64 FileTimeTicks(const FILETIME& time);
FILETIME FileTimeFromTicks(u64 ticks);

// A POSIX time as FILETIME; times before 1601 give the zero time.
FILETIME FileTimeFromTimespec(const timespec& time);

// The POSIX time of a FILETIME (whole seconds and the nanoseconds within the second).
timespec TimespecFromFileTime(const FILETIME& time);

bool IsZeroFileTime(const FILETIME& time);
