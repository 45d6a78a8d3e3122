#pragma once
// The one way the program's text (file names, paths, tag values: byte strings,
// mostly UTF-8) becomes text in a window.
#include "CString.h"

#include <wx/string.h>

#include <cstddef>

// Valid UTF-8 is kept; any other byte is read as cp1252, so a name that is
// not UTF-8 still shows (never empty, never U+FFFD).
wxString ToDisplayText(const char* text, size_t length);
wxString ToDisplayText(const CString& text);
