/*
 * Builds a small registry before each test with tags of many value types in the File, Exif, Iptc
 * and Xmp groups. The constants hold full tag ids, while the builder gets the group, subgroup and
 * tag numbers one level at a time. A constant and the groups pushed around its AddTag call must
 * therefore agree, or a lookup by the constant would miss the tag.
 */
#pragma once
// A registry holding the tags whose values have classes of their own, plus one
// plain tag of each type, built through the builder operations.
#include "TagIds.h"
#include "TagsRegistryServer.h"

#include <gtest/gtest.h>
#include <memory>

namespace value_tags {

// The top byte is the group, the next the subgroup and the low 16 bits the tag: 0x0201010F is
// group 2, subgroup 1, tag 0x010F.
constexpr u32 kMake = 0x0201010F;
constexpr u32 kDateTime = 0x02010132;
constexpr u32 kOrientation = 0x02010112;
constexpr u32 kImageWidth = 0x02010100;
constexpr u32 kStripOffsets = 0x02010111;
constexpr u32 kExposureTime = 0x0202829A;
constexpr u32 kShutterSpeed = 0x02029201;
constexpr u32 kDateTimeOriginal = 0x02029003;
constexpr u32 kDateTimeDigitized = 0x02029004;
constexpr u32 kExifVersion = 0x02029000;
constexpr u32 kMakerNote = 0x0202927C;
constexpr u32 kUserComment = 0x02029286;
constexpr u32 kSLongTag = 0x02029999;
constexpr u32 kVersionId = 0x02030000;
constexpr u32 kLatitude = 0x02030002;
constexpr u32 kLongitude = 0x02030004;
constexpr u32 kAltitude = 0x02030006;
constexpr u32 kTimeStamp = 0x02030007;
constexpr u32 kDestLatitude = 0x02030014;
constexpr u32 kDestLongitude = 0x02030016;
constexpr u32 kDateStamp = 0x0203001D;
constexpr u32 kInvalidTypeTag = 0x02030099;
constexpr u32 kRecordVersion = 0x03020000;
constexpr u32 kDateCreated = 0x03020037;
constexpr u32 kTimeCreated = 0x0302003C;
constexpr u32 kCaption = 0x03020078;
constexpr u32 kFileDate = 0x01010007;
constexpr u32 kXmpText = 0x04010001;
constexpr u32 kXmpList = 0x04010002;

} // namespace value_tags

class ValueRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace value_tags;
        m_registry = std::make_unique<CTagsRegistryServer>();
        CTagsRegistryServer& r = *m_registry;
        r.SetCurrentGroup(r.GetRoot());
        r.PushGroup(r.AddGroup(IMI_GROUP_FILE, "File", nullptr));
        r.PushGroup(r.AddGroup(1, "Main", nullptr));
        // The mask leaves the tag's own number, here 7, since the two groups pushed above supply
        // the rest.
        r.AddTag(kFileDate & 0xFFFF, "DateLastWrite", 13, IMI_TAG_READONLY, 0, 0, nullptr);
        // One pop leaves Main and the next leaves File. With one missing, Exif would be added
        // below File and not at the root.
        r.PopGroup();
        r.PopGroup();

        r.PushGroup(r.AddGroup(IMI_GROUP_EXIF, "Exif", nullptr));
        r.PushGroup(r.AddGroup(1, "Image", nullptr));
        r.AddTag(kMake & 0xFFFF, "Make", 2, 0, 0, 0, nullptr);
        // An EXIF date text has 19 characters and a closing null, hence 20.
        r.AddTag(kDateTime & 0xFFFF, "DateTime", 2, 0, 20, 20, nullptr);
        CTagsRegNodeEnum* orientation = r.AddEnumTag(kOrientation & 0xFFFF, "Orientation", 3, 0, 1, 1, nullptr);
        // Value 1 is the only one with a text, so any other orientation has none in this registry.
        orientation->AddEnumValue(1, "top, left");
        r.AddTag(kImageWidth & 0xFFFF, "ImageWidth", 4, 0, 1, 1, nullptr);
        // The count is left open with 0, 0, as the number of strips differs between images.
        r.AddTag(kStripOffsets & 0xFFFF, "StripOffsets", 4, 0, 0, 0, nullptr);
        r.PopGroup();
        r.PushGroup(r.AddGroup(2, "Photo", nullptr));
        r.AddTag(kExposureTime & 0xFFFF, "ExposureTime", 5, 0, 1, 1, nullptr);
        // Types 1 to 10 follow the TIFF field types: 10 is a signed rational, where ExposureTime's
        // 5 is unsigned.
        r.AddTag(kShutterSpeed & 0xFFFF, "ShutterSpeedValue", 10, 0, 1, 1, nullptr);
        r.AddTag(kDateTimeOriginal & 0xFFFF, "DateTimeOriginal", 2, 0, 20, 20, nullptr);
        r.AddTag(kDateTimeDigitized & 0xFFFF, "DateTimeDigitized", 2, 0, 20, 20, nullptr);
        // Four bytes of undefined type without a closing null, such as 0230.
        r.AddTag(kExifVersion & 0xFFFF, "ExifVersion", 7, 0, 4, 4, nullptr);
        r.AddTag(kMakerNote & 0xFFFF, "MakerNote", 7, 0, 0, 0, nullptr);
        r.AddTag(kUserComment & 0xFFFF, "UserComment", 7, 0, 0, 0, nullptr);
        r.AddTag(kSLongTag & 0xFFFF, "SignedNumber", 9, 0, 2, 2, nullptr);
        r.PopGroup();
        r.PushGroup(r.AddGroup(3, "Gps", nullptr));
        r.AddTag(kVersionId & 0xFFFF, "VersionID", 1, 0, 4, 4, nullptr);
        // Three rationals: degrees, minutes and seconds. TimeStamp has the same shape for hours,
        // minutes and seconds.
        r.AddTag(kLatitude & 0xFFFF, "Latitude", 5, 0, 3, 3, nullptr);
        r.AddTag(kLongitude & 0xFFFF, "Longitude", 5, 0, 3, 3, nullptr);
        r.AddTag(kAltitude & 0xFFFF, "Altitude", 5, 0, 1, 1, nullptr);
        r.AddTag(kTimeStamp & 0xFFFF, "TimeStamp", 5, 0, 3, 3, nullptr);
        r.AddTag(kDestLatitude & 0xFFFF, "DestLatitude", 5, 0, 3, 3, nullptr);
        r.AddTag(kDestLongitude & 0xFFFF, "DestLongitude", 5, 0, 3, 3, nullptr);
        // Ten characters for the date and a closing null, hence 11.
        r.AddTag(kDateStamp & 0xFFFF, "DateStamp", 2, 0, 11, 11, nullptr);
        r.AddTag(kInvalidTypeTag & 0xFFFF, "Odd", 14, 0, 1, 1, nullptr);
        r.PopGroup();
        r.PopGroup();

        r.PushGroup(r.AddGroup(IMI_GROUP_IPTC, "Iptc", nullptr));
        r.PushGroup(r.AddGroup(2, "Application", nullptr));
        r.AddTag(kRecordVersion & 0xFFFF, "RecordVersion", 3, IMI_TAG_MANDATORY, 2, 2, nullptr);
        // Types 11 and 12 are not TIFF's float and double here: they mark an IPTC date and time.
        r.AddTag(kDateCreated & 0xFFFF, "DateCreated", 11, 0, 0, 0, nullptr);
        r.AddTag(kTimeCreated & 0xFFFF, "TimeCreated", 12, 0, 0, 0, nullptr);
        r.AddTag(kCaption & 0xFFFF, "Caption", 2, 0, 0, 2000, nullptr);
        r.PopGroup();
        r.PopGroup();

        r.PushGroup(r.AddGroup(IMI_GROUP_XMP, "Xmp", nullptr));
        r.PushGroup(r.AddGroup(1, "Dublin Core Schema", nullptr));
        r.AddTag(kXmpText & 0xFFFF, "rights", 15, 0, 0, 0, nullptr);
        r.AddTag(kXmpList & 0xFFFF, "subject", 16, 0, 0, 0, nullptr);
        r.PopGroup();
        r.PopGroup();
    }

private:
    // Has no accessor, so derived tests rely on the registry being alive, not on calls to it
    // through the fixture.
    std::unique_ptr<CTagsRegistryServer> m_registry;
};
