/*
 * Checks the ASCII and Exif comment values by feeding them exact byte strings and comparing text,
 * counts and written bytes. Bytes go in through ReadRaw or a constructor and come back through
 * RawOf, which shows whether a round trip keeps, trims or re-encodes them. The comment value also
 * carries an 8-byte character code and its original bytes, which last until the text really
 * changes. Several tests make refused calls and then look at the old value, since a failure must
 * not disturb it.
 */
#include "ImiVarInteger.h"
#include "ImiVarText.h"
#include "ImiVarXmp.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Bytes(const std::string& s)
{
    return std::vector<BYTE>(s.begin(), s.end());
}

// The buffer has exactly GetRawSize bytes, so WriteRaw must succeed with no room to spare. EXPECT
// is used because ASSERT macros need a function returning void.
template <class T>
std::vector<BYTE> RawOf(const T& v)
{
    std::vector<BYTE> out(static_cast<size_t>(v.GetRawSize()));
    EXPECT_TRUE(v.WriteRaw(out.data(), static_cast<i32>(out.size()), 1));
    return out;
}

// The size goes in twice, as the bytes available and the bytes to read; a read asking for more
// than is available is refused.
CImiVarExifComment CommentFrom(const std::string& raw)
{
    CImiVarExifComment c;
    EXPECT_TRUE(c.ReadRaw(reinterpret_cast<const BYTE*>(raw.data()), static_cast<i32>(raw.size()),
                          static_cast<i32>(raw.size()), 1));
    return c;
}

// The explicit lengths are needed because a string built from a bare literal would end at its
// first NUL. Each sample is an 8-byte character code followed by data: 8 + 2 = 10 bytes for ASCII,
// 8 + 4 = 12 for two UTF-16 units.
const std::string kAsciiHi("ASCII\0\0\0Hi", 10);
const std::string kUnicodeHi("UNICODE\0H\0i\0", 12);
const std::string kUndefinedHi("\0\0\0\0\0\0\0\0Hi\0\0", 12);
const std::string kJis("JIS\0\0\0\0\0\x1b\x24\x42\x30\x21", 13);

} // namespace

TEST(CImiVarAscii, ConstructorsEndTheirBytesAtTheFirstNul)
{
    // A length of 0 means the whole string; any other is an upper limit that an earlier NUL cuts
    // short, so 7 bytes of abc, NUL, def give 3. A null pointer gives an empty value.
    EXPECT_STREQ(CImiVarAscii("abc\0def", 7).GetText(), "abc");
    EXPECT_EQ(CImiVarAscii("abc\0def", 7).GetCount(), 3);
    EXPECT_EQ(CImiVarAscii("abcdef", 0).GetCount(), 6);
    EXPECT_EQ(CImiVarAscii("abcdef", 2).GetCount(), 2);
    EXPECT_EQ(CImiVarAscii(nullptr, 3).GetCount(), 0);
    EXPECT_EQ(CImiVarAscii(3, 'x').GetCount(), 3);
    EXPECT_EQ(CImiVarAscii(0, 'x').GetCount(), 0);
    // A tag's minimum count gives that many NULs: the length counts them, the text shows empty.
    const CImiVarAscii nuls(11, '\0');
    EXPECT_EQ(nuls.GetCount(), 11);
    EXPECT_TRUE(nuls.IsValid());
    EXPECT_STREQ(nuls.GetText(), "");
}

TEST(CImiVarAscii, RawFormStopsAtTheFirstNulAndWritesNone)
{
    const std::string raw("ABCDE\0\0\0\0\0\0\0", 12);
    CImiVarAscii v;
    ASSERT_TRUE(v.ReadRaw(reinterpret_cast<const BYTE*>(raw.data()), 12, 12, 1));
    EXPECT_EQ(v.GetCount(), 5);
    EXPECT_EQ(v.GetRawSize(), 5);
    EXPECT_EQ(RawOf(v), Bytes("ABCDE"));
    BYTE small[4];
    EXPECT_FALSE(v.WriteRaw(small, 4, 1));
    EXPECT_FALSE(v.WriteRaw(nullptr, 5, 1));
    EXPECT_FALSE(v.ReadRaw(reinterpret_cast<const BYTE*>(raw.data()), 4, 5, 1));
    EXPECT_FALSE(v.ReadRaw(nullptr, 5, 5, 1));
    EXPECT_FALSE(v.ReadRaw(reinterpret_cast<const BYTE*>(raw.data()), 12, -1, 1));
    EXPECT_STREQ(v.GetText(), "ABCDE");
}

TEST(CImiVarAscii, TextFormsCountCharacters)
{
    CImiVarAscii v("Hello", 0);
    CString out;
    ASSERT_TRUE(v.ToString(out, 3));
    EXPECT_EQ(out, "Hel");
    ASSERT_TRUE(v.ToShortString(out));
    EXPECT_EQ(out, "Hello");
    ASSERT_TRUE(v.FromString("World", 2));
    EXPECT_STREQ(v.GetText(), "Wo");
    // A cut never splits a UTF-8 sequence.
    CImiVarAscii accented("a\xc3\xa9z", 0);
    // The limit counts bytes: 2 would fall between C3 and A9, so only the a is kept, while 3 takes
    // the whole sequence.
    ASSERT_TRUE(accented.ToString(out, 2));
    EXPECT_EQ(out, "a");
    ASSERT_TRUE(accented.ToString(out, 3));
    EXPECT_EQ(out, "a\xc3\xa9");
    // Bytes that are not UTF-8 (cp1252 text from a camera) are kept as they are.
    CImiVarAscii latin("caf\xe9", 0);
    ASSERT_TRUE(latin.ToString(out, 0));
    EXPECT_EQ(out, "caf\xe9");
}

TEST(CImiVarAscii, FromStringRefusesEmptyTextAndNulBytes)
{
    CImiVarAscii v("keep", 0);
    EXPECT_FALSE(v.FromString("", 0));
    // The CString carries its length, so the inner NUL reaches FromString and is refused instead
    // of silently ending the text.
    EXPECT_FALSE(v.FromString(CString("a\0b", 3), 0));
    EXPECT_STREQ(v.GetText(), "keep");
    ASSERT_TRUE(v.FromString("-12 \xff\xfe 99999999999999999999", 0));
    EXPECT_STREQ(v.GetText(), "-12 \xff\xfe 99999999999999999999");
}

TEST(CImiVarAscii, CharactersAsNumbers)
{
    CImiVarAscii v("a\xe9", 0);
    u32 out = 0;
    // The character is sign-extended to 32 bits: E9 is -23 as a signed char, hence FFFFFFE9. Going
    // the other way only the low byte stays, so 0x142 is stored as 0x42, the letter B.
    ASSERT_TRUE(v.GetULong(&out, 1));
    EXPECT_EQ(out, 0xFFFFFFE9u);
    ASSERT_TRUE(v.GetULong(&out, 0));
    EXPECT_EQ(out, 0x61u);
    EXPECT_FALSE(v.GetULong(&out, 2));
    ASSERT_TRUE(v.SetULong(0x142, 0));
    EXPECT_EQ(v.GetAt(0), 'B');
    EXPECT_EQ(v.GetAt(2), '\0');
    EXPECT_FALSE(v.SetAt('x', 2));
    EXPECT_FALSE(v.SetAt('x', -1));
}

TEST(CImiVarAscii, CompareIgnoresCaseAndOtherClasses)
{
    EXPECT_LT(CImiVarAscii("abc", 0).Compare(CImiVarAscii("ABD", 0)), 0);
    EXPECT_EQ(CImiVarAscii("abc", 0).Compare(CImiVarAscii("ABC", 0)), 0);
    EXPECT_GT(CImiVarAscii("b", 0).Compare(CImiVarAscii("A", 0)), 0);
    EXPECT_LT(CImiVarAscii("ab", 0).Compare(CImiVarAscii("abc", 0)), 0);
    // Bytes above 0x7F sort after ASCII letters.
    EXPECT_GT(CImiVarAscii("\xe9", 0).Compare(CImiVarAscii("z", 0)), 0);
    CImiVarExifComment comment;
    comment.SetText("abc");
    // A value of another class also compares as 0, so that result alone does not prove equality.
    EXPECT_EQ(CImiVarAscii("xyz", 0).Compare(comment), 0);
    EXPECT_EQ(CImiVarAscii("xyz", 0).Compare(CImiVarXmpText("abc", 0)), 0);
    EXPECT_FALSE(CImiVarAscii().IsValid());
}

TEST(CImiVarExifComment, ReadsEachCharacterCode)
{
    const CImiVarExifComment ascii = CommentFrom(kAsciiHi);
    EXPECT_STREQ(ascii.GetText(), "Hi");
    EXPECT_EQ(ascii.GetCount(), 10);
    EXPECT_EQ(RawOf(ascii), Bytes(kAsciiHi));
    // The five letters are enough to select ASCII; the xyz in the rest of the code field is
    // ignored, and the text ends at its NUL.
    EXPECT_STREQ(CommentFrom(std::string("ASCIIxyzHi\0junk", 15)).GetText(), "Hi");
    EXPECT_STREQ(CommentFrom(kUnicodeHi).GetText(), "Hi");
    EXPECT_STREQ(CommentFrom(std::string("Unicode\0H\0i\0!", 13)).GetText(), "Hi");
    // The units are little-endian: E9 00 is U+00E9 and 3B 26 is U+263B, each turned into UTF-8.
    // The zero unit ends the text, so Z is dropped.
    EXPECT_STREQ(CommentFrom(std::string("UNICODE\0\xe9\0\x3b\x26\0\0Z\0", 16)).GetText(), "\xc3\xa9\xe2\x98\xbb");
    EXPECT_STREQ(CommentFrom(kJis).GetText(), "Unsupported JIS string");
    EXPECT_STREQ(CommentFrom(kUndefinedHi).GetText(), "Hi");
}

TEST(CImiVarExifComment, RefusesUnknownCodesAndShortData)
{
    CImiVarExifComment c;
    c.SetText("kept");
    const std::string unknown("XYZ\0\0\0\0\0Hi", 10);
    EXPECT_FALSE(c.ReadRaw(reinterpret_cast<const BYTE*>(unknown.data()), 10, 10, 1));
    EXPECT_FALSE(c.ReadRaw(reinterpret_cast<const BYTE*>(kAsciiHi.data()), 7, 7, 1));
    EXPECT_FALSE(c.ReadRaw(reinterpret_cast<const BYTE*>(kAsciiHi.data()), 9, 10, 1));
    EXPECT_FALSE(c.ReadRaw(nullptr, 10, 10, 1));
    EXPECT_STREQ(c.GetText(), "kept");
    EXPECT_TRUE(c.IsValid());
}

TEST(CImiVarExifComment, KeepsItsOriginalBytesUntilTheTextChanges)
{
    for (const std::string& raw : {kJis, kUnicodeHi, kUndefinedHi, std::string("ASCII\0\0\0Hi\0\0  ", 14)})
    {
        SCOPED_TRACE(std::string(raw.data(), 5));
        CImiVarExifComment c = CommentFrom(raw);
        EXPECT_EQ(c.GetRawSize(), static_cast<i32>(raw.size()));
        EXPECT_EQ(RawOf(c), Bytes(raw));
        // The same text, parsed or copied in, keeps the bytes: an import rewrites them unchanged.
        CString text;
        ASSERT_TRUE(c.ToString(text, 0));
        ASSERT_TRUE(c.FromString(text, 0));
        EXPECT_EQ(RawOf(c), Bytes(raw));
        // A fresh comment with this text would write itself as ASCII, yet copying it over a target
        // that already shows the same text leaves the target's bytes alone. For JIS the text is
        // only a fixed message, so replacing the bytes would lose the original.
        CImiVarExifComment edit;
        ASSERT_TRUE(edit.FromString(text, 0));
        CImiPtr<CImiVar> target = c.Clone();
        edit.CopyTo(target);
        EXPECT_EQ(RawOf(*static_cast<CImiVarExifComment*>(target.Get())), Bytes(raw));
        // A new text is written as ASCII.
        ASSERT_TRUE(c.FromString("New", 0));
        EXPECT_EQ(RawOf(c), Bytes(std::string("ASCII\0\0\0New", 11)));
        EXPECT_EQ(c.GetCount(), 11);
    }
}

TEST(CImiVarExifComment, NewTextIsWrittenAsAscii)
{
    CImiVarExifComment c;
    // The code field counts even without text, so an empty comment has 8 bytes and Hi makes 10,
    // one more than the small buffer below holds.
    EXPECT_EQ(c.GetCount(), 8);
    EXPECT_EQ(RawOf(c), Bytes(std::string("ASCII\0\0\0", 8)));
    c.SetText("Hi");
    EXPECT_EQ(RawOf(c), Bytes(kAsciiHi));
    BYTE small[9];
    EXPECT_FALSE(c.WriteRaw(small, 9, 1));
    c.SetText(nullptr);
    EXPECT_STREQ(c.GetText(), "");
    u32 out = 0;
    EXPECT_FALSE(c.GetULong(&out, 0));
    EXPECT_FALSE(c.SetULong(1, 0));
}

TEST(CImiVarExifComment, CompareAmongCommentsOnly)
{
    CImiVarExifComment a;
    a.SetText("abc");
    CImiVarExifComment b;
    b.SetText("ABD");
    EXPECT_LT(a.Compare(b), 0);
    EXPECT_EQ(a.Compare(CImiVarAscii("zzz", 0)), 0);
    EXPECT_EQ(a.Compare(CImiVarUndefined(1, 0)), 0);
}

TEST(CImiVarExifComment, CopiesAreIndependent)
{
    CImiVarExifComment original = CommentFrom(kUnicodeHi);
    CImiPtr<CImiVar> clone = original.Clone();
    ASSERT_TRUE(clone->IsA(&CImiVarExifComment::ClassInfo));
    EXPECT_EQ(RawOf(*static_cast<CImiVarExifComment*>(clone.Get())), Bytes(kUnicodeHi));
    static_cast<CImiVarExifComment*>(clone.Get())->SetText("Other");
    EXPECT_STREQ(original.GetText(), "Hi");
    EXPECT_EQ(RawOf(original), Bytes(kUnicodeHi));
}
