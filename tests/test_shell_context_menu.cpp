/*
 * Runs the file context menu and the lookup of its target against real wx windows, with the user's
 * choice replaced by hooks. The fixture supplies a shown frame, a photo in a temporary folder and
 * a record file for the launches of the fake applications. ShowShellContextMenu hands its menu to
 * the choose hook, which notes the position and labels in the fixture and returns an item id; a
 * failed action then comes back through reportFailure. The last two tests put a list or a tree
 * into the frame and check which row or node a screen point or the keyboard names.
 */
#include "FakeDesktopApps.h"
#include "FixtureFiles.h"
#include "GuiTestSupport.h"
#include "ShellContextMenu.h"
#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <string>
#include <vector>

namespace {

class ShellContextMenuTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CFakeDesktopApps::Install(); }

    // The frame is shown and events are pumped before a test body runs, because the list and tree
    // tests ask for real on-screen rectangles.
    ShellContextMenuTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "context menu"))
    {
        m_photo = m_folder.PathOf("harbour at dawn.jpg");
        std::filesystem::copy_file(FixturePath("images", "exiv2-canon-eos-300d.jpg"), m_photo);
        m_record = m_folder.PathOf("launches.txt");
        CFakeDesktopApps::RecordInto(m_record);
        m_frame->SetClientSize(400, 300);
        m_frame->Show();
        PumpFor(50);
    }
    ~ShellContextMenuTest() override { m_frame->Destroy(); }

    // Hooks that pick the item with the label and note what the menu held.
    SShellMenuHooks Choosing(const wxString& label)
    {
        SShellMenuHooks hooks;
        // The hook captures the fixture, so it must not outlive the test; the label is copied
        // because the hook runs after Choosing has returned.
        hooks.choose = [this, label](wxWindow*, wxMenu& menu, const wxPoint& position) {
            m_position = position;
            for (const wxMenuItem* item : menu.GetMenuItems())
            {
                // A separator has no label and would put an empty string into m_labels, which a
                // test compares as a whole.
                if (item->IsSeparator())
                    continue;
                m_labels.push_back(item->GetItemLabelText());
                if (item->IsSubMenu())
                    for (const wxMenuItem* app : item->GetSubMenu()->GetMenuItems())
                        m_applications.push_back(app->GetItemLabelText());
            }
            // FindItem gives wxNOT_FOUND for an unknown label; it is turned into wxID_NONE, which
            // stands for a menu closed without a choice.
            const int id = menu.FindItem(label);
            return id == wxNOT_FOUND ? wxID_NONE : id;
        };
        hooks.reportFailure = [this](wxWindow*, const wxString& text) { m_failures.push_back(text); };
        return hooks;
    }

    CTempFolder m_folder;
    std::string m_photo;
    std::string m_record;
    wxFrame* m_frame;
    wxPoint m_position;
    std::vector<wxString> m_labels;
    std::vector<wxString> m_applications;
    std::vector<wxString> m_failures;
};

} // namespace

TEST_F(ShellContextMenuTest, TheMenuOffersTheDesktopsActionsAtThePositionGiven)
{
    // No item is called "nothing", so the menu is inspected and dismissed; a dismissed menu still
    // counts as shown.
    ASSERT_TRUE(ShowShellContextMenu(m_frame, m_photo, wxPoint(30, 40), Choosing("nothing")));
    EXPECT_EQ(m_position, wxPoint(30, 40));
    EXPECT_EQ(m_labels, (std::vector<wxString>{"Open", "Open With", "Show in File Manager", "Copy Path", "Move to Trash"}));
    // The editor is only searched for, as the submenu may list further applications.
    EXPECT_NE(std::find(m_applications.begin(), m_applications.end(), CFakeDesktopApps::kEditorName),
              m_applications.end());
    EXPECT_TRUE(std::filesystem::exists(m_photo));
}

TEST_F(ShellContextMenuTest, CopyPathPutsThePathOnTheClipboard)
{
    ASSERT_TRUE(ShowShellContextMenu(m_frame, m_photo, wxPoint(5, 5), Choosing("Copy Path")));
    EXPECT_TRUE(m_failures.empty());
    EXPECT_EQ(ClipboardText().utf8_string(), m_photo);
}

TEST_F(ShellContextMenuTest, OpenStartsTheDefaultApplication)
{
    ASSERT_TRUE(ShowShellContextMenu(m_frame, m_photo, wxPoint(5, 5), Choosing("Open")));
    EXPECT_TRUE(m_failures.empty());
    // The record holds the application's name and then its argument, a line each. The photo's name
    // has blanks, so a match also shows that the path arrived whole.
    EXPECT_EQ(CFakeDesktopApps::WaitForRecord(m_record, 2), "viewer\n" + m_photo + "\n");
}

TEST_F(ShellContextMenuTest, AFailedActionIsReportedAndAVanishedFileGetsNoMenu)
{
    std::filesystem::remove(m_photo);
    // The false comes before the choose hook is called, which the empty m_labels proves.
    EXPECT_FALSE(ShowShellContextMenu(m_frame, m_photo, wxPoint(5, 5), Choosing("Open")));
    EXPECT_TRUE(m_labels.empty());

    std::filesystem::copy_file(FixturePath("images", "exiv2-canon-eos-300d.jpg"), m_photo);
    SShellMenuHooks hooks = Choosing("Move to Trash");
    // The original hook is kept under its own name because hooks.choose is replaced next and the
    // replacement calls it.
    auto choose = hooks.choose;
    // The file goes while the menu is open: the trash then fails, and says so.
    hooks.choose = [&](wxWindow* window, wxMenu& menu, const wxPoint& position) {
        std::filesystem::remove(m_photo);
        return choose(window, menu, position);
    };
    // True means that a menu was shown, not that the action worked; the failure arrives only
    // through the hook.
    ASSERT_TRUE(ShowShellContextMenu(m_frame, m_photo, wxPoint(5, 5), hooks));
    EXPECT_EQ(m_failures.size(), 1u);
}

TEST_F(ShellContextMenuTest, InTheListOnlyALabelNamesARowAndTheKeyboardMenuGoesBelowTheSelection)
{
    auto* list = new wxListCtrl(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300), wxLC_REPORT);
    // The column takes 200 of the 400 pixels, which leaves bare space at the right of each row for
    // the probe at x = 300.
    list->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 200);
    for (long i = 0; i < 3; ++i)
        list->InsertItem(i, wxString::Format("IMG_%04ld.JPG", i));
    PumpFor(100);

    wxRect second;
    ASSERT_TRUE(list->GetItemRect(1, second, wxLIST_RECT_LABEL));
    long row = -1;
    wxPoint menuAt;
    // The point goes in as screen coordinates and menuAt comes back in those of the list, so the
    // two differ by ClientToScreen.
    ASSERT_TRUE(FindListContextTarget(*list, list->ClientToScreen(second.GetPosition() + wxSize(4, 4)), &row, &menuAt));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(menuAt, second.GetPosition() + wxSize(4, 4));

    wxRect last;
    ASSERT_TRUE(list->GetItemRect(2, last, wxLIST_RECT_BOUNDS));
    // The first probe lies 40 pixels below the last row; the next is level with row 1 but beyond
    // the column. Neither names a row.
    EXPECT_FALSE(FindListContextTarget(*list, list->ClientToScreen(wxPoint(10, last.GetBottom() + 40)), &row, &menuAt));
    EXPECT_FALSE(FindListContextTarget(*list, list->ClientToScreen(wxPoint(300, second.y + 4)), &row, &menuAt));

    // wxDefaultPosition is what wx reports for a menu opened by the keyboard. The target is then
    // the selection, and without one there is none.
    EXPECT_FALSE(FindListContextTarget(*list, wxDefaultPosition, &row, &menuAt));
    list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ASSERT_TRUE(FindListContextTarget(*list, wxDefaultPosition, &row, &menuAt));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(menuAt, last.GetBottomLeft());
}

TEST_F(ShellContextMenuTest, InTheTreeOnlyALabelNamesANodeAndTheKeyboardMenuGoesBelowTheSelection)
{
    auto* tree = new wxTreeCtrl(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    const wxTreeItemId root = tree->AddRoot("Desktop");
    const wxTreeItemId pictures = tree->AppendItem(root, "Pictures");
    // Pictures has a rectangle only while it is displayed, so the root must be expanded and the
    // events handled first.
    tree->Expand(root);
    PumpFor(100);

    wxRect label;
    // The last argument asks for the rectangle of the text alone, not of the whole line.
    ASSERT_TRUE(tree->GetBoundingRect(pictures, label, true));
    wxTreeItemId item;
    wxPoint menuAt;
    ASSERT_TRUE(FindTreeContextTarget(*tree, tree->ClientToScreen(label.GetPosition() + wxSize(2, 2)), &item, &menuAt));
    EXPECT_EQ(item, pictures);
    // Beside the label, on the same line, is no node.
    EXPECT_FALSE(
        FindTreeContextTarget(*tree, tree->ClientToScreen(wxPoint(label.GetRight() + 60, label.y + 2)), &item, &menuAt));

    tree->SelectItem(pictures);
    ASSERT_TRUE(FindTreeContextTarget(*tree, wxDefaultPosition, &item, &menuAt));
    EXPECT_EQ(item, pictures);
    EXPECT_EQ(menuAt, label.GetBottomLeft());
}
