/*
 * Checks conversion between bytes and UTF-16, and the repair of text that is not valid UTF-8.
 * Bytes that do not form a valid sequence are read as cp1252, while characters the target cannot
 * hold are replaced and the call still succeeds.
 */
#include "CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, Utf8RoundTripsThroughUtf16)
{
    const std::string text = "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xB7";  // é, €, a camera emoji
    CStringW wide;
    ASSERT_TRUE(MultiByteToWide(CP_UTF8, text.data(), text.size(), wide));
    EXPECT_EQ(wide, u"Café € \U0001F4F7");
    std::string back;
    ASSERT_TRUE(WideToMultiByte(CP_UTF8, wide, back));
    EXPECT_EQ(back, text);
}

TEST(CodePage, InvalidUtf8BytesAreDecodedAsCp1252)
{
    // Latin-1 text as cameras write it: "Müller" with a lone 0xFC, and 0x80 (the euro sign in cp1252).
    const std::string latin1 = "M\xFCller \x80";
    CStringW wide;
    ASSERT_TRUE(MultiByteToWide(CP_ACP, latin1.data(), latin1.size(), wide));
    EXPECT_EQ(wide, u"Müller €");
    EXPECT_EQ(ToValidUtf8(latin1), "M\xC3\xBCller \xE2\x82\xAC");
}

TEST(CodePage, ValidSequencesSurviveBesideInvalidBytes)
{
    // The fallback works on the stray byte alone. Decoding the whole string as cp1252 would turn
    // the valid C3 A9 into two characters.
    const std::string mixed = "\xC3\xA9\xE9";  // é in UTF-8, then é in Latin-1
    EXPECT_FALSE(IsValidUtf8(mixed.data(), mixed.size()));
    EXPECT_EQ(ToValidUtf8(mixed), "\xC3\xA9\xC3\xA9");
}

TEST(CodePage, RejectsOverlongAndSurrogateEncodings)
{
    // In order: an overlong slash, the surrogate U+D800, U+110000 just past the last code point,
    // and a euro sign cut off after two of its three bytes.
    for (const std::string& bad : {std::string("\xC0\xAF"), std::string("\xED\xA0\x80"), std::string("\xF4\x90\x80\x80"),
                                  std::string("\xE2\x82")})
    {
        SCOPED_TRACE(bad.size());
        EXPECT_FALSE(IsValidUtf8(bad.data(), bad.size()));
        EXPECT_TRUE(IsValidUtf8(ToValidUtf8(bad).data(), ToValidUtf8(bad).size()));
    }
}

TEST(CodePage, Cp1252EncodesWhatItHasAndMarksTheRest)
{
    std::string out;
    ASSERT_TRUE(WideToMultiByte(CP_WINDOWS_1252, u"é€ж", out));
    // The Cyrillic letter has no cp1252 byte and becomes a question mark.
    EXPECT_EQ(out, "\xE9\x80?");
}

TEST(CodePage, LoneSurrogateBecomesReplacementCharacter)
{
    CStringW wide = u"a";
    // Appended as a number because a string literal cannot name a surrogate code point.
    wide += static_cast<char16_t>(0xD800);
    std::string out;
    ASSERT_TRUE(WideToMultiByte(CP_UTF8, wide, out));
    EXPECT_EQ(out, "a\xEF\xBF\xBD");
}

TEST(CodePage, UnknownCodePageFailsAndLeavesOutput)
{
    CStringW wide = u"keep";
    EXPECT_FALSE(MultiByteToWide(932, "x", 1, wide));
    EXPECT_EQ(wide, u"keep");
    std::string out = "keep";
    EXPECT_FALSE(WideToMultiByte(932, u"x", out));
    EXPECT_EQ(out, "keep");
}
