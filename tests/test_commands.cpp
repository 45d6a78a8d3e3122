// The command classes over copies of the fixtures, each result checked with
// Exiv2 itself; a failing command throws its outcome and leaves the image as it was.
#include "CommandClear.h"
#include "CommandEditMetadata.h"
#include "CommandExport.h"
#include "CommandImport.h"
#include "CommandLineError.h"
#include "CommandMessageSink.h"
#include "ExcelExchange.h"
#include "ImiMetadataXml.h"
#include "ImiVarInteger.h"
#include "ImiVarRational.h"
#include "ImiVarText.h"
#include "TagsRegistryServer.h"
#include "TextExchange.h"
#include "ImageFixture.h"
#include "TextExchangeFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

// Commands work on copies in the test's temporary folder. Run gives the outcome as a value, and
// the checks then read the file from disk again, so they see what was written and not what the
// image object holds in memory.
class CommandTest : public ImageTest
{
protected:
    // The outcome Execute threw, if any.
    static std::optional<CCommandLineError> Run(Command& command, const std::string& path)
    {
        CImiPtr<CImiImage> image = OpenAndRead(path);
        // Reported as an outcome, so a test that expects success fails here instead of passing
        // with a command that did not run.
        if (!image)
            return CCommandLineError("not opened", CString(path));
        try
        {
            command.Execute(image);
        }
        catch (const CCommandLineError& outcome)
        {
            // Only this type becomes a result; another exception passes through and fails the
            // test. The image is released on return, before the caller looks at the file.
            return outcome;
        }
        return std::nullopt;
    }

    static std::string ExifText(const std::string& path, const char* key)
    {
        const auto image = Exiv2Read(path);
        const auto datum = image->exifData().findKey(Exiv2::ExifKey(key));
        // A missing tag gives an empty text, the same as a tag with an empty value.
        return datum == image->exifData().end() ? std::string() : datum->toString();
    }

    // Needs XDG_DATA_HOME to be set, since a null pointer cannot be turned into a std::string. The
    // path below it is the usual place of the desktop trash.
    static std::string TrashFolder() { return std::string(std::getenv("XDG_DATA_HOME")) + "/Trash/files"; }

    // Exports source in the three formats and imports each into a fresh copy of
    // the fixture (its EXIF cleared first with clearExif); check is given each
    // import command and its written copy.
    template <class Check>
    void ImportEveryExport(const std::string& source, const std::string& fixture, Check check, bool clearExif = false)
    {
        CommandExportCSVMetadata text;
        CommandExportExcelMetadata workbook;
        CommandExportXMLMetadata xml;
        // All three exports are done before the first import, so each import command finds its
        // file beside source under the added extension.
        for (Command* command : std::initializer_list<Command*>{&text, &workbook, &xml})
            ASSERT_FALSE(Run(*command, source));
        CommandImportCSVMetadata fromText(CString(source + ".txt"));
        CommandImportExcelMetadata fromWorkbook(CString(source + ".xls"));
        CommandImportXMLMetadata fromXml(CString(source + ".xml"));
        for (Command* command : std::initializer_list<Command*>{&fromText, &fromWorkbook, &fromXml})
        {
            // Keeps the fixture's extension, so a CRW is imported into "target.crw". The file is
            // overwritten in each round, so no format sees what the one before it wrote.
            const std::string target = PathOf("target" + std::filesystem::path(fixture).extension().string());
            WriteBytes(target, ReadBytes(FixturePath("images", fixture)));
            CommandClearExif clear;
            if (clearExif)
            {
                ASSERT_FALSE(Run(clear, target));
            }
            const auto imported = Run(*command, target);
            // An ASSERT in here leaves this helper only; the test that called it goes on.
            ASSERT_FALSE(imported) << imported->message.GetString() << " " << imported->detail.GetString();
            check(*command, target);
        }
    }

    // The files whose names begin with "IMI": temporary files left behind.
    std::vector<std::string> Leftovers() const { return m_folder.NamesStartingWith("IMI"); }
};

TEST_F(CommandTest, ClearMetadataClearsExifIptcAndXmpAndTrashesTheOldFile)
{
    // Named after the temporary folder, so the file can be told apart in the trash from those that
    // other tests put there.
    const std::string name = std::filesystem::path(m_folder.Path()).filename().string() + ".jpg";
    const std::string path = PathOf(name);
    std::filesystem::rename(CopyOfImage("iptc-psAPP13-wIPTCmid.jpg"), path);
    const auto bytes = ReadBytes(path);
    const Exiv2Listing before = ListExiv2(path);
    // Without these blocks in the fixture, the checks that they are gone would prove nothing.
    ASSERT_FALSE(before.iptc.empty());
    ASSERT_FALSE(before.xmp.empty());
    CommandClearMetadata clear;
    EXPECT_FALSE(Run(clear, path));
    const Exiv2Listing after = ListExiv2(path);
    EXPECT_TRUE(after.exif.empty());
    EXPECT_TRUE(after.iptc.empty());
    EXPECT_TRUE(after.xmp.empty());
    EXPECT_TRUE(Leftovers().empty());
    // The trash must hold the file as it was before the clear, byte for byte.
    EXPECT_EQ(ReadBytes(TrashFolder() + "/" + name), bytes);
}

TEST_F(CommandTest, EachSingleClearLeavesTheOtherBlocks)
{
    const std::string source = CopyOfImage("iptc-psAPP13-wIPTCmid.jpg");
    const Exiv2Listing before = ListExiv2(source);
    ASSERT_FALSE(before.exif.empty());
    ASSERT_FALSE(before.iptc.empty());
    ASSERT_FALSE(before.xmp.empty());
    CommandClearExif clearExif;
    CommandClearIptc clearIptc;
    CommandClearXmp clearXmp;
    struct Case
    {
        Command* command;
        bool exifKept;
        bool iptcKept;
        bool xmpKept;
    };
    // The flags tell which blocks must survive each command: clearing EXIF, for instance, keeps
    // IPTC and XMP.
    for (const Case& c : {Case{&clearExif, false, true, true}, Case{&clearIptc, true, false, true},
                          Case{&clearXmp, true, true, false}})
    {
        const std::string path = PathOf("copy.jpg");
        // Starts again from the full source, because the command before has removed a block from
        // the copy.
        std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
        EXPECT_FALSE(Run(*c.command, path));
        const Exiv2Listing after = ListExiv2(path);
        EXPECT_EQ(!after.exif.empty(), c.exifKept);
        // IPTC must be equal entry for entry, while EXIF and XMP are only required to be present.
        EXPECT_EQ(after.iptc == before.iptc, c.iptcKept);
        EXPECT_EQ(!after.xmp.empty(), c.xmpKept);
        EXPECT_EQ(after.iptc.empty(), !c.iptcKept);
    }
}

TEST_F(CommandTest, EditSetsEveryNamedTagAndOnlyThose)
{
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    const Exiv2Listing before = ListExiv2(path);
    // Names and values belong together by position: the first value goes to the first name.
    CommandEditMetadata edit({"/Exif/Image/Artist", "/Exif/Image/Model"}, {"Jane", "Some camera"});
    EXPECT_FALSE(Run(edit, path));
    EXPECT_EQ(ExifText(path, "Exif.Image.Artist"), "Jane");
    EXPECT_EQ(ExifText(path, "Exif.Image.Model"), "Some camera");
    EXPECT_EQ(ListExiv2(path).iptc, before.iptc);
    // The untouched tag is compared with the fixture itself, since the copy has been rewritten.
    EXPECT_EQ(ExifText(path, "Exif.Image.Make"), ExifText(FixturePath("images", "exiv2-nikon-d70.jpg"), "Exif.Image.Make"));
}

TEST_F(CommandTest, EditStoresApexValuesOfApertureAndShutterSpeed)
{
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    CommandEditMetadata edit({"/Exif/Photo/Aperture", "/Exif/Photo/ShutterSpeed"}, {"28/10", "1/250"});
    EXPECT_FALSE(Run(edit, path));
    const auto image = Exiv2Read(path);
    const auto aperture = image->exifData().findKey(Exiv2::ExifKey("Exif.Photo.ApertureValue"));
    const auto shutter = image->exifData().findKey(Exiv2::ExifKey("Exif.Photo.ShutterSpeedValue"));
    ASSERT_NE(aperture, image->exifData().end());
    ASSERT_NE(shutter, image->exifData().end());
    // The f-number 28/10 is 2.8, and 2 * log2(2.8) is about 2.971. The exposure time 1/250 gives
    // log2(250), about 7.966. The tolerance leaves room for the rounding of the stored fraction.
    EXPECT_NEAR(aperture->toFloat(), 2 * std::log2(2.8), 1e-3);
    EXPECT_NEAR(shutter->toFloat(), std::log2(250.0), 1e-3);
}

TEST_F(CommandTest, EditWithAValueThatCannotBeSetThrowsAndWritesNothing)
{
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    const auto bytes = ReadBytes(path);
    // What makes them unusable: "2.8" and "1" are not fractions, 0/1 and -1/250 have no logarithm,
    // 5/0 has a zero denominator, and "many" is not a number.
    const struct
    {
        const char* name;
        const char* value;
    } cases[] = {
        {"/Exif/Photo/Aperture", "2.8"},  {"/Exif/Photo/Aperture", "0/1"},    {"/Exif/Photo/MaxAperture", "5/0"},
        {"/Exif/Photo/ShutterSpeed", "1"}, {"/Exif/Photo/ShutterSpeed", "-1/250"}, {"/Exif/Photo/ISOSpeedRatings", "many"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        // A good value first: the bad one after it must still keep the file unwritten.
        CommandEditMetadata edit({"/Exif/Image/Artist", c.name}, {"Jane", c.value});
        const auto outcome = Run(edit, path);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->message, "Unable to set value");
        // The detail names the value that failed, not the good one before it.
        EXPECT_EQ(outcome->detail, c.value);
        EXPECT_EQ(ReadBytes(path), bytes);
    }
    EXPECT_TRUE(Leftovers().empty());
}

// The values a tag's type cannot hold, over every road that sets one: the edit
// refuses with "Unable to set value" and writes nothing; each import writes the
// rest and names the tag once as unavailable. The file keeps the tag's value and type.
TEST_F(CommandTest, AValueItsTagCannotHoldIsRefusedOnEveryRoad)
{
    // This copy is changed once below and then serves as the starting file for all cases.
    const std::string fixture = CopyOfImage("exiv2-nikon-d70.jpg");
    {
        // An exposure time of 4 s, so that 1/0 has a value to replace.
        auto image = Exiv2Read(fixture);
        image->exifData()["Exif.Photo.ExposureTime"] = Exiv2::URational(4, 1);
        image->writeMetadata();
    }
    const u32 orientation = Library().TagIdFromPath("/Exif/Image/Orientation");
    const u32 exposureTime = Library().TagIdFromPath("/Exif/Photo/ExposureTime");
    struct Case
    {
        const char* name;
        u32 tagId;
        CImiPtr<CImiVar> value;
        const char* text;
    };
    // Each case holds the same content twice: as a typed value for the exchange files and as text
    // for the edit. Orientation is an unsigned short, so 99999 lies above its limit of 65535, -5
    // lies below zero and "hello" is no number; 1/0 is a fraction without a value.
    const Case cases[] = {
        {"too large", orientation, new CImiVarLong(1, 99999), "99999"},
        {"negative", orientation, new CImiVarSShort(1, static_cast<i16>(-5)), "-5"},
        {"text", orientation, new CImiVarAscii("hello", 0), "hello"},
        {"zero denominator", exposureTime, new CImiVarRational(1, 1, 0), "1/0"},
    };
    // Checks the type as well as the text, so a refused value that got in by changing the tag's
    // type would be noticed. Both tags are checked in each case, although a case touches only one
    // of them.
    const auto keptValues = [&](const std::string& path) {
        const auto image = Exiv2Read(path);
        const auto at = image->exifData().findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        const auto time = image->exifData().findKey(Exiv2::ExifKey("Exif.Photo.ExposureTime"));
        EXPECT_EQ(at->typeId(), Exiv2::unsignedShort);
        EXPECT_EQ(at->toString(), "6");
        EXPECT_EQ(time->typeId(), Exiv2::unsignedRational);
        EXPECT_EQ(time->toString(), "4/1");
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CString path;
        // Builds the path from the tag's id, so the name given to the edit is the same text that
        // Unavailable() is later compared with.
        CTagsRegistryServer::NodePath(path, Library().FindTagById(c.tagId));
        {
            const std::string target = PathOf("edited.jpg");
            WriteBytes(target, ReadBytes(fixture));
            const auto bytes = ReadBytes(target);
            // The good Artist value stands first, so unchanged bytes show that nothing is written
            // before all values have been accepted.
            CommandEditMetadata edit({"/Exif/Image/Artist", path}, {"Jane", c.text});
            const auto outcome = Run(edit, target);
            ASSERT_TRUE(outcome);
            EXPECT_EQ(outcome->message, "Unable to set value");
            EXPECT_EQ(outcome->detail, c.text);
            EXPECT_EQ(ReadBytes(target), bytes);
        }

        // The exchange files of a set that holds the value in the type it came in.
        const std::string source = PathOf("source.jpg");
        CImiMetadata records;
        // A good value beside the bad one, to show that an import still writes the rest.
        records.AddItem(Library().TagIdFromPath("/Exif/Image/Artist"), new CImiVarAscii("Jane", 0));
        records.AddItem(c.tagId, c.value);
        ExchangeOptions options;
        CCommandMessageSink sink;
        ASSERT_EQ(ExportImageText(CString(source), records, options), S_OK);
        ASSERT_EQ(ExportImageWorkbook(CString(source), records, options, sink), S_OK);
        ASSERT_EQ(SaveMetadataDocument((source + ".xml").c_str(), &records, nullptr), S_OK);
        std::string xml;
        {
            const auto bytes = ReadBytes(source + ".xml");
            xml.assign(bytes.begin(), bytes.end());
        }
        // Makes sure the bad value really went into the document. Had the export dropped or
        // changed it, the imports would have nothing to refuse.
        ASSERT_NE(xml.find(std::string("<Value>") + c.text + "</Value>"), std::string::npos) << xml;

        CommandImportCSVMetadata fromText(CString(source + ".txt"));
        CommandImportExcelMetadata fromWorkbook(CString(source + ".xls"));
        CommandImportXMLMetadata fromXml(CString(source + ".xml"));
        for (Command* command : std::initializer_list<Command*>{&fromText, &fromWorkbook, &fromXml})
        {
            // The same command object runs over two images, so its list of unavailable tags lives
            // on from the first to the second.
            for (int image = 0; image < 2; ++image)
            {
                const std::string target = PathOf("imported.jpg");
                WriteBytes(target, ReadBytes(fixture));
                const auto outcome = Run(*command, target);
                // Unlike the edit, an import does not fail over a value it cannot set.
                ASSERT_FALSE(outcome) << outcome->message.GetString() << " " << outcome->detail.GetString();
                EXPECT_EQ(ExifText(target, "Exif.Image.Artist"), "Jane");
                keptValues(target);
            }
            // Once, though two images refused it.
            EXPECT_EQ(command->Unavailable().Paths(), std::vector<CString>{path});
        }
    }

    // A document naming more elements than its value holds.
    const std::string document = PathOf("count.xml");
    // The count promises 100000 elements and one is given. The import must pass the property over
    // and name its tag, leaving Orientation at 6.
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ExifExport><ExifInfo>"
                             "<Property Tag=\"/Exif/Image/Orientation\"><type>ushort</type><count>100000</count>"
                             "<Value>1</Value></Property></ExifInfo></ExifExport>\n";
    WriteBytes(document, std::vector<unsigned char>(text.begin(), text.end()));
    const std::string target = PathOf("counted.jpg");
    WriteBytes(target, ReadBytes(fixture));
    CommandImportXMLMetadata counted{CString(document)};
    EXPECT_FALSE(Run(counted, target));
    keptValues(target);
    EXPECT_EQ(counted.Unavailable().Paths(), std::vector<CString>{"/Exif/Image/Orientation"});
}

// What the file holds in another type than the tag's comes in in that type; a
// number the tag's own type holds comes in in the tag's type.
TEST_F(CommandTest, AValueInTheTypeTheFileHoldsItInIsTaken)
{
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    const auto before = Exiv2Read(path);
    // Both stored types are checked first, because the rest of the test depends on the file
    // holding exactly these.
    ASSERT_EQ(before->exifData().findKey(Exiv2::ExifKey("Exif.Nikon3.WhiteBalanceBias"))->typeId(), Exiv2::signedShort);
    ASSERT_EQ(before->exifData().findKey(Exiv2::ExifKey("Exif.Photo.PixelXDimension"))->typeId(), Exiv2::unsignedShort);
    // -3 can stay in the signed short the file already uses. 70000 is above 65535 and does not fit
    // the unsigned short stored there, so the width has to come back as an unsigned long.
    CommandEditMetadata edit({"/Exif/Nikon3MN/WhiteBalanceBias", "/Exif/Photo/PixelXDimension"}, {"-3", "70000"});
    const auto outcome = Run(edit, path);
    ASSERT_FALSE(outcome) << outcome->message.GetString() << " " << outcome->detail.GetString();
    const auto after = Exiv2Read(path);
    const auto bias = after->exifData().findKey(Exiv2::ExifKey("Exif.Nikon3.WhiteBalanceBias"));
    const auto width = after->exifData().findKey(Exiv2::ExifKey("Exif.Photo.PixelXDimension"));
    EXPECT_EQ(bias->typeId(), Exiv2::signedShort);
    EXPECT_EQ(bias->toString(), "-3");
    EXPECT_EQ(width->typeId(), Exiv2::unsignedLong);
    EXPECT_EQ(width->toString(), "70000");
}

// An IPTC text that is not UTF-8 (a Latin-1 ©) comes back from every format as
// the file holds it; a changed one is written as the file's CodedCharacterSet
// says: cp1252 without one, UTF-8 where it names UTF-8.
TEST_F(CommandTest, IptcTextsKeepTheEncodingOfTheirFile)
{
    const std::string source = CopyOfImage("iptc-latin1-copyright.jpg");
    const auto copyright = [](const std::string& path) {
        const auto image = Exiv2Read(path);
        const auto datum = image->iptcData().findKey(Exiv2::IptcKey("Iptc.Application2.Copyright"));
        // A marker instead of an empty text, so a lost entry cannot be taken for an empty one.
        return datum == image->iptcData().end() ? std::string("<none>") : datum->toString();
    };
    ASSERT_EQ(copyright(source), "\xA9 2004 Nobody");
    // Compares the whole IPTC listing, so a change to a neighbouring entry is caught too. The list
    // of unavailable tags must stay empty, since nothing was refused.
    ImportEveryExport(source, "iptc-latin1-copyright.jpg", [&](const Command& command, const std::string& target) {
        EXPECT_EQ(ListExiv2(target).iptc, ListExiv2(source).iptc);
        EXPECT_TRUE(command.Unavailable().Paths().empty());
    });

    // Values are passed in as UTF-8. The sign C2 A9 shrinks to the single byte A9 in a cp1252 file
    // and stays two bytes in a UTF-8 one. CE A9 is the Greek capital omega, which cp1252 lacks, so
    // it can be stored only where UTF-8 is announced. A null stored text means that the edit must
    // be refused.
    const struct
    {
        const char* name;
        bool utf8CharacterSet;
        const char* value;
        const char* stored;
    } cases[] = {
        {"cp1252", false, "\xC2\xA9 2005 Nobody", "\xA9 2005 Nobody"},
        {"UTF-8", true, "\xC2\xA9 2005 Nobody", "\xC2\xA9 2005 Nobody"},
        {"beyond cp1252", true, "\xCE\xA9 2005", "\xCE\xA9 2005"},
        {"beyond cp1252, refused", false, "\xCE\xA9 2005", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string target = PathOf("edited.jpg");
        // Written anew for each case, so a character set added by one case does not reach the
        // next.
        WriteBytes(target, ReadBytes(FixturePath("images", "iptc-latin1-copyright.jpg")));
        if (c.utf8CharacterSet)
        {
            auto image = Exiv2Read(target);
            // The escape sequence ESC % G announces UTF-8.
            image->iptcData()["Iptc.Envelope.CharacterSet"] = "\x1B%G";
            image->writeMetadata();
        }
        CommandEditMetadata edit({"/Iptc/Application/Copyright"}, {c.value});
        const auto outcome = Run(edit, target);
        if (!c.stored)
        {
            ASSERT_TRUE(outcome);
            EXPECT_EQ(outcome->message, "Unable to set value");
            // After the refusal the file still holds its old text in its old encoding.
            EXPECT_EQ(copyright(target), "\xA9 2004 Nobody");
            continue;
        }
        ASSERT_FALSE(outcome) << outcome->message.GetString();
        EXPECT_EQ(copyright(target), c.stored);
    }
}

// Aperture is 2 * log2(v) and shutter speed is -log2(v), so the same "1/2" gives -2 for the one
// and 1 for the other. Exposures longer than a second turn negative: 30/1 gives about -4.907.
// Extra slashes, a leading space and a trailing letter are tolerated: "/28//10/" reads as 28/10
// and " 4/1x" as 4, which gives 2 * log2(4) = 4. Zero, negative and slashless input is refused.
TEST(ApexText, ConvertsFractionsToSignedApexFractions)
{
    const struct
    {
        const char* text;
        bool aperture;
        bool converted;
        double apex;
    } cases[] = {
        {"", true, false, 0},         {"2.8", true, false, 0},      {"28", true, false, 0},
        {"0/1", true, false, 0},      {"5/0", true, false, 0},      {"//", true, false, 0},
        {"28/10", true, true, 2.971}, {"/28//10/", true, true, 2.971}, {" 4/1x", true, true, 4},
        {"1/2", true, true, -2},      {"1/250", false, true, 7.966}, {"1/2", false, true, 1},
        {"2/1", false, true, -1},     {"30/1", false, true, -4.907}, {"-1/2", false, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + (c.aperture ? " aperture" : " shutter"));
        // A recognisable text to begin with, so the test can see that a refused conversion leaves
        // the caller's string alone.
        CString out("unchanged");
        const bool converted = c.aperture ? ApertureTextToApex(c.text, &out) : ShutterSpeedTextToApex(c.text, &out);
        ASSERT_EQ(converted, c.converted);
        if (!converted)
        {
            EXPECT_EQ(out, "unchanged");
            continue;
        }
        int numerator = 0;
        int denominator = 0;
        // The result is again a fraction in text form. Its quotient is compared, because the
        // choice of numerator and denominator is left to the conversion.
        ASSERT_EQ(std::sscanf(out, "%d/%d", &numerator, &denominator), 2) << out.GetString();
        EXPECT_NEAR(static_cast<double>(numerator) / denominator, c.apex, 1e-3);
    }
}

TEST_F(CommandTest, ExportsWriteTheirFileBesideTheImageAndLeaveTheImage)
{
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    const auto bytes = ReadBytes(path);
    CommandExportCSVMetadata text;
    CommandExportExcelMetadata workbook;
    CommandExportXMLMetadata xml;
    for (Command* command : std::initializer_list<Command*>{&text, &workbook, &xml})
        EXPECT_FALSE(Run(*command, path));
    // An export must leave the image file untouched, down to the byte.
    EXPECT_EQ(ReadBytes(path), bytes);
    const std::string exported = ReadWholeFile(path + ".txt");
    // Fixes the line format of the text export: path and value, each in quotes, with a comma and a
    // space between them.
    EXPECT_NE(exported.find("\"/Exif/Image/Model\", \"NIKON D70\""), std::string::npos);
    // No XMP path may appear in the text export.
    EXPECT_EQ(exported.find("/Xmp/"), std::string::npos);
    EXPECT_GT(ReadBytes(path + ".xls").size(), 4096u);
    EXPECT_NE(ReadWholeFile(path + ".xml").find("ExifInfo"), std::string::npos);
}

TEST_F(CommandTest, ExportsIntoAFolderInTheWayThrowTheirMessage)
{
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    // A folder under the name of each output file keeps that file from being opened for writing.
    for (const char* extension : {".txt", ".xls", ".xml"})
        std::filesystem::create_directory(path + extension + "/");
    CommandExportCSVMetadata text;
    CommandExportExcelMetadata workbook;
    CommandExportXMLMetadata xml;
    // The workbook's message contains the path, so it cannot stand in this table; the null pointer
    // sends the check to the text put together in the loop.
    const struct
    {
        Command* command;
        const char* message;
    } cases[] = {
        {&text, "Unable to open file"},
        {&workbook, nullptr},
        {&xml, "Unable export to XML"},
    };
    for (const auto& c : cases)
    {
        const auto outcome = Run(*c.command, path);
        ASSERT_TRUE(outcome);
        if (c.message != nullptr)
            EXPECT_EQ(outcome->message, c.message);
        else
            EXPECT_EQ(outcome->message, CString("The file " + path + ".xls cannot be opened."));
    }
}

// Exports from an edited image, imported into an unedited copy: the edits arrive in each format.
TEST_F(CommandTest, ImportsInEveryFormatSetTheExportedValues)
{
    const std::string source = CopyOfImage("exiv2-nikon-d70.jpg");
    // One EXIF and one IPTC value, so both blocks are followed through each format. The apostrophe
    // has to survive the quoting of each one.
    CommandEditMetadata edit({"/Exif/Image/Artist", "/Iptc/Application/City"}, {"Jane O'Neill", "Lyon"});
    const auto edited = Run(edit, source);
    ASSERT_FALSE(edited) << edited->message.GetString() << " " << edited->detail.GetString();
    ImportEveryExport(source, "exiv2-nikon-d70.jpg", [&](const Command&, const std::string& target) {
        EXPECT_EQ(ExifText(target, "Exif.Image.Artist"), "Jane O'Neill");
        const auto image = Exiv2Read(target);
        const auto city = image->iptcData().findKey(Exiv2::IptcKey("Iptc.Application2.City"));
        // Checked before the iterator is used. The ASSERT leaves just this lambda, not the test.
        ASSERT_NE(city, image->iptcData().end());
        EXPECT_EQ(city->toString(), "Lyon");
    });
    EXPECT_TRUE(Leftovers().empty());
}

// A Nikon maker note exported, cleared and imported back through each command:
// the import passes over its preview pointer and restores the maker note, where it
// refused the whole file.
TEST_F(CommandTest, ImportsInEveryFormatRestoreAClearedMakerNote)
{
    const std::string source = CopyOfImage("exiv2-nikon-d70.jpg");
    CommandExportCSVMetadata text;
    CommandExportExcelMetadata workbook;
    CommandExportXMLMetadata xml;
    for (Command* command : std::initializer_list<Command*>{&text, &workbook, &xml})
        ASSERT_FALSE(Run(*command, source));
    // A lambda called on the spot, so the list can be const. Twelve characters cover
    // "Exif.Nikon3."; twenty cover "Exif.Nikon3.Preview " with the space after the key, so the
    // preview pointer is left out but longer names beginning with Preview stay in.
    const std::vector<std::string> makerNote = [&] {
        std::vector<std::string> lines;
        for (const std::string& line : ListExiv2(source).exif)
            if (line.compare(0, 12, "Exif.Nikon3.") == 0 && line.compare(0, 20, "Exif.Nikon3.Preview ") != 0)
                lines.push_back(line);
        return lines;
    }();
    // Guards against an empty list, which would match an empty result below.
    ASSERT_GT(makerNote.size(), 20u);

    CommandImportCSVMetadata fromText(CString(source + ".txt"));
    CommandImportExcelMetadata fromWorkbook(CString(source + ".xls"));
    CommandImportXMLMetadata fromXml(CString(source + ".xml"));
    for (Command* command : std::initializer_list<Command*>{&fromText, &fromWorkbook, &fromXml})
    {
        const std::string target = PathOf("target.jpg");
        WriteBytes(target, ReadBytes(FixturePath("images", "exiv2-nikon-d70.jpg")));
        CommandClearExif clear;
        ASSERT_FALSE(Run(clear, target));
        // The maker note has to be gone first; otherwise finding it later would not show that the
        // import brought it back.
        ASSERT_TRUE(ListExiv2(target).exif.empty());
        const auto imported = Run(*command, target);
        ASSERT_FALSE(imported) << imported->message.GetString() << " " << imported->detail.GetString();
        // Gathered with the same filter as makerNote, so the two lists can be compared directly.
        std::vector<std::string> restored;
        for (const std::string& line : ListExiv2(target).exif)
            if (line.compare(0, 12, "Exif.Nikon3.") == 0 && line.compare(0, 20, "Exif.Nikon3.Preview ") != 0)
                restored.push_back(line);
        // A text or workbook record carries no type: its value comes back in the catalogue's.
        if (command == &fromXml)
            EXPECT_EQ(Differences(restored, makerNote), "");
        else
            EXPECT_EQ(KeysOf(restored), KeysOf(makerNote));
    }
    EXPECT_TRUE(Leftovers().empty());
}

// A CRW's maker note that Exiv2 cannot rebuild after a clear: each import
// command writes the rest and names the maker note's tags as not available.
TEST_F(CommandTest, ImportsNameWhatTheClearedFileCannotHold)
{
    const std::string fixture = "exiv2-canon-powershot-s40.crw";
    const std::string source = CopyOfImage(fixture);
    ImportEveryExport(
        source, fixture,
        [](const Command& command, const std::string& target) {
            // Shows that the import went on and wrote the ordinary tags although others were
            // refused.
            EXPECT_EQ(ExifText(target, "Exif.Image.Model"), "Canon PowerShot S40");
            const std::vector<CString>& named = command.Unavailable().Paths();
            // Looks for two tags among those named and allows others beside them.
            EXPECT_NE(std::find(named.begin(), named.end(), CString("/Exif/CanonCS/Macro")), named.end());
            EXPECT_NE(std::find(named.begin(), named.end(), CString("/Exif/CanonSI/0x0006")), named.end());
        },
        true);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(CommandTest, ImportOfAMissingOrGarbageFileThrowsAndLeavesTheImage)
{
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    const auto bytes = ReadBytes(path);
    std::string garbage(3000, '\0');
    // Fills the file by a fixed formula, so a failure can be repeated: byte 0 is 13, byte 1 is
    // (7919 + 13) % 251 = 151, and no value exceeds 250.
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919u + 13u) % 251u);
    const std::string junk = m_folder.Write("junk.bin", garbage);
    const std::string missing = PathOf("missing.txt");
    // The text import tells a missing file from an unreadable one, whereas the workbook and XML
    // imports give the same kind of message for both. Each entry owns its command.
    const struct
    {
        std::unique_ptr<Command> command;
        std::string message;
    } cases[] = {
        {std::make_unique<CommandImportCSVMetadata>(CString(missing)), "Unable to open file"},
        {std::make_unique<CommandImportCSVMetadata>(CString(junk)), "Invalid format file " + junk},
        {std::make_unique<CommandImportExcelMetadata>(CString(missing)), "The file " + missing + " cannot be opened."},
        {std::make_unique<CommandImportExcelMetadata>(CString(junk)), "The file " + junk + " cannot be opened."},
        {std::make_unique<CommandImportXMLMetadata>(CString(missing)), "Unable import from XML"},
        {std::make_unique<CommandImportXMLMetadata>(CString(junk)), "Unable import from XML"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        const auto outcome = Run(*c.command, path);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->message, CString(c.message));
        // Compared after each command, so the first one to touch the image is the one reported.
        EXPECT_EQ(ReadBytes(path), bytes);
    }
    EXPECT_TRUE(Leftovers().empty());
}

// Hostile files that open and read but cannot be written: the clear throws
// "Error" and the original stays, byte for byte, in its place, not in the trash.
TEST_F(CommandTest, AFailedWriteLeavesTheOriginalInPlaceAndOutOfTheTrash)
{
    const std::string trash = TrashFolder();
    // The name of the temporary folder marks this test's files, so the search of the trash is not
    // misled by files from other tests.
    const std::string prefix = std::filesystem::path(m_folder.Path()).filename().string();
    size_t failedWrites = 0;
    for (const std::string& name : FixtureNames("bad"))
    {
        const std::string path = CopyOf("bad", name);
        const std::string unique = PathOf(prefix + "-" + name);
        std::filesystem::rename(path, unique);
        // A trial run: fixtures that cannot be opened or read fail before any write and are passed
        // over.
        CImiPtr<CImiImage> image;
        Library().OpenImage(image, unique.c_str());
        if (!image || FAILED(image->ReadMetadata()))
            continue;
        // Lets go of the image before the command opens the same file for itself.
        image = nullptr;
        SCOPED_TRACE(name);
        const auto bytes = ReadBytes(unique);
        CommandClearMetadata clear;
        const auto outcome = Run(clear, unique);
        // Some of these files can be written after all; a clear that succeeds has nothing to show
        // here.
        if (!outcome)
            continue;
        ++failedWrites;
        EXPECT_EQ(outcome->message, "Error");
        EXPECT_EQ(outcome->detail, CString(unique));
        EXPECT_EQ(ReadBytes(unique), bytes);
        // With an error code the iterator does not throw when there is no trash folder yet; the
        // loop then simply has no entries. The rfind call gives 0 exactly when an entry's name
        // begins with this file's name, so a copy with something added at the end is found as
        // well.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(trash, ignored))
            EXPECT_NE(entry.path().filename().string().rfind(prefix + "-" + name, 0), 0u) << entry.path();
    }
    // If no write had failed, the loop would have passed without checking anything.
    EXPECT_GT(failedWrites, 0u);
    EXPECT_TRUE(Leftovers().empty());
}

}  // namespace
