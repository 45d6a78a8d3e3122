#pragma once
// Which single-tag editor a tag gets: value texts give the list editor, and a
// plain tag is edited by its type; other types, and read-only tags, have no editor.
class CTagsRegNode;

enum class ETagEditorKind
{
    None,
    Enum,
    Integer,
    String,
    Rational,
};

ETagEditorKind ChooseTagEditor(const CTagsRegNode* node);
