/*
 * Checks the helper functions for byte order, text encoding, path splitting and logarithms against
 * literal inputs and results. In the byte order cases 1 stands for little-endian and 2 for
 * big-endian. The encoding and path cases write into an output the caller owns, so they also fix
 * what happens to its old content: a failure keeps it, a success replaces it.
 */
#include "ImiUtils.h"

#include <gtest/gtest.h>

TEST(ByteOrder, ReadsAndWritesBothOrdersWhateverTheHost)
{
    const BYTE bytes[] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(ReadU16(bytes, 1), 0x3412);
    EXPECT_EQ(ReadU16(bytes, 2), 0x1234);
    EXPECT_EQ(ReadU16(bytes, 0), 0x3412);  // any order but 2 is little-endian
    EXPECT_EQ(ReadU16(bytes, 3), 0x3412);
    EXPECT_EQ(ReadU32(bytes, 1), 0x78563412u);
    EXPECT_EQ(ReadU32(bytes, 2), 0x12345678u);

    BYTE out[4] = {};
    WriteU32(out, 0x01020304, 2);
    EXPECT_EQ(std::vector<BYTE>(out, out + 4), (std::vector<BYTE>{1, 2, 3, 4}));
    WriteU32(out, 0x01020304, 1);
    EXPECT_EQ(std::vector<BYTE>(out, out + 4), (std::vector<BYTE>{4, 3, 2, 1}));
    WriteU16(out + 1, 0xABCD, 2);  // unaligned
    EXPECT_EQ(out[1], 0xAB);
    EXPECT_EQ(out[2], 0xCD);

    u16 s = 0x1234;
    Swap16(&s);
    EXPECT_EQ(s, 0x3412);
    u32 l = 0x12345678;
    Swap32(&l);
    EXPECT_EQ(l, 0x78563412u);
}

TEST(ByteOrder, GetByteOfLongCountsTheIndexModuloFour)
{
    const u32 value = 0x44332211;
    EXPECT_EQ(GetByteOfLong(value, 0), 0x11u);
    EXPECT_EQ(GetByteOfLong(value, 3), 0x44u);
    EXPECT_EQ(GetByteOfLong(value, 4), 0x11u);
    // Index -1 has to wrap to 3, the top byte. A plain signed remainder would give -1 in C++,
    // while masking with 3 gives the right index.
    EXPECT_EQ(GetByteOfLong(value, -1), 0x44u);
}

TEST(Encoding, Utf8ToAnsiInTheWesternCodePage)
{
    const char utf8[] = "\xC3\xA9";
    CString ansi;
    // The length of 3 counts the two bytes of the character and the terminating zero.
    ASSERT_TRUE(Utf8ToAnsi(utf8, 3, &ansi, CP_WINDOWS_1252));
    EXPECT_EQ(ansi, "\xE9");
    ASSERT_TRUE(Utf8ToAnsi(utf8, 3, &ansi));
    EXPECT_EQ(ansi, "\xC3\xA9");  // the ANSI code page is UTF-8
}

TEST(Encoding, AnsiToUtf8KeepsLatin1BytesAsCharacters)
{
    std::vector<BYTE> utf8;
    ASSERT_TRUE(AnsiToUtf8(CString("Se\xF1or"), &utf8));
    EXPECT_EQ(utf8, (std::vector<BYTE>{'S', 'e', 0xC3, 0xB1, 'o', 'r', 0}));
    CString back;
    ASSERT_TRUE(Utf8ArrayToAnsi(utf8, &back));
    // The way back gives UTF-8 and not the single byte F1, so this pair of calls does not restore
    // Latin-1 text.
    EXPECT_EQ(back, "Se\xC3\xB1or");
}

TEST(Encoding, FailuresLeaveTheOutputUnchanged)
{
    CString out("keep");
    EXPECT_FALSE(Utf8ToAnsi(nullptr, 3, &out));
    EXPECT_FALSE(Utf8ToAnsi("x", 0, &out));
    EXPECT_FALSE(WideToAnsi(u"x", &out, 932));
    EXPECT_EQ(out, "keep");
}

TEST(Paths, FindLastOfAndExtension)
{
    EXPECT_EQ(FindLastOf("C:/photos/a.jpg", "/\\:"), 9);
    // No match is -1, while 0 is a real match on the first character, so a caller has to compare
    // with -1.
    EXPECT_EQ(FindLastOf("a.jpg", "/\\:"), -1);
    EXPECT_EQ(FindLastOf("/a.jpg", "/\\:"), 0);
    EXPECT_EQ(FindLastOf(nullptr, "/"), -1);

    CString ext("unchanged");
    GetExtensionOf(&ext, "photo.JPG");
    EXPECT_EQ(ext, "JPG");
    GetExtensionOf(&ext, "photo");
    EXPECT_EQ(ext, "");
    // A dot in first place starts a name, not an extension. The output is emptied and does not
    // keep "JPG".
    GetExtensionOf(&ext, ".hidden");
    EXPECT_EQ(ext, "");
}

TEST(Numbers, LogBase)
{
    EXPECT_DOUBLE_EQ(LogBase(2, 8), 3.0);
}
