/*
 * Checks the conversions between POSIX timespec, 100-nanosecond ticks counted from 1601 and the
 * two 32-bit halves of a FILETIME, including the clamp to zero for earlier times.
 */
#include "FileTime.h"

#include <gtest/gtest.h>

TEST(FileTime, CountsTicksFrom1601)
{
    struct Case
    {
        timespec time;
        u64 ticks;
    };
    // For the last row, 1234567890 + 11644473600 = 12879041490 seconds, times 10000000, plus
    // 999999999 / 100 = 9999999 ticks. The 99 nanoseconds left over are cut off, not rounded up.
    const Case kCases[] = {
        {{0, 0}, 116444736000000000ull},                     // 1970-01-01
        {{0, 100}, 116444736000000001ull},                   // one tick
        {{-11644473600, 0}, 0},                              // 1601-01-01
        {{-11644473601, 0}, 0},                              // before 1601: zero
        {{1234567890, 999999999}, 128790414909999999ull},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.time.tv_sec);
        EXPECT_EQ(FileTimeTicks(FileTimeFromTimespec(c.time)), c.ticks);
    }
}

TEST(FileTime, ConvertsBackToPosixTime)
{
    // The nanoseconds are a multiple of 100, so the round trip loses nothing.
    const timespec t{1234567890, 123456700};
    const timespec back = TimespecFromFileTime(FileTimeFromTimespec(t));
    EXPECT_EQ(back.tv_sec, t.tv_sec);
    EXPECT_EQ(back.tv_nsec, t.tv_nsec);
}

TEST(FileTime, SplitsIntoTwoHalves)
{
    const FILETIME time = FileTimeFromTicks(0x0123456789ABCDEFull);
    EXPECT_EQ(time.dwLowDateTime, 0x89ABCDEFu);
    EXPECT_EQ(time.dwHighDateTime, 0x01234567u);
    EXPECT_FALSE(IsZeroFileTime(time));
    EXPECT_TRUE(IsZeroFileTime(FILETIME()));
}
