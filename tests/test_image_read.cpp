/*
 * Reads copies of fixture images through CImiImage and checks the resulting metadata set, mostly
 * against what Exiv2 reads from the same copy. Helpers at the top bring the values of both sides
 * to a common form, text or little-endian bytes, so that they can be compared. Tests that need
 * special content first edit the copy with Exiv2 in an inner scope, which ends that Exiv2 image
 * before the library opens the path. Where writing matters, the image is written to a second file
 * and Exiv2 reads that one back. One fixture class covers reading in general, the other the
 * Aperture that is derived from an FNumber. The last tests cover failed opens and the state of an
 * image before opening and after closing.
 */
#include "CFormat.h"
#include "ExifGroupMap.h"
#include "ImageFixture.h"
#include "ImiImageBlocks.h"
#include "ImiVarExiv2.h"
#include "ImiVarDateTime.h"
#include "ImiVarGpsCoord.h"
#include "ImiVarInteger.h"
#include "ImiVarRational.h"
#include "ImiVarText.h"
#include "ImiVarXmp.h"
#include "TagsRegNode.h"
#include "tags/XmpPropertyNameSet.h"

#include <cmath>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Without a NUL, find gives npos and substr then takes the whole text, so "abc" stays "abc" and
// "abc\0\0" becomes "abc".
std::string TextBeforeNul(const std::string& text)
{
    return text.substr(0, text.find('\0'));
}

// No tag id goes in here, so the result is the value's own text; Shown is the counterpart that
// goes through the library with the tag id.
std::string TextOf(const CImiVar& value)
{
    CString text;
    value.ToString(text, 0);
    return text.Str();
}

// The bytes of a library value, in the same byte order as the overload for Exiv2 datums, so the
// two vectors can be compared directly.
std::vector<BYTE> RawOf(const CImiVar& value)
{
    // A negative size is raised to 0, because casting it to size_t would ask for an enormous
    // vector.
    std::vector<BYTE> raw(static_cast<size_t>(std::max(value.GetRawSize(), 0)));
    // A refused write gives an empty vector instead of zeroed bytes, so it cannot pass as a value
    // that really consists of zeros.
    if (!value.WriteRaw(raw.data(), static_cast<i32>(raw.size()), IMI_LITTLE_ENDIAN))
        raw.clear();
    return raw;
}

// Exiv2's copy expects a buffer that already has size() bytes, which is why the vector gets its
// full length first. The file's own byte order drops out, since the bytes are asked for as
// little-endian.
std::vector<BYTE> RawOf(const Exiv2::Metadatum& datum)
{
    std::vector<BYTE> raw(static_cast<size_t>(datum.size()));
    datum.copy(raw.data(), Exiv2::littleEndian);
    return raw;
}

// NULs inside the bytes are kept, as the string is built from a range; callers that want the text
// alone pass the result to TextBeforeNul.
std::string BytesText(const std::vector<BYTE>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Every value of the set under the id, in order.
std::vector<CImiPtr<CImiVar>> ValuesOf(CImiMetadata& metadata, u32 tagId)
{
    std::vector<CImiPtr<CImiVar>> values;
    // FindItem with a position continues the search behind that item, and a null position ends the
    // loop. An id that is not in the set gives an empty vector.
    for (CImiMetadata::Position at = metadata.FindItem(tagId); at; at = metadata.FindItem(tagId, at))
        values.push_back(metadata.GetAt(at).GetValue());
    return values;
}

// How an Exif row of the table is compared. IPTC and XMP rows are recognised by the prefix of
// their Exiv2 key, and their branches do not consult this value.
enum class Compare
{
    Text,      // the text up to the first NUL, every occurrence in order
    Raw,       // the little-endian bytes
    RawText,   // the bytes up to the first NUL
    XmpList,   // the items of an XMP list
};

// Pairs one Exiv2 key with the library's name for the same tag. A leading slash in the path marks
// a registry path; anything else is split at the colon.
struct ComparedTag
{
    const char* exiv2Key;
    const char* path;  // registry path; for XMP "prefix:name"
    Compare compare;
};

// A new row needs a path that resolves to a tag id, or the comparison stops at its check for 0.
// The date is compared by its stored characters, so neither side's date formatting nor padding
// after the NUL plays a part.
constexpr ComparedTag kComparedTags[] = {
    {"Exif.Image.Make", "/Exif/Image/Make", Compare::Text},
    {"Exif.Image.Model", "/Exif/Image/Model", Compare::Text},
    {"Exif.Photo.DateTimeOriginal", "/Exif/Photo/DateTimeOriginal", Compare::RawText},
    {"Exif.Photo.ExposureTime", "/Exif/Photo/ExposureTime", Compare::Raw},
    {"Exif.Photo.FNumber", "/Exif/Photo/FNumber", Compare::Raw},
    {"Exif.Photo.ISOSpeedRatings", "/Exif/Photo/ISOSpeedRatings", Compare::Raw},
    {"Exif.Image.Orientation", "/Exif/Image/Orientation", Compare::Raw},
    {"Exif.GPSInfo.GPSLatitudeRef", "/Exif/Gps/LatitudeRef", Compare::Text},
    {"Exif.GPSInfo.GPSLatitude", "/Exif/Gps/Latitude", Compare::Raw},
    {"Exif.GPSInfo.GPSLongitudeRef", "/Exif/Gps/LongitudeRef", Compare::Text},
    {"Exif.GPSInfo.GPSLongitude", "/Exif/Gps/Longitude", Compare::Raw},
    {"Iptc.Application2.Caption", "/Iptc/Application/Caption", Compare::Text},
    {"Iptc.Application2.Keywords", "/Iptc/Application/Keywords", Compare::Text},
    {"Iptc.Application2.Byline", "/Iptc/Application/Byline", Compare::Text},
    {"Xmp.dc.creator", "dc:creator", Compare::XmpList},
    {"Xmp.dc.subject", "dc:subject", Compare::XmpList},
};

// Resolves both forms of path. "dc:creator" has its colon at index 2, which gives the prefix "dc"
// and the name "creator".
u32 TagIdOfComparedTag(const ComparedTag& tag)
{
    const std::string path = tag.path;
    if (path[0] == '/')
        return CImiLibrary::GetInstance()->TagIdFromPath(tag.path);
    const size_t colon = path.find(':');
    // Starts at 0 so that a lookup which sets nothing returns 0, the value the caller rejects.
    u32 id = 0;
    XmpTagIdOfProperty(path.substr(0, colon).c_str(), path.substr(colon + 1).c_str(), &id);
    return id;
}

// Adds the steps that several tests share: fetching one value, writing an image and reading one
// datum back, and getting a tag's display text.
class ImageRead : public ImageTest
{
protected:
    // The first value with the id in the image's set.
    static CImiPtr<CImiVar> ValueIn(const CImiImage& image, u32 tagId)
    {
        // The image must have been read before, because its set is dereferenced here. The pointer
        // starts out null, and callers check it before use.
        CImiPtr<CImiVar> value;
        MetadataOf(image)->GetValue(value, tagId);
        return value;
    }

    // Writes the image into a new file beside it and gives Exiv2's type and text of the datum there.
    std::string WrittenDatum(CImiImage& image, const char* key) const
    {
        CString name;
        image.GetFileIo().GetFileName(&name);
        // The prefix keeps the target apart from the image's own file, and the extension stays:
        // "a.jpg" is written as "written-a.jpg".
        const std::string target = PathOf("written-" + name.Str());
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and do
        // not compile in a function that returns a string.
        EXPECT_EQ(image.WriteMetadata(target.c_str()), S_OK);
        Exiv2::Image::AutoPtr written = Exiv2Read(target);
        const auto datum = written->exifData().findKey(Exiv2::ExifKey(key));
        // A missing datum must not be dereferenced. The marker differs from every "type text" pair
        // the tests expect, so the failure message shows that the tag was absent.
        if (datum == written->exifData().end())
            return "<none>";
        return std::string(datum->typeName()) + " " + datum->toString();
    }

    // The text the views show for a value of the tag.
    static std::string Shown(u32 tagId, const CImiPtr<CImiVar>& value)
    {
        CString text;
        Library().ValueToText(text, tagId, value);
        return text.Str();
    }
};

// Checks the values that describe the file itself against the path and bytes of the copy, then
// checks that what came from inside the file is not marked as changed.
TEST_F(ImageRead, EveryFixtureOpensAndReadsItsFileValues)
{
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        const std::string path = CopyOfImage(name);
        CImiPtr<CImiImage> image = OpenAndRead(path);
        ASSERT_TRUE(image);
        CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
        ASSERT_TRUE(metadata);

        struct FileValue
        {
            const char* path;
            std::string text;
        };
        // All four follow from the copy's path. For "glider.exv" the last dot is at index 6, so
        // the extension is "exv" without its dot; the location ends with a slash.
        const FileValue texts[] = {
            {"/File/Main/FilePath", path},
            {"/File/Main/FileName", name},
            {"/File/Main/FileLocation", m_folder.Path() + "/"},
            {"/File/Main/FileExtension", name.substr(name.rfind('.') + 1)},
        };
        for (const FileValue& expected : texts)
        {
            CImiPtr<CImiVar> value;
            metadata->GetValue(value, IdOf(expected.path));
            ASSERT_TRUE(value) << expected.path;
            EXPECT_TRUE(value->IsA(&CImiVarAscii::ClassInfo)) << expected.path;
            EXPECT_EQ(TextOf(*value), expected.text) << expected.path;
        }
        // The expected size comes from reading the copy's bytes, so the check does not depend on
        // how the library finds the size.
        CImiPtr<CImiVar> size;
        metadata->GetValue(size, IdOf("/File/Main/FileSize"));
        u32 bytes = 0;
        ASSERT_TRUE(size && size->GetULong(&bytes, 0));
        EXPECT_EQ(bytes, ReadBytes(path).size());
        for (const char* date : {"/File/Main/DateCreation", "/File/Main/DateLastAccess", "/File/Main/DateLastWrite"})
        {
            CImiPtr<CImiVar> value;
            metadata->GetValue(value, IdOf(date));
            ASSERT_TRUE(value && value->IsA(&CImiVarSysDateTime::ClassInfo)) << date;
            COleDateTime when;
            // The cast relies on the IsA check just before it, which ends the test for a value of
            // another class.
            static_cast<const CImiVarSysDateTime*>(value.Get())->GetDateTime(when);
            EXPECT_EQ(when.GetStatus(), COleDateTime::valid) << date;
        }
        // No item is made for this tag. The count of 8 below is made up of four texts, the size
        // and three dates, so a new file value has to be added there too.
        EXPECT_FALSE(metadata->FindItem(IdOf("/File/Main/FileOSType")));
        EXPECT_EQ(metadata->GetCount(IMI_GROUP_FILE), 8u);

        // File values (and a derived Aperture) are flagged; what the file holds is not.
        const u32 apertureId = IdOf("/Exif/Photo/Aperture");
        // Group 0 walks across the groups, unlike the calls elsewhere that name one, so the loop
        // itself has to leave out the file values.
        for (CImiMetadata::Position at = metadata->GetFirstPosition(0); at; metadata->GetNextPosition(at, 0))
        {
            const CImiMetadataItem& item = metadata->GetAt(at);
            if (GroupOfId(item.GetTagId()) != IMI_GROUP_FILE && item.GetTagId() != apertureId)
            {
                EXPECT_FALSE(item.IsModified()) << std::hex << item.GetTagId();
            }
        }
    }
}

// Absence counts as much as content: where Exiv2 finds no datum for an Exif or XMP key, the set
// must hold no value under the id.
TEST_F(ImageRead, ValuesAgreeWithWhatExiv2Reads)
{
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        const std::string path = CopyOfImage(name);
        CImiPtr<CImiImage> image = OpenAndRead(path);
        ASSERT_TRUE(image);
        CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
        Exiv2::Image::AutoPtr exiv2 = Exiv2Read(path);

        for (const ComparedTag& tag : kComparedTags)
        {
            SCOPED_TRACE(tag.exiv2Key);
            const u32 tagId = TagIdOfComparedTag(tag);
            // 0 means that the path or property did not resolve. Without this check the searches
            // below would run for id 0 and could agree with Exiv2 by finding nothing.
            ASSERT_NE(tagId, 0u);
            const std::vector<CImiPtr<CImiVar>> ours = ValuesOf(*metadata, tagId);
            const std::string key = tag.exiv2Key;

            // Searching backwards from position 0 can match at the very start alone, so this tests
            // for a prefix without scanning the rest of the key.
            if (key.rfind("Exif.", 0) == 0)
            {
                const auto datum = exiv2->exifData().findKey(Exiv2::ExifKey(key));
                if (datum == exiv2->exifData().end())
                {
                    EXPECT_TRUE(ours.empty());
                    continue;
                }
                // Exactly one value is required, which also makes the ours[0] accesses below
                // valid.
                ASSERT_EQ(ours.size(), 1u);
                if (tag.compare == Compare::Raw)
                    EXPECT_EQ(RawOf(*ours[0]), RawOf(*datum));
                else if (tag.compare == Compare::RawText)
                    EXPECT_EQ(TextBeforeNul(BytesText(RawOf(*ours[0]))), TextBeforeNul(BytesText(RawOf(*datum))));
                else
                    EXPECT_EQ(TextOf(*ours[0]), TextBeforeNul(datum->toString()));
            }
            else if (key.rfind("Iptc.", 0) == 0)
            {
                // An IPTC dataset such as Keywords may repeat, so every datum with the key is
                // collected. Comparing whole vectors covers number, order and text at once, and
                // two empty vectors agree when the file has none.
                std::vector<std::string> expected;
                const Exiv2::IptcKey iptcKey(key);
                for (const Exiv2::Iptcdatum& datum : exiv2->iptcData())
                    if (datum.key() == iptcKey.key())
                        expected.push_back(TextBeforeNul(datum.toString()));
                std::vector<std::string> actual;
                for (const CImiPtr<CImiVar>& value : ours)
                    actual.push_back(TextOf(*value));
                EXPECT_EQ(actual, expected);
            }
            else
            {
                const auto datum = exiv2->xmpData().findKey(Exiv2::XmpKey(key));
                if (datum == exiv2->xmpData().end())
                {
                    EXPECT_TRUE(ours.empty());
                    continue;
                }
                // A list is one item holding all its entries, not one item per entry as with
                // repeated IPTC datasets.
                ASSERT_EQ(ours.size(), 1u);
                ASSERT_TRUE(ours[0]->IsA(&CImiVarXmpArray::ClassInfo));
                const auto* list = static_cast<const CImiVarXmpArray*>(ours[0].Get());
                // The counts must match before the loop, since it uses Exiv2's count to index the
                // library's list.
                ASSERT_EQ(list->GetCount(), static_cast<i32>(datum->count()));
                for (long i = 0; i < datum->count(); ++i)
                    EXPECT_EQ(list->GetItem(static_cast<i32>(i)).Str(), datum->toString(i));
            }
        }
    }
}

// Goes the other way round from the table of compared tags: it starts from whatever Exif datums
// the file has and asks that each one with a known subgroup and type is in the set.
TEST_F(ImageRead, EveryExifDatumOfATypeWithAClassBecomesAnItemInTheFilesType)
{
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        const std::string path = CopyOfImage(name);
        CImiPtr<CImiImage> image = OpenAndRead(path);
        ASSERT_TRUE(image);
        CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
        Exiv2::Image::AutoPtr exiv2 = Exiv2Read(path);
        // Several datums may share an id (Pentax and PentaxDng are one subgroup): pair them in order.
        std::map<u32, CImiMetadata::Position> reached;
        for (const Exiv2::Exifdatum& datum : exiv2->exifData())
        {
            const u32 subgroup = ExifSubgroupOfIfdId(datum.ifdId());
            CImiType type;
            // Left out are datums without bytes, those of Exiv2 groups that have no subgroup here,
            // and those whose Exiv2 type has no counterpart. TypeFromExiv2 also fills the type
            // that is compared below.
            if (datum.size() == 0 || subgroup == 0 || !TypeFromExiv2(datum.typeId(), &type))
                continue;
            SCOPED_TRACE(datum.key());
            const u32 tagId = MakeTagId(IMI_GROUP_EXIF, subgroup, datum.tag());
            // The map entry is created empty at the first datum with an id, so the search starts
            // at the beginning. A second datum with the same id starts from the stored position
            // and has to find a further item; if there is none, the check below fails.
            CImiMetadata::Position& at = reached[tagId];
            at = metadata->FindItem(tagId, at);
            ASSERT_TRUE(at);
            const CImiPtr<CImiVar>& value = metadata->GetAt(at).GetValue();
            // The type expected is the one stored in the file, even where the catalogue lists
            // another for the tag.
            EXPECT_EQ(value->GetType().GetCode(), type.GetCode());
            // The plain number classes hold the file's bytes as they are, signs included.
            if (type.GetCode() != IMI_TYPE_ASCII && type.GetCode() != IMI_TYPE_UNDEFINED &&
                !value->IsA(&CImiVarExifGpsCoord::ClassInfo))
            {
                EXPECT_EQ(RawOf(*value), RawOf(datum));
            }
        }
    }
}

// Covers a subgroup known through Exiv2's group name, with no catalogue row to supply a class,
// title or value texts.
TEST_F(ImageRead, SignedMakerNoteTagsTheCatalogueLacksShowExiv2sTitlesAndTexts)
{
    const std::string path = CopyOfImage("exiv2-canon-eos-300d.jpg");
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
    const u32 canonFi = ExifSubgroupOfGroupName("CanonFi");
    // States the premise: the group must lie in the range of subgroups that begins at this bound.
    // If it moved below, the titles would no longer show what this test is about.
    ASSERT_GE(canonFi, kFirstExiv2OnlySubgroup);
    struct Expected
    {
        u16 tag;
        const char* title;
        const char* text;
    };
    const Expected expected[] = {
        {0x0003, "Bracket Mode", "Off"},
        {0x0006, "Raw Jpg Quality", "n/a"},
        {0x0007, "Raw Jpg Size", "n/a"},
    };
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(e.title);
        const u32 tagId = MakeTagId(IMI_GROUP_EXIF, canonFi, e.tag);
        const CImiPtr<CImiVar> value = ValueIn(*image, tagId);
        ASSERT_TRUE(value);
        // Signed, as in the file. The display texts below depend on the number being read with its
        // sign.
        EXPECT_TRUE(value->IsA(&CImiVarSShort::ClassInfo));
        CString title;
        Library().TagTitle(title, tagId);
        EXPECT_EQ(title, e.title);
        EXPECT_EQ(Shown(tagId, value), e.text);
    }

    // A changed, flagged value (which only an import makes) is written in the file's type.
    const u32 quality = MakeTagId(IMI_GROUP_EXIF, canonFi, 0x0006);
    CImiMetadata::Position at = metadata->FindItem(quality);
    ASSERT_TRUE(at);
    // The number is set through an unsigned setter, yet the value's class stays signed short,
    // which the "SShort" in the written datum confirms.
    metadata->GetAt(at).GetValue()->SetULong(3, 0);
    // The flag belongs to the item and the number to the value, so a change takes these two calls.
    metadata->GetAt(at).SetModified(1);
    EXPECT_EQ(WrittenDatum(*image, "Exif.CanonFi.RawJpgQuality"), "SShort 3");
}

TEST_F(ImageRead, SignedValueUnderAnUnsignedCatalogueRowKeepsItsSignForDisplayAndWriting)
{
    // The D70 stores HueAdjustment as a signed short, which the catalogue lists as unsigned.
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    {
        Exiv2::Image::AutoPtr exiv2 = Exiv2Read(path);
        Exiv2::Value::AutoPtr hue = Exiv2::Value::create(Exiv2::signedShort);
        // As a 16-bit pattern, -3 is 0xFFFD. Read as unsigned, it would show as 65533, so a lost
        // sign is easy to recognise.
        hue->read("-3");
        // Passing a Value object replaces the datum's value together with its type. The datum thus
        // becomes a signed short whatever it was before.
        exiv2->exifData()["Exif.Nikon3.HueAdjustment"].setValue(hue.get());
        exiv2->writeMetadata();
    }
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
    const u32 hueId = IdOf("/Exif/Nikon3MN/HueAdjustment");
    // Guards the premise of the test: were the catalogue row signed as well, there would be no
    // conflict between file and catalogue to check.
    ASSERT_EQ(Library().TagType(hueId), IMI_TYPE_USHORT);
    CImiMetadata::Position at = metadata->FindItem(hueId);
    ASSERT_TRUE(at);
    EXPECT_EQ(Shown(hueId, metadata->GetAt(at).GetValue()), "-3");

    // Written back unchanged, it stays a signed short.
    metadata->GetAt(at).SetModified(1);
    // Covers type and number together: taking the type from the catalogue would give an unsigned
    // short here.
    EXPECT_EQ(WrittenDatum(*image, "Exif.Nikon3.HueAdjustment"), "SShort -3");
}

TEST_F(ImageRead, FormatterAppliesToATagTheFileStoresInACompatibleOtherType)
{
    // Some cameras write the APEX ShutterSpeedValue as an unsigned fraction.
    const std::string path = CopyOfImage("exiv2-sony-dsc-w7.jpg");
    std::string exiv2Print;
    {
        Exiv2::Image::AutoPtr exiv2 = Exiv2Read(path);
        Exiv2::ExifData& exif = exiv2->exifData();
        const auto old = exif.findKey(Exiv2::ExifKey("Exif.Photo.ShutterSpeedValue"));
        // ExifData::add appends without looking for duplicates, so an old datum has to go first;
        // findKey would otherwise still return that one.
        if (old != exif.end())
            exif.erase(old);
        Exiv2::Value::AutoPtr speed = Exiv2::Value::create(Exiv2::unsignedRational);
        // The exposure time is 2 to the power of minus the APEX value, so 2/1 stands for 1/4
        // second, the text expected below.
        speed->read("2/1");
        exif.add(Exiv2::ExifKey("Exif.Photo.ShutterSpeedValue"), speed.get());
        // Exiv2's text is taken while its image still exists and is kept outside the scope for the
        // comparison at the end.
        exiv2Print = exif.findKey(Exiv2::ExifKey("Exif.Photo.ShutterSpeedValue"))->print(&exif);
        exiv2->writeMetadata();
    }
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    const u32 speedId = IdOf("/Exif/Photo/ShutterSpeed");
    const CImiPtr<CImiVar> speed = ValueIn(*image, speedId);
    ASSERT_TRUE(speed);
    // The value keeps the unsigned class that the file's type calls for; the formatter has to cope
    // with it instead of the value being converted.
    EXPECT_TRUE(speed->IsA(&CImiVarRational::ClassInfo));
    // The literal pins the text itself, and the next check ties it to Exiv2's, so a change on
    // either side is noticed.
    EXPECT_EQ(Shown(speedId, speed), "1/4 s");
    EXPECT_EQ(Shown(speedId, speed), exiv2Print);
}

TEST_F(ImageRead, LensTagsShowWhatExiv2TellsFromTheWholeMakerNote)
{
    // Id 146 with the rest of the D70's lens data is no lens Exiv2 knows; the id alone
    // would name the first lens with that id.
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    const Exiv2::ExifKey lensIdKey("Exif.NikonLd2.LensIDNumber");
    std::string whole;
    std::string alone;
    {
        Exiv2::Image::AutoPtr exiv2 = Exiv2Read(path);
        exiv2->exifData()[lensIdKey.key()].setValue("146");
        exiv2->writeMetadata();
        // The texts are taken from a fresh read of the written file, so Exiv2 and the library
        // start from the same stored bytes.
        Exiv2::Image::AutoPtr written = Exiv2Read(path);
        const auto datum = written->exifData().findKey(lensIdKey);
        ASSERT_NE(datum, written->exifData().end());
        // Given the Exif data, print can look at the other lens tags; given a null pointer, it has
        // the id alone to go by.
        whole = datum->print(&written->exifData());
        alone = datum->print(nullptr);
    }
    // If both texts were equal, the check on the shown text could not tell which of the two ways
    // the library went.
    ASSERT_NE(whole, alone);
    const u32 lensId = MakeTagId(IMI_GROUP_EXIF, ExifSubgroupOfGroupName("NikonLd2"), lensIdKey.tag());
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    const CImiPtr<CImiVar> value = ValueIn(*image, lensId);
    ASSERT_TRUE(value);
    EXPECT_EQ(Shown(lensId, value), whole);

    // A catalogue tag with value texts: Canon's lens type 65535, which Exiv2 reads with the
    // lens data as "n/a". The catalogue's texts stay for choosing a value, and a changed
    // value shows through them again.
    CImiPtr<CImiImage> canon = OpenAndRead(CopyOfImage("exiv2-canon-eos-300d.jpg"));
    ASSERT_TRUE(canon);
    const u32 canonLensId = IdOf("/Exif/CanonCS/LensType");
    const CImiPtr<CImiVar> canonLens = ValueIn(*canon, canonLensId);
    ASSERT_TRUE(canonLens);
    EXPECT_EQ(Shown(canonLensId, canonLens), "n/a");
    // The cast gives null for a node without value texts, and the check after it stops the test
    // before the node is used.
    const auto* lensTexts = dynamic_cast<const CTagsRegNodeEnum*>(Library().TagNodeById(canonLensId));
    ASSERT_TRUE(lensTexts);
    // There must be at least one listed value, as the first position is used below without a
    // further check.
    ASSERT_GT(lensTexts->GetValueCount(), 0u);
    const POSITION first = lensTexts->GetFirstValuePosition();
    // Changes the value in memory alone. The same value object is then shown again, so the text
    // must follow its present number and not the one first read.
    ASSERT_TRUE(canonLens->SetULong(lensTexts->GetValue(first), 0));
    EXPECT_EQ(Shown(canonLensId, canonLens), lensTexts->GetValueText(first).Str());
}

TEST_F(ImageRead, MakerNoteTagsComeThroughTheirGroups)
{
    struct Case
    {
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"exiv2-canon-eos-300d.jpg", "/Exif/CanonMN"},
        {"exiv2-canon-eos-300d.jpg", "/Exif/CanonCS"},
        {"exiv2-nikon-d70.jpg", "/Exif/Nikon3MN"},
        {"exiv2-olympus-c8080wz.jpg", "/Exif/OlympusMN"},
        {"exiv2-fujifilm-finepix-s2pro.jpg", "/Exif/FujifilmMN"},
        {"exiv2-sigma-d10.jpg", "/Exif/SigmaMN"},
        {"exiv2-panasonic-dmc-fz5.jpg", "/Exif/PanasonicMN"},
        {"exiv2-sony-dsc-w7.jpg", "/Exif/SonyMN"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + c.path);
        CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage(c.name));
        ASSERT_TRUE(image);
        const u32 groupKey = IdOf(c.path);
        // Checked before the narrowing cast below, which keeps the low 16 bits and would silently
        // turn a full tag id into some other key.
        ASSERT_TRUE(IsGroupKey(groupKey));
        EXPECT_GT(MetadataOf(*image)->GetCount(static_cast<u16>(groupKey)), 0u);
    }
}

// The expected class is given by its class info. Rows with null require that GetThumbnail leaves
// the pointer null, while the others require the class and a valid thumbnail.
TEST_F(ImageRead, ThumbnailKindFollowsItsExtension)
{
    struct Case
    {
        const char* name;
        const CImiClassInfo* kind;  // null: no thumbnail
    };
    const Case cases[] = {
        {"exiv2-canon-eos-300d.jpg", &CImiThumbnailCompressed::ClassInfo},
        {"glider.exv", &CImiThumbnailCompressed::ClassInfo},
        {"exiv2-kodak-dc210.jpg", &CImiThumbnailUncompressed::ClassInfo},
        {"exiv2-empty.jpg", nullptr},
        {"Reagan.tiff", nullptr},
        // Exiv2 reports a ".jpg" thumbnail without bytes for this PSD.
        {"exiv2-photoshop.psd", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage(c.name));
        ASSERT_TRUE(image);
        CImiPtr<CImiThumbnail> thumbnail;
        image->GetThumbnail(&thumbnail);
        if (!c.kind)
        {
            EXPECT_FALSE(thumbnail);
            continue;
        }
        ASSERT_TRUE(thumbnail);
        EXPECT_TRUE(thumbnail->IsA(c.kind));
        EXPECT_TRUE(thumbnail->IsValid());
    }
}

TEST_F(ImageRead, XmpItemsCarryTheirPropertyNames)
{
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("Reagan.jp2"));
    ASSERT_TRUE(image);
    CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
    u32 subjectId = 0;
    ASSERT_TRUE(XmpTagIdOfProperty("dc", "subject", &subjectId));
    CImiMetadata::Position subject = metadata->FindItem(subjectId);
    ASSERT_TRUE(subject);
    EXPECT_EQ(metadata->GetAt(subject).GetText(), "subject");
    // The ten subjects are entries of one value; the item itself is found once under the
    // property's id.
    EXPECT_EQ(metadata->GetAt(subject).GetValue()->GetCount(), 10);
    // The set must hold as many XMP items as Exiv2 has properties. PathOf names the copy that
    // CopyOfImage made above, so both counts come from the same file.
    EXPECT_EQ(metadata->GetCount(IMI_GROUP_XMP), static_cast<u32>(Exiv2Read(PathOf("Reagan.jp2"))->xmpData().count()));
    for (CImiMetadata::Position at = metadata->GetFirstPosition(IMI_GROUP_XMP); at;
         metadata->GetNextPosition(at, IMI_GROUP_XMP))
        EXPECT_FALSE(metadata->GetAt(at).GetText().IsEmpty());
}

TEST_F(ImageRead, XmpPropertyOutsideTheCatalogueKeepsItsPrefixedNameUnderNoTagOfTheRegistry)
{
    const std::string path = CopyOfImage("exiv2-empty.jpg");
    {
        Exiv2::Image::AutoPtr exiv2 = Exiv2Read(path);
        // Exiv2 throws for a key whose prefix has no registered namespace, so this has to come
        // before the first such key. The registration is global to the process and is taken back
        // once the items are collected.
        Exiv2::XmpProperties::registerNs("http://ns.camerabits.com/photomechanic/1.0/", "photomechanic");
        Exiv2::XmpData& xmp = exiv2->xmpData();
        xmp["Xmp.photomechanic.ColorClass"] = "1";
        Exiv2::XmpTextValue region("");
        // Marks the empty text as a structure, so that the property can be the parent of the
        // nested field added next.
        region.setXmpStruct();
        xmp.add(Exiv2::XmpKey("Xmp.mwg-rs.Regions"), &region);
        // Addresses a field two levels down by its path. The structure in between is not added
        // here, yet it comes back as an item of its own with empty text, as the expected map
        // shows.
        xmp["Xmp.mwg-rs.Regions/mwg-rs:AppliedToDimensions/stDim:w"] = "4000";
        Exiv2::Value::AutoPtr keywords = Exiv2::Value::create(Exiv2::xmpBag);
        // For an XMP array each read appends one entry, so the two calls make a bag of "red" and
        // "blue" and do not overwrite each other.
        keywords->read("red");
        keywords->read("blue");
        xmp.add(Exiv2::XmpKey("Xmp.photomechanic.Tags"), keywords.get());
        // The opposite case: the schema is in the catalogue and the name is not. Its item text
        // comes back without the prefix.
        xmp["Xmp.dc.notACatalogueName"] = "unlisted";
        exiv2->writeMetadata();
    }
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
    // By item text; Exiv2 orders the properties by namespace when it writes them.
    std::map<std::string, std::pair<u32, std::string>> seen;
    // Items of schemas outside the catalogue are the XMP group's subgroup 0.
    for (CImiMetadata::Position at = metadata->GetFirstPosition(IMI_GROUP_XMP); at;
         metadata->GetNextPosition(at, IMI_GROUP_XMP))
    {
        const CImiMetadataItem& item = metadata->GetAt(at);
        seen[item.GetText().Str()] = {item.GetTagId(), TextOf(*item.GetValue())};
    }
    Exiv2::XmpProperties::unregisterNs("http://ns.camerabits.com/photomechanic/1.0/");
    // Two ids for names the catalogue lacks: subgroup 1 is the dc schema, subgroup 0 stands for
    // all schemas outside. Every outside property shares one id, so the item's text is what tells
    // them apart.
    const u32 unlistedDc = MakeTagId(IMI_GROUP_XMP, 1, kUnknownXmpProperty);
    const u32 outside = MakeTagId(IMI_GROUP_XMP, 0, kUnknownXmpProperty);
    const std::map<std::string, std::pair<u32, std::string>> expected{
        {"photomechanic:ColorClass", {outside, "1"}},
        {"mwg-rs:Regions", {outside, ""}},
        {"mwg-rs:Regions/mwg-rs:AppliedToDimensions", {outside, ""}},
        {"mwg-rs:Regions/mwg-rs:AppliedToDimensions/stDim:w", {outside, "4000"}},
        {"photomechanic:Tags", {outside, "red; blue"}},
        {"notACatalogueName", {unlistedDc, "unlisted"}},
    };
    // Comparing the whole maps also fails for an item that was not expected, not just for one that
    // is missing.
    EXPECT_EQ(seen, expected);
    // Code that looks up a tag's node must therefore expect null for such items, although their
    // ids are not 0.
    EXPECT_FALSE(Library().TagNodeById(unlistedDc));
}

TEST_F(ImageRead, XmpListUnderATextRowKeepsEveryItem)
{
    // Reagan.tiff holds photoshop:SupplementalCategories, a text in the catalogue, as a bag.
    const u32 supplementalId = IdOf("/Xmp/Adobe Photoshop/Supplemental Categories");
    // Guards the premise: the row says text, so a list under it is the mismatch this test needs.
    ASSERT_EQ(Library().TagType(supplementalId), IMI_TYPE_XMPTEXT);
    {
        CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("Reagan.tiff"));
        ASSERT_TRUE(image);
        const CImiPtr<CImiVar> value = ValueIn(*image, supplementalId);
        ASSERT_TRUE(value && value->IsA(&CImiVarXmpArray::ClassInfo));
        // The display text joins the entries with "; ", the same separator the bag of keywords
        // shows in the test before.
        EXPECT_EQ(Shown(supplementalId, value), "703-614-9154; navyvisualnews@navy.mil; UNCLASSFIED");
    }

    const std::string path = CopyOfImage("exiv2-empty.jpg");
    {
        Exiv2::Image::AutoPtr exiv2 = Exiv2Read(path);
        Exiv2::Value::AutoPtr categories = Exiv2::Value::create(Exiv2::xmpBag);
        for (const char* item : {"amazing", "image", "utilities"})
            categories->read(item);
        exiv2->xmpData().add(Exiv2::XmpKey("Xmp.photoshop.SupplementalCategories"), categories.get());
        Exiv2::Value::AutoPtr headline = Exiv2::Value::create(Exiv2::langAlt);
        headline->read("lang=de-DE Gross");
        // Read second but expected first: the x-default text leads the list and the other
        // languages follow. The language names do not appear in the entries.
        headline->read("lang=x-default Big");
        exiv2->xmpData().add(Exiv2::XmpKey("Xmp.photoshop.Headline"), headline.get());
        exiv2->writeMetadata();
    }
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    const struct
    {
        const char* path;
        std::vector<std::string> items;
    } cases[] = {
        {"/Xmp/Adobe Photoshop/Supplemental Categories", {"amazing", "image", "utilities"}},
        {"/Xmp/Adobe Photoshop/Headline", {"Big", "Gross"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        const CImiPtr<CImiVar> value = ValueIn(*image, IdOf(c.path));
        ASSERT_TRUE(value && value->IsA(&CImiVarXmpArray::ClassInfo));
        const auto* list = static_cast<const CImiVarXmpArray*>(value.Get());
        std::vector<std::string> items;
        for (i32 i = 0; i < list->GetCount(); ++i)
            items.push_back(list->GetItem(i).Str());
        EXPECT_EQ(items, c.items);
    }
}

TEST_F(ImageRead, NoXmpSchemaOfTheCatalogueHasATagForUnlistedProperties)
{
    // Schemas count from 1 up to and including XMP_SCHEMA_COUNT; 0 is left out because it stands
    // for schemas outside the catalogue. A catalogue row under this property number would be taken
    // for every unlisted name of its schema.
    for (u32 schema = 1; schema <= XMP_SCHEMA_COUNT; ++schema)
        EXPECT_FALSE(Library().TagNodeById(MakeTagId(IMI_GROUP_XMP, schema, kUnknownXmpProperty))) << schema;
}

// Writes FNumber (and no Aperture) into a copy with Exiv2 and reads it back.
class ApertureDerivation : public ImageTest
{
protected:
    // Whether the file's format keeps an ApertureValue that Exiv2 itself writes into a copy.
    bool Exiv2KeepsAnAperture(const std::string& path) const
    {
        // Works on a further copy, since the test still needs the file at the given path
        // unchanged.
        const std::string copy = PathOf("exiv2-aperture-" + std::filesystem::path(path).filename().string());
        WriteBytes(copy, ReadBytes(path));
        {
            Exiv2::Image::AutoPtr exiv2 = Exiv2Read(copy);
            exiv2->exifData()["Exif.Photo.ApertureValue"] = Exiv2::URational(4, 1);
            exiv2->writeMetadata();
        }
        // Reads the file again instead of asking the object that wrote it, which would still have
        // the datum in memory even if the format dropped it.
        Exiv2::Image::AutoPtr written = Exiv2Read(copy);
        return written->exifData().findKey(Exiv2::ExifKey("Exif.Photo.ApertureValue")) != written->exifData().end();
    }

    // Gives the Aperture the library puts into the set for the FNumber, or null if there is none.
    // The argument is a fraction as Exiv2 parses it, such as "28/10".
    CImiPtr<CImiVar> ApertureOf(const char* fNumber)
    {
        const std::string path = CopyOfImage("exiv2-sony-dsc-w7.jpg");
        {
            Exiv2::Image::AutoPtr exiv2 = Exiv2Read(path);
            // Erasing the result of findKey needs the datum to exist, so the fixture used here
            // must carry an FNumber.
            exiv2->exifData().erase(exiv2->exifData().findKey(Exiv2::ExifKey("Exif.Photo.FNumber")));
            // Created as an unsigned fraction so that odd ones such as "5/0" reach the file with
            // numerator and denominator as given.
            Exiv2::Value::AutoPtr value = Exiv2::Value::create(Exiv2::unsignedRational);
            value->read(fNumber);
            exiv2->exifData().add(Exiv2::ExifKey("Exif.Photo.FNumber"), value.get());
            exiv2->writeMetadata();
        }
        CImiPtr<CImiImage> image = OpenAndRead(path);
        CImiPtr<CImiVar> aperture;
        if (image)
            MetadataOf(*image)->GetValue(aperture, IdOf("/Exif/Photo/Aperture"));
        return aperture;
    }
};

// Going back from the APEX value A, the f-number is 2^(A/2). For f/5, A is 2*log2(5) = 4.6439,
// which gives 5.0 again; cut to 4.6 it would give 2^2.3 = 4.92, shown as f/4.9. The fraction
// therefore needs far more precision than tenths.
TEST_F(ApertureDerivation, IsTwiceTheBinaryLogarithmOfTheFNumberAndShowsAsTheFNumber)
{
    struct Case
    {
        const char* fNumber;
        const char* shown;
    };
    // f/5, f/9 and f/22 came back as f/4.9, f/8.9 and f/21.9 from an APEX value in tenths.
    const Case cases[] = {{"28/10", "f/2.8"}, {"4/1", "f/4.0"},  {"11/1", "f/11.0"}, {"1/1", "f/1.0"},
                          {"50/10", "f/5.0"}, {"9/1", "f/9.0"},  {"220/10", "f/22.0"}, {"63/10", "f/6.3"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fNumber);
        CImiPtr<CImiVar> aperture = ApertureOf(c.fNumber);
        ASSERT_TRUE(aperture);
        ASSERT_TRUE(aperture->IsA(&CImiVarRational::ClassInfo));
        CImiURational rational;
        ASSERT_TRUE(static_cast<const CImiVarRational*>(aperture.Get())->GetRational(rational, 0));
        CImiURational fNumber;
        // Splits "28/10" into 28 and 10; the result 2 confirms that both numbers were read.
        ASSERT_EQ(sscanf(c.fNumber, "%u/%u", &fNumber.numerator, &fNumber.denominator), 2);
        const CImiSRational apex = ApexApertureOfFNumber(fNumber.ToDouble());
        // The casts to unsigned lose nothing for these cases: no f-number here is below 1, so the
        // logarithm is at least 0. The lowest is 1/1, with an APEX value of 0.
        EXPECT_EQ(rational, CImiURational(static_cast<u32>(apex.numerator), static_cast<u32>(apex.denominator)));
        // Checks against the formula itself. The comparison above uses the library's own
        // conversion and would agree even if that were wrong.
        EXPECT_NEAR(rational.ToDouble(), 2 * std::log2(fNumber.ToDouble()), 1e-6);
        CString shown;
        Library().ValueToText(shown, IdOf("/Exif/Photo/Aperture"), aperture);
        EXPECT_EQ(shown, c.shown);
    }
}

// Every fixture's FNumber, its Aperture taken away: the derived Aperture shows as the
// FNumber, in the set and in what Exiv2 reads back from the written file.
TEST_F(ApertureDerivation, OfEveryFixturesFNumberReadsBackAsThatFNumber)
{
    const u32 apertureId = IdOf("/Exif/Photo/Aperture");
    const u32 fNumberId = IdOf("/Exif/Photo/FNumber");
    int derived = 0;
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        const std::string path = CopyOfImage(name);
        {
            Exiv2::Image::AutoPtr exiv2 = Exiv2Read(path);
            Exiv2::ExifData& exif = exiv2->exifData();
            const auto fNumber = exif.findKey(Exiv2::ExifKey("Exif.Photo.FNumber"));
            // The order matters, as the datum may be read only once it is known to exist. Files
            // without an FNumber, with one of another type or with one below 1 have nothing to
            // derive from and are passed over.
            if (fNumber == exif.end() || fNumber->typeId() != Exiv2::unsignedRational || fNumber->toFloat() < 1)
                continue;
            const auto aperture = exif.findKey(Exiv2::ExifKey("Exif.Photo.ApertureValue"));
            // The copy is rewritten only when it has an Aperture to remove; otherwise the library
            // reads the fixture's bytes as they are.
            if (aperture != exif.end())
            {
                exif.erase(aperture);
                try
                {
                    // The erase above changed the data in memory only; the Aperture leaves the
                    // file with this call.
                    exiv2->writeMetadata();
                }
                catch (const Exiv2::AnyError&)
                {
                    // Formats Exiv2 cannot write keep their Aperture: nothing to derive.
                    continue;
                }
            }
        }
        CImiPtr<CImiImage> image = OpenAndRead(path);
        ASSERT_TRUE(image);
        const CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
        CImiPtr<CImiVar> fNumber;
        CImiPtr<CImiVar> aperture;
        metadata->GetValue(fNumber, fNumberId);
        metadata->GetValue(aperture, apertureId);
        ASSERT_TRUE(fNumber);
        ASSERT_TRUE(aperture);
        CString fNumberShown;
        CString apertureShown;
        Library().ValueToText(fNumberShown, fNumberId, fNumber);
        Library().ValueToText(apertureShown, apertureId, aperture);
        // Both tags show as an f-number, so equal texts mean that the way through the logarithm
        // and back changed nothing at the precision shown.
        EXPECT_EQ(apertureShown, fNumberShown);

        const std::string target = PathOf("out-" + name);
        ASSERT_EQ(image->WriteMetadata(target.c_str()), S_OK);
        image = nullptr;
        Exiv2::Image::AutoPtr written = Exiv2Read(target);
        const auto stored = written->exifData().findKey(Exiv2::ExifKey("Exif.Photo.ApertureValue"));
        // A missing Aperture is accepted only if Exiv2 cannot keep one in this format either,
        // which is tried on a separate copy. Such files do not count as derived.
        if (stored == written->exifData().end())
        {
            // Some formats (CRW) keep only the tags their own blocks map.
            EXPECT_FALSE(Exiv2KeepsAnAperture(path)) << "the written file lost its Aperture";
            continue;
        }
        EXPECT_EQ(stored->typeId(), Exiv2::unsignedRational);
        EXPECT_EQ(stored->count(), 1);
        const float storedFNumber = written->exifData().findKey(Exiv2::ExifKey("Exif.Photo.FNumber"))->toFloat();
        // Turns the stored APEX value back into an f-number with 2^(A/2). One decimal is compared,
        // because A is a rounded fraction and the last digits of the two floats may differ.
        EXPECT_EQ(FormatC("%.1f", std::exp2(stored->toFloat() / 2)), FormatC("%.1f", storedFNumber));
        // Counted after all checks of a file, so the minimum below fails if the loop passes over
        // nearly every fixture.
        ++derived;
    }
    // Most camera files of the fixtures carry an FNumber.
    EXPECT_GE(derived, 8);
}

// Zero has no logarithm, and a zero denominator has no finite value. 1/2 would give 2*log2(0.5) =
// -2, which the unsigned fraction of the Aperture cannot hold.
TEST_F(ApertureDerivation, NoneForAnFNumberOfZeroBelowOneOrInfinite)
{
    EXPECT_FALSE(ApertureOf("0/1"));
    EXPECT_FALSE(ApertureOf("0/10"));
    EXPECT_FALSE(ApertureOf("1/2"));
    EXPECT_FALSE(ApertureOf("5/0"));
}

TEST_F(ImageRead, FileWithAnApertureKeepsIt)
{
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("exiv2-canon-eos-300d.jpg"));
    ASSERT_TRUE(image);
    const std::vector<CImiPtr<CImiVar>> apertures = ValuesOf(*MetadataOf(*image), IdOf("/Exif/Photo/Aperture"));
    // Exactly one value shows that no derived Aperture was added beside the file's own.
    ASSERT_EQ(apertures.size(), 1u);
    CImiURational rational;
    ASSERT_TRUE(static_cast<const CImiVarRational*>(apertures[0].Get())->GetRational(rational, 0));
    // 325770/65536 is about 4.9709, or f/5.6. Numerator and denominator are pinned because a
    // derived value could be nearly equal in size and still be a different fraction.
    EXPECT_EQ(rational, CImiURational(325770, 65536));
}

TEST_F(ImageRead, FileWithoutExifHasNoExifItemsNoThumbnailAndNoAperture)
{
    // smiley1.jpg has a few EXIF tags; Exiv2 takes them away first.
    const std::string path = CopyOfImage("smiley1.jpg");
    {
        Exiv2::Image::AutoPtr exiv2 = Exiv2Read(path);
        exiv2->clearExifData();
        exiv2->writeMetadata();
    }
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
    // The empty group also covers the Aperture: with the FNumber gone there is nothing to derive
    // it from.
    EXPECT_EQ(metadata->GetCount(IMI_GROUP_EXIF), 0u);
    // The IPTC items must survive, which shows that the file was still read and that the empty
    // Exif group is not the result of a failed read.
    EXPECT_EQ(metadata->GetCount(IMI_GROUP_IPTC), 13u);
    CImiPtr<CImiThumbnail> thumbnail;
    image->GetThumbnail(&thumbnail);
    EXPECT_FALSE(thumbnail);
}

TEST_F(ImageRead, OpenFailuresGiveTheirCodes)
{
    // A folder with an image's extension: its path exists, so it is a different case from a
    // missing file.
    const std::string folder = PathOf("folder.jpg");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string empty = m_folder.Write("empty.jpg", "");
    // Plain text under an image's extension, so a matching name is not enough for the file to
    // count as an image.
    const std::string text = m_folder.Write("text.jpg", std::string(512, 't'));
    const std::string eps = CopyOf("bad", "issue_ghsa_496f_x7cq_cq39_poc.jpg");

    struct Case
    {
        std::string path;
        HRESULT expected;
    };
    const Case cases[] = {
        {PathOf("missing.jpg"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {text, E_IMI_UNKNOWN_IMAGE},
        {eps, E_IMI_UNKNOWN_IMAGE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // A new image for each case, so that nothing left from one open can affect the next.
        CImiPtr<CImiImage> image = new CImiImage();
        EXPECT_EQ(image->Open(c.path.c_str()), c.expected);
        // After a failed open the image counts as not open: reading is refused and no set is
        // created.
        EXPECT_EQ(image->ReadMetadata(), E_IMI_NOT_OPEN);
        EXPECT_FALSE(MetadataOf(*image));
    }
    for (const std::string& path : {folder, empty})
    {
        SCOPED_TRACE(path);
        CImiPtr<CImiImage> image = new CImiImage();
        // A failing HRESULT has its top bit set and is therefore negative as a signed number. No
        // particular code is required for a folder or an empty file.
        EXPECT_LT(image->Open(path.c_str()), 0);
        EXPECT_EQ(image->ReadMetadata(), E_IMI_NOT_OPEN);
    }
}

// An image that was never opened behaves like one whose open failed: reading is refused with the
// same code and there is no set.
TEST_F(ImageRead, ReadBeforeOpenIsNotOpen)
{
    CImiPtr<CImiImage> image = new CImiImage();
    EXPECT_EQ(image->ReadMetadata(), E_IMI_NOT_OPEN);
    EXPECT_FALSE(MetadataOf(*image));
}

TEST_F(ImageRead, LibraryOpensNothingForAMissingPathOrAFifo)
{
    CImiPtr<CImiImage> image;
    Library().OpenImage(image, PathOf("missing.jpg").c_str());
    EXPECT_FALSE(image);

    const std::string fifo = PathOf("fifo.jpg");
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here. If
    // the library tried that, this test would hang instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Library().OpenImage(image, fifo.c_str());
    EXPECT_FALSE(image);

    // The pointer that stayed null twice is filled now, which shows that the earlier results were
    // due to the paths.
    Library().OpenImage(image, CopyOfImage("glider.exv").c_str());
    ASSERT_TRUE(image);
    // OpenImage does not read metadata: the set is missing until ReadMetadata has been called.
    EXPECT_FALSE(MetadataOf(*image));
    EXPECT_EQ(image->ReadMetadata(), S_OK);
}

TEST_F(ImageRead, CloseKeepsTheSetAndTheThumbnail)
{
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("glider.exv"));
    ASSERT_TRUE(image);
    // What was already read stays usable after this, while calls that need the file again, reading
    // and decoding, are refused.
    image->Close();
    EXPECT_TRUE(MetadataOf(*image));
    CImiPtr<CImiThumbnail> thumbnail;
    image->GetThumbnail(&thumbnail);
    EXPECT_TRUE(thumbnail);
    EXPECT_EQ(image->ReadMetadata(), E_IMI_NOT_OPEN);
    CPicture picture;
    EXPECT_EQ(image->DecodeImage(picture), E_IMI_NOT_OPEN);
}

} // namespace
