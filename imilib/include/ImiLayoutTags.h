#pragma once
// Tags that say where a block lies in the file rather than what it holds.
#include "WinTypes.h"

// Whether the EXIF tag id is a pointer or an offset into the file (the IFD
// pointers, a maker note's sub-IFD and preview pointers, thumbnail, preview,
// strip and tile offsets with their lengths and rows, the maker note's own offset): a
// rebuild makes its value anew, and no exchange file imports one.
bool IsFileLayoutTag(u32 tagId);
