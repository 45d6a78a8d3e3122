#pragma once
// What a result code means to the user who reads it after a failed work or
// command: one lookup over the program's own codes, the library's and the
// system's.
#include "CString.h"
#include "HResult.h"

// The sentence for code; empty when no table names it. E_CANNOT_OPEN_FILE and
// E_FILE_IN_USE are not here: their texts name a file, which the caller knows.
CString ResultMessageOf(HRESULT code);
