// Malformed exchange files: each import gives its message or code, changes no
// image and returns.
#include "ExcelExchange.h"
#include "ImageFixture.h"
#include "RecordApplier.h"
#include "RecordingExchangeSink.h"
#include "TextExchange.h"
#include "XlsWorkbookWriter.h"
#include "XmlExchange.h"
#include "XmlDocument.h"

#include "AppMessages.h"

namespace {

// Holds one real image and its bytes from before the imports, so that a test can show a bad file
// left the image as it was.
class ExchangeBadInput : public ImageTest
{
protected:
    void SetUp() override
    {
        m_image = CopyOfImage("exiv2-nikon-d70.jpg");
        m_imageBytes = ReadBytes(m_image);
    }

    // The three one-file imports and the two per-image reads of the file.
    struct Outcome
    {
        // The first three are the results of the one-file imports. The results of the two
        // per-image reads are not kept.
        HRESULT text;
        HRESULT workbook;
        HRESULT xml;
        std::vector<std::string> messages;
    };
    Outcome ImportEveryWay(const std::string& path)
    {
        Outcome outcome{};
        // The image is in the list of files to import into, and several of the bad files name it
        // as their target. An import that accepted their records would therefore have an image to
        // change.
        const std::vector<CString> listed{CString(m_image)};
        const ExchangeOptions options{nullptr, false};
        CUnavailableTags unavailable;
        CRecordingExchangeSink sink;
        outcome.text = ImportSingleText(CString(path), listed, options, sink, unavailable);
        outcome.workbook = ImportSingleWorkbook(CString(path), listed, options, sink, unavailable);
        outcome.xml = ImportSingleXml(CString(path), listed, options, sink, unavailable);

        // The text import works on metadata held in memory, and no write follows, so this image's
        // file must stay the same as well.
        CImiPtr<CImiImage> image = OpenAndRead(m_image);
        std::vector<CString> tags;
        std::vector<CString> values;
        ImportTextIntoMetadata(CString(path), *MetadataOf(*image), tags, values, unavailable);
        ReadWorkbookForImport(CString(path), sink, tags, values);
        outcome.messages = sink.messages;
        // Compared once after the five calls: a change made by any of them fails here, though not
        // with the name of the one that made it.
        EXPECT_EQ(ReadBytes(m_image), m_imageBytes);
        return outcome;
    }

    std::string m_image;
    std::vector<unsigned char> m_imageBytes;
};

// Makes the same bytes on every run from a fixed seed, so a failure can be repeated.
std::string Garbage(size_t size)
{
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& c : bytes)
    {
        // Unsigned arithmetic wraps at 32 bits, as the generator needs. The first state is
        // 3554416254, whose top byte is 0xD3. The top byte is taken because the low bits of such a
        // generator repeat after short periods.
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Builds the bytes of a workbook in memory. The default sheet name is the one the importer
// accepts; another name is refused, as a later test shows.
std::string Workbook(const std::vector<std::vector<CString>>& rows, const char* sheet = "Vellumar")
{
    CXlsWorkbookWriter writer(sheet);
    for (const auto& row : rows)
        writer.AddRow(row);
    return writer.Build();
}

}  // namespace

TEST_F(ExchangeBadInput, FilesThatAreNoneOfTheFormatsChangeNothing)
{
    // A complete workbook that names the image. One case below keeps just its first half, so the
    // damage is the cut and not the content.
    const std::string head = Workbook({{"Tag", "ValueOfTag"}, {"/File/Main/FilePath", CString(m_image)}});
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"binary garbage", Garbage(100000)},
        {"truncated workbook", head.substr(0, head.size() / 2)},
        {"garbage of 21 MB", Garbage(21u << 20)},
        {"text line of 1 MB", std::string(1 << 20, 'x') + "\r\n"},
        {"invalid UTF-8 and cp1252", "\xFF\xFE\x80\x81 caf\xE9, \xC3\x28\r\n"},
        {"truncated XML", "<?xml version=\"1.0\"?><ExifExport><FileInfo><Property Tag="},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one file name, so each overwrites the file of the case before.
        const std::string path = m_folder.Write("bad.in", c.bytes);
        const Outcome outcome = ImportEveryWay(path);
        // The text import answers S_OK even for binary bytes. For this format the unchanged image,
        // not the result code, shows that nothing was taken from the file.
        EXPECT_EQ(outcome.text, S_OK);
        // Either code will do, since the cases break at different points: some are no workbook,
        // one is a workbook cut short.
        EXPECT_TRUE(outcome.workbook == E_CANNOT_OPEN_FILE || outcome.workbook == E_INVALID_FORMAT_FILE);
        EXPECT_EQ(outcome.xml, E_IMI_XML_PARSE);
    }
}

TEST_F(ExchangeBadInput, WorkbookOver20MegabytesReadsWholeAndAppliesOnlyItsRecords)
{
    // 1,400 rows of 8,000 characters: about 22 MB of UTF-16 text.
    std::vector<std::vector<CString>> rows = {{"Tag", "ValueOfTag"}, {"/File/Main/FilePath", CString(m_image)}};
    // Each value begins with its row number, so no two are equal and storing equal strings once
    // could not shrink the file. The letter cycles through the alphabet: row 27 gets 'b'.
    for (int i = 0; i < 1400; ++i)
        rows.push_back({CString("/Exif/No/Such" + std::to_string(i)), CString(std::to_string(i) + std::string(8000, 'a' + i % 26))});
    const std::string path = m_folder.Write("big.xls", Workbook(rows));
    // Guards the premise: the size must pass 20,971,520 bytes. Stored at one byte a character, the
    // text would take about 11 MB and the test would not reach the size it is about.
    ASSERT_GT(ReadBytes(path).size(), 20u << 20);
    CRecordingExchangeSink sink;
    CUnavailableTags unavailable;
    EXPECT_EQ(ImportSingleWorkbook(CString(path), {CString(m_image)}, ExchangeOptions{nullptr, false}, sink, unavailable),
              S_OK);
    // The made-up paths are all different, so 1,400 of them means the last row was read. The
    // heading and the file path row are not counted.
    EXPECT_EQ(unavailable.Paths().size(), 1400u);
}

TEST_F(ExchangeBadInput, WorkbookFailuresGiveThePartsMessages)
{
    const std::string garbage = m_folder.Write("garbage.xls", Garbage(5000));
    // A well-formed workbook whose only fault is the sheet name, which separates a wrong format
    // from a file that cannot be opened.
    const std::string otherSheet = m_folder.Write("other.xls", Workbook({{"Tag", "ValueOfTag"}}, "Sheet1"));
    const std::string missing = PathOf("missing.xls");
    CRecordingExchangeSink sink;
    std::vector<CString> tags;
    std::vector<CString> values;
    EXPECT_EQ(ReadWorkbookForImport(CString(garbage), sink, tags, values), E_CANNOT_OPEN_FILE);
    EXPECT_EQ(ReadWorkbookForImport(CString(otherSheet), sink, tags, values), E_INVALID_FORMAT_FILE);
    EXPECT_EQ(ReadWorkbookForImport(CString(missing), sink, tags, values), E_CANNOT_OPEN_FILE);
    // One sink serves the three reads, so the messages stand in the order of the calls.
    EXPECT_EQ(sink.messages, (std::vector<std::string>{"Vellumar: The file " + garbage + " cannot be opened.",
                                                       "Vellumar: Invalid format file " + otherSheet,
                                                       "Vellumar: The file " + missing + " cannot be opened."}));
    // The reads fail before any work is announced to the sink.
    EXPECT_TRUE(sink.starts.empty());
}

TEST_F(ExchangeBadInput, WorkbookWithoutAValueColumnSetsNothing)
{
    const std::string path =
        m_folder.Write("narrow.xls", Workbook({{"Tag"}, {"/File/Main/FilePath"}, {"/Exif/Image/Artist"}}));
    CRecordingExchangeSink sink;
    std::vector<CString> tags;
    std::vector<CString> values;
    ASSERT_EQ(ReadWorkbookForImport(CString(path), sink, tags, values), S_OK);
    // The heading and the file path row are not handed on as tags. The missing cell is read as an
    // empty value, which keeps the two lists the same length.
    EXPECT_EQ(tags, std::vector<CString>{"/Exif/Image/Artist"});
    EXPECT_EQ(values, std::vector<CString>{""});
}

TEST_F(ExchangeBadInput, XmlWithEntitiesIsRefusedBeforeAnyExpansion)
{
    // Builds a chain of entities in which each stands for ten of the one before. 'a' is 10
    // characters, 'b' 100, and so on up to 'k', which would expand to 10 to the power of 11.
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE x [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    // First pass: declares 'b' to 'k' with ten ampersands as a placeholder for the references.
    for (char c = 'b'; c <= 'k'; ++c)
        bomb += std::string("<!ENTITY ") + c + " \"" + std::string(10, '&') + "\">\n";
    // Second pass: swaps each placeholder for ten references to the letter before, so 'b' holds
    // "&a;" ten times.
    for (char c = 'b'; c <= 'k'; ++c)
    {
        std::string entity = "<!ENTITY ";
        entity += c;
        const size_t at = bomb.find(entity);
        std::string refs;
        // The letter minus one is an int, and the cast makes it a character again for the string.
        for (int i = 0; i < 10; ++i)
            refs += std::string("&") + static_cast<char>(c - 1) + ";";
        // The search starts at this entity's own declaration, so the placeholder found belongs to
        // it.
        bomb.replace(bomb.find(std::string(10, '&'), at), 10, refs);
    }
    // The rest is an ordinary import that names the listed image, which leaves the entities as the
    // reason for the refusal.
    bomb += "]>\n<ExifExport><FileInfo><Property Tag=\"/File/Main/FilePath\"><Value>" + m_image +
            "</Value></Property></FileInfo><ExifInfo><Property Tag=\"/Exif/Image/Artist\"><Value>&k;</Value>"
            "</Property></ExifInfo></ExifExport>\n";
    // The second form does not grow; its entity takes its text from a file outside the document.
    const std::string external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
        "<ExifExport><FileInfo><Property Tag=\"/File/Main/FilePath\"><Value>" +
        m_image +
        "</Value></Property></FileInfo><ExifInfo><Property Tag=\"/Exif/Image/Artist\"><Value>&e;</Value>"
        "</Property></ExifInfo></ExifExport>\n";
    for (const std::string& text : {bomb, external})
    {
        const std::string path = m_folder.Write("entities.xml", text);
        XmlExchangeDocument document;
        EXPECT_EQ(ReadXmlImages(CString(path), &document), E_IMI_XML_PARSE);
        // After a refusal the caller gets neither a document nor images, so it cannot go on with a
        // half-read file.
        EXPECT_FALSE(document.doc);
        EXPECT_TRUE(document.images.empty());
        EXPECT_EQ(ImportEveryWay(path).xml, E_IMI_XML_PARSE);
    }
}

TEST_F(ExchangeBadInput, XmlImagesAreFileInfoSectionsWithTheExifAndIptcSectionsAfterThem)
{
    // The first ExifInfo comes before any FileInfo and belongs to no image. Elsewhere is skipped
    // without ending the image it follows, so the later IptcInfo still goes to /x.jpg. The root's
    // name does not matter.
    const std::string path = m_folder.Write(
        "other-root.xml",
        "<?xml version=\"1.0\"?><Other><ExifInfo><Property Tag=\"/Exif/Image/Model\"><Value>stray</Value>"
        "</Property></ExifInfo><FileInfo><Property Tag=\"/File/Main/FileName\"><Value>x.jpg</Value></Property>"
        "<Property Tag=\"/File/Main/FilePath\"><Value>/x.jpg</Value></Property></FileInfo><ExifInfo/>"
        "<Elsewhere><Property Tag=\"/Exif/Image/Model\"><Value>skipped</Value></Property></Elsewhere><IptcInfo/>"
        "<FileInfo><Property Tag=\"/File/Main/FilePath\"><Value>/y.jpg</Value></Property></FileInfo><FileInfo/>"
        "</Other>");
    XmlExchangeDocument document;
    ASSERT_EQ(ReadXmlImages(CString(path), &document), S_OK);
    const std::vector<XmlImageSections>& images = document.images;
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].path, "/x.jpg");
    ASSERT_EQ(images[0].sections.size(), 2u);
    EXPECT_TRUE(IsXmlElement(images[0].sections[0], "ExifInfo"));
    EXPECT_TRUE(IsXmlElement(images[0].sections[1], "IptcInfo"));
    EXPECT_EQ(images[1].path, "/y.jpg");
    // The next FileInfo follows at once, so this image has no sections.
    EXPECT_TRUE(images[1].sections.empty());
    // A FileInfo without a path still counts as an image, with an empty path.
    EXPECT_TRUE(images[2].path.IsEmpty());
}
