/*
 * Builds the main window around a dock manager and carries folder selections through to the file
 * list and the preview. CreateMainWindow makes the views and binds the handlers, OnPostCreate then
 * restores the layout, and the first idle event after that fills the tree and selects the saved
 * folder. LoadFolder starts the folder reader, whose messages come back through the channel to
 * OnWorkerMessage on the user-interface thread. Both workers must be stopped before the list is
 * cleared or the window goes, and a stop that cannot finish yet is handled by trying again later.
 */
#include "MainFrame.h"

#include "FileListView.h"
#include "FirstShow.h"
#include "FolderListing.h"
#include "FoldersTreeDockView.h"
#include "ImagePreviewDockView.h"
#include "MainMenu.h"
#include "PreviewPicture.h"
#include "PropertyDockView.h"
#include "ResourceIds.h"
#include "SystemImageList.h"
#include "WindowTree.h"

#include <wx/artprov.h>
#include <wx/aui/dockart.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

namespace {

// Set by the constructor, before the window itself exists, and cleared first thing in the
// destructor.
CMainFrame* g_mainFrame = nullptr;

// The docking views' names in saved layouts: fixed, a layout is keyed by them.
constexpr char kFoldersPane[] = "Folders";
constexpr char kPropertiesPane[] = "Properties";
constexpr char kPreviewPane[] = "Preview";
constexpr char kFilesPane[] = "Files";

constexpr int kSashSize = 5;
const wxSize kDefaultFrameSize(1000, 700);
const wxSize kMinimumFrameSize(320, 240);

// The window placement as named fields of the saved layout.
class CLayoutSerializer : public wxTopLevelWindow::GeometrySerializer
{
public:
    explicit CLayoutSerializer(CWindowLayout& layout) : m_layout(layout) {}

    // Names without a field are dropped but still reported as saved, because a false result makes
    // wxWidgets treat the whole SaveGeometry call as failed.
    bool SaveField(const wxString& name, int value) const override
    {
        if (i32* field = Field(name))
            *field = value;
        return true;
    }

    // False tells wxWidgets that the field is absent; value is then left untouched.
    bool RestoreField(const wxString& name, int* value) override
    {
        i32* field = Field(name);
        if (!field)
            return false;
        *value = *field;
        return true;
    }

private:
    // Const, yet it hands out writable pointers: the layout is held by reference, and SaveField,
    // which wxWidgets declares const, has to write through it.
    i32* Field(const wxString& name) const
    {
        if (name == "x")
            return &m_layout.x;
        if (name == "y")
            return &m_layout.y;
        if (name == "w")
            return &m_layout.width;
        if (name == "h")
            return &m_layout.height;
        // The cast holds only while maximized is a 32-bit integer.
        if (name == "Max")
            return reinterpret_cast<i32*>(&m_layout.maximized);
        return nullptr;
    }

    CWindowLayout& m_layout;
};

} // namespace

// The channel's callback only queues DrainChannel with CallAfter, so the draining happens in the
// window's event loop and not in the caller of the callback. The workers take the channel by
// reference and so have to be constructed after it.
CMainFrame::CMainFrame(CSettingsPaths paths)
    : m_store(std::move(paths)), m_channel([this] { CallAfter(&CMainFrame::DrainChannel); }),
      m_folderReader(m_channel), m_work(m_channel)
{
    g_mainFrame = this;
}

// The order matters: the channel is shut down before the workers are stopped, and the dock manager
// lets go of the frame while the views still exist. If the window was never created the view
// pointers are null, and deleting them does nothing.
CMainFrame::~CMainFrame()
{
    g_mainFrame = nullptr;
    // Fails whatever the workers still wait for, so their threads end.
    m_channel.Shutdown();
    m_folderReader.StopPumping();
    m_work.StopPumping();
    m_dock.UnInit();
    // Views being destroyed still send notifications; they reach no handler.
    Unbind(wxEVT_TREE_SEL_CHANGED, &CMainFrame::OnTreeSelChanged, this);
    Unbind(wxEVT_TREE_ITEM_COLLAPSED, &CMainFrame::OnTreeItemCollapsed, this);
    Unbind(wxEVT_LIST_ITEM_FOCUSED, &CMainFrame::OnListItemFocused, this);
    // The views borrow members of this object: they go before the members do.
    // (The menu and status bars stay for the frame's own destructor.)
    for (wxWindow* view : std::initializer_list<wxWindow*>{m_fileList, m_folderView, m_propertyView, m_previewView})
        delete view;
}

CMainFrame* CMainFrame::GetMainFrame()
{
    return g_mainFrame;
}

// Handlers are bound after the views exist, since they use the view pointers without testing them.
bool CMainFrame::CreateMainWindow()
{
    if (!Create(nullptr, wxID_ANY, kInitialTitle, wxDefaultPosition, kDefaultFrameSize,
                wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN))
        return false;
    SetName("CMainFrame");
    SetIcon(wxArtProvider::GetIcon("image-x-generic", wxART_FRAME_ICON));
    SetMenuBar(CreateMainMenuBar());
    SetAcceleratorTable(CreateMainAccelerators());
    SetMinSize(kMinimumFrameSize);

    CreateStatusBar(1);
    SetStatusText(kStatusReady);
    m_images = std::make_unique<CSystemImageList>();
    m_fileList = new CFileListView(this, &m_settings.columns, &m_library, m_images.get());
    // Has to come before the property view is made, which takes the value of selectedTagsOnly
    // once. The file list and the preview hold pointers into m_settings instead and see later
    // changes.
    LoadSettings();
    m_folderView = new CFoldersTreeDockView(this, m_images.get());
    m_propertyView = new CPropertyDockView(this, m_settings.options.selectedTagsOnly != 0);
    m_previewView = new CImagePreviewDockView(this, &m_settings.options);
    DockViews();

    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_MENU, &CMainFrame::OnFileExit, this, WxIdOf(ID_APP_EXIT));
    for (const CommandId id : {ID_VIEW_FOLDERS, ID_VIEW_PROPERTIES, ID_VIEW_THUMBNAIL})
    {
        Bind(wxEVT_MENU, &CMainFrame::OnViewToggle, this, WxIdOf(id));
        Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewToggle, this, WxIdOf(id));
    }
    Bind(wxEVT_MENU, &CMainFrame::OnViewDefaultLayout, this, WxIdOf(ID_VIEW_DEFAULT));
    // These accelerators reach no command; without a handler GTK would hand
    // their keys on to the focused control.
    size_t swallowedCount = 0;
    const CommandId* swallowed = SwallowedAcceleratorIds(swallowedCount);
    for (size_t i = 0; i < swallowedCount; ++i)
        Bind(wxEVT_MENU, [](wxCommandEvent&) {}, WxIdOf(swallowed[i]));
    Bind(wxEVT_TREE_SEL_CHANGED, &CMainFrame::OnTreeSelChanged, this);
    Bind(wxEVT_TREE_ITEM_COLLAPSED, &CMainFrame::OnTreeItemCollapsed, this);
    Bind(wxEVT_LIST_ITEM_FOCUSED, &CMainFrame::OnListItemFocused, this);

    // Deferred, so the layout is restored from the event loop after this method has returned.
    CallAfter(&CMainFrame::OnPostCreate);
    return true;
}

// Expects all four views to exist. Positions order the panes within one side, and the proportions
// divide its length.
void CMainFrame::DockViews()
{
    m_dock.SetManagedWindow(this);
    m_dock.GetArtProvider()->SetMetric(wxAUI_DOCKART_SASH_SIZE, kSashSize);
    m_dock.AddPane(m_fileList, wxAuiPaneInfo().Name(kFilesPane).CenterPane());
    wxAuiPaneInfo folders;
    folders.Name(kFoldersPane).Caption("Folders").Left().Layer(0).Row(0).Position(0).BestSize(200, 100);
    m_dock.AddPane(m_folderView, folders);
    // Properties and Preview share the right side, Preview above.
    wxAuiPaneInfo properties;
    properties.Name(kPropertiesPane).Caption("Properties").Right().Layer(0).Row(0).Position(1).BestSize(300, 100);
    properties.dock_proportion = 100;
    m_dock.AddPane(m_propertyView, properties);
    wxAuiPaneInfo preview;
    preview.Name(kPreviewPane).Caption("Preview").Right().Layer(0).Row(0).Position(0).BestSize(300, 120);
    // With 100 for Properties, 660 pixels of shared height give Preview 360 and Properties 300,
    // the sash aside.
    preview.dock_proportion = 120;
    m_dock.AddPane(m_previewView, preview);
    m_dock.Update();
    // Taken before a saved layout is loaded, so this string describes the built-in arrangement.
    // The default layout command and a failed restore both return to it.
    m_defaultPerspective = m_dock.SavePerspective();
}

// Setting m_postCreated comes last because OnIdle does nothing until then; the tree is filled only
// once the layout stands.
void CMainFrame::OnPostCreate()
{
    m_fileList->RebuildColumns();
    RestoreLayout();
    m_dock.Update();
    m_folderView->SetFocus();
    SetTitle(kMainTitle);
    m_postCreated = true;
}

// Placement and pane arrangement are restored independently: a rejected placement centres the
// frame but still lets the saved perspective load. The window is shown last, with its layout
// already in place.
void CMainFrame::RestoreLayout()
{
    // The width must lie between 320 and 16384 and the height between 240 and 16384. The display
    // test uses a point near the middle of the top edge: x 100, y 50 and width 1000 give (600,
    // 58), so part of the title bar can be reached.
    CWindowLayout layout;
    const bool saved = m_store.LoadLayout(layout);
    // A placement that is unusable (or from another display) is left to the default.
    const bool usable = saved && layout.width >= kMinimumFrameSize.GetWidth() &&
                        layout.height >= kMinimumFrameSize.GetHeight() && layout.width <= 0x4000 &&
                        layout.height <= 0x4000 &&
                        wxDisplay::GetFromPoint(wxPoint(layout.x + layout.width / 2, layout.y + 8)) != wxNOT_FOUND;
    if (usable)
    {
        CLayoutSerializer serializer(layout);
        RestoreToGeometry(serializer);
    }
    else
        Centre();
    if (saved && !layout.perspective.IsEmpty())
    {
        const wxString perspective = wxString::FromUTF8(layout.perspective.GetString(), layout.perspective.GetLength());
        // Updated at once: until the manager's next update its layout parts
        // still point into the docks the load has replaced.
        if (!m_dock.LoadPerspective(perspective, true))
            m_dock.LoadPerspective(m_defaultPerspective, true);
    }
    ShowForTheFirstTime(*this);
}

// The counterpart of RestoreLayout. It needs the dock manager still attached to the frame, so
// OnClose calls it before Destroy.
void CMainFrame::StoreLayout()
{
    CWindowLayout layout;
    CLayoutSerializer serializer(layout);
    SaveGeometry(serializer);
    const wxString perspective = m_dock.SavePerspective();
    // Kept in a named variable so that the bytes stay valid until the CString has been built from
    // them.
    const wxScopedCharBuffer utf8 = perspective.utf8_str();
    layout.perspective = CString(utf8.data(), static_cast<int>(utf8.length()));
    m_store.SaveLayout(layout);
}

void CMainFrame::LoadSettings()
{
    m_store.Load(m_settings, m_equivTable, m_library);
}

void CMainFrame::SaveSettings()
{
    m_store.Save(m_settings, m_equivTable, m_library);
}

// Does its work once, on the first idle event after OnPostCreate. Skipping the event lets
// wxWidgets carry on with its own idle handling.
void CMainFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_postCreated || !m_firstIdlePending)
        return;
    // Cleared before the work, so an idle event that arrives while the tree is being filled
    // returns at the test above.
    m_firstIdlePending = false;
    m_waitCursor.Show();
    m_folderView->FillTopLevel();
    // With no saved folder, or one that no longer parses, the tree is filled and nothing is
    // selected here.
    CItemIDList folder;
    if (!m_settings.currentFolder.IsEmpty() &&
        SUCCEEDED(CItemIDList::ParseDisplayName(folder, m_settings.currentFolder)))
        m_folderView->SelectFolder(folder);
    // Only a folder read takes the cursor down; without one it would stay.
    if (!m_folderReader.IsBusy())
        m_waitCursor.Hide();
}

// Tab moves from the tree to the file list, then through the property view's tabs, grid and edit
// button, and back to the tree. Shift+Tab goes the other way, except that from the tree it enters
// the property view at its tabs. HandleTab returns false when the focus should leave that view or
// was not in it. A handled key is not skipped, so the focused control does not act on it too.
void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_TAB || event.ControlDown() || event.AltDown())
    {
        event.Skip();
        return;
    }
    const bool shift = event.ShiftDown();
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* tree = m_folderView->GetTreeCtrl();
    if (IsWithin(focus, tree))
    {
        if (shift)
            m_propertyView->SetFocus();
        else
            m_fileList->SetFocus();
    }
    else if (IsWithin(focus, m_fileList))
    {
        if (shift)
            tree->SetFocus();
        else
            m_propertyView->SetFocus();
    }
    else if (!m_propertyView->HandleTab(focus, shift))
    {
        if (shift)
            m_fileList->SetFocus();
        else
            tree->SetFocus();
    }
}

// While a worker's call is still on the stack the close is vetoed and queued again, which lets the
// stack unwind first. This repeats until both workers stop. A close that cannot be vetoed goes
// straight on to saving.
void CMainFrame::OnClose(wxCloseEvent& event)
{
    // A worker whose call is running further up the stack ends once it returns.
    if (!m_folderReader.StopPumping() || !m_work.StopPumping())
    {
        if (event.CanVeto())
        {
            event.Veto();
            CallAfter([this] { Close(); });
            return;
        }
    }
    SaveSettings();
    StoreLayout();
    Destroy();
}

// Queued so that the menu event is finished before the window starts to close.
void CMainFrame::OnFileExit(wxCommandEvent&)
{
    CallAfter([this] { Close(); });
}

// Null for other commands, which the two callers test for.
wxWindow* CMainFrame::ViewOfCommand(int id) const
{
    switch (CommandOfWxId(id))
    {
    case ID_VIEW_FOLDERS:
        return m_folderView;
    case ID_VIEW_PROPERTIES:
        return m_propertyView;
    case ID_VIEW_THUMBNAIL:
        return m_previewView;
    default:
        return nullptr;
    }
}

// The new state takes effect on screen only with the manager's Update.
void CMainFrame::ToggleDockView(wxWindow* view)
{
    wxAuiPaneInfo& pane = m_dock.GetPane(view);
    if (!pane.IsOk())
        return;
    pane.Show(!pane.IsShown());
    m_dock.Update();
}

void CMainFrame::OnViewToggle(wxCommandEvent& event)
{
    if (wxWindow* view = ViewOfCommand(event.GetId()))
        ToggleDockView(view);
}

// The check mark is read from the pane itself, so it stays right when a pane is closed by its own
// button or by loading a layout.
void CMainFrame::OnUpdateViewToggle(wxUpdateUIEvent& event)
{
    if (wxWindow* view = ViewOfCommand(event.GetId()))
        event.Check(m_dock.GetPane(view).IsShown());
}

void CMainFrame::OnViewDefaultLayout(wxCommandEvent&)
{
    m_dock.LoadPerspective(m_defaultPerspective, true);
}

// The panes are cleared before the folder is dealt with, so they do not show a file of the folder
// just left. A selection not made by the program loads its folder.
void CMainFrame::OnTreeSelChanged(wxTreeEvent& event)
{
    const CFolderTreeItem* node = m_folderView->GetItemData(event.GetItem());
    if (!node)
        return;
    m_propertyView->ClearAll(true);
    m_previewView->ClearPreview();
    // The focused file of the previous folder is shown no more.
    m_currentImage = nullptr;
    if (!m_folderView->IsProgramSelection())
    {
        LoadFolder(node);
        return;
    }
    // The first selection made by the program loads its folder too; later ones only stop the
    // workers and empty the list.
    if (!m_folderLoadedOnce)
    {
        m_folderLoadedOnce = true;
        LoadFolder(node);
        return;
    }
    // The workers go first: a reader left running would refill the list.
    m_folderReader.StopPumping();
    m_work.StopPumping();
    m_fileList->ClearFiles();
}

// Collapsing the selected node reads its folder again; collapsing another node leaves the list
// alone.
void CMainFrame::OnTreeItemCollapsed(wxTreeEvent& event)
{
    event.Skip();
    if (event.GetItem() == m_folderView->GetTreeCtrl()->GetSelection())
        if (const CFolderTreeItem* node = m_folderView->GetItemData(event.GetItem()))
            LoadFolder(node);
}

// Returns TRUE also when the load is only put off. The node is copied for that, because the tree
// may drop the original before the retry. A later request replaces the waiting one, so the newest
// folder wins. A null node leaves the list and the current folder empty.
BOOL CMainFrame::LoadFolder(const CFolderTreeItem* node)
{
    if (!m_folderReader.StopPumping() || !m_work.StopPumping())
    {
        if (node)
            m_pendingLoad = *node;
        return TRUE;
    }
    m_pendingLoad.reset();
    // Saved with the settings and parsed again at the next start, hence the parsing form of the
    // name. If no name is available the setting is emptied, but the folder is still read.
    CString folder;
    if (!node ||
        !CItemIDList::GetShellDisplayName(node->parentFolder.get(), node->relative, SHGDN_FORPARSING, folder))
        folder.Empty();
    m_settings.currentFolder = folder;
    m_fileList->ClearFiles();
    if (node)
        m_folderReader.Start(this, *node);
    return TRUE;
}

// If a worker is still busy, LoadFolder stores the node once more.
void CMainFrame::RetryPendingLoad()
{
    if (!m_pendingLoad)
        return;
    // A copy, because LoadFolder resets m_pendingLoad and a pointer into it would dangle.
    const CFolderTreeItem node = *m_pendingLoad;
    LoadFolder(&node);
}

void CMainFrame::DrainChannel()
{
    m_channel.Drain();
}

LRESULT CMainFrame::OnWorkerMessage(u32 message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_FOLDER_READ_START:
        OnFolderReadStart();
        break;
    case WM_FOLDER_READ_ITEM:
        // Both pointers are lent, so nothing may keep them after this call.
        OnFolderReadItem(reinterpret_cast<const CShellFolder*>(wParam), *reinterpret_cast<const CItemIDList*>(lParam));
        break;
    case WM_FOLDER_READ_END:
        OnFolderReadEnd();
        break;
    default:
        break;
    }
    return 0;
}

void CMainFrame::OnFolderReadStart()
{
    m_waitCursor.Show();
    SetStatusText(kStatusStartReading);
}

// shared_from_this gives the list a share in the folder, which the lent pointer alone would not
// keep alive. Without a folder no file is added, but the status text still changes.
void CMainFrame::OnFolderReadItem(const CShellFolder* folder, const CItemIDList& child)
{
    if (folder)
        m_fileList->AddFile(folder->shared_from_this(), child,
                            [this](const CString& path) { return ReadItemMetadata(path); });
    SetStatusText(kStatusReading);
}

// The retry is queued rather than called: the reader is still inside this message, and stopping it
// from here would find its own call running.
void CMainFrame::OnFolderReadEnd()
{
    m_waitCursor.Hide();
    SetStatusText(kStatusReady);
    if (m_pendingLoad)
        CallAfter(&CMainFrame::RetryPendingLoad);
}

// The leading :: picks the free function; without it the member's own name would hide it.
CImiPtr<CImiImage> CMainFrame::ReadItemMetadata(const CString& path)
{
    return ::ReadItemMetadata(m_library, m_equivTable, path);
}

// Events from other controls, and those sent while the list restores its item states, are ignored.
// The pane is cleared before the file is read, so a failed read leaves it empty instead of showing
// the previous picture.
void CMainFrame::OnListItemFocused(wxListEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != m_fileList || m_fileList->IsRestoringStates())
        return;
    const CFileEntry* entry = m_fileList->GetEntryAt(event.GetIndex());
    if (!entry)
        return;
    m_previewView->ClearPreview();
    ShowItemPreview(*entry);
}

// Prefers the thumbnail stored with the image. Failing that, and only if the option allows it, the
// whole image is decoded and reduced to fit the thumbnail box. The orientation goes along with the
// picture in both cases. If decoding or reducing fails, the pane stays empty but the image remains
// current.
void CMainFrame::ShowItemPreview(const CFileEntry& entry)
{
    m_currentImage = ReadItemMetadata(entry.GetPath());
    if (!m_currentImage)
        return;
    CImiPtr<CImiThumbnail> thumbnail;
    m_currentImage->GetThumbnail(&thumbnail);
    const u32 orientation = OrientationOf(*m_currentImage, m_library);
    if (thumbnail && thumbnail->IsValid())
        m_previewView->SetPreviewPicture(*thumbnail, orientation);
    else if (m_settings.options.previewFromImage)
    {
        CPicture picture;
        u32 width = 0;
        u32 height = 0;
        if (SUCCEEDED(m_currentImage->DecodeImage(picture)) &&
            FitThumbnailSize(picture.GetWidth(), picture.GetHeight(), IMI_THUMBNAIL_BOX, &width, &height))
        {
            CImiPtr<CImiThumbnailCompressed> reduced(new CImiThumbnailCompressed());
            if (reduced->CreateFrom(picture, width, height))
                m_previewView->SetPreviewPicture(*reduced, orientation);
        }
    }
    // The metadata and the thumbnail stay in memory; the file is not held.
    m_currentImage->Close();
}
