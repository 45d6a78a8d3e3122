#pragma once
// CShellFolder: one folder of the shell namespace over the file system.
//
// The namespace's root ("Desktop") is virtual: it holds Home, the XDG desktop
// folder, File System ("/") and the mounted volumes, each named in id lists by
// its path. Every other folder is a directory. A folder is an immutable value
// shared through ShellFolderPtr; directory folders may be used from any thread,
// the root only from the user-interface thread (it asks GIO for the mounts).
#include "CString.h"
#include "HResult.h"
#include "ItemIDList.h"
#include "WinTypes.h"

#include <memory>
#include <vector>

// Display-name kinds.
enum : u32
{
    SHGDN_NORMAL = 0x0,
    SHGDN_INFOLDER = 0x1,
    SHGDN_FORPARSING = 0x8000,
};

// Enumeration flags.
enum : u32
{
    SHCONTF_FOLDERS = 0x20,
    SHCONTF_NONFOLDERS = 0x40,
    SHCONTF_INCLUDEHIDDEN = 0x80,
};

// Item attributes.
enum : u32
{
    SFGAO_ISSLOW = 0x00004000,
    SFGAO_GHOSTED = 0x00008000,
    SFGAO_LINK = 0x00010000,
    SFGAO_SHARE = 0x00020000,
    SFGAO_READONLY = 0x00040000,
    SFGAO_HIDDEN = 0x00080000,
    SFGAO_DISPLAYATTRMASK = 0x000FC000,
    SFGAO_STREAM = 0x00400000,
    SFGAO_FILESYSTEM = 0x40000000,
    SFGAO_FOLDER = 0x20000000,
    SFGAO_HASSUBFOLDER = 0x80000000,
};

// What a folder of the root stands for.
enum class ShellRootKind
{
    Home,
    Desktop,
    FileSystem,
    Volume,
};

struct ShellRootEntry
{
    ShellRootKind kind;
    CString path;
    CString displayName;
};

// The root's folders in their order: Home, Desktop (when it exists and is not
// Home), File System, then the mounted volumes with a local path.
std::vector<ShellRootEntry> EnumerateShellRoots();

// Enumerates a folder's items, one at a time.
class CEnumIDList
{
public:
    virtual ~CEnumIDList() = default;
    // S_OK with the next item's one-item list; S_FALSE at the end.
    virtual HRESULT Next(CItemIDList& item) = 0;
};

class CShellFolder : public std::enable_shared_from_this<CShellFolder>
{
public:
    static ShellFolderPtr GetDesktop();
    // The folder of a directory path.
    static ShellFolderPtr OfPath(const CString& path);

    bool IsDesktop() const { return m_isDesktop; }
    // The directory's path; empty for the root.
    const CString& GetPath() const { return m_path; }

    // The folder named by a relative list below this one; fails when it is no directory.
    HRESULT BindToObject(const CItemIDList& relative, ShellFolderPtr& out) const;
    // An enumerator of the items the flags ask for. Folders are directories and
    // non-folders regular files (links followed); without SHCONTF_INCLUDEHIDDEN
    // folders whose names start with a dot are left out, files never are.
    HRESULT EnumObjects(u32 flags, std::unique_ptr<CEnumIDList>& out) const;
    // attributes: in, the mask asked for; out, the item's attributes within it.
    HRESULT GetAttributesOf(const CItemIDList& child, u32& attributes) const;
    HRESULT GetDisplayNameOf(const CItemIDList& child, u32 flags, CString& out) const;
    // The list of the item that name (an absolute path for the root) designates.
    HRESULT ParseDisplayName(const CString& name, CItemIDList& out) const;
    // Negative, 0 or positive: the names' order, item by item, as a file manager sorts them.
    int CompareIDs(const CItemIDList& first, const CItemIDList& second) const;

    // The file-system path of a relative list below this folder; empty when there is none.
    CString PathOf(const CItemIDList& relative) const;

    CShellFolder(bool isDesktop, CString path) : m_isDesktop(isDesktop), m_path(std::move(path)) {}

private:
    bool m_isDesktop;
    CString m_path;
};
