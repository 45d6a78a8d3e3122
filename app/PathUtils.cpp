/*
 * Turns error codes into one line of text and provides small helpers for separators and folder
 * creation.
 */
#include "PathUtils.h"

#include "HResult.h"
#include "Path.h"
#include "ResultMessages.h"

#include <sys/stat.h>

namespace {

bool IsFolder(const CString& path)
{
    struct stat info{};
    return stat(path.GetString(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

CString GetSystemErrorText(u32 code)
{
    // Code 2 becomes 0x80070002; codes from 0x10000 up are taken as complete HRESULTs.
    const HRESULT hr = code < 0x10000u ? HRESULT_FROM_WIN32(code) : MakeHResult(code);
    CString text = ResultMessageOf(hr);
    if (!text.IsEmpty())
    {
        const int lineEnd = text.Find('\r');
        if (lineEnd >= 0)
            text.Truncate(lineEnd);
        return text;
    }
    CString unknown;
    unknown.Format("Unknown error: %08x", code);
    return unknown;
}

// "a//" becomes "a/", and "/" becomes empty.
void RemoveTrailingSeparator(CString& path)
{
    if (!path.IsEmpty() && path.GetAt(path.GetLength() - 1) == kPathSeparator)
        path.Truncate(path.GetLength() - 1);
}

CString& AddTrailingBackslash(CString& path)
{
    RemoveTrailingSeparator(path);
    path += kPathSeparator;
    return path;
}

// For "/a/b/c.txt" with a file name, the search from index 1 passes over the root and makes "/a"
// and "/a/b". The results of mkdir are ignored, since an existing folder fails too; the closing
// IsFolder test decides.
BOOL CreateDirectoryChain(const CString& path, bool endsWithFileName)
{
    for (int separator = path.Find(kPathSeparator, 1); separator >= 0;
         separator = path.Find(kPathSeparator, separator + 1))
        mkdir(path.Left(separator).GetString(), 0777);
    if (endsWithFileName)
    {
        const int last = path.ReverseFind(kPathSeparator);
        if (last < 0)
            return IsFolder(".") ? TRUE : FALSE;
        return IsFolder(last == 0 ? CString("/") : path.Left(last)) ? TRUE : FALSE;
    }
    mkdir(path.GetString(), 0777);
    return IsFolder(path) ? TRUE : FALSE;
}
