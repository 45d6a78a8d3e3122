/*
 * Checks the model behind the context menu without any window: which actions and applications a
 * path gets, and what running each action does. A CShellMenuModel is built from a path and offers
 * its items and its "Open With" items; a test picks one and passes it to Run with a clipboard
 * callback and an error text. Launches are seen through the record file that the fake applications
 * write, the other actions through the file system or the callback.
 */
#include "ShellMenuModel.h"

#include "FakeDesktopApps.h"
#include "FixtureFiles.h"
#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A name that a shell would take apart: blanks, quotes and a command substitution.
constexpr const char* kAwkwardName = "My $(touch pwned) 'photo' \"1\".jpg";

class ShellMenuModelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CFakeDesktopApps::Install(); }

    // The photo bears the awkward name in all tests, so each action that uses the path has to cope
    // with blanks, quotes and a dollar sign.
    ShellMenuModelTest()
    {
        m_photo = m_folder.PathOf(kAwkwardName);
        std::filesystem::copy_file(FixturePath("images", "exiv2-canon-eos-300d.jpg"), m_photo);
        m_record = m_folder.PathOf("launches.txt");
        CFakeDesktopApps::RecordInto(m_record);
    }

    static std::vector<std::string> Labels(const std::vector<SShellMenuItem>& items)
    {
        std::vector<std::string> labels;
        for (const SShellMenuItem& item : items)
            labels.push_back(item.label);
        return labels;
    }

    // Returns a reference into the model, which must outlive it. If the action is missing, the
    // test is marked as failed and the first item stands in, so the model may not be empty.
    static const SShellMenuItem& ItemFor(const CShellMenuModel& model, ShellAction action)
    {
        for (const SShellMenuItem& item : model.Items())
            if (item.action == action)
                return item;
        ADD_FAILURE() << "no item for the action";
        return model.Items().front();
    }

    CTempFolder m_folder;
    std::string m_photo;
    std::string m_record;
};

// Compared as a whole vector, so the order of the actions counts as well as their presence.
const std::vector<std::string> kDesktopActions{"Open", "Open With", "Show in File Manager", "Copy Path",
                                               "Move to Trash"};

} // namespace

TEST_F(ShellMenuModelTest, AJpegGetsTheDesktopsActionsAndItsRecommendedApplications)
{
    const CShellMenuModel model(m_photo);
    EXPECT_EQ(model.ContentType(), "image/jpeg");
    EXPECT_EQ(Labels(model.Items()), kDesktopActions);
    // The applications are searched for one by one because the list may hold others too.
    const std::vector<std::string> apps = Labels(model.OpenWithItems());
    EXPECT_NE(std::find(apps.begin(), apps.end(), CFakeDesktopApps::kViewerName), apps.end());
    EXPECT_NE(std::find(apps.begin(), apps.end(), CFakeDesktopApps::kEditorName), apps.end());
}

TEST_F(ShellMenuModelTest, AFolderGetsTheSameActionsAndItsOwnApplications)
{
    const CShellMenuModel model(m_folder.Path());
    EXPECT_EQ(model.ContentType(), "inode/directory");
    EXPECT_EQ(Labels(model.Items()), kDesktopActions);
    const std::vector<std::string> apps = Labels(model.OpenWithItems());
    EXPECT_NE(std::find(apps.begin(), apps.end(), CFakeDesktopApps::kViewerName), apps.end());
    // The list follows the content type: the viewer is offered for folders and photos, the editor
    // for the photo but not for the folder.
    EXPECT_EQ(std::find(apps.begin(), apps.end(), CFakeDesktopApps::kEditorName), apps.end());
}

TEST_F(ShellMenuModelTest, AVanishedPathGetsNoMenu)
{
    // The path is looked at when the model is built; without a file both lists stay empty, and
    // there is nothing to run.
    const CShellMenuModel model(m_folder.PathOf("gone.jpg"));
    EXPECT_TRUE(model.Items().empty());
    EXPECT_TRUE(model.OpenWithItems().empty());
}

TEST_F(ShellMenuModelTest, OpenStartsTheDefaultApplicationWithThePathAsOneArgument)
{
    const CShellMenuModel model(m_photo);
    std::string error;
    ASSERT_EQ(model.Run(ItemFor(model, ShellAction::Open), {}, &error), S_OK) << error;
    // The expected text has the application's name on one line and the complete path on the next,
    // so a name broken up at its blanks or quotes wouldn't match.
    EXPECT_EQ(CFakeDesktopApps::WaitForRecord(m_record, 2), "viewer\n" + m_photo + "\n");
    EXPECT_FALSE(std::filesystem::exists(m_folder.PathOf("pwned")));
}

TEST_F(ShellMenuModelTest, OpenWithStartsTheChosenApplication)
{
    const CShellMenuModel model(m_photo);
    const auto& apps = model.OpenWithItems();
    const auto editor = std::find_if(apps.begin(), apps.end(),
                                     [](const SShellMenuItem& item) { return item.label == CFakeDesktopApps::kEditorName; });
    ASSERT_NE(editor, apps.end());
    // The item carries the id of the desktop entry, and Run starts the application from the item
    // it is given.
    EXPECT_EQ(editor->applicationId, "vellumar-test-editor.desktop");
    std::string error;
    ASSERT_EQ(model.Run(*editor, {}, &error), S_OK) << error;
    EXPECT_EQ(CFakeDesktopApps::WaitForRecord(m_record, 2), "editor\n" + m_photo + "\n");
}

TEST_F(ShellMenuModelTest, ShowInFileManagerWithoutAFileManagerOpensTheFolder)
{
    // No session bus: the folder itself is opened with its default application.
    const std::string runtime = m_folder.PathOf("runtime");
    // Both variables are needed: even without an address, a session bus can be found by its socket
    // in XDG_RUNTIME_DIR, so that points to an empty folder.
    std::filesystem::create_directories(runtime);
    setenv("DBUS_SESSION_BUS_ADDRESS", "", 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const CShellMenuModel model(m_photo);
    std::string error;
    ASSERT_EQ(model.Run(ItemFor(model, ShellAction::ShowInFileManager), {}, &error), S_OK) << error;
    // The viewer receives the folder that holds the photo, not the photo itself.
    EXPECT_EQ(CFakeDesktopApps::WaitForRecord(m_record, 2), "viewer\n" + m_folder.Path() + "\n");
}

TEST_F(ShellMenuModelTest, CopyPathHandsTheWholePathToTheClipboardAndReportsAFailure)
{
    const CShellMenuModel model(m_photo);
    std::string copied;
    std::string error;
    // The model leaves the clipboard to the callback and takes its bool as the outcome: true
    // becomes S_OK, false becomes E_FAIL with an error text. The other actions don't need it, so
    // their tests pass an empty one.
    EXPECT_EQ(model.Run(ItemFor(model, ShellAction::CopyPath),
                        [&](const std::string& text) {
                            copied = text;
                            return true;
                        },
                        &error),
              S_OK);
    EXPECT_EQ(copied, m_photo);
    EXPECT_EQ(model.Run(ItemFor(model, ShellAction::CopyPath), [](const std::string&) { return false; }, &error),
              E_FAIL);
    EXPECT_FALSE(error.empty());
}

TEST_F(ShellMenuModelTest, MoveToTrashPutsTheFileIntoTheTrash)
{
    const CShellMenuModel model(m_photo);
    std::string error;
    // The items are fixed when the model is built, so the same one can be run again after the
    // photo has gone.
    ASSERT_EQ(model.Run(ItemFor(model, ShellAction::MoveToTrash), {}, &error), S_OK) << error;
    EXPECT_FALSE(std::filesystem::exists(m_photo));
    // A second time the file is gone: a clear failure, not a success.
    EXPECT_TRUE(FAILED(model.Run(ItemFor(model, ShellAction::MoveToTrash), {}, &error)));
    EXPECT_FALSE(error.empty());
}
