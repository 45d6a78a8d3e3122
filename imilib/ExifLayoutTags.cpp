/*
 * Tells whether a tag id names an EXIF entry that describes where data lies in the file, such as
 * an offset, a byte count or a pointer to a directory, rather than a value of its own. The id's
 * subgroup is turned into an Exiv2 group name, which is tried with the tag number against a table
 * of pairs; after that Exiv2's name for the tag is tried against a list that holds for every
 * group.
 */
#include "ImiLayoutTags.h"

#include "ExifGroupMap.h"
#include "TagIds.h"

#include <cstring>
#include <exiv2/tags.hpp>

namespace {

// Exiv2's names of layout tags in whatever group they stand.
constexpr const char* kLayoutNames[] = {
    "ExifTag",          "GPSTag",          "InteroperabilityTag",        "SubIFDs",
    "StripOffsets",     "StripByteCounts", "RowsPerStrip", "TileOffsets",                "TileByteCounts",
    "JPEGInterchangeFormat", "JPEGInterchangeFormatLength", "ThumbnailOffset", "ThumbnailLength",
    "PreviewImageStart", "PreviewImageLength", "PreviewOffset",       "PreviewLength",
    "RawDataOffset",    "VRDOffset",       "OriginalDecisionDataOffset", "FujiIFD",
    "ScanIFD",
};

struct GroupTag
{
    const char* group;
    u16 tag;
};

// Layout tags whose names other groups give to values.
constexpr GroupTag kLayoutTags[] = {
    {"MakerNote", 0x0001}, {"Nikon3", 0x0011},   {"Samsung2", 0x0035},
    {"Olympus", 0x2010},   {"Olympus", 0x2020},  {"Olympus", 0x2030},  {"Olympus", 0x2031},
    {"Olympus", 0x2040},   {"Olympus", 0x2050},  {"Olympus2", 0x2010}, {"Olympus2", 0x2020},
    {"Olympus2", 0x2030},  {"Olympus2", 0x2031}, {"Olympus2", 0x2040}, {"Olympus2", 0x2050},
};

} // namespace

bool IsFileLayoutTag(u32 tagId)
{
    if (GroupOfId(tagId) != IMI_GROUP_EXIF)
        return false;
    const char* group = ExifGroupNameOfSubgroup(static_cast<u32>(SubgroupOfId(tagId)));
    if (!group)
        return false;
    const auto tag = static_cast<u16>(TagNumberOfId(tagId));
    for (const GroupTag& layout : kLayoutTags)
        if (layout.tag == tag && std::strcmp(layout.group, group) == 0)
            return true;
    try
    {
        // ExifKey throws for a group it cannot build a key from; such a tag then counts as no
        // layout tag.
        const std::string name = Exiv2::ExifKey(tag, group).tagName();
        for (const char* layout : kLayoutNames)
            if (name == layout)
                return true;
    }
    catch (const std::exception&)
    {
    }
    return false;
}
