/*
 * Checks the XMP part of the catalogue, which is held in two structures that have to agree: the
 * registry tree of display names and one set of property names per schema. They are tied by
 * number, since the low half of a tag's id is its property's index in the schema's set. The
 * fixture tests compare both with constant tables and follow properties to ids and back. The tests
 * on a local set cover storing, replacing and resetting names.
 */
#include "CatalogueFixture.h"

#include "ImiVar.h"
#include "XmpPropertyNameSet.h"

#include <string>

namespace {

using XmpCatalogue = CatalogueTest;

// Expected counts for one schema. names counts its property name set and tags its registered tags;
// they differ only for xmp, 11 against 10, because Thumbnails has an index but no tag. lists is
// how many of the tags are arrays.
struct SchemaRow
{
    const char* displayName;
    const char* prefix;
    size_t names;
    size_t tags;
    size_t lists;
};

// In schema number order, 1 to 16.
constexpr SchemaRow kSchemas[] = {
    {"Dublin Core Schema", "dc", 15, 15, 12},
    {"Xmp", "xmp", 11, 10, 2},
    {"Rights Management", "xmpRights", 5, 5, 2},
    {"Media Management", "xmpMM", 16, 16, 0},
    {"Job Information", "xmpBJ", 1, 1, 0},
    {"Text Appearing", "xmpTPg", 5, 5, 1},
    {"Adobe Dynamic Media Group", "xmpDM", 57, 57, 0},
    {"Adobe PDF documents", "pdf", 3, 3, 0},
    {"Adobe Photoshop", "photoshop", 14, 14, 0},
    {"Camera Raw Schema", "crs", 41, 41, 0},
    {"Tiff", "tiff", 25, 25, 8},
    {"Exif", "exif", 78, 78, 5},
    {"Additional Exif Properties", "aux", 2, 2, 0},
    {"Iptc", "iptc", 14, 14, 0},
    {"DigiKam Photo Management", "digiKam", 1, 1, 1},
    {"Microsoft Photo", "MicrosoftPhoto_1_", 9, 9, 2},
};

// One lookup by exact property name. The index is also the low half of the tag id: CropLeft has 13
// in schema 10, so its tag is 0x040A000D.
struct LookupRow
{
    u32 schema;
    const char* name;
    int index; // -1: absent
};

constexpr LookupRow kLookups[] = {
    {1, "subject", 12},       {1, "Subject", -1},      {1, "contributor", 0},  {1, "type", 14},
    {2, "Thumbnails", 10},    {2, "Rating", 9},        {3, "WebStatement", 4}, {5, "JobRef", 0},
    {10, "CropTop", 12},      {10, "CropLeft", 13},    {10, "CropUnits", 19},  {10, "Exposure", 20},
    {12, "ExposureTime", 17}, {12, "WhiteBalance", 77}, {14, "CiAdrRegion", 4}, {15, "TagsList", 0},
    {16, "Rating", 8},        {16, "rating", -1},      {7, "nosuchname", -1},  {1, "", -1},
};

// A path built from display names and the id it gives, with 0 for a path that does not resolve.
struct XmpPathRow
{
    const char* path;
    u32 id;
};

// Names match character for character: Audio Channel Type resolves only with its trailing tab, and
// Refefrence is the registered spelling. The last part is the display text, not the property name:
// Rating Percent leads to schema 16, index 8, whose property is Rating. A slash inside a name is
// taken as a separator, so Contact Info-State/Province gives 0.
constexpr XmpPathRow kXmpPaths[] = {
    {"/Xmp/Dublin Core Schema/Subject", 0x0401000C},
    {"/Xmp/Rights Management/Web Statement", 0x04030004},
    {"/Xmp/Xmp/Rating", 0x04020009},
    {"/Xmp/Microsoft Photo/Rating Percent", 0x04100008},
    {"/Xmp/Camera Raw Schema/Crop Left", 0x040A000D},
    {"/Xmp/Adobe Dynamic Media Group/introTime", 0x04070013},
    {"/Xmp/Adobe Dynamic Media Group/Audio Channel Type\t", 0x04070005},
    {"/Xmp/Adobe Dynamic Media Group/Audio Channel Type", 0},
    {"/Xmp/Exif/GPS Destination Distance Refefrence", 0x040C0023},
    {"/Xmp/Exif/ISOSpeedRatings", 0x040C0037},
    {"/Xmp/Iptc/Contact Info-State/Province", 0},
    {"/Xmp/Iptc/Contact Info-City", 0x040E0000},
};

} // namespace

TEST_F(XmpCatalogue, RegistersSixteenSchemasInNumberOrder)
{
    CTagsRegNodeContainer* xmp = Container("/Xmp");
    ASSERT_NE(xmp, nullptr);
    EXPECT_EQ(xmp->GetId(), 4u);
    EXPECT_EQ(xmp->GetDescription(), "");
    // Children and table rows are both indexed by number - 1 below, so the counts have to match
    // before the loop starts.
    ASSERT_EQ(xmp->GetChildCount(), std::size(kSchemas));
    size_t allTags = 0;
    size_t allLists = 0;
    for (u32 number = 1; number <= XMP_SCHEMA_COUNT; ++number)
    {
        const SchemaRow& row = kSchemas[number - 1];
        SCOPED_TRACE(row.displayName);
        CTagsRegNode* subgroup = xmp->GetChildAt(number - 1);
        EXPECT_EQ(subgroup->GetId(), number);
        EXPECT_STREQ(subgroup->GetName(), row.displayName);
        EXPECT_EQ(subgroup->GetDescription(), "");

        const std::vector<CTagsRegNodeTag*> tags = TagsOf(("/Xmp/" + std::string(row.displayName)).c_str());
        size_t lists = 0;
        for (CTagsRegNodeTag* tag : tags)
        {
            EXPECT_TRUE(tag->GetType() == IMI_TYPE_XMPTEXT || tag->GetType() == IMI_TYPE_XMPARRAY);
            EXPECT_EQ(tag->GetFlags(), 0u);
            EXPECT_EQ(tag->GetMinCount(), 0u);
            EXPECT_EQ(tag->GetMaxCount(), 0u);
            lists += tag->GetType() == IMI_TYPE_XMPARRAY;
        }
        EXPECT_EQ(tags.size(), row.tags);
        EXPECT_EQ(lists, row.lists);
        EXPECT_EQ(GetXmpPropertyNameSet(number)->GetCount(), row.names);
        allTags += tags.size();
        allLists += lists;
    }
    // The totals are the sums of the tags and lists columns above, so a changed row has to be
    // accounted for here as well.
    EXPECT_EQ(allTags, 296u);
    EXPECT_EQ(allLists, 33u);
}

TEST_F(XmpCatalogue, EveryTagIsNumberedByItsPropertysIndex)
{
    for (u32 number = 1; number <= XMP_SCHEMA_COUNT; ++number)
    {
        const XmpPropertyNameSet* names = GetXmpPropertyNameSet(number);
        CTagsRegNodeContainer* subgroup = static_cast<CTagsRegNodeContainer*>(Registry().FindNodeByIds(2, 4, number));
        ASSERT_NE(subgroup, nullptr);
        u32 previous = 0;
        for (size_t i = 0; i < subgroup->GetChildCount(); ++i)
        {
            CTagsRegNode* tag = subgroup->GetChildAt(i);
            SCOPED_TRACE(tag->GetName());
            // Goes from id to name, and below from the name back to the index, so the set has to
            // agree with the registry in both directions.
            const char* name = names->NameAt(tag->GetId());
            ASSERT_NE(name, nullptr);
            u16 index = 0;
            ASSERT_TRUE(names->Lookup(name, &index));
            EXPECT_EQ(index, tag->GetId());
            // Registration follows the index order.
            if (i > 0)
            {
                // The first tag is left out because its id may be 0, the same as the starting
                // value of previous.
                EXPECT_GT(tag->GetId(), previous);
            }
            previous = tag->GetId();
        }
    }
}

TEST_F(XmpCatalogue, NameSetsLookUpExactNames)
{
    for (const LookupRow& row : kLookups)
    {
        SCOPED_TRACE(std::to_string(row.schema) + " " + row.name);
        const XmpPropertyNameSet* names = GetXmpPropertyNameSet(row.schema);
        const size_t before = names->GetCount();
        // A marker that no row uses as an index. It has to survive a failed lookup, since the out
        // parameter is written only on success.
        u16 index = 0xBEEF;
        EXPECT_EQ(names->Lookup(row.name, &index), row.index >= 0 ? TRUE : FALSE);
        EXPECT_EQ(index, row.index >= 0 ? row.index : 0xBEEF);
        // A lookup never adds a name.
        EXPECT_EQ(names->GetCount(), before);
        EXPECT_EQ(names->Lookup(row.name, &index), row.index >= 0 ? TRUE : FALSE);
    }
}

TEST_F(XmpCatalogue, ThumbnailsHasAnIndexButNoTag)
{
    // The eleven names of schema 2 have indices 0 to 10, so Thumbnails is the last one and 11 is
    // past the end.
    const XmpPropertyNameSet* names = GetXmpPropertyNameSet(2);
    EXPECT_STREQ(names->NameAt(10), "Thumbnails");
    EXPECT_EQ(Registry().FindTagById(0x0402000A), nullptr);
    EXPECT_EQ(names->NameAt(11), nullptr);
}

TEST_F(XmpCatalogue, PathsUseTheDisplayTexts)
{
    for (const XmpPathRow& row : kXmpPaths)
    {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(Registry().TagIdFromPath(row.path), row.id);
    }
    // Reached by id only: its name holds a slash.
    CTagsRegNodeTag* region = Registry().FindTagById(0x040E0004);
    ASSERT_NE(region, nullptr);
    EXPECT_STREQ(region->GetName(), "Contact Info-State/Province");
}

TEST_F(XmpCatalogue, DescriptionsAreTheQuotedOnes)
{
    EXPECT_EQ(Registry().FindTagByPath("/Xmp/Exif/Exposure Time")->GetDescription(),
              "EXIF tag 33434, 0x829A. Exposure time in seconds.");
    EXPECT_EQ(Registry().FindTagByPath("/Xmp/Microsoft Photo/Rating Percent")->GetDescription(), "Rating Percent");
    EXPECT_EQ(Registry().FindTagByPath("/Xmp/Microsoft Photo/Lens Model")->GetDescription(), "Lens Model");
    EXPECT_EQ(Registry().FindTagByPath("/Xmp/Dublin Core Schema/Subject")->GetDescription(), "");
}

TEST(XmpSchemaPrefixes, MapPrefixesToSchemas)
{
    // Stops before schema 16, whose prefix does not map back to the table's text: XmpSchemaPrefix
    // gives its short form.
    for (u32 number = 1; number < XMP_SCHEMA_COUNT; ++number)
    {
        SCOPED_TRACE(kSchemas[number - 1].prefix);
        EXPECT_EQ(XmpSchemaOfPrefix(kSchemas[number - 1].prefix), number);
        EXPECT_STREQ(XmpSchemaPrefix(number), kSchemas[number - 1].prefix);
    }
    // Schema 16 in both forms; Exiv2 builds its keys with "MicrosoftPhoto".
    EXPECT_EQ(XmpSchemaOfPrefix("MicrosoftPhoto_1_"), 16u);
    EXPECT_EQ(XmpSchemaOfPrefix("MicrosoftPhoto"), 16u);
    EXPECT_STREQ(XmpSchemaPrefix(16), "MicrosoftPhoto");
    // Exact comparison only.
    EXPECT_EQ(XmpSchemaOfPrefix("DC"), 0u);
    EXPECT_EQ(XmpSchemaOfPrefix("Iptc4xmpCore"), 0u);
    EXPECT_EQ(XmpSchemaOfPrefix("MicrosoftPhoto_1"), 0u);
    EXPECT_EQ(XmpSchemaOfPrefix(""), 0u);
    EXPECT_EQ(XmpSchemaOfPrefix(nullptr), 0u);
    EXPECT_EQ(XmpSchemaPrefix(0), nullptr);
    EXPECT_EQ(XmpSchemaPrefix(17), nullptr);
    EXPECT_EQ(GetXmpPropertyNameSet(0), nullptr);
    EXPECT_EQ(GetXmpPropertyNameSet(17), nullptr);
}

TEST_F(XmpCatalogue, PropertiesMapToTagIdsAndBack)
{
    u32 id = 0;
    EXPECT_TRUE(XmpTagIdOfProperty("MicrosoftPhoto", "Rating", &id));
    EXPECT_EQ(id, 0x04100008u);
    id = 0;
    EXPECT_TRUE(XmpTagIdOfProperty("MicrosoftPhoto_1_", "Rating", &id));
    EXPECT_EQ(id, 0x04100008u);
    EXPECT_TRUE(XmpTagIdOfProperty("dc", "subject", &id));
    EXPECT_EQ(id, 0x0401000Cu);
    // Neither failing call may touch id, so 7 still has to be there after both.
    id = 7;
    EXPECT_FALSE(XmpTagIdOfProperty("dc", "Subject", &id));
    EXPECT_FALSE(XmpTagIdOfProperty("nosuch", "subject", &id));
    EXPECT_EQ(id, 7u);

    const char* prefix = nullptr;
    const char* name = nullptr;
    // This id has no registered tag, yet it still maps to its property.
    EXPECT_TRUE(XmpPropertyOfTagId(0x0402000A, &prefix, &name));
    EXPECT_STREQ(prefix, "xmp");
    EXPECT_STREQ(name, "Thumbnails");
    EXPECT_TRUE(XmpPropertyOfTagId(0x04100008, &prefix, &name));
    EXPECT_STREQ(prefix, "MicrosoftPhoto");
    EXPECT_STREQ(name, "Rating");
    // Both outputs get a text that the four failing calls must leave alone. dc has 15 names,
    // indices 0 to 14, so 0x0401000F asks for the first one past the end.
    prefix = name = "unchanged";
    EXPECT_FALSE(XmpPropertyOfTagId(0x0401000F, &prefix, &name)); // past dc's last index
    EXPECT_FALSE(XmpPropertyOfTagId(0x04110000, &prefix, &name)); // schema 17
    EXPECT_FALSE(XmpPropertyOfTagId(0x0201010F, &prefix, &name)); // an Exif id
    EXPECT_FALSE(XmpPropertyOfTagId(0x0401, &prefix, &name));     // a group key
    EXPECT_STREQ(prefix, "unchanged");
    EXPECT_STREQ(name, "unchanged");
}

TEST(XmpPropertyNameSet, AnEmptySetReportsEveryNameAbsent)
{
    XmpPropertyNameSet names;
    u16 index = 3;
    EXPECT_FALSE(names.Lookup("subject", &index));
    EXPECT_FALSE(names.Lookup(nullptr, &index));
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(names.NameAt(0), nullptr);
    EXPECT_EQ(names.GetCount(), 0u);
}

TEST(XmpPropertyNameSet, StoringANameAgainMovesIt)
{
    XmpPropertyNameSet names;
    names.Reset(3);
    names.Store("a", 0);
    names.Store("b", 1);
    names.Store("a", 2);
    u16 index = 0;
    EXPECT_TRUE(names.Lookup("a", &index));
    EXPECT_EQ(index, 2u);
    // Moving "a" from 0 to 2 leaves index 0 without a name. The count is 2 because it counts
    // names, "a" and "b", and not slots.
    EXPECT_EQ(names.NameAt(0), nullptr);
    EXPECT_STREQ(names.NameAt(2), "a");
    EXPECT_EQ(names.GetCount(), 2u);
    // A name stored under a taken index takes it over.
    names.Store("c", 1);
    EXPECT_FALSE(names.Lookup("b", &index));
    EXPECT_STREQ(names.NameAt(1), "c");
    // Reset empties the set.
    names.Reset(1);
    EXPECT_FALSE(names.Lookup("c", &index));
    EXPECT_EQ(names.GetCount(), 0u);
}

// Needs no fixture, since it fills the shared sets itself. The second fill has to leave them as
// they were, with the count at 78, the figure kSchemas holds for schema 12.
TEST(XmpPropertyNameSet, FillingTwiceGivesTheSameSets)
{
    FillXmpNameSets();
    FillXmpNameSets();
    u16 index = 0;
    EXPECT_TRUE(GetXmpPropertyNameSet(12)->Lookup("GPSVersionID", &index));
    EXPECT_EQ(index, 53u);
    EXPECT_EQ(GetXmpPropertyNameSet(12)->GetCount(), 78u);
}
