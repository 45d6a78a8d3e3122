#pragma once
// CMainFrame: the program's one top-level window and the owner of everything
// that lives for the whole run: the tag library, the settings, the views, the
// two workers and the channel they reach the window through. It dispatches:
// commands go through one command table, works through the work path
// (CWorkRunner), and its state lives in the .cpp.
#include "AppMessages.h"
#include "CString.h"
#include "ImiPtr.h"
#include "WorkSeams.h"

#include <wx/frame.h>

#include <memory>
#include <vector>

class C35mmEquivTable;
class CFileListView;
class CFoldersTreeDockView;
class CImagePreviewDockView;
class CImiImage;
class CImiLibrary;
class CItemIDList;
class CProgressDialog;
class CPropertyDockView;
class CShellFolder;
class CWorkRunner;
class wxAuiManager;
class wxListEvent;
class wxContextMenuEvent;
class wxPropertyGridEvent;
struct SShellMenuHooks;
class wxTreeEvent;
struct CCategoryState;
struct CColumnSetting;
struct CExportTemplate;
struct CFileEntry;
struct CFolderTreeItem;
struct COptionsBlock;
struct CSettingsPaths;
enum CommandId : int;
enum class COptionsPage : int;

class CMainFrame : public wxFrame, public IWorkerTarget, private IWorkHost
{
public:
    // Builds the members and the library; the window comes with CreateMainWindow.
    explicit CMainFrame(const CSettingsPaths& paths);
    ~CMainFrame() override;

    // The single main frame; null before its construction and after its destruction.
    static CMainFrame* GetMainFrame();

    // Creates the window, its views and the settings; false when no window results.
    bool CreateMainWindow();

    std::vector<CColumnSetting>& Columns();
    COptionsBlock& Options();
    std::vector<CCategoryState>& CategoryStates();
    // The tags the exports are limited to, when its use flag is on.
    CExportTemplate& ExportTemplate();
    C35mmEquivTable& EquivTable();
    const CString& CurrentFolder() const;
    CImiLibrary& Library();

    CFileListView* FileList() const;
    CFoldersTreeDockView* FolderView() const;
    CPropertyDockView* PropertyView() const;
    CImagePreviewDockView* PreviewView() const;
    wxAuiManager& DockManager();
    // The work path: commands that start works and the works' progress and report.
    CWorkRunner& WorkRunner();
    // The progress dialog's window; null when it has none.
    CProgressDialog* ProgressDialog() const;

    // Opens and reads a file for display, recording its camera in the 35mm table; null when it cannot be opened.
    CImiPtr<CImiImage> ReadItemMetadata(const CString& path);
    // The focused file's image, its file closed; null when none.
    const CImiPtr<CImiImage>& CurrentImage() const;

    // Stops both workers, empties the list and reads node's folder.
    BOOL LoadFolder(const CFolderTreeItem* node);
    // True while the folder reader runs.
    bool IsReadingFolder() const;
    // True while the work driver runs.
    bool IsWorking() const override;
    // True once the window has been laid out and its first idle pass has run.
    bool IsStarted() const;

    LRESULT OnWorkerMessage(u32 message, WPARAM wParam, LPARAM lParam) override;

    // How the desktop's menu for a file or folder is shown and its failures told;
    // the default pops it up. Tests choose an item instead.
    void SetShellMenuHooks(const SShellMenuHooks& hooks);
    // The help book, opened at page "<topic>.htm".
    void ShowHelp(u32 topic);

private:
    struct CState;
    struct CCommandRow;
    static const CCommandRow* FindCommandRow(CommandId id);

    // The work path's view of the frame.
    int GetRowCount() const override;
    bool IsRowSelected(int row) const override;
    CString GetRowPath(int row) const override;
    CString GetListedFolder() const override;
    void RefreshRow(int row, const CImiMetadata* metadata) override;
    void FinishRow(int row) override;
    bool StopWorkers() override;
    void StopWork() override;
    bool StartDriver(WorkId work) override;
    void ReleaseCurrentImage() override;
    void ShowFocusedFile() override;
    void SetBusy(bool busy) override;

    void LoadSettings();
    void SaveSettings();
    void DockViews();
    void SetMinimumPaneSizes();
    void RestoreLayout();
    bool IsUsableLayout(const wxString& perspective);
    void StoreLayout();
    void ToggleDockView(wxWindow* view);
    void RetryPendingFolderChange();

    void OnPostCreate();
    void OnIdle(wxIdleEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnMenuCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnTreeSelChanged(wxTreeEvent& event);
    void OnListItemFocused(wxListEvent& event);
    // Reads the file again as the current image and fills the property view and the preview.
    void ShowItemProperties(const CFileEntry& entry);
    void OnTreeItemCollapsed(wxTreeEvent& event);
    void OnEditButton(wxCommandEvent& event);
    void OnPropertyDblClk(wxPropertyGridEvent& event);
    void OnListContextMenu(wxContextMenuEvent& event);
    void OnTreeContextMenu(wxContextMenuEvent& event);
    void OnListItemActivated(wxListEvent& event);
    void OnOpenSelected(wxCommandEvent& event);
    // Opens a file with the desktop's default application; folders are left alone.
    void OpenEntry(const CFileEntry& entry);
    // The edit buffer := the current image's metadata, every item flagged.
    void FillEditBuffer();

    // Command handlers and their can-run tests, as the command table names them.
    void OnFileExit(CommandId id);
    void OnViewToggle(CommandId id);
    void OnViewDefaultLayout(CommandId id);
    void OnWorkCommand(CommandId id);
    void OnEditMetadata(CommandId id);
    void OnHelp(CommandId id);
    void OnAbout(CommandId id);
    void OnOptions(CommandId id);
    void OnCreateTemplate(CommandId id);
    // The options dialog on the frame's records, opening on page. OK takes back the
    // 35mm table, the switches and the template and gives the chosen columns.
    bool RunOptions(COptionsPage page, std::vector<CColumnSetting>& columns);
    bool CanAlwaysRun(CommandId id) const;
    bool CanRunWorkCommand(CommandId id) const;
    bool CanEditMetadata(CommandId id) const;

    void OnFolderReadStart();
    void OnFolderReadItem(const CShellFolder* folder, const CItemIDList& child);
    void OnFolderReadEnd();

    wxWindow* ViewOfCommand(int id) const;

    std::unique_ptr<CState> m;
};
