/*
 * Checks how XMP texts, single or in lists, are read, joined, compared and cloned. Bag builds an
 * Exiv2 value, AsData turns its address into the byte pointer that ReadRaw takes, and JoinedText
 * brings the list back as one string. ReadValue takes the same kind of value by reference, without
 * the cast. Every test makes its own objects, so the tests can run in any order.
 */
#include "ImiVarText.h"
#include "ImiVarXmp.h"

#include <exiv2/value.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

// Each read of an xmpBag appends an item, so the bag keeps the given order. The caller owns the
// result.
Exiv2::Value::AutoPtr Bag(std::initializer_list<const char*> items)
{
    Exiv2::Value::AutoPtr value = Exiv2::Value::create(Exiv2::xmpBag);
    for (const char* item : items)
        value->read(item);
    return value;
}

CString JoinedText(const CImiVarXmpArray& v)
{
    CString out;
    EXPECT_TRUE(v.ToString(out, 0));
    return out;
}

// The value has to live until ReadRaw returns: the pointer leads to the object itself, not to a
// copy.
const BYTE* AsData(const Exiv2::Value& value)
{
    return reinterpret_cast<const BYTE*>(&value);
}

} // namespace

TEST(CImiVarXmpText, BehavesLikeAsciiButIsNeverValidNorWritten)
{
    CImiVarXmpText v("Copyright", 0);
    EXPECT_FALSE(v.IsValid());
    EXPECT_EQ(v.GetRawSize(), 0);
    EXPECT_EQ(v.GetCount(), 9);
    CString text;
    ASSERT_TRUE(v.ToString(text, 0));
    EXPECT_EQ(text, "Copyright");
    ASSERT_TRUE(v.ToString(text, 4));
    EXPECT_EQ(text, "Copy");
    // WriteRaw reports success but writes nothing: the 0x55 is still there. A null buffer is
    // refused.
    BYTE buffer[1] = {0x55};
    EXPECT_TRUE(v.WriteRaw(buffer, 0, 1));
    EXPECT_EQ(buffer[0], 0x55);
    EXPECT_FALSE(v.WriteRaw(nullptr, 0, 1));
    // The length is given because of the inner null: 9 characters, the null and 4 more make 14.
    // The text read ends at the null.
    const std::string raw("Some text\0tail", 14);
    ASSERT_TRUE(v.ReadRaw(reinterpret_cast<const BYTE*>(raw.data()), 14, 14, 1));
    EXPECT_STREQ(v.GetText(), "Some text");
    EXPECT_FALSE(v.ReadRaw(reinterpret_cast<const BYTE*>(raw.data()), 3, 14, 1));
    EXPECT_STREQ(v.GetText(), "Some text");
}

TEST(CImiVarXmpText, ComparesOnlyWithXmpTexts)
{
    // By character codes 'a' (97) would follow 'A' (65); the negative result shows that case is
    // ignored.
    EXPECT_LT(CImiVarXmpText("abc", 0).Compare(CImiVarXmpText("ABD", 0)), 0);
    // Another class gives 0 whatever the texts, so 0 is no proof of equality.
    EXPECT_EQ(CImiVarXmpText("abc", 0).Compare(CImiVarAscii("zzz", 0)), 0);
    CImiPtr<CImiVar> clone = CImiVarXmpText("abc", 0).Clone();
    EXPECT_TRUE(clone->IsA(&CImiVarXmpText::ClassInfo));
}

TEST(CImiVarXmpArray, JoinsItsItemsWithSemicolons)
{
    CImiVarXmpArray v;
    EXPECT_EQ(JoinedText(v), "");
    Exiv2::Value::AutoPtr bag = Bag({"a", "b", "c"});
    ASSERT_TRUE(v.ReadRaw(AsData(*bag), 5, 3, 1));
    EXPECT_EQ(JoinedText(v), "a; b; c");
    CString out("previous ");
    ASSERT_TRUE(v.ToShortString(out));
    EXPECT_EQ(out, "a; b; c");
}

TEST(CImiVarXmpArray, KeepsListsOfShortItems)
{
    // The joined text of these lists is shorter than four bytes an item.
    for (auto items : {std::initializer_list<const char*>{"Bob"}, {"a", "b"}, {"x", "y", "z"}})
    {
        Exiv2::Value::AutoPtr bag = Bag(items);
        CImiVarXmpArray v;
        // Bob gives a size of 3 for one item, "a, b" 4 for two.
        const i32 size = static_cast<i32>(bag->toString().size());
        ASSERT_TRUE(v.ReadRaw(AsData(*bag), size, static_cast<i32>(bag->count()), 1));
        EXPECT_EQ(v.GetCount(), static_cast<i32>(items.size()));
        EXPECT_EQ(v.GetItem(0), *items.begin());
    }
}

TEST(CImiVarXmpArray, ReadsEveryItemOfALanguageAlternative)
{
    Exiv2::Value::AutoPtr alt = Exiv2::Value::create(Exiv2::langAlt);
    alt->read("lang=\"de-DE\" Titel");
    alt->read("lang=\"x-default\" Title");
    alt->read("lang=\"fr\" Titre");
    CImiVarXmpArray v;
    ASSERT_TRUE(v.ReadRaw(AsData(*alt), 0, static_cast<i32>(alt->count()), 1));
    ASSERT_EQ(v.GetCount(), 3);
    // The x-default text comes first though it was read second.
    EXPECT_EQ(v.GetItem(0), "Title");
    EXPECT_EQ(JoinedText(v).Find("Titel") >= 0, true);
    EXPECT_EQ(JoinedText(v).Find("Titre") >= 0, true);
}

TEST(CImiVarXmpArray, ReadsASimpleValueAsOneItemAndRefusesNull)
{
    Exiv2::Value::AutoPtr text = Exiv2::Value::create(Exiv2::xmpText);
    text->read("single");
    CImiVarXmpArray v;
    ASSERT_TRUE(v.ReadRaw(AsData(*text), 6, 1, 1));
    EXPECT_EQ(JoinedText(v), "single");
    EXPECT_FALSE(v.ReadRaw(nullptr, 6, 1, 1));
    EXPECT_EQ(JoinedText(v), "single");
}

TEST(CImiVarXmpArray, ItemsBeyondTheNewValueKeepTheirTexts)
{
    CImiVarXmpArray v;
    Exiv2::Value::AutoPtr three = Bag({"a", "b", "c"});
    ASSERT_TRUE(v.ReadValue(*three));
    Exiv2::Value::AutoPtr one = Bag({"z"});
    // The new item replaces a; the list does not shrink.
    ASSERT_TRUE(v.ReadValue(*one));
    EXPECT_EQ(JoinedText(v), "z; b; c");
}

TEST(CImiVarXmpArray, ItemAccessAndTheOperationsItLacks)
{
    CImiVarXmpArray v;
    Exiv2::Value::AutoPtr bag = Bag({"one", "two"});
    ASSERT_TRUE(v.ReadValue(*bag));
    EXPECT_EQ(v.GetItem(5), "");
    EXPECT_EQ(v.GetItem(-1), "");
    EXPECT_FALSE(v.SetItem("x", 2));
    ASSERT_TRUE(v.SetItem("TWO", 1));
    EXPECT_EQ(JoinedText(v), "one; TWO");
    // Success here does not mean that the text was taken.
    EXPECT_TRUE(v.FromString("three; four", 0));
    EXPECT_EQ(JoinedText(v), "one; TWO");
    EXPECT_FALSE(v.IsValid());
    EXPECT_EQ(v.GetRawSize(), 8);
    BYTE buffer[8];
    EXPECT_FALSE(v.WriteRaw(buffer, 8, 1));
    u32 out = 0;
    EXPECT_FALSE(v.GetULong(&out, 0));
    EXPECT_FALSE(v.SetULong(1, 0));
    // An empty list compares as 0 with these two items.
    EXPECT_EQ(v.Compare(CImiVarXmpArray()), 0);
    CImiPtr<CImiVar> clone = v.Clone();
    static_cast<CImiVarXmpArray*>(clone.Get())->SetItem("changed", 0);
    EXPECT_EQ(v.GetItem(0), "one");
}
