#pragma once
// Exiv2's own view of a file, to compare the program's results against.
#include <exiv2/exiv2.hpp>

#include <algorithm>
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

// What tells two listings apart, short enough to read in a failure: the lines
// only actual has ("-"), those only expected has ("+"), or "order" when they
// hold the same lines in another order; empty when they are equal.
inline std::string Differences(std::vector<std::string> actual, std::vector<std::string> expected)
{
    if (actual == expected)
        return std::string();
    std::sort(actual.begin(), actual.end());
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> onlyActual;
    std::vector<std::string> onlyExpected;
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(onlyActual));
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(),
                        std::back_inserter(onlyExpected));
    if (onlyActual.empty() && onlyExpected.empty())
        return "order";
    std::string text;
    for (const std::string& line : onlyActual)
        text += "- " + line.substr(0, 200) + "\n";
    for (const std::string& line : onlyExpected)
        text += "+ " + line.substr(0, 200) + "\n";
    return text;
}

// The EXIF lines of a listing that hold data: without the offsets of the
// directories and blocks, which move whenever the layout changes (the maker
// note's raw bytes hold some, its tags are listed one by one), and without the
// Aperture when withoutAperture is true (every write of a file that has an
// FNumber and no Aperture adds the derived one).
inline std::vector<std::string> ExifDataLines(const std::vector<std::string>& exif, bool withoutAperture)
{
    const char* const offsets[] = {"Exif.Image.ExifTag ",
                                   "Exif.Image.GPSTag ",
                                   "Exif.Photo.InteroperabilityTag ",
                                   "Exif.Photo.MakerNote ",
                                   "Exif.MakerNote.Offset ",
                                   "Exif.Thumbnail.JPEGInterchangeFormat ",
                                   "Exif.Nikon3.Preview ",
                                   "Exif.NikonPreview.JPEGInterchangeFormat "};
    std::vector<std::string> lines;
    for (const std::string& line : exif)
    {
        const bool offset = std::any_of(std::begin(offsets), std::end(offsets),
                                        [&](const char* key) { return line.rfind(key, 0) == 0; });
        if (!offset && !(withoutAperture && line.rfind("Exif.Photo.ApertureValue ", 0) == 0))
            lines.push_back(line);
    }
    return lines;
}

// What an edit of a file leaves different from Exiv2's own edit of it, as Differences says.
inline std::string EditDifferences(const Exiv2Listing& actual, const Exiv2Listing& expected)
{
    const bool derivedAperture =
        std::none_of(expected.exif.begin(), expected.exif.end(),
                     [](const std::string& line) { return line.rfind("Exif.Photo.ApertureValue ", 0) == 0; });
    return Differences(ExifDataLines(actual.exif, derivedAperture), ExifDataLines(expected.exif, derivedAperture)) +
           Differences(actual.iptc, expected.iptc) + Differences(actual.xmp, expected.xmp);
}
