/*
 * Checks the integer value classes, signed and unsigned, of one, two and four bytes, together with
 * the Undefined bytes. Values are built from a count and a fill number, from raw bytes or from
 * text, and read back as 32-bit elements through ElementsOf or as text through TextOf. Refused
 * calls are followed by a look at the old contents, since a failure must change nothing. The tests
 * also fix how the classes compare with one another and when a copy reuses its target.
 */
#include "ImiVarInteger.h"
#include "ImiVarRational.h"
#include "ImiVarText.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Works on any class with GetULong, the base class included, and stops at the first refused index.
// Signed elements arrive as 32-bit patterns, so -3 is listed as 0xFFFFFFFD.
template <class T>
std::vector<u32> ElementsOf(const T& v)
{
    std::vector<u32> out;
    u32 e = 0;
    for (i32 i = 0; v.GetULong(&e, i); ++i)
        out.push_back(e);
    return out;
}

// The text starts as "unchanged", so a ToString that reports success without writing would show in
// the comparison. A maxItems of 0 sets no limit.
template <class T>
CString TextOf(const T& v, i32 maxItems = 0)
{
    CString text("unchanged");
    EXPECT_TRUE(v.ToString(text, maxItems));
    return text;
}

} // namespace

TEST(CImiVarInteger, ConstructorsAndFill)
{
    EXPECT_EQ(CImiVarLong().GetCount(), 0);
    EXPECT_FALSE(CImiVarLong().IsValid());
    EXPECT_EQ(ElementsOf(CImiVarShort(3, 7)), (std::vector<u32>{7, 7, 7}));
    // A negative count gives an empty value.
    EXPECT_EQ(CImiVarSLong(-2, 1).GetCount(), 0);
    const BYTE bytes[] = {1, 2, 3};
    EXPECT_EQ(ElementsOf(CImiVarByte(bytes, 3)), (std::vector<u32>{1, 2, 3}));
    // Without source data the two elements are still made and are zero.
    EXPECT_EQ(ElementsOf(CImiVarByte(nullptr, 2)), (std::vector<u32>{0, 0}));
    CImiVarLong v(2, 5);
    // Fill sets the count as well as the numbers: two elements become one, and a count of 0
    // empties the value.
    v.Fill(1, 9);
    EXPECT_EQ(ElementsOf(v), (std::vector<u32>{9}));
    v.Fill(0, 9);
    EXPECT_EQ(v.GetCount(), 0);
    CImiVarUndefined u;
    u.SetData(bytes, 2);
    EXPECT_EQ(u.GetData()[1], 2);
    EXPECT_EQ(u.GetRawSize(), 2);
}

TEST(CImiVarInteger, TextFormsOfEachClass)
{
    CImiVarShort s(2, 1);
    // SetAt takes the number first and the index second.
    s.SetAt(65535, 1);
    EXPECT_EQ(TextOf(s), "1 65535");
    const BYTE bytes[] = {1, 2, 171};
    // Bytes show as hexadecimal padded with a blank to two characters: 1 is " 1" and 171 is "AB".
    // The separating blank comes on top of that.
    EXPECT_EQ(TextOf(CImiVarByte(bytes, 3)), " 1  2 AB");
    CImiVarUndefined u;
    u.SetData(bytes, 3);
    EXPECT_EQ(TextOf(u), " 1  2 AB");
    CImiVarSLong sl(3, 0);
    sl.SetAt(-5, 0);
    sl.SetAt(2147483647, 1);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int.
    sl.SetAt(-2147483647 - 1, 2);
    EXPECT_EQ(TextOf(sl), "-5 2147483647 -2147483648");
    EXPECT_EQ(TextOf(CImiVarLong(1, 4294967295u)), "4294967295");
}

TEST(CImiVarInteger, SignedByteAndShortShowParseAndReadTheirSign)
{
    // The Olympus contrast setting as a camera writes it: -2 is FE FF, not 65534.
    const BYTE contrast[] = {0x00, 0x00, 0xFE, 0xFF, 0x02, 0x00};
    CImiVarSShort s;
    ASSERT_TRUE(s.ReadRaw(contrast, 6, 3, IMI_LITTLE_ENDIAN));
    EXPECT_EQ(TextOf(s), "0 -2 2");
    // The same three numbers with the bytes of each swapped must give the same text.
    const BYTE contrastBig[] = {0x00, 0x00, 0xFF, 0xFE, 0x00, 0x02};
    CImiVarSShort big;
    ASSERT_TRUE(big.ReadRaw(contrastBig, 6, 3, IMI_BIG_ENDIAN));
    EXPECT_EQ(TextOf(big), "0 -2 2");
    u32 bits = 0;
    // GetULong extends the sign to 32 bits: -2 gives 0xFFFFFFFE and not 0x0000FFFE.
    ASSERT_TRUE(s.GetULong(&bits, 1));
    EXPECT_EQ(bits, 0xFFFFFFFEu);

    // E7 is 231, which as a signed byte is 231 - 256 = -25.
    const BYTE temperature[] = {0xE7, 0x19};
    CImiVarSByte b;
    ASSERT_TRUE(b.ReadRaw(temperature, 2, 2, IMI_LITTLE_ENDIAN));
    EXPECT_EQ(TextOf(b), "-25 25");

    struct Case
    {
        const char* text;
        bool shortParses;
        bool byteParses;
    };
    // The cases sit at the limits of both classes: -129 fits only the short, 32768 fits neither,
    // and -0x80 is -128, the lowest signed byte. Both classes take decimal numbers and hexadecimal
    // ones with the 0x prefix.
    const Case cases[] = {
        {"-32768 32767", true, false}, {"-128 127", true, true}, {"32768", false, false},
        {"-129", true, false},         {"0x7F", true, true},     {"-0x80", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CImiVarSShort parsedShort;
        // The comparison with FALSE turns the result into a bool, so that it can be matched with
        // the expected flag.
        EXPECT_EQ(parsedShort.FromString(c.text, 0) != FALSE, c.shortParses);
        CImiVarSByte parsedByte;
        EXPECT_EQ(parsedByte.FromString(c.text, 0) != FALSE, c.byteParses);
    }
}

TEST(CImiVarInteger, ACutListEndsInTwoBlanksAndDots)
{
    // Twenty elements are more than the short text shows; each holds its own index, so the text
    // tells where the cut was made.
    CImiVarLong v(20, 0);
    for (i32 i = 0; i < 20; ++i)
        v.SetAt(static_cast<u32>(i), i);
    CString text;
    ASSERT_TRUE(v.ToShortString(text));
    // The short text stops after sixteen elements, 0 to 15.
    EXPECT_EQ(text, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15  ...");
    EXPECT_EQ(TextOf(v, 2), "0 1  ...");
    // A limit above the count cuts nothing and adds no dots, and a negative limit counts as none.
    EXPECT_EQ(TextOf(CImiVarLong(2, 3), 5), "3 3");
    EXPECT_EQ(TextOf(CImiVarLong(2, 3), -1), "3 3");
}

TEST(CImiVarInteger, AnEmptyValueHasNoText)
{
    // Both calls must fail and leave the caller's string alone.
    CString text("kept");
    EXPECT_FALSE(CImiVarLong().ToString(text, 0));
    EXPECT_FALSE(CImiVarByte().ToShortString(text));
    EXPECT_EQ(text, "kept");
}

TEST(CImiVarInteger, GetAndSetULongNarrowAndCheckTheIndex)
{
    CImiVarShort s(2, 0);
    // The number is cut to the element's width and the call still succeeds: 70000 - 65536 is 4464.
    EXPECT_TRUE(s.SetULong(70000, 0));
    EXPECT_EQ(s.GetAt(0), 4464);
    CImiVarByte b(1, 0);
    EXPECT_TRUE(b.SetULong(0x1FF, 0));
    EXPECT_EQ(b.GetAt(0), 0xFF);
    CImiVarSLong sl(1, -1);
    u32 out = 0;
    EXPECT_TRUE(sl.GetULong(&out, 0));
    EXPECT_EQ(out, 0xFFFFFFFFu);
    // The indexes lie before the first element, just after the last of two, and far beyond it.
    // Neither the output variable nor the value may change.
    for (i32 index : {-1, 2, 1000})
    {
        u32 kept = 7;
        EXPECT_FALSE(s.GetULong(&kept, index));
        EXPECT_EQ(kept, 7u);
        EXPECT_FALSE(s.SetULong(1, index));
        EXPECT_FALSE(s.SetAt(1, index));
    }
    // A missing output pointer is refused even though index 0 exists.
    EXPECT_FALSE(s.GetULong(nullptr, 0));
}

TEST(CImiVarInteger, RawFormInBothByteOrders)
{
    // The first four bytes are 1 with the low byte first and 16777216 with the high byte first, so
    // a mixed-up byte order cannot pass.
    const BYTE data[] = {0x01, 0x00, 0x00, 0x00, 0x02, 0x03, 0x04, 0x05};
    CImiVarLong v;
    ASSERT_TRUE(v.ReadRaw(data, 4, 1, 2));
    EXPECT_EQ(v.GetAt(0), 16777216u);
    ASSERT_TRUE(v.ReadRaw(data, 4, 1, 1));
    EXPECT_EQ(v.GetAt(0), 1u);
    CImiVarShort s;
    ASSERT_TRUE(s.ReadRaw(data + 4, 4, 2, 2));
    EXPECT_EQ(ElementsOf(s), (std::vector<u32>{0x0203, 0x0405}));
    // Read with order 2 and written with order 1, each pair of bytes comes out swapped.
    BYTE out[4] = {};
    ASSERT_TRUE(s.WriteRaw(out, 4, 1));
    EXPECT_EQ(std::vector<BYTE>(out, out + 4), (std::vector<BYTE>{0x03, 0x02, 0x05, 0x04}));
    // Byte orders other than 2 read as little-endian.
    ASSERT_TRUE(v.ReadRaw(data, 4, 1, 0));
    EXPECT_EQ(v.GetAt(0), 1u);
}

TEST(CImiVarInteger, ReadRawRefusesShortOrMissingDataAndKeepsTheValue)
{
    const BYTE data[8] = {};
    // The element 42 differs from the zero data, so a refused read that stored anything would be
    // noticed.
    CImiVarLong v(1, 42);
    // Two elements of four bytes need 8 bytes, one more than is offered.
    EXPECT_FALSE(v.ReadRaw(data, 7, 2, 1));
    EXPECT_FALSE(v.ReadRaw(nullptr, 8, 2, 1));
    EXPECT_FALSE(v.ReadRaw(data, 8, -1, 1));
    // A negative size is refused even when no elements are asked for.
    EXPECT_FALSE(v.ReadRaw(data, -1, 0, 1));
    // 0x7FFFFFFF elements of four bytes overflow a 32-bit size, where the product would wrap to -4
    // and seem to fit into 8 bytes.
    EXPECT_FALSE(v.ReadRaw(data, 8, 0x7FFFFFFF, 1));
    EXPECT_EQ(ElementsOf(v), (std::vector<u32>{42}));
    // A count of 0 is a valid read that empties the value, unlike the refused reads above.
    ASSERT_TRUE(v.ReadRaw(data, 8, 0, 1));
    EXPECT_EQ(v.GetCount(), 0);
    BYTE out[3];
    CImiVarLong one(1, 1);
    // One element needs four bytes; a buffer of three or none at all is refused.
    EXPECT_FALSE(one.WriteRaw(out, 3, 1));
    EXPECT_FALSE(one.WriteRaw(nullptr, 4, 1));
}

TEST(CImiVarInteger, CompareByElementZero)
{
    EXPECT_LT(CImiVarLong(1, 3).Compare(CImiVarShort(1, 5)), 0);
    // Taken as a signed number, 4000000000 would be negative and sort below 1.
    EXPECT_GT(CImiVarLong(1, 4000000000u).Compare(CImiVarLong(1, 1)), 0);
    EXPECT_EQ(CImiVarShort(1, 7).Compare(CImiVarByte(1, 7)), 0);
    // Here the sign must count: as an unsigned pattern, -1 would be the largest number.
    EXPECT_LT(CImiVarSLong(1, -1).Compare(CImiVarSLong(1, 1)), 0);
    // An SLONG compares only with SLONGs; unsigned values compare with any integer.
    EXPECT_EQ(CImiVarSLong(1, 5).Compare(CImiVarLong(1, 5)), 1);
    // A fraction is no integer, so the result is 1 although 5/1 equals 5.
    EXPECT_EQ(CImiVarLong(1, 5).Compare(CImiVarRational(1, 5, 1)), 1);
    // Values without elements sort first and do not fail.
    EXPECT_LT(CImiVarLong().Compare(CImiVarLong(1, 0)), 0);
    EXPECT_EQ(CImiVarLong().Compare(CImiVarLong()), 0);
    // Having an element decides before its number does: a single 0 sorts after an empty value.
    EXPECT_EQ(CImiVarLong(1, 0).Compare(CImiVarLong()), 1);
    EXPECT_LT(CImiVarSLong().Compare(CImiVarSLong(1, -5)), 0);
    EXPECT_LT(CImiVarSShort(1, -1).Compare(CImiVarSShort(1, 1)), 0);
    EXPECT_GT(CImiVarSByte(1, 1).Compare(CImiVarSByte(1, -1)), 0);
    // Equal numbers do not make a signed and an unsigned short equal.
    EXPECT_EQ(CImiVarSShort(1, 5).Compare(CImiVarShort(1, 5)), 1);
}

// For a refused text the expected list is empty, because parsing starts from a new value without
// elements.
struct ParseCase
{
    const char* text;
    bool ok;
    std::vector<u32> expected;
};

TEST(CImiVarInteger, ShortAndLongParseDecimalTokens)
{
    // Commas, blanks, tabs and line ends all separate, and several in a row count as one. A text
    // of separators alone holds no number and fails. 65535 and 65536 stand on the two sides of the
    // short's upper limit.
    const ParseCase cases[] = {
        {"7, 8", true, {7, 8}},
        {"  1\t2\n3,,4", true, {1, 2, 3, 4}},
        // A token read only in part is no number: the whole text fails.
        {"7, 8;9", false, {}},
        {"12abc 5", false, {}},
        {"1 2 x", false, {}},
        {"+5", true, {5}},
        {"65535", true, {65535}},
        {"abc", false, {}},
        {"", false, {}},
        {" , ", false, {}},
        {"-1", false, {}},
        {"65536", false, {}},
        {"99999999999999999999", false, {}},
        {"\xff\xfe", false, {}},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A new value for each case, since elements left from an earlier text would stay behind a
        // shorter one.
        CImiVarShort v;
        EXPECT_EQ(v.FromString(c.text, 0), c.ok);
        EXPECT_EQ(ElementsOf(v), c.expected);
    }
    CImiVarLong l;
    ASSERT_TRUE(l.FromString("4294967295 1", 0));
    EXPECT_EQ(ElementsOf(l), (std::vector<u32>{4294967295u, 1}));
    // 4294967296 is one above the largest 32-bit number; the elements of the earlier parse must
    // remain.
    EXPECT_FALSE(l.FromString("4294967296", 0));
    EXPECT_EQ(ElementsOf(l), (std::vector<u32>{4294967295u, 1}));
}

TEST(CImiVarInteger, ParsingReplacesFromTheFirstElementAndNeverShrinks)
{
    CImiVarLong v(3, 9);
    // Two numbers replace the first two elements, and the third keeps its 9.
    ASSERT_TRUE(v.FromString("1 2", 0));
    EXPECT_EQ(ElementsOf(v), (std::vector<u32>{1, 2, 9}));
    // The second argument limits how many numbers the text may hold; exactly two are still
    // accepted.
    ASSERT_TRUE(v.FromString("5 6", 2));
    EXPECT_EQ(ElementsOf(v), (std::vector<u32>{5, 6, 9}));
    // More tokens than the value takes is a text it does not hold.
    EXPECT_FALSE(v.FromString("5 6 7 8", 2));
    EXPECT_EQ(ElementsOf(v), (std::vector<u32>{5, 6, 9}));
}

TEST(CImiVarInteger, AFailedParseOfAValueWithElementsReportsFailure)
{
    // A new value of a tag with a minimum count already has elements; text that
    // gives no number must still fail.
    CImiVarLong v(4, 0);
    EXPECT_FALSE(v.FromString("garbage", 0));
    EXPECT_EQ(ElementsOf(v), (std::vector<u32>{0, 0, 0, 0}));
}

TEST(CImiVarInteger, SLongParsesSignedDecimalHexAndOctal)
{
    CImiVarSLong v;
    // The prefix chooses the base: 0x1F is 31 and 010 is octal 8, while 12 is decimal. The last
    // two numbers are the limits of the signed range.
    ASSERT_TRUE(v.FromString("12 0x1F -3 010 -2147483648 2147483647", 0));
    EXPECT_EQ(ElementsOf(v), (std::vector<u32>{12, 31, static_cast<u32>(-3), 8, 0x80000000u, 0x7FFFFFFFu}));
    // The first two texts lie one step outside the signed range, at its upper and lower end.
    for (const char* bad : {"2147483648", "-2147483649", "--1", "x"})
    {
        SCOPED_TRACE(bad);
        CImiVarSLong kept(1, 4);
        EXPECT_FALSE(kept.FromString(bad, 0));
        EXPECT_EQ(kept.GetAt(0), 4);
    }
}

TEST(CImiVarInteger, ByteParsesTheHexadecimalItsTextShows)
{
    // The byte text has no 0x prefix, so parsing must take "10" as 16. Read as decimal, the
    // exported text would come back as other bytes.
    const BYTE bytes[] = {0x10, 0x20, 0xAB, 0x00};
    CImiVarByte original(bytes, 4);
    CString text;
    ASSERT_TRUE(original.ToString(text, 0));
    CImiVarByte back;
    ASSERT_TRUE(back.FromString(text, 0));
    EXPECT_EQ(ElementsOf(back), (std::vector<u32>{0x10, 0x20, 0xAB, 0x00}));
    // The prefix is optional and small letters are accepted. Three numbers leave the fourth
    // element at 0.
    ASSERT_TRUE(back.FromString("ff 0x7 1", 0));
    EXPECT_EQ(ElementsOf(back), (std::vector<u32>{0xFF, 0x07, 0x01, 0x00}));
    // "100" is hexadecimal here, which makes 256, one more than a byte holds.
    for (const char* bad : {"100", "-1", "zz", ""})
    {
        SCOPED_TRACE(bad);
        CImiVarByte kept(1, 5);
        EXPECT_FALSE(kept.FromString(bad, 0));
        EXPECT_EQ(kept.GetAt(0), 5);
    }
}

TEST(CImiVarInteger, UndefinedParsesHexIntoItsOwnElementsOnly)
{
    const BYTE bytes[] = {48, 50, 50, 48};
    CImiVarUndefined v;
    v.SetData(bytes, 4);
    // A shorter text replaces only the leading bytes, so 50 and 48 stay.
    ASSERT_TRUE(v.FromString("5 6", 0));
    EXPECT_EQ(ElementsOf(v), (std::vector<u32>{5, 6, 50, 48}));
    // Six numbers do not fit into four elements, and the value does not grow to take them.
    EXPECT_FALSE(v.FromString("1 2 3 4 5 6", 0));
    // Three numbers would fit the four elements but exceed the limit of 2, so the smaller bound
    // decides.
    EXPECT_FALSE(v.FromString("AA BB CC", 2));
    ASSERT_TRUE(v.FromString("1 2 3 4", 0));
    EXPECT_EQ(ElementsOf(v), (std::vector<u32>{1, 2, 3, 4}));
    ASSERT_TRUE(v.FromString("AA BB", 2));
    EXPECT_EQ(ElementsOf(v), (std::vector<u32>{0xAA, 0xBB, 3, 4}));
    // Text without a number takes nothing and fails.
    EXPECT_FALSE(v.FromString("garbage", 0));
    EXPECT_EQ(ElementsOf(v), (std::vector<u32>{0xAA, 0xBB, 3, 4}));
    // An Undefined without elements (a tag without a minimum count) takes every byte.
    CImiVarUndefined empty;
    ASSERT_TRUE(empty.FromString("1 2 AB", 0));
    EXPECT_EQ(ElementsOf(empty), (std::vector<u32>{1, 2, 0xAB}));
    CImiVarUndefined stillEmpty;
    EXPECT_FALSE(stillEmpty.FromString("zz", 0));
    EXPECT_EQ(stillEmpty.GetCount(), 0);
    // A negative limit counts as none.
    EXPECT_FALSE(v.FromString("1 2 3 4 5 6", -1));
    // Without a limit the value's own four elements are still the bound, and four numbers just
    // fit.
    ASSERT_TRUE(v.FromString("4 3 2 1", -1));
    EXPECT_EQ(ElementsOf(v), (std::vector<u32>{4, 3, 2, 1}));
}

TEST(CImiVarInteger, CloneAndCopyToGiveIndependentCopies)
{
    // Changing the clone must not reach the original, which shows that the elements are not
    // shared.
    CImiVarLong original(2, 1);
    CImiPtr<CImiVar> clone = original.Clone();
    ASSERT_TRUE(clone && clone->IsA(&CImiVarLong::ClassInfo));
    clone->SetULong(5, 0);
    EXPECT_EQ(original.GetAt(0), 1u);

    CImiPtr<CImiVar> target(new CImiVarLong(1, 9));
    // Remembers the object's address, to tell a filled target from a replaced one.
    CImiVar* before = target.Get();
    original.CopyTo(target);
    EXPECT_EQ(target.Get(), before);
    // The reused target takes over the count too and grows from one element to two.
    EXPECT_EQ(ElementsOf(*target), (std::vector<u32>{1, 1}));

    // A short cannot stand for a long, so the pointer receives an object of the original's class.
    CImiPtr<CImiVar> other(new CImiVarShort(1, 9));
    original.CopyTo(other);
    EXPECT_TRUE(other->IsA(&CImiVarLong::ClassInfo));
    // An empty pointer is a valid target: CopyTo creates the object for it.
    CImiPtr<CImiVar> none;
    original.CopyTo(none);
    ASSERT_TRUE(none);
    EXPECT_EQ(ElementsOf(*none), (std::vector<u32>{1, 1}));
}
