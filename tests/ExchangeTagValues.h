#pragma once
// What the exchange round trips compare: Exiv2's values of the tags an
// image's exchange block carries.
#include "HResult.h"
#include "WinTypes.h"

#include <map>
#include <string>
#include <vector>

// Exiv2's values of one tag id, every occurrence in order; a fraction as
// numerator and denominator reduced, since a text form gives it back reduced.
using TagValues = std::map<u32, std::vector<std::string>>;

TagValues Exiv2ValuesOf(const std::string& path, const std::vector<u32>& tagIds);

// Exiv2's EXIF and IPTC datums of a file by key, every occurrence in order as
// "type count value" (a fraction reduced, as in TagValues).
using KeyDatums = std::map<std::string, std::vector<std::string>>;
KeyDatums Exiv2DatumsOf(const std::string& path);

// Exiv2's own road over the file at path, as its command line takes it
// (-eei, -de -di rm, -iei): the EXIF and IPTC blocks extracted to an .exv file
// beside it, deleted, and inserted back from that file. False when Exiv2
// refuses a step.
bool TakeExiv2Road(const std::string& path);

// The EXIF and IPTC tag ids of the image's exchange block, once each, in
// block order (the library must be set up).
std::vector<u32> ExportedTagIds(const std::string& path);

// Clears the EXIF and IPTC blocks of the file at path; false when the format
// cannot be written.
bool ClearExifAndIptc(const std::string& path);

// The library's own road over the file at path: its XML document exported
// beside it, the blocks cleared, the document imported and the file written;
// the write's result (E_FAIL when a step before it fails).
HRESULT TakeLibraryXmlRoad(const std::string& path);
