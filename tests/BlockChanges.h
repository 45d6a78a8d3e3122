#pragma once
// The works that clear or copy metadata blocks, each with Exiv2 doing the same
// change itself: the oracle a work's result is compared with (ListExiv2 of both).
#include "AppMessages.h"
#include "Exiv2Listing.h"
#include "MetadataKeys.h"
#include "ResourceIds.h"

#include <exiv2/exiv2.hpp>

#include <functional>
#include <string>
#include <vector>

struct BlockChange
{
    WorkId work;
    CommandId command;
    const char* success;
    std::function<void(Exiv2::Image&)> change;
    // A block the work leaves without items whatever the format: 'i', 'x' or 0.
    char emptied;
};

inline const std::vector<BlockChange>& BlockChanges()
{
    static const std::vector<BlockChange> changes = {
        {WORK_CLEAR_EXIF, ID_CLEAR_EXIF, "Exif data has been cleared successfully.",
         [](Exiv2::Image& image) { image.clearExifData(); }, 0},
        {WORK_CLEAR_IPTC, ID_CLEAR_IPTC, "Iptc data has been cleared successfully.",
         [](Exiv2::Image& image) { image.clearIptcData(); }, 'i'},
        {WORK_CLEAR_XMP, ID_CLEAR_XMP, "Xmp data has been cleared successfully.",
         [](Exiv2::Image& image) { image.clearXmpData(); }, 'x'},
        {WORK_CLEAR_ALL, ID_CLEAR_ALL, "Exif/Iptc/Xmp data has been cleared successfully.",
         [](Exiv2::Image& image) {
             image.clearExifData();
             image.clearIptcData();
             image.clearXmpData();
         },
         'i'},
        {WORK_COPY_EXIF_TO_XMP, ID_COPY_EXIF_TO_XMP, "Exif data has been copied successfully.",
         [](Exiv2::Image& image) {
             Exiv2::XmpData xmp;
             Exiv2::copyExifToXmp(image.exifData(), xmp);
             image.setXmpData(xmp);
         },
         0},
        {WORK_COPY_XMP_TO_EXIF, ID_COPY_XMP_TO_EXIF, "Xmp data has been copied successfully.",
         [](Exiv2::Image& image) {
             Exiv2::ExifData exif;
             Exiv2::copyXmpToExif(image.xmpData(), exif);
             image.setExifData(exif);
         },
         0},
        {WORK_COPY_IPTC_TO_XMP, ID_COPY_IPTC_TO_XMP, "Iptc data has been copied successfully.",
         [](Exiv2::Image& image) {
             Exiv2::XmpData xmp;
             Exiv2::copyIptcToXmp(image.iptcData(), xmp);
             image.setXmpData(xmp);
         },
         0},
        {WORK_COPY_XMP_TO_IPTC, ID_COPY_XMP_TO_IPTC, "Xmp data has been copied successfully.",
         [](Exiv2::Image& image) {
             Exiv2::IptcData iptc;
             Exiv2::copyXmpToIptc(image.xmpData(), iptc);
             image.setIptcData(iptc);
         },
         0},
    };
    return changes;
}

// Exiv2's own change of the file at path, in place; false when Exiv2 refuses it or
// makes it only by losing other data.
inline bool ChangeWithExiv2(const std::string& path, const BlockChange& change)
{
    try
    {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        change.change(*image);
        const std::set<std::string> meant = MetadataKeysOf(*image, true);
        image->writeMetadata();
        // A change Exiv2 makes only by dropping other data (XMP in a CRW) is one ours refuses.
        Exiv2::Image::AutoPtr written = Exiv2::ImageFactory::open(path);
        written->readMetadata();
        return LostMetadataKeys(meant, MetadataKeysOf(*written, false), image->imageType()).empty();
    }
    catch (const std::exception&)
    {
        return false;
    }
}
