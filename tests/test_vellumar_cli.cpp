// vellumar-cli run as a process over temporary folders of fixture copies: its
// exit code, its printed outcome, Exiv2's view of the results, and originals
// untouched (and not in the trash) whenever it fails.
#include "FixtureFiles.h"
#include "TempFolder.h"

#include <chrono>
#include <csignal>
#include <exiv2/exiv2.hpp>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

struct CliResult
{
    // The exit code; -1 when the program did not end by itself.
    int exitCode = -1;
    // Everything the program wrote to stdout and stderr; both stay empty when it could not be
    // started or had to be killed.
    std::string out;
    std::string err;
};

// Gives each test a temporary folder of its own that holds the image copies, the program's output
// logs and its trash, so that tests cannot see each other's files and the user's real trash stays
// out of play.
class VellumarCli : public ::testing::Test
{
protected:
    // The trash folder is made beforehand because TrashCount iterates over it, and a directory
    // iterator throws on a folder that does not exist.
    VellumarCli() { std::filesystem::create_directories(TrashFiles()); }

    // Runs the program with its own trash, or with the variables of ownEnvironment
    // ("NAME=value") in place of that and of their own values; a run that takes
    // longer than a minute is killed and fails the test.
    CliResult Run(const std::vector<std::string>& arguments,
                  std::vector<std::string> ownEnvironment = {}) const
    {
        if (ownEnvironment.empty())
            ownEnvironment.push_back("XDG_DATA_HOME=" + m_folder.PathOf("data"));
        std::vector<std::string> environment = ownEnvironment;
        // Compares names up to and including the equals sign, so an own "HOME=/x" displaces
        // "HOME=/root" but not "HOMEDIR=/y". An own entry must contain that sign: without one the
        // prefix is empty and every inherited variable would be dropped.
        const auto replaced = [&](const std::string& variable) {
            for (const std::string& own : ownEnvironment)
                if (variable.rfind(own.substr(0, own.find('=') + 1), 0) == 0)
                    return true;
            // The trash follows HOME only without its own folder.
            return variable.rfind("XDG_DATA_HOME=", 0) == 0;
        };
        for (char** variable = environ; *variable != nullptr; ++variable)
            if (!replaced(*variable))
                environment.emplace_back(*variable);
        // Holds pointers into the strings of environment, so that vector must not change from here
        // until the program is spawned. The null pointer at the end is what marks the end of the
        // list for posix_spawn; argv below follows the same rules.
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        // The arguments go to the program directly, without a shell, so blanks, quotes and commas
        // arrive exactly as a test wrote them. That lets the tests exercise the program's own
        // quote handling.
        std::vector<std::string> args{VELLUMAR_CLI};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : args)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        // Output goes to files rather than pipes, so a program that prints a lot cannot block on a
        // full pipe while this side only polls for its end. Each run truncates them.
        const std::string outPath = m_folder.PathOf("out.log");
        const std::string errPath = m_folder.PathOf("err.log");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // A program that tries to read stdin gets end of file at once instead of waiting for a
        // terminal.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        CliResult result;
        if (spawned != 0)
        {
            ADD_FAILURE() << "cannot start " << argv[0];
            return result;
        }
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        // With WNOHANG, waitpid gives 0 as long as the program runs, which makes room for the
        // deadline check between polls.
        while (waitpid(pid, &status, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                kill(pid, SIGKILL);
                // Collects the killed process so that no zombie remains; the exit code in the
                // result stays -1.
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "the program did not end";
                return result;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
        else
            ADD_FAILURE() << "ended by signal " << WTERMSIG(status);
        result.out = ReadWholeFile(outPath);
        result.err = ReadWholeFile(errPath);
        return result;
    }

    // Puts a copy of a fixture at a path inside the temporary folder, making the folders in
    // between, and returns the full path. The programs under test change images in place, so they
    // are given such copies and not the fixtures themselves.
    std::string Copy(const std::string& folder, const std::string& name, const std::string& as) const
    {
        const std::string path = m_folder.PathOf(as);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteBytes(path, ReadBytes(FixturePath(folder, name)));
        return path;
    }

    // Has to match the data folder that Run sets as XDG_DATA_HOME, below which the desktop trash
    // convention keeps its Trash/files.
    std::string TrashFiles() const { return m_folder.PathOf("data/Trash/files"); }
    size_t TrashCount() const
    {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(TrashFiles()))
            ++count;
        return count;
    }

    // Reads the file back through Exiv2 directly, so the expectations do not rest on the program's
    // own reader.
    static Exiv2::Image::AutoPtr Read(const std::string& path)
    {
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        return image;
    }

    CTempFolder m_folder;
};

// Compared with the whole of stdout, so each character counts, the line end included.
constexpr const char kSuccess[] = "Operation has been compliting successfully\n";

TEST_F(VellumarCli, EditsEveryImageOfAFolderWithPathsAndValuesHoldingBlanks)
{
    const std::string a = Copy("images", "exiv2-nikon-d70.jpg", "my photos/a.jpg");
    const std::string b = Copy("images", "exiv2-canon-eos-300d.jpg", "my photos/b.jpg");
    // Shows both ways to separate pairs: a comma attached to the value, as in "Jane Doe,", and a
    // comma as an argument of its own. Neither may end up in the stored text, nor may the quotes
    // around X 1.
    const CliResult result = Run({m_folder.PathOf("my photos"), "Exif/Image/Artist", "Jane Doe,", "Exif/Image/Model",
                                  "\"X 1\"", ",", "Exif/Photo/ShutterSpeed", "1/250"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, kSuccess);
    for (const std::string& path : {a, b})
    {
        SCOPED_TRACE(path);
        auto image = Read(path);
        EXPECT_EQ(image->exifData()["Exif.Image.Artist"].toString(), "Jane Doe");
        EXPECT_EQ(image->exifData()["Exif.Image.Model"].toString(), "X 1");
        // The file stores this tag as an APEX value, the negative base-2 logarithm of the time in
        // seconds: for 1/250 that is log2(250), about 7.966. The tolerance allows for its being
        // kept as a fraction.
        EXPECT_NEAR(image->exifData()["Exif.Photo.ShutterSpeedValue"].toFloat(), 7.966, 1e-3);
    }
    // One entry for each of the two originals that were replaced.
    EXPECT_EQ(TrashCount(), 2u);
}

TEST_F(VellumarCli, ClearsAFolderAndExportsAndImportsInEveryFormat)
{
    const std::string source = Copy("images", "exiv2-nikon-d70.jpg", "source/a.jpg");
    // The city is set before the exports so that they carry it. The import targets below are fresh
    // copies of the fixture without this edit.
    ASSERT_EQ(Run({source, "Iptc/Application/City", "Lyon"}).exitCode, 0);
    for (const char* keyword : {"ExportCSV", "ExportExcel", "ExportXML"})
    {
        const CliResult result = Run({source, keyword});
        EXPECT_EQ(result.exitCode, 0) << keyword << ": " << result.err;
        EXPECT_EQ(result.out, kSuccess);
    }
    const struct
    {
        const char* keyword;
        const char* extension;
    } imports[] = {{"ImportCSV", ".txt"}, {"ImportExcel", ".xls"}, {"ImportXML", ".xml"}};
    for (const auto& c : imports)
    {
        SCOPED_TRACE(c.keyword);
        const std::string target = Copy("images", "exiv2-nikon-d70.jpg", std::string("targets/") + c.keyword + ".jpg");
        // An export lies beside its image under the image's full name plus an extension, so
        // source/a.jpg gives source/a.jpg.txt for the CSV import.
        const CliResult result = Run({target, c.keyword, source + c.extension});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        auto image = Read(target);
        const auto city = image->iptcData().findKey(Exiv2::IptcKey("Iptc.Application2.City"));
        ASSERT_NE(city, image->iptcData().end());
        EXPECT_EQ(city->toString(), "Lyon");
    }
    // Run on the folder, so one command has to clear all three targets; despite its keyword it
    // removes the IPTC data along with the Exif data.
    const CliResult cleared = Run({m_folder.PathOf("targets"), "ClearExif"});
    EXPECT_EQ(cleared.exitCode, 0) << cleared.err;
    for (const auto& c : imports)
    {
        auto image = Read(m_folder.PathOf(std::string("targets/") + c.keyword + ".jpg"));
        EXPECT_TRUE(image->exifData().empty());
        EXPECT_TRUE(image->iptcData().empty());
    }
}

TEST_F(VellumarCli, BadCommandLinesFailWithAMessageAndTouchNothing)
{
    const std::string image = Copy("images", "exiv2-nikon-d70.jpg", "a.jpg");
    const auto bytes = ReadBytes(image);
    // A named pipe that nobody writes to: a plain blocking open for reading would hang, and Run
    // would then report that the program did not end.
    const std::string fifo = m_folder.PathOf("pipe.jpg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string junk(4096, '\0');
    // Fills the file with bytes that look random but are the same on every run, so a failure can
    // be repeated. Byte 0 is 0 and byte 1 is 0xBB.
    for (size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>((i * 2654435761u) >> 13);
    const std::string garbage = m_folder.Write("garbage.bin", junk);
    // One path and 10000 pairs make 20001 arguments. The comma after each value closes its pair so
    // that the next tag name can follow.
    std::vector<std::string> manyPairs{image};
    for (int i = 0; i < 10000; ++i)
    {
        manyPairs.emplace_back("Exif/Image/Artist");
        manyPairs.push_back("Jane" + std::to_string(i) + ",");
    }
    const struct
    {
        std::vector<std::string> arguments;
        // Only the beginning of stderr has to match. Where the text ends with a line break, the
        // value must also be the last thing on that line, so the message names it in full.
        const char* message;
    } cases[] = {
        {{}, "Syntax error in parameter path"},
        {{"   "}, "Syntax error in parameter path"},
        {{"\"" + image, "ClearExif"}, "Syntax error in parameter path"},
        {{image, "ImportCSV", "\"" + garbage}, "Syntax error in parameter path to CSV file"},
        {{image, "Exif/Image/Artist", "\"Jane"}, "Syntax error in parameter value"},
        {manyPairs, "Too many tag values"},
        {{image, "Artist", "Jane"}, "Invalid tag name: /Artist"},
        {{image, "/Exif/Image/Artist", "Jane"}, "Invalid tag name: //Exif/Image/Artist"},
        {{fifo, "ClearExif"}, "Error"},
        {{"/dev/zero", "ClearExif"}, "Unable to open file"},
        {{m_folder.PathOf("missing.jpg"), "ClearExif"}, "Unable to find path"},
        {{image, "ImportCSV", garbage}, "Invalid format file"},
        {{image, "ImportExcel", garbage}, "The file"},
        {{image, "ImportXML", garbage}, "Unable import from XML"},
        {{image, "Exif/Photo/Aperture", "2.8"}, "Unable to set value 2.8"},
        // Values the tag's type cannot hold.
        {{image, "Exif/Image/Orientation", "99999"}, "Unable to set value 99999\n"},
        {{image, "Exif/Image/Orientation", "-5"}, "Unable to set value -5\n"},
        {{image, "Exif/Image/Orientation", "hello"}, "Unable to set value hello\n"},
        {{image, "Exif/Photo/ExposureTime", "1/0"}, "Unable to set value 1/0\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        const CliResult result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind(c.message, 0), 0u) << result.err;
        // Checked after every case, also those aimed at another path, so the first command that
        // alters the image is the one reported.
        EXPECT_EQ(ReadBytes(image), bytes);
    }
    EXPECT_EQ(TrashCount(), 0u);
    // No file with such a name may be left beside the image after a failure.
    EXPECT_TRUE(m_folder.NamesStartingWith("IMI").empty());
}

// A file that cannot be replaced says why on the line after its path: here the
// old file cannot go to the trash, as the data folder of HOME does not exist.
TEST_F(VellumarCli, AFailedFileIsFollowedByItsReason)
{
    const std::string image = Copy("images", "exiv2-nikon-d70.jpg", "a.jpg");
    const auto bytes = ReadBytes(image);
    // Passing HOME replaces the default environment of Run, which also leaves XDG_DATA_HOME unset;
    // otherwise the trash would be found in the temporary folder and the replacement would
    // succeed.
    const CliResult result = Run({image, "Exif/Image/Artist", "Jane"}, {"HOME=" + m_folder.PathOf("no home")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "Error " + image + "\nThe old file cannot be moved to the trash; the file was left unchanged.\n");
    EXPECT_EQ(ReadBytes(image), bytes);
    EXPECT_TRUE(m_folder.NamesStartingWith("IMI").empty());
}

// An import names, after its outcome, each tag the catalogue lacks and each
// value that cannot be set, once over all the images.
TEST_F(VellumarCli, AnImportNamesTheTagsItCouldNotSetAfterTheOutcome)
{
    Copy("images", "exiv2-nikon-d70.jpg", "photos/a.jpg");
    Copy("images", "exiv2-canon-eos-300d.jpg", "photos/b.jpg");
    // Three records with three fates: one that can be set, one whose tag is unknown, and one whose
    // value is too large, since Orientation is an unsigned 16-bit number and ends at 65535.
    const std::string text = "\"/Exif/Image/Artist\", \"Jane\"\r\n\"/Exif/Image/Nothing\", \"x\"\r\n"
                             "\"/Exif/Image/Orientation\", \"99999\"\r\n";
    const std::string records = m_folder.Write("records.txt", text);
    const CliResult result = Run({m_folder.PathOf("photos"), "ImportCSV", records});
    // Records that cannot be set do not make the import fail; they are listed on stdout after the
    // success line, once each although two images were processed.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, std::string(kSuccess) + "The tag /Exif/Image/Nothing is not available for editing\n"
                                                  "The tag /Exif/Image/Orientation is not available for editing\n");
    for (const char* name : {"photos/a.jpg", "photos/b.jpg"})
    {
        auto image = Read(m_folder.PathOf(name));
        EXPECT_EQ(image->exifData()["Exif.Image.Artist"].toString(), "Jane");
        // The refused 99999 must not have been stored by turning the tag into a wider type.
        EXPECT_EQ(image->exifData()["Exif.Image.Orientation"].typeId(), Exiv2::unsignedShort);
    }
}

// Every hostile file is cleared or refused; a refused one stays as it was, in
// its place and not in the trash.
TEST_F(VellumarCli, HostileImagesAreClearedOrLeftAsTheyWere)
{
    for (const std::string& name : FixtureNames("bad"))
    {
        SCOPED_TRACE(name);
        const std::string path = Copy("bad", name, "bad/" + name);
        const auto bytes = ReadBytes(path);
        // The trash keeps what earlier files of the loop put there, so each run is judged by the
        // change from this count.
        const size_t trashed = TrashCount();
        const CliResult result = Run({path, "ClearExif"});
        // Rules out a crash or a timeout, for which Run leaves the exit code at -1.
        ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode;
        if (result.exitCode == 1)
        {
            // The path, then why.
            EXPECT_EQ(result.err.rfind("Error " + path + "\n", 0), 0u) << result.err;
            // The extra line break stands for an empty reason: stderr must be longer than the path
            // line plus one character, so at least one character of reason has to come before its
            // line end.
            EXPECT_GT(result.err.size(), ("Error " + path + "\n\n").size()) << result.err;
            EXPECT_EQ(ReadBytes(path), bytes);
            EXPECT_EQ(TrashCount(), trashed);
        }
        else
        {
            // A cleared image was replaced, so its original must have gone to the trash.
            EXPECT_EQ(TrashCount(), trashed + 1);
        }
    }
    EXPECT_TRUE(m_folder.NamesStartingWith("IMI").empty());
    // The copies lie in the bad subfolder, so leftovers are looked for there as well.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.PathOf("bad")))
        EXPECT_NE(entry.path().filename().string().rfind("IMI", 0), 0u) << entry.path();
}

}  // namespace
