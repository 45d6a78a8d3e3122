#pragma once
// A registry with the File and Exif groups as the catalogue builds them, and the
// long value-text lists among the maker-note tags.
#include "TagIds.h"
#include "TagsRegistryServer.h"
#include "tags/TagTables.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

class MakerNoteCatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_registry = std::make_unique<CTagsRegistryServer>();
        BuildFileTagTable();
        BuildExifTagTable();
    }

    CTagsRegistryServer& Registry() { return *m_registry; }

    CTagsRegNodeContainer* Subgroup(u32 subgroup) const
    {
        return static_cast<CTagsRegNodeContainer*>(m_registry->FindNodeByIds(2, IMI_GROUP_EXIF, subgroup));
    }

    CTagsRegNodeEnum* EnumTag(const char* path) const
    {
        CTagsRegNodeTag* tag = m_registry->FindTagByPath(path);
        return tag && tag->IsA(&CTagsRegNodeEnum::ClassInfo) ? static_cast<CTagsRegNodeEnum*>(tag) : nullptr;
    }

private:
    std::unique_ptr<CTagsRegistryServer> m_registry;
};

// The enum tags whose texts come from Exiv2's print functions.
constexpr u32 kLongLists[] = {
    0x020C0010, 0x020D000B, 0x020D0016, 0x02121031, 0x0213010C, 0x021E0509, 0x022E001F,
    0x022E8001, 0x02300005, 0x02300014, 0x02300023, 0x02300024, 0x02300033, 0x0230003F,
};

inline bool IsLongList(u32 tagId)
{
    return std::find(std::begin(kLongLists), std::end(kLongLists), tagId) != std::end(kLongLists);
}
