// The command-line front end: the parser's syntax table and runs over
// temporary folders of fixture copies.
#include "CommandClear.h"
#include "CommandEditMetadata.h"
#include "CommandExport.h"
#include "CommandImport.h"
#include "CommandLine.h"
#include "CommandLineError.h"
#include "FixtureFiles.h"
#include "TempFolder.h"

#include <exiv2/exiv2.hpp>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The message the text's parse throws; empty when it parses.
std::string ParseOutcome(const std::string& text, std::string* detail = nullptr)
{
    try
    {
        // Parsing happens in the constructor, so building the object is enough and no command
        // runs.
        CCommandLine commandLine{CString(text)};
    }
    catch (const CCommandLineError& outcome)
    {
        // Written only when the parse throws; after a successful parse the caller's string keeps
        // what it held.
        if (detail != nullptr)
            *detail = outcome.detail.Str();
        return outcome.message.Str();
    }
    return {};
}

// The outcome of parsing and running the text.
CCommandLineError RunOutcome(const std::string& text)
{
    try
    {
        CCommandLine commandLine{CString(text)};
        // A finished run also reports by throwing, with kCommandLineSuccess as the message, so the
        // tests look for success in the caught outcome.
        commandLine.RunCommandLine();
    }
    catch (const CCommandLineError& outcome)
    {
        return outcome;
    }
    // A plain return gets a message of its own, which makes a comparison with the expected outcome
    // fail visibly.
    return CCommandLineError("returned without an outcome", "");
}

std::string Pairs(size_t count)
{
    std::string text = "a.jpg ";
    for (size_t i = 0; i < count; ++i)
        text += "Exif/Image/Artist Jane" + std::to_string(i) + ",";
    return text;
}

TEST(CCommandLine, EverySyntaxErrorGivesItsMessage)
{
    // The message tells which part of the line failed first. A leading blank or an unclosed quote
    // spoils the path. Blanks alone between two commas count as a missing tag name. Keywords are
    // case-sensitive, so "exportxml" is taken for a tag name and fails for want of a value. The
    // parser puts a slash before each name, which is why a name already written with one is
    // reported with two.
    const struct
    {
        std::string text;
        const char* message;
        const char* detail;
    } cases[] = {
        {"", "Syntax error in parameter path", ""},
        {"    ", "Syntax error in parameter path", ""},
        {" a.jpg ClearExif", "Syntax error in parameter path", ""},
        {"\"\" ClearExif", "Syntax error in parameter path", ""},
        {"\"   \" ClearExif", "Syntax error in parameter path", ""},
        {"\"a b.jpg ClearExif", "Syntax error in parameter path", ""},
        {"a.jpg ImportExcel", "Syntax error in parameter path to Excel file", ""},
        {"a.jpg ImportExcel   ", "Syntax error in parameter path to Excel file", ""},
        {"a.jpg ImportXML \"\"", "Syntax error in parameter path to XML file", ""},
        {"a.jpg ImportCSV", "Syntax error in parameter path to CSV file", ""},
        {"a.jpg ImportCSV \"b.txt", "Syntax error in parameter path to CSV file", ""},
        {"a.jpg Exif/Image/Artist Jane,   ,", "Syntax error in parameter name of tag", ""},
        {"a.jpg Exif/Image/Artist", "Syntax error in parameter value", ""},
        {"a.jpg Exif/Image/Artist    ", "Syntax error in parameter value", ""},
        {"a.jpg Exif/Image/Artist \"\"", "Syntax error in parameter value", ""},
        {"a.jpg Exif/Image/Artist \"Jane", "Syntax error in parameter value", ""},
        {"a.jpg /Exif/Image/Artist Jane", "Invalid tag name:", "//Exif/Image/Artist"},
        {"a.jpg Artist Jane", "Invalid tag name:", "/Artist"},
        {"a.jpg Exif/Image/Nothing Jane", "Invalid tag name:", "/Exif/Image/Nothing"},
        {"a.jpg exportxml", "Syntax error in parameter value", ""},
        {Pairs(101), "Too many tag values", "at most 100 pairs of name and value"},
        {Pairs(10000), "Too many tag values", "at most 100 pairs of name and value"},
    };
    for (const auto& c : cases)
    {
        // Cut short because the text of Pairs(10000) runs to almost 269,000 characters.
        SCOPED_TRACE(c.text.substr(0, 80));
        std::string detail;
        EXPECT_EQ(ParseOutcome(c.text, &detail), c.message);
        EXPECT_EQ(detail, c.detail);
    }
}

TEST(CCommandLine, KeywordsAndPathsMakeTheirCommands)
{
    {
        // The quotes let the path hold blanks and are not part of the result.
        CCommandLine commandLine{CString("\"/x/my photos/a b.jpg\" ExportXML")};
        EXPECT_EQ(commandLine.Path(), "/x/my photos/a b.jpg");
        EXPECT_NE(dynamic_cast<const CommandExportXMLMetadata*>(&commandLine.GetCommand()), nullptr);
    }
    // The ClearExif keyword yields a CommandClearMetadata, and text after the keyword is accepted.
    // The temporary command line lives until the end of the full expression, so the pointer is
    // still valid when it is cast and compared.
    EXPECT_NE(dynamic_cast<const CommandClearMetadata*>(&CCommandLine{"a.jpg ClearExif whatever"}.GetCommand()),
              nullptr);
    EXPECT_NE(dynamic_cast<const CommandExportExcelMetadata*>(&CCommandLine{"a.jpg   ExportExcel"}.GetCommand()),
              nullptr);
    EXPECT_NE(dynamic_cast<const CommandExportCSVMetadata*>(&CCommandLine{"a.jpg ExportCSV"}.GetCommand()), nullptr);
    // An unquoted import path runs to the end of the line, inner blanks included, and loses its
    // trailing blanks. A quoted path ends at the closing quote, is trimmed inside the quotes as
    // well, and whatever follows is dropped.
    const struct
    {
        const char* text;
        const char* path;
    } imports[] = {
        {"a.jpg ImportCSV \"/x/my files/b.txt\"", "/x/my files/b.txt"},
        {"a.jpg ImportExcel   \" /x/b.xls \" ignored", "/x/b.xls"},
        {"a.jpg ImportXML /x/my files/b.xml  ", "/x/my files/b.xml"},
    };
    for (const auto& c : imports)
    {
        SCOPED_TRACE(c.text);
        CCommandLine commandLine{CString(c.text)};
        const Command* command = &commandLine.GetCommand();
        // Stays empty when the command is none of the three import classes, so the comparison
        // below fails instead of a null pointer being used.
        CString path;
        if (const auto* text = dynamic_cast<const CommandImportCSVMetadata*>(command))
            path = text->Path();
        else if (const auto* workbook = dynamic_cast<const CommandImportExcelMetadata*>(command))
            path = workbook->Path();
        else if (const auto* xml = dynamic_cast<const CommandImportXMLMetadata*>(command))
            path = xml->Path();
        EXPECT_EQ(path, c.path);
    }
}

TEST(CCommandLine, PairsBecomeTagPathsAndValues)
{
    // An unquoted value loses its leading blanks but keeps those before the comma, as in "Jane Doe
    // ". A quoted value is kept exactly, blanks included. Two commas in a row are skipped, and a
    // path with nothing after it gives an edit without pairs.
    const struct
    {
        const char* text;
        std::vector<CString> names;
        std::vector<CString> values;
    } cases[] = {
        {"a.jpg", {}, {}},
        {"a.jpg Exif/Image/Artist Jane,Exif/Image/Model \"My camera \"",
         {"/Exif/Image/Artist", "/Exif/Image/Model"},
         {"Jane", "My camera "}},
        {"a.jpg   Exif/Image/Artist   Jane Doe ,, Exif/Image/Model \"X\"",
         {"/Exif/Image/Artist", "/Exif/Image/Model"},
         {"Jane Doe ", "X"}},
        {"a.jpg Exif/Image/Model \"X\" , Exif/Image/Artist Z",
         {"/Exif/Image/Model", "/Exif/Image/Artist"},
         {"X", "Z"}},
        // A keyword inside a value stays a value.
        {"a.jpg Exif/Image/Artist ClearExif Studio", {"/Exif/Image/Artist"}, {"ClearExif Studio"}},
        {"a.jpg Exif/Image/Artist ExportXML", {"/Exif/Image/Artist"}, {"ExportXML"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Parses once through the helper, so that a syntax error is shown as its message instead
        // of as an exception escaping from the constructor below.
        ASSERT_EQ(ParseOutcome(c.text), "");
        CCommandLine commandLine{CString(c.text)};
        const auto* edit = dynamic_cast<const CommandEditMetadata*>(&commandLine.GetCommand());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->Names(), c.names);
        EXPECT_EQ(edit->Values(), c.values);
    }
    // The largest count accepted. The names are kept as a list with duplicates, so the same tag
    // given 100 times counts 100. The cast to a reference throws if the command has another type.
    CCommandLine hundred{CString(Pairs(100))};
    EXPECT_EQ(dynamic_cast<const CommandEditMetadata&>(hundred.GetCommand()).Names().size(), 100u);
}

// Gives each test its own folder to run the command line on, so the files of one test are not seen
// by the folder runs of another.
class CommandLineRun : public ::testing::Test
{
protected:
    // The new name may lead into a subfolder, which the test has to create beforehand.
    std::string Copy(const std::string& folder, const std::string& name, const std::string& as) const
    {
        const std::string path = m_folder.PathOf(as);
        WriteBytes(path, ReadBytes(FixturePath(folder, name)));
        return path;
    }

    // Opens the file again with Exiv2, so the count comes from what is on disk and not from the
    // state of the command that wrote it.
    static size_t ExifCount(const std::string& path)
    {
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        return image->exifData().count();
    }

    CTempFolder m_folder;
};

TEST_F(CommandLineRun, AQuotedFileWithBlanksIsExported)
{
    // The blank in the name makes the quotes below necessary, since an unquoted image path ends at
    // the first blank.
    const std::string path = Copy("images", "exiv2-nikon-d70.jpg", "my photo.jpg");
    const CCommandLineError outcome = RunOutcome("\"" + path + "\" ExportXML");
    EXPECT_EQ(outcome.message, kCommandLineSuccess);
    // The export adds its extension to the full name, giving "my photo.jpg.xml".
    EXPECT_TRUE(std::filesystem::exists(path + ".xml"));
}

TEST_F(CommandLineRun, AFolderIsClearedWithoutItsSubfolders)
{
    const std::string a = Copy("images", "exiv2-nikon-d70.jpg", "a.jpg");
    // The capital extension shows that images in a folder are picked out regardless of case.
    const std::string b = Copy("images", "exiv2-canon-eos-300d.jpg", "b.JPG");
    const std::string notImage = m_folder.Write("notes.txt", "text");
    std::filesystem::create_directory(m_folder.PathOf("inner"));
    const std::string inner = Copy("images", "exiv2-nikon-d70.jpg", "inner/c.jpg");
    // The folder goes in unquoted, so its path must not contain a blank.
    EXPECT_EQ(RunOutcome(m_folder.Path() + " ClearExif").message, kCommandLineSuccess);
    EXPECT_EQ(ExifCount(a), 0u);
    EXPECT_EQ(ExifCount(b), 0u);
    EXPECT_GT(ExifCount(inner), 0u);
    EXPECT_EQ(ReadWholeFile(notImage), "text");
}

TEST_F(CommandLineRun, AnImageThatCannotBeOpenedStopsTheRunAndEarlierImagesKeepTheirChanges)
{
    const std::string a = Copy("images", "exiv2-nikon-d70.jpg", "a.jpg");
    // Has an image's extension but not its content, so the folder run picks it up and fails on
    // opening it. Its name sorts between the other two: a.jpg must already be written by then and
    // c.jpg not yet touched.
    const std::string b = m_folder.Write("b.jpg", "not an image at all");
    const std::string c = Copy("images", "exiv2-nikon-d70.jpg", "c.jpg");
    const auto cBytes = ReadBytes(c);
    const CCommandLineError outcome = RunOutcome(m_folder.Path() + " Exif/Image/Artist Jane");
    EXPECT_EQ(outcome.message, "Error");
    // The detail names the file that stopped the run, not the folder given on the command line.
    EXPECT_EQ(outcome.detail, CString(b));
    auto image = Exiv2::ImageFactory::open(a);
    image->readMetadata();
    // Indexing adds an empty entry when the tag is missing, so a lost edit shows as empty text.
    EXPECT_EQ(image->exifData()["Exif.Image.Artist"].toString(), "Jane");
    EXPECT_EQ(ReadBytes(c), cBytes);
}

TEST_F(CommandLineRun, PathsThatNameNoImageGiveTheirMessage)
{
    // Within a folder such a file is passed over, but named directly it is an error.
    const std::string text = m_folder.Write("a.txt", "text");
    const std::string fifo = m_folder.PathOf("pipe.jpg");
    // A blocking open of a pipe for reading waits for a writer. None ever comes here, so the run
    // has to report "Error" without waiting or the test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct
    {
        std::string path;
        const char* message;
    } cases[] = {
        {m_folder.PathOf("missing.jpg"), "Unable to find path"},
        {text, "Unable to open file"},
        {"/dev/null", "Unable to open file"},
        {fifo, "Error"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        const CCommandLineError outcome = RunOutcome(c.path + " ClearExif");
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.detail, CString(c.path));
    }
}

}  // namespace
