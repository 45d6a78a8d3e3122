/*
 * Drives RegKey, a registry-like key whose values live in a text file, each stored with a prefix
 * for its type. Create makes the store, with its folders, and allows writing, while Open needs an
 * existing one and only reads. Most tests write through one key, let it go out of scope and read
 * through a second, so the values must have passed through the file. Errors come back as HRESULTs,
 * and a failed read leaves the caller's variable as it was.
 */
#include "RegKey.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

TEST(RegKey, OpenFailsWhenTheStoreDoesNotExist)
{
    CTempFolder folder;
    RegKey key;
    EXPECT_EQ(key.Open(folder.PathOf("missing.ini").c_str()), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(key.IsOpen());
}

TEST(RegKey, ValuesRoundTripWithTheirTypes)
{
    CTempFolder folder;
    // Neither a nor b exists yet, so Create has to make both folders.
    const CString file = folder.PathOf("a/b/store.ini").c_str();
    const BYTE bytes[] = {0x00, 0x01, 0xFE, 0xFF, 0x10};
    // 26 bytes that a line-based format could lose: a byte above 127, a backslash, quotes, the
    // signs with a meaning in such files, and a line break. The length is given explicitly.
    const CString latin1("caf\xE9 \\ \"q\" =;#[x]\n2nd line", 26);
    {
        RegKey key;
        ASSERT_EQ(key.Create(file), S_OK);
        EXPECT_EQ(key.SetDWORDValue("ver", 0x402), S_OK);
        EXPECT_EQ(key.SetBinaryValue("bin", bytes, sizeof bytes), S_OK);
        // Null data is allowed with length 0. The value then exists and is empty, which differs
        // from a missing one.
        EXPECT_EQ(key.SetBinaryValue("empty", nullptr, 0), S_OK);
        EXPECT_EQ(key.SetStringValue("text", " leading and trailing "), S_OK);
        EXPECT_EQ(key.SetStringValue("bytes", latin1), S_OK);
        // Must come back letter for letter, with no variable put in.
        EXPECT_EQ(key.SetStringValue("dollar", "$HOME/${x}"), S_OK);
        ASSERT_EQ(key.Flush(), S_OK);
    }
    RegKey key;
    ASSERT_EQ(key.Open(file), S_OK);
    u32 version = 0;
    EXPECT_EQ(key.QueryDWORDValue("ver", version), S_OK);
    EXPECT_EQ(version, 0x402u);
    std::vector<BYTE> read;
    EXPECT_EQ(key.QueryBinaryValue("bin", read), S_OK);
    EXPECT_EQ(read, std::vector<BYTE>(bytes, bytes + sizeof bytes));
    // read still holds the five bytes from before, so the query has to clear it.
    EXPECT_EQ(key.QueryBinaryValue("empty", read), S_OK);
    EXPECT_TRUE(read.empty());
    CString text;
    EXPECT_EQ(key.QueryStringValue("text", text), S_OK);
    EXPECT_EQ(text, " leading and trailing ");
    EXPECT_EQ(key.QueryStringValue("bytes", text), S_OK);
    EXPECT_EQ(text, latin1);
    EXPECT_EQ(key.QueryStringValue("dollar", text), S_OK);
    EXPECT_EQ(text, "$HOME/${x}");
}

TEST(RegKey, AValueOfAnotherTypeIsRefused)
{
    CTempFolder folder;
    const CString file = folder.PathOf("store.ini").c_str();
    {
        RegKey key;
        ASSERT_EQ(key.Create(file), S_OK);
        // All digits, yet the type decides: the text is not converted when a number is asked for.
        key.SetStringValue("s", "1026");
        key.SetDWORDValue("d", 7);
    }
    RegKey key;
    ASSERT_EQ(key.Open(file), S_OK);
    // The outputs start with known contents to show that refused reads do not touch them.
    u32 number = 5;
    std::vector<BYTE> bytes{1};
    CString text("unchanged");
    EXPECT_TRUE(FAILED(key.QueryDWORDValue("s", number)));
    EXPECT_EQ(number, 5u);
    EXPECT_TRUE(FAILED(key.QueryBinaryValue("d", bytes)));
    EXPECT_EQ(bytes, std::vector<BYTE>{1});
    EXPECT_TRUE(FAILED(key.QueryStringValue("d", text)));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(key.QueryDWORDValue("nothing", number), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

TEST(RegKey, GarbageValuesFailOneByOne)
{
    CTempFolder folder;
    // Good lines stand before and among bad ones to show that a bad line costs only itself. d3 has
    // nine hex digits, more than 32 bits can hold; b1 has an odd number of digits and b2 a letter
    // that is not hex; s1 lacks a type prefix.
    const std::string file = folder.Write("store.ini",
                                          "ver=dword:00000402\n"
                                          "junk line without equals\n"
                                          "d1=dword:zz\n"
                                          "d2=dword:-1\n"
                                          "d3=dword:123456789\n"
                                          "b1=hex:abc\n"
                                          "b2=hex:0g\n"
                                          "b3=hex:00ff\n"
                                          "s1=plain\n"
                                          "[unclosed\n"
                                          "\x01\x02\xff=\xfe\n");
    RegKey key;
    ASSERT_EQ(key.Open(file.c_str()), S_OK);
    u32 number = 0;
    EXPECT_EQ(key.QueryDWORDValue("ver", number), S_OK);
    EXPECT_EQ(number, 0x402u);
    for (const char* name : {"d1", "d2", "d3"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FAILED(key.QueryDWORDValue(name, number)));
    }
    std::vector<BYTE> bytes;
    EXPECT_TRUE(FAILED(key.QueryBinaryValue("b1", bytes)));
    EXPECT_TRUE(FAILED(key.QueryBinaryValue("b2", bytes)));
    EXPECT_EQ(key.QueryBinaryValue("b3", bytes), S_OK);
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x00, 0xFF}));
    CString text;
    EXPECT_TRUE(FAILED(key.QueryStringValue("s1", text)));
}

TEST(RegKey, SubkeysAreGroupsOfTheSameStore)
{
    CTempFolder folder;
    const CString file = folder.PathOf("store.ini").c_str();
    {
        RegKey key;
        RegKey sub;
        ASSERT_EQ(key.Create(file), S_OK);
        // The subkey shares the store of its parent key, and x can exist in both without a clash.
        // Neither key is flushed; leaving the block has to be enough to write them.
        ASSERT_EQ(sub.Create(key, "Main Window"), S_OK);
        sub.SetDWORDValue("x", 3);
        key.SetDWORDValue("x", 1);
    }
    RegKey key;
    RegKey sub;
    RegKey missing;
    ASSERT_EQ(key.Open(file), S_OK);
    ASSERT_EQ(sub.Open(key, "Main Window"), S_OK);
    EXPECT_TRUE(FAILED(missing.Open(key, "General")));
    u32 top = 0;
    u32 inner = 0;
    EXPECT_EQ(key.QueryDWORDValue("x", top), S_OK);
    EXPECT_EQ(sub.QueryDWORDValue("x", inner), S_OK);
    EXPECT_EQ(top, 1u);
    EXPECT_EQ(inner, 3u);
}

TEST(RegKey, CreateFailsWhereNoFolderCanBeMade)
{
    CTempFolder folder;
    // A plain file takes the name that Create would need for a folder.
    const std::string blocker = folder.Write("file", "x");
    RegKey key;
    EXPECT_TRUE(FAILED(key.Create((blocker + "/sub/store.ini").c_str())));
    EXPECT_FALSE(key.IsOpen());
}

TEST(RegKey, AReadOnlyKeyWritesNothing)
{
    CTempFolder folder;
    const std::string file = folder.Write("store.ini", "a=sz:1\n");
    RegKey key;
    ASSERT_EQ(key.Open(file.c_str()), S_OK);
    EXPECT_TRUE(FAILED(key.SetStringValue("a", "2")));
    // Closed before the file is compared, so that a write held back until then would show.
    key.Close();
    EXPECT_EQ(ReadWholeFile(file), "a=sz:1\n");
}
