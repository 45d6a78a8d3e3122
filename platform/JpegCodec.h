#pragma once
// JPEG through libjpeg: decoding to 8-bit RGB, baseline encoding from it.
#include "WinTypes.h"

#include <cstddef>
#include <vector>

// Grey, YCbCr/RGB and CMYK/YCCK files decode to RGB. False for anything libjpeg
// refuses or a picture beyond the size limit; out untouched then.
bool DecodeJpeg(const BYTE* data, size_t size, u32* width, u32* height, std::vector<BYTE>* rgb);

// A complete baseline JPEG file (no JFIF marker) at quality 0-100.
bool EncodeJpeg(const BYTE* rgb, u32 width, u32 height, u32 quality, std::vector<BYTE>* out);
