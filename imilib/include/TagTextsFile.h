#pragma once
// Where the tag-texts file lives: beside the executable, with its extension
// replaced by ".tags", or, when that folder is not writable, in the per-user
// configuration folder beside the settings file.
#include "CString.h"

CString TagTextsPathFor(const CString& executablePath, const CString& userConfigFolder);
