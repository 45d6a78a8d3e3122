#pragma once
// Exiv2 images opened from a buffer in memory, limited to the formats that the
// program's file extensions stand for; Exiv2's errors become result codes.
#include "HResult.h"
#include "ImiResult.h"
#include "WinTypes.h"

#include <cstddef>
#include <memory>

namespace Exiv2 {
class Image;
}

using Exiv2ImagePtr = std::unique_ptr<Exiv2::Image>;

// Whether an Exiv2 image type (Exiv2::ImageType) is one of the program's formats.
// EPS, video and the other readers Exiv2 carries are refused: their writers are not
// safe on hostile files.
bool IsAcceptedExiv2ImageType(int imageType);

// Opens the image held in data, which must outlive the image; out is set only on
// success. E_IMI_UNKNOWN_IMAGE when the bytes hold none of the accepted formats,
// E_IMI_NOT_OPEN when Exiv2 fails otherwise.
HRESULT OpenExiv2Image(const BYTE* data, size_t size, Exiv2ImagePtr* out);

// The code of an Exiv2 error while writing: E_IMI_WRITE_NOT_SUPPORTED for a format
// Exiv2 cannot write or a block the format cannot hold, E_IMI_WRITE_FAILED otherwise.
HRESULT WriteErrorCode(int exiv2Code);
