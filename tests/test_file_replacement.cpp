#include "FileReplacement.h"
#include "TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Names the operation that CScriptedOperations makes fail. None matches no operation, so all of
// them reach the system. Unlink has no entry because it is passed on unconditionally, which keeps
// the cleanup after a failure working.
enum class Step
{
    None,
    CreateTemporary,
    Write,
    Stat,
    MayWrite,
    ChangeOwner,
    ChangeMode,
    Sync,
    Close,
    Link,
    Trash,
    Rename,
};

// The system's operations, except that one step fails with a chosen error and
// the trash is a folder inside the test folder.
class CScriptedOperations final : public IFileOperations
{
public:
    // The err argument is an errno value and is returned unchanged, so translating it into an
    // HRESULT is left to the code under test.
    CScriptedOperations(Step failing, int err, std::string trashFolder)
        : m_failing(failing), m_err(err), m_trashFolder(std::move(trashFolder))
    {
    }

    int CreateTemporary(CString* path, int suffixLength, int* fd) override
    {
        return Fails(Step::CreateTemporary) ? m_err : System().CreateTemporary(path, suffixLength, fd);
    }
    int Write(int fd, const void* data, size_t size, size_t* written) override
    {
        // Write does not go through Fails, because a full disk stays full: after the first partial
        // write each further call fails. Of the 26 bytes of kNewContent requested at once, 13 are
        // written before the error.
        if (m_failing != Step::Write)
            return System().Write(fd, data, size, written);
        // The disk fills up: half the bytes go, then nothing more.
        if (m_writes++ > 0)
            return m_err;
        return System().Write(fd, data, size / 2, written);
    }
    int Stat(const char* path, struct stat* out) override
    {
        return Fails(Step::Stat) ? m_err : System().Stat(path, out);
    }
    int MayWrite(const char* path) override { return Fails(Step::MayWrite) ? m_err : System().MayWrite(path); }
    int ChangeOwner(int fd, uid_t owner, gid_t group) override
    {
        return Fails(Step::ChangeOwner) ? m_err : System().ChangeOwner(fd, owner, group);
    }
    int ChangeMode(int fd, mode_t mode) override
    {
        return Fails(Step::ChangeMode) ? m_err : System().ChangeMode(fd, mode);
    }
    int Sync(int fd) override { return Fails(Step::Sync) ? m_err : System().Sync(fd); }
    int Close(int fd) override
    {
        if (!Fails(Step::Close))
            return System().Close(fd);
        // Skipping the real close would leak the descriptor, since a caller does not close again
        // after an error from close.
        System().Close(fd);  // the descriptor goes, the error stays
        return m_err;
    }
    int Link(const char* existing, const char* newPath) override
    {
        return Fails(Step::Link) ? m_err : System().Link(existing, newPath);
    }
    int Trash(const char* path) override
    {
        if (Fails(Step::Trash))
            return m_err;
        // The name is kept, so a test finds the original as photo.jpg in the trash folder. A
        // second file of that name would replace the first, as rename does.
        const std::string name = std::filesystem::path(path).filename().string();
        return System().Rename(path, (m_trashFolder + "/" + name).c_str());
    }
    int Rename(const char* from, const char* to) override
    {
        // The trash step moves with the system's rename, so only this one fails.
        return Fails(Step::Rename) ? m_err : System().Rename(from, to);
    }
    int Unlink(const char* path) override { return System().Unlink(path); }

private:
    static IFileOperations& System() { return SystemFileOperations(); }
    // Each step fails once; a later call of it (putting a backup back) works.
    bool Fails(Step step)
    {
        // True exactly once, on the first call for the chosen step. Write has its own counter
        // instead.
        if (step != m_failing || m_failed)
            return false;
        m_failed = true;
        return true;
    }

    Step m_failing;
    int m_err;
    std::string m_trashFolder;
    // Set by the first failure and never cleared, so each replacement under test needs a fresh
    // object.
    bool m_failed = false;
    // Counts calls to Write only while Write is the failing step.
    int m_writes = 0;
};

constexpr char kOriginal[] = "original image bytes";
constexpr char kNewContent[] = "new image bytes, rewritten";

class CFileReplacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_target = m_folder.Write("photo.jpg", kOriginal);
        ASSERT_EQ(chmod(m_target.c_str(), 0640), 0);
        m_trash = m_folder.PathOf("trash-bin");
        std::filesystem::create_directory(m_trash);
    }

    // Runs the whole replacement as a caller does; the first failure ends it.
    HRESULT Replace(IFileOperations& ops, bool toRecycleBin)
    {
        // The object dies when Replace returns, so what the tests find on disk afterwards includes
        // the work of its destructor.
        CFileReplacement replacement(m_target.c_str(), ops);
        HRESULT hr = replacement.CreateTemporary();
        // The length leaves out the terminating null of the array, which would otherwise end up in
        // the file.
        if (SUCCEEDED(hr))
            hr = replacement.Write(kNewContent, sizeof kNewContent - 1);
        if (SUCCEEDED(hr))
            hr = replacement.Commit(toRecycleBin);
        return hr;
    }

    // Lists what was left behind under the prefix of the temporary files. An empty result means
    // the cleanup was complete.
    std::vector<std::string> ImiFiles() const { return m_folder.NamesStartingWith("IMI"); }

    CTempFolder m_folder;
    std::string m_target;
    std::string m_trash;
};

} // namespace

TEST_F(CFileReplacementTest, ReplacesTheFileInOneRename)
{
    CScriptedOperations ops(Step::None, 0, m_trash);
    EXPECT_EQ(Replace(ops, false), S_OK);
    EXPECT_EQ(ReadWholeFile(m_target), kNewContent);
    EXPECT_TRUE(ImiFiles().empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_trash));
}

TEST_F(CFileReplacementTest, KeepsTheOriginalsMode)
{
    // 0755 shows that execute bits carry over. 0200 lets the owner write but not read, so an
    // ordinary user can replace the file only if its old content is never read.
    for (mode_t mode : {mode_t{0640}, mode_t{0755}, mode_t{0200}})
    {
        // The trace prints the mode in decimal, so 0640 appears as 416.
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(m_target.c_str(), mode), 0);
        CScriptedOperations ops(Step::None, 0, m_trash);
        ASSERT_EQ(Replace(ops, false), S_OK);
        struct stat info{};
        ASSERT_EQ(stat(m_target.c_str(), &info), 0);
        // The mask drops the file type, which st_mode holds as well, and keeps the permission,
        // set-id and sticky bits.
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
}

TEST_F(CFileReplacementTest, KeepsTheOriginalsOwnerWhereAllowed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another owner";
    // Owner and group get different numbers, so swapping them would be noticed.
    ASSERT_EQ(chown(m_target.c_str(), 1234, 5678), 0);
    CScriptedOperations ops(Step::None, 0, m_trash);
    ASSERT_EQ(Replace(ops, false), S_OK);
    struct stat info{};
    ASSERT_EQ(stat(m_target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 1234u);
    EXPECT_EQ(info.st_gid, 5678u);
}

TEST_F(CFileReplacementTest, AFileWithoutItsOwnersWriteBitIsRefusedEvenForRoot)
{
    // All three modes lack the owner's write bit, 0200. 0466 still lets group and others write,
    // which shows that the owner's bit decides. Both ways of committing must refuse, as neither a
    // rename nor a move to the trash needs write access to the file itself.
    for (mode_t mode : {mode_t{0444}, mode_t{0555}, mode_t{0466}})
        for (bool toRecycleBin : {false, true})
        {
            SCOPED_TRACE(std::to_string(mode) + (toRecycleBin ? " recycle bin" : ""));
            ASSERT_EQ(chmod(m_target.c_str(), mode), 0);
            CScriptedOperations ops(Step::None, 0, m_trash);
            // The refusal must come before anything has changed: content, mode, folder and trash
            // are all compared with their state before the call.
            EXPECT_EQ(Replace(ops, toRecycleBin), E_ACCESSDENIED);
            EXPECT_EQ(ReadWholeFile(m_target), kOriginal);
            struct stat info{};
            ASSERT_EQ(stat(m_target.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, mode);
            EXPECT_TRUE(ImiFiles().empty());
            EXPECT_TRUE(std::filesystem::is_empty(m_trash));
        }
}

TEST_F(CFileReplacementTest, AFileThisProcessMayNotWriteIsRefused)
{
    // Another user's file that this one may not write, in a folder this one may write.
    for (bool toRecycleBin : {false, true})
    {
        SCOPED_TRACE(toRecycleBin);
        // Failing the check by script covers this case without a second user, so it also runs
        // without root.
        CScriptedOperations ops(Step::MayWrite, EACCES, m_trash);
        EXPECT_EQ(Replace(ops, toRecycleBin), E_ACCESSDENIED);
        EXPECT_EQ(ReadWholeFile(m_target), kOriginal);
        EXPECT_TRUE(ImiFiles().empty());
        EXPECT_TRUE(std::filesystem::is_empty(m_trash));
    }
}

TEST_F(CFileReplacementTest, AnotherUsersFileIsRefusedToAUserWithoutWriteRights)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a second user's file needs root to make; the refusal is tested through the operations";
    // Root's file, readable by all, in a folder anyone may write: a rename there would replace it.
    char pattern[] = "/tmp/vellumar-others-XXXXXX";
    // mkdtemp writes the final name into its argument, which is why the pattern is a modifiable
    // array and is copied to a string afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    // mkdtemp gives access to the owner alone. The other user needs write access here, otherwise
    // creating the temporary file would fail and the test would prove nothing about the target.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    const std::string target = folder + "/photo.jpg";
    {
        std::ofstream(target) << kOriginal;
    }
    ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    const uid_t nobody = 65534;
    // Giving up root cannot be undone, so it happens in a child process. The parent stays root for
    // the checks and the cleanup, and learns the result from the exit status.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. Status 3 means that the other user could not be taken on or cannot write to the
        // folder.
        if (setgid(nobody) != 0 || setuid(nobody) != 0 || access(folder.c_str(), W_OK) != 0)
            _exit(3);
        CFileReplacement replacement(target.c_str());
        HRESULT hr = replacement.CreateTemporary();
        if (SUCCEEDED(hr))
            hr = replacement.Write(kNewContent, sizeof kNewContent - 1);
        if (SUCCEEDED(hr))
            hr = replacement.Commit(false);
        // Status 0 is the expected refusal, 1 a replacement that went through, and 2 some other
        // error. _exit runs no destructors, so a temporary file still waiting for the destructor
        // of replacement would show in the folder listing below.
        _exit(hr == E_ACCESSDENIED ? 0 : SUCCEEDED(hr) ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const int outcome = WEXITSTATUS(status);
    EXPECT_NE(outcome, 1) << "the other user's file was replaced";
    EXPECT_NE(outcome, 2) << "refused, but not as access denied";
    EXPECT_EQ(ReadWholeFile(target), kOriginal);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"photo.jpg"});
    std::filesystem::remove_all(folder);
    // Skipping returns from the test, so it comes after the folder has been removed.
    if (outcome == 3)
        GTEST_SKIP() << "no user without rights could be taken on";
}

TEST_F(CFileReplacementTest, AnOwnerThatCannotBeGivenIsNotAnError)
{
    // Ordinary users may not give files away, so EPERM from this step must not stop the commit,
    // unlike the failure of ChangeMode tested further down.
    CScriptedOperations ops(Step::ChangeOwner, EPERM, m_trash);
    EXPECT_EQ(Replace(ops, false), S_OK);
    EXPECT_EQ(ReadWholeFile(m_target), kNewContent);
}

TEST_F(CFileReplacementTest, WithTheRecycleBinTheOriginalGoesToTheTrash)
{
    CScriptedOperations ops(Step::None, 0, m_trash);
    EXPECT_EQ(Replace(ops, true), S_OK);
    EXPECT_EQ(ReadWholeFile(m_target), kNewContent);
    EXPECT_EQ(ReadWholeFile(m_trash + "/photo.jpg"), kOriginal);
    EXPECT_TRUE(ImiFiles().empty());
}

TEST_F(CFileReplacementTest, TheNewContentCanBeWrittenThroughThePath)
{
    CScriptedOperations ops(Step::None, 0, m_trash);
    CFileReplacement replacement(m_target.c_str(), ops);
    ASSERT_EQ(replacement.CreateTemporary(), S_OK);
    const std::string temporary = replacement.GetTemporaryPath().Str();
    // The temporary file has to be in the target's own folder, as a rename is a single step only
    // within one file system.
    EXPECT_EQ(std::filesystem::path(temporary).parent_path(), std::filesystem::path(m_folder.Path()));
    EXPECT_EQ(std::filesystem::path(temporary).filename().string().rfind("IMI", 0), 0u);
    // Truncating rewrites the existing file rather than making a new one, so a descriptor already
    // open on it still refers to the same file. Commit must then take whatever the file holds, not
    // just what came through Write.
    std::ofstream(temporary, std::ios::binary | std::ios::trunc) << "written elsewhere";
    ASSERT_EQ(replacement.Commit(false), S_OK);
    EXPECT_EQ(ReadWholeFile(m_target), "written elsewhere");
    EXPECT_TRUE(ImiFiles().empty());
}

TEST_F(CFileReplacementTest, AnUncommittedReplacementLeavesNothing)
{
    {
        CFileReplacement replacement(m_target.c_str());
        ASSERT_EQ(replacement.CreateTemporary(), S_OK);
        ASSERT_EQ(replacement.Write("partial", 7), S_OK);
        // Shows that a temporary file did exist, so its absence after the block is the
        // destructor's doing.
        EXPECT_EQ(ImiFiles().size(), 1u);
    }
    EXPECT_TRUE(ImiFiles().empty());
    EXPECT_EQ(ReadWholeFile(m_target), kOriginal);
}

TEST_F(CFileReplacementTest, EveryFailureLeavesTheOriginalAndNoTemporaryFile)
{
    struct Case
    {
        const char* name;
        Step step;
        int err;
        bool toRecycleBin;
        // Unsigned, because values such as 0x80070005 do not fit a signed 32-bit integer and would
        // be a narrowing error in the braces below.
        uint32_t expected;
    };
    // Each row fails one step with an errno and gives the HRESULT expected for it. ENOSPC and
    // EDQUOT both come out as disk full, while a failed trash step has a code of its own. The two
    // renames differ in what must be undone: with the recycle bin on, the original has already
    // left its place when the rename fails.
    const Case kCases[] = {
        {"temporary file cannot be made", Step::CreateTemporary, EACCES, false, 0x80070005u},
        {"short write", Step::Write, ENOSPC, false, 0x80070070u},
        {"original vanished", Step::Stat, ENOENT, false, 0x80070002u},
        {"mode cannot be set", Step::ChangeMode, EROFS, false, 0x80070013u},
        {"sync fails", Step::Sync, EIO, false, 0x8007045Du},
        {"close fails", Step::Close, EIO, false, 0x8007045Du},
        {"trash fails", Step::Trash, EOPNOTSUPP, true, 0x80040940u},
        {"rename fails", Step::Rename, EACCES, false, 0x80070005u},
        {"rename fails after the trash", Step::Rename, EBUSY, true, 0x80070020u},
        {"short write, recycle bin on", Step::Write, EDQUOT, true, 0x80070070u},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        CScriptedOperations ops(c.step, c.err, m_trash);
        EXPECT_EQ(static_cast<uint32_t>(Replace(ops, c.toRecycleBin)), c.expected);
        EXPECT_EQ(ReadWholeFile(m_target), kOriginal);
        EXPECT_TRUE(ImiFiles().empty());
        struct stat info{};
        ASSERT_EQ(stat(m_target.c_str(), &info), 0);
        // 0640 is the mode from SetUp. It also holds for an original that was put back after its
        // trip to the trash.
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        // Whatever went to the trash is a copy: the original is back in place.
        std::filesystem::remove_all(m_trash);
        // The cases share one target and one trash folder, so the next one needs an empty trash to
        // start from.
        std::filesystem::create_directory(m_trash);
    }
}

TEST_F(CFileReplacementTest, WithoutABackupTheNewContentSurvivesAFailedRename)
{
    // No hard link and a rename that fails after the original went to the trash:
    // the new content must stay somewhere.
    class CNoLinkNoRename final : public IFileOperations
    {
    public:
        explicit CNoLinkNoRename(std::string trash) : m_inner(Step::None, 0, std::move(trash)) {}
        int CreateTemporary(CString* p, int s, int* fd) override { return m_inner.CreateTemporary(p, s, fd); }
        int Write(int fd, const void* d, size_t n, size_t* w) override { return m_inner.Write(fd, d, n, w); }
        int Stat(const char* p, struct stat* out) override { return m_inner.Stat(p, out); }
        int MayWrite(const char* p) override { return m_inner.MayWrite(p); }
        int ChangeOwner(int fd, uid_t u, gid_t g) override { return m_inner.ChangeOwner(fd, u, g); }
        int ChangeMode(int fd, mode_t m) override { return m_inner.ChangeMode(fd, m); }
        int Sync(int fd) override { return m_inner.Sync(fd); }
        int Close(int fd) override { return m_inner.Close(fd); }
        // With no hard link there is no second name for the original from which it could be
        // restored.
        int Link(const char*, const char*) override { return EPERM; }
        int Trash(const char* p) override { return m_inner.Trash(p); }
        // Fails on each call, unlike a scripted failure, so a rename meant to put something back
        // fails too. The trash step still works, because m_inner moves the file with the system's
        // rename and not through this override.
        int Rename(const char*, const char*) override { return EACCES; }
        int Unlink(const char* p) override { return m_inner.Unlink(p); }

    private:
        CScriptedOperations m_inner;
    } ops(m_trash);

    EXPECT_EQ(static_cast<uint32_t>(Replace(ops, true)), 0x80070005u);
    EXPECT_EQ(ReadWholeFile(m_trash + "/photo.jpg"), kOriginal);
    const std::vector<std::string> left = ImiFiles();
    // The one file left must be the temporary one with the complete new content, since photo.jpg
    // is now in the trash. Deleting it as after other failures would lose the new image.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(ReadWholeFile(m_folder.PathOf(left[0])), kNewContent);
}

TEST_F(CFileReplacementTest, CommitWithoutATemporaryFileFails)
{
    CFileReplacement replacement(m_target.c_str());
    EXPECT_EQ(replacement.Commit(false), E_HANDLE);
    EXPECT_EQ(ReadWholeFile(m_target), kOriginal);
}

TEST_F(CFileReplacementTest, TheSystemTrashTakesTheOriginal)
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome == nullptr || std::string(dataHome).rfind(std::getenv("HOME"), 0) != 0)
        GTEST_SKIP() << "the trash is only used inside the test home";
    // A name of its own, so earlier runs' trash does not matter.
    const std::string name = "trashed-" + std::to_string(getpid()) + ".jpg";
    const std::string target = m_folder.Write(name, kOriginal);
    CFileReplacement replacement(target.c_str());
    ASSERT_EQ(replacement.CreateTemporary(), S_OK);
    ASSERT_EQ(replacement.Write(kNewContent, sizeof kNewContent - 1), S_OK);
    ASSERT_EQ(replacement.Commit(true), S_OK);

    EXPECT_EQ(ReadWholeFile(target), kNewContent);
    // The desktop trash keeps the file under Trash/files and a description of it under Trash/info,
    // with .trashinfo added to the name. Both are removed below.
    const std::string trashed = std::string(dataHome) + "/Trash/files/" + name;
    EXPECT_EQ(ReadWholeFile(trashed), kOriginal);
    EXPECT_TRUE(ImiFiles().empty());
    std::filesystem::remove(trashed);
    std::filesystem::remove(std::string(dataHome) + "/Trash/info/" + name + ".trashinfo");
}
