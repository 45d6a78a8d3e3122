#pragma once
// Whole small files for the options' file commands: read up to a size limit,
// written beside the target and moved over it, so a failed write keeps the old file.
#include "HResult.h"
#include "WinTypes.h"

#include <string>

class CString;

// E_OUTOFMEMORY when the file holds more than maxBytes; out is written only on success.
HRESULT ReadSmallFile(const CString& path, u64 maxBytes, std::string& out);
HRESULT WriteFileWhole(const CString& path, const std::string& bytes);
