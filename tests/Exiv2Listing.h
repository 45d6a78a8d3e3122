#pragma once
// Exiv2's own view of a file, to compare the program's results against.
#include <exiv2/exiv2.hpp>

#include <string>
#include <vector>

// Exiv2's own reading of a file.
inline Exiv2::Image::AutoPtr Exiv2Read(const std::string& path)
{
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path);
    image->readMetadata();
    return image;
}

// Every datum of a file as "key [type] value" lines, in Exiv2's order.
struct Exiv2Listing
{
    std::vector<std::string> exif;
    std::vector<std::string> iptc;
    std::vector<std::string> xmp;
};

inline Exiv2Listing ListExiv2(const std::string& path)
{
    Exiv2Listing listing;
    Exiv2::Image::AutoPtr image = Exiv2Read(path);
    for (const Exiv2::Exifdatum& datum : image->exifData())
        listing.exif.push_back(datum.key() + " [" + datum.typeName() + "] " + datum.toString());
    for (const Exiv2::Iptcdatum& datum : image->iptcData())
        listing.iptc.push_back(datum.key() + " [" + datum.typeName() + "] " + datum.toString());
    for (const Exiv2::Xmpdatum& datum : image->xmpData())
        listing.xmp.push_back(datum.key() + " [" + datum.typeName() + "] " + datum.toString());
    return listing;
}
