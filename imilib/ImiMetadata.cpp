/*
 * Holds metadata as an ordered list of tag and value items in which a tag may occur more than
 * once. Lookups walk the list from the front, so plain reads and replacements use the first
 * occurrence of a tag, and later ones are reached by passing the previous position back in.
 * Selectors narrow a walk to a group. Each item carries a modified flag, which ApplyChanges reads
 * to merge a set of edits into another set. Text goes in and out through the tag registry, and
 * those calls return 0 when the registry or the tag is missing.
 */
#include "ImiMetadata.h"

#include "ImiVar.h"
#include "TagsRegistryServer.h"

IMI_IMPLEMENT_CLASS(CImiMetadata, CImiRefCounted)

namespace {

CImiPtr<CImiVar> CloneOf(const CImiPtr<CImiVar>& value)
{
    return value ? value->Clone() : CImiPtr<CImiVar>();
}

const CTagsRegNodeTag* TagNodeOf(u32 tagId)
{
    const CTagsRegistryServer* registry = CTagsRegistryServer::GetInstance();
    return registry ? registry->FindTagById(tagId) : nullptr;
}

} // namespace

CImiMetadataItem::CImiMetadataItem(u32 tagId, CImiPtr<CImiVar> value, u32 modified)
    : m_modified(modified), m_tagId(tagId), m_value(std::move(value))
{
}

// A copy takes a clone of the value and counts as modified whatever the source's flag was.
CImiMetadataItem::CImiMetadataItem(const CImiMetadataItem& other)
    : m_modified(1), m_tagId(other.m_tagId), m_value(CloneOf(other.m_value))
{
}

CImiMetadataItem& CImiMetadataItem::operator=(const CImiMetadataItem& other)
{
    if (this != &other)
    {
        m_tagId = other.m_tagId;
        m_value = CloneOf(other.m_value);
    }
    m_modified = 1;
    return *this;
}

// A null value clears the held one and still sets the flag, since an emptied item is a change as
// well.
void CImiMetadataItem::SetValueCopy(const CImiPtr<CImiVar>& value)
{
    if (value)
        value->CopyTo(m_value);
    else
        m_value = nullptr;
    m_modified = 1;
}

CImiMetadata::CImiMetadata(const CImiMetadata& other) : CImiRefCounted(other)
{
    AddAll(other);
}

// The self check must come before Clear, which would otherwise empty the source too.
// Self-assignment only flags the items, so the result looks the same as a real copy, whose items
// are flagged as well.
CImiMetadata& CImiMetadata::operator=(const CImiMetadata& other)
{
    if (this != &other)
    {
        Clear();
        AddAll(other);
    }
    else
        SetAllModified(1);
    return *this;
}

void CImiMetadata::Clear()
{
    m_items.clear();
}

// Selector 0 takes every item, a value up to 0xFF is compared with the top byte of the tag id, and
// a larger one with the item's group key. Selector 0x02 matches tag 0x02000005, for example.
bool CImiMetadata::IsSelected(const CImiMetadataItem& item, u16 selector)
{
    if (selector == 0)
        return true;
    if (selector <= 0xFF)
        return (item.GetTagId() >> 24) == selector;
    return item.GetGroupKey() == selector;
}

u32 CImiMetadata::GetCount(u16 selector) const
{
    u32 count = 0;
    for (const CImiMetadataItem& item : m_items)
        if (IsSelected(item, selector))
            ++count;
    return count;
}

CImiMetadata::Position CImiMetadata::GetFirstPosition(u16 selector)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (IsSelected(*it, selector))
            return Position(it);
    return Position();
}

void CImiMetadata::GetNextPosition(Position& position, u16 selector)
{
    if (!position)
        return;
    for (auto it = std::next(position.m_at); it != m_items.end(); ++it)
        if (IsSelected(*it, selector))
        {
            position = Position(it);
            return;
        }
    position = Position();
}

std::list<CImiMetadataItem>::iterator CImiMetadata::FindFirst(u32 tagId)
{
    auto it = m_items.begin();
    while (it != m_items.end() && it->GetTagId() != tagId)
        ++it;
    return it;
}

// An empty position starts the search at the front, any other one just behind it, so feeding each
// result back visits all occurrences of the tag in list order.
CImiMetadata::Position CImiMetadata::FindItem(u32 tagId, Position after)
{
    for (auto it = after ? std::next(after.m_at) : m_items.begin(); it != m_items.end(); ++it)
        if (it->GetTagId() == tagId)
            return Position(it);
    return Position();
}

void CImiMetadata::GetValue(CImiPtr<CImiVar>& out, u32 tagId) const
{
    for (const CImiMetadataItem& item : m_items)
        if (item.GetTagId() == tagId)
        {
            out = item.GetValue();
            return;
        }
    out = nullptr;
}

int CImiMetadata::GetValueText(u32 tagId, CString& out) const
{
    const CTagsRegNodeTag* tag = TagNodeOf(tagId);
    CImiPtr<CImiVar> value;
    GetValue(value, tagId);
    if (!tag || !value)
        return 0;
    return tag->ToText(value, out);
}

CImiMetadataItem& CImiMetadata::AddItem(u32 tagId, CImiPtr<CImiVar> value)
{
    return m_items.emplace_back(tagId, std::move(value), 1);
}

CImiMetadataItem& CImiMetadata::AddItemValue(u32 tagId, const CImiVar& value)
{
    return m_items.emplace_back(tagId, value.Clone(), 1);
}

CImiMetadataItem& CImiMetadata::AddItemCopy(const CImiMetadataItem& item)
{
    return m_items.emplace_back(item);
}

void CImiMetadata::AddAll(const CImiMetadata& other)
{
    for (const CImiMetadataItem& item : other.m_items)
        AddItemCopy(item);
}

// Leaves exactly one item for the tag. The first occurrence is overwritten where it stands and
// later duplicates are removed, so setting A in the list A, B, A gives A, B.
CImiMetadataItem& CImiMetadata::SetItem(const CImiMetadataItem& item)
{
    const auto first = FindFirst(item.GetTagId());
    if (first == m_items.end())
        return AddItemCopy(item);
    *first = item;
    RemoveItems(item.GetTagId(), Position(first));
    return *first;
}

CImiMetadataItem& CImiMetadata::FindOrAddItem(const CImiMetadataItem& item)
{
    const auto first = FindFirst(item.GetTagId());
    return first == m_items.end() ? AddItemCopy(item) : *first;
}

// A new item starts without a value and unflagged, so ApplyChanges ignores it until something sets
// it.
CImiMetadataItem& CImiMetadata::GetOrCreateItem(u32 tagId)
{
    const auto first = FindFirst(tagId);
    return first == m_items.end() ? m_items.emplace_back(tagId, nullptr, 0) : *first;
}

int CImiMetadata::SetValue(u32 tagId, CImiPtr<CImiVar> value)
{
    const CTagsRegNodeTag* tag = TagNodeOf(tagId);
    if (!tag)
        return 0;
    // A null value passes the type check and leaves the tag with an item that has no value.
    if (value && value->GetType().GetCode() != static_cast<u16>(tag->GetType()))
        return 0;
    // The 0 flags the temporary only; SetItem copies it, and a copied or assigned item is flagged
    // 1.
    SetItem(CImiMetadataItem(tagId, std::move(value), 0));
    return 1;
}

int CImiMetadata::SetValueFromText(u32 tagId, const CString& text)
{
    const CTagsRegNodeTag* tag = TagNodeOf(tagId);
    if (!tag)
        return 0;
    CImiPtr<CImiVar> value = CreateValue(tagId);
    if (!tag->ParseText(value, text))
        return 0;
    return SetValue(tagId, value);
}

void CImiMetadata::RemoveAt(const Position& position)
{
    if (position)
        m_items.erase(position.m_at);
}

void CImiMetadata::RemoveItems(u32 tagId, Position after)
{
    // An erased list iterator is no longer valid, so the walk goes on from the one that erase
    // returns.
    for (auto it = after ? std::next(after.m_at) : m_items.begin(); it != m_items.end();)
        it = it->GetTagId() == tagId ? m_items.erase(it) : std::next(it);
}

void CImiMetadata::SetAllModified(u32 modified)
{
    for (CImiMetadataItem& item : m_items)
        item.SetModified(modified);
}

// Flagged edits go to the first item of their tag, which is added if missing; two edits of one tag
// therefore land on the same item, in order.
void CImiMetadata::ApplyChanges(const CImiMetadata& edits)
{
    for (const CImiMetadataItem& edit : edits.m_items)
        if (edit.IsModified())
            GetOrCreateItem(edit.GetTagId()).SetValueCopy(edit.GetValue());
}
