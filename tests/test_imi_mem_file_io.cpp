/*
 * Runs CImiMemFileIo on real files and checks what Open returns, what the mapped view holds and
 * what is left behind on failure or Close. A test prepares a path, constructs the io with it,
 * calls Open with read or read and write mode, and then uses the view through its buffer, typed
 * reads and writes or SubRange. Some tests count the process's descriptors before and after, so a
 * failed Open that keeps one is noticed. The last tests need no file: they look only at how the
 * constructor completes a path and how its parts are split.
 */
#include "ImiMemFileIo.h"
#include "TempFolder.h"

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr HRESULT kNotFound = MakeHResult(0x80070002u);
constexpr HRESULT kIsFolder = MakeHResult(0x8007010Bu);
// Expected both for a fifo and for an empty file, so the code alone does not tell the two apart.
constexpr HRESULT kNotRegular = MakeHResult(0x80070057u);
constexpr HRESULT kTooLarge = MakeHResult(0x800700DFu);

// The result serves only for comparing two calls. It also counts the entries "." and ".." and the
// descriptor that opendir itself holds, so with three files open it gives 6. These extras are the
// same in each call and cancel out. If the folder can't be opened the count is 0.
size_t OpenDescriptorCount()
{
    size_t count = 0;
    if (DIR* dir = opendir("/proc/self/fd"))
    {
        while (readdir(dir) != nullptr)
            ++count;
        // Without this the helper would itself add one descriptor per call and spoil the
        // comparison.
        closedir(dir);
    }
    return count;
}

// The name is relative to the images folder of the fixtures. VELLUMAR_FIXTURES must be defined for
// the build.
std::string FixturePath(const char* name)
{
    return std::string(VELLUMAR_FIXTURES) + "/images/" + name;
}

} // namespace

TEST(CImiMemFileIo, MapsTheWholeFile)
{
    const std::string path = FixturePath("exiv2-empty.jpg");
    CImiMemFileIo io(path.c_str());
    ASSERT_EQ(io.Open(IMI_IO_READ), S_OK);
    EXPECT_TRUE(io.IsOpen());
    const std::string bytes = ReadWholeFile(path);
    // Must hold before the memcmp, which reads bytes.size() bytes from the mapping.
    ASSERT_EQ(io.GetSize(), bytes.size());
    EXPECT_EQ(std::memcmp(io.GetBuffer(), bytes.data(), bytes.size()), 0);
    u16 marker = 0;
    // Order code 2 takes the high byte first, so the stored bytes FF D8 give 0xFFD8; low byte
    // first would give 0xD8FF.
    EXPECT_EQ(io.ReadWord(&marker, 2, 1), S_OK);
    EXPECT_EQ(marker, 0xFFD8);
}

// Close drops the buffer but keeps the path, so the same object can map the file again.
TEST(CImiMemFileIo, OpenTwiceFailsAndCloseAllowsAnotherOpen)
{
    CImiMemFileIo io(FixturePath("smiley1.jpg").c_str());
    ASSERT_EQ(io.Open(IMI_IO_READ), S_OK);
    EXPECT_EQ(io.Open(IMI_IO_READ), E_IMI_ALREADY_OPEN);
    EXPECT_EQ(io.Close(), S_OK);
    EXPECT_FALSE(io.IsOpen());
    EXPECT_EQ(io.GetBuffer(), nullptr);
    EXPECT_EQ(io.Open(IMI_IO_READ), S_OK);
    EXPECT_GT(io.GetSize(), 0u);
}

TEST(CImiMemFileIo, AMissingFileIsNeitherOpenedNorCreated)
{
    CTempFolder folder;
    const std::string path = folder.PathOf("vanished.jpg");
    // Write mode is tried as well, because it must not create the file either.
    for (u32 mode : {IMI_IO_READ, IMI_IO_READ | IMI_IO_WRITE})
    {
        CImiMemFileIo io(path.c_str());
        EXPECT_EQ(io.Open(mode), kNotFound);
        EXPECT_FALSE(io.IsOpen());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// On POSIX systems unlink removes only the name; the mapping keeps the contents alive until Close.
// The second Open looks the name up again and so fails.
TEST(CImiMemFileIo, AFileThatVanishesAfterOpeningStaysReadable)
{
    CTempFolder folder;
    const std::string path = folder.Write("short-lived.jpg", "still here");
    CImiMemFileIo io(path.c_str());
    ASSERT_EQ(io.Open(IMI_IO_READ), S_OK);
    ASSERT_EQ(unlink(path.c_str()), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(io.GetBuffer()), io.GetSize()), "still here");
    EXPECT_EQ(io.Close(), S_OK);
    EXPECT_EQ(io.Open(IMI_IO_READ), kNotFound);
}

TEST(CImiMemFileIo, RefusesAFolderNamedLikeAnImage)
{
    CTempFolder folder;
    const std::string path = folder.PathOf("album.jpg");
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    CImiMemFileIo io(path.c_str());
    EXPECT_EQ(io.Open(IMI_IO_READ), kIsFolder);
    EXPECT_FALSE(io.IsOpen());
}

// A plain read-only open of a fifo waits until some process opens the other end for writing.
// Nothing does so here, so an Open that waited would hang the test instead of failing it.
TEST(CImiMemFileIo, RefusesAFifoNamedLikeAnImageWithoutBlocking)
{
    CTempFolder folder;
    const std::string path = folder.PathOf("pipe.tif");
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    const size_t descriptors = OpenDescriptorCount();
    {
        CImiMemFileIo io(path.c_str());
        EXPECT_EQ(io.Open(IMI_IO_READ), kNotRegular);
        EXPECT_EQ(io.Open(IMI_IO_READ | IMI_IO_WRITE), kNotRegular);
        EXPECT_FALSE(io.IsOpen());
    }
    // Compared after the io is destroyed, so neither the two refused opens nor the destructor may
    // leave a descriptor behind.
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST(CImiMemFileIo, AnEmptyFileFailsAndHoldsNothing)
{
    CTempFolder folder;
    const std::string path = folder.Write("empty.jpg", "");
    const size_t descriptors = OpenDescriptorCount();
    {
        CImiMemFileIo io(path.c_str());
        EXPECT_EQ(io.Open(IMI_IO_READ), kNotRegular);  // mmap's EINVAL
        EXPECT_FALSE(io.IsOpen());
        EXPECT_EQ(io.GetBuffer(), nullptr);
        // Checked while the io still exists: the failed Open itself must release the descriptor,
        // not leave it to the destructor.
        EXPECT_EQ(OpenDescriptorCount(), descriptors);
    }
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST(CImiMemFileIo, RefusesAFileOf4GiB)
{
    CTempFolder folder;
    const std::string path = folder.Write("huge.tif", "");
    // 0x100000000 is one more than 0xFFFFFFFF, the largest value a u32 can hold, so this is the
    // smallest file whose size does not fit.
    ASSERT_EQ(truncate(path.c_str(), 0x100000000ll), 0);  // sparse: no disk space used
    CImiMemFileIo io(path.c_str());
    EXPECT_EQ(io.Open(IMI_IO_READ), kTooLarge);
    EXPECT_FALSE(io.IsOpen());
}

// Each kind of write must be refused with an error code. Storing through the pointer of a
// read-only mapping would instead end the process with a signal.
TEST(CImiMemFileIo, AReadOnlyViewRefusesWrites)
{
    CTempFolder folder;
    const std::string path = folder.Write("a.jpg", "abcdef");
    CImiMemFileIo io(path.c_str());
    ASSERT_EQ(io.Open(IMI_IO_READ), S_OK);
    EXPECT_EQ(io.WriteByte('X', 1), E_ACCESSDENIED);
    EXPECT_EQ(io.WriteWord(1, 1, 1), E_ACCESSDENIED);
    EXPECT_EQ(io.WriteLong(1, 1, 1), E_ACCESSDENIED);
    EXPECT_EQ(io.WriteBlock("zz", 2, 1), E_ACCESSDENIED);
    // The writes asked to move the position, yet a refused write leaves it at 0.
    EXPECT_EQ(io.Tell(), 0u);

    CImiMemIo part(nullptr, 0);
    // The part covers the two bytes "cd" and takes over the access mode of the view it comes from.
    ASSERT_EQ(io.SubRange(part, 2, 2), S_OK);
    EXPECT_EQ(part.WriteByte('X', 1), E_ACCESSDENIED) << "a part of a read-only view is read-only too";
    io.Close();
    EXPECT_EQ(ReadWholeFile(path), "abcdef");
}

TEST(CImiMemFileIo, AWritableViewChangesTheFile)
{
    CTempFolder folder;
    // The inner scope destroys the io before the file is read back. Two bytes written at offset 2
    // replace "cd", and the length stays 6.
    const std::string path = folder.Write("a.jpg", "abcdef");
    {
        CImiMemFileIo io(path.c_str());
        ASSERT_EQ(io.Open(IMI_IO_READ | IMI_IO_WRITE), S_OK);
        ASSERT_EQ(io.Seek(2, IMI_SEEK_BEGIN), S_OK);
        EXPECT_EQ(io.WriteBlock("XY", 2, 1), S_OK);
    }
    EXPECT_EQ(ReadWholeFile(path), "abXYef");
}

TEST(CImiMemFileIo, TimesComeFromTheOpenFile)
{
    CTempFolder folder;
    const std::string path = folder.Write("t.jpg", "x");
    // The two times differ, so an io that swapped access and write time would fail the checks.
    const timespec times[2] = {{1500000000, 0}, {1400000000, 0}};  // access, write
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    CImiMemFileIo io(path.c_str());
    ASSERT_EQ(io.Open(IMI_IO_READ), S_OK);

    FILETIME access{};
    FILETIME write{};
    FILETIME creation{};
    EXPECT_EQ(io.GetLastAccessTime(&access), S_OK);
    EXPECT_EQ(io.GetLastWriteTime(&write), S_OK);
    EXPECT_EQ(io.GetCreationTime(&creation), S_OK);
    // Mapping the file counts as an access, so the file system may have moved it on.
    EXPECT_GE(TimespecFromFileTime(access).tv_sec, 1500000000);
    EXPECT_EQ(TimespecFromFileTime(write).tv_sec, 1400000000);
    // utimensat can't set a creation time, so the test asks only for some time other than zero.
    EXPECT_FALSE(IsZeroFileTime(creation));
}

TEST(CImiMemFileIo, TimesOfAClosedFileAreZero)
{
    CImiMemFileIo io(FixturePath("smiley1.jpg").c_str());
    // Starts from a time that is not zero, so the zero seen later must come from the failing call.
    // It is set again before each getter for the same reason.
    FILETIME time = FileTimeFromTicks(12345);
    EXPECT_TRUE(FAILED(io.GetCreationTime(&time)));
    EXPECT_TRUE(IsZeroFileTime(time));
    time = FileTimeFromTicks(12345);
    EXPECT_TRUE(FAILED(io.GetLastWriteTime(&time)));
    EXPECT_TRUE(IsZeroFileTime(time));
    time = FileTimeFromTicks(12345);
    EXPECT_TRUE(FAILED(io.GetLastAccessTime(&time)));
    EXPECT_TRUE(IsZeroFileTime(time));
}

// Only a name without a slash gets the current folder in front. A path with a slash, even a
// relative one such as "sub/a.jpg", is kept as given.
TEST(CImiMemFileIo, ABareNameIsCompletedWithTheCurrentFolder)
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    CImiMemFileIo bare("a.jpg");
    EXPECT_EQ(bare.GetPath(), (std::string(cwd) + "/a.jpg").c_str());

    CImiMemFileIo full("/x/a.jpg");
    EXPECT_EQ(full.GetPath(), "/x/a.jpg");
    CImiMemFileIo relative("sub/a.jpg");
    EXPECT_EQ(relative.GetPath(), "sub/a.jpg");
    // Backslashes and colons are name characters here.
    CImiMemFileIo windowsLike("C:\\work\\a.jpg");
    EXPECT_EQ(windowsLike.GetPath(), (std::string(cwd) + "/C:\\work\\a.jpg").c_str());
}

// Joining "/" and "a.jpg" with a further slash would give "//a.jpg".
TEST(CImiMemFileIo, ABareNameInTheRootFolderGetsOneSlash)
{
    const std::filesystem::path saved = std::filesystem::current_path();
    ASSERT_EQ(chdir("/"), 0);
    CImiMemFileIo io("a.jpg");
    // The current folder belongs to the whole process, so it is put back before a check can fail.
    // GetPath still gives "/a.jpg" afterwards, which shows that the path is fixed at construction.
    std::filesystem::current_path(saved);
    EXPECT_EQ(io.GetPath(), "/a.jpg");
}

// The folder keeps its final slash, so folder and name joined give the path again. The extension
// is what follows the last dot of the name, without the dot, and is empty if nothing follows.
TEST(CImiMemFileIo, SplitsThePathAtSlashesOnly)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    };
    constexpr Case kCases[] = {
        {"/dir/x.jpg", "/dir/", "x.jpg", "jpg"},
        {"/x.jpg", "/", "x.jpg", "jpg"},
        {"/dir/noext", "/dir/", "noext", ""},
        {"/photos.old/IMG", "/photos.old/", "IMG", ""},  // a dot in a folder is no extension
        {"/a/archive.tar.gz", "/a/", "archive.tar.gz", "gz"},
        {"/a/b/trailing.", "/a/b/", "trailing.", ""},
        {"/photos/2010:09:07 a\\b.JPG", "/photos/", "2010:09:07 a\\b.JPG", "JPG"},
        {"/dir/", "/dir/", "", ""},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.path);
        CImiMemFileIo io(c.path);
        // With a preset text, an empty result shows that the getter really cleared the string.
        CString folder("unset");
        CString name("unset");
        CString extension("unset");
        io.GetFolder(&folder);
        io.GetFileName(&name);
        io.GetExtension(&extension);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(extension, c.extension);
    }
}
