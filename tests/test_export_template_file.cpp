/*
 * Checks that a list of tags and its comment survive the trip to a template file and back, and
 * that anything else is refused. Writing turns tag ids into paths, one per line after a "//"
 * comment line; reading turns the paths back into ids. Most tests hand bytes straight to the
 * parser through the fixture's Parse, and the others go through real files in the test's folder.
 * The refusal tests fill the output first, so that they can see a failed read leave it alone.
 */
#include "ExportTemplateFile.h"
#include "FileSizeLimit.h"
#include "ImageFixture.h"
#include "TagChoiceModel.h"

namespace {

class ExportTemplateFileTest : public ImageTest
{
protected:
    // The name passed here is only a label for messages: the refusal cases look for "template.txt"
    // in quotes in the error text, though no such file is read.
    COptionsFileResult Parse(const std::string& bytes, CExportTemplateFileContent& out) const
    {
        return ParseExportTemplate(Library(), "template.txt", bytes, out);
    }

    // The base class is constructed before these members, so IdOf can already look up the paths
    // here.
    const u32 m_filePath = IdOf("/File/Main/FilePath");
    const u32 m_make = IdOf("/Exif/Image/Make");
    const u32 m_model = IdOf("/Exif/Image/Model");
};

} // namespace

TEST_F(ExportTemplateFileTest, WritesTheCommentLineThenOnePathPerLineEachEndedByCrLf)
{
    const std::string path = PathOf("template.txt");
    ASSERT_TRUE(WriteExportTemplateFile(Library(), path.c_str(), {"Basic set", {m_filePath, m_make, m_model}}));
    EXPECT_EQ(ReadWholeFile(path), "//Basic set\r\n/File/Main/FilePath\r\n/Exif/Image/Make\r\n/Exif/Image/Model\r\n");
}

TEST_F(ExportTemplateFileTest, ALineBreakInTheCommentCannotStartALineOfItsOwn)
{
    // CR and LF are each replaced by one blank, which is why two blanks stand between the words.
    // Left as it was, "lines" would become a second line and be read back as a path.
    EXPECT_EQ(FormatExportTemplate(Library(), {"two\r\nlines", {m_make}}), "//two  lines\r\n/Exif/Image/Make\r\n");
}

// Every tag the columns and export pages offer, in one template, comes back as it went.
TEST_F(ExportTemplateFileTest, EveryTagOfTheRegistryComesBackFromTheFile)
{
    const CTagChoiceModel all(Library(), {});
    // Guards the comparison at the end: with an empty list the test would pass without having
    // checked a single path.
    ASSERT_GT(all.Shown().size(), 1000u);
    const std::string path = PathOf("every.txt");
    ASSERT_TRUE(WriteExportTemplateFile(Library(), path.c_str(), {"every tag", all.Shown()}));
    CExportTemplateFileContent read;
    const COptionsFileResult result = ReadExportTemplateFile(Library(), path.c_str(), read);
    ASSERT_TRUE(result) << result.error.GetString();
    EXPECT_STREQ(read.comment, "every tag");
    EXPECT_EQ(read.tagIds, all.Shown());
}

TEST_F(ExportTemplateFileTest, ReadsLinesEndedAnyWayWithoutEmptyLinesOrBlanks)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* comment;
        std::vector<u32> ids;
    };
    // The comment is the first line that isn't empty, if it starts with "//". In the "empty lines"
    // case the leading CR LF is skipped and the bare "//" gives an empty comment. A path named
    // twice yields its id twice, and the cp1252 byte E9 comes back as the UTF-8 pair C3 A9.
    const Case cases[] = {
        {"CR LF", "//c\r\n/File/Main/FilePath\r\n/Exif/Image/Make\r\n", "c", {m_filePath, m_make}},
        {"LF and CR alone, no end on the last line", "//c\n/Exif/Image/Make\r/Exif/Image/Model", "c",
         {m_make, m_model}},
        {"empty lines", "\r\n//\r\n\r\n/Exif/Image/Make\r\n\n\n", "", {m_make}},
        {"a path named twice", "//x\r\n/Exif/Image/Make\r\n/Exif/Image/Make\r\n", "x", {m_make, m_make}},
        {"no comment line: the first line is a path", "/Exif/Image/Make\r\n/Exif/Image/Model\r\n", "",
         {m_make, m_model}},
        {"a comment alone", "//only a comment\r\n", "only a comment", {}},
        {"a comment of cp1252 bytes", "//caf\xe9\r\n/Exif/Image/Make\r\n", "caf\xc3\xa9", {m_make}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CExportTemplateFileContent read;
        const COptionsFileResult result = Parse(c.bytes, read);
        ASSERT_TRUE(result) << result.error.GetString();
        EXPECT_STREQ(read.comment, c.comment);
        EXPECT_EQ(read.tagIds, c.ids);
    }
}

TEST_F(ExportTemplateFileTest, AFileOfMoreThan4096BytesLoadsEveryPathAndOnlyItsFirstLineIsTheComment)
{
    std::string bytes = "//long\r\n";
    std::vector<u32> expected;
    // Each round adds 18 + 19 = 37 bytes to the 8 of the comment line, so the loop ends after 332
    // rounds at 12292 bytes with 664 ids. The 8192nd byte falls inside a path, so a reader working
    // in blocks of 4096 must join the two halves.
    while (bytes.size() <= 3 * 4096)
    {
        bytes += "/Exif/Image/Make\r\n/Exif/Image/Model\r\n";
        expected.insert(expected.end(), {m_make, m_model});
    }
    CExportTemplateFileContent read;
    ASSERT_TRUE(Parse(bytes, read));
    EXPECT_STREQ(read.comment, "long");
    EXPECT_EQ(read.tagIds, expected);
}

TEST_F(ExportTemplateFileTest, WhatIsNoTemplateIsRefusedWithAMessageAndChangesNothing)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* messagePart;
    };
    // The binary case needs its length of 25 (4 + 18 + 3 bytes), because a string built from the
    // literal alone would stop at the NUL. The garbage case holds no NUL and so is refused as an
    // unknown path, not as binary. Known paths before a bad line don't save the file.
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"empty lines only", "\r\n\r\n\n\r", "is empty"},
        {"a path with a blank before it", "//c\r\n /Exif/Image/Make\r\n", "names no known tag"},
        {"binary", std::string("//\r\n/Exif/Image/Make\r\n\0\x01\x02", 25), "not a text file"},
        {"an unknown path", "//c\r\n/Exif/Image/Make\r\n/Exif/Image/NoSuchTag\r\n",
         "\"/Exif/Image/NoSuchTag\" names no known tag"},
        {"a cut-off path", "//c\r\n/Exif/Image/Make\r\n/Exif/Ima", "\"/Exif/Ima\" names no known tag"},
        {"a group path", "//c\r\n/Exif\r\n", "\"/Exif\" names no known tag"},
        {"a subgroup path", "//c\r\n/Exif/Image\r\n", "names no known tag"},
        {"garbage text", "\x89PNG\x1a garbage \xff\xfe", "names no known tag"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Filled beforehand, so that a parser which clears or partly fills its output before it
        // fails is caught.
        CExportTemplateFileContent read{"before", {m_model}};
        const COptionsFileResult result = Parse(c.bytes, read);
        EXPECT_FALSE(result);
        EXPECT_NE(std::string(result.error.GetString()).find(c.messagePart), std::string::npos)
            << result.error.GetString();
        EXPECT_NE(std::string(result.error.GetString()).find("\"template.txt\""), std::string::npos);
        EXPECT_STREQ(read.comment, "before");
        EXPECT_EQ(read.tagIds, std::vector<u32>{m_model});
    }
}

TEST_F(ExportTemplateFileTest, FilesThatCannotBeReadOrAreTooLargeAreRefusedWithAMessage)
{
    // The file is built in a block of its own, so its 20 million characters are freed before the
    // reads begin.
    const std::string large = PathOf("large.txt");
    {
        std::string bytes = "//large\r\n";
        while (bytes.size() < 20u * 1000 * 1000)
            bytes += "/Exif/Image/Make\r\n";
        WriteBytes(large, std::vector<unsigned char>(bytes.begin(), bytes.end()));
    }
    // A folder stands in for a path that exists but holds no readable file; it must give the same
    // message as a missing file.
    const std::pair<std::string, const char*> cases[] = {
        {large, "larger than 4 MB"},
        {PathOf("missing.txt"), "cannot be read"},
        {m_folder.Path(), "cannot be read"},
    };
    for (const auto& [path, messagePart] : cases)
    {
        SCOPED_TRACE(path);
        CExportTemplateFileContent read{"before", {m_model}};
        const COptionsFileResult result = ReadExportTemplateFile(Library(), path.c_str(), read);
        EXPECT_FALSE(result);
        EXPECT_NE(std::string(result.error.GetString()).find(messagePart), std::string::npos)
            << result.error.GetString();
        EXPECT_EQ(read.tagIds, std::vector<u32>{m_model});
    }
}

// Every fixture, image or hostile file, is no template.
TEST_F(ExportTemplateFileTest, NoFixtureImageLoadsAsATemplate)
{
    for (const char* folder : {"images", "bad"})
        for (const std::string& name : FixtureNames(folder))
        {
            SCOPED_TRACE(name);
            CExportTemplateFileContent read{"before", {m_model}};
            // Only the refusal is checked and not its message, since fixtures may fail for
            // different reasons, such as size or content.
            EXPECT_FALSE(ReadExportTemplateFile(Library(), FixturePath(folder, name).c_str(), read));
            EXPECT_EQ(read.tagIds, std::vector<u32>{m_model});
        }
}

TEST_F(ExportTemplateFileTest, AFailedWriteSaysSoAndKeepsTheEarlierFile)
{
    const std::string path = PathOf("kept.txt");
    WriteBytes(path, {'/', '/', 'o', 'l', 'd', '\r', '\n'});
    const CTagChoiceModel all(Library(), {});
    {
        // The limit applies only inside this block. More than 1000 paths can't fit in 1024 bytes,
        // so the write must break off partway, and the checks after the block run without the
        // limit.
        CFileSizeLimit limit(1024);
        const COptionsFileResult result = WriteExportTemplateFile(Library(), path.c_str(), {"new", all.Shown()});
        EXPECT_FALSE(result);
        EXPECT_NE(std::string(result.error.GetString()).find("cannot be written"), std::string::npos);
    }
    EXPECT_EQ(ReadWholeFile(path), "//old\r\n");
    // No partial or temporary file whose name starts with "kept.txt" may stay behind after the
    // failed write.
    EXPECT_EQ(m_folder.NamesStartingWith("kept.txt"), std::vector<std::string>{"kept.txt"});
    // Missing parent folders aren't created; the write fails instead.
    EXPECT_FALSE(WriteExportTemplateFile(Library(), PathOf("no/such/folder/t.txt").c_str(), {"c", {m_make}}));
}
