/*
 * Checks the texts of system errors, the handling of a trailing separator and the creation of
 * folder chains. The first two run through tables of cases; the folder tests work in a CTempFolder
 * of their own and look at the real file system afterwards.
 */
#include "PathUtils.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// False for a path that does not exist as well as for one that is a regular file.
bool IsFolder(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

TEST(GetSystemErrorText, GivesTheSystemTextWithoutItsLineEnd)
{
    struct Case
    {
        u32 code;
        const char* text;
    };
    // A Win32 code and its HRESULT form give the same text: 5 and 0x80070005 share the low 16
    // bits. A code without a text appears as eight lower-case hex digits padded with zeros, so 0
    // gives 00000000.
    constexpr Case kCases[] = {
        {5, "Access is denied."},
        {0x80070005u, "Access is denied."},
        {2, "The system cannot find the file specified."},
        {0x80004005u, "Unspecified error"},
        {0x2000FFFFu, "Unknown error: 2000ffff"},
        // The library's and the exchange's own codes have their texts too.
        {0x80040271u, "The image's metadata cannot be read."},
        {0x80040920u,
         "A row does not fit into the workbook (65,536 rows, 32,767 characters a cell); the rows that fit are "
         "written."},
        {0x80040999u, "Unknown error: 80040999"},
        {0, "Unknown error: 00000000"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GetSystemErrorText(c.code), c.text);
    }
}

TEST(PathUtils, TrailingSeparators)
{
    struct Case
    {
        const char* path;
        const char* removed;
        const char* added;
    };
    // At most one separator is removed, so "/tmp//" keeps one, and one is added only where none
    // ends the path. Only "/" counts: a final backslash stays and still gets a "/" after it.
    constexpr Case kCases[] = {
        {"", "", "/"},
        {"/", "", "/"},
        {"/tmp", "/tmp", "/tmp/"},
        {"/tmp/", "/tmp", "/tmp/"},
        {"/tmp//", "/tmp/", "/tmp//"},
        {"C:\\Temp\\", "C:\\Temp\\", "C:\\Temp\\/"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.path);
        CString removed(c.path);
        RemoveTrailingSeparator(removed);
        EXPECT_EQ(removed, c.removed);
        CString added(c.path);
        // The function changes its argument and also returns the result, so both are compared.
        EXPECT_EQ(AddTrailingBackslash(added), c.added);
        EXPECT_EQ(added, c.added);
    }
}

TEST(CreateDirectoryChain, CreatesTheFoldersOfAFilePath)
{
    CTempFolder folder;
    const std::string file = folder.PathOf("a/b/c/file.xml");
    EXPECT_TRUE(CreateDirectoryChain(file.c_str(), true));
    EXPECT_TRUE(IsFolder(folder.PathOf("a/b/c")));
    // With true the last part is taken as a file name: its folders are made, but nothing is
    // created under that name.
    EXPECT_FALSE(std::filesystem::exists(file));
    // Existing folders are no failure.
    EXPECT_TRUE(CreateDirectoryChain(file.c_str(), true));
}

TEST(CreateDirectoryChain, CreatesTheWholePathWithoutAFileName)
{
    CTempFolder folder;
    EXPECT_TRUE(CreateDirectoryChain(folder.PathOf("x/y/z").c_str(), false));
    EXPECT_TRUE(IsFolder(folder.PathOf("x/y/z")));
}

TEST(CreateDirectoryChain, FailsWhenAFileIsInTheWay)
{
    CTempFolder folder;
    // A regular file stands where a folder would be needed, so the chain can neither pass through
    // it nor be built below it, with or without a file name at the end.
    const std::string blocker = folder.Write("blocker", "x");
    EXPECT_FALSE(CreateDirectoryChain((blocker + "/sub/file.xml").c_str(), true));
    EXPECT_FALSE(CreateDirectoryChain((blocker + "/sub").c_str(), false));
}
