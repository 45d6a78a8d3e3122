#include "MainFrame.h"

#include "35mmEquivTable.h"
#include "AboutDlg.h"
#include "AppIcon.h"
#include "BackgroundThreads.h"
#include "EditMetadataPropertyDlg.h"
#include "EditMetadataTypeDlg.h"
#include "FileListView.h"
#include "FirstShow.h"
#include "FolderListing.h"
#include "FoldersTreeDockView.h"
#include "HelpBook.h"
#include "ImagePreviewDockView.h"
#include "ImiImage.h"
#include "ImiLibrary.h"
#include "LayoutSerializer.h"
#include "MainLoopWake.h"
#include "MainMenu.h"
#include "OptionsPropertyDlg.h"
#include "OptionsRecords.h"
#include "PreviewPicture.h"
#include "ProgressDialog.h"
#include "PropertyDockView.h"
#include "ResourceIds.h"
#include "SettingsStore.h"
#include "ShellContextMenu.h"
#include "ShellMenuModel.h"
#include "SystemImageList.h"
#include "TagEditorChoice.h"
#include "UiChannel.h"
#include "WaitCursor.h"
#include "WorkRunner.h"
#include "WxWorkPrompts.h"
#include "WindowTree.h"

#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/statusbr.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <optional>

namespace {

CMainFrame* g_mainFrame = nullptr;

// The docking views' names in saved layouts: fixed, a layout is keyed by them.
constexpr char kFoldersPane[] = "Folders";
constexpr char kPropertiesPane[] = "Properties";
constexpr char kPreviewPane[] = "Preview";
constexpr char kFilesPane[] = "Files";

constexpr int kSashSize = 5;
const wxSize kDefaultFrameSize(1000, 700);
// The views stay usable down to this size: their own minimum sizes fit in it.
const wxSize kMinimumFrameSize(640, 480);

} // namespace

struct CMainFrame::CState
{
    CState(CMainFrame& frame, const CSettingsPaths& paths)
        : store(paths), prompts(&frame), progress(&frame, [&frame] { frame.m->runner.OnWorkCancel(); }),
          runner(frame, progress, prompts, settings.options, settings.exportTemplate, SystemFileOperations()),
          wake([&frame] { frame.m->channel.Drain(); }, [] { wxWakeUpIdle(); }),
          channel([&frame] { frame.m->wake.Wake(); }), folderReader(channel), work(channel)
    {
    }

    CSettingsStore store;
    CSettingsRecord settings;
    C35mmEquivTable equivTable;
    CImiLibrary library;
    CImiPtr<CImiImage> currentImage;
    // What the edit dialogs change and the edit work writes: its flagged items.
    CImiMetadata editBuffer;
    CHelpBook helpBook;
    SShellMenuHooks shellMenuHooks;
    std::unique_ptr<CSystemImageList> images;
    wxAuiManager dock;
    CFileListView* fileList = nullptr;
    CFoldersTreeDockView* folderView = nullptr;
    CPropertyDockView* propertyView = nullptr;
    CImagePreviewDockView* previewView = nullptr;
    wxString defaultPerspective;
    bool postCreated = false;
    bool firstIdlePending = true;
    bool folderLoadedOnce = false;
    CWaitCursor waitCursor;
    // A folder change that had to wait until a worker's running call returned:
    // a folder to load, or the list to empty.
    std::optional<CFolderTreeItem> pendingLoad;
    bool pendingClear = false;
    CWxWorkPrompts prompts;
    CProgressLog progress;
    CWorkRunner runner;
    // Runs the channel's calls; it goes after the channel, which wakes it.
    CMainLoopWake wake;
    // Declared before the workers: they are stopped before it goes.
    UiChannel channel;
    CBackgroundFolderReader folderReader;
    CBackgroundWork work;
};

// One row of the command table: the handler of a command and the test that enables it.
struct CMainFrame::CCommandRow
{
    CommandId id;
    void (CMainFrame::*run)(CommandId);
    bool (CMainFrame::*canRun)(CommandId) const;
};

const CMainFrame::CCommandRow* CMainFrame::FindCommandRow(CommandId id)
{
    // A menu command without a row is not built: it stays disabled.
    static const CCommandRow rows[] = {
        {ID_APP_EXIT, &CMainFrame::OnFileExit, &CMainFrame::CanAlwaysRun},
        {ID_VIEW_FOLDERS, &CMainFrame::OnViewToggle, &CMainFrame::CanAlwaysRun},
        {ID_VIEW_PROPERTIES, &CMainFrame::OnViewToggle, &CMainFrame::CanAlwaysRun},
        {ID_VIEW_THUMBNAIL, &CMainFrame::OnViewToggle, &CMainFrame::CanAlwaysRun},
        {ID_VIEW_DEFAULT, &CMainFrame::OnViewDefaultLayout, &CMainFrame::CanAlwaysRun},
        {ID_EDIT_METADATA, &CMainFrame::OnEditMetadata, &CMainFrame::CanEditMetadata},
        {ID_CREATE_TEMPLATE, &CMainFrame::OnCreateTemplate, &CMainFrame::CanAlwaysRun},
        {ID_OPTIONS, &CMainFrame::OnOptions, &CMainFrame::CanAlwaysRun},
        {ID_HELP_CONTENTS, &CMainFrame::OnHelp, &CMainFrame::CanAlwaysRun},
        {ID_APP_ABOUT, &CMainFrame::OnAbout, &CMainFrame::CanAlwaysRun},
        {ID_CLEAR_EXIF, &CMainFrame::OnWorkCommand, &CMainFrame::CanRunWorkCommand},
        {ID_CLEAR_IPTC, &CMainFrame::OnWorkCommand, &CMainFrame::CanRunWorkCommand},
        {ID_CLEAR_XMP, &CMainFrame::OnWorkCommand, &CMainFrame::CanRunWorkCommand},
        {ID_CLEAR_ALL, &CMainFrame::OnWorkCommand, &CMainFrame::CanRunWorkCommand},
        {ID_COPY_EXIF_TO_XMP, &CMainFrame::OnWorkCommand, &CMainFrame::CanRunWorkCommand},
        {ID_COPY_XMP_TO_EXIF, &CMainFrame::OnWorkCommand, &CMainFrame::CanRunWorkCommand},
        {ID_COPY_IPTC_TO_XMP, &CMainFrame::OnWorkCommand, &CMainFrame::CanRunWorkCommand},
        {ID_COPY_XMP_TO_IPTC, &CMainFrame::OnWorkCommand, &CMainFrame::CanRunWorkCommand},
        {ID_IMPORT_XML, &CMainFrame::OnWorkCommand, &CMainFrame::CanRunWorkCommand},
        {ID_EXPORT_XML, &CMainFrame::OnWorkCommand, &CMainFrame::CanRunWorkCommand},
        {ID_IMPORT_EXCEL, &CMainFrame::OnWorkCommand, &CMainFrame::CanRunWorkCommand},
        {ID_EXPORT_EXCEL, &CMainFrame::OnWorkCommand, &CMainFrame::CanRunWorkCommand},
        {ID_IMPORT_CSV, &CMainFrame::OnWorkCommand, &CMainFrame::CanRunWorkCommand},
        {ID_EXPORT_CSV, &CMainFrame::OnWorkCommand, &CMainFrame::CanRunWorkCommand},
    };
    for (const CCommandRow& row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

CMainFrame::CMainFrame(const CSettingsPaths& paths) : m(std::make_unique<CState>(*this, paths))
{
    g_mainFrame = this;
}

CMainFrame::~CMainFrame()
{
    g_mainFrame = nullptr;
    // Fails whatever the workers still wait for, so their threads end.
    m->channel.Shutdown();
    m->folderReader.StopPumping();
    m->work.StopPumping();
    m->dock.UnInit();
    // Views being destroyed still send notifications; they reach no handler.
    Unbind(wxEVT_TREE_SEL_CHANGED, &CMainFrame::OnTreeSelChanged, this);
    Unbind(wxEVT_TREE_ITEM_COLLAPSED, &CMainFrame::OnTreeItemCollapsed, this);
    Unbind(wxEVT_LIST_ITEM_FOCUSED, &CMainFrame::OnListItemFocused, this);
    Unbind(wxEVT_PG_DOUBLE_CLICK, &CMainFrame::OnPropertyDblClk, this);
    // The views borrow members of this object: they go before the members do.
    // (The menu and status bars stay for the frame's own destructor.)
    for (wxWindow* view :
         std::initializer_list<wxWindow*>{m->fileList, m->folderView, m->propertyView, m->previewView})
        delete view;
}

CMainFrame* CMainFrame::GetMainFrame()
{
    return g_mainFrame;
}

std::vector<CColumnSetting>& CMainFrame::Columns()
{
    return m->settings.columns;
}

COptionsBlock& CMainFrame::Options()
{
    return m->settings.options;
}

std::vector<CCategoryState>& CMainFrame::CategoryStates()
{
    return m->settings.categoryStates;
}

CExportTemplate& CMainFrame::ExportTemplate()
{
    return m->settings.exportTemplate;
}

C35mmEquivTable& CMainFrame::EquivTable()
{
    return m->equivTable;
}

const CString& CMainFrame::CurrentFolder() const
{
    return m->settings.currentFolder;
}

CImiLibrary& CMainFrame::Library()
{
    return m->library;
}

CFileListView* CMainFrame::FileList() const
{
    return m->fileList;
}

CFoldersTreeDockView* CMainFrame::FolderView() const
{
    return m->folderView;
}

CPropertyDockView* CMainFrame::PropertyView() const
{
    return m->propertyView;
}

CImagePreviewDockView* CMainFrame::PreviewView() const
{
    return m->previewView;
}

wxAuiManager& CMainFrame::DockManager()
{
    return m->dock;
}

CWorkRunner& CMainFrame::WorkRunner()
{
    return m->runner;
}

CProgressDialog* CMainFrame::ProgressDialog() const
{
    return m->progress.GetDialog();
}

const CImiPtr<CImiImage>& CMainFrame::CurrentImage() const
{
    return m->currentImage;
}

bool CMainFrame::IsReadingFolder() const
{
    return m->folderReader.IsBusy();
}

bool CMainFrame::IsWorking() const
{
    return m->work.IsBusy();
}

bool CMainFrame::IsStarted() const
{
    return m->postCreated && !m->firstIdlePending;
}

bool CMainFrame::CreateMainWindow()
{
    if (!Create(nullptr, wxID_ANY, kInitialTitle, wxDefaultPosition, kDefaultFrameSize,
                wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN))
        return false;
    SetName("CMainFrame");
    SetIcons(AppIcons());
    SetMenuBar(CreateMainMenuBar());
    SetAcceleratorTable(CreateMainAccelerators());
    SetMinSize(kMinimumFrameSize);

    CreateStatusBar(1);
    SetStatusText(kStatusReady);
    m->images = std::make_unique<CSystemImageList>();
    m->fileList = new CFileListView(this, &m->settings.columns, &m->library, m->images.get());
    LoadSettings();
    m->folderView = new CFoldersTreeDockView(this, m->images.get());
    m->propertyView =
        new CPropertyDockView(this, m->library, m->settings, m->currentImage, [this] { ShowFocusedFile(); });
    m->previewView = new CImagePreviewDockView(this, &m->settings.options);
    DockViews();

    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    ForEachMenuCommand([this](CommandId id) {
        Bind(wxEVT_MENU, &CMainFrame::OnMenuCommand, this, WxIdOf(id));
        Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this, WxIdOf(id));
    });
    // These accelerators reach no command; without a handler GTK would hand
    // their keys on to the focused control.
    size_t swallowedCount = 0;
    const CommandId* swallowed = SwallowedAcceleratorIds(swallowedCount);
    for (size_t i = 0; i < swallowedCount; ++i)
        Bind(wxEVT_MENU, [](wxCommandEvent&) {}, WxIdOf(swallowed[i]));
    Bind(wxEVT_TREE_SEL_CHANGED, &CMainFrame::OnTreeSelChanged, this);
    Bind(wxEVT_TREE_ITEM_COLLAPSED, &CMainFrame::OnTreeItemCollapsed, this);
    Bind(wxEVT_LIST_ITEM_FOCUSED, &CMainFrame::OnListItemFocused, this);
    Bind(wxEVT_BUTTON, &CMainFrame::OnEditButton, this, IDC_EDIT_METADATA_BUTTON);
    Bind(wxEVT_PG_DOUBLE_CLICK, &CMainFrame::OnPropertyDblClk, this);
    m->fileList->Bind(wxEVT_CONTEXT_MENU, &CMainFrame::OnListContextMenu, this);
    m->folderView->GetTreeCtrl()->Bind(wxEVT_CONTEXT_MENU, &CMainFrame::OnTreeContextMenu, this);
    m->fileList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CMainFrame::OnListItemActivated, this);
    Bind(EVT_OPEN_SELECTED, &CMainFrame::OnOpenSelected, this);

    CallAfter(&CMainFrame::OnPostCreate);
    return true;
}

void CMainFrame::DockViews()
{
    m->dock.SetManagedWindow(this);
    m->dock.GetArtProvider()->SetMetric(wxAUI_DOCKART_SASH_SIZE, kSashSize);
    m->dock.AddPane(m->fileList, wxAuiPaneInfo().Name(kFilesPane).CenterPane());
    wxAuiPaneInfo folders;
    folders.Name(kFoldersPane).Caption("Folders").Left().Layer(0).Row(0).Position(0).BestSize(200, 100);
    m->dock.AddPane(m->folderView, folders);
    // Properties and Preview share the right side, Preview above.
    wxAuiPaneInfo properties;
    properties.Name(kPropertiesPane).Caption("Properties").Right().Layer(0).Row(0).Position(1).BestSize(300, 100);
    properties.dock_proportion = 100;
    m->dock.AddPane(m->propertyView, properties);
    wxAuiPaneInfo preview;
    preview.Name(kPreviewPane).Caption("Preview").Right().Layer(0).Row(0).Position(0).BestSize(300, 120);
    preview.dock_proportion = 120;
    m->dock.AddPane(m->previewView, preview);
    m->dock.Update();
    m->defaultPerspective = m->dock.SavePerspective();
}

void CMainFrame::SetMinimumPaneSizes()
{
    // What each view needs to stay usable; together they fit in the window's
    // minimum size. Loading a layout replaces them: they are set after each load.
    m->dock.GetPane(m->fileList).MinSize(FromDIP(wxSize(120, 80)));
    m->dock.GetPane(m->folderView).MinSize(FromDIP(wxSize(120, 80)));
    m->dock.GetPane(m->propertyView).MinSize(m->propertyView->GetSmallestUsableSize());
    m->dock.GetPane(m->previewView).MinSize(FromDIP(wxSize(120, 40)));
}

void CMainFrame::OnPostCreate()
{
    m->fileList->RebuildColumns();
    RestoreLayout();
    m->dock.Update();
    SetTitle(kMainTitle);
    m->postCreated = true;
}

void CMainFrame::RestoreLayout()
{
    CWindowLayout layout;
    const bool saved = m->store.LoadLayout(layout);
    // A placement that is unusable (or from another display) is left to the
    // default; one below the minimum size grows to it.
    const bool usable = saved && layout.width > 0 && layout.height > 0 && layout.width <= 0x4000 &&
                        layout.height <= 0x4000 &&
                        wxDisplay::GetFromPoint(wxPoint(layout.x + layout.width / 2, layout.y + 8)) != wxNOT_FOUND;
    if (usable)
    {
        CLayoutSerializer serializer(layout, WindowManagerFrameSize(*this));
        RestoreToGeometry(serializer);
    }
    else
        Centre();
    if (saved && !layout.perspective.IsEmpty())
    {
        const wxString perspective = wxString::FromUTF8(layout.perspective.GetString(), layout.perspective.GetLength());
        // Updated at once: until the manager's next update its layout parts
        // still point into the docks the load has replaced.
        if (!m->dock.LoadPerspective(perspective, true) || !IsUsableLayout(perspective))
            m->dock.LoadPerspective(m->defaultPerspective, true);
    }
    ShowForTheFirstTime(*this);
    // Only once the window has its restored size and is shown: set before, they
    // made it grow by the height of its menu and status bars.
    SetMinimumPaneSizes();
}

bool CMainFrame::IsUsableLayout(const wxString& perspective)
{
    // The manager hides every pane a layout does not name, the file list included.
    wxStringTokenizer panes(perspective, "|");
    std::vector<wxString> named;
    while (panes.HasMoreTokens())
    {
        const wxString pane = panes.GetNextToken();
        if (pane.StartsWith("name="))
            named.push_back(pane.AfterFirst('=').BeforeFirst(';'));
    }
    for (const char* name : {kFilesPane, kFoldersPane, kPropertiesPane, kPreviewPane})
        if (std::find(named.begin(), named.end(), name) == named.end())
            return false;
    const wxAuiPaneInfo& files = m->dock.GetPane(m->fileList);
    if (!files.IsShown() || !files.IsDocked() || files.dock_direction != wxAUI_DOCK_CENTER)
        return false;
    // A docking view may be hidden by choice; shown, it must be docked at a side or float.
    for (wxWindow* view : {static_cast<wxWindow*>(m->folderView), static_cast<wxWindow*>(m->propertyView),
                           static_cast<wxWindow*>(m->previewView)})
    {
        const wxAuiPaneInfo& pane = m->dock.GetPane(view);
        if (!pane.IsOk() || pane.IsToolbar() || pane.dock_direction == wxAUI_DOCK_CENTER)
            return false;
        if (!pane.IsShown())
            continue;
        const bool atSide = pane.IsDocked() && pane.dock_direction >= wxAUI_DOCK_TOP &&
                            pane.dock_direction <= wxAUI_DOCK_LEFT;
        if (!atSide && !pane.IsFloating())
            return false;
    }
    return true;
}

void CMainFrame::StoreLayout()
{
    CWindowLayout layout;
    CLayoutSerializer serializer(layout, WindowManagerFrameSize(*this));
    SaveGeometry(serializer);
    const wxString perspective = m->dock.SavePerspective();
    const wxScopedCharBuffer utf8 = perspective.utf8_str();
    layout.perspective = CString(utf8.data(), static_cast<int>(utf8.length()));
    m->store.SaveLayout(layout);
}

void CMainFrame::LoadSettings()
{
    m->store.Load(m->settings, m->equivTable, m->library);
}

void CMainFrame::SaveSettings()
{
    m->store.Save(m->settings, m->equivTable, m->library);
}

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m->postCreated || !m->firstIdlePending)
        return;
    m->firstIdlePending = false;
    m->waitCursor.Show();
    m->folderView->FillTopLevel();
    CItemIDList folder;
    if (!m->settings.currentFolder.IsEmpty() &&
        SUCCEEDED(CItemIDList::ParseDisplayName(folder, m->settings.currentFolder)))
        m->folderView->SelectFolder(folder);
    // Once the tree is filled and the saved folder chosen: the views that
    // this fills must not leave the focus elsewhere.
    m->folderView->GetTreeCtrl()->SetFocus();
    // Only a folder read takes the cursor down; without one it would stay.
    if (!m->folderReader.IsBusy())
        m->waitCursor.Hide();
}

void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_TAB || event.ControlDown() || event.AltDown())
    {
        event.Skip();
        return;
    }
    wxWindow* focus = wxWindow::FindFocus();
    // Keys of the help window come here too (it is a child frame): its own Tab stays in it.
    if (!focus || wxGetTopLevelParent(focus) != this)
    {
        event.Skip();
        return;
    }
    const bool shift = event.ShiftDown();
    wxWindow* tree = m->folderView->GetTreeCtrl();
    if (IsWithin(focus, tree))
    {
        if (shift)
            m->propertyView->FocusLastControl();
        else
            m->fileList->SetFocus();
    }
    else if (IsWithin(focus, m->fileList))
    {
        if (shift)
            tree->SetFocus();
        else
            m->propertyView->SetFocus();
    }
    else if (!m->propertyView->HandleTab(focus, shift))
    {
        if (shift)
            m->fileList->SetFocus();
        else
            tree->SetFocus();
    }
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // A worker whose call is running further up the stack ends once it returns.
    if (!StopWorkers())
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

void CMainFrame::OnMenuCommand(wxCommandEvent& event)
{
    const CommandId id = CommandOfWxId(event.GetId());
    if (const CCommandRow* row = FindCommandRow(id))
        if ((this->*row->canRun)(id))
            (this->*row->run)(id);
}

void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& event)
{
    const CommandId id = CommandOfWxId(event.GetId());
    const CCommandRow* row = FindCommandRow(id);
    event.Enable(row && (this->*row->canRun)(id));
    if (wxWindow* view = ViewOfCommand(event.GetId()))
        event.Check(m->dock.GetPane(view).IsShown());
}

bool CMainFrame::CanAlwaysRun(CommandId) const
{
    return true;
}

bool CMainFrame::CanRunWorkCommand(CommandId id) const
{
    return m->runner.CanRunCommand(id);
}

void CMainFrame::OnWorkCommand(CommandId id)
{
    m->runner.RunCommand(id);
}

bool CMainFrame::CanEditMetadata(CommandId) const
{
    return m->currentImage && m->runner.CanStartWork();
}

void CMainFrame::FillEditBuffer()
{
    CImiPtr<CImiMetadata> metadata;
    m->currentImage->GetMetadata(&metadata);
    if (metadata)
        m->editBuffer = *metadata;
    else
        m->editBuffer.Clear();
}

void CMainFrame::OnEditMetadata(CommandId)
{
    if (!m->currentImage)
        return;
    FillEditBuffer();
    if (RunEditPropertiesDialog(this, m->library, m->editBuffer))
        m->runner.StartEdit(m->editBuffer);
}

void CMainFrame::OnEditButton(wxCommandEvent&)
{
    if (CanEditMetadata(ID_EDIT_METADATA))
        OnEditMetadata(ID_EDIT_METADATA);
}

void CMainFrame::OnPropertyDblClk(wxPropertyGridEvent& event)
{
    event.Skip();
    const wxPGProperty* row = m->propertyView->GetPropertyList()->GetSelection();
    if (!row || !CanEditMetadata(ID_EDIT_METADATA))
        return;
    // A category row carries 0.
    const u32 tagId = static_cast<u32>(reinterpret_cast<uintptr_t>(row->GetClientData()));
    if (tagId == 0 || ChooseTagEditor(m->library.TagNodeById(tagId)) == ETagEditorKind::None)
        return;
    FillEditBuffer();
    m->editBuffer.SetAllModified(0);
    if (RunTagEditor(this, m->library, m->editBuffer, tagId))
        m->runner.StartEdit(m->editBuffer);
}

bool CMainFrame::RunOptions(COptionsPage page, std::vector<CColumnSetting>& columns)
{
    COptionsRecords records{m->settings.columns, m->equivTable, m->settings.options, m->settings.exportTemplate};
    const bool ok = RunOptionsDialog(this, m->library, records, page);
    // A template saved to a file is kept even when the dialog is cancelled.
    m->settings.exportTemplate = records.exportTemplate;
    if (!ok)
        return false;
    m->equivTable = records.equivTable;
    m->settings.options = records.options;
    columns = std::move(records.columns);
    return true;
}

void CMainFrame::OnOptions(CommandId)
{
    std::vector<CColumnSetting> columns;
    if (!RunOptions(COptionsPage::Columns, columns))
        return;
    m->propertyView->ClearAll(false);
    m->previewView->ClearPreview();
    m->settings.columns = std::move(columns);
    m->fileList->RebuildColumns();
    wxTreeCtrl* tree = m->folderView->GetTreeCtrl();
    const wxTreeItemId selected = tree->GetSelection();
    if (const CFolderTreeItem* node = selected.IsOk() ? m->folderView->GetItemData(selected) : nullptr)
    {
        m->propertyView->EnableEditButton(false);
        LoadFolder(node);
    }
}

void CMainFrame::OnCreateTemplate(CommandId)
{
    // What the columns page chose is not applied to the list here.
    std::vector<CColumnSetting> columns;
    RunOptions(COptionsPage::Export, columns);
}

void CMainFrame::OnHelp(CommandId)
{
    ShowHelp(1);
}

void CMainFrame::ShowHelp(u32 topic)
{
    m->helpBook.ShowHelp(this, topic);
}

void CMainFrame::OnAbout(CommandId)
{
    CAboutDlg about(this);
    about.ShowModal();
}

void CMainFrame::SetShellMenuHooks(const SShellMenuHooks& hooks)
{
    m->shellMenuHooks = hooks;
}

void CMainFrame::OnListContextMenu(wxContextMenuEvent& event)
{
    long row = -1;
    wxPoint position;
    if (!FindListContextTarget(*m->fileList, event.GetPosition(), &row, &position))
        return;
    if (const CFileEntry* entry = m->fileList->GetEntryAt(row))
        ShowShellContextMenu(m->fileList, entry->GetPath().GetString(), position, m->shellMenuHooks);
}

void CMainFrame::OnTreeContextMenu(wxContextMenuEvent& event)
{
    wxTreeCtrl* tree = m->folderView->GetTreeCtrl();
    wxTreeItemId item;
    wxPoint position;
    if (!FindTreeContextTarget(*tree, event.GetPosition(), &item, &position))
        return;
    const CFolderTreeItem* node = m->folderView->GetItemData(item);
    CString path;
    if (node && CItemIDList::GetShellDisplayName(node->parentFolder.get(), node->relative, SHGDN_FORPARSING, path))
        ShowShellContextMenu(tree, path.GetString(), position, m->shellMenuHooks);
}

void CMainFrame::OnListItemActivated(wxListEvent& event)
{
    if (const CFileEntry* entry = m->fileList->GetEntryAt(event.GetIndex()))
        OpenEntry(*entry);
}

void CMainFrame::OnOpenSelected(wxCommandEvent&)
{
    const long row = m->fileList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (const CFileEntry* entry = row >= 0 ? m->fileList->GetEntryAt(row) : nullptr)
        OpenEntry(*entry);
}

void CMainFrame::OpenEntry(const CFileEntry& entry)
{
    if (entry.attributes & SFGAO_FOLDER)
        return;
    // As a double-click in a file manager: the desktop tells of a failure itself.
    std::string ignored;
    OpenWithDefaultApplication(entry.GetPath().GetString(), &ignored);
}

void CMainFrame::OnFileExit(CommandId)
{
    CallAfter([this] { Close(); });
}

wxWindow* CMainFrame::ViewOfCommand(int id) const
{
    switch (CommandOfWxId(id))
    {
    case ID_VIEW_FOLDERS:
        return m->folderView;
    case ID_VIEW_PROPERTIES:
        return m->propertyView;
    case ID_VIEW_THUMBNAIL:
        return m->previewView;
    default:
        return nullptr;
    }
}

void CMainFrame::ToggleDockView(wxWindow* view)
{
    wxAuiPaneInfo& pane = m->dock.GetPane(view);
    if (!pane.IsOk())
        return;
    pane.Show(!pane.IsShown());
    m->dock.Update();
}

void CMainFrame::OnViewToggle(CommandId id)
{
    if (wxWindow* view = ViewOfCommand(WxIdOf(id)))
        ToggleDockView(view);
}

void CMainFrame::OnViewDefaultLayout(CommandId)
{
    m->dock.LoadPerspective(m->defaultPerspective, false);
    SetMinimumPaneSizes();
    m->dock.Update();
}

void CMainFrame::OnTreeSelChanged(wxTreeEvent& event)
{
    const CFolderTreeItem* node = m->folderView->GetItemData(event.GetItem());
    if (!node)
        return;
    m->propertyView->ClearAll(true);
    m->previewView->ClearPreview();
    // The focused file of the previous folder is shown no more.
    m->currentImage = nullptr;
    if (!m->folderView->IsProgramSelection())
    {
        LoadFolder(node);
        return;
    }
    if (!m->folderLoadedOnce)
    {
        m->folderLoadedOnce = true;
        LoadFolder(node);
        return;
    }
    // The workers go first: a reader left running would refill the list, and
    // a work would walk rows that are gone. One whose call is running further
    // up the stack ends first; the list is emptied then.
    if (!StopWorkers())
    {
        m->pendingClear = true;
        return;
    }
    m->pendingClear = false;
    m->fileList->ClearFiles();
}

void CMainFrame::OnTreeItemCollapsed(wxTreeEvent& event)
{
    event.Skip();
    if (event.GetItem() == m->folderView->GetTreeCtrl()->GetSelection())
        if (const CFolderTreeItem* node = m->folderView->GetItemData(event.GetItem()))
            LoadFolder(node);
}

BOOL CMainFrame::LoadFolder(const CFolderTreeItem* node)
{
    if (!StopWorkers())
    {
        if (node)
            m->pendingLoad = *node;
        return TRUE;
    }
    m->pendingLoad.reset();
    m->pendingClear = false;
    CString folder;
    if (!node ||
        !CItemIDList::GetShellDisplayName(node->parentFolder.get(), node->relative, SHGDN_FORPARSING, folder))
        folder.Empty();
    m->settings.currentFolder = folder;
    m->fileList->ClearFiles();
    if (node)
        m->folderReader.Start(this, *node,
                              [this](const CString& path) { return ReadListedImage(m->library, path); });
    return TRUE;
}

void CMainFrame::RetryPendingFolderChange()
{
    if (m->pendingLoad)
    {
        const CFolderTreeItem node = *m->pendingLoad;
        LoadFolder(&node);
    }
    else if (m->pendingClear && StopWorkers())
    {
        m->pendingClear = false;
        m->fileList->ClearFiles();
    }
}

LRESULT CMainFrame::OnWorkerMessage(u32 message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_FOLDER_READ_START:
        OnFolderReadStart();
        break;
    case WM_FOLDER_READ_ITEM:
        OnFolderReadItem(reinterpret_cast<const CShellFolder*>(wParam), *reinterpret_cast<const CItemIDList*>(lParam));
        break;
    case WM_FOLDER_READ_END:
        OnFolderReadEnd();
        break;
    case WM_WORK_START:
        m->runner.OnWorkStart(static_cast<int>(wParam), static_cast<i32>(lParam));
        break;
    case WM_WORK_ITEM:
        return m->runner.OnWorkItem(static_cast<int>(wParam), static_cast<i32>(lParam), m->work.TakePrepared());
    case WM_WORK_END:
        m->runner.OnWorkEnd(MakeHResult(static_cast<u32>(wParam)), static_cast<i32>(lParam));
        // Header clicks made during the work sort now.
        m->fileList->HoldSorting(false);
        if (m->pendingLoad || m->pendingClear)
            CallAfter(&CMainFrame::RetryPendingFolderChange);
        break;
    default:
        return E_NOTIMPL;
    }
    return 0;
}

void CMainFrame::OnFolderReadStart()
{
    m->waitCursor.Show();
    SetStatusText(kStatusStartReading);
}

void CMainFrame::OnFolderReadItem(const CShellFolder* folder, const CItemIDList& child)
{
    // Setting a status text redraws the whole window at once: only a change is
    // worth it, and before the first row's properties change the views.
    if (GetStatusBar()->GetStatusText(0) != kStatusReading)
        SetStatusText(kStatusReading);
    if (!folder)
        return;
    // The file was read ahead by the reader's pool; its camera is looked up here, in folder order.
    CListedImage listed = m->folderReader.TakeItemImage();
    m->fileList->AddFile(folder->shared_from_this(), child, [&](const CString&) {
        return FinishListedImage(m->library, m->equivTable, std::move(listed));
    });
}

void CMainFrame::OnFolderReadEnd()
{
    m->waitCursor.Hide();
    SetStatusText(kStatusReady);
    if (m->pendingLoad || m->pendingClear)
        CallAfter(&CMainFrame::RetryPendingFolderChange);
}

CImiPtr<CImiImage> CMainFrame::ReadItemMetadata(const CString& path)
{
    return ::ReadItemMetadata(m->library, m->equivTable, path);
}

void CMainFrame::OnListItemFocused(wxListEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != m->fileList || m->fileList->IsRestoringStates())
        return;
    const CFileEntry* entry = m->fileList->GetEntryAt(event.GetIndex());
    if (!entry)
        return;
    ShowItemProperties(*entry);
}

void CMainFrame::ShowItemProperties(const CFileEntry& entry)
{
    m->previewView->ClearPreview();
    // Also for a file that cannot be opened: the edit then does nothing.
    m->propertyView->EnableEditButton(true);
    m->currentImage = ReadItemMetadata(entry.GetPath());
    m->propertyView->ShowProperties();
    if (!m->currentImage)
        return;
    CImiPtr<CImiThumbnail> thumbnail;
    m->currentImage->GetThumbnail(&thumbnail);
    const u32 orientation = OrientationOf(*m->currentImage, m->library);
    if (thumbnail && thumbnail->IsValid())
        m->previewView->SetPreviewPicture(*thumbnail, orientation);
    else if (m->settings.options.previewFromImage)
    {
        if (const CImiPtr<CImiThumbnailCompressed> reduced = m->currentImage->ReduceToThumbnail())
            m->previewView->SetPreviewPicture(*reduced, orientation);
    }
    // The metadata and the thumbnail stay in memory; the file is not held.
    m->currentImage->Close();
}

int CMainFrame::GetRowCount() const
{
    return m->fileList->GetItemCount();
}

bool CMainFrame::IsRowSelected(int row) const
{
    return m->fileList->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
}

CString CMainFrame::GetRowPath(int row) const
{
    const CFileEntry* entry = m->fileList->GetEntryAt(row);
    return entry ? entry->GetPath() : CString();
}

CString CMainFrame::GetListedFolder() const
{
    return m->settings.currentFolder;
}

void CMainFrame::RefreshRow(int row, const CImiMetadata* metadata)
{
    if (CFileEntry* entry = m->fileList->GetEntryAt(row))
        m->fileList->Model().FillValues(*entry, metadata);
}

void CMainFrame::FinishRow(int row)
{
    if (row != m->fileList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED))
        m->fileList->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    m->fileList->RefreshItem(row);
}

bool CMainFrame::StopWorkers()
{
    return m->folderReader.StopPumping() && m->work.StopPumping();
}

void CMainFrame::StopWork()
{
    m->work.StopPumping();
}

bool CMainFrame::StartDriver(WorkId work)
{
    // The driver walks rows by number: a sort meanwhile would make it skip or repeat files.
    m->fileList->HoldSorting(true);
    CBackgroundWork::Preparer prepare;
    if (CWorkRunner::PreparesAhead(work))
        prepare = [this, work](int row) { return m->runner.PrepareAhead(row, work); };
    if (m->work.Start(this, m->fileList, work, std::move(prepare)))
        return true;
    m->fileList->HoldSorting(false);
    return false;
}

void CMainFrame::ReleaseCurrentImage()
{
    m->currentImage = nullptr;
}

void CMainFrame::ShowFocusedFile()
{
    if (const CFileEntry* entry = m->fileList->GetFocusedEntry())
        ShowItemProperties(*entry);
}

void CMainFrame::SetBusy(bool busy)
{
    if (busy)
        m->waitCursor.Show();
    else
        m->waitCursor.Hide();
}
