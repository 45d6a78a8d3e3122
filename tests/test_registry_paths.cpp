/*
 * Checks the ways to reach a node of the fixture's registry: by path, by a list of ids, by packed
 * tag id and by iteration. A path is resolved part by part to a node, and the node's position
 * gives its id, so the tests compare both directions and expect them to agree. Failed lookups must
 * give null or 0, however long or odd the path is.
 */
#include "RegistryFixture.h"
#include "TagsRegNodeIterator.h"

#include <string>
#include <vector>

namespace {

struct PathCase
{
    const char* path;
    u32 id;
};

// A tag id packs group, subgroup and tag number: 2, 1 and 271 (0x10F) give 0x0201010F. A group
// inside a group gives the 16-bit key 0x0201, a top group its bare number, the root 0xFFFFFFFF,
// and 0 stands for no node. Parts may be names or numbers, and empty parts between slashes are
// skipped.
constexpr PathCase kPathCases[] = {
    {"/Exif/Image/Make", 0x0201010F},
    {"/2/1/271", 0x0201010F},
    {"/0x2/0x1/0x10f", 0x0201010F},
    {"/0x2/0x1/010", 0x02010008},  // a leading zero reads as octal
    {"Exif/Image/Make", 0x0201010F},
    {"//Exif//Image/Make/", 0x0201010F},
    {"/Exif/Image", 0x0201},
    {"/Exif", 2},
    {"/", 0xFFFFFFFF},
    {"/File/Main/FilePath", 0x01010001},
    {"/File/Main/FileOSType", 0x01010009},
    // Dots and components after a tag name the node they reach, never a made-up id.
    {"/Exif/./Image", 0x0201},
    {"/Exif/Image/../Photo", 0x0202},
    {"/Exif/Image/Make/More", 0x0201010F},
    {"/Exif/Image/Make/./..", 0x0201010F},
    {"/Exif/Photo/ExposureTime", 0x0202829A},
    {"/Exif/Image/../Photo/./ExposureTime", 0x0202829A},
    {"/Exif/Image/Nothing", 0},
    {"/Exif/image/Make", 0},
    {"/..", 0},
    {"/Exif/../..", 0},
    {"", 0},
};

} // namespace

TEST_F(RegistryTest, TagIdFromPathIsTheIdOfTheNamedNode)
{
    for (const PathCase& c : kPathCases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Registry().TagIdFromPath(c.path), c.id);
        // Going through the node must give the same id, so TagIdOfNode has to answer 0 for the
        // rows where nothing is found.
        CTagsRegNode* node = Registry().FindNodeByPath(c.path);
        EXPECT_EQ(CTagsRegistryServer::TagIdOfNode(node), c.id);
    }
}

TEST_F(RegistryTest, LongPathsResolve)
{
    std::string path = "/Exif";
    // Each round goes down into Image and back up, adding 9 characters: 5 + 200 * 9 + 11 = 1816 in
    // the end, with the walk back at Exif before the last two parts.
    for (int i = 0; i < 200; ++i)
        path += "/Image/..";
    path += "/Image/Make";
    ASSERT_GT(path.size(), 260u);
    EXPECT_EQ(Registry().TagIdFromPath(path.c_str()), 0x0201010Fu);
    EXPECT_EQ(Registry().TagIdFromPath((path + std::string(5000, '/') + "x").c_str()), 0x0201010Fu);
}

TEST_F(RegistryTest, HostilePathsGiveNullOrZero)
{
    const std::string huge(100000, 'A');
    const std::string manyDots = [] {
        std::string s;
        for (int i = 0; i < 10000; ++i)
            s += "/..";
        return s;
    }();
    // The literal with Make ends at its zero byte when it becomes a std::string, so it is a good
    // path. The one built with length 6 keeps the zero byte, but c_str() shows the lookup just
    // "/Ex". Since some entries may resolve, the loop accepts an id as long as a node stands
    // behind it.
    const std::vector<std::string> paths{
        "/Exif/99999999999999999999999", "/0xFFFFFFFFFFFFFFFF", "/-1", "/Exif/Image/\xFF\xFE", "/" + huge,
        manyDots, "/Exif/Image/Make\0Model", std::string("/Ex\0if", 6), "/0x", "/Exif/1x5x",
    };
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path.substr(0, 40));
        const u32 id = Registry().TagIdFromPath(path.c_str());
        EXPECT_TRUE(id == 0 || Registry().FindNodeByPath(path.c_str()) != nullptr);
    }
    EXPECT_EQ(Registry().FindNodeByPath(nullptr), nullptr);
    EXPECT_EQ(Registry().TagIdFromPath(nullptr), 0u);
    EXPECT_EQ(Registry().FindTagByPath(("/" + huge).c_str()), nullptr);
}

TEST_F(RegistryTest, FindNodeByPathFillsTheIdsItPasses)
{
    std::vector<u32> ids;
    // The root's own id comes first, so a three-part path fills four entries.
    ASSERT_NE(Registry().FindNodeByPath("/Exif/Image/Make", &ids), nullptr);
    EXPECT_EQ(ids, (std::vector<u32>{0xFFFFFFFF, 2, 1, 0x10F}));
}

TEST_F(RegistryTest, FindTagByPathGivesTagsOnly)
{
    EXPECT_EQ(Registry().FindTagByPath("/Exif/Image"), nullptr);
    CTagsRegNodeTag* make = Registry().FindTagByPath("/Exif/Image/Make");
    ASSERT_NE(make, nullptr);
    EXPECT_STREQ(make->GetName(), "Make");
    EXPECT_NE(Registry().FindTagByPath("/Exif/Image/Orientation"), nullptr);  // enum tags are tags
}

TEST_F(RegistryTest, NodePathRoundTripsForEveryNode)
{
    int visited = 0;
    for (CTagsRegNodeIterator it(Registry().GetRoot(), &CTagsRegNode::ClassInfo); it.IsValid(); it.Next())
    {
        CTagsRegNode* node = it.Current();
        CString path;
        CTagsRegistryServer::NodePath(path, node);
        SCOPED_TRACE(path.GetString());
        const u32 id = Registry().TagIdFromPath(path);
        EXPECT_EQ(id, CTagsRegistryServer::TagIdOfNode(node));
        EXPECT_EQ(Registry().FindNodeByPath(path), node);
        // Groups are passed over here, because FindTagById answers null for a group key such as
        // 0x0201.
        if (IsTagId(id))
        {
            EXPECT_EQ(Registry().FindTagById(id), node);
        }
        ++visited;
    }
    // File, Main and its 9 tags, Exif and its 3 groups, then 4 tags in Image and 1 in Photo: 20
    // nodes. The iterator does not visit the root it starts from, which is why the root's path is
    // checked separately.
    EXPECT_EQ(visited, 1 + 1 + 9 + 1 + 3 + 4 + 1);
    CString rootPath;
    CTagsRegistryServer::NodePath(rootPath, Registry().GetRoot());
    EXPECT_EQ(rootPath, "/dbroot");
}

TEST_F(RegistryTest, FindNodeByIdsWalksFromTheRoot)
{
    CTagsRegistryServer& r = Registry();
    // The first argument is the number of ids that follow.
    EXPECT_EQ(r.FindNodeByIds(3, 2u, 1u, 271u), r.FindNodeByPath("/Exif/Image/Make"));
    EXPECT_EQ(r.FindNodeByIds(2, 2u, 1u), r.FindNodeByPath("/Exif/Image"));
    EXPECT_EQ(r.FindNodeByIds(1, 2u), r.FindNodeByPath("/Exif"));
    EXPECT_EQ(r.FindNodeByIds(3, 2u, 9u, 271u), nullptr);
    EXPECT_EQ(r.FindNodeByIds(3, 7u, 1u, 1u), nullptr);
    // A walk that reaches a tag early returns it.
    EXPECT_EQ(r.FindNodeByIds(4, 2u, 1u, 271u, 5u), r.FindNodeByPath("/Exif/Image/Make"));
    // Three misses: a tag number absent from Image, a group key instead of a tag id, and a group
    // 0xFF that does not exist.
    EXPECT_EQ(r.FindTagById(0x0201FFFF), nullptr);
    EXPECT_EQ(r.FindTagById(0x0201), nullptr);
    EXPECT_EQ(r.FindTagById(0xFF01010F), nullptr);
}

TEST(TagIds, FormsOfAnId)
{
    // The size of the number tells the form: tag ids use the upper 16 bits, group keys only the
    // lower 16 with a non-zero high byte, and bare group numbers fit the low byte. A part the form
    // lacks reads as -1, so 4 has no subgroup and 0x0201 no tag number.
    EXPECT_TRUE(IsTagId(0x0201010F));
    EXPECT_FALSE(IsTagId(0xFFFF));
    EXPECT_TRUE(IsGroupKey(0x0201));
    EXPECT_FALSE(IsGroupKey(0x0002));
    EXPECT_TRUE(IsGroupNumber(0));
    EXPECT_EQ(GroupOfId(0), 0);
    EXPECT_EQ(GroupOfId(0x0201010F), 2);
    EXPECT_EQ(GroupOfId(0x0301), 3);
    EXPECT_EQ(GroupOfId(4), 4);
    EXPECT_EQ(SubgroupOfId(0x0201010F), 1);
    EXPECT_EQ(SubgroupOfId(0x0305), 5);
    EXPECT_EQ(SubgroupOfId(4), -1);
    EXPECT_EQ(TagNumberOfId(0x0201010F), 0x10F);
    EXPECT_EQ(TagNumberOfId(0x0201), -1);
}

TEST_F(RegistryTest, IteratorWalksDepthFirstInRegistrationOrder)
{
    auto names = [&](const CImiClassInfo* filter) {
        std::vector<std::string> out;
        CTagsRegNodeIterator it(Registry().GetRoot(), filter);
        // Current gives the first match and GetNext each later one, ending with null. A null
        // filter matches nothing.
        if (it.IsValid())
            for (CTagsRegNode* node = it.Current(); node; node = it.GetNext())
                out.emplace_back(node->GetName());
        return out;
    };
    EXPECT_EQ(names(&CTagsRegNodeContainer::ClassInfo),
              (std::vector<std::string>{"File", "Main", "Exif", "Image", "Photo", "Empty"}));
    const std::vector<std::string> tags = names(&CTagsRegNodeTag::ClassInfo);
    // Tags of every kind pass this filter, Orientation included. The first 9 belong to File, so
    // the slice below starts at Exif's.
    ASSERT_EQ(tags.size(), 14u);
    EXPECT_EQ(tags.front(), "FilePath");
    EXPECT_EQ(std::vector<std::string>(tags.begin() + 9, tags.end()),
              (std::vector<std::string>{"Make", "Model", "Orientation", "Eight", "ExposureTime"}));
    EXPECT_EQ(names(&CTagsRegNodeEnum::ClassInfo), (std::vector<std::string>{"Orientation"}));
    EXPECT_TRUE(names(nullptr).empty());
}

TEST_F(RegistryTest, IteratorStaysBelowItsStartAndRestartsAtTheEnd)
{
    auto* image = static_cast<CTagsRegNodeContainer*>(Registry().FindNodeByPath("/Exif/Image"));
    CTagsRegNodeIterator it(image, &CTagsRegNode::ClassInfo);
    std::vector<std::string> seen;
    for (; it.IsValid(); it.Next())
        seen.emplace_back(it.Current()->GetName());
    EXPECT_EQ(seen, (std::vector<std::string>{"Make", "Model", "Orientation", "Eight"}));
    // Next on a finished iterator starts over from the first match.
    it.Next();
    ASSERT_TRUE(it.IsValid());
    EXPECT_STREQ(it.Current()->GetName(), "Make");

    auto* empty = static_cast<CTagsRegNodeContainer*>(Registry().FindNodeByPath("/Exif/Empty"));
    CTagsRegNodeIterator none(empty, &CTagsRegNode::ClassInfo);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetNext(), nullptr);
}
