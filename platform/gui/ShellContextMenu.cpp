/*
 * Builds a popup menu from a CShellMenuModel, lets the user choose and has the model run the
 * choice. The two Find functions turn a context-menu event into an item and a menu position, for
 * mouse and keyboard alike. They write their results only when they return true. Hooks can replace
 * both the popup and the failure message, so the menu logic also runs without user interaction.
 */
#include "ShellContextMenu.h"

#include "ShellMenuModel.h"

#include <wx/clipbrd.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace {

// Menu ids count from 1, one per item; the "Open With" applications follow the top level.
constexpr int kFirstItemId = 1;

int ChooseFromPopup(wxWindow* window, wxMenu& menu, const wxPoint& position)
{
    return window->GetPopupMenuSelectionFromUser(menu, position);
}

void ShowFailure(wxWindow* window, const wxString& text)
{
    wxMessageBox(text, "Vellumar Pro", wxOK | wxICON_ERROR, window);
}

} // namespace

bool ShowShellContextMenu(wxWindow* window, const std::string& path, const wxPoint& position,
                          const SShellMenuHooks& hooks)
{
    const CShellMenuModel model(path);
    if (model.Items().empty())
        return false;

    // Maps an id back to its item: id n is at index n - 1. The pointers lead into model, which
    // must outlive the choice and stay unchanged.
    std::vector<const SShellMenuItem*> byId;
    wxMenu menu;
    auto* openWith = new wxMenu();
    // Applications are numbered before the top level: two of them take ids 1 and 2, and the first
    // ordinary item gets 3.
    for (const SShellMenuItem& app : model.OpenWithItems())
    {
        openWith->Append(kFirstItemId + static_cast<int>(byId.size()), wxString::FromUTF8(app.label));
        byId.push_back(&app);
    }
    for (const SShellMenuItem& item : model.Items())
    {
        if (item.separatorBefore)
            menu.AppendSeparator();
        const wxString label = wxString::FromUTF8(item.label);
        if (item.action == ShellAction::OpenWith)
        {
            // The submenu entry itself takes no id, and is greyed when there are no applications.
            menu.AppendSubMenu(openWith, label)->Enable(!model.OpenWithItems().empty());
            continue;
        }
        menu.Append(kFirstItemId + static_cast<int>(byId.size()), label);
        byId.push_back(&item);
    }

    const int chosen = hooks.choose ? hooks.choose(window, menu, position) : ChooseFromPopup(window, menu, position);
    const int index = chosen - kFirstItemId;
    // Closing the menu without a choice gives wxID_NONE, which falls outside the range. The result
    // is still true, because a menu was shown.
    if (index < 0 || index >= static_cast<int>(byId.size()))
        return true;
    std::string error;
    if (FAILED(model.Run(*byId[static_cast<size_t>(index)], CopyTextToClipboard, &error)))
        (hooks.reportFailure ? hooks.reportFailure : ShowFailure)(window, wxString::FromUTF8(error));
    return true;
}

bool FindListContextTarget(wxListCtrl& list, const wxPoint& screenPosition, long* row, wxPoint* menuPosition)
{
    if (screenPosition == wxDefaultPosition)
    {
        const long selected = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        wxRect bounds;
        if (selected < 0 || !list.GetItemRect(selected, bounds, wxLIST_RECT_BOUNDS))
            return false;
        *row = selected;
        *menuPosition = bounds.GetBottomLeft();
        return true;
    }
    // Against the rows' label rectangles, in the list's own coordinates: the
    // generic list's hit test counts from below the column headers instead.
    const wxPoint client = list.ScreenToClient(screenPosition);
    const long first = list.GetTopItem() < 0 ? 0 : list.GetTopItem();
    // One row beyond the full page covers a row partly visible at the bottom: with 100 rows, top
    // row 20 and 10 per page, rows 20 to 30 are tested.
    const long last = std::min<long>(list.GetItemCount(), first + list.GetCountPerPage() + 1);
    for (long candidate = first; candidate < last; ++candidate)
    {
        wxRect label;
        if (list.GetItemRect(candidate, label, wxLIST_RECT_LABEL) && label.Contains(client))
        {
            *row = candidate;
            *menuPosition = client;
            return true;
        }
    }
    return false;
}

bool FindTreeContextTarget(wxTreeCtrl& tree, const wxPoint& screenPosition, wxTreeItemId* item,
                           wxPoint* menuPosition)
{
    if (screenPosition == wxDefaultPosition)
    {
        const wxTreeItemId selected = tree.GetSelection();
        wxRect text;
        // The last argument asks for the label's rectangle alone, not the whole line. The call
        // also fails for a node that is not visible.
        if (!selected.IsOk() || !tree.GetBoundingRect(selected, text, true))
            return false;
        *item = selected;
        *menuPosition = text.GetBottomLeft();
        return true;
    }
    const wxPoint client = tree.ScreenToClient(screenPosition);
    int flags = 0;
    const wxTreeItemId hit = tree.HitTest(client, flags);
    // HitTest also returns a node for clicks on its icon, button or indent; only the label counts
    // here.
    if (!hit.IsOk() || (flags & wxTREE_HITTEST_ONITEMLABEL) == 0)
        return false;
    *item = hit;
    *menuPosition = client;
    return true;
}

bool CopyTextToClipboard(const std::string& text)
{
    wxClipboardLocker locker;
    if (!locker)
        return false;
    // The clipboard takes ownership of the data object, so it is not deleted here. The locker
    // closes the clipboard on return.
    return wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
}
