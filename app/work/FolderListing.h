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

// A listed file opened, read and let go, on any thread: a row needs its values
// only. image is null when the file cannot be opened.
struct CListedImage
{
    CImiPtr<CImiImage> image;
    bool metadataRead = false;
};
CListedImage ReadListedImage(const CImiLibrary& library, const CString& path);

// The listed image with its camera recorded in the table and its 35mm focal
// length set, on the thread that owns the table.
CImiPtr<CImiImage> FinishListedImage(const CImiLibrary& library, C35mmEquivTable& table, CListedImage listed);

// The opened and read image of path, null when it cannot be opened; an image
// whose metadata cannot be read is returned as well.
CImiPtr<CImiImage> ReadItemMetadata(const CImiLibrary& library, C35mmEquivTable& table, const CString& path);
