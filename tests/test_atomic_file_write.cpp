/*
 * Checks that a file is replaced as a whole or not at all. The plain tests write through the
 * system's operations and look at content, permission bits and leftover names in a temporary
 * folder. The failure test passes in a set of operations that breaks at one chosen step and
 * forwards the rest, so the old file and the cleanup can be checked for each step in turn.
 */
#include "AtomicFileWrite.h"
#include "TempFolder.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace {

// The system's operations with one of them failing.
class COneFailingOperation final : public CForwardingFileOperations
{
public:
    enum class Step
    {
        None,
        Create,
        Write,
        Mode,
        Sync,
        Close,
        Rename,
    };
    explicit COneFailingOperation(Step failing) : CForwardingFileOperations(SystemFileOperations()), m_failing(failing)
    {
    }

    int CreateTemporary(CString* path, int suffixLength, int* fd) override
    {
        // Errors are returned as errno values. This one comes without a call to the system, so no
        // temporary file exists in this case.
        return m_failing == Step::Create ? ENOSPC : Next().CreateTemporary(path, suffixLength, fd);
    }
    int Write(int fd, const void* data, size_t size, size_t* written) override
    {
        // A full disk: half the bytes, then nothing.
        if (m_failing == Step::Write)
            return m_wrote++ ? ENOSPC : Next().Write(fd, data, size / 2, written);
        return Next().Write(fd, data, size, written);
    }
    int ChangeMode(int fd, mode_t mode) override { return m_failing == Step::Mode ? EPERM : Next().ChangeMode(fd, mode); }
    int Sync(int fd) override { return m_failing == Step::Sync ? EIO : Next().Sync(fd); }
    int Close(int fd) override
    {
        // The descriptor is really closed before the failure is reported, so the test leaks none.
        const int err = Next().Close(fd);
        return m_failing == Step::Close ? EIO : err;
    }
    int Rename(const char* from, const char* to) override
    {
        // The failure comes before anything is renamed, so the finished temporary file is still
        // there for the writer to remove.
        return m_failing == Step::Rename ? EXDEV : Next().Rename(from, to);
    }

private:
    Step m_failing;
    // Counts the writes in the failing case. With 100000 bytes the first call passes on 50000 and
    // reports a short write; the next one gets ENOSPC.
    int m_wrote = 0;
};

// A missing file reads as an empty string, so a test that expects empty content must check
// separately that the file exists.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(WriteFileAtomically, NewFileGetsTheContentAndTheUmasksMode)
{
    CTempFolder folder;
    const std::string path = folder.PathOf("new.txt");
    ASSERT_EQ(WriteFileAtomically(CString(path), "content"), S_OK);
    EXPECT_EQ(ReadText(path), "content");
    // The umask can be read only by setting it, so it is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat status{};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // With a umask of 022, for example, the new file gets 0644.
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(folder.NamesStartingWith("IMI").size(), 0u);
}

TEST(WriteFileAtomically, ExistingFileKeepsItsModeAndTakesTheNewContent)
{
    CTempFolder folder;
    const std::string path = folder.Write("old.txt", "old");
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so a mode that
    // was not carried over would show.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(WriteFileAtomically(CString(path), "new"), S_OK);
    EXPECT_EQ(ReadText(path), "new");
    struct stat status{};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(WriteFileAtomically, AnyFailingStepLeavesTheOldFileAndNoTemporaryFile)
{
    using Step = COneFailingOperation::Step;
    // Every step gets its own folder and old file, so one failure cannot affect the next case.
    for (Step step : {Step::Create, Step::Write, Step::Mode, Step::Sync, Step::Close, Step::Rename})
    {
        SCOPED_TRACE(static_cast<int>(step));
        CTempFolder folder;
        const std::string path = folder.Write("old.txt", "old content");
        COneFailingOperation ops(step);
        EXPECT_TRUE(FAILED(WriteFileAtomically(CString(path), std::string(100000, 'n'), ops)));
        EXPECT_EQ(ReadText(path), "old content");
        // Temporary files have names that start with IMI; none may remain, whichever step failed.
        EXPECT_EQ(folder.NamesStartingWith("IMI").size(), 0u);
    }
}

TEST(WriteFileAtomically, FolderInThePlaceOfTheFileIsRefused)
{
    CTempFolder folder;
    EXPECT_TRUE(FAILED(WriteFileAtomically(CString(folder.Path()), "x")));
}

TEST(WriteFileAtomically, ReplacesTheOldContentWholly)
{
    CTempFolder folder;
    const std::string path = folder.Write("table.xml", "a much longer old content");
    // The new text has 3 bytes and the old one 25, so writing over the old file in place would
    // leave a tail.
    ASSERT_EQ(WriteFileAtomically(CString(path.c_str()), "new"), S_OK);
    EXPECT_EQ(ReadText(path), "new");
    ASSERT_EQ(WriteFileAtomically(CString(path.c_str()), ""), S_OK);
    EXPECT_EQ(ReadText(path), "");
    // Shows that the emptied file still exists and that it is the only one in the folder.
    EXPECT_EQ(folder.NamesStartingWith(""), std::vector<std::string>{"table.xml"});
}

TEST(WriteFileAtomically, AMissingFolderIsRefusedWithItsCode)
{
    CTempFolder folder;
    // The caller gets the system's own reason, ENOENT as an HRESULT, and not just a general
    // failure.
    EXPECT_EQ(WriteFileAtomically(CString(folder.PathOf("no/such/folder/x.xml").c_str()), "x"), HResultFromErrno(ENOENT));
    EXPECT_TRUE(folder.NamesStartingWith("").empty());
}
