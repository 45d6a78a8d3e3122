#pragma once
// The check that a rebuilt file keeps its metadata: Exiv2 drops data it cannot
// carry over (a maker note it cannot rebuild, a block that outgrew its segment)
// without an error, so the rebuilt bytes are read back and their keys compared
// with the keys the write meant to leave.
#include "HResult.h"
#include "WinTypes.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace Exiv2 {
class Image;
}

// The keys of the EXIF, IPTC and XMP datums of the image's data. withValueOnly
// gives the keys a rebuilt file is to hold: it leaves out datums without a value,
// which hold nothing to lose and which Exiv2 does not write, and the EXIF tags that
// carry an IPTC or XMP block that is empty.
std::set<std::string> MetadataKeysOf(const Exiv2::Image& image, bool withValueOnly);

// Whether Exiv2 leaves a key out of a rebuilt file of the type (Exiv2::ImageType)
// on purpose: outside the TIFF-structured formats, the IFD0 tags that EXIF does not
// record in compressed images (the strips, the thumbnail pointers, the sub-IFDs,
// the photometric interpretation).
bool IsLeftOutOfRebuild(const std::string& key, int imageType);

// The keys of meant that written lacks, in order, but for those left out on purpose.
std::vector<std::string> LostMetadataKeys(const std::set<std::string>& meant, const std::set<std::string>& written,
                                          int imageType);

// Reads the rebuilt file (data, size) of the type with Exiv2 and compares its keys
// with meant: S_OK when none is lost; E_IMI_WRITE_LOST_DATA when any is (given in
// lost when asked for), or when the bytes do not read back (lost left empty).
HRESULT CheckRebuiltKeys(const std::set<std::string>& meant, int imageType, const BYTE* data, size_t size,
                         std::vector<std::string>* lost = nullptr);

// The tag id of an EXIF or IPTC key; 0 for another key or one of a group the library lacks.
u32 TagIdOfMetadataKey(const std::string& key);
