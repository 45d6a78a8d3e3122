/*
 * Exercises a metadata set, an ordered list of tagged items with values, texts and modified flags,
 * through CNumber, a value class that holds one number. The fixture first fills a tag registry
 * with a small tree of groups to which the test tags belong. A test then builds a set item by
 * item, runs an operation and compares the set with rows made by Contents, so order, values and
 * flags are checked together. Several tests clear the flags after adding, because AddItem leaves
 * an item flagged.
 */
#include "ImiMetadata.h"
#include "TagsRegistryServer.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A one-number value of any type code; enough to drive the set's rules.
class CNumber : public CImiVar
{
    IMI_DECLARE_CLASS();

public:
    CNumber() = default;
    CNumber(u16 type, u32 value) : CImiVar(type), m_value(value) {}

    u32 Get() const { return m_value; }
    void Set(u32 value) { m_value = value; }

    BOOL IsValid() const override { return TRUE; }
    CImiPtr<CImiVar> Clone() const override { return new CNumber(GetType(), m_value); }
    void CopyTo(CImiPtr<CImiVar>& target) const override
    {
        // The null test comes first because IsA is called through the pointer, and IsA must hold
        // before the static_cast. With equal type codes the number goes into the object the target
        // already points to, so its other holders see it too; otherwise the target gets a clone.
        if (target && target->IsA(&ClassInfo) && target->GetType().GetCode() == GetType().GetCode())
            static_cast<CNumber*>(target.Get())->m_value = m_value;
        else
            target = Clone();
    }
    i32 GetCount() const override { return 1; }
    i32 GetRawSize() const override { return 4; }
    i32 Compare(const CImiVar&) const override { return 0; }
    BOOL GetULong(u32* out, i32 index) const override
    {
        if (index != 0)
            return FALSE;
        *out = m_value;
        return TRUE;
    }
    BOOL SetULong(u32 value, i32 index) override
    {
        if (index != 0)
            return FALSE;
        m_value = value;
        return TRUE;
    }
    BOOL ReadRaw(const BYTE*, i32, i32, i32) override { return FALSE; }
    BOOL WriteRaw(BYTE*, i32, i32) const override { return FALSE; }
    BOOL ToString(CString& out, i32) const override
    {
        out.Format("%u", m_value);
        return TRUE;
    }
    BOOL FromString(const CString&, i32) override { return FALSE; }
    BOOL ToShortString(CString& out) const override { return ToString(out, 0); }

private:
    u32 m_value = 0;
};

IMI_IMPLEMENT_CLASS(CNumber, CImiVar)

constexpr u32 kShortTag = 0x02010100;  // /Exif/Image/Width, ushort
constexpr u32 kLongTag = 0x02010101;   // /Exif/Image/Length, ulong
constexpr u32 kGpsTag = 0x02030001;    // /Exif/Gps/LatRef, ascii
constexpr u32 kIptcTag = 0x03020078;   // /Iptc/Application/Caption, ascii
constexpr u32 kUnknownTag = 0x02019999;

class MetadataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CTagsRegistryServer& r = m_registry;
        // An id is group, subgroup and tag number in one word: Exif 2, Image 1 and tag 0x100 make
        // 0x02 << 24 | 0x01 << 16 | 0x0100 = 0x02010100, which is kShortTag. Pushes and pops must
        // balance, or the next group would land at the wrong level.
        r.PushGroup(r.AddGroup(2, "Exif", nullptr));
        r.PushGroup(r.AddGroup(1, "Image", nullptr));
        r.AddTag(0x100, "Width", IMI_TYPE_USHORT, 0, 1, 1, nullptr);
        r.AddTag(0x101, "Length", IMI_TYPE_ULONG, 0, 1, 1, nullptr);
        r.PopGroup();
        r.PushGroup(r.AddGroup(3, "Gps", nullptr));
        r.AddTag(1, "LatRef", IMI_TYPE_ASCII, 0, 2, 2, nullptr);
        r.PopGroup();
        r.PopGroup();
        // Number 3 is also Gps under Exif; after both pops this one stands at the top level, so
        // the caption becomes 0x03020078.
        r.PushGroup(r.AddGroup(3, "Iptc", nullptr));
        r.PushGroup(r.AddGroup(2, "Application", nullptr));
        r.AddTag(0x78, "Caption", IMI_TYPE_ASCII, 0, 0, 2000, nullptr);
        r.PopGroup();
        r.PopGroup();
    }

    static CImiPtr<CImiVar> Short(u32 v) { return new CNumber(IMI_TYPE_USHORT, v); }
    static CImiPtr<CImiVar> Long(u32 v) { return new CNumber(IMI_TYPE_ULONG, v); }
    static CImiPtr<CImiVar> Ascii(u32 v) { return new CNumber(IMI_TYPE_ASCII, v); }

    // Needs a non-null value made as a CNumber, as the cast is unchecked. Contents tests for null
    // before calling it.
    static u32 NumberOf(const CImiPtr<CImiVar>& value) { return static_cast<const CNumber*>(value.Get())->Get(); }

    // Ids, values (0 for none) and flags of the set, in order.
    static std::vector<std::tuple<u32, u32, u32>> Contents(CImiMetadata& set)
    {
        std::vector<std::tuple<u32, u32, u32>> out;
        for (auto pos = set.GetFirstPosition(0); pos; set.GetNextPosition(pos, 0))
        {
            const CImiMetadataItem& item = set.GetAt(pos);
            // A missing value and a stored 0 look the same in a row, so the tests give present
            // values other numbers.
            out.emplace_back(item.GetTagId(), item.GetValue() ? NumberOf(item.GetValue()) : 0, item.IsModified());
        }
        return out;
    }

    CTagsRegistryServer m_registry;
};

using Row = std::tuple<u32, u32, u32>;

} // namespace

TEST_F(MetadataTest, CopiesFlagEveryItemCloneValuesAndDropTexts)
{
    CImiMetadata source;
    source.AddItem(kShortTag, Short(1)).SetModified(0);
    CImiMetadataItem& xmp = source.AddItem(kLongTag, Long(2));
    xmp.SetModified(0);
    xmp.SetText("dc:creator");

    CImiMetadata copy(source);
    EXPECT_EQ(Contents(copy), (std::vector<Row>{{kShortTag, 1, 1}, {kLongTag, 2, 1}}));
    EXPECT_EQ(copy.GetAt(copy.FindItem(kLongTag)).GetText(), "");

    CImiMetadata assigned;
    assigned.AddItem(kIptcTag, Ascii(9));
    assigned = source;
    EXPECT_EQ(Contents(assigned), (std::vector<Row>{{kShortTag, 1, 1}, {kLongTag, 2, 1}}));

    // Independent values: changing the copy leaves the source.
    CImiPtr<CImiVar> value;
    copy.GetValue(value, kShortTag);
    static_cast<CNumber*>(value.Get())->Set(77);
    source.GetValue(value, kShortTag);
    EXPECT_EQ(NumberOf(value), 1u);
}

TEST_F(MetadataTest, SetValueRefusesUnknownTagsAndWrongTypes)
{
    CImiMetadata set;
    set.AddItem(kShortTag, Short(5)).SetModified(0);
    // The refusals are an ascii value for a ushort tag, an id the registry does not hold, and
    // 0x0201, which has the form of a subgroup selector. The item's 5 and its cleared flag must
    // survive them.
    EXPECT_EQ(set.SetValue(kShortTag, Ascii(1)), 0);
    EXPECT_EQ(set.SetValue(kUnknownTag, Short(1)), 0);
    EXPECT_EQ(set.SetValue(0x0201, Short(1)), 0);
    EXPECT_EQ(Contents(set), (std::vector<Row>{{kShortTag, 5, 0}}));
}

TEST_F(MetadataTest, SetValueKeepsOnlyTheFirstItemFlagged)
{
    CImiMetadata set;
    set.AddItem(kShortTag, Short(1)).SetModified(0);
    set.AddItem(kLongTag, Long(2)).SetModified(0);
    set.AddItem(kShortTag, Short(3)).SetModified(0);
    set.AddItem(kShortTag, Short(4)).SetModified(0);
    CImiPtr<CImiVar> mine = Short(9);
    // Of the three items with this id the first keeps its place and takes the 9, the other two are
    // removed, and the ulong item keeps its cleared flag: 1, 2, 3, 4 become 9, 2.
    ASSERT_EQ(set.SetValue(kShortTag, mine), 1);
    EXPECT_EQ(Contents(set), (std::vector<Row>{{kShortTag, 9, 1}, {kLongTag, 2, 0}}));
    // The set stores a clone.
    static_cast<CNumber*>(mine.Get())->Set(10);
    CImiPtr<CImiVar> stored;
    set.GetValue(stored, kShortTag);
    EXPECT_EQ(NumberOf(stored), 9u);

    ASSERT_EQ(set.SetValue(kIptcTag, nullptr), 1);  // a null value: an item without one, flagged
    EXPECT_EQ(Contents(set).back(), Row(kIptcTag, 0, 1));
}

TEST_F(MetadataTest, ApplyChangesAppliesFlaggedEditsOnly)
{
    CImiMetadata target;
    target.AddItem(kShortTag, Short(1)).SetModified(0);
    target.AddItem(kShortTag, Short(2)).SetModified(0);

    CImiMetadata edits;
    edits.AddItem(kShortTag, Short(50)).SetModified(0);
    edits.AddItem(kLongTag, Long(60)).SetModified(0);
    target.ApplyChanges(edits);
    EXPECT_EQ(Contents(target), (std::vector<Row>{{kShortTag, 1, 0}, {kShortTag, 2, 0}}));

    // Now 50 and 60 count as edits, and the items added next arrive flagged. The target's first
    // ushort item goes from 1 to 51, its second stays, where SetValue would remove it, and the ids
    // it lacked are appended in the order of the edits.
    edits.SetAllModified(1);
    edits.AddItem(kShortTag, Short(51));  // the last edit of an id wins
    edits.AddItem(kIptcTag, nullptr);
    target.ApplyChanges(edits);
    EXPECT_EQ(Contents(target),
              (std::vector<Row>{{kShortTag, 51, 1}, {kShortTag, 2, 0}, {kLongTag, 60, 1}, {kIptcTag, 0, 1}}));
    // The applied value is a copy.
    CImiPtr<CImiVar> edit;
    edits.GetValue(edit, kLongTag);
    static_cast<CNumber*>(edit.Get())->Set(61);
    CImiPtr<CImiVar> applied;
    target.GetValue(applied, kLongTag);
    EXPECT_EQ(NumberOf(applied), 60u);
}

TEST_F(MetadataTest, SetValueCopyWritesIntoASharedValueOfTheSameClass)
{
    CImiMetadataItem item(kShortTag, Short(1), 0);
    CImiPtr<CImiVar> shared = item.GetValue();
    // Old and new value have the same class and type code, the case in which CNumber::CopyTo
    // writes in place, so shared, taken before the call, must show the 8.
    item.SetValueCopy(Short(8));
    EXPECT_EQ(NumberOf(shared), 8u);  // every holder sees the change
    EXPECT_EQ(item.IsModified(), 1u);
    item.SetValueCopy(nullptr);
    EXPECT_FALSE(item.GetValue());
}

TEST_F(MetadataTest, GetOrCreateItemIsIdempotentAndUnflagged)
{
    CImiMetadata set;
    // Unlike AddItem, this gives a new item without a flag. Comparing addresses below shows that
    // the second call returns the same item, not an equal one.
    CImiMetadataItem& first = set.GetOrCreateItem(kLongTag);
    EXPECT_FALSE(first.GetValue());
    EXPECT_EQ(first.IsModified(), 0u);
    EXPECT_EQ(&set.GetOrCreateItem(kLongTag), &first);
    EXPECT_EQ(set.GetCount(0), 1u);

    // The probe is matched by its id; its value 3 must not get into the item already there.
    CImiMetadataItem probe(kLongTag, Long(3), 1);
    EXPECT_EQ(&set.FindOrAddItem(probe), &first);
    EXPECT_FALSE(first.GetValue());
}

TEST_F(MetadataTest, SelectorsCountGroupsAndSubgroups)
{
    CImiMetadata set;
    set.AddItem(kShortTag, Short(1));
    set.AddItem(kGpsTag, Ascii(1));
    set.AddItem(kGpsTag, Ascii(2));
    set.AddItem(kIptcTag, Ascii(3));
    set.AddItem(0x01010001, Ascii(4));
    // The size of the selector decides what it matches: 0 takes everything, one byte the group,
    // two bytes group and subgroup. So 2 finds the ushort item and both Gps items, 3 in total,
    // while 0x0203 finds just the two Gps items.
    EXPECT_EQ(set.GetCount(0), 5u);
    EXPECT_EQ(set.GetCount(2), 3u);
    EXPECT_EQ(set.GetCount(0x0203), 2u);
    EXPECT_EQ(set.GetCount(0x0302), 1u);
    EXPECT_EQ(set.GetCount(4), 0u);

    std::vector<u32> gps;
    for (auto pos = set.GetFirstPosition(0x0203); pos; set.GetNextPosition(pos, 0x0203))
        gps.push_back(NumberOf(set.GetAt(pos).GetValue()));
    EXPECT_EQ(gps, (std::vector<u32>{1, 2}));
    EXPECT_FALSE(set.GetFirstPosition(4));
}

TEST_F(MetadataTest, FindAndRemoveByIdAfterAPosition)
{
    CImiMetadata set;
    set.AddItem(kGpsTag, Ascii(1));
    set.AddItem(kShortTag, Short(2));
    set.AddItem(kGpsTag, Ascii(3));
    set.AddItem(kGpsTag, Ascii(4));

    const auto first = set.FindItem(kGpsTag);
    // The search starts behind the given position, not on it, so it finds the 3. RemoveItems below
    // follows the same rule: 3 and 4 go, the 1 at first stays.
    const auto second = set.FindItem(kGpsTag, first);
    ASSERT_TRUE(second);
    EXPECT_EQ(NumberOf(set.GetAt(second).GetValue()), 3u);
    EXPECT_FALSE(set.FindItem(kUnknownTag));

    set.RemoveItems(kGpsTag, first);
    EXPECT_EQ(Contents(set), (std::vector<Row>{{kGpsTag, 1, 1}, {kShortTag, 2, 1}}));
    set.RemoveItems(kGpsTag);
    EXPECT_EQ(Contents(set), (std::vector<Row>{{kShortTag, 2, 1}}));
    set.RemoveAt(set.FindItem(kShortTag));
    EXPECT_EQ(set.GetCount(0), 0u);
    set.RemoveAt(set.FindItem(kShortTag));  // no position: nothing happens
}

TEST_F(MetadataTest, GetValueTextNeedsATagAndAValue)
{
    CImiMetadata set;
    set.AddItem(kShortTag, Short(42));
    set.AddItem(kUnknownTag, Short(1));
    CString text("unchanged");
    // The first call fails for want of an item, the second although its item has a value, because
    // the registry does not know the id. Neither may touch text.
    EXPECT_EQ(set.GetValueText(kLongTag, text), 0);
    EXPECT_EQ(set.GetValueText(kUnknownTag, text), 0);
    EXPECT_EQ(text, "unchanged");
    ASSERT_NE(set.GetValueText(kShortTag, text), 0);
    EXPECT_EQ(text, "42");
}
