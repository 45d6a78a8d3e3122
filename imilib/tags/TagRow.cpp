#include "TagRow.h"

#include "TagsRegNode.h"

void AddValueTexts(CTagsRegNodeEnum* tag, const ValueText* texts, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        tag->AddEnumValue(texts[i].value, CString(texts[i].text));
}
