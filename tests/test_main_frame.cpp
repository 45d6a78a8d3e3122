/*
 * Drives a real main window through its menu commands, dock panes, folder tree, file list and
 * property view, then checks what a user would see and what is left on disk. A test first puts
 * folders or settings under the fixture's temporary home, because StartFrame reads them, then acts
 * through m_frame and ends with CloseFrame. Two tests close the window themselves: they pump
 * events until the global frame pointer is null and then clear m_frame. Work that finishes later,
 * such as folder reads, resizes and focus changes, needs the event loop pumped before it can be
 * checked.
 */
#include "GuiFrameFixture.h"

#include "FileListView.h"
#include "FirstShow.h"
#include "ImiLibrary.h"
#include "SettingsRecords.h"
#include "FoldersTreeDockView.h"
#include "ImagePreviewDockView.h"
#include "MainMenu.h"
#include "PropertyDockView.h"
#include "ResourceIds.h"

#include <wx/aui/framemanager.h>
#include <wx/menu.h>

#include <algorithm>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/statusbr.h>
#include <wx/button.h>
#include <wx/tglbtn.h>

namespace {

// Plays a menu choice without opening a menu. The event is processed synchronously, so its
// handlers have run when this returns and the caller can check the result at once; the exit
// command is the exception, as the window goes away later.
void SendCommand(wxWindow* window, CommandId id)
{
    wxCommandEvent event(wxEVT_MENU, WxIdOf(id));
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

// Ticks are set by update-UI handlers, which normally run in idle time. Forcing the update first
// keeps the answer from being the state before the last command. The id must be in the menu bar,
// since the found item is used without a null check.
bool IsChecked(CMainFrame* frame, CommandId id)
{
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return frame->GetMenuBar()->FindItem(WxIdOf(id))->IsChecked();
}

// Lists the direct children in display order, which lets the tests compare sorting as well as
// content. Children that the tree has not yet added, because the node was never expanded, are not
// in the result.
std::vector<wxString> ChildNames(wxTreeCtrl* tree, const wxTreeItemId& parent)
{
    std::vector<wxString> names;
    // The cookie holds the position of the walk, so the same one must go to GetFirstChild and to
    // the GetNextChild calls after it.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie))
        names.push_back(tree->GetItemText(child));
    return names;
}

// Finds a direct child by its exact text; the first match wins. When there is none the returned id
// is invalid, and IsOk() on it is false.
wxTreeItemId ChildNamed(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& name)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie))
        if (tree->GetItemText(child) == name)
            return child;
    return wxTreeItemId();
}

} // namespace

TEST_F(MainFrameTest, TheMenuBarHoldsEveryCommandAndEnablesOnlyThoseThatCanRun)
{
    StartFrame();
    struct Row
    {
        // Position of the menu in the bar, from 0; it indexes both popups and GetMenu().
        int popup;
        CommandId id;
        // The raw label, with the & of the mnemonic, trailing spaces and a tab before the
        // shortcut, because GetItemLabel() returns it unstripped.
        const char* label;
        const char* help;
        bool enabled;
    };
    const Row rows[] = {
        {0, ID_APP_EXIT, "E&xit", "Quit the application", true},
        {1, ID_VIEW_FOLDERS, "&Folders", "Show or hide the folder view", true},
        {1, ID_VIEW_PROPERTIES, "&Properties", "Show or hide the property view", true},
        {1, ID_VIEW_THUMBNAIL, "T&humbnail", "Show or hide the thumbnail view", true},
        {1, ID_VIEW_DEFAULT, "&Default", "Switch to default view layout", true},
        {2, ID_EDIT_METADATA, "Edit Exif/Iptc   ", "Edit Exif/Iptc Info", false},
        {2, ID_CLEAR_EXIF, "Clear Exif Info", "Clear Exif information in selected files", true},
        {2, ID_CLEAR_IPTC, "Clear Iptc Info", "", true},
        {2, ID_CLEAR_XMP, "Clear Xmp Info", "", true},
        {2, ID_CLEAR_ALL, "Clear Exif/Iptc/Xmp Info", "", true},
        {2, ID_COPY_EXIF_TO_XMP, "Copy Exif to Xmp", "Copy Exif info to Xmp info", true},
        {2, ID_COPY_XMP_TO_EXIF, "Copy Xmp to Exif", "Copy Xmp info to Exif info", true},
        {2, ID_COPY_IPTC_TO_XMP, "Copy Iptc to Xmp", "Copy Iptc info to Xmp info", true},
        {2, ID_COPY_XMP_TO_IPTC, "Copy Xmp to Iptc", "Copy Xmp info to Iptc", true},
        {3, ID_IMPORT_XML, "Import Exif/Iptc from Xml", "Load Exif/Iptc information from Xml file", true},
        {3, ID_EXPORT_XML, "Export Exif/Iptc to Xml", "Save Exif/Iptc information to Xml file", true},
        {3, ID_IMPORT_EXCEL, "Import Exif/Iptc from MS Excel", "Load Exif/Iptc information from MS Excel file", true},
        {3, ID_EXPORT_EXCEL, "Export Exif/Iptc to MS Excel", "Save Exif/Iptc information to MS Excel file", true},
        {3, ID_IMPORT_CSV, "Import Exif/Iptc from Csv", "Load Exif/Iptc information from Text file", true},
        {3, ID_EXPORT_CSV, "Export Exif/Iptc to Csv", "Save Exif/Iptc information to Text file", true},
        {3, ID_CREATE_TEMPLATE, "Create Template for Export", "Create custom template for export", true},
        {4, ID_OPTIONS, "&Options", "Change options", true},
        {5, ID_HELP_CONTENTS, "Help\tF1", "Open Help file", true},
        {5, ID_APP_ABOUT, "&About Vellumar Pro", "Display program information, version number and copyright", true},
    };
    const char* popups[] = {"&File", "&View", "Edit Exif/Iptc", "Import/Export", "&Tools", "&Help"};
    // Without a folder no file is focused, so only the edit cannot run; a work over no file reports its
    // success at once.
    m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxMenuBar* bar = m_frame->GetMenuBar();
    // Fatal on a mismatch, since the loops below index the six menus.
    ASSERT_EQ(bar->GetMenuCount(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), popups[i]);
    size_t items = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        // FindItem fills this with the menu that directly holds the item, so an entry that moved
        // to another menu or into a submenu fails the comparison with GetMenu().
        wxMenu* popup = nullptr;
        wxMenuItem* item = bar->FindItem(WxIdOf(row.id), &popup);
        // Stops the test here, as the checks below use the item.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(popup, bar->GetMenu(static_cast<size_t>(row.popup)));
        EXPECT_EQ(item->GetItemLabel(), wxString::FromUTF8(row.label));
        EXPECT_EQ(item->GetHelp(), row.help);
        EXPECT_EQ(item->IsEnabled(), row.enabled);
    }
    // Counts the other way round: the rows prove that the expected items exist, and the total
    // proves that there are no others. With 24 rows, a 25th entry in a menu fails here until it
    // gets a row. Separators are left out of the count.
    for (size_t i = 0; i < 6; ++i)
        for (const wxMenuItem* item : bar->GetMenu(i)->GetMenuItems())
            items += item->IsSeparator() ? 0 : 1;
    EXPECT_EQ(items, std::size(rows));
    CloseFrame();
}

TEST_F(MainFrameTest, ExitClosesTheWindowAndSavesTheSettings)
{
    StartFrame();
    SendCommand(m_frame, ID_APP_EXIT);
    // Closing finishes in the event loop, so wait until the frame has gone before reading what it
    // saved.
    EXPECT_TRUE(PumpUntil([] { return CMainFrame::GetMainFrame() == nullptr; }));
    // The window is destroyed by now and the fixture's pointer would dangle.
    m_frame = nullptr;
    const std::string store = ReadWholeFile(Home() + "/.config/Ferncroft/VellumarProDemo.ini");
    EXPECT_NE(store.find("ver=dword:00000402"), std::string::npos);
    EXPECT_NE(store.find("perspective="), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Home() + "/.config/Ferncroft/Vellumar Pro/efl.xml"));
}

TEST_F(MainFrameTest, AFirstStartShowsTheDefaults)
{
    StartFrame();
    EXPECT_TRUE(m_frame->IsShown());
    EXPECT_EQ(m_frame->GetTitle(), "Vellumar Pro Demo");
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Ready");

    // Fatal, because the loop below indexes five columns.
    ASSERT_EQ(m_frame->Columns().size(), 5u);
    const char* paths[] = {"/File/Main/FileName", "/Exif/Photo/FocalLength", "/Exif/Photo/ExposureTime",
                           "/Exif/Photo/Aperture", "/Exif/Photo/Flash"};
    for (size_t i = 0; i < 5; ++i)
    {
        // The id is looked up from the path in the frame's own library, so the test does not
        // depend on numeric ids.
        EXPECT_EQ(m_frame->Columns()[i].tagId, m_frame->Library().TagIdFromPath(paths[i]));
        EXPECT_EQ(m_frame->Columns()[i].width, 100u);
    }
    CFileListView* list = m_frame->FileList();
    ASSERT_EQ(list->GetColumnCount(), 5);
    wxListItem column;
    // The mask tells GetColumn which members to fill; without it the text and alignment would not
    // be fetched.
    column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
    list->GetColumn(1, column);
    EXPECT_EQ(column.GetText(), "FocalLength");
    // Alignment differs by column: FocalLength, at index 1, is right-aligned, and Flash, at index
    // 4, is left-aligned.
    EXPECT_EQ(column.GetAlign(), wxLIST_FORMAT_RIGHT);
    list->GetColumn(4, column);
    EXPECT_EQ(column.GetAlign(), wxLIST_FORMAT_LEFT);
    EXPECT_EQ(list->GetColumnWidth(0), 100);

    wxAuiManager& dock = m_frame->DockManager();
    // These are references into the dock manager's own pane list, so they must not be kept across
    // adding or detaching panes.
    const wxAuiPaneInfo& folders = dock.GetPane(m_frame->FolderView());
    const wxAuiPaneInfo& properties = dock.GetPane(m_frame->PropertyView());
    const wxAuiPaneInfo& preview = dock.GetPane(m_frame->PreviewView());
    EXPECT_EQ(folders.caption, "Folders");
    EXPECT_EQ(properties.caption, "Properties");
    EXPECT_EQ(preview.caption, "Preview");
    EXPECT_EQ(folders.dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(properties.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_EQ(preview.dock_direction, wxAUI_DOCK_RIGHT);
    // Both panes share one row of the right dock, where a lower dock_pos comes first, so the
    // preview sits above the properties.
    EXPECT_EQ(properties.dock_row, preview.dock_row);
    EXPECT_LT(preview.dock_pos, properties.dock_pos);
    EXPECT_TRUE(folders.IsShown() && properties.IsShown() && preview.IsShown());
    // The tolerance leaves room for borders and sashes: 180 to 220 pixels pass for the folders,
    // 280 to 320 for the properties.
    EXPECT_NEAR(m_frame->FolderView()->GetSize().GetWidth(), 200, 20);
    EXPECT_NEAR(m_frame->PropertyView()->GetSize().GetWidth(), 300, 20);
    // No focused window is accepted too, as a display without keyboard focus reports null.
    EXPECT_TRUE(m_frame->FolderView()->GetTreeCtrl()->HasFocus() || wxWindow::FindFocus() == nullptr);
    // No folder was read, so nothing else would take the busy cursor down.
    EXPECT_FALSE(wxIsBusy());
    CloseFrame();
}

TEST_F(MainFrameTest, ViewCommandsToggleTheViewsAndTheirTicks)
{
    StartFrame();
    wxAuiManager& dock = m_frame->DockManager();
    EXPECT_TRUE(IsChecked(m_frame, ID_VIEW_THUMBNAIL));
    SendCommand(m_frame, ID_VIEW_THUMBNAIL);
    EXPECT_FALSE(dock.GetPane(m_frame->PreviewView()).IsShown());
    EXPECT_FALSE(IsChecked(m_frame, ID_VIEW_THUMBNAIL));
    SendCommand(m_frame, ID_VIEW_FOLDERS);
    EXPECT_FALSE(dock.GetPane(m_frame->FolderView()).IsShown());
    EXPECT_FALSE(IsChecked(m_frame, ID_VIEW_FOLDERS));
    // Hiding the other two views must leave this tick alone, which shows that the ticks are
    // independent.
    EXPECT_TRUE(IsChecked(m_frame, ID_VIEW_PROPERTIES));
    SendCommand(m_frame, ID_VIEW_FOLDERS);
    EXPECT_TRUE(dock.GetPane(m_frame->FolderView()).IsShown());

    // Float() changes just the pane's description; Update() applies it to the window. At this
    // point the preview is hidden and the properties float, so the default layout has to undo two
    // different kinds of change.
    dock.GetPane(m_frame->PropertyView()).Float();
    dock.Update();
    SendCommand(m_frame, ID_VIEW_DEFAULT);
    EXPECT_TRUE(dock.GetPane(m_frame->PreviewView()).IsShown());
    EXPECT_TRUE(dock.GetPane(m_frame->PropertyView()).IsDocked());
    EXPECT_EQ(dock.GetPane(m_frame->PropertyView()).dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_TRUE(IsChecked(m_frame, ID_VIEW_THUMBNAIL));
    CloseFrame();
}

TEST_F(MainFrameTest, SettingsAndLayoutSurviveARestart)
{
    // Made before the start, so the folder is there when the tree and the path parser look for it.
    std::filesystem::create_directories(m_folder.PathOf("home/Pictures/trip"));
    StartFrame();
    // A size set before the window manager has told its frame's size grows by
    // the frame when it comes, as no user's resize does.
    ASSERT_TRUE(PumpUntil([this] { return WindowManagerFrameSize(*m_frame) != wxSize(0, 0); }));
    m_frame->SetSize(900, 640);
    SendCommand(m_frame, ID_VIEW_THUMBNAIL);
    // Set directly in the frame's options, not through a control; this checks saving and loading,
    // not the user interface.
    m_frame->Options().fitPreview = 1;
    m_frame->Options().lastGroupTab = 3;
    CFileListView* list = m_frame->FileList();
    list->SetColumnWidth(2, 160);
    // Changing a width from code does not produce the event that ends a user's drag, so the test
    // sends it. That is what should bring the new width of 160 into Columns(), from where it is
    // compared again after the restart.
    wxListEvent dragged(wxEVT_LIST_COL_END_DRAG, list->GetId());
    dragged.SetEventObject(list);
    list->ProcessWindowEvent(dragged);
    PumpFor(50);
    EXPECT_EQ(m_frame->Columns()[2].width, 160u);
    CItemIDList folder;
    ASSERT_EQ(CItemIDList::ParseDisplayName(folder, (Home() + "/Pictures/trip").c_str()), S_OK);
    m_frame->FolderView()->SelectFolder(folder);
    // The read runs on after SelectFolder returns; waiting keeps the close below from cutting it
    // short.
    WaitForFolderRead();
    EXPECT_EQ(m_frame->CurrentFolder(), (Home() + "/Pictures/trip").c_str());
    CloseFrame();

    // A second frame over the same home: whatever matches below came from disk, since the first
    // frame is closed.
    StartFrame();
    EXPECT_EQ(m_frame->GetSize(), wxSize(900, 640));
    EXPECT_FALSE(m_frame->DockManager().GetPane(m_frame->PreviewView()).IsShown());
    EXPECT_EQ(m_frame->Options().fitPreview, 1u);
    EXPECT_EQ(m_frame->Options().lastGroupTab, 3u);
    EXPECT_EQ(m_frame->Columns()[2].width, 160u);
    EXPECT_EQ(m_frame->FileList()->GetColumnWidth(2), 160);
    EXPECT_EQ(m_frame->CurrentFolder(), (Home() + "/Pictures/trip").c_str());
    wxTreeCtrl* tree = m_frame->FolderView()->GetTreeCtrl();
    // Fatal, because the text and parent of an invalid item cannot be asked for.
    ASSERT_TRUE(tree->GetSelection().IsOk());
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "trip");
    EXPECT_EQ(tree->GetItemText(tree->GetItemParent(tree->GetSelection())), "Pictures");
    CloseFrame();
}

// One damaged settings file with several kinds of damage: letters that are not hex digits, a
// placement of just four bytes, a folder that does not exist and a layout string that is not one.
// The start must still succeed, with five columns and the preview and folder views shown.
TEST_F(MainFrameTest, GarbageSettingsFallBackValueByValue)
{
    m_folder.Write("home/.config/Ferncroft/VellumarProDemo.ini",
                   "ver=dword:00000402\n"
                   "Set0=hex:0zz\n"
                   "Set1=hex:0100000001000000010000000100000000000000010000000000000001000000\n"
                   "cwd=sz:/no/such/folder\n"
                   "[Main Window]\nplacement=hex:ffffffff\n"
                   "[General]\nperspective=sz:garbage|||\n");
    StartFrame();
    EXPECT_EQ(m_frame->Columns().size(), 5u);
    EXPECT_EQ(m_frame->Options().fitPreview, 1u);
    EXPECT_TRUE(m_frame->DockManager().GetPane(m_frame->PreviewView()).IsShown());
    EXPECT_TRUE(m_frame->DockManager().GetPane(m_frame->FolderView()).IsShown());
    EXPECT_FALSE(m_frame->FolderView()->GetTreeCtrl()->GetSelection().IsOk() &&
                 m_frame->FileList()->GetItemCount() > 0);
    // The stored folder does not exist, so nothing may be listed.
    EXPECT_EQ(m_frame->FileList()->GetItemCount(), 0);
    CloseFrame();
}

TEST_F(MainFrameTest, TheTreeShowsTheNamespaceFromItsRoot)
{
    // The names are chosen to catch sorting and filtering: a2 must come before a10, though plain
    // text order puts "a10" first, and .hidden must not appear. Of these, pictures alone has a
    // subfolder.
    for (const char* folder : {"Desktop", "pictures/2010", "a10", "a2", ".hidden"})
        std::filesystem::create_directories(std::filesystem::path(m_folder.PathOf("home")) / folder);
    // A plain file in the home folder, which the tree must leave out.
    m_folder.Write("home/file.jpg", "x");
    StartFrame();
    wxTreeCtrl* tree = m_frame->FolderView()->GetTreeCtrl();
    const std::vector<wxString> top = ChildNames(tree, tree->GetRootItem());
    // More entries may follow the three that are checked, so this is a lower bound.
    ASSERT_GE(top.size(), 3u);
    EXPECT_EQ(top[0], "Home");
    EXPECT_EQ(top[1], "Desktop");
    EXPECT_EQ(top[2], "File System");
    const wxTreeItemId home = ChildNamed(tree, tree->GetRootItem(), "Home");
    EXPECT_TRUE(tree->ItemHasChildren(home));
    // Expanding is what fills in the children that are read next.
    tree->Expand(home);
    // Sorted as a file manager sorts (where capitals go depends on the locale).
    std::vector<wxString> names = ChildNames(tree, home);
    // Desktop is taken out because its place among lower-case names varies with the locale; the
    // count of 4 below proves that it was there.
    names.erase(std::remove(names.begin(), names.end(), "Desktop"), names.end());
    EXPECT_EQ(names, (std::vector<wxString>{"a2", "a10", "pictures"}));
    // Three compared names plus Desktop make 4, so neither the hidden folder nor the file has
    // slipped in.
    EXPECT_EQ(ChildNames(tree, home).size(), 4u);
    // The node has not been expanded yet, but must already say that it can be.
    EXPECT_TRUE(tree->ItemHasChildren(ChildNamed(tree, home, "pictures")));
    EXPECT_FALSE(tree->ItemHasChildren(ChildNamed(tree, home, "a2")));

    // A folder made meanwhile shows after the node is collapsed and expanded again.
    std::filesystem::create_directories(m_folder.PathOf("home/b"));
    tree->Collapse(home);
    tree->Expand(home);
    // Read again from the tree, as the earlier vector is a copy of the old names.
    names = ChildNames(tree, home);
    names.erase(std::remove(names.begin(), names.end(), "Desktop"), names.end());
    EXPECT_EQ(names, (std::vector<wxString>{"a2", "a10", "b", "pictures"}));

    // A folder removed before it is expanded does not expand.
    const wxTreeItemId pictures = ChildNamed(tree, home, "pictures");
    // The id was looked up after the second expansion, and the node was last known to have a
    // child. Expanding it must therefore look at the disk again instead of relying on that.
    std::filesystem::remove_all(m_folder.PathOf("home/pictures"));
    tree->Expand(pictures);
    EXPECT_FALSE(tree->IsExpanded(pictures));
    CloseFrame();
}

TEST_F(MainFrameTest, SelectFolderStopsAtTheDeepestFolderFound)
{
    std::filesystem::create_directories(m_folder.PathOf("home/t/a/b"));
    StartFrame();
    // Built from its parts, one per level: home, t, a, b and c. The last does not exist on disk,
    // so the walk down the tree ends at b.
    CItemIDList missing(std::vector<CString>{Home().c_str(), "t", "a", "b", "c"});
    m_frame->FolderView()->SelectFolder(missing);
    wxTreeCtrl* tree = m_frame->FolderView()->GetTreeCtrl();
    ASSERT_TRUE(tree->GetSelection().IsOk());
    wxTreeItemIdValue cookie;
    // The selection is the first top-level item, not the deepest folder that was found. The opened
    // nodes checked below are what show how far the walk got.
    EXPECT_EQ(tree->GetSelection(), tree->GetFirstChild(tree->GetRootItem(), cookie));
    const wxTreeItemId t = ChildNamed(tree, ChildNamed(tree, tree->GetRootItem(), "Home"), "t");
    // Both t and a had to be opened to reach b.
    EXPECT_TRUE(tree->IsExpanded(t));
    EXPECT_TRUE(tree->IsExpanded(ChildNamed(tree, t, "a")));
    CloseFrame();
}

TEST_F(MainFrameTest, TabMovesTheFocusAmongTheViews)
{
    StartFrame();
    wxWindow* tree = m_frame->FolderView()->GetTreeCtrl();
    // Builds the key event by hand and gives it to the frame, with the focused window as its
    // source, as a real key press would name it. The short pump lets the focus change take effect
    // before it is checked.
    const auto pressTab = [&](bool shift) {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_TAB;
        key.m_shiftDown = shift;
        key.SetEventObject(wxWindow::FindFocus());
        m_frame->ProcessWindowEvent(key);
        PumpFor(30);
    };
    tree->SetFocus();
    PumpFor(30);
    // On a display that gives no focus the order cannot be observed, so the test is skipped and
    // not failed.
    if (wxWindow::FindFocus() != tree)
        GTEST_SKIP() << "the display gives no keyboard focus";
    // Forward order is tree, file list, tabs, grid, and then round to the tree again.
    pressTab(false);
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(m_frame->FileList()));
    pressTab(false);
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(m_frame->PropertyView()->GetTabCtrl()));
    pressTab(false);
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(m_frame->PropertyView()->GetPropertyList()));
    pressTab(false);
    EXPECT_EQ(wxWindow::FindFocus(), tree);
    // Without a file the edit button is left out: back from the tree to the grid.
    pressTab(true);
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(m_frame->PropertyView()->GetPropertyList()));
    pressTab(true);
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(m_frame->PropertyView()->GetTabCtrl()));
    pressTab(true);
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(m_frame->FileList()));
    pressTab(true);
    EXPECT_EQ(wxWindow::FindFocus(), tree);
    CloseFrame();
}

TEST_F(MainFrameTest, ClosingDuringAFolderReadStopsTheReaderFirst)
{
    // Enough files to make it likely that the read is still running when the window is told to
    // close.
    for (int i = 0; i < 3000; ++i)
        m_folder.Write("home/many/f" + std::to_string(i) + ".jpg", "x");
    StartFrame();
    CItemIDList folder;
    ASSERT_EQ(CItemIDList::ParseDisplayName(folder, (Home() + "/many").c_str()), S_OK);
    m_frame->FolderView()->SelectFolder(folder);
    // There is deliberately no WaitForFolderRead before this: the close has to cope with a reader
    // that may still be at work.
    m_frame->Close();
    EXPECT_TRUE(PumpUntil([] { return CMainFrame::GetMainFrame() == nullptr; }));
    m_frame = nullptr;
    const std::string store = ReadWholeFile(Home() + "/.config/Ferncroft/VellumarProDemo.ini");
    // The chosen folder is saved even if its read was cut short.
    EXPECT_NE(store.find("cwd=sz:" + Home() + "/many"), std::string::npos);
}

TEST_F(MainFrameTest, ThePropertyViewHoldsTabsAndAGrid)
{
    m_folder.Write("home/.config/Ferncroft/VellumarProDemo.ini",
                   "ver=dword:00000402\n"
                   "Set1=hex:0100000000000000010000000100000000000000010000000100000001000000\n");
    StartFrame();
    CPropertyDockView* view = m_frame->PropertyView();
    EXPECT_TRUE(view->GetToggleButton()->GetValue());
    EXPECT_EQ(view->GetToggleButton()->GetToolTipText(), "Display selected tags only");
    EXPECT_EQ(view->GetEditButton()->GetLabel(), "Edit Exif/Iptc");
    // AddTab returns the index of the new tab. The second argument is the tab's own data,
    // unrelated to the index, and the third selects the tab, which is why the data read below is
    // 4.
    EXPECT_EQ(view->AddTab("File", 1, false), 0);
    EXPECT_EQ(view->AddTab("Exif", 2, false), 1);
    EXPECT_EQ(view->AddTab("Xmp", 4, true), 2);
    u32 data = 0;
    ASSERT_TRUE(view->GetSelectedTabData(data));
    EXPECT_EQ(data, 4u);
    // Index 1 is the Exif tab, whose data is 2.
    EXPECT_TRUE(view->SelectTab(1));
    ASSERT_TRUE(view->GetSelectedTabData(data));
    EXPECT_EQ(data, 2u);
    // Three tabs have the indexes 0 to 2, so 3 is refused.
    EXPECT_FALSE(view->SelectTab(3));
    // The grid takes ownership of the category, so the test does not delete it.
    view->GetPropertyList()->Append(new wxPropertyCategory("Image"));
    view->ClearAll(true);
    EXPECT_EQ(view->GetTabCount(), 0);
    // With no tabs left there is no selection, and the call reports that through its result.
    EXPECT_FALSE(view->GetSelectedTabData(data));
    EXPECT_EQ(view->GetPropertyList()->GetRoot()->GetChildCount(), 0u);
    CloseFrame();
}

// Shrunk to 800 x 600 the grid once had too little height for its scroll bar
// (a GTK assertion); at 640 x 480 it had none, and smaller the side views
// covered the list. The harness fails the test on any GTK line.
TEST_F(MainFrameTest, EveryViewStaysUsableDownToTheWindowsMinimumSize)
{
    const std::string photos = Home() + "/photos";
    std::filesystem::create_directories(photos);
    // A real photo, so that the grid gets rows and its layout is tested with content.
    std::filesystem::copy_file(std::string(VELLUMAR_FIXTURES) + "/images/exiv2-nikon-d70.jpg", photos + "/a.jpg");
    StartFrame();
    CItemIDList folder;
    ASSERT_EQ(CItemIDList::ParseDisplayName(folder, photos.c_str()), S_OK);
    m_frame->FolderView()->SelectFolder(folder);
    WaitForFolderRead();
    CPropertyDockView* properties = m_frame->PropertyView();
    wxPropertyGrid* grid = properties->GetPropertyList();
    // An empty grid would make the size checks below prove little.
    ASSERT_GT(grid->GetRoot()->GetChildCount(), 0u);
    const wxSize minimum = m_frame->GetMinSize();
    for (const wxSize size : {wxSize(1024, 768), wxSize(800, 600), wxSize(640, 480), wxSize(450, 350)})
    {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        m_frame->SetSize(size);
        // The window manager and the dock layout apply a new size later, so time is given before
        // measuring.
        PumpFor(300);
        // A request below the minimum is raised to it, separately for width and height: if the
        // minimum were 500 wide, asking for 450 would have to give 500.
        EXPECT_EQ(m_frame->GetSize(), wxSize(std::max(size.x, minimum.x), std::max(size.y, minimum.y)));
        for (wxWindow* view : {static_cast<wxWindow*>(m_frame->FileList()), static_cast<wxWindow*>(m_frame->FolderView()),
                               static_cast<wxWindow*>(properties), static_cast<wxWindow*>(m_frame->PreviewView())})
        {
            const wxAuiPaneInfo& pane = m_frame->DockManager().GetPane(view);
            SCOPED_TRACE(pane.name.utf8_string());
            // A view squeezed below its pane's own minimum means that the docks no longer fit the
            // window.
            EXPECT_GE(view->GetSize().x, pane.min_size.x);
            EXPECT_GE(view->GetSize().y, pane.min_size.y);
            // Catches a view pushed partly outside the window, which its size alone would not
            // show.
            EXPECT_TRUE(m_frame->GetClientRect().Contains(view->GetRect()));
        }
        // Side by side: no view covers another.
        EXPECT_LE(m_frame->FolderView()->GetRect().GetRight(), m_frame->FileList()->GetRect().GetLeft());
        // GetRight() is the last pixel column inside the rectangle: a view 200 wide at x 0 ends at
        // 199, and its neighbour may start at 200.
        EXPECT_LE(m_frame->FileList()->GetRect().GetRight(), properties->GetRect().GetLeft());
        // Room for at least four rows, so the grid stays readable at the smallest size.
        EXPECT_GE(grid->GetSize().y, 4 * grid->GetRowHeight());
        EXPECT_GE(properties->GetEditButton()->GetRect().GetBottom(), grid->GetRect().GetBottom());
        // The button must end inside the view, so shrinking cannot push it out of sight.
        EXPECT_LE(properties->GetEditButton()->GetRect().GetBottom(), properties->GetClientSize().y);
    }
    CloseFrame();
}
