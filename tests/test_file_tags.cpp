/*
 * Checks the tag tree that BuildFileTagTable makes in the tags registry: the group File, its child
 * Main and the tags in it, looked up by position, by path and by id. A second test covers where
 * the tree goes when another group is current.
 */
#include "TagsRegistryServer.h"
#include "tags/TagTables.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct FileTagRow
{
    u32 id;
    const char* name;
    u32 type;
};

// The rows stand in the order of Main's children, since the loop compares them by index. The ids
// count up from 0x01010001, one per row, so a tag moved or inserted in the builder shows up as a
// wrong id, name or both.
constexpr FileTagRow kFileTags[] = {
    {0x01010001, "FilePath", 2},      {0x01010002, "FileName", 2},       {0x01010003, "FileLocation", 2},
    {0x01010004, "FileExtension", 2}, {0x01010005, "FileSize", 4},       {0x01010006, "DateCreation", 13},
    {0x01010007, "DateLastAccess", 13}, {0x01010008, "DateLastWrite", 13}, {0x01010009, "FileOSType", 2},
};

} // namespace

TEST(FileTagTable, BuildsTheFileGroupInOrder)
{
    // BuildFileTagTable takes no registry as an argument, so r has to exist before the call.
    CTagsRegistryServer r;
    BuildFileTagTable();
    EXPECT_EQ(r.GetCurrentGroup(), r.GetRoot());

    auto* file = static_cast<CTagsRegNodeContainer*>(r.FindNodeByPath("/File"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetId(), 1u);
    EXPECT_EQ(file->GetDescription(), "File");
    ASSERT_EQ(file->GetChildCount(), 1u);
    auto* main = static_cast<CTagsRegNodeContainer*>(file->GetChildAt(0));
    EXPECT_STREQ(main->GetName(), "Main");
    EXPECT_EQ(main->GetId(), 1u);
    EXPECT_EQ(main->GetDescription(), "File main info");
    ASSERT_EQ(main->GetChildCount(), std::size(kFileTags));

    for (size_t i = 0; i < std::size(kFileTags); ++i)
    {
        const FileTagRow& row = kFileTags[i];
        SCOPED_TRACE(row.name);
        auto* tag = static_cast<CTagsRegNodeTag*>(main->GetChildAt(i));
        // The static_cast above checks nothing, so the class is asserted before the members of a
        // tag are used.
        ASSERT_TRUE(tag->IsA(&CTagsRegNodeTag::ClassInfo));
        EXPECT_STREQ(tag->GetName(), row.name);
        EXPECT_EQ(tag->GetType(), row.type);
        EXPECT_EQ(tag->GetFlags(), 4u);
        EXPECT_EQ(tag->GetMinCount(), 0u);
        EXPECT_EQ(tag->GetMaxCount(), 0u);
        EXPECT_EQ(tag->GetDescription(), "");
        EXPECT_EQ(tag->GetTitle(), "");
        EXPECT_EQ(r.TagIdFromPath(("/File/Main/" + std::string(row.name)).c_str()), row.id);
        EXPECT_EQ(r.FindTagById(row.id), tag);
    }
}

TEST(FileTagTable, LaterGroupsGoUnderTheRootWhateverWasCurrent)
{
    CTagsRegistryServer r;
    // A group other than the root is made current first. A builder that added to the current group
    // would put File below Elsewhere, and the path lookup would fail.
    r.PushGroup(r.AddGroup(7, "Elsewhere", nullptr));
    BuildFileTagTable();
    // The builder made the root current in place of the pushed group, and balanced its own pushes.
    EXPECT_EQ(r.GetCurrentGroup(), r.GetRoot());
    EXPECT_NE(r.FindNodeByPath("/File/Main/FilePath"), nullptr);
}
