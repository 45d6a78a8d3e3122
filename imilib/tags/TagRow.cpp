/*
 * Turns constant tag rows into registry nodes: a row with value texts becomes an enum tag, any
 * other row a plain tag, and formatters are attached afterwards to either kind. The tags go into
 * the group that is current in the registry, so the caller has to select it first.
 */
#include "TagRow.h"

#include "TagsRegistryServer.h"

namespace {

void AddValueTexts(CTagsRegNodeEnum* tag, const ValueText* texts, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        tag->AddEnumValue(texts[i].value, CString(texts[i].text));
}

} // namespace

void AddTagRows(CTagsRegistryServer& r, const TagRowList& list)
{
    for (size_t i = 0; i < list.count; ++i)
    {
        const TagRow& row = list.rows[i];
        CTagsRegNodeTag* tag = nullptr;
        if (row.texts)
        {
            CTagsRegNodeEnum* enumTag =
                r.AddEnumTag(row.tag, row.name, row.type, row.flags, row.minCount, row.maxCount, row.description);
            // Zero leaves the texts keyed by element 0. The packing is set before the texts are
            // added, whose values are already written in packed form.
            if (row.packedElements)
                enumTag->SetPackedElements(row.packedElements);
            AddValueTexts(enumTag, row.texts, row.textCount);
            tag = enumTag;
        }
        else
            tag = r.AddTag(row.tag, row.name, row.type, row.flags, row.minCount, row.maxCount, row.description);
        // Both branches have set tag by now, so enum tags and plain tags get their callbacks in
        // the same way; a single callback may still be null.
        if (row.formatters)
            tag->SetTagFormatters(row.formatters->toText, row.formatters->fromText, row.formatters->toDisplay);
    }
}
