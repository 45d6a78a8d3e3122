#pragma once
// The nodes of the tag registry: containers (root, groups, subgroups), tags,
// tags with value texts, and aliases.
#include "CString.h"
#include "ImiPtr.h"
#include "ImiRefCounted.h"

#include <unordered_map>
#include <vector>

#include "ImiVar.h"
class CTagsRegNodeContainer;

// Formatter callbacks of a tag; each returns nonzero on success.
using TagToTextFn = int (*)(CImiPtr<CImiVar> value, CString& out);
using TagFromTextFn = int (*)(CImiPtr<CImiVar>& value, const CString& text);
using TagToDisplayFn = int (*)(CImiPtr<CImiVar> value, CString& out);

class CTagsRegNode : public CImiRefCounted
{
    IMI_DECLARE_CLASS();

public:
    // name is borrowed and must outlive the registry; description is copied (null: empty).
    CTagsRegNode(u32 id, const char* name, CTagsRegNodeContainer* parent, const char* description);

    u32 GetId() const { return m_id; }
    const char* GetName() const { return m_name; }
    // Borrowed; null for the root.
    CTagsRegNodeContainer* GetParent() const { return m_parent; }
    const CString& GetTitle() const { return m_title; }
    CString GetDescription() const { return m_description; }
    void SetTitle(const CString& title) { m_title = title; }
    void SetDescription(const CString& description) { m_description = description; }

private:
    u32 m_id;
    const char* m_name;
    // A plain back pointer: the parent owns its children, so the tree is freed with the root.
    CTagsRegNodeContainer* m_parent;
    CString m_title;
    CString m_description;
};

class CTagsRegNodeAlias : public CTagsRegNode
{
    IMI_DECLARE_CLASS();

public:
    CTagsRegNodeAlias(u32 id, const char* name, CTagsRegNodeContainer* parent, CTagsRegNode* target,
                      const char* description);

    CTagsRegNode* GetTarget() const { return m_target.Get(); }

private:
    CImiPtr<CTagsRegNode> m_target;
};

class CTagsRegNodeContainer : public CTagsRegNode
{
    IMI_DECLARE_CLASS();

public:
    using CTagsRegNode::CTagsRegNode;

    // Appends node; a later child with the same name or id wins the lookups, both stay listed.
    void AddChild(CTagsRegNode* node);
    CTagsRegNode* FindChildById(u32 id) const;
    // "." is the container itself, ".." its parent; names compare exactly.
    CTagsRegNode* FindChildByName(const char* name) const;
    size_t GetChildCount() const { return m_children.size(); }
    CTagsRegNode* GetChildAt(size_t index) const { return m_children[index].Get(); }

private:
    std::unordered_map<CString, size_t> m_childrenByName;
    std::unordered_map<u32, size_t> m_childrenById;
    std::vector<CImiPtr<CTagsRegNode>> m_children;
};

class CTagsRegNodeTag : public CTagsRegNode
{
    IMI_DECLARE_CLASS();

public:
    CTagsRegNodeTag(u32 id, const char* name, CTagsRegNodeContainer* parent, u32 type, u32 flags,
                    u32 minCount, u32 maxCount, const char* description);

    u32 GetType() const { return m_type; }
    u32 GetFlags() const { return m_flags; }
    u32 GetMinCount() const { return m_minCount; }
    u32 GetMaxCount() const { return m_maxCount; }

    void SetTagFormatters(TagToTextFn toText, TagFromTextFn fromText, TagToDisplayFn toDisplay);
    TagToTextFn GetToTextFormatter() const { return m_toText; }
    TagFromTextFn GetFromTextFormatter() const { return m_fromText; }
    TagToDisplayFn GetToDisplayFormatter() const { return m_toDisplay; }
    // Whether the display is the tag's own (a formatter or value texts) rather than the value's text.
    virtual bool HasOwnDisplay() const { return m_toDisplay != nullptr; }
    bool HasTextParser() const { return m_fromText != nullptr; }

    // Replaces value by a new value of this tag parsed from text.
    virtual int ParseText(CImiPtr<CImiVar>& value, const CString& text) const;
    virtual int ToText(CImiPtr<CImiVar> value, CString& out) const;
    virtual int ToDisplay(CImiPtr<CImiVar> value, CString& out) const;

private:
    u32 m_type;
    u32 m_flags;
    u32 m_minCount;
    u32 m_maxCount;
    TagToTextFn m_toText = nullptr;
    TagFromTextFn m_fromText = nullptr;
    TagToDisplayFn m_toDisplay = nullptr;
};

class CTagsRegNodeEnum : public CTagsRegNodeTag
{
    IMI_DECLARE_CLASS();

public:
    using CTagsRegNodeTag::CTagsRegNodeTag;

    // Appends {value, text}; a repeated value: the later entry wins the lookup.
    void AddEnumValue(u32 value, const CString& text);
    // Texts keyed by several elements packed as bytes, first element highest
    // (YCbCrSubSampling 2 1 is 513); 0 or 1 looks up element 0 alone.
    CTagsRegNodeEnum* SetPackedElements(u32 count);
    u32 GetPackedElements() const { return m_packedElements; }
    int LookupValueText(u32 value, CString& out) const;
    // The text of element 0's number; 0 when the list lacks it.
    int ToDisplay(CImiPtr<CImiVar> value, CString& out) const override;
    bool HasOwnDisplay() const override { return true; }

    POSITION GetFirstValuePosition() const { return m_values.empty() ? 0 : 1; }
    // The entry at position; position moves on, 0 after the last.
    void GetNextValue(POSITION& position, u32& value, CString& text) const;
    u32 GetValue(POSITION position) const { return m_values[position - 1].value; }
    const CString& GetValueText(POSITION position) const { return m_values[position - 1].text; }
    size_t GetValueCount() const { return m_values.size(); }

private:
    struct Entry
    {
        u32 value;
        CString text;
    };
    bool GetLookupKey(const CImiVar& value, u32& key) const;

    std::unordered_map<u32, size_t> m_valueIndex;
    std::vector<Entry> m_values;
    u32 m_packedElements = 0;
};
