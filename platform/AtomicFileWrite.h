#pragma once
// Writes a whole file that may not exist yet (an export) through a temporary
// "IMI" file in its folder and one rename, so the target is either the old file
// or the complete new one, never a half-written file.
#include "CString.h"
#include "FileOperations.h"
#include "HResult.h"

#include <string>

// A new file gets the mode that umask allows for 0666; an existing one keeps its
// mode. On any failure the target is as it was and no temporary file is left.
HRESULT WriteFileAtomically(const CString& path, const std::string& bytes,
                            IFileOperations& ops = SystemFileOperations());
