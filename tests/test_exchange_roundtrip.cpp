// Every exchange format, per image and one file for all, over copies of every
// fixture image: export, clear EXIF and IPTC, import, write, and Exiv2 reads for
// every exported tag what it read before the clear, or at least what it reads
// after the library's own per-image XML document took the same road: the
// formats carry the same value texts as that document, so they may lose
// nothing more; what the value texts themselves lose is the library's, and is
// tested there. (The text file and the workbook keep bytes that are not UTF-8
// as they are, where the XML document stores them converted.)
#include "CodePage.h"
#include "ExcelExchange.h"
#include "ExchangeRecords.h"
#include "ExchangeTagValues.h"
#include "ImageFixture.h"
#include "RecordApplier.h"
#include "RecordingExchangeSink.h"
#include "TagIds.h"
#include "TextExchange.h"
#include "XlsWorkbookWriter.h"
#include "XmlExchange.h"

#include "ImiLayoutTags.h"
#include "ImiVarExiv2.h"
#include "MetadataKeys.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

enum class Road
{
    TextPerImage,
    TextOneFile,
    WorkbookPerImage,
    WorkbookOneFile,
    XmlOneFile,
    XmlPerImage,
};

struct RoadCase
{
    Road road;
    const char* name;
};
// The per-image XML road first: the others are judged against it.
constexpr RoadCase kRoads[] = {
    {Road::XmlPerImage, "XML per image"},
    {Road::TextPerImage, "text per image"},     {Road::TextOneFile, "text one file"},
    {Road::WorkbookPerImage, "workbook per image"}, {Road::WorkbookOneFile, "workbook one file"},
    {Road::XmlOneFile, "XML one file"},
};

class ExchangeRoundTrip : public ImageTest
{
protected:
    // The tags whose value is longer than a workbook cell holds: the workbook
    // exports leave them out and say so in the log.
    static std::set<std::string> TagsTooLongForACell(const std::string& path)
    {
        std::set<std::string> tags;
        for (const ExchangeRecord& record : CollectBlockRecords(*ReadMetadataForExport(CString(path)), nullptr))
            if (!CXlsWorkbookWriter::FitsInCell(record.value))
                tags.insert(record.tag.Str());
        return tags;
    }

    static bool IsWorkbookRoad(Road road) { return road == Road::WorkbookPerImage || road == Road::WorkbookOneFile; }

    void Export(Road road, const std::string& path, const std::string& exchangePath)
    {
        CRecordingExchangeSink sink;
        const ExchangeOptions options{nullptr, false};
        const std::vector<CString> files{CString(path)};
        const CImiPtr<CImiMetadata> metadata = ReadMetadataForExport(CString(path));
        ASSERT_TRUE(metadata);
        switch (road)
        {
        case Road::TextPerImage:
            ASSERT_EQ(ExportImageText(CString(path), *metadata, options), S_OK);
            break;
        case Road::WorkbookPerImage:
            ASSERT_EQ(ExportImageWorkbook(CString(path), *metadata, options, sink), S_OK);
            break;
        case Road::TextOneFile:
            ASSERT_EQ(ExportSingleText(files, CString(exchangePath), options, sink), S_OK);
            break;
        case Road::WorkbookOneFile:
            ASSERT_EQ(ExportSingleWorkbook(files, CString(exchangePath), options, sink), S_OK);
            break;
        case Road::XmlOneFile:
            ASSERT_EQ(ExportSingleXml(files, CString(exchangePath), options, sink), S_OK);
            break;
        case Road::XmlPerImage:
        {
            CImiPtr<CImiImage> image = OpenAndRead(path);
            ASSERT_TRUE(image);
            ASSERT_EQ(image->ExportMetadataXml((path + ".xml").c_str()), S_OK);
            break;
        }
        }
        EXPECT_TRUE(sink.messages.empty());
        if (IsWorkbookRoad(road))
        {
            for (const std::string& tag : m_tooLongForACell)
                EXPECT_NE(sink.log.find(tag), std::string::npos) << tag;
        }
    }

    void Import(Road road, const std::string& path, const std::string& exchangePath)
    {
        CRecordingExchangeSink sink;
        CUnavailableTags unavailable;
        const ExchangeOptions options{nullptr, false};
        const std::vector<CString> listed{CString(path)};
        if (road == Road::TextPerImage || road == Road::WorkbookPerImage || road == Road::XmlPerImage)
        {
            CImiPtr<CImiImage> image = OpenAndRead(path);
            ASSERT_TRUE(image);
            CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
            std::vector<CString> tags;
            std::vector<CString> values;
            if (road == Road::TextPerImage)
                ASSERT_EQ(ImportTextIntoMetadata(CString(path + ".txt"), *metadata, tags, values, unavailable), S_OK);
            else if (road == Road::WorkbookPerImage)
            {
                ASSERT_EQ(ReadWorkbookForImport(CString(path + ".xls"), sink, tags, values), S_OK);
                ApplyImportedPairs(*metadata, tags, values, unavailable);
            }
            else
            {
                std::vector<CString> refused;
                ASSERT_EQ(image->ImportMetadataXml((path + ".xml").c_str(), &refused), S_OK);
                for (const CString& tag : refused)
                    unavailable.Add(tag);
            }
            image->AllowLeavingOutAddedTags(true);
            ASSERT_EQ(image->WriteMetadataReplacing(false), m_expectedImportResult);
            unavailable.AddLeftOut(*image);
        }
        else
        {
            HRESULT hr = E_FAIL;
            if (road == Road::TextOneFile)
                hr = ImportSingleText(CString(exchangePath), listed, options, sink, unavailable);
            else if (road == Road::WorkbookOneFile)
                hr = ImportSingleWorkbook(CString(exchangePath), listed, options, sink, unavailable);
            else
                hr = ImportSingleXml(CString(exchangePath), listed, options, sink, unavailable);
            ASSERT_EQ(hr, m_expectedImportResult) << sink.log;
            if (hr == S_OK)
            {
                EXPECT_NE(sink.log.find("Import complited successfully!"), std::string::npos) << sink.log;
            }
        }
        m_unavailable = unavailable.Paths();
    }

    // The tag ids the last import named as not available.
    std::set<u32> UnavailableIds() const
    {
        std::set<u32> ids;
        for (const CString& path : m_unavailable)
            ids.insert(Library().TagIdOfExchangePath(path));
        return ids;
    }

    std::vector<CString> m_unavailable;
    std::set<std::string> m_tooLongForACell;
    const HRESULT m_expectedImportResult = S_OK;
};

}  // namespace

// Whether the key's tag is one that an import writes: not the file's layout,
// which a rebuild makes anew, nor a ReadOnly tag, nor a System one, which no
// export writes.
bool IsImportedKey(const std::string& key)
{
    const u32 id = TagIdOfMetadataKey(key);
    const CTagsRegNodeTag* tag = CImiLibrary::GetInstance()->FindTagById(id);
    return !IsFileLayoutTag(id) && !(tag && (tag->GetFlags() & (IMI_TAG_READONLY | IMI_TAG_SYSTEM)));
}

// Whether the exports leave the datum out: without a value text, or of a type the
// library has none for (Exiv2's float and double).
bool HasNothingToExport(const std::string& forms)
{
    const std::string type = forms.substr(0, forms.find(' '));
    return type == "Float" || type == "Double" || forms.substr(forms.find(' ', forms.find(' ') + 1) + 1).empty();
}

// The keys a write adds: the derived Aperture and the GPS defaults.
const std::set<std::string> kDerivedKeys{"Exif.Photo.ApertureValue", "Exif.GPSInfo.GPSVersionID",
                                         "Exif.GPSInfo.GPSMapDatum"};

std::string TypeOfForm(const std::string& form) { return form.substr(0, form.find(' ')); }

// The value of a form without its type and count.
std::string ValueOfForm(const std::string& form)
{
    const size_t count = form.find(' ');
    const size_t value = count == std::string::npos ? count : form.find(' ', count + 1);
    return value == std::string::npos ? std::string() : form.substr(value + 1);
}

// A text or workbook record carries no type: into a cleared file, the value of a
// tag the file held in another type than the catalogue's comes back in the
// catalogue's type, or as its text reads in the type a parse gives it (Exiv2
// rebuilds a DNG's private data from its maker note when it is not the file's
// undefined bytes).
bool CameBackAsItsText(const std::string& key, const std::vector<std::string>& back,
                       const std::vector<std::string>& before)
{
    const CTagsRegNodeTag* tag = CImiLibrary::GetInstance()->FindTagById(TagIdOfMetadataKey(key));
    // A tag the catalogue lacks takes Exiv2's type for it.
    Exiv2::TypeId type = Exiv2::ExifKey(key).defaultTypeId();
    if ((tag && !TypeToExiv2(static_cast<u16>(tag->GetType()), &type)) || back.size() != before.size() ||
        TypeOfForm(before[0]) == Exiv2::TypeInfo::typeName(type))
        return false;
    if (TypeOfForm(back[0]) == Exiv2::TypeInfo::typeName(type))
        return true;
    for (size_t i = 0; i < back.size(); ++i)
        if (ValueOfForm(back[i]) != ValueOfForm(before[i]))
            return false;
    return true;
}

// Whether the datum's form holds numbers in another type than the numbers its
// catalogued tag has (undefined bytes count as numbers).
bool IsNumbersOfAnotherType(const std::string& key, const std::string& form)
{
    static const std::set<std::string> numbers{"Byte",  "SByte", "Short",    "SShort",    "Long",
                                               "SLong", "Rational", "SRational", "Undefined"};
    const CTagsRegNodeTag* tag = CImiLibrary::GetInstance()->FindTagById(TagIdOfMetadataKey(key));
    Exiv2::TypeId type;
    if (!tag || !TypeToExiv2(static_cast<u16>(tag->GetType()), &type))
        return false;
    const std::string tagType = Exiv2::TypeInfo::typeName(type);
    return TypeOfForm(form) != tagType && numbers.count(TypeOfForm(form)) && numbers.count(tagType);
}

std::string Shown(const std::vector<std::string>& forms)
{
    return forms.empty() ? "<none>" : forms[0].substr(0, 100);
}

// Export, Clear Exif and IPTC, import, in every format: no file is refused, and
// no key is lost that Exiv2's own extract, delete and insert road keeps, but for
// the file's layout (which a rebuild makes anew, the thumbnail's place among it),
// ReadOnly tags and the tags the import names as not available. A key comes back
// as Exiv2 read it before (type, count, value), or as the library's own
// per-image XML road gives it back, whose document carries the same value texts:
// what the texts themselves lose is tested with the values. Nothing comes in that
// the file did not hold, but what every write adds.
TEST_F(ExchangeRoundTrip, EveryExportedTagComesBackInEveryFormat)
{
    int casesRun = 0;
    for (const std::string& name : FixtureNames("images"))
    {
        const std::string reference = CopyOf("images", name);
        const std::vector<u32> ids = ExportedTagIds(reference);
        const std::string probe = PathOf("probe-" + name);
        WriteBytes(probe, ReadBytes(reference));
        // A format Exiv2 cannot write takes no import.
        if (ids.empty() || !ClearExifAndIptc(probe))
            continue;
        const KeyDatums before = Exiv2DatumsOf(reference);
        const std::string exiv2Copy = PathOf("exiv2-" + name);
        WriteBytes(exiv2Copy, ReadBytes(reference));
        ASSERT_TRUE(TakeExiv2Road(exiv2Copy)) << name;
        const KeyDatums afterExiv2 = Exiv2DatumsOf(exiv2Copy);
        KeyDatums afterXml;
        m_tooLongForACell = TagsTooLongForACell(FixturePath("images", name));
        std::set<u32> tooLongIds;
        for (const std::string& tag : m_tooLongForACell)
            tooLongIds.insert(Library().TagIdOfExchangePath(tag.c_str()));
        for (const RoadCase& road : kRoads)
        {
            SCOPED_TRACE(name + ", " + road.name);
            const std::string path = PathOf("copy-" + name);
            WriteBytes(path, ReadBytes(FixturePath("images", name)));
            const std::string exchangePath = PathOf("exchange.out");
            Export(road.road, path, exchangePath);
            ASSERT_TRUE(ClearExifAndIptc(path));
            Import(road.road, path, exchangePath);
            ++casesRun;
            const KeyDatums after = Exiv2DatumsOf(path);
            if (road.road == Road::XmlPerImage)
                afterXml = after;
            const std::set<u32> unavailable = UnavailableIds();
            const bool typeless = road.road != Road::XmlOneFile && road.road != Road::XmlPerImage;
            std::vector<std::string> changed;
            for (const auto& [key, forms] : before)
            {
                const u32 id = TagIdOfMetadataKey(key);
                // The XML document names each value's type: a tag held in numbers of
                // another type than the catalogue's numbers comes back in that type.
                if (unavailable.count(id) && !typeless && IsNumbersOfAnotherType(key, forms[0]))
                    changed.push_back(key + ": named not available, " + Shown(forms));
                if (unavailable.count(id) || !IsImportedKey(key) || (IsWorkbookRoad(road.road) && tooLongIds.count(id)))
                    continue;
                if (!after.count(key))
                {
                    if (afterExiv2.count(key) && !HasNothingToExport(forms[0]))
                        changed.push_back(key + ": lost");
                    continue;
                }
                if (std::find(ids.begin(), ids.end(), id) == ids.end())
                    continue;
                const std::vector<std::string>& back = after.at(key);
                const std::vector<std::string> viaXml = afterXml.count(key) ? afterXml.at(key) : forms;
                if (back != forms && back != viaXml && !(typeless && CameBackAsItsText(key, back, forms)))
                    changed.push_back(key + ": " + Shown(back) + " | before: " + Shown(forms));
            }
            for (const auto& [key, forms] : after)
                if (!before.count(key) && !kDerivedKeys.count(key))
                    changed.push_back(key + ": added");
            EXPECT_EQ(changed, std::vector<std::string>());
        }
    }
    EXPECT_GT(casesRun, 0);
}

// An unchanged export and import, in every format, changes no key of any
// fixture (type, count, value), but for what every write adds and where a
// rebuild puts the blocks (the layout, and so the maker note's own bytes).
bool IsWhereABlockLies(const std::string& key)
{
    return IsFileLayoutTag(TagIdOfMetadataKey(key)) || key == "Exif.Photo.MakerNote";
}

// The workbook holds text as UTF-16: an IPTC text that is not UTF-8 is judged by
// its characters, its bytes by the workbook import's own tests.
std::vector<std::string> AsWorkbookText(const std::string& key, std::vector<std::string> forms)
{
    if (key.compare(0, 5, "Iptc.") == 0)
        for (std::string& form : forms)
            form = ToValidUtf8(ValueOfForm(form));
    return forms;
}

TEST_F(ExchangeRoundTrip, UnchangedExportAndImportChangeNothingInEveryFormat)
{
    int casesRun = 0;
    for (const std::string& name : FixtureNames("images"))
    {
        const std::string probe = PathOf("probe-" + name);
        WriteBytes(probe, ReadBytes(FixturePath("images", name)));
        // A format Exiv2 cannot write takes no import.
        if (ExportedTagIds(probe).empty() || !ClearExifAndIptc(probe))
            continue;
        const KeyDatums before = Exiv2DatumsOf(FixturePath("images", name));
        // A value too long for a workbook cell is left out of the workbook, and so kept.
        m_tooLongForACell = TagsTooLongForACell(FixturePath("images", name));
        for (const RoadCase& road : kRoads)
        {
            SCOPED_TRACE(name + ", " + road.name);
            const std::string path = PathOf("copy-" + name);
            WriteBytes(path, ReadBytes(FixturePath("images", name)));
            const std::string exchangePath = PathOf("exchange.out");
            Export(road.road, path, exchangePath);
            Import(road.road, path, exchangePath);
            ++casesRun;
            EXPECT_EQ(m_unavailable, std::vector<CString>());
            const KeyDatums after = Exiv2DatumsOf(path);
            std::vector<std::string> changed;
            for (const auto& [key, forms] : before)
                if ((!after.count(key) ||
                     (after.at(key) != forms && !(IsWorkbookRoad(road.road) &&
                                                  AsWorkbookText(key, after.at(key)) == AsWorkbookText(key, forms)))) &&
                    !IsWhereABlockLies(key))
                    changed.push_back(key + ": " + Shown(after.count(key) ? after.at(key) : std::vector<std::string>()) +
                                      " | before: " + Shown(forms));
            for (const auto& [key, forms] : after)
                if (!before.count(key) && !kDerivedKeys.count(key))
                    changed.push_back(key + ": added");
            EXPECT_EQ(changed, std::vector<std::string>());
        }
    }
    EXPECT_GT(casesRun, 0);
}

// Pointers and offsets into the file are passed over by every import (neither set
// nor named as not available); values that share their names elsewhere are not.
TEST_F(ExchangeRoundTrip, PointersAndOffsetsAreNeverImported)
{
    const struct
    {
        const char* key;
        bool layout;
    } cases[] = {
        {"Exif.Image.ExifTag", true},           {"Exif.Image.GPSTag", true},
        {"Exif.Photo.InteroperabilityTag", true}, {"Exif.Image.SubIFDs", true},
        {"Exif.Image.StripOffsets", true},      {"Exif.Image.TileByteCounts", true},
        {"Exif.Thumbnail.JPEGInterchangeFormat", true}, {"Exif.Thumbnail.JPEGInterchangeFormatLength", true},
        {"Exif.Nikon3.Preview", true},          {"Exif.NikonPreview.JPEGInterchangeFormat", true},
        {"Exif.Olympus.CameraSettings", true},  {"Exif.OlympusCs.PreviewImageStart", true},
        {"Exif.Minolta.ThumbnailOffset", true}, {"Exif.Pentax.PreviewOffset", true},
        {"Exif.MakerNote.Offset", true},
        {"Exif.Canon.CameraSettings", false},   {"Exif.Nikon3.ImageProcessing", false},
        {"Exif.Photo.FocalLength", false},      {"Exif.Image.ImageWidth", false},
        {"Exif.Photo.OffsetTime", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsFileLayoutTag(TagIdOfMetadataKey(c.key)), c.layout) << c.key;

    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("exiv2-nikon-d70.jpg"));
    ASSERT_TRUE(image);
    CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
    const u32 preview = TagIdOfMetadataKey("Exif.Nikon3.Preview");
    const CString previewPath = Library().ExchangePathOf(preview);
    ASSERT_FALSE(previewPath.IsEmpty());
    CUnavailableTags unavailable;
    ApplyRecordsToMetadata(*metadata, {{previewPath, "4"}, {"/Exif/Image/Artist", "Somebody"}}, unavailable);
    EXPECT_TRUE(unavailable.Paths().empty());
    const CImiMetadata::Position at = metadata->FindItem(preview);
    EXPECT_TRUE(!at || !metadata->GetAt(at).IsModified());
    const CImiMetadata::Position artist = metadata->FindItem(IdOf("/Exif/Image/Artist"));
    ASSERT_TRUE(artist);
    EXPECT_TRUE(metadata->GetAt(artist).IsModified());
}
