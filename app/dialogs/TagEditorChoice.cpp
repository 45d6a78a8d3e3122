/*
 * Picks the kind of editor for a registry node through a chain of tests in which the first match
 * decides: not a tag, read-only, value texts, then the data type.
 */
#include "TagEditorChoice.h"

#include "ImiVar.h"
#include "TagIds.h"
#include "TagsRegNode.h"

ETagEditorKind ChooseTagEditor(const CTagsRegNode* node)
{
    if (!node || !node->IsKindOf(&CTagsRegNodeTag::ClassInfo))
        return ETagEditorKind::None;
    // File values are the file system's: nothing writes them back.
    if (static_cast<const CTagsRegNodeTag*>(node)->GetFlags() & IMI_TAG_READONLY)
        return ETagEditorKind::None;
    if (node->IsKindOf(&CTagsRegNodeEnum::ClassInfo))
        return ETagEditorKind::Enum;
    // The enum test must come first, since this one turns away every class but the plain tag
    // itself, including classes derived from it.
    if (!node->IsA(&CTagsRegNodeTag::ClassInfo))
        return ETagEditorKind::None;
    switch (static_cast<const CTagsRegNodeTag*>(node)->GetType())
    {
    case IMI_TYPE_BYTE:
    case IMI_TYPE_USHORT:
    case IMI_TYPE_ULONG:
    case IMI_TYPE_SLONG: return ETagEditorKind::Integer;
    case IMI_TYPE_ASCII:
    case IMI_TYPE_UNDEFINED: return ETagEditorKind::String;
    case IMI_TYPE_URATIONAL:
    case IMI_TYPE_SRATIONAL: return ETagEditorKind::Rational;
    default: return ETagEditorKind::None;
    }
}
