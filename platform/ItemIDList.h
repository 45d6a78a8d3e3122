#pragma once
// CItemIDList: the owner of one item id list of the shell namespace.
//
// An id list is a sequence of items, each one name component. An absolute list
// starts at the namespace's root ("Desktop"): its first item is the path of one
// of the root's folders (Home, Desktop, File System, a mounted volume), the
// following items are the names below it. A list may be absent (an empty
// object) or present with no items (the root itself).
#include "CString.h"
#include "HResult.h"
#include "WinTypes.h"

#include <memory>
#include <vector>

class CShellFolder;
using ShellFolderPtr = std::shared_ptr<const CShellFolder>;

class CItemIDList
{
public:
    CItemIDList() = default;
    // A present list of the given items.
    explicit CItemIDList(std::vector<CString> items);
    // A present list of one item.
    static CItemIDList OfItem(const CString& item);
    // A present list without items.
    static CItemIDList Root();

    CItemIDList(const CItemIDList&) = default;
    CItemIDList(CItemIDList&&) noexcept = default;
    CItemIDList& operator=(const CItemIDList&) = default;
    CItemIDList& operator=(CItemIDList&&) noexcept = default;
    virtual ~CItemIDList() = default;

    void Free();
    // True when no list is held.
    bool IsEmpty() const { return !m_present; }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // The name of item index (0 to count - 1).
    const CString& GetItemName(int index) const { return m_items[static_cast<size_t>(index)]; }
    const std::vector<CString>& Items() const { return m_items; }

    // The held list followed by the other's items; an empty side counts as no items.
    CItemIDList operator+(const CItemIDList& other) const;
    CItemIDList& operator+=(const CItemIDList& other);
    // Equal when both are empty or both hold the same items byte for byte.
    bool operator==(const CItemIDList& other) const;
    bool operator!=(const CItemIDList& other) const { return !(*this == other); }

    // A one-item list with the item at index; empty for an index out of range.
    CItemIDList GetItem(int index) const;
    // The first n items (all for 0xFFFFFFFF); empty for n = 0 or an empty object.
    CItemIDList GetFirstItems(u32 n) const;
    // The last item of a list of two or more items; empty otherwise.
    CItemIDList GetLastItem() const;

    // For an absolute list: the folder that holds its last item and that item.
    HRESULT GetParentFolder(ShellFolderPtr& folder, CItemIDList& child) const;
    // The display name of an absolute list (see the SHGDN flags of CShellFolder).
    BOOL GetDisplayName(CString& out, u32 flags) const;
    // The file-system path of an absolute list.
    BOOL GetPath(CString& out) const;

    // The display name of child within folder; out is left as it was on failure.
    static BOOL GetShellDisplayName(const CShellFolder* folder, const CItemIDList& child, u32 flags, CString& out);
    // The absolute list of child within folder: its parsing name parsed again by the root.
    static CItemIDList GetAbsoluteIDList(const CShellFolder* folder, const CItemIDList& child);
    // The root parses an absolute path into its canonical list.
    static HRESULT ParseDisplayName(CItemIDList& out, const CString& path);
    static HRESULT ParseDisplayNameIn(CItemIDList& out, const CString& name, const CShellFolder* folder);
    // Folder's order of two lists, 0 when equal; the root's order for a null folder.
    static int CompareIDs(const CItemIDList& first, const CItemIDList& second, const CShellFolder* folder);
    // The folder of an absolute list's last item and that item; the root and no child for an empty list.
    static HRESULT BindParentAndCopyLast(ShellFolderPtr& folder, CItemIDList& child, const CItemIDList& absolute);

private:
    std::vector<CString> m_items;
    bool m_present = false;
};
