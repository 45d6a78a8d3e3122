#pragma once
// Windows bitmaps: a bounds-checked reader of uncompressed files.
#include "WinTypes.h"

#include <cstddef>
#include <vector>

// Reads 1-, 4- and 8-bit palette files and 16-, 24- and 32-bit files (plain or
// with bit-field masks), bottom-up or top-down, into 8-bit RGB. Compressed files
// and anything that does not fit in the bytes give false; out untouched then.
bool DecodeBmp(const BYTE* data, size_t size, u32* width, u32* height, std::vector<BYTE>* rgb);
