/*
 * Converts between the two FILETIME halves, one 64-bit tick count and POSIX seconds with
 * nanoseconds; the timespec conversions go through the tick count and shift the epoch by a fixed
 * number of seconds.
 */
#include "FileTime.h"

namespace {

constexpr u64 kTicksPerSecond = 10'000'000;
constexpr u64 kNanosecondsPerTick = 100;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr i64 kSecondsFrom1601To1970 = 11'644'473'600;

} // namespace

u64 FileTimeTicks(const FILETIME& time)
{
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return u64{time.dwHighDateTime} << 32 | time.dwLowDateTime;
}

FILETIME FileTimeFromTicks(u64 ticks)
{
    FILETIME time;
    time.dwLowDateTime = static_cast<u32>(ticks);
    time.dwHighDateTime = static_cast<u32>(ticks >> 32);
    return time;
}

// Nanoseconds short of a full tick are dropped: 199 ns count as 1 tick.
FILETIME FileTimeFromTimespec(const timespec& time)
{
    const i64 seconds = static_cast<i64>(time.tv_sec) + kSecondsFrom1601To1970;
    if (seconds < 0 || time.tv_nsec < 0)
        return FILETIME();
    // u64 ticks reach past the year 30000, far beyond any time_t a file carries.
    return FileTimeFromTicks(static_cast<u64>(seconds) * kTicksPerSecond +
                             static_cast<u64>(time.tv_nsec) / kNanosecondsPerTick);
}

timespec TimespecFromFileTime(const FILETIME& time)
{
    const u64 ticks = FileTimeTicks(time);
    timespec result{};
    // Signed before the subtraction, so times before 1970 come out negative: 0 ticks give
    // -11644473600 seconds.
    result.tv_sec = static_cast<time_t>(static_cast<i64>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970);
    result.tv_nsec = static_cast<long>(ticks % kTicksPerSecond * kNanosecondsPerTick);
    return result;
}

bool IsZeroFileTime(const FILETIME& time)
{
    return time.dwLowDateTime == 0 && time.dwHighDateTime == 0;
}
