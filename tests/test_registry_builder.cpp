/*
 * Builds small registries by hand and checks the stack of groups that decides where new nodes
 * land. The Add calls attach a node to the current group, the top of that stack. Adding a group
 * does not enter it, so each level needs its own PushGroup, undone later by PopGroup. Lookups by
 * path or by ids then confirm where the nodes ended up.
 */
#include "TagsRegistryServer.h"
#include "tags/TagTables.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(RegistryBuilder, GroupsNestUnderTheCurrentGroup)
{
    CTagsRegistryServer r;
    CTagsRegNodeContainer* exif = r.AddGroup(2, "Exif", "EXIF metadata");
    r.PushGroup(exif);
    EXPECT_EQ(r.GetCurrentGroup(), exif);
    // A null description reads back as an empty string. With Image as 1 under Exif as 2, the key
    // expected below is 2 * 256 + 1 = 0x0201.
    CTagsRegNodeContainer* image = r.AddGroup(1, "Image", nullptr);
    EXPECT_EQ(image->GetDescription(), "");
    EXPECT_EQ(image->GetParent(), exif);
    CString path;
    CTagsRegistryServer::NodePath(path, image);
    EXPECT_EQ(path, "/Exif/Image");
    // A relative path starts at the current group while building.
    EXPECT_EQ(r.TagIdFromPath("Image"), 0x0201u);
    EXPECT_EQ(r.PopGroup(), exif);
    EXPECT_EQ(r.GetCurrentGroup(), r.GetRoot());
}

TEST(RegistryBuilder, SetCurrentGroupReplacesOnlyTheLastEntry)
{
    CTagsRegistryServer r;
    r.SetCurrentGroup(r.GetRoot());
    EXPECT_EQ(r.GetCurrentGroup(), r.GetRoot());
    CTagsRegNodeContainer* a = r.AddGroup(1, "A", nullptr);
    CTagsRegNodeContainer* x = r.AddGroup(2, "X", nullptr);
    r.PushGroup(a);
    r.SetCurrentGroup(x);  // [root, A] becomes [root, X]
    EXPECT_EQ(r.GetCurrentGroup(), x);
    EXPECT_EQ(r.PopGroup(), x);
    EXPECT_EQ(r.GetCurrentGroup(), r.GetRoot());
}

TEST(RegistryBuilder, TheRootIsNeverPopped)
{
    CTagsRegistryServer r;
    EXPECT_THROW(r.PopGroup(), std::logic_error);
    EXPECT_EQ(r.GetCurrentGroup(), r.GetRoot());
}

TEST(RegistryBuilder, TagsAndAliasesCarryTheirFields)
{
    CTagsRegistryServer r;
    r.PushGroup(r.AddGroup(9, "G", nullptr));
    r.PushGroup(r.AddGroup(1, "S", nullptr));
    // Four different numbers, so that two swapped arguments would show in the getters.
    CTagsRegNodeTag* tag = r.AddTag(5, "T", 4, 3, 2, 7, "desc");
    EXPECT_EQ(tag->GetType(), 4u);
    EXPECT_EQ(tag->GetFlags(), 3u);
    EXPECT_EQ(tag->GetMinCount(), 2u);
    EXPECT_EQ(tag->GetMaxCount(), 7u);
    EXPECT_EQ(tag->GetDescription(), "desc");
    EXPECT_TRUE(tag->IsA(&CTagsRegNodeTag::ClassInfo));
    CTagsRegNodeEnum* enumTag = r.AddEnumTag(6, "E", 3, 0, 1, 1, nullptr);
    EXPECT_EQ(enumTag->GetFirstValuePosition(), 0u);
    // A path that ends on the alias gives the alias itself, with id 7 and not its target's 5.
    r.AddAlias(7, "Alias", tag, nullptr);
    r.PopGroup();
    r.PopGroup();

    // An alias is followed on the way through a path.
    EXPECT_EQ(r.FindNodeByPath("/G/S/Alias")->GetId(), 7u);
    // Link gets id 2 beside S with id 1, so 9, 2, 5 reaches T through the alias although T sits
    // under 9, 1.
    r.PushGroup(r.FindNodeByPath("/G"));
    r.AddAlias(2, "Link", r.FindNodeByPath("/G/S"), nullptr);
    r.PopGroup();
    EXPECT_EQ(r.FindNodeByPath("/G/Link/T"), tag);
    EXPECT_EQ(r.FindNodeByIds(3, 9u, 2u, 5u), tag);
}

TEST(RegistryBuilder, AddingUnderATagIsRefused)
{
    CTagsRegistryServer r;
    r.PushGroup(r.AddGroup(9, "G", nullptr));
    // Pushing a tag is accepted; the throw comes with the first add beneath it.
    r.PushGroup(r.AddTag(1, "T", 2, 0, 0, 0, nullptr));
    EXPECT_THROW(r.AddTag(2, "U", 2, 0, 0, 0, nullptr), std::logic_error);
    r.PopGroup();
    r.PopGroup();
}
