#include "ImageFixture.h"
#include "CodePage.h"
#include "TagsRegistryServer.h"
#include "CFormat.h"
#include "ImiLayoutTags.h"
#include "ImiVarInteger.h"
#include "ImiVarRational.h"
#include "ImiVarText.h"
#include "MetadataKeys.h"

#include <libxml/parser.h>
#include <algorithm>
#include <map>

namespace {

// What a write puts into the file: type, count and bytes. A comment parsed from
// its text is written under the ASCII code, so comments compare by their text;
// the document holds texts as UTF-8, so stray bytes of a text come back so.
std::string WrittenForm(const CImiVar& value)
{
    // The type code comes first, so the same bytes held in two types do not compare equal. A
    // 16-bit 6 gives its code, then the count 1, then 0600.
    std::string form = std::to_string(value.GetType().GetCode()) + " ";
    // Comments and ASCII values return here with neither count nor bytes, since both may change
    // when a text is converted.
    if (value.IsA(&CImiVarExifComment::ClassInfo))
        return form + static_cast<const CImiVarExifComment&>(value).GetText();
    if (value.IsA(&CImiVarAscii::ClassInfo))
        return form + ToValidUtf8(static_cast<const CImiVarAscii&>(value).GetText());
    form += std::to_string(value.GetCount()) + " ";
    // A negative size would turn into a huge unsigned one, so it is raised to 0. An empty value
    // then skips WriteRaw and ends with its count. The fixed byte order makes forms from files of
    // either order comparable.
    std::vector<BYTE> raw(static_cast<size_t>(std::max(value.GetRawSize(), 0)));
    if (!raw.empty() && !value.WriteRaw(raw.data(), static_cast<i32>(raw.size()), IMI_LITTLE_ENDIAN))
        return form + "<no raw form>";
    for (const BYTE b : raw)
        form += FormatC("%02x", b);
    return form;
}

// An EXIF or IPTC value that the document carries: of a tag that is imported (not
// the file's layout), with a text (an empty text imports nothing, and the file
// keeps its datum).
bool IsExported(const CImiMetadataItem& item)
{
    const u32 group = static_cast<u32>(GroupOfId(item.GetTagId()));
    const CTagsRegNodeTag* tag = CImiLibrary::GetInstance()->FindTagById(item.GetTagId());
    CString text;
    return (group == IMI_GROUP_EXIF || group == IMI_GROUP_IPTC) && tag && item.GetValue() &&
           !(tag->GetFlags() & (IMI_TAG_SYSTEM | IMI_TAG_READONLY)) && !IsFileLayoutTag(item.GetTagId()) &&
           tag->ToText(item.GetValue(), text) &&
           !text.IsEmpty();
}

// The written form of every exported EXIF and IPTC value of a set, per tag in order.
std::map<u32, std::vector<std::string>> ExportedForms(CImiMetadata& metadata)
{
    // IPTC tags keep all their values, so a lost, doubled or reordered keyword shows up when two
    // maps are compared.
    std::map<u32, std::vector<std::string>> forms;
    // Group 0 walks through all groups, and IsExported picks out EXIF and IPTC. GetNextPosition
    // moves the position in place.
    for (CImiMetadata::Position at = metadata.GetFirstPosition(0); at; metadata.GetNextPosition(at, 0))
        if (IsExported(metadata.GetAt(at)))
            forms[metadata.GetAt(at).GetTagId()].push_back(WrittenForm(*metadata.GetAt(at).GetValue()));
    // An EXIF tag that a maker note holds twice comes back once, as its last value.
    for (auto& [tagId, values] : forms)
        if (GroupOfId(tagId) == IMI_GROUP_EXIF && values.size() > 1)
            values.erase(values.begin(), values.end() - 1);
    return forms;
}

// Where a block sits in the file, which any rebuild moves: the IFD pointers, the
// offsets, and the maker note block that holds its own.
bool IsPosition(const std::string& key)
{
    // The part after the last dot: "Exif.Image.StripOffsets" gives "StripOffsets", which holds
    // "Offset" and so counts as a position. In a key without a dot rfind gives npos, adding 1
    // wraps to 0, and the whole key is used.
    const std::string name = key.substr(key.rfind('.') + 1);
    return name.find("Offset") != std::string::npos || name.find("Start") != std::string::npos ||
           name == "ExifTag" || name == "GPSTag" || name == "InteroperabilityTag" || name == "SubIFDs" ||
           name == "JPEGInterchangeFormat" || name == "Preview" || key == "Exif.Photo.MakerNote";
}

// Exiv2's datums of a file, key by key: "[type] count value" lines per key.
std::map<std::string, std::vector<std::string>> Exiv2Datums(const std::string& path)
{
    // An ASCII Make of "Nikon" becomes "[Ascii] 6 Nikon". Repeated keys collect their lines in the
    // order of the file. The type name may be null, and building a string from null is undefined,
    // hence the "?".
    std::map<std::string, std::vector<std::string>> datums;
    Exiv2::Image::AutoPtr image = Exiv2Read(path);
    for (const Exiv2::Exifdatum& d : image->exifData())
        if (!IsPosition(d.key()))
            datums[d.key()].push_back("[" + std::string(d.typeName() ? d.typeName() : "?") + "] " +
                                  std::to_string(d.count()) + " " + d.toString());
    for (const Exiv2::Iptcdatum& d : image->iptcData())
        datums[d.key()].push_back("[" + std::string(d.typeName() ? d.typeName() : "?") + "] " +
                                  std::to_string(d.count()) + " " + d.toString());
    // XMP is compared by text alone, without type and count.
    for (const Exiv2::Xmpdatum& d : image->xmpData())
        datums[d.key()].push_back(d.toString());
    return datums;
}

class ImageXml : public ImageTest
{
protected:
    // A copy of the fixture, read, with every EXIF and IPTC item taken out of its set.
    CImiPtr<CImiImage> EmptiedCopy(const std::string& name, const std::string& copyName)
    {
        // The caller names the copy, so it can lie beside another copy of the same fixture in the
        // same folder without overwriting it.
        const std::string path = PathOf(copyName);
        WriteBytes(path, ReadBytes(FixturePath("images", name)));
        CImiPtr<CImiImage> image = OpenAndRead(path);
        if (!image)
            return nullptr;
        CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
        // Removes the first item until the group has none left, because a position is no longer
        // good for stepping on once its item is gone. The items of the file group stay.
        for (const u16 group : {u16{IMI_GROUP_EXIF}, u16{IMI_GROUP_IPTC}})
            while (CImiMetadata::Position at = metadata->GetFirstPosition(group))
                metadata->RemoveAt(at);
        return image;
    }

    // A copy of the fixture, read and exported to the document at the path given back.
    CImiPtr<CImiImage> ReadAndExport(const std::string& name, std::string& document)
    {
        // The path is set even if the image cannot be read, so callers have to test the returned
        // image before they use the document.
        CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage(name));
        document = PathOf(name + ".xml");
        if (image)
        {
            EXPECT_EQ(image->ExportMetadataXml(document.c_str()), S_OK);
        }
        return image;
    }
};

TEST_F(ImageXml, ExportThenImportIntoACopyGivesTheSameValues)
{
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        std::string document;
        CImiPtr<CImiImage> image = ReadAndExport(name, document);
        ASSERT_TRUE(image);
        const auto exported = ExportedForms(*MetadataOf(*image));

        CImiPtr<CImiImage> copy = EmptiedCopy(name, "copy-" + name);
        ASSERT_TRUE(copy);
        std::vector<CString> refused;
        ASSERT_EQ(copy->ImportMetadataXml(document.c_str(), &refused), S_OK);
        auto imported = ExportedForms(*MetadataOf(*copy));
        for (const auto& [tagId, forms] : exported)
        {
            CString path;
            CTagsRegistryServer::NodePath(path, Library().FindTagById(tagId));
            // Into a set that holds no value, a value comes in in the tag's type, one
            // whose numbers the tag's type holds, or the document's type of the tag's
            // kind; the rest is reported.
            if (std::find(refused.begin(), refused.end(), path) != refused.end())
                EXPECT_TRUE(imported[tagId].empty()) << path.Str();
            else
                EXPECT_EQ(imported[tagId], forms) << std::hex << tagId;
        }
        // Nothing comes in that the image did not have.
        for (const auto& [tagId, forms] : imported)
            EXPECT_TRUE(exported.count(tagId)) << std::hex << tagId;
    }
}

// An unchanged document rewrites nothing: Exiv2 reads the written file as the
// original, datum by datum (type, count, value), but for the derived Aperture and
// the GPS defaults that a write adds.
TEST_F(ImageXml, ExportImportAndWriteGiveExiv2TheOriginalDatums)
{
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        std::string document;
        ASSERT_TRUE(ReadAndExport(name, document));

        // Unlike in the test before, this copy keeps its items, so the import meets values equal
        // to those it brings.
        CImiPtr<CImiImage> copy = OpenAndRead(CopyOf("images", name));
        ASSERT_TRUE(copy);
        ASSERT_EQ(copy->ImportMetadataXml(document.c_str()), S_OK);
        CImiPtr<CImiMetadata> metadata = MetadataOf(*copy);
        for (CImiMetadata::Position at = metadata->GetFirstPosition(0); at; metadata->GetNextPosition(at, 0))
        {
            const CImiMetadataItem& item = metadata->GetAt(at);
            const bool derived = item.GetTagId() == IdOf("/Exif/Photo/Aperture");
            // An item flagged here would be written again. Only file items and the derived
            // Aperture may be flagged; anything else means the import took an equal value for a
            // new one.
            EXPECT_TRUE(GroupOfId(item.GetTagId()) == IMI_GROUP_FILE || derived || !item.IsModified())
                << std::hex << item.GetTagId();
        }
        const std::string target = PathOf("written-" + name);
        const HRESULT hr = copy->WriteMetadata(target.c_str());
        // Formats that Exiv2 cannot write end here, after the checks of the import have run for
        // them as well.
        if (hr == E_IMI_WRITE_NOT_SUPPORTED)
            continue;
        ASSERT_EQ(hr, S_OK);

        const auto original = Exiv2Datums(FixturePath("images", name));
        auto written = Exiv2Datums(target);
        // Dropped only where the original lacks them. A file that had one of these tags before
        // must still have it with the same value.
        for (const char* added : {"Exif.Photo.ApertureValue", "Exif.GPSInfo.GPSVersionID", "Exif.GPSInfo.GPSMapDatum"})
            if (!original.count(added))
                written.erase(added);
        // Differences are gathered and compared with an empty list at the end, so one failure
        // names every key that changed in the file.
        std::vector<std::string> changed;
        for (const auto& [key, values] : original)
            if (written[key] != values && !IsLeftOutOfRebuild(key, Exiv2Read(target)->imageType()))
                changed.push_back(key + ": " + (written[key].empty() ? "<none>" : written[key][0].substr(0, 160)) +
                                  " | " + values[0].substr(0, 160));
        for (const auto& [key, values] : written)
            if (!original.count(key))
                changed.push_back(key + ": added");
        EXPECT_EQ(changed, std::vector<std::string>());
    }
}

// A document value equal to the set's (a fraction numerically equal, not reduced
// in the set) leaves the item as it is; a text a parse reads only in part, or
// into another type than the one it names, is passed over.
TEST_F(ImageXml, EqualValuesStayUnflaggedAndPartlyReadTextsArePassedOver)
{
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("glider.exv"));
    ASSERT_TRUE(image);
    CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
    // Deliberately not reduced: 56/10 and the document's 28/5 are the same number, since 56 * 5 =
    // 280 = 28 * 10.
    ASSERT_EQ(metadata->SetValue(IdOf("/Exif/Photo/FNumber"), new CImiVarRational(1, 56, 10)), 1);
    // Clears the flag that SetValue has just set, so a flag found later can only come from the
    // import.
    metadata->SetAllModified(0);
    // The value goes into the markup unescaped, so only texts without XML special characters may
    // be passed.
    const auto property = [](const char* path, const char* type, const char* value) {
        return std::string("<Property Tag=\"") + path + "\"><type>" + type + "</type><count>1</count><Value>" +
               value + "</Value></Property>";
    };
    // The first value equals the one in the set. In the other two a parse could stop early, after
    // the 6 of "6abc" or after 72/1, and the rest would be lost without notice.
    const std::string document = m_folder.Write(
        "equal.xml", "<ExifExport><ExifInfo>" + property("/Exif/Photo/FNumber", "urational", "28/5") +
                         property("/Exif/Image/Orientation", "ushort", "6abc") +
                         property("/Exif/Image/XResolution", "urational", "72/1 3") + "</ExifInfo></ExifExport>");
    CString before;
    ASSERT_TRUE(metadata->GetValueText(IdOf("/Exif/Image/Orientation"), before));
    // Values passed over are no error: the import as a whole still succeeds.
    ASSERT_EQ(image->ImportMetadataXml(document.c_str()), S_OK);

    CImiMetadata::Position fNumber = metadata->FindItem(IdOf("/Exif/Photo/FNumber"));
    ASSERT_TRUE(fNumber);
    EXPECT_FALSE(metadata->GetAt(fNumber).IsModified());
    CImiURational kept;
    ASSERT_TRUE(static_cast<const CImiVarRational*>(metadata->GetAt(fNumber).GetValue().Get())->GetRational(kept, 0));
    // Still 56 and 10, not 28 and 5, so the item kept its own value and was not replaced by an
    // equal one.
    EXPECT_EQ(kept.numerator, 56u);
    EXPECT_EQ(kept.denominator, 10u);
    CString after;
    ASSERT_TRUE(metadata->GetValueText(IdOf("/Exif/Image/Orientation"), after));
    EXPECT_EQ(after, before);
    for (const char* path : {"/Exif/Image/Orientation", "/Exif/Image/XResolution"})
        EXPECT_FALSE(metadata->GetAt(metadata->FindItem(IdOf(path))).IsModified()) << path;
}

// The tags the issue named: each comes back from its exported text in the type and
// with the bytes the file holds.
// A value held in another type than the tag's comes back as it is into the file
// that holds it; into a set that holds nothing it comes back in the type the
// document names where that is of the tag's kind (numbers for a tag of numbers),
// and is refused and reported where it is not (numbers for a text tag).
TEST_F(ImageXml, TagsHeldInAnotherTypeOrShownByAFormatterComeBackAsTheyAre)
{
    const struct
    {
        const char* name;
        const char* path;
        bool inTagType;
        bool intoAnEmptySet;
    } cases[] = {
        // Rationals for shorts, longs for shorts: numbers for numbers.
        {"RAW_PENTAX_K30.exv", "/Exif/Image/AsShotNeutral", false, true},
        {"exiv2-canon-eos-300d.jpg", "/Exif/CanonMN/PreviewImageInfo", false, true},
        // Longs for a text.
        {"exiv2-nikon-e950.jpg", "/Exif/Nikon2MN/0x0f00", false, false},
        {"exiv2-nikon-d70.jpg", "/Exif/Gps/VersionID", true, true},
        {"ReaganSmallPng.png", "/Exif/Photo/UserComment", true, true},
        {"exiv2-nikon-d70.jpg", "/Exif/Photo/FNumber", true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + c.path);
        CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage(c.name));
        ASSERT_TRUE(image);
        const u32 tagId = IdOf(c.path);
        CImiPtr<CImiVar> original;
        MetadataOf(*image)->GetValue(original, tagId);
        if (!original)
        {
            // The version a write adds as a GPS default, whose formatter has no parse.
            ASSERT_STREQ(c.path, "/Exif/Gps/VersionID");
            const BYTE version[] = {2, 2, 0, 0};
            ASSERT_EQ(MetadataOf(*image)->SetValue(tagId, new CImiVarByte(version, 4)), 1);
            MetadataOf(*image)->GetValue(original, tagId);
        }
        ASSERT_TRUE(original);
        EXPECT_EQ(original->GetType().GetCode() == Library().FindTagById(tagId)->GetType(), c.inTagType);
        const std::string document = PathOf("named.xml");
        ASSERT_EQ(image->ExportMetadataXml(document.c_str()), S_OK);

        std::vector<CString> refused;
        ASSERT_EQ(image->ImportMetadataXml(document.c_str(), &refused), S_OK);
        EXPECT_EQ(std::find(refused.begin(), refused.end(), CString(c.path)), refused.end());
        refused.clear();
        CImiPtr<CImiVar> kept;
        MetadataOf(*image)->GetValue(kept, tagId);
        ASSERT_TRUE(kept);
        EXPECT_EQ(WrittenForm(*kept), WrittenForm(*original));

        CImiPtr<CImiImage> copy = EmptiedCopy(c.name, std::string("copy-") + c.name);
        ASSERT_TRUE(copy);
        ASSERT_EQ(copy->ImportMetadataXml(document.c_str(), &refused), S_OK);
        CImiPtr<CImiVar> imported;
        MetadataOf(*copy)->GetValue(imported, tagId);
        EXPECT_EQ(std::find(refused.begin(), refused.end(), CString(c.path)) != refused.end(), !c.intoAnEmptySet);
        if (c.intoAnEmptySet)
        {
            ASSERT_TRUE(imported);
            EXPECT_EQ(WrittenForm(*imported), WrittenForm(*original));
        }
        else
            EXPECT_FALSE(imported);
    }
}

// A record's own type, over a set that holds no value for the tag and one that
// holds it (the d70's Orientation, a short 6): a value keeps the tag's type or
// the held one; into no value, also the document's type where it is of the
// tag's kind and the value fits it. A count that disagrees, a text for numbers,
// numbers for a text and n/0 where none was held stay refused and reported.
TEST_F(ImageXml, ARecordsOwnTypeIsTakenOnlyWhereTheTagOfItsKindHoldsNoValue)
{
    const struct
    {
        const char* path;
        const char* type;
        const char* count;
        const char* value;
        bool held;
        // The type code the set then holds, or 0 where the record is refused.
        u16 taken;
    } cases[] = {
        {"/Exif/Image/Orientation", "ulong", "1", "99999", false, IMI_TYPE_ULONG},
        {"/Exif/Image/Orientation", "sshort", "1", "-5", false, IMI_TYPE_SSHORT},
        {"/Exif/Image/Orientation", "urational", "1", "3/2", false, IMI_TYPE_URATIONAL},
        {"/Exif/Image/Orientation", "ushort", "1", "3", true, IMI_TYPE_USHORT},
        {"/Exif/Image/Orientation", "ulong", "1", "3", true, IMI_TYPE_USHORT},
        {"/Exif/Image/Orientation", "ulong", "1", "99999", true, 0},
        {"/Exif/Image/Orientation", "sshort", "1", "-5", true, 0},
        {"/Exif/Image/Orientation", "ascii", "6", "hello", false, 0},
        {"/Exif/Image/Orientation", "ushort", "2", "1", false, 0},
        {"/Exif/Image/Orientation", "ushort", "1", "99999", false, 0},
        {"/Exif/Image/Artist", "ulong", "1", "5", false, 0},
        {"/Exif/Photo/ExposureTime", "urational", "1", "1/0", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.value + (c.held ? ", held" : ", none held"));
        const std::string document = PathOf("typed.xml");
        const std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ExifExport><ExifInfo>") +
                                 "<Property Tag=\"" + c.path + "\"><type>" + c.type + "</type><count>" + c.count +
                                 "</count><Value>" + c.value + "</Value></Property></ExifInfo></ExifExport>\n";
        WriteBytes(document, std::vector<unsigned char>(text.begin(), text.end()));
        CImiPtr<CImiImage> image = c.held ? OpenAndRead(CopyOfImage("exiv2-nikon-d70.jpg"))
                                          : EmptiedCopy("exiv2-nikon-d70.jpg", "emptied.jpg");
        ASSERT_TRUE(image);
        const u32 tagId = IdOf(c.path);
        CImiPtr<CImiVar> before;
        MetadataOf(*image)->GetValue(before, tagId);
        ASSERT_EQ(static_cast<bool>(before), c.held);
        std::vector<CString> refused;
        ASSERT_EQ(image->ImportMetadataXml(document.c_str(), &refused), S_OK);
        CImiPtr<CImiVar> after;
        MetadataOf(*image)->GetValue(after, tagId);
        if (c.taken)
        {
            EXPECT_TRUE(refused.empty());
            ASSERT_TRUE(after);
            EXPECT_EQ(after->GetType().GetCode(), c.taken);
            continue;
        }
        EXPECT_EQ(refused, std::vector<CString>{c.path});
        if (c.held)
        {
            ASSERT_TRUE(after);
            EXPECT_EQ(WrittenForm(*after), WrittenForm(*before));
        }
        else
            EXPECT_FALSE(after);
    }
}

TEST_F(ImageXml, ImportedValuesReachTheFileWhenItIsWritten)
{
    const char* name = "Reagan.tiff";
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage(name));
    ASSERT_TRUE(image);
    CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
    // Holds the five characters that XML has to escape in some place. They must come back
    // unescaped once the text has gone through the document and the file.
    ASSERT_EQ(metadata->SetValue(IdOf("/Iptc/Application/Caption"), new CImiVarAscii("AT&T <x> \"q\" 'a'", 0)), 1);
    const std::string document = PathOf("reagan.xml");
    ASSERT_EQ(image->ExportMetadataXml(document.c_str()), S_OK);

    // Into an untouched copy, whose keywords are then rewritten in the same order.
    const std::string copyPath = PathOf("copy.tiff");
    // The keywords are already in this copy, so the import must neither double nor reorder them.
    WriteBytes(copyPath, ReadBytes(FixturePath("images", name)));
    CImiPtr<CImiImage> copy = OpenAndRead(copyPath);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->ImportMetadataXml(document.c_str()), S_OK);
    const std::string target = PathOf("out.tiff");
    ASSERT_EQ(copy->WriteMetadata(target.c_str()), S_OK);

    Exiv2::Image::AutoPtr written = Exiv2Read(target);
    Exiv2::Image::AutoPtr original = Exiv2Read(FixturePath("images", name));
    EXPECT_EQ(written->iptcData()["Iptc.Application2.Caption"].toString(), "AT&T <x> \"q\" 'a'");
    std::vector<std::string> keywords;
    std::vector<std::string> originalKeywords;
    for (const Exiv2::Iptcdatum& datum : written->iptcData())
        if (datum.key() == "Iptc.Application2.Keywords")
            keywords.push_back(datum.toString());
    for (const Exiv2::Iptcdatum& datum : original->iptcData())
        if (datum.key() == "Iptc.Application2.Keywords")
            originalKeywords.push_back(datum.toString());
    // Two empty lists would also be equal, so the number is checked first to make sure there is
    // something to compare.
    EXPECT_EQ(keywords.size(), 10u);
    EXPECT_EQ(keywords, originalKeywords);
}

TEST_F(ImageXml, StrayBytesOfAFileAreExportedAsValidUtf8)
{
    // The By-line of Reagan.jp2 holds a Latin-1 byte (0xED).
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("Reagan.jp2"));
    ASSERT_TRUE(image);
    CString byline;
    ASSERT_TRUE(MetadataOf(*image)->GetValueText(IdOf("/Iptc/Application/Byline"), byline));
    ASSERT_FALSE(IsValidUtf8(byline.GetString(), static_cast<size_t>(byline.GetLength())));
    const std::string document = PathOf("reagan.xml");
    ASSERT_EQ(image->ExportMetadataXml(document.c_str()), S_OK);
    EXPECT_NE(ReadWholeFile(document).find("Photographer\xC3\xADs Mate"), std::string::npos);

    xmlDoc* doc = xmlReadFile(document.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR);
    ASSERT_TRUE(doc);
    xmlFreeDoc(doc);

    CImiPtr<CImiImage> copy = EmptiedCopy("Reagan.jp2", "copy.jp2");
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->ImportMetadataXml(document.c_str()), S_OK);
    CString imported;
    ASSERT_TRUE(MetadataOf(*copy)->GetValueText(IdOf("/Iptc/Application/Byline"), imported));
    // The copy names no character set, so the text is written back in cp1252, as it was.
    EXPECT_EQ(imported, byline);
}

TEST_F(ImageXml, TemplateLimitsTheDocument)
{
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("smiley1.jpg"));
    ASSERT_TRUE(image);
    // One id from each group. FileName and Caption are not asked for and serve below as the tags
    // that must stay out.
    const std::vector<u32> ids{IdOf("/File/Main/FilePath"), IdOf("/Iptc/Application/Keywords"),
                               IdOf("/Exif/Image/Artist")};
    const std::string document = PathOf("smiley.xml");
    ASSERT_EQ(image->ExportMetadataXmlTemplate(document.c_str(), ids), S_OK);
    const std::string text = ReadWholeFile(document);
    EXPECT_NE(text.find("/File/Main/FilePath"), std::string::npos);
    EXPECT_NE(text.find("/Exif/Image/Artist"), std::string::npos);
    EXPECT_EQ(text.find("/File/Main/FileName"), std::string::npos);
    EXPECT_EQ(text.find("/Iptc/Application/Caption"), std::string::npos);
    // Counts the occurrences by searching on from one past the last hit. A single id in the
    // template has to give one property for each of the three keywords.
    size_t keywords = 0;
    for (size_t at = text.find("/Iptc/Application/Keywords"); at != std::string::npos;
         at = text.find("/Iptc/Application/Keywords", at + 1))
        ++keywords;
    EXPECT_EQ(keywords, 3u);
}

TEST_F(ImageXml, SaveAndParseFailuresAreReported)
{
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("smiley1.jpg"));
    ASSERT_TRUE(image);
    // A negative HRESULT means failure; which code it is stays open. The second call fails in the
    // same way even with an empty template.
    EXPECT_LT(image->ExportMetadataXml(PathOf("missing/smiley.xml").c_str()), 0);
    EXPECT_LT(image->ExportMetadataXmlTemplate(PathOf("missing/smiley.xml").c_str(), {}), 0);

    // Ends with both elements still open, so the parse fails. The set must then have as many items
    // as before.
    const std::string broken = m_folder.Write("broken.xml", "<ExifExport><IptcInfo>");
    const u32 before = MetadataOf(*image)->GetCount(0);
    EXPECT_EQ(image->ImportMetadataXml(broken.c_str()), E_IMI_XML_PARSE);
    EXPECT_EQ(MetadataOf(*image)->GetCount(0), before);

    CImiPtr<CImiImage> unread;
    Library().OpenImage(unread, CopyOfImage("glider.exv").c_str());
    ASSERT_TRUE(unread);
    EXPECT_EQ(unread->ImportMetadataXml(broken.c_str()), E_IMI_XML_PARSE);
    // An image that was opened but not read has no set, and a failed import must not leave one
    // behind.
    EXPECT_FALSE(MetadataOf(*unread));
}

TEST_F(ImageXml, ImageWithoutASetExportsEmptySections)
{
    CImiPtr<CImiImage> image;
    // Opened without ReadMetadata, so there is no set to export. The export still succeeds and
    // writes the three sections as empty elements, which keeps the structure of the document the
    // same.
    Library().OpenImage(image, CopyOfImage("glider.exv").c_str());
    ASSERT_TRUE(image);
    const std::string document = PathOf("glider.xml");
    ASSERT_EQ(image->ExportMetadataXml(document.c_str()), S_OK);
    const std::string text = ReadWholeFile(document);
    EXPECT_NE(text.find("<FileInfo/>"), std::string::npos);
    EXPECT_NE(text.find("<ExifInfo/>"), std::string::npos);
    EXPECT_NE(text.find("<IptcInfo/>"), std::string::npos);
}

TEST_F(ImageXml, ValueOfTheWrongTypeNameIsParsedAsTheTagsType)
{
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("glider.exv"));
    ASSERT_TRUE(image);
    const std::string document =
        m_folder.Write("orientation.xml", "<ExifExport><ExifInfo><Property Tag=\"/Exif/Image/Orientation\">"
                                          "<type>ascii</type><count>1</count><Value>6</Value></Property>"
                                          "</ExifInfo></ExifExport>");
    // The document calls the value ascii, but the type of the tag decides: "6" is parsed as a
    // 16-bit number and stored as such. A wrong type name alone does not make the import pass a
    // value over.
    ASSERT_EQ(image->ImportMetadataXml(document.c_str()), S_OK);
    CImiPtr<CImiVar> orientation;
    MetadataOf(*image)->GetValue(orientation, IdOf("/Exif/Image/Orientation"));
    ASSERT_TRUE(orientation);
    EXPECT_EQ(orientation->GetType().GetCode(), IMI_TYPE_USHORT);
    u32 value = 0;
    ASSERT_TRUE(orientation->GetULong(&value, 0));
    EXPECT_EQ(value, 6u);
}

} // namespace
