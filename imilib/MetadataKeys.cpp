/*
 * Collects the metadata keys of an Exiv2 image and finds which of them a rebuilt file has lost.
 * The set taken before the write is compared with the keys read back from the rebuilt bytes, less
 * those a compressed format does not record. Both sides are sets, so repeated datums count once,
 * and losing one of several with the same key does not show. A key can also be turned into the
 * library's tag id.
 */
#include "MetadataKeys.h"

#include "ExifGroupMap.h"
#include "Exiv2Image.h"
#include "TagIds.h"

#include <algorithm>
#include <array>
#include <exiv2/exiv2.hpp>

namespace {

constexpr std::array<const char*, 7> kNotRecordedInCompressedImages{{
    "Exif.Image.PhotometricInterpretation",
    "Exif.Image.StripOffsets",
    "Exif.Image.RowsPerStrip",
    "Exif.Image.StripByteCounts",
    "Exif.Image.JPEGInterchangeFormat",
    "Exif.Image.JPEGInterchangeFormatLength",
    "Exif.Image.SubIFDs",
}};

// Whether an XMP datum holds a text: Exiv2 serializes no empty property, and an
// alternative-language one has a text per language.
bool HasXmpText(const Exiv2::Xmpdatum& datum)
{
    const Exiv2::Value& value = datum.value();
    // The text of each language is looked at directly. With no languages at all the result is
    // false.
    if (const auto* languages = dynamic_cast<const Exiv2::LangAltValue*>(&value))
        return std::any_of(languages->value_.begin(), languages->value_.end(),
                           [](const auto& language) { return !language.second.empty(); });
    // One element that is not empty is enough for an array to count as text.
    for (long i = 0; i < value.count(); ++i)
        if (!value.toString(i).empty())
            return true;
    return false;
}

} // namespace

std::set<std::string> MetadataKeysOf(const Exiv2::Image& image, bool withValueOnly)
{
    std::set<std::string> keys;
    for (const Exiv2::Exifdatum& datum : image.exifData())
        if (!withValueOnly || datum.size() > 0)
            keys.insert(datum.key());
    for (const Exiv2::Iptcdatum& datum : image.iptcData())
        if (!withValueOnly || datum.size() > 0)
            keys.insert(datum.key());
    for (const Exiv2::Xmpdatum& datum : image.xmpData())
        if (!withValueOnly || HasXmpText(datum))
            keys.insert(datum.key());
    // A TIFF carries its IPTC and XMP blocks in EXIF tags, which go with the block.
    if (withValueOnly && image.iptcData().empty())
        keys.erase("Exif.Image.IPTCNAA");
    if (withValueOnly && image.xmpData().empty())
        keys.erase("Exif.Image.XMLPacket");
    return keys;
}

// For a TIFF-structured type the answer is false for every key, as there the listed tags must
// survive.
bool IsLeftOutOfRebuild(const std::string& key, int imageType)
{
    const bool tiffStructured = imageType == Exiv2::ImageType::tiff || imageType == Exiv2::ImageType::cr2 ||
                                imageType == Exiv2::ImageType::orf || imageType == Exiv2::ImageType::rw2;
    return !tiffStructured && std::find(kNotRecordedInCompressedImages.begin(), kNotRecordedInCompressedImages.end(),
                                        key) != kNotRecordedInCompressedImages.end();
}

// With Exif.Image.SubIFDs meant but not written, a JPEG reports nothing lost and a TIFF reports
// that key. The result follows the sorted order of the set.
std::vector<std::string> LostMetadataKeys(const std::set<std::string>& meant, const std::set<std::string>& written,
                                          int imageType)
{
    std::vector<std::string> lost;
    for (const std::string& key : meant)
        if (!written.count(key) && !IsLeftOutOfRebuild(key, imageType))
            lost.push_back(key);
    return lost;
}

HRESULT CheckRebuiltKeys(const std::set<std::string>& meant, int imageType, const BYTE* data, size_t size,
                         std::vector<std::string>* lost)
{
    Exiv2ImagePtr rebuilt;
    if (FAILED(OpenExiv2Image(data, size, &rebuilt)))
        return E_IMI_WRITE_LOST_DATA;
    try
    {
        rebuilt->readMetadata();
        // Takes all keys of the rebuilt file, even those without a value: a datum that is present
        // at all is not lost.
        std::vector<std::string> lostKeys = LostMetadataKeys(meant, MetadataKeysOf(*rebuilt, false), imageType);
        // Decided before the move below, which takes the contents of lostKeys.
        const HRESULT hr = lostKeys.empty() ? S_OK : E_IMI_WRITE_LOST_DATA;
        if (lost)
            *lost = std::move(lostKeys);
        return hr;
    }
    catch (const std::exception&)
    {
        return E_IMI_WRITE_LOST_DATA;
    }
}

// Exiv2's key classes parse the text and throw on one they do not know; the catch turns that into
// 0. XMP keys match neither prefix and end at 0 too.
u32 TagIdOfMetadataKey(const std::string& key)
{
    try
    {
        if (key.compare(0, 5, "Exif.") == 0)
        {
            const Exiv2::ExifKey exifKey(key);
            const u32 subgroup = ExifSubgroupOfGroupName(exifKey.groupName());
            // A group without a subgroup here gives 0 rather than an id built on subgroup zero.
            return subgroup ? MakeTagId(IMI_GROUP_EXIF, subgroup, exifKey.tag()) : 0;
        }
        if (key.compare(0, 5, "Iptc.") == 0)
        {
            const Exiv2::IptcKey iptcKey(key);
            return MakeTagId(IMI_GROUP_IPTC, iptcKey.record(), iptcKey.tag());
        }
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
