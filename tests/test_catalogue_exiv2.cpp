// The catalogue checked against the tables of the Exiv2 library it runs with.
#include "CatalogueFixture.h"

#include "ImiVar.h"
#include "XmpPropertyNameSet.h"

#include <exiv2/exiv2.hpp>

#include <map>
#include <set>
#include <string>

namespace {

using CatalogueAgainstExiv2 = CatalogueTest;

// Links a catalogue path to the group name that Exiv2's tag list is asked for. The two differ for
// Gps, which is "GPSInfo" there.
struct GroupMapRow
{
    const char* subgroupPath;
    const char* exiv2Group;
};

// Exiv2 0.27 names the standard directories by these group names.
constexpr GroupMapRow kStandardGroups[] = {
    {"/Exif/Image", "Image"}, {"/Exif/Photo", "Photo"},         {"/Exif/Iop", "Iop"},
    {"/Exif/Gps", "GPSInfo"}, {"/Exif/Thumbnail", "Thumbnail"}, {"/Exif/MakerNote", "MakerNote"},
};

// The key is the bare tag name without its subgroup, so one row serves every standard subgroup
// that has a tag of that name, for instance both Image and Thumbnail.
struct RenameRow
{
    const char* name;
    const char* exiv2Name;
};

// Reviewed: the catalogue's own names for these tags. Gps names drop Exiv2's "GPS" prefix.
constexpr RenameRow kRenames[] = {
    {"Description", "ImageDescription"},
    {"SubIFD", "SubIFDs"},
    {"IPTC-NAA", "IPTCNAA"},
    {"PhotoshopSettings", "ImageResources"},
    {"ExifIFD", "ExifTag"},
    {"ICC_Profile", "InterColorProfile"},
    {"GpsIFD", "GPSTag"},
    {"PrintIM", "PrintImageMatching"},
    {"WindowTitle", "XPTitle"},
    {"WindowsComment", "XPComment"},
    {"WindowsAuthor", "XPAuthor"},
    {"WindowsKeywords", "XPKeywords"},
    {"WindowsSubject", "XPSubject"},
    {"ShutterSpeed", "ShutterSpeedValue"},
    {"Aperture", "ApertureValue"},
    {"Brightness", "BrightnessValue"},
    {"ExposureBias", "ExposureBiasValue"},
    {"MaxAperture", "MaxApertureValue"},
    {"IopIFD", "InteroperabilityTag"},
};

// Both types are recorded, so a row fails when either side changes, even if the change makes them
// agree. TileWidth, for example, must stay IMI_TYPE_USHORT here and unsignedLong in Exiv2.
struct TypeRow
{
    const char* name;
    u32 type;
    Exiv2::TypeId exiv2Type;
};

// Reviewed: tags whose catalogue type differs from Exiv2's default type.
constexpr TypeRow kTypeDifferences[] = {
    {"NewSubfileType", IMI_TYPE_USHORT, Exiv2::unsignedLong},
    {"TileWidth", IMI_TYPE_USHORT, Exiv2::unsignedLong},
    {"TileLength", IMI_TYPE_USHORT, Exiv2::unsignedLong},
    {"TileByteCounts", IMI_TYPE_USHORT, Exiv2::unsignedLong},
    {"IPTC-NAA", IMI_TYPE_UNDEFINED, Exiv2::unsignedLong},
    {"PhotoshopSettings", IMI_TYPE_UNDEFINED, Exiv2::unsignedByte},
    {"BlackLevelDeltaH", IMI_TYPE_URATIONAL, Exiv2::signedRational},
    {"BlackLevelDeltaV", IMI_TYPE_URATIONAL, Exiv2::signedRational},
    {"WhiteLevel", IMI_TYPE_USHORT, Exiv2::unsignedLong},
    {"DefaultCropOrigin", IMI_TYPE_USHORT, Exiv2::unsignedLong},
    {"DefaultCropSize", IMI_TYPE_USHORT, Exiv2::unsignedLong},
    {"ActiveArea", IMI_TYPE_USHORT, Exiv2::unsignedLong},
    {"MaskedAreas", IMI_TYPE_USHORT, Exiv2::unsignedLong},
};

// Exiv2's comment type is stored as undefined bytes.
u32 CatalogueTypeOf(Exiv2::TypeId type)
{
    // Other types pass through by number, which relies on both enumerations using the same values
    // for them. The braces give both branches the type u32.
    return type == Exiv2::comment ? u32{IMI_TYPE_UNDEFINED} : static_cast<u32>(type);
}

// Searches the group's list in order up to the entry numbered 0xFFFF, which ends it and is never
// returned. The result is null for an unknown number and also when the list itself is null.
const Exiv2::TagInfo* FindExiv2Tag(const char* group, u32 tag)
{
    for (const Exiv2::TagInfo* info = Exiv2::ExifTags::tagList(group); info && info->tag_ != 0xFFFF; ++info)
    {
        if (info->tag_ == tag)
            return info;
    }
    return nullptr;
}

} // namespace

// Checks one direction: each catalogue tag must exist in Exiv2, but Exiv2 may have tags that the
// catalogue lacks. Number, name and type are compared, and differences pass only through the
// reviewed tables.
TEST_F(CatalogueAgainstExiv2, EveryStandardExifTagExistsInExiv2UnderItsName)
{
    std::map<std::string, std::string> renames;
    for (const RenameRow& row : kRenames)
        renames[row.name] = row.exiv2Name;
    // Records which exceptions were used, so that a row that no tag needs any more makes the size
    // checks at the end fail.
    std::set<std::string> renamesSeen;
    std::map<std::string, const TypeRow*> typeDifferences;
    for (const TypeRow& row : kTypeDifferences)
        typeDifferences[row.name] = &row;
    std::set<std::string> typeDifferencesSeen;

    size_t checked = 0;
    for (const GroupMapRow& group : kStandardGroups)
    {
        for (CTagsRegNodeTag* tag : TagsOf(group.subgroupPath))
        {
            SCOPED_TRACE(std::string(group.subgroupPath) + "/" + tag->GetName());
            const Exiv2::TagInfo* info = FindExiv2Tag(group.exiv2Group, tag->GetId());
            // The test must stop here when nothing was found, because info is dereferenced below.
            ASSERT_NE(info, nullptr) << "tag number unknown to Exiv2";
            ++checked;

            // Builds the name expected in Exiv2. A rename comes first: Aperture becomes
            // ApertureValue. Otherwise a Gps tag gets the prefix, so Latitude becomes GPSLatitude,
            // and other names, such as Make, stay as they are. A renamed Gps tag would not get the
            // prefix in addition.
            std::string expected = tag->GetName();
            if (renames.count(expected))
            {
                renamesSeen.insert(expected);
                expected = renames[expected];
            }
            else if (std::string(group.exiv2Group) == "GPSInfo")
                expected = "GPS" + expected;
            EXPECT_EQ(expected, info->name_);

            const u32 exiv2Type = CatalogueTypeOf(info->typeId_);
            auto difference = typeDifferences.find(tag->GetName());
            if (difference != typeDifferences.end())
            {
                typeDifferencesSeen.insert(tag->GetName());
                EXPECT_EQ(tag->GetType(), difference->second->type);
                EXPECT_EQ(info->typeId_, difference->second->exiv2Type);
            }
            else
                EXPECT_EQ(tag->GetType(), exiv2Type);
        }
    }
    // The sum of the six subgroups: 108 + 57 + 5 + 31 + 38 + 2. It has to follow when a tag is
    // added or removed.
    EXPECT_EQ(checked, 241u);
    // Every reviewed exception is still needed.
    EXPECT_EQ(renamesSeen.size(), std::size(kRenames));
    EXPECT_EQ(typeDifferencesSeen.size(), std::size(kTypeDifferences));
}

namespace {

// Strings, dates and times have their own catalogue types; other types keep their Exiv2 number.
u32 CatalogueTypeOfDataSet(Exiv2::TypeId type)
{
    switch (type)
    {
    case Exiv2::string:
        return IMI_TYPE_ASCII;
    case Exiv2::date:
        return IMI_TYPE_IPTCDATE;
    case Exiv2::time:
        return IMI_TYPE_IPTCTIME;
    default:
        return static_cast<u32>(type);
    }
}

// Holds the function rather than its result, so Exiv2's list is fetched when the test runs.
struct RecordRow
{
    const char* path;
    const Exiv2::DataSet* (*list)();
};

const RecordRow kRecords[] = {
    {"/Iptc/Envelope", &Exiv2::IptcDataSets::envelopeRecordList},
    {"/Iptc/Application", &Exiv2::IptcDataSets::application2RecordList},
};

// Reviewed: the catalogue's names for datasets that Exiv2 names otherwise.
const std::map<std::string, std::string> kDataSetRenames = {
    {"ServiceIdentifier", "ServiceId"},     {"ProductID", "ProductId"},
    {"CodedCharacterSet", "CharacterSet"},  {"ARMIdentifier", "ARMId"},
    {"FixtureIdentifier", "FixtureId"},     {"TransmissionRef", "TransmissionReference"},
    {"PreviewData", "Preview"},
};

} // namespace

// Compares name, type, byte limits and both flags of each dataset. As with the Exif tags, datasets
// that only Exiv2 knows are not reported.
TEST_F(CatalogueAgainstExiv2, IptcDataSetsAgreeWithExiv2)
{
    size_t checked = 0;
    std::set<std::string> renamesSeen;
    for (const RecordRow& record : kRecords)
    {
        // Indexes the record by dataset number for the lookups below. The entry numbered 0xFFFF
        // ends Exiv2's list and is left out.
        std::map<u32, const Exiv2::DataSet*> exiv2;
        for (const Exiv2::DataSet* set = record.list(); set->number_ != 0xFFFF; ++set)
            exiv2[set->number_] = set;

        for (CTagsRegNodeTag* tag : TagsOf(record.path))
        {
            SCOPED_TRACE(std::string(record.path) + "/" + tag->GetName());
            // FileName is the catalogue's own entry, no IIM dataset.
            if (std::string(record.path) == "/Iptc/Envelope" && tag->GetId() == 1)
            {
                // Confirms that number 1 is free in Exiv2's envelope record, so the catalogue's
                // own entry does not collide with a real dataset. The entry is then skipped and
                // not counted in checked.
                EXPECT_EQ(exiv2.count(1), 0u);
                continue;
            }
            auto found = exiv2.find(tag->GetId());
            ASSERT_NE(found, exiv2.end()) << "dataset unknown to Exiv2";
            const Exiv2::DataSet& set = *found->second;
            ++checked;

            std::string expected = tag->GetName();
            if (kDataSetRenames.count(expected))
            {
                renamesSeen.insert(expected);
                expected = kDataSetRenames.at(expected);
            }
            EXPECT_EQ(expected, set.name_);
            // For IPTC the two counts are limits in bytes, as in Exiv2's minbytes_ and maxbytes_.
            EXPECT_EQ(tag->GetMinCount(), set.minbytes_);
            EXPECT_EQ(tag->GetMaxCount(), set.maxbytes_);
            // The masked flag is turned into a bool before comparing, since the mask's bit need
            // not have the value 1.
            EXPECT_EQ((tag->GetFlags() & IMI_TAG_MANDATORY) != 0, set.mandatory_);
            EXPECT_EQ((tag->GetFlags() & IMI_TAG_REPEATABLE) != 0, set.repeatable_);
            // Exiv2 keeps the coded character set as a string.
            if (tag->GetName() == std::string("CodedCharacterSet"))
                EXPECT_EQ(set.type_, Exiv2::string);
            else
                EXPECT_EQ(tag->GetType(), CatalogueTypeOfDataSet(set.type_));
        }
    }
    EXPECT_EQ(checked, 71u);
    EXPECT_EQ(renamesSeen.size(), kDataSetRenames.size());
}

// Schema numbers run from 1 to XMP_SCHEMA_COUNT inclusive, while name indexes within a schema
// start at 0. Each catalogue name must occur in Exiv2's list for the same prefix; extra Exiv2
// names are ignored.
TEST_F(CatalogueAgainstExiv2, XmpPropertyNamesExistInTheirNamespaces)
{
    size_t checked = 0;
    for (u32 schema = 1; schema <= XMP_SCHEMA_COUNT; ++schema)
    {
        const char* prefix = XmpSchemaPrefix(schema);
        SCOPED_TRACE(prefix);
        std::set<std::string> exiv2Names;
        // The list ends at an entry whose name is null; a null list leaves the set empty, which
        // the assertion below reports.
        for (const Exiv2::XmpPropertyInfo* info = Exiv2::XmpProperties::propertyList(prefix); info && info->name_;
             ++info)
            exiv2Names.insert(info->name_);
        ASSERT_FALSE(exiv2Names.empty()) << "namespace unknown to Exiv2";

        const XmpPropertyNameSet* names = GetXmpPropertyNameSet(schema);
        for (u32 index = 0; index < names->GetCount(); ++index)
        {
            const char* name = names->NameAt(index);
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(exiv2Names.count(name), 1u) << name;
            ++checked;
        }
    }
    // 296 tags and the name Thumbnails, which has no tag.
    EXPECT_EQ(checked, 297u);
}

// Goes the other way round from the name check: it lets Exiv2 parse a packet and takes the prefix
// and name that it reports as input for the catalogue's lookup.
TEST_F(CatalogueAgainstExiv2, EveryXmpPrefixThatExiv2ReportsFindsItsSchema)
{
    Exiv2::XmpParser::initialize();
    for (u32 schema = 1; schema <= XMP_SCHEMA_COUNT; ++schema)
    {
        const char* prefix = XmpSchemaPrefix(schema);
        const XmpPropertyNameSet* names = GetXmpPropertyNameSet(schema);
        const std::string property = names->NameAt(0);
        SCOPED_TRACE(std::string(prefix) + ":" + property);
        // The packet binds this URI to the prefix "p", so the schema's usual prefix can come back
        // only through Exiv2's own mapping from the URI.
        const std::string ns = Exiv2::XmpProperties::ns(prefix);
        // One simple property per packet, written under the namespace's own URI.
        const std::string packet =
            "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
            "<rdf:Description rdf:about='' xmlns:p='" + ns + "' p:" + property + "='1'/></rdf:RDF></x:xmpmeta>";
        Exiv2::XmpData data;
        ASSERT_EQ(Exiv2::XmpParser::decode(data, packet), 0);
        // Exactly one property was written, so the first datum read below is that property.
        ASSERT_EQ(data.count(), 1);
        const Exiv2::Xmpdatum& datum = *data.begin();
        EXPECT_EQ(XmpSchemaOfPrefix(datum.groupName().c_str()), schema);
        u32 id = 0;
        EXPECT_TRUE(XmpTagIdOfProperty(datum.groupName().c_str(), datum.tagName().c_str(), &id));
        // The low part of the id is the index of the name in its schema's set. It is 0 because the
        // packet uses NameAt(0).
        EXPECT_EQ(id, MakeTagId(IMI_GROUP_XMP, schema, 0));
        // The computed id must also belong to a registered tag, which a known name alone does not
        // guarantee: Thumbnails has none.
        EXPECT_NE(Registry().FindTagById(id), nullptr);
    }
}
