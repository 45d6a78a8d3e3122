#pragma once
// The size limit every decoder and the resampler check before allocating.
#include "WinTypes.h"

#include <cstddef>

// 2^27 pixels (about 134 megapixels): room for the pictures of 100-megapixel
// cameras, far below what a hostile header can claim.
constexpr u64 kMaxPicturePixels = u64{1} << 27;

constexpr bool IsPictureSizeAllowed(u64 width, u64 height)
{
    return width != 0 && height != 0 && width <= kMaxPicturePixels && height <= kMaxPicturePixels &&
           width * height <= kMaxPicturePixels;
}

constexpr size_t RgbByteCount(u32 width, u32 height)
{
    return size_t{width} * height * 3;
}
