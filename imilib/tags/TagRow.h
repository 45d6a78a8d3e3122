#pragma once
// The shape of the EXIF, IPTC and maker-note catalogue tables: per subgroup one
// constexpr array of tag rows, each with its value texts and formatters, turned
// into registry nodes by one loop.
#include "TagsRegNode.h"
#include "WinTypes.h"

#include <cstddef>

class CTagsRegistryServer;

// One value text of an enum tag: the number and what it reads as.
struct ValueText
{
    u32 value;
    const char* text;
};

// The formatter callbacks of a tag as SetTagFormatters takes them; null: none.
struct TagFormatters
{
    TagToTextFn toText;
    TagFromTextFn fromText;
    TagToDisplayFn toDisplay;
};

// Value texts keyed by the first two elements packed as bytes (see SetPackedElements).
constexpr u32 kTwoPackedElements = 2;

// One tag of a subgroup. A row with value texts becomes an enum tag; its texts
// are registered in array order, so a repeated value keeps the later text.
struct TagRow
{
    constexpr TagRow(u32 tagNumber, const char* tagName, u32 tagType, u32 tagFlags, u32 minimum, u32 maximum,
                     const char* tagDescription, const TagFormatters* tagFormatters = nullptr)
        : tag(tagNumber),
          name(tagName),
          type(tagType),
          flags(tagFlags),
          minCount(minimum),
          maxCount(maximum),
          description(tagDescription),
          formatters(tagFormatters)
    {
    }

    template <size_t N>
    constexpr TagRow(u32 tagNumber, const char* tagName, u32 tagType, u32 tagFlags, u32 minimum, u32 maximum,
                     const char* tagDescription, const ValueText (&valueTexts)[N], u32 packed = 0)
        : TagRow(tagNumber, tagName, tagType, tagFlags, minimum, maximum, tagDescription)
    {
        texts = valueTexts;
        textCount = N;
        packedElements = packed;
    }

    u32 tag;
    const char* name;
    u32 type;
    u32 flags;
    u32 minCount;  // counts are lengths in octets for IPTC datasets
    u32 maxCount;
    const char* description;                  // null: none
    const ValueText* texts = nullptr;         // null: a tag without value texts
    size_t textCount = 0;
    u32 packedElements = 0;                   // 0: texts keyed by element 0 alone
    const TagFormatters* formatters = nullptr;
};

// The rows of one subgroup, in registration order.
struct TagRowList
{
    template <size_t N>
    constexpr TagRowList(const TagRow (&tagRows)[N]) : rows(tagRows), count(N)
    {
    }

    const TagRow* rows;
    size_t count;
};

// Adds the rows' tags to the current group, in row order.
void AddTagRows(CTagsRegistryServer& r, const TagRowList& list);
