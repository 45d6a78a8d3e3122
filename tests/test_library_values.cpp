/*
 * Checks how tag values become display text and how text becomes values again. On the way out a
 * value goes through its tag's formatter or value texts, with Exiv2 or the value's own text for
 * tags outside the registry. On the way in, text is parsed through the tag into a metadata set,
 * which keeps its old content when the text is refused. The fixture holds the library, so one
 * exists before a test body creates values or sets.
 */
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "ImiVarInteger.h"
#include "ImiVarRational.h"
#include "ImiVarText.h"

#include <gtest/gtest.h>

namespace {

constexpr u32 kMake = 0x0201010F;
constexpr u32 kOrientation = 0x02010112;
constexpr u32 kGpsVersion = 0x02030000;

// GoogleTest builds a new fixture object for each test, so each one gets a fresh library. The
// metadata sets in the tests are given no library of their own.
class LibraryValuesTest : public ::testing::Test
{
protected:
    // Taking a smart pointer lets a test pass a newly created value straight in without keeping a
    // variable for it.
    std::string Display(u32 id, CImiPtr<CImiVar> value)
    {
        CString out;
        m_library.ValueToText(out, id, value);
        return out.Str();
    }

    CImiLibrary m_library;
};

} // namespace

TEST_F(LibraryValuesTest, ValueToTextUsesTheTagsDisplay)
{
    EXPECT_EQ(Display(kMake, new CImiVarAscii("Canon", 0)), "Canon");
    // The first constructor argument is the element count and the second the number put in each
    // element, so (2, 7) further down prints as "7 7".
    EXPECT_EQ(Display(kOrientation, new CImiVarShort(1, 1)), "Horizontal (normal)");
    EXPECT_EQ(Display(kOrientation, new CImiVarShort(1, 99)), "<undefined>");  // no text for that number
}

TEST_F(LibraryValuesTest, TheTagsFormatterOrValueTextsApplyToAValueOfACompatibleOtherType)
{
    struct Case
    {
        const char* path;
        CImiPtr<CImiVar> value;
        const char* text;
    };
    const BYTE version[] = {'0', '2', '3', '0'};
    const BYTE gpsVersion[] = {2, 2, 0, 0};
    // Its bytes are set by a separate call, so this value has to be ready before the table is
    // built.
    CImiPtr<CImiVarUndefined> gpsBytes(new CImiVarUndefined());
    gpsBytes->SetData(gpsVersion, 4);
    // In the first row 2/1 is an exponent: 2 to the power of -2 gives 1/4 s. In the Contrast row
    // -1 has the same 16 bits as 65535. In the last row 70005 is above 65535, and cutting it to 16
    // bits would look up 4469 instead of giving no text.
    const Case cases[] = {
        // The APEX time value the cameras write as an unsigned fraction.
        {"/Exif/Photo/ShutterSpeed", new CImiVarRational(1, 2, 1), "1/4 s"},
        {"/Exif/Photo/ExifVersion", new CImiVarByte(version, 4), "0230"},
        {"/Exif/Gps/VersionID", gpsBytes, "2.2.0.0"},
        {"/Exif/Photo/FocalLength", new CImiVarShort(1, 35), "35.00 mm"},
        // Canon writes -1 for "Low"; the catalogue lists it as the SHORT 65535.
        {"/Exif/CanonCS/Contrast", new CImiVarSShort(1, -1), "Low"},
        {"/Exif/Photo/MeteringMode", new CImiVarLong(1, 5), "Multi-segment"},
        // A number the catalogue's type cannot hold is not converted and has no text.
        {"/Exif/Photo/MeteringMode", new CImiVarLong(1, 70005), "<undefined>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const u32 id = m_library.TagIdFromPath(c.path);
        ASSERT_NE(id, 0u);
        // Guards the table itself: a row whose value already had the catalogue's type would no
        // longer test the conversion.
        EXPECT_NE(m_library.TagType(id), c.value->GetType().GetCode());
        EXPECT_EQ(Display(id, c.value), c.text);
    }
}

TEST_F(LibraryValuesTest, ValueToTextOfTagsOutsideTheRegistryAsksExiv2)
{
    // MpfInfo's version tag is undefined bytes "0100"; Exiv2 prints them as text.
    const BYTE bytes[] = {'0', '1', '0', '0'};
    CImiPtr<CImiVar> version(new CImiVarUndefined());
    ASSERT_TRUE(version->ReadRaw(bytes, 4, 4, IMI_LITTLE_ENDIAN));
    const std::string printed = Display(0x0234B000, version);
    EXPECT_FALSE(printed.empty());
    EXPECT_NE(printed, "<undefined>");

    // No registry node and no Exiv2 group: the value's own text.
    EXPECT_EQ(Display(0x05010001, new CImiVarLong(2, 7)), "7 7");
}

TEST_F(LibraryValuesTest, SetValueFromTextParsesThroughTheTag)
{
    CImiMetadata set;
    ASSERT_EQ(set.SetValueFromText(kMake, "Nikon"), 1);
    CImiPtr<CImiVar> value;
    set.GetValue(value, kMake);
    ASSERT_TRUE(value);
    EXPECT_TRUE(value->IsA(&CImiVarAscii::ClassInfo));
    CString text;
    ASSERT_TRUE(set.GetValueText(kMake, text));
    EXPECT_EQ(text, "Nikon");
    // A value set from text counts as modified, which the refusal test below relies on to tell a
    // rewritten item from an untouched one.
    EXPECT_EQ(set.GetAt(set.FindItem(kMake)).IsModified(), 1u);

    // GPS version: four bytes, read back as text.
    ASSERT_EQ(set.SetValueFromText(kGpsVersion, "2 2 0 0"), 1);
    set.GetValue(value, kGpsVersion);
    EXPECT_EQ(value->GetCount(), 4);
}

TEST_F(LibraryValuesTest, SetValueFromTextRefusesBadTextAndLeavesTheSet)
{
    CImiMetadata set;
    // The flag is cleared by hand so that the last check starts from a known 0.
    set.AddItem(kOrientation, new CImiVarShort(1, 6)).SetModified(0);
    EXPECT_EQ(set.SetValueFromText(kOrientation, "not a number"), 0);
    // Here the text is a plain number, so it is the id that is refused. The count of 1 below shows
    // that no empty item was left behind.
    EXPECT_EQ(set.SetValueFromText(0x02019999, "1"), 0);
    ASSERT_EQ(set.GetCount(0), 1u);
    CImiPtr<CImiVar> value;
    set.GetValue(value, kOrientation);
    u32 number = 0;
    ASSERT_TRUE(value->GetULong(&number, 0));
    EXPECT_EQ(number, 6u);
    EXPECT_EQ(set.GetAt(set.FindItem(kOrientation)).IsModified(), 0u);
}

TEST_F(LibraryValuesTest, SetValueChecksTheRegisteredType)
{
    CImiMetadata set;
    // Storing is stricter than displaying: text is refused for a short tag even though "1" could
    // be read as a number.
    EXPECT_EQ(set.SetValue(kOrientation, new CImiVarAscii("1", 0)), 0);
    EXPECT_EQ(set.SetValue(kOrientation, new CImiVarShort(1, 3)), 1);
    EXPECT_EQ(m_library.TagType(kOrientation), static_cast<u32>(IMI_TYPE_USHORT));
}

TEST_F(LibraryValuesTest, PackedValueTextsCombineTheirElements)
{
    constexpr u32 kSubSampling = 0x02010212;
    CImiPtr<CImiVarShort> twoOne(new CImiVarShort(2, 2));
    // The value starts as 2, 2 and becomes 2, 1. The two elements together select the text, so the
    // single 2 further down finds none.
    twoOne->SetAt(1, 1);
    EXPECT_EQ(Display(kSubSampling, twoOne), "YCbCr4:2:2");
    EXPECT_EQ(Display(0x02050212, twoOne), "YCbCr4:2:2");  // the thumbnail's namesake
    EXPECT_EQ(Display(kSubSampling, new CImiVarShort(1, 2)), "<undefined>");

    // Pentax lens types: lens group times 256 plus lens number, from the first two bytes.
    const BYTE lens[] = {8, 215, 0, 0};
    // 8 times 256 plus 215 is 2263, the number that is looked up. The two zero bytes after it play
    // no part.
    CImiPtr<CImiVar> pentaxLens(new CImiVarByte(lens, 4));
    EXPECT_EQ(Display(0x0230003F, pentaxLens), "smc PENTAX-DA 18-135mm F3.5-5.6 ED AL [IF] DC WR");
    EXPECT_EQ(Display(kSubSampling, new CImiVarShort(2, 300)), "<undefined>");
}

TEST_F(LibraryValuesTest, UndefinedTagsReadBackTheirOwnText)
{
    // Tags without a minimum count: export then import must give the same bytes.
    for (const char* path : {"/Exif/Photo/ComponentsConfiguration", "/Exif/Photo/SceneType",
                             "/Exif/Gps/ProcessingMethod", "/Exif/Photo/CFAPattern"})
    {
        SCOPED_TRACE(path);
        const u32 id = m_library.TagIdFromPath(path);
        // The zero in the middle and the 0xFF at the end would be lost if the exported text were
        // cut at a terminator or kept printable characters only.
        const BYTE bytes[] = {0x01, 0x02, 0x03, 0x00, 0xFF};
        CImiPtr<CImiVar> original(new CImiVarUndefined());
        ASSERT_TRUE(original->ReadRaw(bytes, 5, 5, IMI_LITTLE_ENDIAN));
        CImiMetadata source;
        source.AddItem(id, original);
        CString text;
        ASSERT_TRUE(source.GetValueText(id, text));

        // A second set makes sure the bytes compared below can have come only through the text.
        CImiMetadata target;
        ASSERT_EQ(target.SetValueFromText(id, text), 1);
        CImiPtr<CImiVar> imported;
        target.GetValue(imported, id);
        ASSERT_TRUE(imported);
        BYTE back[5] = {};
        // The size is asserted first because the buffer holds exactly five bytes.
        ASSERT_EQ(imported->GetRawSize(), 5);
        ASSERT_TRUE(imported->WriteRaw(back, 5, IMI_LITTLE_ENDIAN));
        EXPECT_EQ(std::vector<BYTE>(back, back + 5), std::vector<BYTE>(bytes, bytes + 5));
    }
}
