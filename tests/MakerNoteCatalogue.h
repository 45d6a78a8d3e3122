#pragma once
// A registry with the Exif group and its maker-note subgroups, and the map from
// Exiv2's group names to those subgroups.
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
        CTagsRegistryServer& r = *m_registry;
        r.SetCurrentGroup(r.FindNodeByPath("/"));
        r.PushGroup(r.AddGroup(IMI_GROUP_EXIF, "Exif", "EXIF metadata"));
        BuildExifMakerNoteSubgroups();
        r.PopGroup();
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

// Exiv2 0.27 numbers its directories differently; its group names tell the subgroup.
struct MakerNoteGroup
{
    const char* exiv2Group;
    u32 subgroup;
};

constexpr MakerNoteGroup kMakerNoteGroups[] = {
    {"Canon", 12},        {"CanonCs", 13},      {"CanonSi", 14},      {"CanonCf", 15},      {"CanonPi", 16},
    {"CanonPa", 17},      {"Fujifilm", 18},     {"Minolta", 19},      {"MinoltaCs5D", 20},  {"MinoltaCs7D", 21},
    {"MinoltaCsOld", 22}, {"MinoltaCsNew", 23}, {"Nikon1", 24},       {"Nikon2", 25},       {"Nikon3", 26},
    {"NikonPreview", 27}, {"Olympus", 28},      {"Olympus2", 29},     {"OlympusCs", 30},    {"OlympusEq", 31},
    {"OlympusRd", 32},    {"OlympusRd2", 33},   {"OlympusIp", 34},    {"OlympusFi", 35},    {"OlympusFe1", 36},
    {"OlympusFe2", 37},   {"OlympusFe3", 38},   {"OlympusFe4", 39},   {"OlympusFe5", 40},   {"OlympusFe6", 41},
    {"OlympusFe7", 42},   {"OlympusFe8", 43},   {"OlympusFe9", 44},   {"OlympusRi", 45},    {"Panasonic", 46},
    {"PanasonicRaw", 47}, {"Pentax", 48},       {"PentaxDng", 48},    {"Sigma", 49},        {"Sony1", 50},
    {"Sony2", 50},
};

// The subgroup of an Exiv2 maker-note group, 0 for one without.
inline u32 SubgroupOfExiv2Group(const std::string& group)
{
    for (const MakerNoteGroup& entry : kMakerNoteGroups)
        if (group == entry.exiv2Group)
            return entry.subgroup;
    return 0;
}

// The first Exiv2 group of a subgroup, null for one without.
inline const char* Exiv2GroupOfSubgroup(u32 subgroup)
{
    for (const MakerNoteGroup& entry : kMakerNoteGroups)
        if (entry.subgroup == subgroup)
            return entry.exiv2Group;
    return nullptr;
}

// The enum tags whose texts come from Exiv2's print functions.
constexpr u32 kLongLists[] = {
    0x020C0010, 0x020D000B, 0x020D0016, 0x02121031, 0x0213010C, 0x021E0509, 0x022E001F,
    0x022E8001, 0x02300005, 0x02300014, 0x02300023, 0x02300024, 0x02300033, 0x0230003F,
};

inline bool IsLongList(u32 tagId)
{
    return std::find(std::begin(kLongLists), std::end(kLongLists), tagId) != std::end(kLongLists);
}
