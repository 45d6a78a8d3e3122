/*
 * Shows the shell's folders as a tree that is filled one level at a time. Each visible node
 * carries a record with its parent folder and its item lists, from which the node can be bound,
 * compared and found again. Expanding a node throws its children away and enumerates the folder
 * anew, so selecting a path has to expand each level before it can search the next. Selection
 * changes made by the code are counted in m_programSelection, so that handlers can tell them from
 * the user's.
 */
#include "FoldersTreeDockView.h"

#include "DisplayText.h"
#include "SystemImageList.h"

#include <wx/sizer.h>
#include <wx/utils.h>

namespace {

// Ties a folder record to a tree node. The tree deletes this object with its node, so a record
// pointer must not be kept beyond the node's life.
class CFolderTreeItemData : public wxTreeItemData
{
public:
    explicit CFolderTreeItemData(CFolderTreeItem item) : m_item(std::move(item)) {}
    const CFolderTreeItem& Item() const { return m_item; }

private:
    CFolderTreeItem m_item;
};

// Counts a selection change the program makes for the time of a scope.
class ProgramSelectionScope
{
public:
    // A counter, not a flag, lets scopes nest: 0, 1, 2, then back to 1 when the inner scope ends,
    // still a program selection.
    explicit ProgramSelectionScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~ProgramSelectionScope() { --m_depth; }
    // A copy would lower the depth a second time on destruction.
    ProgramSelectionScope(const ProgramSelectionScope&) = delete;
    ProgramSelectionScope& operator=(const ProgramSelectionScope&) = delete;

private:
    int& m_depth;
};

} // namespace

// On Windows wx checks the class info to see whether a tree is derived before it uses
// OnCompareItems for sorting, so the override depends on this macro there. The macro also needs
// the private default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(CFoldersTreeCtrl, wxTreeCtrl);

CFoldersTreeCtrl::CFoldersTreeCtrl(wxWindow* parent, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN)
{
}

// Called by SortChildren for two siblings. Both come from the same folder, so the first one's
// parent folder can compare the two relative items. Nodes without a record count as equal.
int CFoldersTreeCtrl::OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second)
{
    const auto* a = dynamic_cast<CFolderTreeItemData*>(GetItemData(first));
    const auto* b = dynamic_cast<CFolderTreeItemData*>(GetItemData(second));
    if (!a || !b || !a->Item().parentFolder)
        return 0;
    return a->Item().parentFolder->CompareIDs(a->Item().relative, b->Item().relative);
}

CFoldersTreeDockView::CFoldersTreeDockView(wxWindow* parent, CSystemImageList* images)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      m_tree(new CFoldersTreeCtrl(this, wxID_ANY)), m_images(images)
{
    SetName("CFoldersTreeDockView");
    // The image list stays the property of m_images, which must outlive the tree.
    m_tree->SetImageList(m_images->GetImageList());
    // The root is hidden and has no record; it only gives the top-level nodes a common parent, and
    // GetItemData returns null for it.
    m_tree->AddRoot(wxString());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_tree, 1, wxEXPAND);
    SetSizer(sizer);
    m_tree->Bind(wxEVT_TREE_ITEM_EXPANDING, &CFoldersTreeDockView::OnItemExpanding, this);
    m_tree->Bind(wxEVT_TREE_ITEM_COLLAPSING, &CFoldersTreeDockView::OnItemCollapsing, this);
    Bind(wxEVT_SET_FOCUS, &CFoldersTreeDockView::OnSetFocus, this);
}

HRESULT CFoldersTreeDockView::FillFolder(const ShellFolderPtr& folder, const CItemIDList& absolute,
                                         const wxTreeItemId& parent)
{
    // A missing folder is an error, whereas an enumeration that yields no list counts as success
    // with no nodes. If a name cannot be read later on, the nodes added so far remain.
    if (!folder)
        return E_POINTER;
    wxBusyCursor wait;
    std::unique_ptr<CEnumIDList> items;
    const HRESULT hr = folder->EnumObjects(SHCONTF_FOLDERS, items);
    if (FAILED(hr))
        return hr;
    CItemIDList item;
    while (items && items->Next(item) == S_OK)
    {
        // The variable goes in as the question and comes back as the answer, so it is set afresh
        // for each item. An item whose attributes cannot be read, or that is no folder, is passed
        // over.
        u32 attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
        if (FAILED(folder->GetAttributesOf(item, attributes)) || !(attributes & SFGAO_FOLDER))
            continue;
        // The absolute list is the parent's list with this item appended; for the top level, where
        // absolute is empty, it is the item alone.
        CFolderTreeItem record{folder, item, absolute + item};
        CString name;
        if (!CItemIDList::GetShellDisplayName(folder.get(), item, SHGDN_NORMAL, name))
            return E_FAIL;
        // Both icons are looked up before the record is moved into the node, since the lookup
        // needs its absolute list.
        const int image = m_images->GetFolderIconIndex(record.absolute, false);
        const int openImage = m_images->GetFolderIconIndex(record.absolute, true);
        const wxTreeItemId node = m_tree->AppendItem(parent, ToDisplayText(name),
                                                     image, image, new CFolderTreeItemData(std::move(record)));
        m_tree->SetItemImage(node, openImage, wxTreeItemIcon_Expanded);
        m_tree->SetItemImage(node, openImage, wxTreeItemIcon_SelectedExpanded);
        // Gives the node an expand button although it has no children yet; OnItemExpanding fetches
        // them when they are wanted.
        if (attributes & SFGAO_HASSUBFOLDER)
            m_tree->SetItemHasChildren(node, true);
    }
    return S_OK;
}

HRESULT CFoldersTreeDockView::FillTopLevel()
{
    // An empty list stands for the desktop, the start of the absolute lists below it.
    return FillFolder(CShellFolder::GetDesktop(), CItemIDList(), m_tree->GetRootItem());
}

// Reads the node's sub-folders afresh at each expansion, so the branch shows what the folder holds
// now. The record pointer stays valid throughout, because the children are deleted and the node
// itself is not.
void CFoldersTreeDockView::OnItemExpanding(wxTreeEvent& event)
{
    const wxTreeItemId node = event.GetItem();
    const CFolderTreeItem* record = GetItemData(node);
    if (!record)
        return;
    wxBusyCursor wait;
    {
        // Deleting a selected child moves the selection: that is no choice of the user.
        ProgramSelectionScope scope(m_programSelection);
        m_tree->DeleteChildren(node);
    }
    ShellFolderPtr folder;
    const HRESULT hr = record->parentFolder->BindToObject(record->relative, folder);
    // A folder that cannot be opened loses its button and stays closed; the veto stops wx from
    // expanding it.
    if (FAILED(hr))
    {
        m_tree->SetItemHasChildren(node, false);
        event.Veto();
        return;
    }
    FillFolder(folder, record->absolute, node);
    // Sorting waits until the level is complete, as FillFolder appends in enumeration order.
    m_tree->SortChildren(node);
    // The attribute may have promised sub-folders that the enumeration did not deliver; the button
    // then goes. Passing false counts direct children and not the whole branch.
    if (m_tree->GetChildrenCount(node, false) == 0)
        m_tree->SetItemHasChildren(node, false);
}

void CFoldersTreeDockView::OnItemCollapsing(wxTreeEvent& event)
{
    // A selection inside the collapsed branch becomes the collapsed node itself.
    const wxTreeItemId node = event.GetItem();
    // Climbs from the selection towards the root. With A > B > C, C selected and A collapsing, the
    // step from C finds parent B, and the step from B finds A, which is selected. If the node
    // itself is selected, or the selection lies elsewhere, nothing changes.
    for (wxTreeItemId at = m_tree->GetSelection(); at.IsOk() && at != node; at = m_tree->GetItemParent(at))
        if (m_tree->GetItemParent(at) == node)
        {
            SelectAsProgram(node);
            break;
        }
    event.Skip();
}

void CFoldersTreeDockView::SelectFolder(const CItemIDList& absolute)
{
    wxTreeItemId current;
    for (int i = 0; i < absolute.GetCount(); ++i)
    {
        const wxTreeItemId found = FindChildItem(absolute.GetItem(i), current);
        // Expanding runs OnItemExpanding, which creates the children that the search for the next
        // item looks through.
        if (found.IsOk())
            m_tree->Expand(found);
        current = found;
    }
    // An empty list skips the loop and arrives here, so the first top-level node is chosen. In an
    // empty tree that is invalid too, and the selection stays as it is.
    if (!current.IsOk())
    {
        wxTreeItemIdValue cookie;
        current = m_tree->GetFirstChild(m_tree->GetRootItem(), cookie);
    }
    if (current.IsOk())
    {
        SelectAsProgram(current);
        m_tree->EnsureVisible(current);
    }
}

wxTreeItemId CFoldersTreeDockView::FindChildItem(const CItemIDList& item, const wxTreeItemId& parent) const
{
    const wxTreeItemId from = parent.IsOk() ? parent : m_tree->GetRootItem();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(from, cookie); child.IsOk();
         child = m_tree->GetNextChild(from, cookie))
    {
        const CFolderTreeItem* record = GetItemData(child);
        // The folder itself decides whether two items are the same, so the match does not depend
        // on display names. The item must be relative to the same parent folder as the children.
        if (record && record->parentFolder && record->parentFolder->CompareIDs(record->relative, item) == 0)
            return child;
    }
    return wxTreeItemId();
}

const CFolderTreeItem* CFoldersTreeDockView::GetItemData(const wxTreeItemId& node) const
{
    if (!node.IsOk())
        return nullptr;
    const auto* data = dynamic_cast<CFolderTreeItemData*>(m_tree->GetItemData(node));
    return data ? &data->Item() : nullptr;
}

const CFolderTreeItem* CFoldersTreeDockView::GetSelectedItemData() const
{
    // With nothing selected the id is invalid, and GetItemData turns that into null.
    return GetItemData(m_tree->GetSelection());
}

void CFoldersTreeDockView::SelectAsProgram(const wxTreeItemId& node)
{
    // The scope encloses SelectItem, so a handler that runs during the call finds
    // IsProgramSelection true.
    ProgramSelectionScope scope(m_programSelection);
    m_tree->SelectItem(node);
}

void CFoldersTreeDockView::OnSetFocus(wxFocusEvent& event)
{
    // The panel has no use for keys, so it hands the focus on and the arrow keys work in the tree.
    m_tree->SetFocus();
    event.Skip();
}
