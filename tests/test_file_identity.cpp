/*
 * Checks a wrapper around the file operations that compares a target with an identity recorded
 * earlier and refuses to trash it or rename over it once it differs. The tests record the
 * identity, change something on the real disk and then call through the wrapper. Results are errno
 * values: 0 for success, ENOENT for a target that is gone, ESTALE for one that changed and EBADMSG
 * for new content the caller's check turned down.
 */
#include "FileIdentity.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

namespace {

class CGuardedFileOperationsTest : public ::testing::Test
{
protected:
    CGuardedFileOperationsTest() : m_target(m_folder.Write("photo.jpg", "original"))
    {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_EQ(GetFileIdentity(SystemFileOperations(), m_target.c_str(), &m_identity), 0);
    }

    // Must stay above m_target, whose initializer writes a file into this folder.
    CTempFolder m_folder;
    std::string m_target;
    CFileIdentity m_identity;
};

} // namespace

TEST_F(CGuardedFileOperationsTest, ATargetThatChangedIsNeitherTrashedNorRenamedOver)
{
    const struct
    {
        const char* what;
        std::function<void(const std::string&, const CTempFolder&)> change;
        int expected;
    } rows[] = {
        {"unchanged", [](const std::string&, const CTempFolder&) {}, 0},
        {"deleted", [](const std::string& path, const CTempFolder&) { std::filesystem::remove(path); }, ENOENT},
        {"replaced",
         [](const std::string& path, const CTempFolder& folder) {
             // The new file has the same bytes and length as the old one, so comparing content
             // would not reveal the swap.
             std::filesystem::rename(folder.Write("other", "original"), path);
         },
         ESTALE},
        {"rewritten", [](const std::string& path, const CTempFolder&) { std::ofstream(path) << "longer content"; },
         ESTALE},
        {"a folder now",
         [](const std::string& path, const CTempFolder&) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         },
         ESTALE},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        CTempFolder folder;
        const std::string target = folder.Write("photo.jpg", "original");
        CFileIdentity identity;
        // The identity has to be taken before the row's change, as it is what the change is
        // measured against.
        ASSERT_EQ(GetFileIdentity(SystemFileOperations(), target.c_str(), &identity), 0);
        row.change(target, folder);
        const std::string temporary = folder.Write("IMI1.tmp", "new");
        CGuardedFileOperations rename(SystemFileOperations(), target.c_str(), identity);
        EXPECT_EQ(rename.Rename(temporary.c_str(), target.c_str()), row.expected);
        // A second wrapper is needed because one checks its target on the first call only, and the
        // rename has used that up.
        CGuardedFileOperations trash(SystemFileOperations(), target.c_str(), identity);
        // In the unchanged row the rename has just put another file at the target, so only the
        // refused rows go on to the trash. Their refusal also keeps the system's trash out of the
        // test.
        if (row.expected != 0)
        {
            EXPECT_EQ(trash.Trash(target.c_str()), row.expected);
        }
    }
}

TEST_F(CGuardedFileOperationsTest, OnlyTheFirstCallOnTheTargetIsChecked)
{
    CGuardedFileOperations ops(SystemFileOperations(), m_target.c_str(), m_identity);
    // The replacement's own backup link changes the target's change time.
    EXPECT_EQ(ops.Link(m_target.c_str(), m_folder.PathOf("IMI1.bak").c_str()), 0);
    const std::string temporary = m_folder.Write("IMI1.tmp", "new");
    // This would give ESTALE if the target were compared again after the link.
    EXPECT_EQ(ops.Rename(temporary.c_str(), m_target.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(m_target), "new");
}

TEST_F(CGuardedFileOperationsTest, OtherPathsPassUnchecked)
{
    CGuardedFileOperations ops(SystemFileOperations(), m_target.c_str(), m_identity);
    // With the target gone, checking it would give ENOENT. A rename that returns 0 therefore shows
    // that unrelated paths skip the check.
    std::filesystem::remove(m_target);
    const std::string from = m_folder.Write("a", "a");
    EXPECT_EQ(ops.Rename(from.c_str(), m_folder.PathOf("b").c_str()), 0);
    CFileIdentity identity;
    // A folder is not given an identity at all.
    EXPECT_EQ(GetFileIdentity(SystemFileOperations(), m_folder.Path().c_str(), &identity), EINVAL);
}

TEST_F(CGuardedFileOperationsTest, NewContentThatFailsItsCheckDoesNotTakeTheTargetsPlace)
{
    CString checked;
    // The callback is handed the path of the new content before the rename, and returning false
    // stops it.
    CGuardedFileOperations ops(SystemFileOperations(), m_target.c_str(), m_identity, [&](const CString& temporary) {
        checked = temporary;
        return false;
    });
    CString temporary = m_folder.PathOf("IMIXXXXXX.tmp").c_str();
    int fd = -1;
    // The 4 is the length of ".tmp", the part after the X characters that keeps its place while
    // they are replaced.
    ASSERT_EQ(ops.CreateTemporary(&temporary, 4, &fd), 0);
    ops.Close(fd);
    EXPECT_EQ(ops.Rename(temporary, m_target.c_str()), EBADMSG);
    // The callback must see the final name, with the X characters already filled in.
    EXPECT_EQ(checked, temporary);
    EXPECT_EQ(ReadWholeFile(m_target), "original");
}
