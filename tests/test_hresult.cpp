/*
 * Checks the mapping of errno values to HRESULT codes and the message texts of such codes.
 */
#include "HResult.h"

#include <cerrno>
#include <gtest/gtest.h>

TEST(HResult, ErrnoMapsIntoTheWin32Facility)
{
    struct Case
    {
        int err;
        uint32_t expected;
    };
    // The upper half 0x8007 marks a failure of the Win32 facility and the lower half is the Win32
    // error: ENOENT becomes error 2, hence 0x80070002. Zero stays success.
    constexpr Case kCases[] = {
        {0, 0},
        {ENOENT, 0x80070002u},
        {EACCES, 0x80070005u},
        {ENOSPC, 0x80070070u},
        {EISDIR, 0x8007010Bu},
        {EBUSY, 0x80070020u},
        {12345, 0x8007001Fu},  // unknown: general failure
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.err);
        EXPECT_EQ(static_cast<uint32_t>(HResultFromErrno(c.err)), c.expected);
    }
}

TEST(HResult, SystemMessagesExistForMappedErrorsOnly)
{
    EXPECT_EQ(SystemMessageOf(HResultFromErrno(ENOENT)), "The system cannot find the file specified.");
    EXPECT_EQ(SystemMessageOf(E_FAIL), "Unspecified error");
    EXPECT_EQ(SystemMessageOf(MakeHResult(0x80040271u)), "");  // the interface facility
}
