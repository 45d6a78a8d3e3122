/*
 * Checks the registry's life as a single instance, lookups among child nodes, and how tags turn
 * values into text. A small number class stands in for real values; its plain and short texts
 * differ, so the result shows which conversion a tag chose. Display text comes from a formatter if
 * one is set, from the value list for enum tags, and otherwise from the value's short text.
 * Conversions that fail return 0 and leave the output alone.
 */
#include "ImiVar.h"
#include "RegistryFixture.h"
#include "TagsRegNodeIterator.h"

#include <string>
#include <vector>

namespace {

// A one-element number, enough to drive the tag nodes' conversions.
class CTestNumber : public CImiVar
{
public:
    // Holds one u32 that cannot change after construction: the setters and the raw and text
    // readers refuse, and GetULong answers for index 0 alone.
    explicit CTestNumber(u32 value) : CImiVar(IMI_TYPE_ULONG), m_value(value) {}
    const CImiClassInfo* GetClassId() const override { return &CImiVar::ClassInfo; }
    BOOL IsValid() const override { return TRUE; }
    CImiPtr<CImiVar> Clone() const override { return new CTestNumber(m_value); }
    void CopyTo(CImiPtr<CImiVar>& target) const override { target = Clone(); }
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
    BOOL SetULong(u32, i32) override { return FALSE; }
    BOOL ReadRaw(const BYTE*, i32, i32, i32) override { return FALSE; }
    BOOL WriteRaw(BYTE*, i32, i32) const override { return FALSE; }
    BOOL ToString(CString& out, i32) const override
    {
        out.Format("%u", m_value);
        return TRUE;
    }
    BOOL FromString(const CString&, i32) override { return FALSE; }
    BOOL ToShortString(CString& out) const override
    {
        // The prefix tells this text apart from ToString's, "short 7" against "7".
        out.Format("short %u", m_value);
        return TRUE;
    }

private:
    u32 m_value;
};

// A formatter callback. It builds on the value's plain text, so 7 becomes "formatted 7", and
// returns 1 for success.
int UpperText(CImiPtr<CImiVar> value, CString& out)
{
    value->ToString(out, 0);
    out = "formatted " + out;
    return 1;
}

} // namespace

TEST(CTagsRegistryServer, NewRegistryHoldsOnlyTheRoot)
{
    CTagsRegistryServer registry;
    // The constructor makes the new registry the instance that GetInstance returns.
    EXPECT_EQ(CTagsRegistryServer::GetInstance(), &registry);
    CTagsRegNodeContainer* root = registry.GetRoot();
    EXPECT_EQ(root->GetId(), 0xFFFFFFFFu);
    EXPECT_STREQ(root->GetName(), "dbroot");
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_EQ(registry.GetCurrentGroup(), root);
}

TEST(CTagsRegistryServer, InstanceIsClearedOnDestruction)
{
    {
        // The inner block ends the registry's life before the instance is asked for; a stale
        // pointer would otherwise remain.
        CTagsRegistryServer registry;
    }
    EXPECT_EQ(CTagsRegistryServer::GetInstance(), nullptr);
}

TEST_F(RegistryTest, RepeatedIdOrNameWinsTheLookupButBothAreIterated)
{
    CTagsRegistryServer& r = Registry();
    r.PushGroup(r.FindNodeByPath("/Exif/Photo"));
    // Two nodes with the same id and name in one group. The second takes over both lookups, yet
    // the first stays in the tree, so code that iterates must expect to meet both.
    CTagsRegNode* first = r.AddTag(0x9000, "Twin", 7, 0, 0, 0, nullptr);
    CTagsRegNode* second = r.AddTag(0x9000, "Twin", 7, 0, 0, 0, nullptr);
    r.PopGroup();

    auto* photo = static_cast<CTagsRegNodeContainer*>(r.FindNodeByPath("/Exif/Photo"));
    EXPECT_EQ(photo->FindChildById(0x9000), second);
    EXPECT_EQ(photo->FindChildByName("Twin"), second);
    int seen = 0;
    // Compared by address, since id and name cannot tell the twins apart.
    for (CTagsRegNodeIterator it(photo, &CTagsRegNodeTag::ClassInfo); it.IsValid(); it.Next())
        if (it.Current() == first || it.Current() == second)
            ++seen;
    EXPECT_EQ(seen, 2);
}

TEST_F(RegistryTest, NamesCompareExactlyAndDotsWalk)
{
    auto* exif = static_cast<CTagsRegNodeContainer*>(Registry().FindNodeByPath("/Exif"));
    EXPECT_EQ(exif->FindChildByName("image"), nullptr);
    // The dots are handled by the child lookup itself: one gives the container, two give its
    // parent. The root has no parent, so there it is null.
    EXPECT_EQ(exif->FindChildByName("."), exif);
    EXPECT_EQ(exif->FindChildByName(".."), Registry().GetRoot());
    EXPECT_EQ(Registry().GetRoot()->FindChildByName(".."), nullptr);
    EXPECT_EQ(exif->FindChildByName(nullptr), nullptr);
}

TEST_F(RegistryTest, TagConversionsOfANullValueFail)
{
    CTagsRegNodeTag* make = Registry().FindTagByPath("/Exif/Image/Make");
    ASSERT_NE(make, nullptr);
    // Preset text, so that a conversion that fails but still writes is caught.
    CString out("unchanged");
    EXPECT_EQ(make->ToText(nullptr, out), 0);
    EXPECT_EQ(make->ToDisplay(nullptr, out), 0);
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(make->GetTitle(), "");
    EXPECT_EQ(make->GetDescription(), "The manufacturer");
}

TEST_F(RegistryTest, TagConversionsPreferTheFormatters)
{
    CTagsRegNodeTag* make = Registry().FindTagByPath("/Exif/Image/Make");
    CImiPtr<CImiVar> value(new CTestNumber(7));
    CString out;
    // No formatter is set yet: ToText takes the value's ToString and ToDisplay its ToShortString.
    ASSERT_TRUE(make->ToText(value, out));
    EXPECT_EQ(out, "7");
    ASSERT_TRUE(make->ToDisplay(value, out));
    EXPECT_EQ(out, "short 7");

    make->SetTagFormatters(UpperText, nullptr, UpperText);
    ASSERT_TRUE(make->ToDisplay(value, out));
    EXPECT_EQ(out, "formatted 7");
    // Clearing the formatters brings the short text back, so a tag keeps no trace of an earlier
    // one.
    make->SetTagFormatters(nullptr, nullptr, nullptr);
    ASSERT_TRUE(make->ToDisplay(value, out));
    EXPECT_EQ(out, "short 7");
}

TEST_F(RegistryTest, ValueTextsDisplayOnlyListedValues)
{
    auto* orientation = static_cast<CTagsRegNodeEnum*>(Registry().FindTagByPath("/Exif/Image/Orientation"));
    ASSERT_TRUE(orientation->IsA(&CTagsRegNodeEnum::ClassInfo));
    CString out("unchanged");
    // Here the list supplies the text for 2. For 9, which it lacks, display fails instead of
    // falling back on the value's "short 9".
    ASSERT_TRUE(orientation->ToDisplay(new CTestNumber(2), out));
    EXPECT_EQ(out, "top, right");
    out = "unchanged";
    EXPECT_EQ(orientation->ToDisplay(new CTestNumber(9), out), 0);  // never the bare number
    EXPECT_EQ(out, "unchanged");
    // Text form is the plain one: value texts serve display only.
    ASSERT_TRUE(orientation->ToText(new CTestNumber(2), out));
    EXPECT_EQ(out, "2");
}

TEST_F(RegistryTest, RepeatedEnumValueShowsTheLaterTextAndListsBoth)
{
    auto* orientation = static_cast<CTagsRegNodeEnum*>(Registry().FindTagByPath("/Exif/Image/Orientation"));
    // The fixture already lists 1 as "top, left". Adding it again appends a third entry; lookup by
    // value finds the newest, while walking the list gives all three in the order they were added.
    orientation->AddEnumValue(1, "again");
    CString out;
    ASSERT_TRUE(orientation->LookupValueText(1, out));
    EXPECT_EQ(out, "again");

    std::vector<std::pair<u32, std::string>> listed;
    for (POSITION pos = orientation->GetFirstValuePosition(); pos != 0;)
    {
        // GetNextValue moves pos on, to 0 after the last entry, so the position is kept first for
        // the two getters that read without moving.
        const POSITION at = pos;
        u32 value;
        CString text;
        orientation->GetNextValue(pos, value, text);
        EXPECT_EQ(orientation->GetValue(at), value);
        EXPECT_EQ(orientation->GetValueText(at), text);
        listed.emplace_back(value, text.Str());
    }
    const std::vector<std::pair<u32, std::string>> expected{{1, "top, left"}, {2, "top, right"}, {1, "again"}};
    EXPECT_EQ(listed, expected);
}
