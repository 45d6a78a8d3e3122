/*
 * Carries tag values between an edit buffer and plain control states. AddRows turns table rows
 * into bindings and loads them from the buffer; LoadControl turns a binding's current value into a
 * state to show, and SaveControl turns a state back into current. StoreValues then writes the
 * modified bindings to the buffer. The modified flag steers the way back: without it SaveControl
 * leaves current alone and StoreValues skips the binding.
 */
#include "EditMetaBindings.h"

#include "CFormat.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "ImiVarText.h"
#include "TagTextCheck.h"
#include "TagsRegNode.h"

#include <algorithm>

namespace {

// Null stays null, which stands for "no value"; otherwise the caller gets a separate object, so
// current and initial are not shared.
CImiPtr<CImiVar> CloneOrNull(const CImiPtr<CImiVar>& value)
{
    return value ? value->Clone() : CImiPtr<CImiVar>();
}

} // namespace

CEditMetaBindings::CEditMetaBindings(const CImiLibrary& library) : m_library(library)
{
}

void CEditMetaBindings::AddRows(const CEditMetaBindingRow* rows, size_t count, const CImiMetadata& buffer)
{
    for (size_t i = 0; i < count; ++i)
        AddItem(rows[i], m_library.TagIdFromPath(rows[i].tagPath), nullptr);
    // This reloads every binding, not just the new ones, so adding rows belongs before any
    // editing.
    LoadValues(buffer);
}

CEditMetaBinding& CEditMetaBindings::AddItem(const CEditMetaBindingRow& row, u32 tagId,
                                             const CImiPtr<CImiVar>& value)
{
    CEditMetaBinding binding;
    // Only the address is kept: the row table must outlive the bindings.
    binding.row = &row;
    binding.tagId = tagId;
    binding.current = CloneOrNull(value);
    binding.initial = CloneOrNull(value);
    m_bindings.push_back(binding);
    return m_bindings.back();
}

void CEditMetaBindings::LoadValues(const CImiMetadata& buffer)
{
    for (CEditMetaBinding& binding : m_bindings)
    {
        CImiPtr<CImiVar> value;
        buffer.GetValue(value, binding.tagId);
        // A tag without a value in the buffer keeps what the binding had, which is null right
        // after AddRows. The modified flag is not touched here.
        if (value)
        {
            binding.current = value->Clone();
            binding.initial = value->Clone();
        }
    }
}

bool CEditMetaBindings::StoreValues(CImiMetadata& buffer) const
{
    bool allStored = true;
    for (const CEditMetaBinding& binding : m_bindings)
    {
        // A cleared control reaches SetValue as a null current.
        if (binding.modified && binding.tagId != 0 && !buffer.SetValue(binding.tagId, binding.current))
            allStored = false;
    }
    return allStored;
}

CEditMetaBinding* CEditMetaBindings::FindByControl(int controlId)
{
    for (CEditMetaBinding& binding : m_bindings)
        if (binding.row->controlId == controlId)
            return &binding;
    return nullptr;
}

CEditMetaBinding* CEditMetaBindings::FindByButton(int buttonId)
{
    for (CEditMetaBinding& binding : m_bindings)
        if (binding.row->buttonId == buttonId)
            return &binding;
    return nullptr;
}

CEditMetaBinding* CEditMetaBindings::FindByBrowse(int browseId)
{
    // Rows without a browse button share the id 0, so 0 must not match: FindByBrowse(0) gives
    // null.
    for (CEditMetaBinding& binding : m_bindings)
        if (binding.row->browseId != 0 && binding.row->browseId == browseId)
            return &binding;
    return nullptr;
}

bool CEditMetaBindings::IsAnyModified() const
{
    return std::any_of(m_bindings.begin(), m_bindings.end(), [](const CEditMetaBinding& b) { return b.modified; });
}

void CEditMetaBindings::SetModified(int controlId, bool modified)
{
    if (CEditMetaBinding* binding = FindByControl(controlId))
        binding->modified = modified;
}

// Changes the binding only; the caller has to write the control again to show the result.
void CEditMetaBindings::RevertBinding(CEditMetaBinding& binding)
{
    binding.current = CloneOrNull(binding.initial);
    binding.modified = false;
}

const CTagsRegNodeTag* CEditMetaBindings::TagOf(const CEditMetaBinding& binding) const
{
    return binding.tagId != 0 ? m_library.FindTagById(binding.tagId) : nullptr;
}

CEditMetaControlState CEditMetaBindings::LoadControl(const CEditMetaBinding& binding) const
{
    CEditMetaControlState state;
    const CTagsRegNodeTag* tag = TagOf(binding);
    // An unknown tag or a missing value shows as the default state: empty text, entry -1, no time.
    if (!tag || !binding.current)
        return state;
    switch (binding.row->kind)
    {
    case EEditExchangeKind::Text:
    case EEditExchangeKind::MultiLineText:
    case EEditExchangeKind::Browse:
        if (!tag->ToText(binding.current, state.text))
            state.text.Empty();
        break;
    case EEditExchangeKind::Enum:
    {
        u32 element = 0;
        if (!binding.current->GetULong(&element, 0))
            break;
        // The empty entry's -1 is skipped because cast to u32 it would equal an element of
        // 0xFFFFFFFF. An element that is not in the list leaves entry at -1.
        for (const CEditMetaEnumEntry& entry : EnumEntries(binding.tagId))
            if (entry.value >= 0 && static_cast<u32>(entry.value) == element)
                state.entry = entry.value;
        break;
    }
    case EEditExchangeKind::Time:
    {
        CString text;
        double second = 0;
        // All three parts must be read for a time to count. The seconds may have a fraction, which
        // the cast drops: "10:20:30.75" gives 10, 20 and 30.
        if (tag->ToText(binding.current, text) &&
            ScanC(text, "%d:%d:%lf", &state.hour, &state.minute, &second) == 3)
        {
            state.second = static_cast<int>(second);
            state.hasTime = true;
        }
        break;
    }
    }
    return state;
}

bool CEditMetaBindings::SaveControl(CEditMetaBinding& binding, const CEditMetaControlState& state,
                                    CString& error) const
{
    error.Empty();
    const CTagsRegNodeTag* tag = TagOf(binding);
    if (!tag)
        return true;
    CImiPtr<CImiVar> value;
    switch (binding.row->kind)
    {
    case EEditExchangeKind::Browse:
        // The browse editor already set current; the shown text is only its picture.
        return true;
    case EEditExchangeKind::Text:
    case EEditExchangeKind::MultiLineText:
    {
        // Empty text leaves value null, so a modified binding ends with no value.
        if (state.text.IsEmpty())
            break;
        CTagTextResult parsed = ParseTagText(*tag, state.text);
        if (!parsed)
        {
            error = parsed.error;
            // An unmodified binding succeeds even though error is now filled, so callers must go
            // by the result and not by error.
            return !binding.modified;
        }
        value = parsed.value;
        break;
    }
    case EEditExchangeKind::Enum:
    {
        if (state.entry < 0)
            break;
        // The entry is set on a clone, so a refused SetULong leaves current as it was. A new value
        // is created only where the binding has none.
        value = binding.current ? binding.current->Clone() : CreateValue(binding.tagId);
        if (!value || !value->SetULong(static_cast<u32>(state.entry), 0))
        {
            error.Format("The entry %ld is not a value of this tag.", state.entry);
            return !binding.modified;
        }
        break;
    }
    case EEditExchangeKind::Time:
    {
        if (!state.hasTime)
            break;
        CString text;
        // Hour 9, minute 5, second 0 become "09:05:00". A fraction in the loaded time is lost only
        // when the row was modified.
        text.Format("%02d:%02d:%02d", state.hour, state.minute, state.second);
        if (!tag->ParseText(value, text) || !value)
        {
            error.Format("\"%s\" is not a time of this tag.", text.GetString());
            return !binding.modified;
        }
        break;
    }
    }
    // An untouched control keeps the value it was loaded with, also where its text
    // would not parse back to the same value.
    if (binding.modified)
        binding.current = value;
    return true;
}

std::vector<CEditMetaEnumEntry> CEditMetaBindings::EnumEntries(u32 tagId) const
{
    std::vector<CEditMetaEnumEntry> entries;
    entries.push_back({-1, CString()});
    const CTagsRegNodeTag* tag = tagId != 0 ? m_library.FindTagById(tagId) : nullptr;
    // The kind check is what makes the static_cast below valid; other tags get just the empty
    // entry.
    if (!tag || !tag->IsKindOf(&CTagsRegNodeEnum::ClassInfo))
        return entries;
    const auto* enumTag = static_cast<const CTagsRegNodeEnum*>(tag);
    for (POSITION position = enumTag->GetFirstValuePosition(); position != 0;)
    {
        u32 value = 0;
        CString text;
        enumTag->GetNextValue(position, value, text);
        entries.push_back({static_cast<long>(value), text});
    }
    // Sorting starts after the empty entry to keep it at index 0, which the page selects by
    // default. Texts equal but for case keep the tag's order: "b", "A", "a" become "A", "a", "b".
    std::stable_sort(entries.begin() + 1, entries.end(), [](const CEditMetaEnumEntry& a, const CEditMetaEnumEntry& b) {
        return CompareTextNoCase(a.text, b.text) < 0;
    });
    return entries;
}
