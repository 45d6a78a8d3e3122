#pragma once
// The three forms of a 32-bit position in the registry: tag id, group key, group number.
#include "WinTypes.h"

constexpr BOOL IsTagId(u32 id) { return id > 0xFFFF; }
constexpr BOOL IsGroupKey(u32 id) { return (id & 0xFFFF0000u) == 0 && (id & 0xFF00u) != 0; }
constexpr BOOL IsGroupNumber(u32 id) { return (id & 0xFFFFFF00u) == 0; }

constexpr i32 GroupOfId(u32 id)
{
    if (IsTagId(id))
        return static_cast<i32>(id >> 24);
    if (IsGroupKey(id))
        return static_cast<i32>((id >> 8) & 0xFF);
    return static_cast<i32>(id & 0xFF);
}

// -1 for a group number.
constexpr i32 SubgroupOfId(u32 id)
{
    if (IsTagId(id))
        return static_cast<i32>((id >> 16) & 0xFF);
    if (IsGroupKey(id))
        return static_cast<i32>(id & 0xFF);
    return -1;
}

// -1 unless id is a tag id.
constexpr i32 TagNumberOfId(u32 id) { return IsTagId(id) ? static_cast<i32>(id & 0xFFFF) : -1; }

constexpr u32 MakeTagId(u32 group, u32 subgroup, u32 tag)
{
    return (group & 0xFF) << 24 | (subgroup & 0xFF) << 16 | (tag & 0xFFFF);
}
constexpr u32 MakeGroupKey(u32 group, u32 subgroup) { return (group & 0xFF) << 8 | (subgroup & 0xFF); }

// Top-level groups of the catalogue.
enum : u32
{
    IMI_GROUP_FILE = 1,
    IMI_GROUP_EXIF = 2,
    IMI_GROUP_IPTC = 3,
    IMI_GROUP_XMP = 4,
};

// Tag flags.
enum : u32
{
    IMI_TAG_MANDATORY = 1,
    IMI_TAG_REPEATABLE = 2,
    IMI_TAG_READONLY = 4,
    IMI_TAG_SYSTEM = 8,
};
