/*
 * Pins the numeric values of the E_IMI codes and checks the texts that ImiResultMessage gives for
 * them, including that codes outside the set give null.
 */
#include "ImiResult.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <set>
#include <string>

// The numbers are written out, so a changed constant fails here. HRESULT is signed, hence the cast
// before comparing.
TEST(ImiResult, CodesKeepTheirValues)
{
    struct Case
    {
        HRESULT code;
        uint32_t value;
    };
    constexpr Case kCases[] = {
        {E_IMI_SEEK_RANGE, 0x80040210u},     {E_IMI_NOT_OPEN, 0x80040250u},
        {E_IMI_ALREADY_OPEN, 0x80040251u},   {E_IMI_NO_BUFFER, 0x80040252u},
        {E_IMI_WRITE_NOT_SUPPORTED, 0x80040261u}, {E_IMI_UNKNOWN_IMAGE, 0x80040262u},
        {E_IMI_READ_FAILED, 0x80040271u},    {E_IMI_WRITE_FAILED, 0x80040272u},
        {E_IMI_WRITE_LOST_DATA, 0x80040273u},
        {E_IMI_MAPPING_FAILED, 0x80040300u}, {E_IMI_DECODE_FAILED, 0x80040301u},
        {E_IMI_XML_PARSE, 0x80040310u},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(static_cast<uint32_t>(c.code), c.value);
}

TEST(ImiResult, EveryCodeIsAFailureWithAMessageOfItsOwn)
{
    std::set<std::string> messages;
    for (const HRESULT code : kImiResults)
    {
        SCOPED_TRACE(static_cast<uint32_t>(code));
        EXPECT_TRUE(FAILED(code));
        const char* message = ImiResultMessage(code);
        ASSERT_NE(message, nullptr);
        // insert reports false for a text already in the set, which exposes two codes sharing one
        // message.
        EXPECT_TRUE(messages.insert(message).second);
    }
    EXPECT_EQ(std::string(ImiResultMessage(E_IMI_WRITE_NOT_SUPPORTED)), "Feature is not supported.");
}

TEST(ImiResult, OtherCodesHaveNoMessage)
{
    // 0x80040211 lies just above E_IMI_SEEK_RANGE: a close number is not enough to get a message.
    for (const HRESULT code : {S_OK, S_FALSE, E_FAIL, HResultFromErrno(ENOENT), MakeHResult(0x80040211u)})
        EXPECT_EQ(ImiResultMessage(code), nullptr);
}
