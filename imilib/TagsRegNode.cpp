/*
 * The nodes of the tag tree: groups that hold children, aliases that point to another node, tags
 * that describe a value, and tags with a table of named values. A group finds its children by id
 * or by name through indexes into one list. A tag converts values to and from text with the
 * functions set on it, or else with the value's own conversions. A tag with named values looks its
 * display text up in the table first.
 */
#include "TagsRegNode.h"

#include "ImiVar.h"
#include "TagsRegistryServer.h"

#include <cstring>

IMI_IMPLEMENT_CLASS(CTagsRegNode, CImiRefCounted)
IMI_IMPLEMENT_CLASS(CTagsRegNodeAlias, CTagsRegNode)
IMI_IMPLEMENT_CLASS(CTagsRegNodeContainer, CTagsRegNode)
IMI_IMPLEMENT_CLASS(CTagsRegNodeTag, CTagsRegNode)
IMI_IMPLEMENT_CLASS(CTagsRegNodeEnum, CTagsRegNodeTag)

CTagsRegNode::CTagsRegNode(u32 id, const char* name, CTagsRegNodeContainer* parent, const char* description)
    : m_id(id), m_name(name ? name : ""), m_parent(parent), m_description(description)
{
}

CTagsRegNodeAlias::CTagsRegNodeAlias(u32 id, const char* name, CTagsRegNodeContainer* parent,
                                     CTagsRegNode* target, const char* description)
    : CTagsRegNode(id, name, parent, description), m_target(target)
{
}

void CTagsRegNodeContainer::AddChild(CTagsRegNode* node)
{
    // The maps store positions in this list, so children must not be removed or reordered. When a
    // name or id is added twice, both children stay in the list, but a lookup finds the later one.
    m_children.emplace_back(node);
    const size_t position = m_children.size() - 1;
    m_childrenByName[CString(node->GetName())] = position;
    m_childrenById[node->GetId()] = position;
}

CTagsRegNode* CTagsRegNodeContainer::FindChildById(u32 id) const
{
    const auto found = m_childrenById.find(id);
    return found == m_childrenById.end() ? nullptr : m_children[found->second].Get();
}

CTagsRegNode* CTagsRegNodeContainer::FindChildByName(const char* name) const
{
    if (!name)
        return nullptr;
    // Tested before the map, so a path can use "." and ".." at any group; ".." on the root gives
    // null because it has no parent.
    if (strcmp(name, ".") == 0)
        return const_cast<CTagsRegNodeContainer*>(this);
    if (strcmp(name, "..") == 0)
        return GetParent();
    const auto found = m_childrenByName.find(CString(name));
    return found == m_childrenByName.end() ? nullptr : m_children[found->second].Get();
}

CTagsRegNodeTag::CTagsRegNodeTag(u32 id, const char* name, CTagsRegNodeContainer* parent, u32 type, u32 flags,
                                 u32 minCount, u32 maxCount, const char* description)
    : CTagsRegNode(id, name, parent, description),
      m_type(type),
      m_flags(flags),
      m_minCount(minCount),
      m_maxCount(maxCount)
{
}

void CTagsRegNodeTag::SetTagFormatters(TagToTextFn toText, TagFromTextFn fromText, TagToDisplayFn toDisplay)
{
    m_toText = toText;
    m_fromText = fromText;
    m_toDisplay = toDisplay;
}

int CTagsRegNodeTag::ParseText(CImiPtr<CImiVar>& value, const CString& text) const
{
    // Whatever the caller passed in is replaced by a new value made for this tag's id, so the
    // parser below starts from a fresh one. It may be changed even when parsing fails.
    value = CreateValue(CTagsRegistryServer::TagIdOfNode(this));
    if (m_fromText)
        return m_fromText(value, text);
    return value && value->FromString(text, 0);
}

int CTagsRegNodeTag::ToText(CImiPtr<CImiVar> value, CString& out) const
{
    if (!value)
        return 0;
    if (m_toText)
        return m_toText(value, out);
    return value->ToString(out, 0);
}

int CTagsRegNodeTag::ToDisplay(CImiPtr<CImiVar> value, CString& out) const
{
    if (!value)
        return 0;
    // A display function takes precedence; without one the short form is used, where ToText uses
    // the full string.
    if (m_toDisplay)
        return m_toDisplay(value, out);
    return value->ToShortString(out);
}

void CTagsRegNodeEnum::AddEnumValue(u32 value, const CString& text)
{
    // The list keeps the order of adding, which GetNextValue follows. If a value is added twice
    // both entries are listed, but LookupValueText gives the later text.
    m_values.push_back({value, text});
    m_valueIndex[value] = m_values.size() - 1;
}

int CTagsRegNodeEnum::LookupValueText(u32 value, CString& out) const
{
    const auto found = m_valueIndex.find(value);
    if (found == m_valueIndex.end())
        return 0;
    out = m_values[found->second].text;
    return 1;
}

CTagsRegNodeEnum* CTagsRegNodeEnum::SetPackedElements(u32 count)
{
    m_packedElements = count;
    return this;
}

bool CTagsRegNodeEnum::GetLookupKey(const CImiVar& value, u32& key) const
{
    // With 0 or 1 packed elements the key is simply the first element.
    if (m_packedElements <= 1)
        return value.GetULong(&key, 0);
    u32 packed = 0;
    for (u32 i = 0; i < m_packedElements; ++i)
    {
        u32 element = 0;
        // Each element has to fit the one byte it gets in the key, so a larger one, or a negative
        // one seen as a large unsigned number, gives no key.
        if (!value.GetULong(&element, static_cast<i32>(i)) || element > 0xFF)
            return false;
        // The first element ends up highest: 2, 3, 0, 0 give 0x02030000. The key has room for four
        // elements.
        packed = packed << 8 | element;
    }
    key = packed;
    return true;
}

int CTagsRegNodeEnum::ToDisplay(CImiPtr<CImiVar> value, CString& out) const
{
    if (!value)
        return 0;
    u32 key = 0;
    // A key that is not in the table returns 0 at once and does not fall back to the plain
    // display.
    if (GetLookupKey(*value, key))
        return LookupValueText(key, out);
    u32 first = 0;
    // Getting here means no key could be formed. A value that still reads as a number has no name
    // to show; only one that gives no number is shown as ordinary text.
    if (value->GetULong(&first, 0))
        return 0;
    return CTagsRegNodeTag::ToDisplay(value, out);
}

void CTagsRegNodeEnum::GetNextValue(POSITION& position, u32& value, CString& text) const
{
    // Positions count from 1, and 0 means the end, so it must not be passed in. Three entries give
    // 1, 2, 3 and then 0.
    const Entry& entry = m_values[position - 1];
    value = entry.value;
    text = entry.text;
    position = position < m_values.size() ? position + 1 : 0;
}
