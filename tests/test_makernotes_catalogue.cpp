/*
 * Holds the tag catalogue of the camera makers' notes to fixed counts, names and numbers, so that
 * a lost, added or misplaced row shows up as a failed test. kSubgroups states what each subgroup
 * should contain. The tests walk the registry's tree with Subgroup and TagsOf and compare it with
 * that table, then with id and path lookups, and in the last test with Exiv2's own tag tables.
 * Several totals are sums over the table, so a change to the catalogue means changing a row and
 * the totals together.
 */
#include "MakerNoteCatalogue.h"

#include "CString.h"
#include "ExifGroupMap.h"
#include "ImiVar.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// What one subgroup under /Exif must hold. enumTags and unnamedTags are counted separately within
// tags, so a tag may be in both or in neither and the columns need not add up.
struct SubgroupCounts
{
    u32 id;
    const char* name;
    size_t tags;
    size_t enumTags;
    size_t unnamedTags;
    size_t shortListTexts;  // texts of the lists outside kLongLists
};

// Rows stand in registration order, which is also id order from 12 to 50 without a gap; the order
// test compares row i with the i-th maker-note child. Subgroups without tags keep a row of zeros,
// since they must exist as well.
constexpr SubgroupCounts kSubgroups[] = {
    {12, "CanonMN", 27, 1, 4, 0},        {13, "CanonCS", 42, 23, 11, 123},   {14, "CanonSI", 26, 3, 16, 37},
    {15, "CanonCF", 15, 0, 0, 0},        {16, "CanonPI", 6, 2, 0, 16},       {17, "CanonPaI", 2, 1, 0, 5},
    {18, "FujifilmMN", 30, 17, 0, 55},   {19, "MinoltaMN", 18, 5, 0, 25},    {20, "Minolta5DCS", 26, 14, 0, 63},
    {21, "Minolta7DCS", 24, 13, 0, 57},  {22, "MinoltaOldCS", 0, 0, 0, 0},   {23, "MinoltaNewCS", 50, 27, 0, 109},
    {24, "Nikon1MN", 16, 0, 1, 0},       {25, "Nikon2MN", 12, 5, 4, 24},     {26, "Nikon3MN", 86, 12, 5, 82},
    {27, "Nikon Preview", 0, 0, 0, 0},   {28, "OlympusMN", 86, 13, 23, 34},  {29, "Olympus2MN", 0, 0, 0, 0},
    {30, "OlympusCsMN", 42, 21, 0, 90},  {31, "OlympusEqMN", 23, 2, 0, 11},  {32, "OlympusRdMN", 14, 5, 0, 22},
    {33, "OlimpusRd2MN", 23, 8, 0, 27},  {34, "OlympusIpMN", 48, 4, 0, 9},   {35, "OlympusFiMN", 19, 4, 0, 8},
    {36, "OlympusFe1MN", 1, 0, 0, 0},    {37, "OlympusFe2MN", 0, 0, 0, 0},   {38, "OlympusFe3MN", 0, 0, 0, 0},
    {39, "OlympusFe4MN", 0, 0, 0, 0},    {40, "OlympusFe5MN", 0, 0, 0, 0},   {41, "OlympusFe6MN", 0, 0, 0, 0},
    {42, "OlympusFe7MN", 0, 0, 0, 0},    {43, "OlympusFe8MN", 0, 0, 0, 0},   {44, "OlympusFe9MN", 0, 0, 0, 0},
    {45, "OlympusRiMN", 36, 1, 0, 12},   {46, "PanasonicMN", 50, 19, 6, 70}, {47, "PanasonicRawMN", 23, 0, 0, 0},
    {48, "PentaxMN", 73, 30, 0, 142},    {49, "SigmaMN", 12, 0, 0, 0},       {50, "SonyMN", 9, 0, 9, 0},
};

// Gives the children in registration order, repeated ids included. The downcast is unchecked: it
// holds as long as a subgroup has only tags as children, which SubgroupsHoldTheirTagsListsAndTexts
// asserts with IsKindOf.
std::vector<CTagsRegNodeTag*> TagsOf(const CTagsRegNodeContainer* subgroup)
{
    std::vector<CTagsRegNodeTag*> tags;
    for (size_t i = 0; i < subgroup->GetChildCount(); ++i)
        tags.push_back(static_cast<CTagsRegNodeTag*>(subgroup->GetChildAt(i)));
    return tags;
}

bool IsUnnamed(const CTagsRegNodeTag* tag)
{
    return std::string(tag->GetName()).compare(0, 2, "0x") == 0;
}

} // namespace

TEST_F(MakerNoteCatalogueTest, SubgroupsStandInOrderUnderExif)
{
    const auto* exif = static_cast<CTagsRegNodeContainer*>(Registry().FindNodeByPath("/Exif"));
    ASSERT_NE(exif, nullptr);
    std::vector<u32> order;
    // /Exif has other subgroups too, with ids outside 12 to 50; they are passed over here.
    for (size_t i = 0; i < exif->GetChildCount(); ++i)
        if (exif->GetChildAt(i)->GetId() >= 12 && exif->GetChildAt(i)->GetId() <= 50)
            order.push_back(exif->GetChildAt(i)->GetId());
    ASSERT_EQ(order.size(), std::size(kSubgroups));
    for (size_t i = 0; i < order.size(); ++i)
    {
        const SubgroupCounts& expected = kSubgroups[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(order[i], expected.id);
        const CString path = CString("/Exif/") + expected.name;
        // A path to a subgroup gives its group key: OlimpusRd2MN, id 33, gives 0x0221.
        EXPECT_EQ(Registry().TagIdFromPath(path), MakeGroupKey(IMI_GROUP_EXIF, expected.id));
        EXPECT_EQ(Subgroup(expected.id)->GetDescription(), "");
    }
    // Building balanced its pushes.
    EXPECT_EQ(Registry().GetCurrentGroup(), Registry().GetRoot());
}

TEST_F(MakerNoteCatalogueTest, SubgroupsHoldTheirTagsListsAndTexts)
{
    size_t tags = 0, enumTags = 0, unnamed = 0, emptySubgroups = 0;
    for (const SubgroupCounts& expected : kSubgroups)
    {
        SCOPED_TRACE(expected.name);
        const CTagsRegNodeContainer* subgroup = Subgroup(expected.id);
        ASSERT_NE(subgroup, nullptr);
        size_t enums = 0, unnamedHere = 0, texts = 0;
        for (const CTagsRegNodeTag* tag : TagsOf(subgroup))
        {
            // Enum tags pass this check as well; the IsA check that follows picks them out, and
            // only then is the cast to CTagsRegNodeEnum made.
            ASSERT_TRUE(tag->IsKindOf(&CTagsRegNodeTag::ClassInfo)) << tag->GetName();
            unnamedHere += IsUnnamed(tag);
            if (!tag->IsA(&CTagsRegNodeEnum::ClassInfo))
                continue;
            ++enums;
            const auto* list = static_cast<const CTagsRegNodeEnum*>(tag);
            EXPECT_GT(list->GetValueCount(), 0u) << tag->GetName();
            if (!IsLongList(CTagsRegistryServer::TagIdOfNode(tag)))
                texts += list->GetValueCount();
        }
        EXPECT_EQ(subgroup->GetChildCount(), expected.tags);
        EXPECT_EQ(enums, expected.enumTags);
        EXPECT_EQ(unnamedHere, expected.unnamedTags);
        EXPECT_EQ(texts, expected.shortListTexts);
        tags += subgroup->GetChildCount();
        enumTags += enums;
        unnamed += unnamedHere;
        emptySubgroups += subgroup->GetChildCount() == 0;
    }
    // Column sums of kSubgroups. Unnamed tags, for one: 4 + 11 + 16 + 1 + 4 + 5 + 23 + 6 + 9 = 79.
    EXPECT_EQ(tags, 839u);
    EXPECT_EQ(enumTags, 230u);
    EXPECT_EQ(unnamed, 79u);
    EXPECT_EQ(emptySubgroups, 11u);
}

TEST_F(MakerNoteCatalogueTest, ExifHoldsAllItsSubgroupsTagsAndShortListTexts)
{
    const auto* exif = static_cast<CTagsRegNodeContainer*>(Registry().FindNodeByPath("/Exif"));
    ASSERT_NE(exif, nullptr);
    size_t tags = 0, enumTags = 0, emptySubgroups = 0, shortListTexts = 0;
    for (size_t i = 0; i < exif->GetChildCount(); ++i)
    {
        const auto* subgroup = static_cast<const CTagsRegNodeContainer*>(exif->GetChildAt(i));
        emptySubgroups += subgroup->GetChildCount() == 0;
        for (const CTagsRegNodeTag* tag : TagsOf(subgroup))
        {
            ++tags;
            if (!tag->IsA(&CTagsRegNodeEnum::ClassInfo))
                continue;
            ++enumTags;
            if (!IsLongList(CTagsRegistryServer::TagIdOfNode(tag)))
                shortListTexts += static_cast<const CTagsRegNodeEnum*>(tag)->GetValueCount();
        }
    }
    // Besides the 39 maker-note subgroups there are 11 others, which bring 1080 - 839 = 241 tags,
    // 273 - 230 = 43 enum tags and 16 - 11 = 5 empty subgroups. The 1021 texts below are the sum
    // of the last column of kSubgroups.
    EXPECT_EQ(exif->GetChildCount(), 50u);
    EXPECT_EQ(tags, 1080u);
    EXPECT_EQ(enumTags, 273u);
    EXPECT_EQ(emptySubgroups, 16u);
    // The standard lists and the maker-note lists given in full.
    EXPECT_EQ(shortListTexts, 255u + 1021u);
}

TEST_F(MakerNoteCatalogueTest, TypesAddUpToTheMakerNoteShare)
{
    // Maps a type number to its count of tags. The eight counts add up to 839, the tag total, and
    // comparing whole maps also fails on a type that is not listed.
    const std::map<u32, size_t> expected = {{1, 11}, {2, 75}, {3, 457}, {4, 117},
                                            {5, 22}, {7, 109}, {9, 33}, {10, 15}};
    std::map<u32, size_t> types;
    for (const SubgroupCounts& subgroup : kSubgroups)
        for (const CTagsRegNodeTag* tag : TagsOf(Subgroup(subgroup.id)))
            ++types[tag->GetType()];
    EXPECT_EQ(types, expected);
}

TEST_F(MakerNoteCatalogueTest, EveryTagHasNoFlagsNoCountsAndNoTitle)
{
    for (const SubgroupCounts& subgroup : kSubgroups)
        for (const CTagsRegNodeTag* tag : TagsOf(Subgroup(subgroup.id)))
        {
            SCOPED_TRACE(std::string(subgroup.name) + "/" + tag->GetName());
            EXPECT_EQ(tag->GetFlags(), 0u);
            EXPECT_EQ(tag->GetMinCount(), 0u);
            EXPECT_EQ(tag->GetMaxCount(), 0u);
            EXPECT_EQ(tag->GetTitle(), "");
        }
}

TEST_F(MakerNoteCatalogueTest, UnnamedTagsAreNamedByTheirOwnNumber)
{
    for (const SubgroupCounts& subgroup : kSubgroups)
        for (const CTagsRegNodeTag* tag : TagsOf(Subgroup(subgroup.id)))
        {
            SCOPED_TRACE(std::string(subgroup.name) + "/" + tag->GetName());
            if (IsUnnamed(tag))
            {
                CString name;
                // GetId is the number within the subgroup, not the full id: the tag 0x020C00B5 has
                // the id 0xb5 and must be called 0x00b5, four lowercase digits with leading zeros.
                name.Format("0x%04x", tag->GetId());
                EXPECT_EQ(CString(tag->GetName()), name);
                EXPECT_EQ(tag->GetDescription(), "Unknown");
            }
            else
            {
                // Descriptions of named tags come from Exiv2 when they are asked for.
                EXPECT_EQ(tag->GetDescription(), "");
            }
        }
}

TEST_F(MakerNoteCatalogueTest, PathsResolveExactlyAsTheNamesAreWritten)
{
    struct PathCase
    {
        const char* path;
        // 0 means the path leads nowhere. Otherwise the id packs group, subgroup and tag number:
        // 0x021A008A is group 2, subgroup 0x1A = 26 (Nikon3MN), tag 0x008A. A path to a subgroup
        // has only the first two, as in 0x0221.
        u32 id;
    };
    // Near misses stand beside names that resolve: a dropped blank at the end, another spelling or
    // a closed-up word gives 0. FreeMemoryCardImages belongs to two rows, 0x0037 and 0x0054, and
    // the path gives the later one.
    constexpr PathCase kCases[] = {
        {"/Exif/Nikon3MN/AutoBracketRelease ", 0x021A008A},
        {"/Exif/Nikon3MN/AutoBracketRelease", 0},
        {"/Exif/Nikon3MN/NEFCompression ", 0x021A0093},
        {"/Exif/Nikon3MN/HighISONoiseReduction ", 0x021A00B1},
        {"/Exif/Nikon3MN/HighISONoiseReduction", 0},
        {"/Exif/Minolta5DCS/FreeMemoryCardImages", 0x02140054},
        {"/Exif/PentaxMN/Frame number", 0x02300029},
        {"/Exif/PentaxMN/FrameNumber", 0},
        {"/Exif/PentaxMN/WhiteBallance", 0x02300019},
        {"/Exif/PentaxMN/WhiteBalance", 0},
        {"/Exif/PentaxMN/HighISONoiseReduction", 0x02300071},
        {"/Exif/OlimpusRd2MN/PM_BWFilter", 0x02210110},
        {"/Exif/OlimpusRd2MN/PMPictureTone", 0x02210111},
        {"/Exif/OlimpusRd2MN", 0x0221},
        {"/Exif/OlympusRd2MN", 0},
        {"/Exif/Nikon Preview", 0x021B},
        {"/Exif/CanonMN/ModelID", 0x020C0010},
        {"/Exif/CanonMN/LensInfo1D", 0x020C000D},
        {"/Exif/CanonMN/0x00b5", 0x020C00B5},  // a component with a digit is read as an id
        {"/Exif/PanasonicMN/MakerNoteVersion", 0x022E8000},
        {"/Exif/PanasonicMN/BabyAge2", 0x022E8010},
        {"/Exif/PanasonicRawMN/GPSTag", 0x022F8825},
        {"/Exif/SigmaMN/AutoBracket", 0x02310019},
        {"/Exif/OlympusFe1MN/BodyFirmwareVersion", 0x02240100},
    };
    for (const PathCase& c : kCases)
        EXPECT_EQ(Registry().TagIdFromPath(c.path), c.id) << '"' << c.path << '"';
}

TEST_F(MakerNoteCatalogueTest, PanasonicTagsUsePanasonicNumbers)
{
    // Registered as 0x08xx these would never meet a tag of a file.
    constexpr std::pair<u32, u32> kNumbers[] = {{0x8000, 0x0800}, {0x8001, 0x0801}, {0x8004, 0x0804},
                                                {0x8005, 0x0805}, {0x8006, 0x0806}, {0x8010, 0x0810}};
    for (const auto& [panasonic, dropped] : kNumbers)
    {
        EXPECT_NE(Registry().FindTagById(MakeTagId(IMI_GROUP_EXIF, 46, panasonic)), nullptr) << std::hex << panasonic;
        EXPECT_EQ(Registry().FindTagById(MakeTagId(IMI_GROUP_EXIF, 46, dropped)), nullptr) << std::hex << dropped;
    }
}

TEST_F(MakerNoteCatalogueTest, RepeatedIdFindsTheLaterRowAndBothIterate)
{
    const CTagsRegNodeContainer* nikon2 = Subgroup(25);
    ASSERT_EQ(nikon2->GetChildCount(), 12u);
    EXPECT_EQ(nikon2->GetChildAt(0)->GetId(), 2u);
    EXPECT_EQ(nikon2->GetChildAt(1)->GetId(), 2u);
    // The second row with id 2 takes over the lookup by id, while the first is still reached by
    // index. In 0x02190002 the 0x19 is subgroup 25.
    EXPECT_EQ(nikon2->FindChildById(2), nikon2->GetChildAt(1));
    EXPECT_EQ(Registry().FindTagById(0x02190002), nikon2->GetChildAt(1));
}

TEST_F(MakerNoteCatalogueTest, RepeatedNameFindsTheLaterRowAndTheEarlierByIdOnly)
{
    const CTagsRegNodeContainer* minolta5d = Subgroup(20);
    // The two rows share a name but not an id, so each can be found by id and only the name lookup
    // has to choose.
    CTagsRegNode* earlier = minolta5d->FindChildById(0x0037);
    CTagsRegNode* later = minolta5d->FindChildById(0x0054);
    ASSERT_NE(earlier, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_STREQ(earlier->GetName(), "FreeMemoryCardImages");
    EXPECT_STREQ(later->GetName(), "FreeMemoryCardImages");
    EXPECT_EQ(minolta5d->FindChildByName("FreeMemoryCardImages"), later);
}

TEST_F(MakerNoteCatalogueTest, SonyHoldsNineUnnamedUndefinedTags)
{
    const std::vector<CTagsRegNodeTag*> tags = TagsOf(Subgroup(50));
    ASSERT_EQ(tags.size(), 9u);
    for (const CTagsRegNodeTag* tag : tags)
    {
        EXPECT_TRUE(IsUnnamed(tag)) << tag->GetName();
        EXPECT_EQ(tag->GetType(), IMI_TYPE_UNDEFINED);
    }
}

TEST_F(MakerNoteCatalogueTest, OnlySevenSubgroupsRegisterOutOfNumericOrder)
{
    // The subgroups whose numbers fall somewhere in registration order. A listed subgroup that
    // turns out sorted fails as well, so the list must match exactly.
    const std::set<std::string> unordered = {"CanonMN",   "CanonCS",     "CanonSI", "Nikon2MN",
                                             "OlympusMN", "PanasonicMN", "PentaxMN"};
    for (const SubgroupCounts& subgroup : kSubgroups)
    {
        std::vector<u32> numbers;
        for (const CTagsRegNodeTag* tag : TagsOf(Subgroup(subgroup.id)))
            numbers.push_back(tag->GetId());
        // is_sorted accepts equal neighbours, so the doubled id 2 at the start of Nikon2MN is not
        // what puts it on the list. Empty subgroups count as sorted.
        EXPECT_EQ(std::is_sorted(numbers.begin(), numbers.end()), unordered.count(subgroup.name) == 0)
            << subgroup.name;
    }
}

// Exiv2 knows the same tags by number, apart from a few it lacks.
TEST_F(MakerNoteCatalogueTest, TagNumbersAreThoseExiv2Knows)
{
    // Full ids, since a tag number alone can occur in several subgroups. The list is checked in
    // both directions: a tag on it must be missing from Exiv2's table, any other must be there.
    const std::set<u32> unknownToExiv2 = {0x020C0090, 0x02329001, 0x02329002, 0x02329003, 0x02329004,
                                          0x02329005, 0x02329006, 0x02329007, 0x02329008};
    // Exiv2 names these differently; the catalogue keeps its own names.
    const std::set<u32> renamed = {
        0x020C0003, 0x020C000A, 0x020C000D, 0x020C000F, 0x020C0093, 0x020C0095, 0x020C00A0, 0x020C00A9,
        0x0214001F, 0x02150015, 0x02170008, 0x02170014, 0x0217001B, 0x02170024, 0x0217002B, 0x021A000C,
        0x021A0088, 0x021A008C, 0x021A0096, 0x021A0097, 0x021A00A6, 0x021A00B7, 0x021A0E1D, 0x021C0207,
        0x021C0404, 0x022E0033, 0x02300019, 0x0230001A, 0x02300029,
    };
    size_t known = 0;
    for (const SubgroupCounts& subgroup : kSubgroups)
    {
        const char* group = ExifGroupNameOfSubgroup(subgroup.id);
        ASSERT_NE(group, nullptr) << subgroup.name;
        std::map<u32, std::string> exiv2Names;
        // Exiv2 ends its tag tables with the number 0xFFFF; the test for null covers a group
        // without a table.
        for (const Exiv2::TagInfo* info = Exiv2::ExifTags::tagList(group); info && info->tag_ != 0xFFFF; ++info)
            exiv2Names[info->tag_] = info->name_;
        for (const CTagsRegNodeTag* tag : TagsOf(Subgroup(subgroup.id)))
        {
            const u32 id = CTagsRegistryServer::TagIdOfNode(tag);
            SCOPED_TRACE(std::string(subgroup.name) + "/" + tag->GetName());
            const auto found = exiv2Names.find(tag->GetId());
            if (unknownToExiv2.count(id))
            {
                EXPECT_EQ(found, exiv2Names.end());
                continue;
            }
            ASSERT_NE(found, exiv2Names.end());
            ++known;
            // Unnamed tags count as known by their number, but their names are not compared.
            if (IsUnnamed(tag))
                continue;
            // Three Nikon names end in a blank of their own.
            CString name(tag->GetName());
            name.TrimRight();
            // Both sides are truth values: the names must be equal exactly when the id is not in
            // renamed. WhiteBallance, 0x02300019, is in it, so an equal name from Exiv2 would
            // fail.
            EXPECT_EQ(found->second == name.Str(), renamed.count(id) == 0) << found->second;
        }
    }
    // 839 tags less the 9 in unknownToExiv2.
    EXPECT_EQ(known, 830u);
}
