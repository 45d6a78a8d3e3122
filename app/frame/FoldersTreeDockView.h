#pragma once
// CFoldersTreeDockView: the docking view with the folder tree over the shell namespace.
#include "FolderTreeItem.h"

#include <wx/panel.h>
#include <wx/treectrl.h>

class CSystemImageList;

// The tree control; its children are sorted by their folder's order.
class CFoldersTreeCtrl : public wxTreeCtrl
{
public:
    CFoldersTreeCtrl(wxWindow* parent, wxWindowID id);

protected:
    int OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second) override;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CFoldersTreeCtrl);
    CFoldersTreeCtrl() = default;
};

class CFoldersTreeDockView : public wxPanel
{
public:
    CFoldersTreeDockView(wxWindow* parent, CSystemImageList* images);

    wxTreeCtrl* GetTreeCtrl() const { return m_tree; }

    // Adds one node per sub-folder of folder below parent; absolute is the
    // folder's list from the root (empty for the root).
    HRESULT FillFolder(const ShellFolderPtr& folder, const CItemIDList& absolute, const wxTreeItemId& parent);
    // The root's folders as the top level.
    HRESULT FillTopLevel();
    // Expands the path to the folder level by level and selects the deepest
    // node found, or the first top-level node when none is.
    void SelectFolder(const CItemIDList& absolute);
    // The child of parent (the top level for an invalid id) whose folder is item.
    wxTreeItemId FindChildItem(const CItemIDList& item, const wxTreeItemId& parent) const;

    // The record of a node; null for none.
    const CFolderTreeItem* GetItemData(const wxTreeItemId& node) const;
    const CFolderTreeItem* GetSelectedItemData() const;

    // True while the program itself changes the selection.
    bool IsProgramSelection() const { return m_programSelection > 0; }
    // Selects a node as the program, not the user, does.
    void SelectAsProgram(const wxTreeItemId& node);

private:
    void OnItemExpanding(wxTreeEvent& event);
    void OnItemCollapsing(wxTreeEvent& event);
    void OnSetFocus(wxFocusEvent& event);

    CFoldersTreeCtrl* m_tree;
    CSystemImageList* m_images;
    int m_programSelection = 0;
};
