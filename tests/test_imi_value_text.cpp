// Record texts, which name no type: what the import reads a text as, and that
// the export's text reads back as the stored value.
#include "ImageFixture.h"
#include "ImiValueText.h"
#include "TagsRegNode.h"

namespace {

class ImiValueText : public ImageTest
{
protected:
    static const CTagsRegNodeTag& TagOf(const char* path) { return *Library().FindTagById(IdOf(path)); }

    // The value parsed from text under tag, or null when the import refuses it.
    static CImiPtr<CImiVar> Parse(const char* path, const char* text)
    {
        CImiPtr<CImiVar> value;
        return ParseRecordText(TagOf(path), IdOf(path), CString(text), value) ? value : nullptr;
    }

    static CImiPtr<CImiVar> ValueOfType(u16 type, const char* text)
    {
        CImiPtr<CImiVar> value = CreateValueOfType(CImiType(type));
        EXPECT_TRUE(value->FromString(CString(text), 0)) << text;
        return value;
    }
};

}  // namespace

TEST_F(ImiValueText, TextTheTagsTypeRefusesIsReadInTheTypeItShows)
{
    struct Case
    {
        const char* text;
        u16 type;
        i32 count;
    };
    // AsShotNeutral's row is a short list.
    const Case cases[] = {
        {"1 2 3", IMI_TYPE_USHORT, 3},
        {"15065105/33554432 1/1 4537137/8388608", IMI_TYPE_URATIONAL, 3},
        {"-1/2 3/4", IMI_TYPE_SRATIONAL, 2},
        {"70000 1", IMI_TYPE_ULONG, 2},
        {"-70000", IMI_TYPE_SLONG, 1},
        {"9A 4 0", IMI_TYPE_BYTE, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const CImiPtr<CImiVar> value = Parse("/Exif/Image/AsShotNeutral", c.text);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->GetType().GetCode(), c.type);
        EXPECT_EQ(value->GetCount(), c.count);
    }
    for (const char* refused : {"1/2 3", "9AB", "1/x", "one", "1.5"})
        EXPECT_FALSE(Parse("/Exif/Image/AsShotNeutral", refused)) << refused;
}

TEST_F(ImiValueText, ExportedTextReadsBackAsTheStoredValue)
{
    struct Case
    {
        const char* path;
        u16 type;
        const char* stored;
    };
    const Case cases[] = {
        // The formatter shows metres, which read back as another fraction.
        {"/Exif/Gps/Altitude", IMI_TYPE_URATIONAL, "584155/2238"},
        // Rationals under a short row.
        {"/Exif/Image/AsShotNeutral", IMI_TYPE_URATIONAL, "15065105/33554432 1/1 4537137/8388608"},
        {"/Exif/Image/Artist", IMI_TYPE_ASCII, "A, \"B\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const CImiPtr<CImiVar> stored = ValueOfType(c.type, c.stored);
        CString text;
        ASSERT_TRUE(RecordTextOf(TagOf(c.path), IdOf(c.path), stored, text));
        const CImiPtr<CImiVar> back = Parse(c.path, text.GetString());
        ASSERT_TRUE(back) << text.Str();
        EXPECT_EQ(back->GetType().GetCode(), c.type) << text.Str();
        EXPECT_TRUE(IsSameValue(*back, *stored)) << text.Str();
        CString backText;
        back->ToString(backText, 0);
        CString storedText;
        stored->ToString(storedText, 0);
        EXPECT_EQ(backText, storedText);
    }
}
