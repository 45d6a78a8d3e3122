/*
 * Splits and joins paths purely as text around the last separator, without asking the file system
 * whether anything exists.
 */
#include "Path.h"

CString PathFolderOf(const CString& path)
{
    const int slash = path.ReverseFind(kPathSeparator);
    if (slash < 0)
        return CString();
    if (slash == 0)
        return CString("/");
    return path.Left(slash);
}

CString PathNameOf(const CString& path)
{
    return path.Mid(path.ReverseFind(kPathSeparator) + 1);
}

CString PathExtensionOf(const CString& path)
{
    const CString name = PathNameOf(path);
    const int dot = name.ReverseFind('.');
    // A dot at index 0 starts a hidden name, so ".profile" has no extension, while "a.tar.gz"
    // gives "gz".
    if (dot <= 0)
        return CString();
    return name.Mid(dot + 1);
}

CString PathJoin(const CString& folder, const CString& name)
{
    if (folder.IsEmpty())
        return name;
    if (folder.GetAt(folder.GetLength() - 1) == kPathSeparator)
        return folder + name;
    return folder + kPathSeparator + name;
}
