#pragma once
// The records the main frame keeps its settings in, and their byte images in
// the settings store: 32-bit little-endian words in field order, no padding.
#include "CString.h"
#include "WinTypes.h"

#include <vector>

constexpr u32 kDefaultColumnWidth = 100;

// One column of the file list.
struct CColumnSetting
{
    u32 tagId = 0;
    u32 width = kDefaultColumnWidth;

    bool operator==(const CColumnSetting& other) const { return tagId == other.tagId && width == other.width; }
};

// The eight switches, in stored order.
struct COptionsBlock
{
    u32 recycleReplacedFiles = 1;
    u32 fitPreview = 0;
    u32 previewFromImage = 1;
    u32 createThumbnail = 1;
    u32 showSystemTags = 0;
    u32 oneFileExchange = 1;
    u32 selectedTagsOnly = 0;
    u32 lastGroupTab = 1;

    bool operator==(const COptionsBlock& other) const;
};

// A property-view category the user has collapsed (1) or expanded (0).
struct CCategoryState
{
    u32 groupKey = 0;
    u32 collapsed = 0;

    bool operator==(const CCategoryState& other) const
    {
        return groupKey == other.groupKey && collapsed == other.collapsed;
    }
};

// The tags exports are limited to, with a comment and a use flag.
struct CExportTemplate
{
    std::vector<u32> tagIds;
    CString comment;
    bool use = false;
};

constexpr size_t kColumnSettingSize = 8;
constexpr size_t kOptionsBlockSize = 32;
constexpr size_t kCategoryStateSize = 8;

std::vector<BYTE> ColumnsToBytes(const std::vector<CColumnSetting>& columns);
std::vector<BYTE> OptionsToBytes(const COptionsBlock& options);
std::vector<BYTE> CategoryStatesToBytes(const std::vector<CCategoryState>& states);
std::vector<BYTE> TagIdsToBytes(const std::vector<u32>& ids);

// Each reads a byte image of the right size; false, with out unchanged, otherwise.
bool ColumnsFromBytes(const std::vector<BYTE>& bytes, std::vector<CColumnSetting>& out);
bool OptionsFromBytes(const std::vector<BYTE>& bytes, COptionsBlock& out);
bool CategoryStatesFromBytes(const std::vector<BYTE>& bytes, std::vector<CCategoryState>& out);
bool TagIdsFromBytes(const std::vector<BYTE>& bytes, std::vector<u32>& out);
