#pragma once
// The binding of an edit page's controls to tags: each page declares a table of
// rows (control, tag, exchange kind), and one exchange routine moves values
// between a row's control state and the edit buffer. Nothing here needs a window.
#include "CString.h"
#include "ImiPtr.h"
#include "ImiVar.h"

#include <cstddef>
#include <deque>
#include <vector>

class CImiLibrary;
class CImiMetadata;
class CTagsRegNodeTag;

// How a bound control shows its tag's value.
enum class EEditExchangeKind
{
    Text,           // a one-line edit holding the tag's text form
    MultiLineText,  // the same, line breaks allowed
    Browse,         // a read-only edit; the value changes only through its browse editor
    Enum,           // a list of the tag's value texts with an empty first entry
    Time,           // a time of day with a check box for "no time"
};

// One row of a page's table. browseId is 0 without a browse button.
struct CEditMetaBindingRow
{
    int controlId;
    int buttonId;
    int browseId;
    const char* label;
    const char* tagPath;
    EEditExchangeKind kind;
};

// What a control holds, as the exchange sees it: text for the edits, the entry's
// value (-1 for the empty entry or none) for the lists, a time for the picker.
struct CEditMetaControlState
{
    CString text;
    long entry = -1;
    bool hasTime = false;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct CEditMetaBinding
{
    const CEditMetaBindingRow* row = nullptr;
    // 0 for a path the registry does not know: its exchanges do nothing and succeed.
    u32 tagId = 0;
    // The value as edited; null for "no value".
    CImiPtr<CImiVar> current;
    // The value the buffer held when the page was built.
    CImiPtr<CImiVar> initial;
    bool modified = false;
};

// One entry of a value-text list.
struct CEditMetaEnumEntry
{
    long value;
    CString text;
};

class CEditMetaBindings
{
public:
    explicit CEditMetaBindings(const CImiLibrary& library);

    // One binding per row, in order, each filled from buffer.
    void AddRows(const CEditMetaBindingRow* rows, size_t count, const CImiMetadata& buffer);
    CEditMetaBinding& AddItem(const CEditMetaBindingRow& row, u32 tagId, const CImiPtr<CImiVar>& value);
    // current and initial become two clones of the buffer's first value of each tag.
    void LoadValues(const CImiMetadata& buffer);
    // Stores every modified binding, in order, through CImiMetadata::SetValue. False when
    // the buffer refused one; the others are stored all the same.
    bool StoreValues(CImiMetadata& buffer) const;

    size_t GetCount() const { return m_bindings.size(); }
    CEditMetaBinding& GetAt(size_t index) { return m_bindings[index]; }
    const CEditMetaBinding& GetAt(size_t index) const { return m_bindings[index]; }
    CEditMetaBinding* FindByControl(int controlId);
    CEditMetaBinding* FindByButton(int buttonId);
    CEditMetaBinding* FindByBrowse(int browseId);
    bool IsAnyModified() const;

    void SetModified(int controlId, bool modified);
    // current becomes a clone of initial; not modified.
    static void RevertBinding(CEditMetaBinding& binding);

    // The state that shows the binding's current value.
    CEditMetaControlState LoadControl(const CEditMetaBinding& binding) const;
    // Takes the control's state into current. A state that gives no value fails, with the
    // reason in error, only when the binding is modified; current then stays as it was.
    bool SaveControl(CEditMetaBinding& binding, const CEditMetaControlState& state, CString& error) const;

    // The entries of a value-text list: the empty entry (-1) first, then the tag's value
    // texts sorted by text, case ignored. Only the empty entry when the tag has none.
    std::vector<CEditMetaEnumEntry> EnumEntries(u32 tagId) const;

private:
    const CTagsRegNodeTag* TagOf(const CEditMetaBinding& binding) const;

    const CImiLibrary& m_library;
    // A deque: adding rows never moves the bindings that pages point to.
    std::deque<CEditMetaBinding> m_bindings;
};
