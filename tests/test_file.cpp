/*
 * Runs the file helpers against real files, folders, pipes and devices, so the HRESULTs checked
 * come from errors the system really reports. The WriteAll tests mostly swap the system for an
 * in-memory writer, which can give partial writes, interruptions and errors on demand. Tests that
 * touch the disk build their paths in a CTempFolder of their own and share no state. The working
 * directory and the file size limit reach beyond a single object, so the tests that change them
 * put them back before checking results.
 */
#include "File.h"

#include "FileOperations.h"
#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// These codes have the 0x8007 form that carries a Win32 error in the low 16 bits: 0x80070070, for
// instance, holds 0x70, which is 112, disk full. The tests thus pin how errno values are
// translated, not just that a call failed.
constexpr HRESULT kNotFound = MakeHResult(0x80070002u);
constexpr HRESULT kIsFolder = MakeHResult(0x8007010Bu);
constexpr HRESULT kNotRegular = MakeHResult(0x80070057u);
constexpr HRESULT kDiskFull = MakeHResult(0x80070070u);
constexpr HRESULT kTooLarge = MakeHResult(0x800700DFu);
constexpr HRESULT kIoError = MakeHResult(0x8007045Du);

// A write(2) stand-in: takes at most `chunk` bytes a call, fails with `failWith`
// after `callsBeforeFailure` calls, and collects what it took.
class CChunkedWrites final : public IFileOperations
{
public:
    // The default sets no limit. With 0, a call reports success yet takes nothing, which is a
    // different case from a failure.
    size_t chunk = SIZE_MAX;
    // Negative means no failure is planned, 0 makes the next call fail, and n lets n calls through
    // first.
    int callsBeforeFailure = -1;
    int failWith = 0;
    std::string taken;

    int Write(int, const void* data, size_t size, size_t* written) override
    {
        if (callsBeforeFailure == 0)
        {
            // Back to "no failure planned", so the error comes once and a retry gets through.
            callsBeforeFailure = -1;
            return failWith;
        }
        if (callsBeforeFailure > 0)
            --callsBeforeFailure;
        *written = size < chunk ? size : chunk;
        taken.append(static_cast<const char*>(data), *written);
        return 0;
    }

    // WriteAll needs Write alone. Should it come to use one of these, the ENOSYS would show up as
    // an error instead of passing unnoticed.
    int CreateTemporary(CString*, int, int*) override { return ENOSYS; }
    int Stat(const char*, struct stat*) override { return ENOSYS; }
    int MayWrite(const char*) override { return ENOSYS; }
    int ChangeOwner(int, uid_t, gid_t) override { return ENOSYS; }
    int ChangeMode(int, mode_t) override { return ENOSYS; }
    int Sync(int) override { return ENOSYS; }
    int Close(int) override { return ENOSYS; }
    int Link(const char*, const char*) override { return ENOSYS; }
    int Trash(const char*) override { return ENOSYS; }
    int Rename(const char*, const char*) override { return ENOSYS; }
    int Unlink(const char*) override { return ENOSYS; }
};


} // namespace

TEST(OpenRegularFile, OpensAnExistingFile)
{
    CTempFolder folder;
    const std::string path = folder.Write("a.jpg", "abc");
    CFileDescriptor fd;
    ASSERT_EQ(OpenRegularFile(path.c_str(), FileAccess::Read, &fd), S_OK);
    u64 size = 0;
    EXPECT_EQ(GetFileSizeOf(fd.Get(), &size), S_OK);
    EXPECT_EQ(size, 3u);
}

TEST(OpenRegularFile, NeverCreatesAMissingFile)
{
    CTempFolder folder;
    const std::string path = folder.PathOf("gone.jpg");
    for (FileAccess access : {FileAccess::Read, FileAccess::ReadWrite})
    {
        CFileDescriptor fd;
        EXPECT_EQ(OpenRegularFile(path.c_str(), access, &fd), kNotFound);
        // A failed open must leave the descriptor empty, or its destructor would have something to
        // close.
        EXPECT_FALSE(fd.IsValid());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(OpenRegularFile, RefusesAFolderNamedLikeAnImage)
{
    CTempFolder folder;
    const std::string path = folder.PathOf("folder.jpg");
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    CFileDescriptor fd;
    EXPECT_EQ(OpenRegularFile(path.c_str(), FileAccess::Read, &fd), kIsFolder);
    EXPECT_EQ(OpenRegularFile(path.c_str(), FileAccess::ReadWrite, &fd), kIsFolder);
    EXPECT_FALSE(fd.IsValid());
}

TEST(OpenRegularFile, RefusesAFifoNamedLikeAnImageWithoutBlocking)
{
    CTempFolder folder;
    const std::string path = folder.PathOf("pipe.jpg");
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    CFileDescriptor fd;
    // Without a writer a blocking open would wait here for ever.
    EXPECT_EQ(OpenRegularFile(path.c_str(), FileAccess::Read, &fd), kNotRegular);
    EXPECT_EQ(OpenRegularFile(path.c_str(), FileAccess::ReadWrite, &fd), kNotRegular);
    EXPECT_FALSE(fd.IsValid());
}

TEST(OpenRegularFile, RefusesADevice)
{
    CFileDescriptor fd;
    // Opening /dev/null for reading succeeds in itself, so the refusal has to come from a check of
    // the file type.
    EXPECT_EQ(OpenRegularFile("/dev/null", FileAccess::Read, &fd), kNotRegular);
}

TEST(CreateFileForWriting, CreatesOrTruncates)
{
    CTempFolder folder;
    const std::string path = folder.Write("out.jpg", "old content");
    {
        CFileDescriptor fd;
        ASSERT_EQ(CreateFileForWriting(path.c_str(), &fd), S_OK);
        EXPECT_EQ(WriteAll(fd.Get(), "new", 3), S_OK);
        EXPECT_EQ(fd.Close(), S_OK);
    }
    // Without truncation the three bytes would overwrite just the start of "old content" and leave
    // "new content".
    EXPECT_EQ(ReadWholeFile(path), "new");

    CFileDescriptor created;
    EXPECT_EQ(CreateFileForWriting(folder.PathOf("fresh.jpg").c_str(), &created), S_OK);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.PathOf("fresh.jpg")));
}

TEST(CreateFileForWriting, RefusesFoldersAndFifos)
{
    CTempFolder folder;
    const std::string dir = folder.PathOf("folder.jpg");
    const std::string fifo = folder.PathOf("pipe.jpg");
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    CFileDescriptor fd;
    EXPECT_EQ(CreateFileForWriting(dir.c_str(), &fd), kIsFolder);
    // No reader: fails at once instead of waiting for one.
    EXPECT_TRUE(FAILED(CreateFileForWriting(fifo.c_str(), &fd)));
    EXPECT_FALSE(fd.IsValid());
}

TEST(CFileDescriptor, ClosesOnceAndReportsABadClose)
{
    int raw[2];
    ASSERT_EQ(pipe(raw), 0);
    // The write end is closed by hand, which leaves raw[0] as the one descriptor that fd takes
    // over.
    close(raw[1]);
    CFileDescriptor fd(raw[0]);
    EXPECT_EQ(fd.Close(), S_OK);
    EXPECT_FALSE(fd.IsValid());
    EXPECT_EQ(fd.Close(), S_OK);  // nothing left to close

    // Nothing has been opened since, so the number is still unused and closing it gives EBADF,
    // expected here as E_HANDLE.
    CFileDescriptor stale(raw[0]);  // already closed above
    EXPECT_EQ(stale.Close(), E_HANDLE);
}

TEST(WriteAll, LoopsOverPartialWrites)
{
    CChunkedWrites ops;
    // Sixteen bytes at three a call take six calls, the last one for a single byte. A wrong offset
    // after any of them would change the collected text.
    ops.chunk = 3;
    const std::string data = "0123456789abcdef";
    EXPECT_EQ(WriteAll(ops, 7, data.data(), data.size()), S_OK);
    EXPECT_EQ(ops.taken, data);
}

TEST(WriteAll, RetriesAfterAnInterruption)
{
    CChunkedWrites ops;
    // The very first call fails with EINTR and the second takes all three bytes, so the caller
    // must see neither an error nor doubled data.
    ops.callsBeforeFailure = 0;
    ops.failWith = EINTR;
    EXPECT_EQ(WriteAll(ops, 7, "abc", 3), S_OK);
    EXPECT_EQ(ops.taken, "abc");
}

TEST(WriteAll, AWriteThatTakesNothingIsAnError)
{
    CChunkedWrites ops;
    // Each call succeeds with zero bytes written. A loop that looked at the error alone would
    // never end.
    ops.chunk = 0;
    EXPECT_EQ(WriteAll(ops, 7, "abc", 3), kDiskFull);
}

TEST(WriteAll, AnErrorAfterSomeBytesIsReported)
{
    CChunkedWrites ops;
    ops.chunk = 2;
    // The first call takes "ab" and brings the counter to 0, and the second fails with EIO. The
    // bytes already taken must not turn the result into a success.
    ops.callsBeforeFailure = 1;
    ops.failWith = EIO;
    EXPECT_EQ(WriteAll(ops, 7, "abcdef", 6), kIoError);
    EXPECT_EQ(ops.taken, "ab");
}

TEST(WriteAll, AFileThatCannotGrowGivesAShortWriteError)
{
    CTempFolder folder;
    const std::string path = folder.PathOf("limited.bin");
    CFileDescriptor fd;
    ASSERT_EQ(CreateFileForWriting(path.c_str(), &fd), S_OK);
    const std::string data(10000, 'x');
    HRESULT hr = S_OK;
    {
        // The limit binds root as well, unlike permissions.
        CFileSizeLimit limit(4096);
        // The first 4096 of the 10000 bytes fit, and the error comes when the rest is tried. The
        // limit ends with this block, so hr is declared outside it and checked afterwards.
        hr = WriteAll(fd.Get(), data.data(), data.size());
    }
    EXPECT_EQ(hr, kTooLarge);
    EXPECT_EQ(std::filesystem::file_size(path), 4096u);
}

TEST(ReadFileTimes, ReportsTheFilesTimes)
{
    CTempFolder folder;
    const std::string path = folder.Write("t.jpg", "x");
    CFileDescriptor fd;
    ASSERT_EQ(OpenRegularFile(path.c_str(), FileAccess::Read, &fd), S_OK);
    timespec times[2] = {{1000000000, 500000000}, {1234567890, 0}};  // access, write
    ASSERT_EQ(futimens(fd.Get(), times), 0);

    CFileTimes read{};
    ASSERT_EQ(ReadFileTimes(fd.Get(), &read), S_OK);
    // A FILETIME counts 100 ns ticks from 1601, which is 11644473600 seconds before the Unix
    // epoch. The 500000000 ns of the access time are therefore 5000000 ticks.
    EXPECT_EQ(FileTimeTicks(read.lastAccess), (1000000000ull + 11644473600ull) * 10000000ull + 5000000ull);
    EXPECT_EQ(FileTimeTicks(read.lastWrite), (1234567890ull + 11644473600ull) * 10000000ull);
    // Birth or status change: made just now, after the times set above.
    const timespec created = TimespecFromFileTime(read.creation);
    EXPECT_GT(created.tv_sec, 1600000000);
    EXPECT_LE(created.tv_sec, time(nullptr) + 1);
}

TEST(ReadFileTimes, FailsForAClosedDescriptor)
{
    CFileTimes times{};
    EXPECT_EQ(ReadFileTimes(-1, &times), E_HANDLE);
}

TEST(GetCurrentFolder, ReturnsPathsLongerThanAnyFixedBuffer)
{
    CTempFolder folder;
    const std::filesystem::path saved = std::filesystem::current_path();
    std::string deep = folder.Path();
    // Six names of 60 characters, each with its slash, add 366 characters to the temporary
    // folder's path, well past the 256 checked below.
    for (int i = 0; i < 6; ++i)
        deep += "/" + std::string(60, static_cast<char>('a' + i));
    std::filesystem::create_directories(deep);
    ASSERT_EQ(chdir(deep.c_str()), 0);
    CString cwd;
    const HRESULT hr = GetCurrentFolder(&cwd);
    // The working directory belongs to the whole process, so it is restored before an ASSERT can
    // leave the test.
    std::filesystem::current_path(saved);
    ASSERT_EQ(hr, S_OK);
    EXPECT_GT(cwd.GetLength(), 256);
    // The system reports the working directory with symbolic links resolved, hence the comparison
    // with the canonical path.
    EXPECT_EQ(cwd.Str(), std::filesystem::canonical(deep).string());
}
