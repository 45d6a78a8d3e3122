// Every exchange format, per image and one file for all, over copies of every
// fixture image: export, clear EXIF and IPTC, import, write, and Exiv2 reads for
// every exported tag what it read before the clear, or at least what it reads
// after the library's own per-image XML document took the same road: the
// formats carry the same value texts as that document, so they may lose
// nothing more; what the value texts themselves lose is the library's, and is
// tested there. (The text file and the workbook keep bytes that are not UTF-8
// as they are, where the XML document stores them converted.)
#include "ExcelExchange.h"
#include "ExchangeRecords.h"
#include "ExifGroupMap.h"
#include "ImageFixture.h"
#include "RecordApplier.h"
#include "RecordingExchangeSink.h"
#include "TagIds.h"
#include "TextExchange.h"
#include "XlsWorkbookWriter.h"
#include "CodePage.h"
#include "XmlExchange.h"

#include <map>

namespace {

enum class Road
{
    TextPerImage,
    TextOneFile,
    WorkbookPerImage,
    WorkbookOneFile,
    XmlOneFile,
};

struct RoadCase
{
    Road road;
    const char* name;
};
constexpr RoadCase kRoads[] = {
    {Road::TextPerImage, "text per image"},     {Road::TextOneFile, "text one file"},
    {Road::WorkbookPerImage, "workbook per image"}, {Road::WorkbookOneFile, "workbook one file"},
    {Road::XmlOneFile, "XML one file"},
};

// Exiv2's values of one tag id, every occurrence in order; a fraction as
// numerator and denominator reduced, since a text form gives it back reduced.
using TagValues = std::map<u32, std::vector<std::string>>;

std::string ComparableText(const Exiv2::Value& value)
{
    const Exiv2::TypeId type = value.typeId();
    if (type != Exiv2::unsignedRational && type != Exiv2::signedRational)
        return value.toString();
    std::string text;
    for (long i = 0; i < value.count(); ++i)
    {
        const Exiv2::Rational r = value.toRational(i);
        long long n = r.first;
        long long d = r.second;
        long long a = n < 0 ? -n : n;
        long long b = d < 0 ? -d : d;
        while (b != 0)
        {
            const long long t = a % b;
            a = b;
            b = t;
        }
        if (a > 1)
        {
            n /= a;
            d /= a;
        }
        text += (i ? " " : "") + std::to_string(n) + "/" + std::to_string(d);
    }
    return text;
}

bool IsExiv2Datum(u32 tagId, const Exiv2::Exifdatum& datum)
{
    const char* group = ExifGroupNameOfSubgroup(static_cast<u32>(SubgroupOfId(tagId)));
    return group && datum.groupName() == group && datum.tag() == TagNumberOfId(tagId);
}

TagValues Exiv2ValuesOf(const std::string& path, const std::vector<u32>& tagIds)
{
    TagValues values;
    Exiv2::Image::AutoPtr image = Exiv2Read(path);
    for (u32 tagId : tagIds)
    {
        std::vector<std::string>& list = values[tagId];
        if (GroupOfId(tagId) == IMI_GROUP_EXIF)
        {
            for (const Exiv2::Exifdatum& datum : image->exifData())
                if (IsExiv2Datum(tagId, datum))
                    list.push_back(ComparableText(datum.value()));
        }
        else
            for (const Exiv2::Iptcdatum& datum : image->iptcData())
                if (datum.record() == static_cast<uint16_t>(SubgroupOfId(tagId)) &&
                    datum.tag() == static_cast<uint16_t>(TagNumberOfId(tagId)))
                    list.push_back(ComparableText(datum.value()));
    }
    return values;
}

class ExchangeRoundTrip : public ImageTest
{
protected:
    // The EXIF and IPTC tag ids of the image's block, once each.
    std::vector<u32> ExportedTagIds(const std::string& path)
    {
        std::vector<u32> ids;
        const CImiPtr<CImiMetadata> metadata = ReadMetadataForExport(CString(path));
        if (!metadata)
            return ids;
        for (const ExchangeRecord& record : CollectBlockRecords(*metadata, nullptr))
        {
            const u32 id = IdOf(record.tag);
            if ((GroupOfId(id) == IMI_GROUP_EXIF || GroupOfId(id) == IMI_GROUP_IPTC) &&
                std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
        return ids;
    }

    // False when the format cannot be written, which ends the case for that file.
    static bool ClearExifAndIptc(const std::string& path)
    {
        CImiPtr<CImiImage> image = OpenAndRead(path);
        if (!image || FAILED(image->ClearExif()) || FAILED(image->ClearIptc()))
            return false;
        image->SetMetadata(nullptr);
        return SUCCEEDED(image->WriteMetadataReplacing(false));
    }

    // A workbook cell holds at most CXlsWorkbookWriter::kMaxCellChars characters;
    // a longer value fails the workbook export.
    static bool HasValueTooLongForACell(const std::string& path)
    {
        const CImiPtr<CImiMetadata> metadata = ReadMetadataForExport(CString(path));
        for (const ExchangeRecord& record : CollectBlockRecords(*metadata, nullptr))
        {
            CStringW wide;
            MultiByteToWide(CP_ACP, record.value.GetString(), static_cast<size_t>(record.value.GetLength()), wide);
            if (wide.size() > CXlsWorkbookWriter::kMaxCellChars)
                return true;
        }
        return false;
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
            ASSERT_EQ(ExportImageWorkbook(CString(path), *metadata, options, sink), m_expectedWorkbookResult);
            break;
        case Road::TextOneFile:
            ASSERT_EQ(ExportSingleText(files, CString(exchangePath), options, sink), S_OK);
            break;
        case Road::WorkbookOneFile:
            ASSERT_EQ(ExportSingleWorkbook(files, CString(exchangePath), options, sink), m_expectedWorkbookResult);
            break;
        case Road::XmlOneFile:
            ASSERT_EQ(ExportSingleXml(files, CString(exchangePath), options, sink), S_OK);
            break;
        }
        EXPECT_TRUE(sink.messages.empty());
    }

    void Import(Road road, const std::string& path, const std::string& exchangePath)
    {
        CRecordingExchangeSink sink;
        CUnavailableTags unavailable;
        const ExchangeOptions options{nullptr, false};
        const std::vector<CString> listed{CString(path)};
        if (road == Road::TextPerImage || road == Road::WorkbookPerImage)
        {
            CImiPtr<CImiImage> image = OpenAndRead(path);
            ASSERT_TRUE(image);
            CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
            std::vector<CString> tags;
            std::vector<CString> values;
            if (road == Road::TextPerImage)
                ASSERT_EQ(ImportTextIntoMetadata(CString(path + ".txt"), *metadata, tags, values, unavailable), S_OK);
            else
            {
                ASSERT_EQ(ReadWorkbookForImport(CString(path + ".xls"), sink, tags, values), S_OK);
                ApplyImportedPairs(*metadata, tags, values, unavailable);
            }
            ASSERT_EQ(image->WriteMetadataReplacing(false), m_expectedImportResult);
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

    // The library's own road: the image's XML document, exported and imported back.
    // Its write is refused where Exiv2 would drop metadata the set holds (a maker
    // note's preview pointer, a CRW's maker note): the file stays as the clear
    // left it, and every format's import must be refused the same way.
    void ReferenceRoad(const std::string& path)
    {
        const std::string document = path + ".xml";
        {
            CImiPtr<CImiImage> image = OpenAndRead(path);
            ASSERT_TRUE(image);
            ASSERT_EQ(image->ExportMetadataXml(document.c_str()), S_OK);
        }
        ASSERT_TRUE(ClearExifAndIptc(path));
        CImiPtr<CImiImage> image = OpenAndRead(path);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->ImportMetadataXml(document.c_str()), S_OK);
        m_expectedImportResult = image->WriteMetadataReplacing(false);
        ASSERT_TRUE(m_expectedImportResult == S_OK || m_expectedImportResult == E_IMI_WRITE_LOST_DATA)
            << m_expectedImportResult;
    }

    std::vector<CString> m_unavailable;
    HRESULT m_expectedWorkbookResult = S_OK;
    HRESULT m_expectedImportResult = S_OK;
};

}  // namespace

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
        const TagValues before = Exiv2ValuesOf(reference, ids);
        ReferenceRoad(reference);
        const TagValues expected = Exiv2ValuesOf(reference, ids);
        const bool tooLongForAWorkbook = HasValueTooLongForACell(FixturePath("images", name));
        for (const RoadCase& road : kRoads)
        {
            SCOPED_TRACE(name + ", " + road.name);
            const std::string path = PathOf("copy-" + name);
            WriteBytes(path, ReadBytes(FixturePath("images", name)));
            const std::string exchangePath = PathOf("exchange.out");
            m_expectedWorkbookResult = tooLongForAWorkbook ? E_WORKBOOK_ROW_REFUSED : S_OK;
            Export(road.road, path, exchangePath);
            // The rows that fit were written, but this file cannot take the road whole.
            if (IsWorkbookRoad(road.road) && tooLongForAWorkbook)
                continue;
            ASSERT_TRUE(ClearExifAndIptc(path));
            Import(road.road, path, exchangePath);
            ++casesRun;
            const TagValues after = Exiv2ValuesOf(path, ids);
            for (u32 id : ids)
            {
                CString tagPath;
                CTagsRegistryServer::NodePath(tagPath, Library().FindTagById(id));
                if (after.at(id) != before.at(id))
                {
                    EXPECT_EQ(after.at(id), expected.at(id)) << tagPath.Str() << ", before the clear: "
                                                            << ::testing::PrintToString(before.at(id));
                }
            }
        }
    }
    EXPECT_GT(casesRun, 0);
}
