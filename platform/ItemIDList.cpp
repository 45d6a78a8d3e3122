/*
 * Holds a list of item names with a flag that tells an absent list from a present one without
 * items, which stands for the root. Joining, comparing for equality and slicing work on the names
 * and the flag alone; display names, paths, parsing and ordering are passed to a CShellFolder.
 * BindParentAndCopyLast splits an absolute list into parent folder and last item, and
 * GetParentFolder and GetDisplayName rest on it.
 */
#include "ItemIDList.h"

#include "ShellFolder.h"

#include <algorithm>

// The list is present even when items is empty; Root depends on this.
CItemIDList::CItemIDList(std::vector<CString> items) : m_items(std::move(items)), m_present(true)
{
}

CItemIDList CItemIDList::OfItem(const CString& item)
{
    return CItemIDList(std::vector<CString>{item});
}

CItemIDList CItemIDList::Root()
{
    return CItemIDList(std::vector<CString>{});
}

void CItemIDList::Free()
{
    m_items.clear();
    m_present = false;
}

CItemIDList CItemIDList::operator+(const CItemIDList& other) const
{
    // Two absent lists join to a present one without items, which equals Root.
    std::vector<CString> items = m_items;
    items.insert(items.end(), other.m_items.begin(), other.m_items.end());
    return CItemIDList(std::move(items));
}

CItemIDList& CItemIDList::operator+=(const CItemIDList& other)
{
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    m_present = true;
    return *this;
}

bool CItemIDList::operator==(const CItemIDList& other) const
{
    // The flag counts too, so an absent list differs from the root though both hold no items.
    return m_present == other.m_present && m_items == other.m_items;
}

CItemIDList CItemIDList::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        return CItemIDList();
    return OfItem(m_items[static_cast<size_t>(index)]);
}

CItemIDList CItemIDList::GetFirstItems(u32 n) const
{
    if (n == 0 || IsEmpty())
        return CItemIDList();
    // Of three items, n = 2 gives two and n = 5 gives all three; the root stays present with none.
    const size_t count = std::min<size_t>(n, m_items.size());
    return CItemIDList(std::vector<CString>(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(count)));
}

CItemIDList CItemIDList::GetLastItem() const
{
    // A single item gives an empty result here, whereas BindParentAndCopyLast returns it as a
    // child of the desktop.
    if (GetCount() < 2)
        return CItemIDList();
    return OfItem(m_items.back());
}

HRESULT CItemIDList::GetParentFolder(ShellFolderPtr& folder, CItemIDList& child) const
{
    child.Free();
    return BindParentAndCopyLast(folder, child, *this);
}

BOOL CItemIDList::GetDisplayName(CString& out, u32 flags) const
{
    ShellFolderPtr parent;
    CItemIDList child;
    // The root binds successfully but without a child, so it has no display name here.
    if (FAILED(BindParentAndCopyLast(parent, child, *this)) || child.IsEmpty())
        return FALSE;
    return GetShellDisplayName(parent.get(), child, flags, out);
}

BOOL CItemIDList::GetPath(CString& out) const
{
    if (GetCount() == 0)
        return FALSE;
    const CString path = CShellFolder::GetDesktop()->PathOf(*this);
    if (path.IsEmpty())
        return FALSE;
    out = path;
    return TRUE;
}

BOOL CItemIDList::GetShellDisplayName(const CShellFolder* folder, const CItemIDList& child, u32 flags, CString& out)
{
    if (!folder)
        return FALSE;
    CString name;
    // Any result but S_OK counts as failure, S_FALSE included; the local name keeps out untouched
    // until then.
    if (folder->GetDisplayNameOf(child, flags, name) != S_OK)
        return FALSE;
    out = name;
    return TRUE;
}

CItemIDList CItemIDList::GetAbsoluteIDList(const CShellFolder* folder, const CItemIDList& child)
{
    CString path;
    if (!GetShellDisplayName(folder, child, SHGDN_FORPARSING, path))
        return CItemIDList();
    CItemIDList absolute;
    if (FAILED(ParseDisplayName(absolute, path)))
        return CItemIDList();
    return absolute;
}

HRESULT CItemIDList::ParseDisplayName(CItemIDList& out, const CString& path)
{
    return CShellFolder::GetDesktop()->ParseDisplayName(path, out);
}

HRESULT CItemIDList::ParseDisplayNameIn(CItemIDList& out, const CString& name, const CShellFolder* folder)
{
    if (!folder)
        return E_FAIL;
    return folder->ParseDisplayName(name, out);
}

int CItemIDList::CompareIDs(const CItemIDList& first, const CItemIDList& second, const CShellFolder* folder)
{
    if (!folder)
        return CShellFolder::GetDesktop()->CompareIDs(first, second);
    return folder->CompareIDs(first, second);
}

HRESULT CItemIDList::BindParentAndCopyLast(ShellFolderPtr& folder, CItemIDList& child, const CItemIDList& absolute)
{
    folder.reset();
    // Cleared before absolute is read, so child must not be the same object as absolute.
    child.Free();
    const ShellFolderPtr desktop = CShellFolder::GetDesktop();
    if (absolute.GetCount() == 0)
    {
        folder = desktop;
        return S_OK;
    }
    const int count = absolute.GetCount();
    if (count == 1)
    {
        folder = desktop;
        child = absolute;
        return S_OK;
    }
    ShellFolderPtr parent;
    // Of three items the first two name the parent and the third becomes the child; folder stays
    // null if the bind fails.
    const HRESULT hr = desktop->BindToObject(absolute.GetFirstItems(static_cast<u32>(count - 1)), parent);
    if (FAILED(hr))
        return hr;
    folder = std::move(parent);
    child = absolute.GetItem(count - 1);
    return S_OK;
}
