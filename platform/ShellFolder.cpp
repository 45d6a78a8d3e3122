/*
 * Translates between id lists and file-system paths, and lists, describes and orders the items
 * behind them. PathOf is the common gate: BindToObject, GetAttributesOf and GetDisplayNameOf turn
 * their list into a path through it and take an empty result as an invalid argument. At the root
 * the first item is a whole absolute path from EnumerateShellRoots; every later item is a single
 * name. ParseDisplayName goes the other way, from text to such a list. The enumerators yield
 * one-item lists relative to the folder that made them.
 */
#include "ShellFolder.h"

#include "CodePage.h"
#include "Path.h"
#include "UserFolders.h"

#include <gio/gio.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

bool IsDirectory(const CString& path)
{
    // stat follows links, so a link to a directory counts as one.
    struct stat info{};
    return stat(path.GetString(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsHiddenName(const CString& name)
{
    return name.GetLength() > 0 && name.GetAt(0) == '.';
}

// A name component: not empty, no separator, not "." or "..".
bool IsValidName(const CString& name)
{
    // The NUL test matters because paths reach the system calls as C strings: a name with a NUL
    // inside would be cut there and designate another file.
    return !name.IsEmpty() && name.Find(kPathSeparator) < 0 && name != "." && name != ".." &&
           name.Find('\0') < 0;
}

// Lexical normal form of an absolute path: single separators, no "." or ".."
// components, no trailing separator. Empty for a relative path.
CString NormalisedAbsolutePath(const CString& path)
{
    if (path.IsEmpty() || path.GetAt(0) != kPathSeparator)
        return CString();
    std::vector<CString> parts;
    int start = 1;
    while (start <= path.GetLength())
    {
        int end = path.Find(kPathSeparator, start);
        if (end < 0)
            end = path.GetLength();
        const CString part = path.Mid(start, end - start);
        if (part == "..")
        {
            // "/a//b/../c/" collects a and b, drops b here, then adds c and gives "/a/c". A ".."
            // with nothing left to drop is ignored, so the result cannot climb above "/".
            if (!parts.empty())
                parts.pop_back();
        }
        else if (!part.IsEmpty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    CString out;
    for (const CString& part : parts)
        out += "/" + part;
    return out.IsEmpty() ? CString("/") : out;
}

// Network and user-space file systems: looking for subfolders there can be slow,
// so such folders are taken to have them.
bool IsSlowFileSystem(const CString& path)
{
    struct statfs info{};
    // A failed query counts as not slow, so the caller goes on and looks into the folder itself.
    if (statfs(path.GetString(), &info) != 0)
        return false;
    static constexpr std::array<unsigned long, 6> kSlowTypes{
        0x6969UL,      // NFS
        0x517BUL,      // SMB
        0xFF534D42UL,  // CIFS
        0xFE534D42UL,  // SMB2
        0x65735546UL,  // FUSE
        0x01021997UL,  // 9P
    };
    for (const unsigned long type : kSlowTypes)
        if (static_cast<unsigned long>(info.f_type) == type)
            return true;
    return false;
}

// The kind of a directory entry, links followed; false when it cannot be told.
bool EntryKind(int dirFd, const dirent& entry, bool& isDirectory, bool& isRegular)
{
    // The type readdir delivers saves a stat per entry. Links and entries of unknown type fall
    // through to fstatat, whose flags of 0 make it follow links; a dangling link therefore fails
    // and gives false.
    if (entry.d_type == DT_DIR || entry.d_type == DT_REG)
    {
        isDirectory = entry.d_type == DT_DIR;
        isRegular = entry.d_type == DT_REG;
        return true;
    }
    struct stat info{};
    if (fstatat(dirFd, entry.d_name, &info, 0) != 0)
        return false;
    isDirectory = S_ISDIR(info.st_mode);
    isRegular = S_ISREG(info.st_mode);
    return true;
}

// Stops at the first subfolder that is not hidden, so a folder holding only hidden ones reports
// none. A link to a directory counts. A folder that cannot be opened reports none as well.
bool HasSubfolder(const CString& path)
{
    if (IsSlowFileSystem(path))
        return true;
    DIR* dir = opendir(path.GetString());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dir))
    {
        const CString name(entry->d_name);
        if (name == "." || name == ".." || IsHiddenName(name))
            continue;
        bool isDirectory = false;
        bool isRegular = false;
        if (EntryKind(dirfd(dir), *entry, isDirectory, isRegular) && isDirectory)
        {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

// Not g_filename_display_name: it puts U+FFFD for every byte that is not UTF-8.
CString DisplayNameOfFileName(const CString& name)
{
    const std::string utf8 = ToValidUtf8(name.Str());
    return CString(utf8.data(), static_cast<int>(utf8.size()));
}

// Enumerates the roots afresh on each call, which asks GIO for the mounts again. A path that is no
// longer among them falls back to its last component, or to the whole path when it has none.
CString VolumeDisplayName(const CString& path)
{
    for (const ShellRootEntry& root : EnumerateShellRoots())
        if (root.path == path)
            return root.displayName;
    return DisplayNameOfFileName(PathNameOf(path).IsEmpty() ? path : PathNameOf(path));
}

// Walks one open directory in readdir's order, unsorted. It owns the DIR handle and closes it in
// the destructor; a copy would close it twice, hence the deleted copy operations.
class CDirectoryEnum : public CEnumIDList
{
public:
    CDirectoryEnum(DIR* dir, u32 flags) : m_dir(dir), m_flags(flags) {}
    ~CDirectoryEnum() override { closedir(m_dir); }
    CDirectoryEnum(const CDirectoryEnum&) = delete;
    CDirectoryEnum& operator=(const CDirectoryEnum&) = delete;

    HRESULT Next(CItemIDList& item) override
    {
        errno = 0;
        while (const dirent* entry = readdir(m_dir))
        {
            const CString name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            bool isDirectory = false;
            bool isRegular = false;
            if (!EntryKind(dirfd(m_dir), *entry, isDirectory, isRegular))
                continue;
            if (isDirectory)
            {
                // A folder must pass both tests; the hidden flag is not consulted for files.
                if (!(m_flags & SHCONTF_FOLDERS))
                    continue;
                if (IsHiddenName(name) && !(m_flags & SHCONTF_INCLUDEHIDDEN))
                    continue;
            }
            else if (!isRegular || !(m_flags & SHCONTF_NONFOLDERS))
                continue;
            item = CItemIDList::OfItem(name);
            return S_OK;
        }
        return errno != 0 ? HResultFromErrno(errno) : S_FALSE;
    }

private:
    DIR* m_dir;
    u32 m_flags;
};

// Works on the roots as they were when it was created; volumes mounted later do not appear. Each
// item is the root's full path, the form PathOf expects first in a list.
class CRootEnum : public CEnumIDList
{
public:
    explicit CRootEnum(std::vector<ShellRootEntry> roots) : m_roots(std::move(roots)) {}

    HRESULT Next(CItemIDList& item) override
    {
        if (m_next >= m_roots.size())
            return S_FALSE;
        item = CItemIDList::OfItem(m_roots[m_next++].path);
        return S_OK;
    }

private:
    std::vector<ShellRootEntry> m_roots;
    size_t m_next = 0;
};

} // namespace

std::vector<ShellRootEntry> EnumerateShellRoots()
{
    std::vector<ShellRootEntry> roots;
    const CString home = GetHomeFolder();
    // A home of "/" is left out because the File System entry below already stands for that path.
    if (home != "/" && IsDirectory(home))
        roots.push_back({ShellRootKind::Home, home, "Home"});
    const CString desktop = GetUserDesktopFolder();
    if (desktop != home && desktop != "/" && IsDirectory(desktop))
        roots.push_back({ShellRootKind::Desktop, desktop, "Desktop"});
    roots.push_back({ShellRootKind::FileSystem, "/", "File System"});

    GVolumeMonitor* monitor = g_volume_monitor_get();
    if (!monitor)
        return roots;
    GList* mounts = g_volume_monitor_get_mounts(monitor);
    for (GList* node = mounts; node; node = node->next)
    {
        GMount* mount = G_MOUNT(node->data);
        // The list still owns this mount and releases it at the end, so skipping it here leaks
        // nothing.
        if (g_mount_is_shadowed(mount))
            continue;
        GFile* rootFile = g_mount_get_root(mount);
        gchar* rootPath = rootFile ? g_file_get_path(rootFile) : nullptr;
        gchar* name = g_mount_get_name(mount);
        if (rootPath)
        {
            const CString path = NormalisedAbsolutePath(rootPath);
            // An empty path starts out as known and is dropped with the duplicates. The first
            // entry for a path wins, so a volume mounted at the home folder stays listed as Home.
            bool known = path.IsEmpty();
            for (const ShellRootEntry& root : roots)
                known = known || root.path == path;
            if (!known && IsDirectory(path))
                roots.push_back({ShellRootKind::Volume, path, ToValidUtf8(name ? name : rootPath)});
        }
        g_free(name);
        g_free(rootPath);
        if (rootFile)
            g_object_unref(rootFile);
    }
    g_list_free_full(mounts, g_object_unref);
    g_object_unref(monitor);
    return roots;
}

ShellFolderPtr CShellFolder::GetDesktop()
{
    // Built on first use and shared by every caller.
    static const ShellFolderPtr desktop = std::make_shared<const CShellFolder>(true, CString());
    return desktop;
}

ShellFolderPtr CShellFolder::OfPath(const CString& path)
{
    // Nothing is checked here: a path that is no directory shows up only when it is used, for
    // example when opendir fails in EnumObjects.
    return std::make_shared<const CShellFolder>(false, path);
}

CString CShellFolder::PathOf(const CItemIDList& relative) const
{
    if (relative.IsEmpty())
        return CString();
    CString path = m_path;
    int first = 0;
    if (m_isDesktop)
    {
        if (relative.GetCount() == 0)
            return CString();
        path = relative.GetItemName(0);
        // The first item must already be in normal form: "/media/x/" or "/media/../x" is refused
        // rather than corrected, so a root is matched by one spelling only.
        if (path.IsEmpty() || path.GetAt(0) != kPathSeparator || NormalisedAbsolutePath(path) != path)
            return CString();
        first = 1;
    }
    for (int i = first; i < relative.GetCount(); ++i)
    {
        const CString& name = relative.GetItemName(i);
        // Each name is checked before it is joined, so the items after the first cannot lead out
        // of the folder through ".." or a separator.
        if (!IsValidName(name))
            return CString();
        path = PathJoin(path, name);
    }
    return path;
}

HRESULT CShellFolder::BindToObject(const CItemIDList& relative, ShellFolderPtr& out) const
{
    if (relative.GetCount() == 0)
        return E_INVALIDARG;
    const CString path = PathOf(relative);
    if (path.IsEmpty())
        return E_INVALIDARG;
    struct stat info{};
    if (stat(path.GetString(), &info) != 0)
        return HResultFromErrno(errno);
    if (!S_ISDIR(info.st_mode))
        return HRESULT_FROM_WIN32(ERROR_DIRECTORY);
    // Assigned only on success; on each failure above, out keeps its old value.
    out = OfPath(path);
    return S_OK;
}

HRESULT CShellFolder::EnumObjects(u32 flags, std::unique_ptr<CEnumIDList>& out) const
{
    if (m_isDesktop)
    {
        // The roots are all folders, so a request without SHCONTF_FOLDERS gets an enumerator with
        // no items, not an error.
        out = std::make_unique<CRootEnum>((flags & SHCONTF_FOLDERS) ? EnumerateShellRoots()
                                                                    : std::vector<ShellRootEntry>());
        return S_OK;
    }
    DIR* dir = opendir(m_path.GetString());
    if (!dir)
        return HResultFromErrno(errno);
    // The enumerator takes over dir and closes it.
    out = std::make_unique<CDirectoryEnum>(dir, flags);
    return S_OK;
}

HRESULT CShellFolder::GetAttributesOf(const CItemIDList& child, u32& attributes) const
{
    // The parameter carries the question in and the answer out, so the mask is saved before it is
    // overwritten.
    const u32 mask = attributes;
    const CString path = PathOf(child);
    if (path.IsEmpty())
        return E_INVALIDARG;
    struct stat linkInfo{};
    if (lstat(path.GetString(), &linkInfo) != 0)
        return HResultFromErrno(errno);
    struct stat info = linkInfo;
    // lstat shows whether the item itself is a link; the other facts come from its target. A
    // dangling link makes the whole call fail.
    if (S_ISLNK(linkInfo.st_mode) && stat(path.GetString(), &info) != 0)
        return HResultFromErrno(errno);

    // Bits that cost nothing extra are set whether asked for or not, and the final mask removes
    // the unwanted ones. The subfolder, write-access and slow-file-system tests need further
    // system calls, so they run only when their bit is in the mask.
    u32 found = SFGAO_FILESYSTEM;
    if (S_ISDIR(info.st_mode))
    {
        found |= SFGAO_FOLDER;
        if (mask & SFGAO_HASSUBFOLDER)
            if (HasSubfolder(path))
                found |= SFGAO_HASSUBFOLDER;
    }
    else
        found |= SFGAO_STREAM;
    if (S_ISLNK(linkInfo.st_mode))
        found |= SFGAO_LINK;
    if (IsHiddenName(PathNameOf(path)))
        found |= SFGAO_HIDDEN;
    if ((mask & SFGAO_READONLY) && access(path.GetString(), W_OK) != 0)
        found |= SFGAO_READONLY;
    if ((mask & SFGAO_ISSLOW) && IsSlowFileSystem(path))
        found |= SFGAO_ISSLOW;
    attributes = found & mask;
    return S_OK;
}

HRESULT CShellFolder::GetDisplayNameOf(const CItemIDList& child, u32 flags, CString& out) const
{
    const CString path = PathOf(child);
    if (path.IsEmpty())
        return E_INVALIDARG;
    // For the list docs, a.txt below "/home/u", SHGDN_FORPARSING alone gives "/home/u/docs/a.txt";
    // together with SHGDN_INFOLDER it gives "a.txt". Without SHGDN_FORPARSING the name is made
    // valid UTF-8 for display and may no longer designate the file.
    if ((flags & SHGDN_FORPARSING) && !(flags & SHGDN_INFOLDER))
    {
        out = path;
        return S_OK;
    }
    const bool isRootItem = m_isDesktop && child.GetCount() == 1;
    if (flags & SHGDN_FORPARSING)
    {
        out = isRootItem ? path : child.GetItemName(child.GetCount() - 1);
        return S_OK;
    }
    out = isRootItem ? VolumeDisplayName(path) : DisplayNameOfFileName(child.GetItemName(child.GetCount() - 1));
    return S_OK;
}

// At the root, the path is split into the best root and the names below it. With roots "/" and
// "/home/u", "/home/u/docs/a.txt" becomes the items "/home/u", "docs", "a.txt". Elsewhere the name
// is taken as relative to this folder, and "." or ".." in it is refused.
HRESULT CShellFolder::ParseDisplayName(const CString& name, CItemIDList& out) const
{
    std::vector<CString> items;
    CString rest;
    if (m_isDesktop)
    {
        const CString path = NormalisedAbsolutePath(name);
        if (path.IsEmpty())
            return E_INVALIDARG;
        // The root whose path is the longest prefix of the path names it.
        CString best;
        for (const ShellRootEntry& root : EnumerateShellRoots())
        {
            // The separator is part of the comparison so that "/home/u" does not claim "/home/u2".
            const bool isPrefix = root.path == "/" || path == root.path ||
                                  path.Left(root.path.GetLength() + 1) == root.path + "/";
            if (isPrefix && root.path.GetLength() > best.GetLength())
                best = root.path;
        }
        if (best.IsEmpty())
            return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        items.push_back(best);
        rest = path.Mid(best.GetLength());
    }
    else
        rest = name;

    int start = 0;
    while (start < rest.GetLength())
    {
        int end = rest.Find(kPathSeparator, start);
        if (end < 0)
            end = rest.GetLength();
        const CString part = rest.Mid(start, end - start);
        if (!part.IsEmpty())
        {
            if (!IsValidName(part))
                return E_INVALIDARG;
            items.push_back(part);
        }
        start = end + 1;
    }
    if (items.empty())
        return E_INVALIDARG;
    CItemIDList list(std::move(items));
    struct stat info{};
    // The item must exist: a well-formed name of a missing file returns stat's error and leaves
    // out unchanged.
    if (stat(PathOf(list).GetString(), &info) != 0)
        return HResultFromErrno(errno);
    out = std::move(list);
    return S_OK;
}

int CShellFolder::CompareIDs(const CItemIDList& first, const CItemIDList& second) const
{
    const int count = std::min(first.GetCount(), second.GetCount());
    for (int i = 0; i < count; ++i)
    {
        const CString& a = first.GetItemName(i);
        const CString& b = second.GetItemName(i);
        if (a == b)
            continue;
        // GLib's filename key sorts numbers by value, so "file2" comes before "file10". It needs
        // valid UTF-8, which a file name need not be.
        gchar* keyA = g_utf8_collate_key_for_filename(ToValidUtf8(a.Str()).c_str(), -1);
        gchar* keyB = g_utf8_collate_key_for_filename(ToValidUtf8(b.Str()).c_str(), -1);
        int order = strcmp(keyA, keyB);
        g_free(keyA);
        g_free(keyB);
        // Names that collate alike still differ: fall back to their bytes.
        if (order == 0)
            order = a.Compare(b);
        return order < 0 ? -1 : 1;
    }
    // All shared items are equal here, so a list that is the beginning of the other sorts first,
    // as a parent before its contents.
    if (first.GetCount() == second.GetCount())
        return 0;
    return first.GetCount() < second.GetCount() ? -1 : 1;
}
