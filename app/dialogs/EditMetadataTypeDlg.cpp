#include "EditMetadataTypeDlg.h"

#include "CFormat.h"
#include "DefaultButton.h"
#include "DialogExchange.h"
#include "EditBufferFlags.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "ImiVarGpsCoord.h"
#include "ImiVarInteger.h"
#include "ImiVarRational.h"
#include "TagEditorChoice.h"
#include "TagTextCheck.h"
#include "TagsRegNode.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <memory>
#include <vector>

namespace {

// Several of these numbers also occur in the table of the "Iptc General" page; here they name
// children of a different dialog.
enum : int
{
    kIdEnumChoice = 1091,
    kIdTextEdit = 1087,
    kIdRationalEdit = 1092,
    kIdEnumDescription = 1094,
    kIdIntegerDescription = 1095,
    kIdRationalDescription = 1096,
    kIdStringDescription = 1097,
};

// The limit for both kinds of fraction: ExchangeNumber allows 0 up to this for unsigned values,
// and the same distance below 0 for signed ones.
constexpr double kRationalMaximum = 99999999.9;

// Gives null for a null value as well as for another class, so callers can try one class after the
// other. The static_cast relies on the IsA test before it.
template <class T>
T* ExactlyA(CImiVar* value)
{
    return value && value->IsA(&T::ClassInfo) ? static_cast<T*>(value) : nullptr;
}

// The first fraction as float; false for a value of no fraction class or one over 0.
bool FirstFraction(CImiVar& value, float& out, bool& isSigned)
{
    // Set before any return, so a failed call leaves it false whatever the caller passed in.
    isSigned = false;
    CImiURational unsignedFraction;
    if (auto* plain = ExactlyA<CImiVarRational>(&value))
    {
        if (!plain->GetRational(unsignedFraction, 0))
            return false;
    }
    else if (auto* coord = ExactlyA<CImiVarExifGpsCoord>(&value))
    {
        if (!coord->GetRational(unsignedFraction, 0))
            return false;
    }
    else if (auto* signedValue = ExactlyA<CImiVarSRational>(&value))
    {
        CImiSRational fraction;
        if (!signedValue->GetRational(fraction, 0) || fraction.denominator == 0)
            return false;
        isSigned = true;
        out = fraction.ToFloat();
        return true;
    }
    else
        return false;
    // Serves both unsigned classes above; the signed branch has made the same test on its own
    // fraction and returned.
    if (unsignedFraction.denominator == 0)
        return false;
    out = unsignedFraction.ToFloat();
    return true;
}

// Accepts the same three classes as FirstFraction, so a value that could be shown can also be
// written. Only index 0 is set.
bool SetFirstFraction(CImiVar& value, float number)
{
    if (auto* signedValue = ExactlyA<CImiVarSRational>(&value))
        return signedValue->SetRational(CImiSRational::FromFloat(number), 0);
    const CImiURational fraction = URationalFromFloat(number);
    if (auto* plain = ExactlyA<CImiVarRational>(&value))
        return plain->SetRational(fraction, 0);
    if (auto* coord = ExactlyA<CImiVarExifGpsCoord>(&value))
        return coord->SetRational(fraction, 0);
    return false;
}

// The number is a float widened to double, and 15 digits show it more finely than a float can
// hold: 0.5 gives "0.5", but 0.1 gives "0.100000001490116". OnOk compares texts, not numbers, so
// this rounding alone never counts as a change.
wxString ShowFloat(float number)
{
    return wxString::FromUTF8(FormatC("%.*g", 15, static_cast<double>(number)));
}

// Bytes are numbers like the other integers here: the editor shows and reads them in
// decimal, as it lets the user type them, though their own text form is hexadecimal.
CString DecimalBytesText(const CImiVarByte& value)
{
    CString text;
    for (i32 i = 0; i < value.GetCount(); ++i)
        text.AppendFormat(i == 0 ? "%u" : " %u", static_cast<unsigned>(value.GetData()[i]));
    return text;
}

// A copy of the bytes whose elements the typed decimal numbers replace from the first
// on; refused, with the reason, for what is no number, no byte or more than the tag holds.
CTagTextResult DecimalBytesInto(const CTagsRegNodeTag& tag, const CImiVarByte& value, const CString& typed)
{
    CTagTextResult result;
    std::vector<BYTE> bytes(value.GetData(), value.GetData() + value.GetCount());
    size_t index = 0;
    for (const char* cursor = typed.GetString(); *cursor != '\0';)
    {
        if (*cursor == ' ')
        {
            ++cursor;
            continue;
        }
        const char* start = cursor;
        unsigned long number = 0;
        for (; *cursor >= '0' && *cursor <= '9'; ++cursor)
            number = number > 255 ? number : number * 10 + static_cast<unsigned long>(*cursor - '0');
        if (cursor == start || (*cursor != ' ' && *cursor != '\0'))
        {
            result.error.Format("\"%s\" is not a number.", typed.GetString());
            return result;
        }
        if (number > 255)
        {
            const CString token(start, static_cast<int>(cursor - start));
            result.error.Format("%s is more than a byte holds (0 to 255).", token.GetString());
            return result;
        }
        if (index == bytes.size())
            bytes.push_back(0);
        bytes[index++] = static_cast<BYTE>(number);
    }
    if (index == 0)
        result.error.Format("\"%s\" is not a value of this tag.", typed.GetString());
    else if (tag.GetMaxCount() > 0 && bytes.size() > tag.GetMaxCount())
        result.error.Format("This tag holds at most %u numbers.", tag.GetMaxCount());
    else
        result.value = CImiPtr<CImiVar>(new CImiVarByte(bytes.data(), static_cast<i32>(bytes.size())));
    return result;
}

// Tells the user about a refusal itself, so callers only need to return and leave the dialog open.
bool StoreInBuffer(wxWindow* parent, CImiMetadata& buffer, u32 tagId, const CImiPtr<CImiVar>& value)
{
    if (buffer.SetValue(tagId, value))
        return true;
    ShowFieldMessage(parent, "The value cannot be stored in this tag.");
    return false;
}

} // namespace

CEditMetadataTypeDlg::CEditMetadataTypeDlg(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer,
                                           u32 tagId)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_tag(library.FindTagById(tagId)), m_buffer(buffer), m_tagId(tagId)
{
    // Only what this editor stores is applied to the selected files.
    m_buffer.SetAllModified(0);
    // The result is not tested here: a missing value leaves m_value null, and m_canEdit turns
    // false on the next line.
    m_buffer.GetValue(m_value, tagId);
    m_canEdit = m_tag && m_value;
}

void CEditMetadataTypeDlg::Finish(wxWindow* valueControl, const char* valueLabel, const char* titleSuffix,
                                  int descriptionId)
{
    m_valueControl = valueControl;
    if (m_tag)
        SetTitle(wxString("Edit <") + m_tag->GetName() + titleSuffix);
    auto* description = new wxTextCtrl(this, descriptionId, m_tag ? ToWxText(m_tag->GetDescription()) : wxString(),
                                       wxDefaultPosition, FromDIP(wxSize(320, 80)),
                                       wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    const int border = FromDIP(10);
    outer->Add(new wxStaticText(this, wxID_ANY, valueLabel), 0, wxLEFT | wxRIGHT | wxTOP, border);
    outer->Add(valueControl, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
    outer->Add(description, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
    outer->Add(CreateOkCancelSizer(*this), 0, wxEXPAND | wxALL, border);
    SetSizerAndFit(outer);
    valueControl->MoveBeforeInTabOrder(description);
    valueControl->SetFocus();
    CentreOnParent();
}

EditMetadataEnumType::EditMetadataEnumType(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer,
                                           u32 tagId)
    : CEditMetadataTypeDlg(parent, library, buffer, tagId), m_choice(new wxChoice(this, kIdEnumChoice))
{
    // Null for a missing tag or one that is no enum. The loop below then adds no entries and
    // m_canEdit ends up false.
    const auto* enumTag = m_tag && m_tag->IsKindOf(&CTagsRegNodeEnum::ClassInfo)
                              ? static_cast<const CTagsRegNodeEnum*>(m_tag)
                              : nullptr;
    CString shown;
    if (m_value)
        library.ValueToText(shown, tagId, m_value);
    const wxString wanted = ToWxText(shown).Lower();
    // The loop can replace wxNOT_FOUND or 0, but no later index. With fitting entries at 0, 2 and
    // 4, match goes to 0, then to 2, and stays there; a fit at 0 alone remains 0. An empty wanted
    // text is left out because every text starts with it.
    int match = wxNOT_FOUND;
    for (POSITION position = enumTag ? enumTag->GetFirstValuePosition() : 0; position != 0;)
    {
        u32 value = 0;
        CString text;
        enumTag->GetNextValue(position, value, text);
        // The number itself travels in the client data pointer, so nothing is allocated or has to
        // be freed. OnOk casts it back the same way.
        const int index = m_choice->Append(ToWxText(text), reinterpret_cast<void*>(static_cast<wxUIntPtr>(value)));
        // As a select-string search from index 0: the second entry on, the first one last.
        if (!wanted.empty() && ToWxText(text).Lower().StartsWith(wanted) && (match == wxNOT_FOUND || match == 0))
            match = index;
    }
    if (match != wxNOT_FOUND)
        m_choice->SetSelection(match);
    m_canEdit = m_canEdit && enumTag;
    Finish(m_choice, "Select the value of the tag", "> tag. The tag has a data type of ENUM.", kIdEnumDescription);
    Bind(wxEVT_BUTTON, &EditMetadataEnumType::OnOk, this, wxID_OK);
}

void EditMetadataEnumType::OnOk(wxCommandEvent&)
{
    const int selection = m_choice->GetSelection();
    u32 element = 0;
    if (selection != wxNOT_FOUND && m_value->GetULong(&element, 0))
    {
        void* data = m_choice->GetClientData(static_cast<unsigned>(selection));
        const auto chosen = static_cast<u32>(reinterpret_cast<wxUIntPtr>(data));
        if (chosen != element)
        {
            CImiPtr<CImiVar> changed = m_value->Clone();
            if (!changed->SetULong(chosen, 0) || !StoreInBuffer(this, m_buffer, m_tagId, changed))
                return;
        }
    }
    EndModal(wxID_OK);
}

EditMetadataTextType::EditMetadataTextType(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer,
                                           u32 tagId, bool integer)
    : CEditMetadataTypeDlg(parent, library, buffer, tagId)
{
    // The tag's text form, not its display: it parses back to the same value, whole.
    CString text;
    if (integer && m_value && m_value->IsA(&CImiVarByte::ClassInfo))
        m_bytes = static_cast<const CImiVarByte*>(m_value.Get());
    if (m_bytes)
        text = DecimalBytesText(*m_bytes);
    else if (m_canEdit && !m_tag->ToText(m_value, text))
        text.Empty();
    m_startText = ToWxText(text);
    wxTextValidator validator(wxFILTER_NONE);
    if (integer)
    {
        validator.SetStyle(wxFILTER_INCLUDE_CHAR_LIST);
        validator.SetCharIncludes(m_tag && m_tag->GetType() == IMI_TYPE_SLONG ? "0123456789 -" : "0123456789 ");
    }
    m_edit = new wxTextCtrl(this, kIdTextEdit, m_startText, wxDefaultPosition, wxDefaultSize, 0, validator);
    Finish(m_edit, "Input the value of the tag",
           integer ? "> tag. The tag has a data type of INTEGER." : "> tag. The tag has a data type of STRING.",
           integer ? kIdIntegerDescription : kIdStringDescription);
    Bind(wxEVT_BUTTON, &EditMetadataTextType::OnOk, this, wxID_OK);
}

void EditMetadataTextType::OnOk(wxCommandEvent&)
{
    if (m_edit->GetValue() != m_startText)
    {
        const CString typed = FromWxText(m_edit->GetValue());
        const CTagTextResult parsed =
            m_bytes ? DecimalBytesInto(*m_tag, *m_bytes, typed) : ParseTagTextInto(*m_tag, *m_value, typed);
        if (!parsed)
        {
            FieldBeep();
            ShowFieldMessage(this, ToWxText(parsed.error));
            FocusFailedControl(m_edit);
            return;
        }
        if (!StoreInBuffer(this, m_buffer, m_tagId, parsed.value))
            return;
    }
    EndModal(wxID_OK);
}

EditMetadataIntegerType::EditMetadataIntegerType(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer,
                                                 u32 tagId)
    : EditMetadataTextType(parent, library, buffer, tagId, true)
{
}

EditMetadataStringType::EditMetadataStringType(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer,
                                               u32 tagId)
    : EditMetadataTextType(parent, library, buffer, tagId, false)
{
}

EditMetadataRationalType::EditMetadataRationalType(wxWindow* parent, const CImiLibrary& library,
                                                   CImiMetadata& buffer, u32 tagId)
    : CEditMetadataTypeDlg(parent, library, buffer, tagId)
{
    float number = 0;
    // The && keeps *m_value from being touched when it is null. FirstFraction also sets m_signed,
    // which ExchangeNumber needs for its lower limit.
    m_canEdit = m_canEdit && FirstFraction(*m_value, number, m_signed);
    m_startText = ShowFloat(number);
    m_edit = new wxTextCtrl(this, kIdRationalEdit, m_startText, wxDefaultPosition, wxDefaultSize, 0,
                            wxTextValidator(wxFILTER_NUMERIC));
    Finish(m_edit, "Input the value of the tag", "> tag. The tag has a data type of RATIONAL.",
           kIdRationalDescription);
    Bind(wxEVT_TEXT, &EditMetadataRationalType::OnTextChanged, this, kIdRationalEdit);
    Bind(wxEVT_BUTTON, &EditMetadataRationalType::OnOk, this, wxID_OK);
    // Set last, so that OnTextChanged ignores text events raised while the dialog is still being
    // built.
    m_ready = true;
}

bool EditMetadataRationalType::ExchangeNumber(double& out)
{
    return ExchangeDouble(m_edit, out, m_signed ? -kRationalMaximum : 0.0, kRationalMaximum);
}

// Runs the range check on each edit, but drops both the result and the number; storing is left to
// OnOk.
void EditMetadataRationalType::OnTextChanged(wxCommandEvent&)
{
    double number = 0;
    if (m_ready)
        ExchangeNumber(number);
}

void EditMetadataRationalType::OnOk(wxCommandEvent&)
{
    if (m_edit->GetValue() != m_startText)
    {
        double number = 0;
        if (!ExchangeNumber(number))
            return;
        CImiPtr<CImiVar> changed = m_value->Clone();
        // The typed double is narrowed to float, which holds about seven digits: 16777217 becomes
        // 16777216 before it is turned into a fraction.
        if (!SetFirstFraction(*changed, static_cast<float>(number)) ||
            !StoreInBuffer(this, m_buffer, m_tagId, changed))
            return;
    }
    EndModal(wxID_OK);
}

bool RunTagEditor(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer, u32 tagId)
{
    std::unique_ptr<CEditMetadataTypeDlg> editor;
    // The editor kind is settled before any dialog exists, so for None the buffer keeps its flags.
    // In the other cases the constructor clears them, even if CanEdit then says no.
    switch (ChooseTagEditor(library.TagNodeById(tagId)))
    {
    case ETagEditorKind::Enum: editor = std::make_unique<EditMetadataEnumType>(parent, library, buffer, tagId); break;
    case ETagEditorKind::Integer:
        editor = std::make_unique<EditMetadataIntegerType>(parent, library, buffer, tagId);
        break;
    case ETagEditorKind::String:
        editor = std::make_unique<EditMetadataStringType>(parent, library, buffer, tagId);
        break;
    case ETagEditorKind::Rational:
        editor = std::make_unique<EditMetadataRationalType>(parent, library, buffer, tagId);
        break;
    case ETagEditorKind::None: return false;
    }
    if (!editor->CanEdit() || editor->ShowModal() != wxID_OK)
        return false;
    // OK alone is not enough: after OK without a change no flag is set, and the caller has nothing
    // to apply.
    return HasModifiedItems(buffer);
}
