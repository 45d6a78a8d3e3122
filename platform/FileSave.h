#pragma once
// Saving a small file of the program's own (settings, tables) whole.
#include "CString.h"
#include "HResult.h"

#include <cstddef>

// Writes the content to "<path>.tmp", syncs it and renames it over path, so a
// failed save keeps the old file as it was and leaves no temporary file behind.
// A new file gets the usual mode (0666 less the umask).
HRESULT SaveFileContent(const CString& path, const void* data, size_t size);
