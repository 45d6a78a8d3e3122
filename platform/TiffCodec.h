#pragma once
// TIFF through libtiff: the first directory of a file in memory, decoded to 8-bit RGB.
#include "WinTypes.h"

#include <cstddef>
#include <vector>

// The rows come as stored, top row first, whatever the file's Orientation tag
// says. False for anything libtiff cannot read as RGBA or a picture beyond the size
// limit; out untouched then. libtiff's messages are dropped.
bool DecodeTiff(const BYTE* data, size_t size, u32* width, u32* height, std::vector<BYTE>* rgb);
