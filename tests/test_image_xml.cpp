#include "ImageFixture.h"
#include "CodePage.h"
#include "ImiVarText.h"

#include <libxml/parser.h>
#include <map>

namespace {

// Whether the value layer reads back the text it gives the value: a fresh value of
// the tag parsed from the text has the same text.
bool TextRoundTrips(const CTagsRegNodeTag& tag, const CString& text)
{
    CImiPtr<CImiVar> parsed;
    CString again;
    return tag.ParseText(parsed, text) && parsed && tag.ToText(parsed, again) && again == text;
}

// The text form of every exportable EXIF and IPTC value of a set, per tag in order;
// tags whose values the value layer cannot read back from their text are left out.
std::map<u32, std::vector<std::string>> ExportableTexts(CImiMetadata& metadata)
{
    std::map<u32, std::vector<std::string>> texts;
    for (CImiMetadata::Position at = metadata.GetFirstPosition(0); at; metadata.GetNextPosition(at, 0))
    {
        const CImiMetadataItem& item = metadata.GetAt(at);
        const u32 group = static_cast<u32>(GroupOfId(item.GetTagId()));
        const CTagsRegNodeTag* tag = CImiLibrary::GetInstance()->FindTagById(item.GetTagId());
        if ((group != IMI_GROUP_EXIF && group != IMI_GROUP_IPTC) || !tag || !item.GetValue() ||
            (tag->GetFlags() & (IMI_TAG_SYSTEM | IMI_TAG_READONLY)))
            continue;
        // A tag whose path names a later tag of the same name cannot be carried by path.
        CString path;
        CTagsRegistryServer::NodePath(path, tag);
        if (CImiLibrary::GetInstance()->TagIdFromPath(path) != item.GetTagId())
            continue;
        CString text;
        if (tag->ToText(item.GetValue(), text) && TextRoundTrips(*tag, CString(ToValidUtf8(text.Str()))))
            texts[item.GetTagId()].push_back(ToValidUtf8(text.Str()));
    }
    // An EXIF tag that a maker note holds twice comes back once.
    for (auto it = texts.begin(); it != texts.end();)
        it = GroupOfId(it->first) == IMI_GROUP_EXIF && it->second.size() > 1 ? texts.erase(it) : std::next(it);
    return texts;
}

class ImageXml : public ImageTest
{
protected:
    // A copy of the fixture, read, with every EXIF and IPTC item taken out of its set.
    CImiPtr<CImiImage> EmptiedCopy(const std::string& name, const std::string& copyName)
    {
        const std::string path = PathOf(copyName);
        WriteBytes(path, ReadBytes(FixturePath("images", name)));
        CImiPtr<CImiImage> image = OpenAndRead(path);
        if (!image)
            return nullptr;
        CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
        for (const u16 group : {u16{IMI_GROUP_EXIF}, u16{IMI_GROUP_IPTC}})
            while (CImiMetadata::Position at = metadata->GetFirstPosition(group))
                metadata->RemoveAt(at);
        return image;
    }
};

TEST_F(ImageXml, ExportThenImportIntoACopyGivesTheSameValues)
{
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage(name));
        ASSERT_TRUE(image);
        const std::string document = PathOf(name + ".xml");
        ASSERT_EQ(image->ExportMetadataXml(document.c_str()), S_OK);
        const auto exported = ExportableTexts(*MetadataOf(*image));

        CImiPtr<CImiImage> copy = EmptiedCopy(name, "copy-" + name);
        ASSERT_TRUE(copy);
        ASSERT_EQ(copy->ImportMetadataXml(document.c_str()), S_OK);
        auto imported = ExportableTexts(*MetadataOf(*copy));
        for (const auto& [tagId, texts] : exported)
            EXPECT_EQ(imported[tagId], texts) << std::hex << tagId;
        // Nothing comes in that the image did not have.
        for (CImiMetadata::Position at = MetadataOf(*copy)->GetFirstPosition(0); at;
             MetadataOf(*copy)->GetNextPosition(at, 0))
            EXPECT_TRUE(MetadataOf(*image)->FindItem(MetadataOf(*copy)->GetAt(at).GetTagId()));
    }
}

TEST_F(ImageXml, ImportedValuesReachTheFileWhenItIsWritten)
{
    const char* name = "Reagan.tiff";
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage(name));
    ASSERT_TRUE(image);
    CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
    ASSERT_EQ(metadata->SetValue(IdOf("/Iptc/Application/Caption"), new CImiVarAscii("AT&T <x> \"q\" 'a'", 0)), 1);
    const std::string document = PathOf("reagan.xml");
    ASSERT_EQ(image->ExportMetadataXml(document.c_str()), S_OK);

    // Into an untouched copy, whose keywords are then rewritten in the same order.
    const std::string copyPath = PathOf("copy.tiff");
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
    EXPECT_EQ(imported.Str(), ToValidUtf8(byline.Str()));
}

TEST_F(ImageXml, TemplateLimitsTheDocument)
{
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("smiley1.jpg"));
    ASSERT_TRUE(image);
    const std::vector<u32> ids{IdOf("/File/Main/FilePath"), IdOf("/Iptc/Application/Keywords"),
                               IdOf("/Exif/Image/Artist")};
    const std::string document = PathOf("smiley.xml");
    ASSERT_EQ(image->ExportMetadataXmlTemplate(document.c_str(), ids), S_OK);
    const std::string text = ReadWholeFile(document);
    EXPECT_NE(text.find("/File/Main/FilePath"), std::string::npos);
    EXPECT_NE(text.find("/Exif/Image/Artist"), std::string::npos);
    EXPECT_EQ(text.find("/File/Main/FileName"), std::string::npos);
    EXPECT_EQ(text.find("/Iptc/Application/Caption"), std::string::npos);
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
    EXPECT_LT(image->ExportMetadataXml(PathOf("missing/smiley.xml").c_str()), 0);
    EXPECT_LT(image->ExportMetadataXmlTemplate(PathOf("missing/smiley.xml").c_str(), {}), 0);

    const std::string broken = m_folder.Write("broken.xml", "<ExifExport><IptcInfo>");
    const u32 before = MetadataOf(*image)->GetCount(0);
    EXPECT_EQ(image->ImportMetadataXml(broken.c_str()), E_IMI_XML_PARSE);
    EXPECT_EQ(MetadataOf(*image)->GetCount(0), before);

    CImiPtr<CImiImage> unread;
    Library().OpenImage(unread, CopyOfImage("glider.exv").c_str());
    ASSERT_TRUE(unread);
    EXPECT_EQ(unread->ImportMetadataXml(broken.c_str()), E_IMI_XML_PARSE);
    EXPECT_FALSE(MetadataOf(*unread));
}

TEST_F(ImageXml, ImageWithoutASetExportsEmptySections)
{
    CImiPtr<CImiImage> image;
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
