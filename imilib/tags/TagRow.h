#pragma once
// The shape of the EXIF, IPTC and maker-note catalogue tables: constexpr arrays
// of value texts, appended to their tags by one loop.
#include "WinTypes.h"

#include <cstddef>

class CTagsRegNodeEnum;

// One value text of an enum tag: the number and what it reads as.
struct ValueText
{
    u32 value;
    const char* text;
};

// Appends count texts to tag, in array order.
void AddValueTexts(CTagsRegNodeEnum* tag, const ValueText* texts, size_t count);

template <size_t N>
void AddValueTexts(CTagsRegNodeEnum* tag, const ValueText (&texts)[N])
{
    AddValueTexts(tag, texts, N);
}
