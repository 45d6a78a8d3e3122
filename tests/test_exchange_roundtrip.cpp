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
#include "ExchangeTagValues.h"
#include "ImageFixture.h"
#include "RecordApplier.h"
#include "RecordingExchangeSink.h"
#include "TagIds.h"
#include "TextExchange.h"
#include "XlsWorkbookWriter.h"
#include "XmlExchange.h"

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

    // The library's own road, whose write is refused where Exiv2 would drop
    // metadata the set holds (a maker note's preview pointer, a CRW's maker
    // note): the file stays as the clear left it, and every format's import
    // must be refused the same way.
    void ReferenceRoad(const std::string& path)
    {
        m_expectedImportResult = TakeLibraryXmlRoad(path);
        ASSERT_TRUE(m_expectedImportResult == S_OK || m_expectedImportResult == E_IMI_WRITE_LOST_DATA)
            << m_expectedImportResult;
    }

    std::vector<CString> m_unavailable;
    std::set<std::string> m_tooLongForACell;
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
        m_tooLongForACell = TagsTooLongForACell(FixturePath("images", name));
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
            const TagValues after = Exiv2ValuesOf(path, ids);
            for (u32 id : ids)
            {
                CString tagPath;
                CTagsRegistryServer::NodePath(tagPath, Library().FindTagById(id));
                if (IsWorkbookRoad(road.road) && m_tooLongForACell.count(tagPath.Str()))
                    continue;
                // A value the tag cannot hold is refused and reported, not restored.
                const bool reported = std::find(m_unavailable.begin(), m_unavailable.end(), tagPath) != m_unavailable.end();
                if (after.at(id) != before.at(id) && !reported)
                {
                    EXPECT_EQ(after.at(id), expected.at(id)) << tagPath.Str() << ", before the clear: "
                                                            << ::testing::PrintToString(before.at(id));
                }
            }
        }
    }
    EXPECT_GT(casesRun, 0);
}
