#pragma once
// CFileListView: the main frame's list of the current folder's image files,
// one row per file and one column per column setting.
#include "AppMessages.h"
#include "FileListModel.h"

#include <wx/listctrl.h>

class CImiLibrary;
class CImiMetadata;
class CSystemImageList;

class CFileListView : public wxListCtrl, public IWorkSelection
{
public:
    // columns is the main frame's list of column settings, borrowed.
    CFileListView(wxWindow* parent, std::vector<CColumnSetting>* columns, const CImiLibrary* library,
                  CSystemImageList* images);

    wxListCtrl* GetListCtrl() { return this; }
    CFileListModel& Model() { return m_model; }

    // The entry of a row; null for none.
    CFileEntry* GetEntryAt(long row) const { return m_model.GetEntryAt(static_cast<int>(row)); }
    // The entry of the row with the focus; null when no row has it.
    CFileEntry* GetFocusedEntry() const;

    // Adds a row for the file child of folder, read through read; FALSE when the file is not listed.
    BOOL AddFile(const ShellFolderPtr& folder, const CItemIDList& child, const CFileListModel::ImageReader& read);
    // Deletes every row.
    void ClearFiles();
    // Deletes every row and column and builds the columns from the settings.
    void RebuildColumns();

    // The column shown sorted, -1 for none.
    int GetSortColumn() const { return m_sortColumn; }
    bool IsSortDescending() const { return m_sortDescending; }
    // Sorts by a column, as a click on its header does.
    void SortByColumn(int column);
    // While held, header clicks wait (the work driver walks rows by number);
    // releasing sorts as the clicks asked, in their order.
    void HoldSorting(bool hold);
    bool IsSortingHeld() const { return m_sortHeld; }
    // True while a sort puts the rows' states back: the focus has not moved to another file.
    bool IsRestoringStates() const { return m_restoringStates; }

    int GetSelectedCount() const override;
    int GetNextSelected(int row) const override;

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnItemFocused(wxListEvent& event);
    // Selects the rows from the anchor to row, and only those, and focuses row.
    void ExtendSelectionTo(long row);
    void OnColumnClick(wxListEvent& event);
    void OnColumnEndDrag(wxListEvent& event);
    void StoreColumnWidths();
    void ClearSortColumn();
    void InsertRow(std::unique_ptr<CFileEntry> entry);

    CFileListModel m_model;
    const CImiLibrary* m_library;
    CSystemImageList* m_images;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
    bool m_restoringStates = false;
    bool m_sortHeld = false;
    // The row a Shift+arrow selection extends from: the one focused last without Shift.
    long m_selectionAnchor = 0;
    bool m_extendingSelection = false;
    std::vector<int> m_heldClicks;
};
