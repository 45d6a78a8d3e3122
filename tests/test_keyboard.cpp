// The main window used from the keyboard alone: real key presses through the
// display (XTest), so GTK's own handling of focus and keys takes part.
#include "GuiFrameFixture.h"

#include "35mmEquivTable.h"
#include "FileListView.h"
#include "FixtureFiles.h"
#include "FolderChoice.h"
#include "FoldersTreeDockView.h"
#include "HelpBook.h"
#include "ImiImage.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "PropertyDockView.h"
#include "SettingsStore.h"

#include <wx/button.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/uiaction.h>

namespace {

// Camera files with different groups, so that the property view changes its tabs between them.
const std::vector<std::string> kCameraFiles = {
    "exiv2-canon-eos-300d.jpg", "exiv2-canon-powershot-s40.jpg", "exiv2-fujifilm-finepix-s2pro.jpg",
    "exiv2-kodak-dc210.jpg",    "exiv2-nikon-d70.jpg",           "exiv2-nikon-e950.jpg",
    "exiv2-olympus-c8080wz.jpg", "iptc-psAPP13-wIPTCmid.jpg"};

// The tests build on one another's helpers in a fixed order: copy the images, start the frame on
// their folder, give a control the focus, then press keys and wait for the effect. Keys go to
// whichever window the display has focused, so a test must have the frame active before its first
// press.
class KeyboardTest : public MainFrameTest
{
protected:
    // Copies fixture images into home's "photos"; its path.
    std::string CopyPhotos(const std::vector<std::string>& names)
    {
        const std::string folder = Home() + "/photos";
        std::filesystem::create_directories(folder);
        for (const std::string& name : names)
            WriteBytes(folder + "/" + name, ReadBytes(FixturePath("images", name)));
        return folder;
    }

    // Starts the frame on folder and waits until the window manager has made it the active window.
    bool StartActiveFrame(const std::string& folder)
    {
        StartFrame();
        if (!ChooseFolderInTree(m_frame, folder))
            return false;
        m_frame->Raise();
        return PumpUntil([this] { return m_frame->IsActive(); }, 3000);
    }

    // Presses a key as the user does and runs the event loop until done holds.
    static bool Press(int key, int modifiers, const std::function<bool()>& done, int timeoutMs = 2000)
    {
        // The simulator hands the key to the display and not to a widget, so its effect shows only
        // once the event loop has run. The condition is therefore polled, and false means it did
        // not hold within the timeout.
        wxUIActionSimulator keys;
        keys.Char(key, modifiers);
        return PumpUntil(done, timeoutMs);
    }

    static bool PressUntilFocused(int key, int modifiers, wxWindow* expected)
    {
        return Press(key, modifiers, [expected] { return wxWindow::FindFocus() == expected; });
    }

    CFileListView* List() const { return m_frame->FileList(); }
    // Searching from -1 starts before the first row; the result is -1 when no row has the focus.
    long FocusedRow() const { return List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED); }

    std::vector<long> SelectedRows() const
    {
        std::vector<long> rows;
        // Each search starts after the row given, so the rows come out in ascending order and the
        // list is empty when nothing is selected.
        for (long row = List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
             row = List()->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            rows.push_back(row);
        return rows;
    }

    // The file whose tags the property view shows.
    std::string ShownPath() const
    {
        // The path is read from the metadata of the frame's current image. It stays empty when
        // there is no image or the image has no metadata set.
        CImiPtr<CImiMetadata> metadata;
        if (m_frame->CurrentImage())
            m_frame->CurrentImage()->GetMetadata(&metadata);
        CString path;
        if (metadata)
            metadata->GetValueText(m_frame->Library().TagIdFromPath("/File/Main/FilePath"), path);
        return path.GetString();
    }

    // Gives the first row the focus and the selection, as a click does, and the list the keyboard focus.
    void ClickFirstRow()
    {
        // The second argument is the mask of states to change; both bits are needed, since a row
        // can have the focus without being selected.
        List()->SetItemState(0, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED,
                             wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
        List()->SetFocus();
        PumpUntil([this] { return wxWindow::FindFocus() == List(); }, 1000);
    }
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, which must be the
// test body itself for the rest of the test to be left out.
#define SKIP_WITHOUT_KEYBOARD(started)                                                                              \
    if (!(started))                                                                                                 \
    GTEST_SKIP() << "the display gives the window no keyboard focus"

} // namespace

TEST_F(KeyboardTest, DownWalksTheFileListAndThePropertyViewFollowsWithoutTakingTheFocus)
{
    SKIP_WITHOUT_KEYBOARD(StartActiveFrame(CopyPhotos(kCameraFiles)));
    ASSERT_EQ(List()->GetItemCount(), static_cast<int>(kCameraFiles.size()));
    ClickFirstRow();
    // Row 0 has the focus already, so press n must land on row n. Waiting for each row before the
    // next press keeps the presses from running ahead of the list.
    for (long row = 1; row <= 5; ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_TRUE(Press(WXK_DOWN, wxMOD_NONE, [&] { return FocusedRow() == row; }));
        EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(List()));
    }
    EXPECT_EQ(FocusedRow(), 5);
    EXPECT_EQ(SelectedRows(), std::vector<long>{5});
    // The expected path is taken from the list's own entry, so the check does not depend on how
    // the list sorts the files.
    EXPECT_EQ(ShownPath(), List()->GetEntryAt(5)->GetPath().GetString());
    EXPECT_GT(m_frame->PropertyView()->GetTabCount(), 0);
    CloseFrame();
}

TEST_F(KeyboardTest, ShiftDownExtendsTheSelectionInTheList)
{
    SKIP_WITHOUT_KEYBOARD(StartActiveFrame(CopyPhotos(kCameraFiles)));
    ClickFirstRow();
    EXPECT_TRUE(Press(WXK_DOWN, wxMOD_SHIFT, [&] { return FocusedRow() == 1; }));
    EXPECT_TRUE(Press(WXK_DOWN, wxMOD_SHIFT, [&] { return FocusedRow() == 2; }));
    // Row 0 stays the anchor while the focus moves to 1 and 2, so all three are selected. The
    // outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(SelectedRows(), (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(List()));
    // A plain Down chooses one file again.
    EXPECT_TRUE(Press(WXK_DOWN, wxMOD_NONE, [&] { return FocusedRow() == 3; }));
    EXPECT_EQ(SelectedRows(), std::vector<long>{3});
    CloseFrame();
}

// The grid scrolls at every row past its last visible one; the harness fails
// the test on GTK's complaint about moving a hidden child.
TEST_F(KeyboardTest, DownWalksEveryRowOfEveryTabOfTheGrid)
{
    SKIP_WITHOUT_KEYBOARD(StartActiveFrame(CopyPhotos({"exiv2-nikon-d70.jpg"})));
    CPropertyDockView* view = m_frame->PropertyView();
    wxPropertyGrid* grid = view->GetPropertyList();
    ASSERT_GE(view->GetTabCount(), 2);
    for (int tab = 0; tab < view->GetTabCount(); ++tab)
    {
        SCOPED_TRACE(view->GetTabCtrl()->GetPageText(static_cast<size_t>(tab)).utf8_string());
        view->GetTabCtrl()->SetSelection(static_cast<size_t>(tab));
        std::vector<wxPGProperty*> rows;
        // Visible here means neither hidden nor under a collapsed parent, so rows scrolled out of
        // view are included. They are collected after the tab is selected, because the tabs share
        // this one grid.
        for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it)
            rows.push_back(*it);
        ASSERT_FALSE(rows.empty());
        grid->SetFocus();
        grid->SelectProperty(rows.front());
        ASSERT_TRUE(PumpUntil([grid] { return wxWindow::FindFocus() == grid; }, 1000));
        // An assertion stops the walk at the first missed press; otherwise each later index would
        // be compared with the wrong row.
        for (size_t row = 1; row < rows.size(); ++row)
            ASSERT_TRUE(Press(WXK_DOWN, wxMOD_NONE, [&] { return grid->GetSelection() == rows[row]; }))
                << "row " << row << " of " << rows.size();
        // The last row was scrolled into view.
        const wxRect last = grid->GetPropertyRect(rows.back(), rows.back());
        // The rectangle counts from the top of the whole grid, while the view start counts in
        // scroll steps of one row. With a bottom of 500, a start of 10 and rows of 20 pixels, the
        // row ends at 300 in the window, which must not exceed the client height by more than one
        // pixel.
        EXPECT_LE(last.GetBottom() - grid->GetViewStart().y * grid->GetRowHeight(), grid->GetClientSize().y + 1);
        CheckStderrForGtkMessages();
    }
    CloseFrame();
}

TEST_F(KeyboardTest, AStartThatReopensTheSavedFolderLeavesTheFocusInTheTree)
{
    const std::string photos = CopyPhotos({"exiv2-nikon-d70.jpg", "exiv2-canon-eos-300d.jpg", "smiley1.jpg"});
    {
        // The inner scope ends the library and the settings objects before the frame starts, so
        // the saved settings are what carries the folder over.
        CImiLibrary library;
        CSettingsRecord settings;
        settings.currentFolder = photos.c_str();
        const C35mmEquivTable table;
        ASSERT_TRUE(CSettingsStore(DefaultSettingsPaths(m_folder.PathOf("bin/vellumar").c_str()))
                        .Save(settings, table, library));
    }
    StartFrame();
    // No folder is chosen in this test, so three rows show that the frame opened the saved one.
    // This is checked even where the display gives no focus.
    ASSERT_EQ(List()->GetItemCount(), 3);
    m_frame->Raise();
    SKIP_WITHOUT_KEYBOARD(PumpUntil([this] { return m_frame->IsActive(); }, 3000));
    // The first file is shown, and the keys still go to the tree.
    EXPECT_FALSE(ShownPath().empty());
    wxWindow* tree = m_frame->FolderView()->GetTreeCtrl();
    EXPECT_EQ(wxWindow::FindFocus(), tree);
    EXPECT_TRUE(PressUntilFocused(WXK_TAB, wxMOD_NONE, List()));
    CloseFrame();
}

TEST_F(KeyboardTest, TabAndShiftTabRunTheWholeFocusCycleBothWays)
{
    SKIP_WITHOUT_KEYBOARD(StartActiveFrame(CopyPhotos({"exiv2-nikon-d70.jpg"})));
    CPropertyDockView* view = m_frame->PropertyView();
    // Tab passes over a disabled control, so the cycle below holds only while the button is
    // enabled.
    ASSERT_TRUE(view->GetEditButton()->IsEnabled());
    wxWindow* tree = m_frame->FolderView()->GetTreeCtrl();
    const std::vector<wxWindow*> cycle = {tree, List(), view->GetTabCtrl(), view->GetPropertyList(),
                                          view->GetEditButton()};
    tree->SetFocus();
    ASSERT_TRUE(PumpUntil([tree] { return wxWindow::FindFocus() == tree; }, 1000));
    // With five controls, step 1 expects index 1, the list, and step 5 wraps to index 0, the tree.
    // The backward loop relies on the focus having returned there.
    for (size_t step = 1; step <= cycle.size(); ++step)
        EXPECT_TRUE(PressUntilFocused(WXK_TAB, wxMOD_NONE, cycle[step % cycle.size()]))
            << "Tab " << step << " from " << wxWindow::FindFocus()->GetName().utf8_string();
    for (size_t step = 1; step <= cycle.size(); ++step)
    {
        // Going back from the tree, step 1 gives (5 - 1) % 5 = 4, the edit button, and step 5
        // gives 0, the tree again.
        wxWindow* expected = cycle[(cycle.size() - step) % cycle.size()];
        EXPECT_TRUE(PressUntilFocused(WXK_TAB, wxMOD_SHIFT, expected))
            << "Shift+Tab " << step << " from " << wxWindow::FindFocus()->GetName().utf8_string();
        if (expected == view->GetEditButton())
        {
            // Reaching the button by keyboard must also make it the frame's default item.
            EXPECT_EQ(m_frame->GetDefaultItem(), expected);
        }
    }
    // A grid without a chosen row gets its first row when the keys reach it.
    EXPECT_NE(view->GetPropertyList()->GetSelection(), nullptr);
    CloseFrame();
}

TEST_F(KeyboardTest, EscapeClosesTheHelpWindowAndTabStaysInIt)
{
    SKIP_WITHOUT_KEYBOARD(StartActiveFrame(CopyPhotos({"exiv2-nikon-d70.jpg"})));
    CHelpBook book(VELLUMAR_BUILD_DIR "/app/Vellumar.htb", [](wxWindow*, const wxString&) {});
    ASSERT_TRUE(book.ShowHelp(m_frame, 1));
    wxHtmlHelpFrame* help = book.GetController()->GetFrame();
    ASSERT_NE(help, nullptr);
    help->Raise();
    // A focused window is awaited as well as the active frame, because the check below finds the
    // help window through the focus.
    ASSERT_TRUE(PumpUntil([help] { return help->IsActive() && wxWindow::FindFocus(); }, 3000));
    const auto inHelp = [help] { return wxGetTopLevelParent(wxWindow::FindFocus()) == help; };
    ASSERT_TRUE(inHelp());
    for (int press = 0; press < 6; ++press)
    {
        wxWindow* before = wxWindow::FindFocus();
        // Tab and Shift+Tab alternate. The result is ignored on purpose: a press that moves
        // nothing within 300 ms is allowed, and only a focus outside the help window fails.
        Press(WXK_TAB, press % 2 ? wxMOD_SHIFT : wxMOD_NONE, [before] { return wxWindow::FindFocus() != before; }, 300);
        EXPECT_TRUE(inHelp()) << "Tab " << press << " left the help window";
    }
    // The controller gives no frame once the window has closed, so the earlier frame pointer must
    // not be used from here on.
    EXPECT_TRUE(Press(WXK_ESCAPE, wxMOD_NONE, [&book] { return book.GetController()->GetFrame() == nullptr; }));
    // The book opens again afterwards.
    EXPECT_TRUE(book.ShowHelp(m_frame, 1));
    ASSERT_NE(book.GetController()->GetFrame(), nullptr);
    book.GetController()->GetFrame()->Close(true);
    // A closed top-level window is destroyed later, from the event loop, so the loop runs briefly
    // before the main frame is closed.
    PumpFor(100);
    CloseFrame();
}
