#pragma once
// The desktop's menu for a file or folder (see CShellMenuModel), shown as a
// popup, and where a right-click or the keyboard puts it in the file list and
// the folder tree. The program does not react to what the chosen action did.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <string>

class wxListCtrl;
class wxMenu;
class wxTreeCtrl;
class wxTreeItemId;
class wxWindow;

struct SShellMenuHooks
{
    // Shows the menu at a point of the window; the chosen item's id, wxID_NONE for none.
    std::function<int(wxWindow* window, wxMenu& menu, const wxPoint& position)> choose;
    // Says that an action failed and why.
    std::function<void(wxWindow* window, const wxString& text)> reportFailure;
};

// Shows the menu for path at position (the window's client coordinates) and
// carries out the chosen item. False when there is no menu for the path.
bool ShowShellContextMenu(wxWindow* window, const std::string& path, const wxPoint& position,
                          const SShellMenuHooks& hooks = {});

// The row a context-menu request in the list names and where its menu goes (the
// list's client coordinates). screenPosition is wxDefaultPosition for the
// keyboard: then the first selected row, with the menu below it. A click names
// a row only on its label.
bool FindListContextTarget(wxListCtrl& list, const wxPoint& screenPosition, long* row, wxPoint* menuPosition);

// The same for the tree: a click on a node's label, or the selected node.
bool FindTreeContextTarget(wxTreeCtrl& tree, const wxPoint& screenPosition, wxTreeItemId* item,
                           wxPoint* menuPosition);

// Puts text on the clipboard; false when the clipboard cannot be opened.
bool CopyTextToClipboard(const std::string& text);
