/*
 * Works out the home, configuration and desktop folders from environment variables, with fallbacks
 * when a value is unset or not absolute. The lookups build on each other: the desktop needs the
 * configuration folder to find user-dirs.dirs, and both may need the home folder. An empty string
 * from the entry reader means no usable entry.
 */
#include "UserFolders.h"

#include "Path.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace {

CString WithoutTrailingSeparators(CString path)
{
    // Stopping at length 1 keeps the root: "/home/a//" becomes "/home/a", but "/" stays "/".
    while (path.GetLength() > 1 && path.GetAt(path.GetLength() - 1) == kPathSeparator)
        path.Truncate(path.GetLength() - 1);
    return path;
}

// The value of XDG_DESKTOP_DIR in user-dirs.dirs: "$HOME/..." or an absolute path, quoted.
CString ReadDesktopEntry(const CString& dirsFile, const CString& home)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(fopen(dirsFile.GetString(), "r"), fclose);
    if (!file)
        return CString();
    char line[4096];
    static constexpr char kKey[] = "XDG_DESKTOP_DIR=\"";
    while (fgets(line, sizeof line, file.get()))
    {
        CString text(line);
        text.Trim();
        if (text.Left(static_cast<int>(sizeof kKey - 1)) != kKey || text.GetAt(text.GetLength() - 1) != '"')
            continue;
        // sizeof counts the terminating zero, which here stands in for the closing quote: the
        // prefix has 17 characters, so a 28-character line gives Mid(17, 10).
        CString value = text.Mid(static_cast<int>(sizeof kKey - 1), text.GetLength() - static_cast<int>(sizeof kKey));
        if (value.Left(5) == "$HOME")
            value = home + value.Mid(5);
        // A relative value ends the search, and the caller falls back to Desktop.
        if (value.IsEmpty() || value.GetAt(0) != kPathSeparator)
            return CString();
        return WithoutTrailingSeparators(value);
    }
    return CString();
}

} // namespace

CString GetHomeFolder()
{
    const char* home = getenv("HOME");
    if (home && home[0] == kPathSeparator)
        return WithoutTrailingSeparators(home);
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return WithoutTrailingSeparators(entry->pw_dir);
    return CString("/");
}

CString GetUserConfigFolder()
{
    const char* config = getenv("XDG_CONFIG_HOME");
    if (config && config[0] == kPathSeparator)
        return WithoutTrailingSeparators(config);
    return PathJoin(GetHomeFolder(), ".config");
}

CString GetUserDesktopFolder()
{
    const CString home = GetHomeFolder();
    const CString entry = ReadDesktopEntry(PathJoin(GetUserConfigFolder(), "user-dirs.dirs"), home);
    return entry.IsEmpty() ? PathJoin(home, "Desktop") : entry;
}
