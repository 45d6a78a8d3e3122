/*
 * Edits one coordinate in a choice of forms, with m_forms holding the numbers of all of them.
 * Typing runs through OnEditChange, which reads the edit with ExchangeEdit, converts the chosen
 * form and has ShowMembers rewrite the other edits. m_ready keeps the dialog's own writes from
 * entering that path. OnOk reads the chosen form's edits once more and closes only when each
 * number and the whole coordinate are accepted.
 */
#include "EditGpsCoordDlg.h"

#include "DefaultButton.h"
#include "DialogExchange.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace {

// Two Bind calls take these ids as ranges: the form buttons from kIdFormNone to
// kIdFormDecimalDegrees, the edits from kIdDegrees to kIdDecimalDegrees. A new button or edit
// needs an id inside its range to be heard.
enum : int
{
    kIdFormNone = 1029,
    kIdFormDegMinSec = 1030,
    kIdFormDegDecMin = 1031,
    kIdFormDecimalDegrees = 1032,
    kIdDegrees = 1034,
    kIdMinutes = 1035,
    kIdSeconds = 1036,
    kIdDegreesOfDecMin = 1037,
    kIdDecimalMinutes = 1038,
    kIdDecimalDegrees = 1039,
};

// Limits the seconds as well as both kinds of minutes.
constexpr double kMaxMinutes = 60.0;

// Ties an edit to its form. whole selects the digits-only filter and the narrower box; unit is
// UTF-8 text and is converted when its label is made.
struct EditRow
{
    int id;
    EGpsCoordForm form;
    bool whole;
    const char* unit;
};

// In keyboard order; each form's edits follow its radio button.
constexpr EditRow kEdits[] = {
    {kIdDegrees, EGpsCoordForm::DegMinSec, true, "\xC2\xB0"},
    {kIdMinutes, EGpsCoordForm::DegMinSec, true, "'"},
    {kIdSeconds, EGpsCoordForm::DegMinSec, false, "\""},
    {kIdDegreesOfDecMin, EGpsCoordForm::DegDecMin, true, "\xC2\xB0"},
    {kIdDecimalMinutes, EGpsCoordForm::DegDecMin, false, "'"},
    {kIdDecimalDegrees, EGpsCoordForm::DecimalDegrees, false, "\xC2\xB0"},
};

struct FormRow
{
    int id;
    EGpsCoordForm form;
    const char* label;
};

// None must stay first: its button carries wxRB_GROUP, and the buttons created after it join that
// group.
constexpr FormRow kForms[] = {
    {kIdFormNone, EGpsCoordForm::None, "None"},
    {kIdFormDegMinSec, EGpsCoordForm::DegMinSec, "Degrees/Minutes/Seconds"},
    {kIdFormDegDecMin, EGpsCoordForm::DegDecMin, "Gps Coordinates"},
    {kIdFormDecimalDegrees, EGpsCoordForm::DecimalDegrees, "Decimal Degrees"},
};

} // namespace

CEditGpsCoordDlg::CEditGpsCoordDlg(wxWindow* parent, u32 maxDegrees)
    : wxDialog(parent, wxID_ANY, "Edit Coordinates", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_forms(maxDegrees)
{
    auto* grid = new wxFlexGridSizer(2, FromDIP(wxSize(8, 6)));
    const int gap = FromDIP(4);
    for (const FormRow& formRow : kForms)
    {
        grid->Add(new wxRadioButton(this, formRow.id, formRow.label, wxDefaultPosition, wxDefaultSize,
                                    formRow.form == EGpsCoordForm::None ? wxRB_GROUP : 0),
                  0, wxALIGN_CENTER_VERTICAL);
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        for (const EditRow& edit : kEdits)
        {
            if (edit.form != formRow.form)
                continue;
            line->Add(new wxTextCtrl(this, edit.id, "0", wxDefaultPosition, wxSize(FromDIP(edit.whole ? 50 : 120), -1),
                                     0, wxTextValidator(edit.whole ? wxFILTER_DIGITS : wxFILTER_NUMERIC)),
                      0, wxALIGN_CENTER_VERTICAL);
            line->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(edit.unit)), 0,
                      wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap);
        }
        // None has no edits, but its empty sizer still fills the second column; without it the
        // next radio button would move up into that cell.
        grid->Add(line, 0, wxALIGN_CENTER_VERTICAL);
    }
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, FromDIP(10));
    outer->Add(CreateOkCancelSizer(*this), 0, wxEXPAND | wxALL, FromDIP(10));
    SetSizerAndFit(outer);

    Bind(wxEVT_RADIOBUTTON, &CEditGpsCoordDlg::OnForm, this, kIdFormNone, kIdFormDecimalDegrees);
    Bind(wxEVT_TEXT, &CEditGpsCoordDlg::OnEditChange, this, kIdDegrees, kIdDecimalDegrees);
    Bind(wxEVT_BUTTON, &CEditGpsCoordDlg::OnOk, this, wxID_OK);
    // 0 is no edit's id, so every edit is written. ShowMembers puts m_ready back to the false it
    // found, which is why it is set separately afterwards.
    ShowMembers(0);
    m_ready = true;
    CentreOnParent();
}

bool CEditGpsCoordDlg::SetValue(const CImiPtr<CImiVar>& value)
{
    if (!m_forms.SetFromValue(value.Get()))
        return false;
    ShowMembers(0);
    return true;
}

// Checks one number on its own, not the coordinate as a whole: with a maximum of 90, both 90
// degrees and 30 minutes pass here. A refused number leaves its member as it was. Whole numbers go
// through a local because ExchangeUnsigned writes an unsigned long.
bool CEditGpsCoordDlg::ExchangeEdit(int id)
{
    auto* edit = static_cast<wxTextCtrl*>(FindWindow(id));
    if (!CheckNotEmpty(edit))
        return false;
    unsigned long whole = 0;
    const double maxDegrees = m_forms.maxDegrees;
    switch (id)
    {
    case kIdDegrees:
        if (!ExchangeUnsigned(edit, whole, 0, m_forms.maxDegrees))
            return false;
        m_forms.degrees = static_cast<u32>(whole);
        return true;
    case kIdMinutes:
        if (!ExchangeUnsigned(edit, whole, 0, static_cast<unsigned long>(kMaxMinutes)))
            return false;
        m_forms.minutes = static_cast<u32>(whole);
        return true;
    case kIdSeconds: return ExchangeDouble(edit, m_forms.seconds, 0.0, kMaxMinutes);
    case kIdDegreesOfDecMin:
        if (!ExchangeUnsigned(edit, whole, 0, m_forms.maxDegrees))
            return false;
        m_forms.degreesOfDecMin = static_cast<u32>(whole);
        return true;
    case kIdDecimalMinutes: return ExchangeDouble(edit, m_forms.decimalMinutes, 0.0, kMaxMinutes);
    case kIdDecimalDegrees: return ExchangeDouble(edit, m_forms.decimalDegrees, 0.0, maxDegrees);
    default: return true;
    }
}

// exceptId names the edit the user is typing in. Writing the number back there would replace the
// text in the middle of typing.
void CEditGpsCoordDlg::ShowMembers(int exceptId)
{
    // The earlier state is restored rather than set to true, so the call from the constructor does
    // not switch event handling on too early.
    const bool wasReady = m_ready;
    m_ready = false;
    for (const FormRow& formRow : kForms)
        if (formRow.form == m_forms.form)
            static_cast<wxRadioButton*>(FindWindow(formRow.id))->SetValue(true);
    const auto edit = [this](int id) { return static_cast<wxTextCtrl*>(FindWindow(id)); };
    const std::pair<int, double> numbers[] = {
        {kIdDegrees, m_forms.degrees},           {kIdMinutes, m_forms.minutes},
        {kIdSeconds, m_forms.seconds},           {kIdDegreesOfDecMin, m_forms.degreesOfDecMin},
        {kIdDecimalMinutes, m_forms.decimalMinutes}, {kIdDecimalDegrees, m_forms.decimalDegrees},
    };
    for (const auto& [id, number] : numbers)
        if (id != exceptId)
            ShowDouble(edit(id), number);
    EnableFormEdits();
    m_ready = wasReady;
}

// No row belongs to None, so choosing it disables every edit.
void CEditGpsCoordDlg::EnableFormEdits()
{
    for (const EditRow& row : kEdits)
        FindWindow(row.id)->Enable(row.form == m_forms.form);
}

// Choosing the form already in use does not count as an edit. The numbers are left alone here;
// only the form and the enabled edits change.
void CEditGpsCoordDlg::OnForm(wxCommandEvent& event)
{
    for (const FormRow& formRow : kForms)
        if (formRow.id == event.GetId() && formRow.form != m_forms.form)
        {
            m_forms.form = formRow.form;
            m_forms.edited = true;
        }
    EnableFormEdits();
}

void CEditGpsCoordDlg::OnEditChange(wxCommandEvent& event)
{
    if (!m_ready)
        return;
    // Set before the number is checked, so refused input counts as an edit too.
    m_forms.edited = true;
    if (!ExchangeEdit(event.GetId()))
        return;
    // When the conversion fails, the other forms keep showing their previous numbers.
    if (m_forms.ConvertChosenForm())
        ShowMembers(event.GetId());
}

void CEditGpsCoordDlg::OnOk(wxCommandEvent&)
{
    // Reads the edits again because a number refused during typing stays visible while its member
    // still holds the older one. The first refusal keeps the dialog open.
    for (const EditRow& row : kEdits)
        if (row.form == m_forms.form && !ExchangeEdit(row.id))
            return;
    if (!m_forms.ConvertChosenForm())
    {
        // Each number in range, the whole beyond the pole or the date line.
        const int first = m_forms.form == EGpsCoordForm::DegMinSec   ? kIdDegrees
                          : m_forms.form == EGpsCoordForm::DegDecMin ? kIdDegreesOfDecMin
                                                                     : kIdDecimalDegrees;
        // Rebuilds the coordinate in degrees for the message: 90 degrees, 30 minutes and 36
        // seconds give 90 + (30 + 0.6) / 60 = 90.51, beyond a maximum of 90.
        const double total = m_forms.form == EGpsCoordForm::DegMinSec
                                 ? m_forms.degrees + (m_forms.minutes + m_forms.seconds / 60.0) / 60.0
                                 : m_forms.degreesOfDecMin + m_forms.decimalMinutes / 60.0;
        ShowFieldMessage(this, FloatRangeMessage(total, 0.0, m_forms.maxDegrees));
        FieldBeep();
        // The focus goes to the form's degrees edit, as no single number was out of range.
        FocusFailedControl(FindWindow(first));
        return;
    }
    EndModal(wxID_OK);
}
