#pragma once
// The image file extensions: the folder reader and the command-line front end
// take a file by them, in this order.
#include "CString.h"

#include <array>

constexpr std::array<const char*, 22> ImageFileExtensions{
    ".tif", ".tiff", ".jpg", ".jpeg", ".nef", ".crw", ".cr2", ".mrw", ".png", ".pef", ".arw",
    ".sr2", ".dng",  ".jp2", ".raf",  ".orf", ".psd", ".rw2", ".pgf", ".sp2", ".raw", ".exv",
};

// True when the name ends in one of ImageFileExtensions, letter case aside.
bool HasImageFileExtension(const CString& name);
