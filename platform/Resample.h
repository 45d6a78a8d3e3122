#pragma once
// Separable bicubic resampling of 8-bit RGB pictures.
#include "WinTypes.h"

#include <vector>

// Resamples src (srcWidth x srcHeight, rows of width x 3 bytes) to dstWidth x
// dstHeight with the cubic convolution kernel (a = -0.5); on reduction the
// kernel widens with the scale so every source pixel counts. False for a side
// of 0 or a size beyond the limit; dst untouched then.
bool ResampleBicubic(const BYTE* src, u32 srcWidth, u32 srcHeight, u32 dstWidth, u32 dstHeight,
                     std::vector<BYTE>* dst);
