/*
 * Checks SaveFileContent on real files in a temporary folder: the bytes written, the mode of a new
 * file, the replacement of old content and the result codes of failed saves. Each test ends by
 * comparing the names in the folder with the one expected, so a helper file left beside the target
 * fails it.
 */
#include "FileSave.h"
#include "TempFolder.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

HRESULT Save(const std::string& path, const std::string& content)
{
    return SaveFileContent(path.c_str(), content.data(), content.size());
}

} // namespace

TEST(SaveFileContent, WritesANewFileWithTheUsualMode)
{
    CTempFolder folder;
    const std::string path = folder.PathOf("new.xml");
    ASSERT_EQ(Save(path, "<a/>"), S_OK);
    EXPECT_EQ(ReadWholeFile(path), "<a/>");
    struct stat info{};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // umask can be read only by setting it, so it is set to 0 and put back at once. With a mask of
    // 022 the expected mode is 0666 & ~022 = 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(folder.NamesStartingWith(""), std::vector<std::string>{"new.xml"});
}

TEST(SaveFileContent, ReplacesTheOldContentWholly)
{
    CTempFolder folder;
    const std::string path = folder.Write("table.xml", "a much longer old content");
    ASSERT_EQ(Save(path, "new"), S_OK);
    EXPECT_EQ(ReadWholeFile(path), "new");
    ASSERT_EQ(Save(path, ""), S_OK);
    EXPECT_EQ(ReadWholeFile(path), "");
    EXPECT_EQ(folder.NamesStartingWith(""), std::vector<std::string>{"table.xml"});
}

TEST(SaveFileContent, AFailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    CTempFolder folder;
    // The parent folders do not exist. The save must report that and not create them, or the name
    // list at the end would also hold "no".
    EXPECT_EQ(Save(folder.PathOf("no/such/folder/x.xml"), "x"), HResultFromErrno(ENOENT));

    // A folder in the way of the rename.
    const std::string blocked = folder.PathOf("blocked.xml");
    std::filesystem::create_directory(blocked);
    EXPECT_EQ(Save(blocked, "x"), HResultFromErrno(EISDIR));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(folder.NamesStartingWith(""), std::vector<std::string>{"blocked.xml"});
}
