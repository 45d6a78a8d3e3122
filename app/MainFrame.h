#pragma once
// CMainFrame: the program's one top-level window and the owner of everything
// that lives for the whole run: the tag library, the settings, the views, the
// two workers and the channel they reach the window through.
#include "35mmEquivTable.h"
#include "AppMessages.h"
#include "BackgroundThreads.h"
#include "ImiImage.h"
#include "ImiLibrary.h"
#include "MainLoopWake.h"
#include "SettingsStore.h"
#include "UiChannel.h"
#include "WaitCursor.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include <memory>
#include <optional>

class CFileListView;
class CFoldersTreeDockView;
class CImagePreviewDockView;
class CPropertyDockView;
class CSystemImageList;
class wxListEvent;
class wxTreeEvent;
struct CFileEntry;

class CMainFrame : public wxFrame, public IWorkerTarget
{
public:
    // Builds the members and the library; the window comes with CreateMainWindow.
    explicit CMainFrame(CSettingsPaths paths);
    ~CMainFrame() override;

    // The single main frame; null before its construction and after its destruction.
    static CMainFrame* GetMainFrame();

    // Creates the window, its views and the settings; false when no window results.
    bool CreateMainWindow();

    std::vector<CColumnSetting>& Columns() { return m_settings.columns; }
    COptionsBlock& Options() { return m_settings.options; }
    std::vector<CCategoryState>& CategoryStates() { return m_settings.categoryStates; }
    C35mmEquivTable& EquivTable() { return m_equivTable; }
    const CString& CurrentFolder() const { return m_settings.currentFolder; }
    CImiLibrary& Library() { return m_library; }

    CFileListView* FileList() const { return m_fileList; }
    CFoldersTreeDockView* FolderView() const { return m_folderView; }
    CPropertyDockView* PropertyView() const { return m_propertyView; }
    CImagePreviewDockView* PreviewView() const { return m_previewView; }
    wxAuiManager& DockManager() { return m_dock; }

    // Opens and reads a file for display, recording its camera in the 35mm table; null when it cannot be opened.
    CImiPtr<CImiImage> ReadItemMetadata(const CString& path);
    // The focused file's image, its file closed; null when none.
    const CImiPtr<CImiImage>& CurrentImage() const { return m_currentImage; }

    // Stops both workers, empties the list and reads node's folder.
    BOOL LoadFolder(const CFolderTreeItem* node);
    // True while the folder reader runs.
    bool IsReadingFolder() const { return m_folderReader.IsBusy(); }
    // True once the window has been laid out and its first idle pass has run.
    bool IsStarted() const { return m_postCreated && !m_firstIdlePending; }

    LRESULT OnWorkerMessage(u32 message, WPARAM wParam, LPARAM lParam) override;

private:
    void LoadSettings();
    void SaveSettings();
    void DockViews();
    void RestoreLayout();
    void StoreLayout();
    void ToggleDockView(wxWindow* view);
    void RetryPendingLoad();

    void OnPostCreate();
    void OnIdle(wxIdleEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnFileExit(wxCommandEvent& event);
    void OnViewToggle(wxCommandEvent& event);
    void OnViewDefaultLayout(wxCommandEvent& event);
    void OnUpdateViewToggle(wxUpdateUIEvent& event);
    void OnTreeSelChanged(wxTreeEvent& event);
    void OnListItemFocused(wxListEvent& event);
    // Reads the file again as the current image and fills the property view and the preview.
    void ShowItemProperties(const CFileEntry& entry);
    void ShowFocusedItem();
    void OnTreeItemCollapsed(wxTreeEvent& event);

    void OnFolderReadStart();
    void OnFolderReadItem(const CShellFolder* folder, const CItemIDList& child);
    void OnFolderReadEnd();

    wxWindow* ViewOfCommand(int id) const;

    CSettingsStore m_store;
    CSettingsRecord m_settings;
    C35mmEquivTable m_equivTable;
    CImiLibrary m_library;
    CImiPtr<CImiImage> m_currentImage;
    std::unique_ptr<CSystemImageList> m_images;
    wxAuiManager m_dock;
    CFileListView* m_fileList = nullptr;
    CFoldersTreeDockView* m_folderView = nullptr;
    CPropertyDockView* m_propertyView = nullptr;
    CImagePreviewDockView* m_previewView = nullptr;
    wxString m_defaultPerspective;
    bool m_postCreated = false;
    bool m_firstIdlePending = true;
    bool m_folderLoadedOnce = false;
    CWaitCursor m_waitCursor;
    // A folder load that had to wait until a worker's running call returned.
    std::optional<CFolderTreeItem> m_pendingLoad;
    // Runs the channel's calls; it goes after the channel, which wakes it.
    CMainLoopWake m_wake;
    // Declared before the workers: they are stopped before it goes.
    UiChannel m_channel;
    CBackgroundFolderReader m_folderReader;
    CBackgroundWork m_work;
};
