#pragma once
// Error texts and small path helpers of the application.
#include "CString.h"
#include "WinTypes.h"

// The message text for an error code (the program's, the library's or the
// system's), cut at its first line end; "Unknown error: %08x" when none has a
// text for it. A plain Win32 error number (below 0x10000) is read as such.
CString GetSystemErrorText(u32 code);

// Drops one trailing separator.
void RemoveTrailingSeparator(CString& path);

// RemoveTrailingSeparator, then one separator appended ("/" is the separator here).
CString& AddTrailingBackslash(CString& path);

// Creates every folder along path, ignoring folders that exist or cannot be
// made. With endsWithFileName the last component is a file, which is not
// created: TRUE when its folder exists; else TRUE when the whole path is a
// folder afterwards.
BOOL CreateDirectoryChain(const CString& path, bool endsWithFileName);
