// What the exports write: the block rule, the one-file layouts, and the
// failures they report.
#include "AppMessages.h"
#include "CodePage.h"
#include "ExcelExchange.h"
#include "ExchangeRecords.h"
#include "ImageFixture.h"
#include "RecordingExchangeSink.h"
#include "TagIds.h"
#include "TextExchange.h"
#include "TextExchangeFile.h"
#include "XlsWorkbookReader.h"
#include "XlsWorkbookWriter.h"

#include <exiv2/exiv2.hpp>
#include <map>
#include "XmlExchange.h"

namespace {

class ExchangeExport : public ImageTest
{
protected:
    // Returns the bytes unchanged, so the expected texts must spell out each CR LF.
    std::string ReadText(const std::string& path) const
    {
        const std::vector<unsigned char> bytes = ReadBytes(path);
        return std::string(bytes.begin(), bytes.end());
    }

    // Collects the log, steps, starts and ends of all exports run in one test. Counts therefore
    // add up over several calls unless a test clears them.
    CRecordingExchangeSink m_sink;
    // The null tag list means no template: the export takes its records by the block rule.
    const ExchangeOptions m_options{nullptr, false};
};

}  // namespace

TEST_F(ExchangeExport, BlockHoldsFileThenExifThenIptcWithoutSystemOrXmpTags)
{
    const std::string path = CopyOfImage("exiv2.dc.dwc.i18n.jpg");
    const CImiPtr<CImiMetadata> metadata = ReadMetadataForExport(CString(path));
    ASSERT_TRUE(metadata);
    const ExchangeRecords block = CollectBlockRecords(*metadata, nullptr);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(block.front().tag, "/File/Main/FilePath");
    EXPECT_EQ(block.front().value, path);
    // Group ids may stay equal or rise from record to record but not fall, which is how the File,
    // Exif, Iptc order is checked.
    int lastGroup = IMI_GROUP_FILE;
    for (const ExchangeRecord& record : block)
    {
        const u32 id = IdOf(record.tag);
        ASSERT_NE(id, 0u) << record.tag.Str();
        EXPECT_GE(GroupOfId(id), lastGroup) << record.tag.Str();
        EXPECT_NE(GroupOfId(id), IMI_GROUP_XMP) << record.tag.Str();
        EXPECT_EQ(Library().TagFlags(id) & IMI_TAG_SYSTEM, 0u) << record.tag.Str();
        lastGroup = GroupOfId(id);
    }
}

TEST_F(ExchangeExport, TemplateGivesOneRecordPerUsableTagAndEmptyValuesForMissingOnes)
{
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    // Four ids but three lines expected: the last id belongs to no usable tag and is dropped,
    // while the caption, which the image lacks, keeps its line with an empty value.
    const std::vector<u32> ids = {IdOf("/File/Main/FilePath"), IdOf("/Exif/Image/Make"),
                                  IdOf("/Iptc/Application/Caption"), 0x0AAAAAAA};
    // The options hold only a pointer to the list, so ids has to outlive them.
    const ExchangeOptions options{&ids, false};
    const CImiPtr<CImiMetadata> metadata = ReadMetadataForExport(CString(path));
    ASSERT_EQ(ExportImageText(CString(path), *metadata, options), S_OK);
    EXPECT_EQ(ReadText(path + ".txt"), "\"/File/Main/FilePath\", \"" + path +
                                           "\"\r\n\"/Exif/Image/Make\", \"NIKON CORPORATION\"\r\n"
                                           "\"/Iptc/Application/Caption\", \"\"\r\n");
}

// Runs the same three files and two tags through text, workbook and XML, with the unreadable file
// in the middle to show that the export goes on past it.
TEST_F(ExchangeExport, OneFileFormsFollowEachBlockWithItsSeparator)
{
    const std::string a = CopyOfImage("exiv2-nikon-d70.jpg");
    const std::string b = CopyOfImage("exiv2-canon-eos-300d.jpg");
    const std::vector<CString> files = {CString(a), CString(PathOf("not-an-image.jpg")), CString(b)};
    const std::vector<u32> ids = {IdOf("/File/Main/FilePath"), IdOf("/Exif/Image/Model")};
    const ExchangeOptions options{&ids, false};

    ASSERT_EQ(ExportSingleText(files, CString(PathOf("all.txt")), options, m_sink), S_OK);
    EXPECT_EQ(ReadText(PathOf("all.txt")),
              "\"/File/Main/FilePath\", \"" + a + "\"\r\n\"/Exif/Image/Model\", \"NIKON D70\"\r\n\r\n" +
                  "\"/File/Main/FilePath\", \"" + b + "\"\r\n\"/Exif/Image/Model\", \"Canon EOS 300D DIGITAL\"\r\n\r\n");
    // The file that cannot be opened takes no step and no log line.
    EXPECT_EQ(m_sink.steps, 2);
    EXPECT_EQ(m_sink.log, a + "\r\n" + b + "\r\n");
    ASSERT_EQ(m_sink.starts.size(), 1u);
    // The announced count is that of the files listed, so it is 3 although only two steps follow.
    EXPECT_EQ(m_sink.starts[0].count, 3);
    EXPECT_EQ(m_sink.starts[0].workId, WORK_EXPORT_CSV);

    ASSERT_EQ(ExportSingleWorkbook(files, CString(PathOf("all.xls")), options, m_sink), S_OK);
    XlsRows rows;
    ASSERT_EQ(ReadXlsSheet(PathOf("all.xls").c_str(), "Vellumar", &rows), XlsReadStatus::Ok);
    std::vector<std::vector<std::string>> texts;
    // A row holds just the cells that exist; absent ones are read as empty text so that separator
    // rows can be compared too.
    for (const XlsRow& row : rows)
    {
        texts.emplace_back();
        for (unsigned column : {0u, 1u})
            texts.back().push_back(row.count(column) ? row.at(column).Str() : "");
    }
    // One header row for the whole sheet, then a blank row after each image, the last one
    // included.
    EXPECT_EQ(texts, (std::vector<std::vector<std::string>>{{"Tag", "ValueOfTag"},
                                                            {"/File/Main/FilePath", a},
                                                            {"/Exif/Image/Model", "NIKON D70"},
                                                            {"", ""},
                                                            {"/File/Main/FilePath", b},
                                                            {"/Exif/Image/Model", "Canon EOS 300D DIGITAL"},
                                                            {"", ""}}));

    ASSERT_EQ(ExportSingleXml(files, CString(PathOf("all.xml")), options, m_sink), S_OK);
    const std::string xml = ReadText(PathOf("all.xml"));
    EXPECT_NE(xml.find("<ExifExport ver=\"2.0\" program=\"Vellumar\" ProgramVersion=\"2.0\" Firm=\"Ferncroft\">"),
              std::string::npos);
    size_t at = 0;
    // Each search starts where the last hit lies. Neighbouring names differ, so none matches
    // itself again, and the second FileInfo must come after the first IptcInfo. That name is left
    // without its closing bracket, so an element with attributes or no content matches too.
    for (const char* section : {"<FileInfo>", "<ExifInfo>", "<IptcInfo", "<FileInfo>", "<ExifInfo>", "<IptcInfo"})
    {
        at = xml.find(section, at);
        ASSERT_NE(at, std::string::npos) << section;
    }
}

TEST_F(ExchangeExport, EmptySelectionWritesAnEmptyFileAndEndsWell)
{
    ASSERT_EQ(ExportSingleText({}, CString(PathOf("none.txt")), m_options, m_sink), S_OK);
    // No images means no bytes at all in the text form, whereas the XML form still writes its root
    // element, closed in itself.
    EXPECT_EQ(ReadText(PathOf("none.txt")), "");
    ASSERT_EQ(ExportSingleXml({}, CString(PathOf("none.xml")), m_options, m_sink), S_OK);
    EXPECT_NE(ReadText(PathOf("none.xml")).find("Firm=\"Ferncroft\"/>"), std::string::npos);
    ASSERT_EQ(m_sink.ends.size(), 2u);
    EXPECT_EQ(m_sink.ends[0].result, S_OK);
    EXPECT_EQ(m_sink.ends[0].workId, WORK_EXPORT_CSV);
    EXPECT_EQ(m_sink.ends[1].workId, WORK_EXPORT_XML);
}

TEST_F(ExchangeExport, WorkbookHeldOpenElsewhereIsNotTouched)
{
    // The target holds plain text, so any write to it would show.
    const std::string target = m_folder.Write("held.xls", "someone's workbook");
    // The name LibreOffice gives its lock file; the second half of the test uses the "~$" prefix
    // of Microsoft Office. Either one beside the target must stop the export.
    m_folder.Write(".~lock.held.xls#", "lock");
    const std::string a = CopyOfImage("exiv2-nikon-d70.jpg");
    EXPECT_EQ(ExportSingleWorkbook({CString(a)}, CString(target), m_options, m_sink), E_FILE_IN_USE);
    EXPECT_EQ(ReadText(target), "someone's workbook");
    // The refusal comes before the work is announced, so the sink sees a log line but no start.
    EXPECT_TRUE(m_sink.starts.empty());
    EXPECT_EQ(m_sink.log, "Error(0x80040905): The program cannot access the file " + target +
                              "\r\nThis file should be closed.");
    const std::string beside = m_folder.Write("exiv2-nikon-d70.jpg.xls", "old");
    m_folder.Write("~$exiv2-nikon-d70.jpg.xls", "lock");
    const CImiPtr<CImiMetadata> metadata = ReadMetadataForExport(CString(a));
    // The per-image export builds its target from the image's name plus .xls and obeys the same
    // rule.
    EXPECT_EQ(ExportImageWorkbook(CString(a), *metadata, m_options, m_sink), E_FILE_IN_USE);
    EXPECT_EQ(ReadText(beside), "old");
}

TEST_F(ExchangeExport, SheetThatCannotHoldEveryRowFailsTheExport)
{
    // Just enough copies of one image (its rows and a separator each) to pass
    // the 65,536 rows of a sheet by one.
    const CString image(CopyOfImage("exiv2-nikon-d70.jpg"));
    const size_t rowsPerImage = CollectBlockRecords(*ReadMetadataForExport(image), nullptr).size() + 1;
    // One row goes to the header, and the division rounds down. With 100 rows per image, 655
    // copies would take 65,501 rows with the header and fit, while 656 would need 65,601.
    const size_t fit = (65536 - 1) / rowsPerImage;
    std::vector<CString> files(fit, image);
    ASSERT_EQ(ExportSingleWorkbook(files, CString(PathOf("fits.xls")), m_options, m_sink), S_OK);
    // Adds a single copy, so the two exports differ only in crossing the sheet's limit.
    files.resize(fit + 1, image);
    EXPECT_EQ(ExportSingleWorkbook(files, CString(PathOf("full.xls")), m_options, m_sink), E_WORKBOOK_ROW_REFUSED);
    ASSERT_EQ(m_sink.ends.size(), 2u);
    EXPECT_EQ(m_sink.ends[1].result, E_WORKBOOK_ROW_REFUSED);
    // A failed export leaves no workbook and no temporary file behind.
    EXPECT_EQ(m_folder.NamesStartingWith("full"), std::vector<std::string>{});
    EXPECT_EQ(m_folder.NamesStartingWith("IMI"), std::vector<std::string>{});
}

TEST_F(ExchangeExport, EveryFixtureBlockReadsBackFromItsWorkbookTextForText)
{
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        const std::string path = CopyOfImage(name);
        const CImiPtr<CImiMetadata> metadata = ReadMetadataForExport(CString(path));
        // Fixtures that give no metadata have nothing to export and are passed over.
        if (!metadata)
            continue;
        ASSERT_EQ(ExportImageWorkbook(CString(path), *metadata, m_options, m_sink), S_OK);
        std::vector<std::pair<std::string, std::string>> written = {{"Tag", "ValueOfTag"}};
        // Builds the expected rows in export order. A value too long for a cell is not expected in
        // the sheet, but its tag must be named in the log.
        for (const ExchangeRecord& record : CollectBlockRecords(*metadata, nullptr))
            if (CXlsWorkbookWriter::FitsInCell(record.value))
                written.emplace_back(record.tag.Str(), record.value.Str());
            else
                EXPECT_NE(m_sink.log.find(record.tag.Str()), std::string::npos);
        XlsRows rows;
        ASSERT_EQ(ReadXlsSheet((path + ".xls").c_str(), "Vellumar", &rows), XlsReadStatus::Ok);
        std::vector<std::pair<std::string, std::string>> read;
        for (const XlsRow& row : rows)
            read.emplace_back(row.count(0) ? row.at(0).Str() : "", row.count(1) ? row.at(1).Str() : "");
        // Texts that are not UTF-8 are written as cp1252 and read back as UTF-8.
        for (auto& pair : written)
            pair.second = ToValidUtf8(pair.second);
        // Stops here on a different row count, as the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(read.size(), written.size());
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i], written[i]) << i;
    }
}

TEST_F(ExchangeExport, ValueLongerThanACellIsLeftOutAndLoggedAndTheRestWritten)
{
    // A TIFF, since a JPEG's EXIF block is too small for these values.
    const std::string a = CopyOfImage("Reagan.tiff");
    {
        // The inner block ends the Exiv2 image's life before the export opens the same file.
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(a);
        image->readMetadata();
        // 40,000 characters are over the 32,767 of a cell, while the artist below has exactly the
        // limit and must still be written whole.
        image->exifData()["Exif.Image.ImageDescription"] = std::string(40000, 'd');
        image->exifData()["Exif.Image.Artist"] = std::string(CXlsWorkbookWriter::kMaxCellChars, 'a');
        image->writeMetadata();
    }
    const CImiPtr<CImiMetadata> metadata = ReadMetadataForExport(CString(a));
    ASSERT_TRUE(metadata);
    size_t rowCount = 0;
    // Maps each tag to the length of its value and, as a side effect, sets rowCount. The count is
    // kept apart because rows with the same first cell, such as separators, fall together in the
    // map.
    const auto tagsOf = [&rowCount](const std::string& path) {
        XlsRows rows;
        EXPECT_EQ(ReadXlsSheet(path.c_str(), "Vellumar", &rows), XlsReadStatus::Ok);
        rowCount = rows.size();
        std::map<std::string, size_t> lengths;
        for (const XlsRow& row : rows)
            lengths[row.count(0) ? row.at(0).Str() : ""] = row.count(1) ? row.at(1).GetLength() : 0;
        return lengths;
    };
    const std::string line = "The value of /Exif/Image/Description is longer than a workbook cell holds "
                             "(32767 characters) and is left out.\r\n";

    ASSERT_EQ(ExportImageWorkbook(CString(a), *metadata, m_options, m_sink), S_OK);
    EXPECT_EQ(m_sink.log, line);
    const auto perImage = tagsOf(a + ".xls");
    EXPECT_EQ(perImage.count("/Exif/Image/Description"), 0u);
    EXPECT_EQ(perImage.at("/Exif/Image/Artist"), CXlsWorkbookWriter::kMaxCellChars);
    // Every other record is there: the header row stands in for the one left out.
    const size_t records = CollectBlockRecords(*metadata, nullptr).size();
    EXPECT_EQ(rowCount, records);

    // The log adds up over calls, and the next check compares all of it.
    m_sink.log.clear();
    ASSERT_EQ(ExportSingleWorkbook({CString(a)}, CString(PathOf("all.xls")), m_options, m_sink), S_OK);
    // The omission is logged while the image is being written, so it stands before the line that
    // names the finished image.
    EXPECT_EQ(m_sink.log, line + a + "\r\n");
    auto all = tagsOf(PathOf("all.xls"));
    // The separator row has no tag and lies under the empty key; without it both sheets must hold
    // the same tags and lengths.
    all.erase("");
    EXPECT_EQ(all, perImage);
    EXPECT_EQ(rowCount, records + 1);  // and the separator row
}

TEST_F(ExchangeExport, UnwritableTargetIsReportedNotSilent)
{
    const std::string a = CopyOfImage("exiv2-nikon-d70.jpg");
    const CString inMissingFolder(PathOf("no/such/folder/out"));
    EXPECT_EQ(ExportSingleText({CString(a)}, inMissingFolder, m_options, m_sink), E_CANNOT_OPEN_FILE);
    EXPECT_EQ(ExportSingleXml({CString(a)}, inMissingFolder, m_options, m_sink), E_CANNOT_OPEN_FILE);
    // For the workbook any failure code will do, where the text and XML forms must give
    // E_CANNOT_OPEN_FILE.
    EXPECT_TRUE(FAILED(ExportSingleWorkbook({CString(a)}, inMissingFolder, m_options, m_sink)));
    // The end reported to the sink must carry the failure too, not just the return value.
    for (const auto& end : m_sink.ends)
        EXPECT_TRUE(FAILED(end.result));
}

// An EXIF tag the catalogue lacks goes by Exiv2's name under its subgroup, or by its
// number where the name repeats in the group (MinoltaCs7D's two FreeMemoryCardImages)
// or is a catalogued tag's; each path leads back to its tag, and no path to a
// catalogued tag's id or to a tag of no group.
TEST_F(ExchangeExport, TagsTheCatalogueLacksHaveExchangePathsThatLeadBack)
{
    const u32 minolta7d = IdOf("/Exif/Minolta7DCS/FreeMemoryCardImages");
    ASSERT_TRUE(minolta7d);
    // Makes sure the plain name leads to the tag numbered 0x002d; its namesake 0x004a then has to
    // go by number.
    ASSERT_EQ(TagNumberOfId(minolta7d), 0x002d);
    const u32 canonFi = MakeTagId(IMI_GROUP_EXIF, 60, 0x0001);
    const struct
    {
        u32 tagId;
        const char* path;
    } cases[] = {
        {MakeTagId(IMI_GROUP_EXIF, static_cast<u32>(SubgroupOfId(minolta7d)), 0x004a), "/Exif/Minolta7DCS/0x004a"},
        {canonFi, "/Exif/CanonFi/FileNumber"},
        {MakeTagId(IMI_GROUP_EXIF, 60, 0x0777), "/Exif/CanonFi/0x0777"},
        {minolta7d, "/Exif/Minolta7DCS/FreeMemoryCardImages"},
    };
    // Checked both ways: the tag gives the path, and the path gives back the very same id.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Library().ExchangePathOf(c.tagId).Str(), c.path);
        EXPECT_EQ(Library().TagIdOfExchangePath(c.path), c.tagId);
    }
    // Zero is the answer for no tag. The paths try a number of five hex digits, an unknown
    // subgroup, an unknown name, a number in an IPTC group, and an empty last part.
    for (const char* path : {"/Exif/Minolta7DCS/0x12345", "/Exif/NoSuchGroup/0x0001", "/Exif/CanonFi/NoSuchTag",
                             "/Iptc/Application/0x00ff", "/Exif/CanonFi/"})
        EXPECT_EQ(Library().TagIdOfExchangePath(path), 0u) << path;
}
