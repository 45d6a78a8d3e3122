/*
 * Shows image files as rows of a virtual report list: wx holds row states and a row count, while
 * texts come from the model whenever a row is painted. New files go through the model, which picks
 * their row, and the view then moves selection and focus so they stay with their files. Sorting
 * does the same through entry pointers, because row numbers change meaning. Header clicks either
 * sort at once or wait in a queue while sorting is held. Shift with a navigation key is handled
 * here, from an anchor row that focus events keep up to date.
 */
#include "FileListView.h"

#include "DisplayText.h"
#include "ImiLibrary.h"
#include "SystemImageList.h"

#include <wx/utils.h>

#include <algorithm>

// The three pointers are borrowed and must outlive the control. With wxLC_VIRTUAL wx stores no
// cell texts, so the row count set through SetItemCount has to match the model's.
CFileListView::CFileListView(wxWindow* parent, std::vector<CColumnSetting>* columns, const CImiLibrary* library,
                             CSystemImageList* images)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN),
      m_model(columns), m_library(library), m_images(images)
{
    SetName("CFileListView");
    // SetImageList, unlike AssignImageList, leaves ownership with the caller, so the control does
    // not delete the shared icons.
    SetImageList(m_images->GetImageList(), wxIMAGE_LIST_SMALL);
    Bind(wxEVT_LIST_COL_CLICK, &CFileListView::OnColumnClick, this);
    Bind(wxEVT_LIST_COL_END_DRAG, &CFileListView::OnColumnEndDrag, this);
    Bind(wxEVT_KEY_DOWN, &CFileListView::OnKeyDown, this);
    Bind(wxEVT_LIST_ITEM_FOCUSED, &CFileListView::OnItemFocused, this);
}

CFileEntry* CFileListView::GetFocusedEntry() const
{
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    return focused < 0 ? nullptr : GetEntryAt(focused);
}

BOOL CFileListView::AddFile(const ShellFolderPtr& folder, const CItemIDList& child,
                            const CFileListModel::ImageReader& read)
{
    // A null entry means the file is not listed; the model and the rows then stay as they were.
    std::unique_ptr<CFileEntry> entry = m_model.CreateEntry(folder, child, read);
    if (!entry)
        return FALSE;
    InsertRow(std::move(entry));
    return TRUE;
}

void CFileListView::InsertRow(std::unique_ptr<CFileEntry> entry)
{
    // A row that arrives after a sort takes its place in it.
    const long row = m_model.Insert(std::move(entry), m_sortColumn, m_sortDescending);
    const long count = m_model.GetRowCount();
    // The list keeps states by row number: those of the rows below move down with their files.
    const bool appended = row == count - 1;
    std::vector<long> selected;
    // Starting the search after row - 1 makes row itself the first candidate; for row 0 that is
    // -1, which wx takes as the start. The old numbers have to be read before the states change.
    if (!appended)
        for (long at = GetNextItem(row - 1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); at >= 0;
             at = GetNextItem(at, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            selected.push_back(at);
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    SetItemCount(count);
    m_restoringStates = true;
    // Goes from the bottom up so that a state just set is not cleared by the next step. With a new
    // row 2 and rows 3 and 4 selected, 4 moves to 5, then 3 to 4. Top down, 3 would move to 4, and
    // clearing 4 on the next step would lose it.
    for (auto at = selected.rbegin(); at != selected.rend(); ++at)
    {
        SetItemState(*at, 0, wxLIST_STATE_SELECTED);
        SetItemState(*at + 1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    if (!appended && focused >= row)
        SetItemState(focused + 1, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    m_restoringStates = false;
    // The first file of an empty list gets focus and selection. This happens after
    // m_restoringStates is reset, so a focus handler sees a real change of file.
    if (count == 1 && focused < 0)
        SetItemState(0, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
    // An appended row leaves the others in place, so one row is repainted; an insertion shifts
    // everything below it.
    if (appended)
        RefreshItem(row);
    else
        Refresh();
}

void CFileListView::ClearFiles()
{
    // Without this, files added later would still be placed by the old sort column and the header
    // would keep its arrow.
    ClearSortColumn();
    m_model.Clear();
    DeleteAllItems();
}

void CFileListView::RebuildColumns()
{
    // Comes before the columns go, so the sort indicator is removed while its column still exists.
    ClearFiles();
    DeleteAllColumns();
    m_model.RebuildColumns(*m_library);
    for (int column = 0; column < m_model.GetColumnCount(); ++column)
    {
        const CListColumn& shown = m_model.GetColumn(column);
        // A shown column carries the index of its setting, since its own position in the list need
        // not be the same number.
        const u32 width = (*Model().GetColumns())[shown.setting].width;
        // The cap keeps the cast from giving a negative number, which wx could read as an
        // automatic width (-1 or -2). A stored 40000 becomes 32767.
        InsertColumn(column, ToDisplayText(shown.title), shown.alignRight ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                     static_cast<int>(std::min<u32>(width, 0x7FFF)));
    }
}

void CFileListView::HoldSorting(bool hold)
{
    m_sortHeld = hold;
    if (hold)
        return;
    // The queue is emptied before the replay, so each click is applied once. Repeated clicks are
    // kept because they reverse the order: two clicks on an unsorted column 2 end in a descending
    // sort.
    const std::vector<int> clicks = std::move(m_heldClicks);
    m_heldClicks.clear();
    for (const int column : clicks)
        SortByColumn(column);
}

void CFileListView::SortByColumn(int column)
{
    if (column < 0 || column >= m_model.GetColumnCount())
        return;
    // A new column starts ascending and the same column reverses. Clicks on 1, 1, 2 give 1
    // ascending, 1 descending, 2 ascending. The comparison needs the old m_sortColumn, so that is
    // assigned afterwards.
    m_sortDescending = column == m_sortColumn ? !m_sortDescending : false;
    m_sortColumn = column;

    // The rows' states follow their files through the new order.
    const CFileEntry* focused = GetFocusedEntry();
    // Remembers entries by address, as row numbers are worthless after the sort. This relies on
    // the model reordering its entries without recreating them.
    std::vector<const CFileEntry*> selected;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selected.push_back(GetEntryAt(row));
    m_model.Sort(column, m_sortDescending);
    m_restoringStates = true;
    for (long row = 0; row < m_model.GetRowCount(); ++row)
    {
        const CFileEntry* entry = GetEntryAt(row);
        long state = 0;
        if (entry == focused)
            state |= wxLIST_STATE_FOCUSED;
        if (std::find(selected.begin(), selected.end(), entry) != selected.end())
            state |= wxLIST_STATE_SELECTED;
        // The mask names both states, so a row that has neither now loses what its predecessor at
        // that number left behind.
        SetItemState(row, state, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
    }
    m_restoringStates = false;
    // The indicator's argument means ascending, hence the negation.
    ShowSortIndicator(column, !m_sortDescending);
    Refresh();
}

int CFileListView::GetSelectedCount() const
{
    return GetSelectedItemCount();
}

int CFileListView::GetNextSelected(int row) const
{
    // Pass -1 to begin; the result is -1 after the last selected row, which ends a caller's loop.
    return static_cast<int>(GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

wxString CFileListView::OnGetItemText(long item, long column) const
{
    return ToDisplayText(m_model.GetCellText(static_cast<int>(item), static_cast<int>(column), *m_library));
}

int CFileListView::OnGetItemImage(long) const
{
    return m_images->GetFileIconIndex();
}

void CFileListView::OnItemFocused(wxListEvent& event)
{
    event.Skip();
    // A focus move with Shift down must leave the anchor alone, or each step would restart the
    // selection. The flag covers moves made by ExtendSelectionTo, whatever the key's state is by
    // then.
    if (!m_extendingSelection && !wxGetKeyState(WXK_SHIFT))
        m_selectionAnchor = event.GetIndex();
}

void CFileListView::OnKeyDown(wxKeyEvent& event)
{
    // wx's own list extends a Shift selection only from a row the user chose
    // with a click or a plain arrow key; the row the program focused (the
    // folder's first file) would lose the selection instead.
    const long count = static_cast<long>(GetItemCount());
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    // The comparison is exact, so Ctrl+Shift goes to wx as well. Returning for an empty list also
    // keeps count - 1 from being negative in the clamp below.
    if (event.GetModifiers() != wxMOD_SHIFT || count == 0 || focused < 0)
    {
        event.Skip();
        return;
    }
    // A page step keeps one row of overlap and moves by at least one row in a tiny window. With 20
    // rows per page, Page Down goes from row 5 to row 24.
    const long page = std::max(GetCountPerPage() - 1, 1);
    long target = focused;
    switch (event.GetKeyCode())
    {
    case WXK_UP:
        target = focused - 1;
        break;
    case WXK_DOWN:
        target = focused + 1;
        break;
    case WXK_PAGEUP:
        target = focused - page;
        break;
    case WXK_PAGEDOWN:
        target = focused + page;
        break;
    case WXK_HOME:
        target = 0;
        break;
    case WXK_END:
        target = count - 1;
        break;
    default:
        event.Skip();
        return;
    }
    // Steps past either end stop at the first or last row: Page Up from row 5 by 19 gives -14, so
    // 0. The event is not skipped, so wx does not apply its own selection on top.
    ExtendSelectionTo(std::clamp(target, 0L, count - 1));
}

void CFileListView::ExtendSelectionTo(long row)
{
    // The anchor may date from a longer list, so it is brought into range. The list must not be
    // empty here: std::clamp needs a lower bound no greater than the upper.
    const long anchor = std::clamp(m_selectionAnchor, 0L, static_cast<long>(GetItemCount()) - 1);
    const long first = std::min(anchor, row);
    const long last = std::max(anchor, row);
    // Drops what lies outside the new range. With anchor 5, going from row 3 to row 8 deselects 3
    // and 4 and leaves 5 to 8.
    for (long at = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); at >= 0;
         at = GetNextItem(at, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (at < first || at > last)
            SetItemState(at, 0, wxLIST_STATE_SELECTED);
    for (long at = first; at <= last; ++at)
        SetItemState(at, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Set around the focus change so that OnItemFocused does not move the anchor to the range's
    // far end.
    m_extendingSelection = true;
    SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    m_extendingSelection = false;
    EnsureVisible(row);
}

void CFileListView::OnColumnClick(wxListEvent& event)
{
    if (m_sortHeld)
        m_heldClicks.push_back(event.GetColumn());
    else
        SortByColumn(event.GetColumn());
}

void CFileListView::OnColumnEndDrag(wxListEvent& event)
{
    // The new width is set only after the event.
    CallAfter(&CFileListView::StoreColumnWidths);
    event.Skip();
}

void CFileListView::StoreColumnWidths()
{
    // This runs later from the event loop, and the columns may have been rebuilt since, so both
    // counts bound the loop. A negative width is stored as 0 instead of wrapping to a huge
    // unsigned value.
    for (int column = 0; column < m_model.GetColumnCount() && column < GetColumnCount(); ++column)
        m_model.StoreColumnWidth(column, static_cast<u32>(std::max(GetColumnWidth(column), 0)));
}

void CFileListView::ClearSortColumn()
{
    if (m_sortColumn >= 0)
        RemoveSortIndicator();
    m_sortColumn = -1;
    m_sortDescending = false;
}
