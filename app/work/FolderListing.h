#pragma once
// How folder listing reads a file: opened and read through the library, its
// camera recorded in the 35mm table, which gives a known camera's files their
// 35mm-equivalent focal length.
#include "CString.h"
#include "ImiImage.h"
#include "ImiPtr.h"

class C35mmEquivTable;
class CImiLibrary;
class CImiMetadata;
class CTagsRegistryServer;

// Sets the table's current camera from the file's "/Exif/Image/Make" and
// "/Exif/Image/Model" (plain ASCII values only). A camera the table lacks is
// added with factor 0; for a camera it holds, factor receives the entry's
// factor and the result is true.
bool RecordCamera(C35mmEquivTable& table, const CImiMetadata& metadata, const CTagsRegistryServer& registry,
                  double& factor);

// The opened and read image of path, null when it cannot be opened; an image
// whose metadata cannot be read is returned as well.
CImiPtr<CImiImage> ReadItemMetadata(const CImiLibrary& library, C35mmEquivTable& table, const CString& path);
