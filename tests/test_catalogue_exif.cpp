/*
 * Compares the registered Exif part of the tag catalogue with expected tables written out here,
 * then walks the whole catalogue once. The fixture supplies the registry and the helpers
 * Container, TagsOf and AsEnum, through which the tests reach its nodes. The tables pin order,
 * ids, counts, flags and value texts; other tests compare one subtree with another, or send a tag
 * to its path and back to its id. No test registers or alters a node, so none depends on another
 * having run. Some totals are repeated between tables and tests, so a change to the catalogue can
 * need edits in several places.
 */
#include "CatalogueFixture.h"

#include "ImiVar.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// The position in the table is the expected child index, and the id is stored beside it because
// the two do not run in step: Iop stands at index 2 with id 4, Gps at index 3 with id 3, and
// Image2 at index 45 with id 6.
struct SubgroupRow
{
    u32 id;
    const char* name;
};

// The registration order of the Exif subgroups.
constexpr SubgroupRow kExifSubgroups[] = {
    {1, "Image"},          {2, "Photo"},          {4, "Iop"},           {3, "Gps"},           {5, "Thumbnail"},
    {12, "CanonMN"},       {13, "CanonCS"},       {14, "CanonSI"},      {15, "CanonCF"},      {16, "CanonPI"},
    {17, "CanonPaI"},      {18, "FujifilmMN"},    {19, "MinoltaMN"},    {20, "Minolta5DCS"},  {21, "Minolta7DCS"},
    {22, "MinoltaOldCS"},  {23, "MinoltaNewCS"},  {24, "Nikon1MN"},     {25, "Nikon2MN"},     {26, "Nikon3MN"},
    {27, "Nikon Preview"}, {28, "OlympusMN"},     {29, "Olympus2MN"},   {30, "OlympusCsMN"},  {31, "OlympusEqMN"},
    {32, "OlympusRdMN"},   {33, "OlimpusRd2MN"},  {34, "OlympusIpMN"},  {35, "OlympusFiMN"},  {36, "OlympusFe1MN"},
    {37, "OlympusFe2MN"},  {38, "OlympusFe3MN"},  {39, "OlympusFe4MN"}, {40, "OlympusFe5MN"}, {41, "OlympusFe6MN"},
    {42, "OlympusFe7MN"},  {43, "OlympusFe8MN"},  {44, "OlympusFe9MN"}, {45, "OlympusRiMN"},  {46, "PanasonicMN"},
    {47, "PanasonicRawMN"}, {48, "PentaxMN"},     {49, "SigmaMN"},      {50, "SonyMN"},       {11, "MakerNote"},
    {6, "Image2"},         {7, "SubImage1"},      {8, "SubImage2"},     {9, "SubImage3"},     {10, "SubImage4"},
};

// Expected totals for one subgroup. The texts are summed over its enum tags: Gps has 31 tags, 12
// of them enums, and those 12 share 26 texts.
struct SubgroupCounts
{
    const char* path;
    size_t tags;
    size_t enumTags;
    size_t texts;
};

// The enumTags column adds up to 43 and the texts column to 255. Both sums are asserted again in
// EnumTagsOfTheStandardGroupsNumberFortyThree, so an edited row here needs an edited total there.
constexpr SubgroupCounts kStandardCounts[] = {
    {"/Exif/Image", 108, 7, 64},    {"/Exif/Photo", 57, 17, 101}, {"/Exif/Iop", 5, 0, 0},
    {"/Exif/Gps", 31, 12, 26},      {"/Exif/Thumbnail", 38, 7, 64}, {"/Exif/MakerNote", 2, 0, 0},
    {"/Exif/Image2", 0, 0, 0},      {"/Exif/SubImage1", 0, 0, 0}, {"/Exif/SubImage2", 0, 0, 0},
    {"/Exif/SubImage3", 0, 0, 0},   {"/Exif/SubImage4", 0, 0, 0},
};

// The subgroups with a non-zero tag count in kStandardCounts. Image2 and the SubImage ones hold no
// tags, so a loop over their tags would check nothing.
constexpr const char* kStandardSubgroups[] = {"/Exif/Image", "/Exif/Photo", "/Exif/Iop",
                                              "/Exif/Gps",   "/Exif/Thumbnail", "/Exif/MakerNote"};

// An id of 0 means that the path must not resolve.
struct PathRow
{
    const char* path;
    u32 id;
};

// A tag's id packs group, subgroup and tag number: 0x0201010E is group 2, subgroup 1, tag 0x010E.
// A path that ends at a subgroup packs only the first two, so OlimpusRd2MN, with id 33, gives
// 0x0221, and "/Exif" alone gives 2. Several zero rows sit below the spelling that does resolve:
// Description is found, ImageDescription is not.
constexpr PathRow kPaths[] = {
    {"/Exif", 2},
    {"/Exif/Image/Description", 0x0201010E},
    {"/Exif/Image/ImageDescription", 0},
    {"/Exif/Image/Make", 0x0201010F},
    {"/Exif/Gps/Latitude", 0x02030002},
    {"/Exif/Gps/GPSLatitude", 0},
    {"/Exif/Photo/Aperture", 0x02029202},
    {"/Exif/Photo/ApertureValue", 0},
    {"/Exif/Thumbnail/Make", 0x0205010F},
    {"/Exif/Thumbnail/ProcessingSoftware", 0},
    {"/Exif/OlimpusRd2MN", 0x0221},
    {"/Exif/OlympusRd2MN", 0},
    {"/Exif/Nikon Preview", 0x021B},
    {"/Exif/Image2", 0x0206},
    {"/Exif/SubImage4", 0x020A},
    {"/Exif/MakerNote/ByteOrder", 0x020B0002},
    {"/Exif/Iop/InteroperabilityVersion", 0x02040002},
    {"/Exif/Gps/DateStamp", 0x0203001D},
};

// The path serves twice, to find the tag and as a string compared with PathOf, so it must be
// spelled exactly as NodePath writes it.
struct FlaggedRow
{
    const char* path;
    u32 flags;
    u32 minCount;
    u32 maxCount;
};

// Every standard row whose flags or counts are not 0, 0..0.
constexpr FlaggedRow kFlaggedRows[] = {
    {"/Exif/Image/StripOffsets", 8, 0, 0},
    {"/Exif/Image/SamplesPerPixel", 4, 0, 0},
    {"/Exif/Image/RowsPerStrip", 8, 0, 0},
    {"/Exif/Image/StripByteCounts", 8, 0, 0},
    {"/Exif/Image/SubIFD", 8, 0, 0},
    {"/Exif/Image/JPEGInterchangeFormat", 8, 0, 0},
    {"/Exif/Image/JPEGInterchangeFormatLength", 8, 0, 0},
    {"/Exif/Image/ExifIFD", 8, 0, 0},
    {"/Exif/Image/GpsIFD", 8, 0, 0},
    {"/Exif/Image/PrintIM", 8, 0, 0},
    {"/Exif/Photo/MakerNote", 8, 0, 0},
    {"/Exif/Photo/IopIFD", 8, 0, 0},
    {"/Exif/Photo/CustomRendered", 0, 1, 1},
    {"/Exif/Photo/ExposureMode", 0, 1, 1},
    {"/Exif/Photo/WhiteBalance", 0, 1, 1},
    {"/Exif/Photo/DigitalZoomRatio", 0, 1, 1},
    {"/Exif/Photo/FocalLengthIn35mmFilm", 0, 1, 1},
    {"/Exif/Photo/SceneCaptureType", 0, 1, 1},
    {"/Exif/Photo/GainControl", 0, 1, 1},
    {"/Exif/Photo/Contrast", 0, 1, 1},
    {"/Exif/Photo/Saturation", 0, 1, 1},
    {"/Exif/Photo/Sharpness", 0, 1, 1},
    {"/Exif/Gps/VersionID", 0, 4, 4},
    {"/Exif/Gps/LatitudeRef", 0, 2, 2},
    {"/Exif/Gps/Latitude", 0, 3, 3},
    {"/Exif/Gps/LongitudeRef", 0, 2, 2},
    {"/Exif/Gps/Longitude", 0, 3, 3},
    {"/Exif/Gps/AltitudeRef", 0, 1, 1},
    {"/Exif/Gps/Altitude", 0, 1, 1},
    {"/Exif/Gps/TimeStamp", 0, 3, 3},
    {"/Exif/Gps/DestLatitude", 0, 3, 3},
    {"/Exif/Gps/DestLongitude", 0, 3, 3},
    {"/Exif/Gps/DateStamp", 0, 11, 11},
    {"/Exif/Gps/Differential", 0, 1, 1},
    {"/Exif/Thumbnail/StripOffsets", 8, 0, 0},
    {"/Exif/Thumbnail/SamplesPerPixel", 4, 0, 0},
    {"/Exif/Thumbnail/RowsPerStrip", 8, 0, 0},
    {"/Exif/Thumbnail/StripByteCounts", 8, 0, 0},
    {"/Exif/Thumbnail/SubIFD", 8, 0, 0},
    {"/Exif/Thumbnail/JPEGInterchangeFormat", 8, 0, 0},
    {"/Exif/Thumbnail/JPEGInterchangeFormatLength", 8, 0, 0},
    {"/Exif/Thumbnail/ExifIFD", 8, 0, 0},
    {"/Exif/Thumbnail/GpsIFD", 8, 0, 0},
    {"/Exif/Thumbnail/PrintIM", 8, 0, 0},
    {"/Exif/MakerNote/Offset", 4, 0, 0},
    {"/Exif/MakerNote/ByteOrder", 4, 0, 0},
};

using ExifCatalogue = CatalogueTest;

// Turns the node's path into a std::string so that it can be looked up in the set of listed paths.
// A different spelling would make a listed tag look unlisted and fail the zero checks.
std::string PathOf(const CTagsRegNode* node)
{
    CString path;
    CTagsRegistryServer::NodePath(path, node);
    return path.Str();
}

} // namespace

// The child count is asserted first because the loop asks for a child at each table index; with
// fewer children it would run past the last one.
TEST_F(ExifCatalogue, ExifRegistersItsFiftySubgroupsInOrder)
{
    CTagsRegNodeContainer* exif = Container("/Exif");
    ASSERT_NE(exif, nullptr);
    EXPECT_EQ(exif->GetId(), 2u);
    EXPECT_EQ(exif->GetDescription(), "EXIF metadata");
    ASSERT_EQ(exif->GetChildCount(), std::size(kExifSubgroups));
    for (size_t i = 0; i < std::size(kExifSubgroups); ++i)
    {
        SCOPED_TRACE(kExifSubgroups[i].name);
        CTagsRegNode* subgroup = exif->GetChildAt(i);
        // Subgroups without tags, such as Image2, must be containers too, not merely named nodes.
        EXPECT_TRUE(subgroup->IsA(&CTagsRegNodeContainer::ClassInfo));
        EXPECT_EQ(subgroup->GetId(), kExifSubgroups[i].id);
        EXPECT_STREQ(subgroup->GetName(), kExifSubgroups[i].name);
        EXPECT_EQ(subgroup->GetDescription(), "");
    }
}

TEST_F(ExifCatalogue, GroupsFollowEachOtherUnderTheRoot)
{
    CTagsRegNodeContainer* root = Registry().GetRoot();
    ASSERT_EQ(root->GetChildCount(), 4u);
    EXPECT_STREQ(root->GetChildAt(0)->GetName(), "File");
    EXPECT_STREQ(root->GetChildAt(1)->GetName(), "Exif");
    EXPECT_STREQ(root->GetChildAt(2)->GetName(), "Iptc");
    EXPECT_STREQ(root->GetChildAt(3)->GetName(), "Xmp");
    // After registration the current group has to be the root again; a group left open would show
    // up here.
    EXPECT_EQ(Registry().GetCurrentGroup(), root);
}

// A failed ASSERT inside the loop ends the whole test, while a failed EXPECT lets the remaining
// rows run. Rows of zeros are checked as well: they require the subgroup to exist and to be empty.
TEST_F(ExifCatalogue, StandardSubgroupsHoldTheirTagsAndTexts)
{
    for (const SubgroupCounts& row : kStandardCounts)
    {
        SCOPED_TRACE(row.path);
        CTagsRegNodeContainer* subgroup = Container(row.path);
        ASSERT_NE(subgroup, nullptr);
        std::vector<CTagsRegNodeTag*> tags = TagsOf(row.path);
        EXPECT_EQ(subgroup->GetChildCount(), tags.size()) << "only tags below a subgroup";
        size_t enumTags = 0;
        size_t texts = 0;
        for (CTagsRegNodeTag* tag : tags)
        {
            if (CTagsRegNodeEnum* e = AsEnum(tag))
            {
                ++enumTags;
                texts += e->GetValueCount();
                // An enum without texts adds nothing to the sum, so it is caught here by name
                // instead of only through a wrong total.
                EXPECT_GT(e->GetValueCount(), 0u) << tag->GetName();
            }
        }
        EXPECT_EQ(tags.size(), row.tags);
        EXPECT_EQ(enumTags, row.enumTags);
        EXPECT_EQ(texts, row.texts);
    }
}

// TagIdFromPath is tried at all three levels, group, subgroup and tag, and with names that must
// give 0.
TEST_F(ExifCatalogue, ExifPathsResolveToTheirIds)
{
    for (const PathRow& row : kPaths)
    {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(Registry().TagIdFromPath(row.path), row.id);
    }
    // Ties the packed id to the node: 33 is 0x21, the low byte of the 0x0221 expected for the same
    // path. The other two subgroups resolve although they have no children.
    EXPECT_EQ(Container("/Exif/OlimpusRd2MN")->GetId(), 33u);
    EXPECT_EQ(Container("/Exif/Nikon Preview")->GetChildCount(), 0u);
    EXPECT_EQ(Container("/Exif/Image2")->GetChildCount(), 0u);
}

// Works in two passes. The first checks each listed row and records its path; the second visits
// the tags of the standard subgroups and demands zeros from those not recorded. A tag that gains a
// flag or a count therefore fails until it gets a row in kFlaggedRows.
TEST_F(ExifCatalogue, OnlyTheListedStandardRowsCarryFlagsOrCounts)
{
    std::set<std::string> listed;
    for (const FlaggedRow& row : kFlaggedRows)
    {
        SCOPED_TRACE(row.path);
        CTagsRegNodeTag* tag = Registry().FindTagByPath(row.path);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->GetFlags(), row.flags);
        EXPECT_EQ(tag->GetMinCount(), row.minCount);
        EXPECT_EQ(tag->GetMaxCount(), row.maxCount);
        listed.insert(row.path);
    }
    for (const char* subgroup : kStandardSubgroups)
    {
        for (CTagsRegNodeTag* tag : TagsOf(subgroup))
        {
            const std::string path = PathOf(tag);
            if (listed.count(path))
                continue;
            SCOPED_TRACE(path);
            EXPECT_EQ(tag->GetFlags(), 0u);
            EXPECT_EQ(tag->GetMinCount(), 0u);
            EXPECT_EQ(tag->GetMaxCount(), 0u);
        }
    }
}

// Starts from Thumbnail because its 38 tags are a subset of Image's 108. Each is matched by id,
// then must equal its Image counterpart in name, type, flags, counts, class and texts; only the
// description must be empty.
TEST_F(ExifCatalogue, ThumbnailRepeatsImageRowsWithoutDescriptions)
{
    CTagsRegNodeContainer* image = Container("/Exif/Image");
    size_t lastImagePosition = 0;
    for (CTagsRegNodeTag* thumb : TagsOf("/Exif/Thumbnail"))
    {
        SCOPED_TRACE(thumb->GetName());
        auto* same = static_cast<CTagsRegNodeTag*>(image->FindChildById(thumb->GetId()));
        ASSERT_NE(same, nullptr);
        EXPECT_STREQ(same->GetName(), thumb->GetName());
        EXPECT_EQ(same->GetType(), thumb->GetType());
        EXPECT_EQ(same->GetFlags(), thumb->GetFlags());
        EXPECT_EQ(same->GetMinCount(), thumb->GetMinCount());
        EXPECT_EQ(same->GetMaxCount(), thumb->GetMaxCount());
        EXPECT_EQ(thumb->GetDescription(), "");
        EXPECT_EQ(same->GetClassId(), thumb->GetClassId());
        if (CTagsRegNodeEnum* thumbTexts = AsEnum(thumb))
        {
            CTagsRegNodeEnum* imageTexts = AsEnum(same);
            ASSERT_EQ(thumbTexts->GetValueCount(), imageTexts->GetValueCount());
            // Value positions count from 1 up to and including the value count, since 0 marks the
            // end of a list.
            for (POSITION p = 1; p <= thumbTexts->GetValueCount(); ++p)
            {
                EXPECT_EQ(thumbTexts->GetValue(p), imageTexts->GetValue(p));
                EXPECT_EQ(thumbTexts->GetValueText(p), imageTexts->GetValueText(p));
            }
        }
        // Same relative order as in Image.
        size_t position = 0;
        // The search has no bound of its own; it ends because same was found among the children of
        // image.
        while (image->GetChildAt(position) != same)
            ++position;
        // Equality is allowed so that a first match at position 0 passes against the starting
        // value of 0.
        EXPECT_GE(position, lastImagePosition);
        lastImagePosition = position;
    }
}

// The ids are collected in registration order, which differs from numeric order at the places
// compared below.
TEST_F(ExifCatalogue, ImageKeepsItsNonNumericOrder)
{
    std::vector<u32> order;
    for (CTagsRegNodeTag* tag : TagsOf("/Exif/Image"))
        order.push_back(tag->GetId());
    // Gives the index of an id in that order, or the list's size when the id is absent, so a
    // missing id on the left of a comparison fails it.
    auto positionOf = [&order](u32 id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    EXPECT_LT(positionOf(0x013C), positionOf(0x013B)); // HostComputer before Artist
    EXPECT_LT(positionOf(0xC4A5), positionOf(0x9216)); // PrintIM before TIFFEPStandardID
    EXPECT_LT(positionOf(0xC4A5), positionOf(0x9C9B)); // and before the Windows tags
    EXPECT_LT(positionOf(0xC624), positionOf(0xC623)); // CameraCalibration2 before 1
    EXPECT_EQ(order.front(), 0x000Bu);
    EXPECT_EQ(order.back(), 0xC692u);
}

// The two MakerNote descriptions are compared word for word, and Image's Make serves as the
// example of a tag whose description is empty.
TEST_F(ExifCatalogue, StandardTagsHaveNoQuotedDescriptionExceptTheMakerNoteFacts)
{
    EXPECT_EQ(Registry().FindTagByPath("/Exif/MakerNote/Offset")->GetDescription(),
              "Offset of the makernote from the start of the TIFF header.");
    EXPECT_EQ(Registry().FindTagByPath("/Exif/MakerNote/ByteOrder")->GetDescription(),
              "Byte order used to encode MakerNote tags, 'MM' (big-endian) or 'II' (little-endian).");
    EXPECT_EQ(Registry().FindTagByPath("/Exif/Image/Make")->GetDescription(), "");
}

// Covers hits and misses of the lookup. Texts belong to the tag, not to the value alone: 'K' is
// "Kilometers" for DestDistanceRef but "Kilometers per hour" for SpeedRef.
TEST_F(ExifCatalogue, ValueTextsLookUpByValue)
{
    struct TextRow
    {
        const char* path;
        u32 value;
        const char* text; // null: no text for the value
    };
    // Character values are compared by code, so MeasureMode is looked up with '3', which is 51,
    // and not with the number 3. Lower-case 'n' has no text although 'N' does. Zero is no general
    // "unknown": LightSource has a text for it, Orientation and MeteringMode have none.
    constexpr TextRow kTexts[] = {
        {"/Exif/Gps/LatitudeRef", 'N', "North latitude"},
        {"/Exif/Gps/LatitudeRef", 'S', "South latitude"},
        {"/Exif/Gps/LatitudeRef", 'n', nullptr},
        {"/Exif/Gps/DestLongitudeRef", 'W', "West longitude"},
        {"/Exif/Gps/Status", 'V', "Measurement Interoperability"},
        {"/Exif/Gps/MeasureMode", '3', "3-dimensional measurement"},
        {"/Exif/Gps/DestDistanceRef", 'K', "Kilometers"},
        {"/Exif/Gps/SpeedRef", 'K', "Kilometers per hour"},
        {"/Exif/Image/Orientation", 6, "Rotate 90 CW"},
        {"/Exif/Image/Orientation", 0, nullptr},
        {"/Exif/Image/Orientation", 9, nullptr},
        {"/Exif/Thumbnail/Orientation", 8, "Rotate 270 CW"},
        {"/Exif/Image/YCbCrSubSampling", 513, "YCbCr4:2:2"},
        {"/Exif/Photo/ColorSpace", 65535, "Uncalibrated"},
        {"/Exif/Photo/ColorSpace", 0, nullptr},
        {"/Exif/Photo/MeteringMode", 0, nullptr},
        {"/Exif/Photo/MeteringMode", 255, "Other"},
        {"/Exif/Photo/LightSource", 0, "Auto"},
        {"/Exif/Photo/Flash", 95, "Auto, Fired, Red-eye reduction, Return detected"},
        {"/Exif/Photo/FileSource", 3, "DSC"},
        {"/Exif/Photo/SceneType", 1, "Directly photographed"},
        {"/Exif/Photo/FocalPlaneResolutionUnit", 5, "um"},
    };
    for (const TextRow& row : kTexts)
    {
        SCOPED_TRACE(std::string(row.path) + " " + std::to_string(row.value));
        CTagsRegNodeEnum* tag = AsEnum(Registry().FindTagByPath(row.path));
        ASSERT_NE(tag, nullptr);
        // The preset text shows whether a failed lookup writes to its output. With Orientation 9
        // the call must return 0 and leave "unchanged" in place.
        CString text("unchanged");
        EXPECT_EQ(tag->LookupValueText(row.value, text), row.text ? 1 : 0);
        EXPECT_EQ(text, row.text ? row.text : "unchanged");
    }
}

// Looks at order, which the sums of texts cannot show: Compression must start with value 1, and
// the three direction references must list 'T' before 'M'.
TEST_F(ExifCatalogue, ChoiceListsKeepTheirOrder)
{
    CTagsRegNodeEnum* compression = AsEnum(Registry().FindTagByPath("/Exif/Image/Compression"));
    ASSERT_EQ(compression->GetValueCount(), 27u);
    POSITION first = compression->GetFirstValuePosition();
    EXPECT_EQ(compression->GetValue(first), 1u);
    EXPECT_EQ(compression->GetValueText(first), "Uncompressed");

    for (const char* path : {"/Exif/Gps/TrackRef", "/Exif/Gps/ImgDirectionRef", "/Exif/Gps/DestBearingRef"})
    {
        SCOPED_TRACE(path);
        CTagsRegNodeEnum* ref = AsEnum(Registry().FindTagByPath(path));
        ASSERT_EQ(ref->GetValueCount(), 2u);
        // The position works as a cursor: each GetNextValue call delivers the entry at p and moves
        // p on. After the second of two entries p must be 0, which is how a caller knows to stop.
        POSITION p = ref->GetFirstValuePosition();
        u32 value = 0;
        CString text;
        ref->GetNextValue(p, value, text);
        EXPECT_EQ(value, u32('T'));
        EXPECT_EQ(text, "True direction");
        ref->GetNextValue(p, value, text);
        EXPECT_EQ(value, u32('M'));
        EXPECT_EQ(p, 0u);
    }
}

// Counts over all standard subgroups together: 7 from Image, 17 from Photo, 12 from Gps and 7 from
// Thumbnail make 43, with 64 + 101 + 26 + 64 = 255 texts. Iop and MakerNote add none.
TEST_F(ExifCatalogue, EnumTagsOfTheStandardGroupsNumberFortyThree)
{
    size_t enumTags = 0;
    size_t texts = 0;
    for (const char* subgroup : kStandardSubgroups)
    {
        for (CTagsRegNodeTag* tag : TagsOf(subgroup))
        {
            if (CTagsRegNodeEnum* e = AsEnum(tag))
            {
                ++enumTags;
                texts += e->GetValueCount();
            }
        }
    }
    EXPECT_EQ(enumTags, 43u);
    EXPECT_EQ(texts, 255u);
}

namespace {

// Walks depth first and appends tags in child order, without clearing the vector first. It does
// not descend below a tag, and containers are entered but not collected.
void CollectTags(const CTagsRegNode* node, std::vector<const CTagsRegNode*>& tags)
{
    if (node->IsA(&CTagsRegNodeTag::ClassInfo))
        tags.push_back(node);
    else if (node->IsA(&CTagsRegNodeContainer::ClassInfo))
    {
        const auto* container = static_cast<const CTagsRegNodeContainer*>(node);
        for (size_t i = 0; i < container->GetChildCount(); ++i)
            CollectTags(container->GetChildAt(i), tags);
    }
}

} // namespace

using WholeCatalogue = CatalogueTest;

// Repeated names (Minolta's FreeMemoryCardImages) and XMP names holding "/" among them.
TEST_F(WholeCatalogue, EveryTagsReadablePathLeadsBackToIt)
{
    std::vector<const CTagsRegNode*> tags;
    CollectTags(Registry().GetRoot(), tags);
    // Keeps the test from passing on an empty or barely filled catalogue, where the loop would
    // check little or nothing.
    ASSERT_GT(tags.size(), 1000u);
    size_t numbered = 0;
    for (const CTagsRegNode* tag : tags)
    {
        // The path is held in a local so that the pointers from GetString stay valid through the
        // trace and the lookup.
        const CString path = Registry().ReadablePathOf(tag);
        SCOPED_TRACE(path.GetString());
        EXPECT_EQ(Registry().TagIdFromPath(path.GetString()), CTagsRegistryServer::TagIdOfNode(tag));
        // Find gives a negative result when the text is absent. A path holding "/0x" carries a
        // number in hex, and at least one such path must occur, or that form of the round trip
        // would go untested.
        numbered += path.Find("/0x") >= 0 ? 1 : 0;
    }
    EXPECT_GT(numbered, 0u);
}
