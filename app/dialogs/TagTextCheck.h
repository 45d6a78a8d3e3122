#pragma once
// The check every edit field runs before its text becomes a tag's value: what
// the tag cannot hold is refused with a message instead of being stored cut,
// wrapped or half-parsed.
#include "CString.h"
#include "ImiPtr.h"
#include "ImiVar.h"

class CTagsRegNodeTag;

struct CTagTextResult
{
    // Null when the text was refused.
    CImiPtr<CImiVar> value;
    // Why the text was refused; empty on success.
    CString error;

    explicit operator bool() const { return error.IsEmpty(); }
};

// A new value of the tag parsed from text by the tag's own parser. A text tag
// takes line breaks and tabs but no other control character.
CTagTextResult ParseTagText(const CTagsRegNodeTag& tag, const CString& text);
// A copy of value whose elements text replaces from the first on (the value's own
// FromString), under the same checks; value itself is not changed.
CTagTextResult ParseTagTextInto(const CTagsRegNodeTag& tag, const CImiVar& value, const CString& text);
