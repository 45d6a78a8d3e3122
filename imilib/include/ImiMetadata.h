#pragma once
// CImiMetadata: the tag values of one image, in the order they were added,
// each with a modified flag. Only flagged items are applied and written.
#include "CString.h"
#include "ImiPtr.h"
#include "ImiRefCounted.h"

#include <list>
#include <vector>

#include "ImiVar.h"

struct _xmlDoc;
struct _xmlNode;

class CImiMetadataItem
{
public:
    CImiMetadataItem() = default;
    CImiMetadataItem(u32 tagId, CImiPtr<CImiVar> value, u32 modified);
    // Takes the other's id and a clone of its value, flagged; the text is not copied.
    CImiMetadataItem(const CImiMetadataItem& other);
    CImiMetadataItem& operator=(const CImiMetadataItem& other);

    u32 GetTagId() const { return m_tagId; }
    u32 GetGroupKey() const { return m_tagId >> 16; }
    // A shared reference to the value, not a copy.
    void GetValue(CImiPtr<CImiVar>& out) const { out = m_value; }
    const CImiPtr<CImiVar>& GetValue() const { return m_value; }
    CString GetText() const { return m_text; }
    void SetText(const CString& text) { m_text = text; }
    u32 IsModified() const { return m_modified; }
    void SetModified(u32 modified) { m_modified = modified; }
    // Copies value in (in place when of the same class), or clears it for null; flags the item.
    void SetValueCopy(const CImiPtr<CImiVar>& value);

private:
    u32 m_modified = 0;
    u32 m_tagId = 0;
    CImiPtr<CImiVar> m_value;
    CString m_text;
};

class CImiMetadata : public CImiRefCounted
{
    IMI_DECLARE_CLASS();

public:
    // An item's place in the set; false when there is none.
    class Position
    {
    public:
        Position() : m_valid(false) {}
        explicit operator bool() const { return m_valid; }
        friend bool operator==(const Position& a, const Position& b)
        {
            return a.m_valid == b.m_valid && (!a.m_valid || a.m_at == b.m_at);
        }
        friend bool operator!=(const Position& a, const Position& b) { return !(a == b); }

    private:
        friend class CImiMetadata;
        explicit Position(std::list<CImiMetadataItem>::iterator at) : m_at(at), m_valid(true) {}
        std::list<CImiMetadataItem>::iterator m_at;
        bool m_valid;
    };

    CImiMetadata() = default;
    // Copies flag every item and leave every text empty.
    CImiMetadata(const CImiMetadata& other);
    CImiMetadata& operator=(const CImiMetadata& other);

    virtual void Clear();

    // The group form of the metadata export document (ImiMetadataXml.h); each returns 1.
    // One "Property" under parent per item of the group that has a value, System tags left out.
    virtual int ExportGroupXml(_xmlDoc* doc, _xmlNode* parent, u16 group);
    // One "Property" per id of the list that is of the group, with an empty "Value" when the
    // set has none; an id the set lacks gets an item without a value.
    virtual int ExportGroupXmlSelected(_xmlDoc* doc, _xmlNode* parent, std::vector<u32> ids, u16 group);
    // Applies the section's "Property" elements, each flagged; System and ReadOnly tags are
    // passed over. The n-th occurrence of a Repeatable tag goes to the n-th item with its id.
    virtual int ImportGroupXml(_xmlDoc* doc, _xmlNode* section);

    // selector: 0 every item, up to 0xFF a group number, otherwise a group key.
    u32 GetCount(u16 selector) const;
    Position GetFirstPosition(u16 selector);
    void GetNextPosition(Position& position, u16 selector);
    CImiMetadataItem& GetAt(const Position& position) { return *position.m_at; }

    // The first item with the id after position (from the head for none).
    Position FindItem(u32 tagId, Position after = Position());
    void GetValue(CImiPtr<CImiVar>& out, u32 tagId) const;
    // The tag's text form of the first value with the id; 0 without a tag node or value.
    int GetValueText(u32 tagId, CString& out) const;

    CImiMetadataItem& AddItem(u32 tagId, CImiPtr<CImiVar> value);
    CImiMetadataItem& AddItemValue(u32 tagId, const CImiVar& value);
    CImiMetadataItem& AddItemCopy(const CImiMetadataItem& item);
    void AddAll(const CImiMetadata& other);
    // Replaces the first item with the item's id by a copy and drops its duplicates; else appends.
    CImiMetadataItem& SetItem(const CImiMetadataItem& item);
    CImiMetadataItem& FindOrAddItem(const CImiMetadataItem& item);
    // The first item with the id, or a new one without a value and not flagged.
    CImiMetadataItem& GetOrCreateItem(u32 tagId);

    // 0 when the registry lacks the tag or a non-null value is of another type.
    int SetValue(u32 tagId, CImiPtr<CImiVar> value);
    int SetValueFromText(u32 tagId, const CString& text);

    void RemoveAt(const Position& position);
    // Removes every item with the id after position (all of them for none).
    void RemoveItems(u32 tagId, Position after = Position());
    void SetAllModified(u32 modified);
    // Applies the flagged items of edits: each becomes a flagged copy in this set.
    void ApplyChanges(const CImiMetadata& edits);

private:
    static bool IsSelected(const CImiMetadataItem& item, u16 selector);
    std::list<CImiMetadataItem>::iterator FindFirst(u32 tagId);

    std::list<CImiMetadataItem> m_items;
};
