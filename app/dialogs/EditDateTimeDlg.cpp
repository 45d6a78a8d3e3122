/*
 * Offers three modes: a fixed date and time, a shift forward, or a shift back. SetValue loads a
 * value into the members and ShowMembers copies them to the controls. OnOk reads the chosen mode's
 * controls back, and GetValue builds a new value from the members. The mode follows the radio
 * buttons at once, while the date and the shift change only in SetValue and OnOk. Controls are
 * looked up by id, so the id table and the tables built on it hold the parts together.
 */
#include "EditDateTimeDlg.h"

#include "DefaultButton.h"
#include "DialogExchange.h"
#include "ImiVarDateTime.h"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>
#include <wx/valtext.h>

namespace {

// The three mode ids must stay consecutive and in the order of the Mode enum. ShowMembers adds
// m_mode to kIdModeSet, OnMode subtracts it again (1031 - 1029 = 2, kSubtract), and one Bind call
// covers the whole range.
enum : int
{
    kIdModeSet = 1029,
    kIdModeAdd = 1030,
    kIdModeSubtract = 1031,
    kIdSetDate = 1032,
    kIdSetTime = 1033,
    kIdAddDays = 1034,
    kIdAddDaysSpin = 1035,
    kIdSubtractDays = 1036,
    kIdSubtractDaysSpin = 1037,
    kIdAddTime = 1038,
    kIdSubtractTime = 1039,
};

// The up-down buttons step through 0 to 100 days; a larger count can be typed.
constexpr int kSpinMaximumDays = 100;

struct ModeControls
{
    int radio;
    int days;
    int spin;
    int time;
};

// The add row comes first and the subtract row second; ShiftControlsOf and the constructor's label
// array both rely on that order.
constexpr ModeControls kShiftControls[] = {
    {kIdModeAdd, kIdAddDays, kIdAddDaysSpin, kIdAddTime},
    {kIdModeSubtract, kIdSubtractDays, kIdSubtractDaysSpin, kIdSubtractTime},
};

// Returns a reference into the table, not a copy, because EnableModeControls compares addresses.
// Any mode but kAdd yields the subtract row, so callers rule out kSet first.
const ModeControls& ShiftControlsOf(CEditDateTimeDlg::Mode mode)
{
    return kShiftControls[mode == CEditDateTimeDlg::kAdd ? 0 : 1];
}

} // namespace

CEditDateTimeDlg::CEditDateTimeDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Edit Date and Time", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    auto* grid = new wxFlexGridSizer(2, FromDIP(wxSize(8, 6)));
    const int gap = FromDIP(4);

    // wxRB_GROUP starts the group. The two shift buttons are created later without it and so join
    // this one, which leaves one of the three chosen at a time.
    grid->Add(new wxRadioButton(this, kIdModeSet, "Set up new (date / time)", wxDefaultPosition, wxDefaultSize,
                                wxRB_GROUP),
              0, wxALIGN_CENTER_VERTICAL);
    auto* setLine = new wxBoxSizer(wxHORIZONTAL);
    setLine->Add(new wxDatePickerCtrl(this, kIdSetDate, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN | wxDP_SHOWCENTURY),
                 0, wxRIGHT, gap);
    setLine->Add(new wxTimePickerCtrl(this, kIdSetTime), 0);
    grid->Add(setLine, 0, wxALIGN_CENTER_VERTICAL);

    const char* const shiftLabels[] = {"Add to current time (days / hh:mm:ss)",
                                       "Subtract from current time (days / hh:mm:ss)"};
    for (size_t i = 0; i < 2; ++i)
    {
        const ModeControls& ids = kShiftControls[i];
        grid->Add(new wxRadioButton(this, ids.radio, shiftLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        auto* days = new wxTextCtrl(this, ids.days, "0", wxDefaultPosition, wxSize(FromDIP(60), -1), 0,
                                    wxTextValidator(wxFILTER_DIGITS));
        line->Add(days, 0, wxALIGN_CENTER_VERTICAL);
        auto* spin = new wxSpinButton(this, ids.spin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
        spin->SetRange(0, kSpinMaximumDays);
        spin->SetValue(0);
        // ShowUnsigned writes without a change event, so the text handler below does not answer
        // the spin button's own step. The captured pointers are children of this dialog.
        spin->Bind(wxEVT_SPIN, [days](wxSpinEvent& event) {
            ShowUnsigned(days, static_cast<unsigned long>(event.GetPosition()));
        });
        // The buttons step on from what was typed.
        days->Bind(wxEVT_TEXT, [days, spin](wxCommandEvent&) {
            unsigned long typed = 0;
            // Typing 40 moves the buttons to 40. Empty text or a count above 100 leaves their
            // position as it was, since the range set above ends there.
            if (days->GetValue().ToULong(&typed) && typed <= static_cast<unsigned long>(kSpinMaximumDays))
                spin->SetValue(static_cast<int>(typed));
        });
        line->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
        line->Add(new wxStaticText(this, wxID_ANY, "/"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
        auto* time = new wxTimePickerCtrl(this, ids.time);
        time->SetTime(0, 0, 0);
        line->Add(time, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(line, 0, wxALIGN_CENTER_VERTICAL);
    }

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, FromDIP(10));
    outer->Add(CreateOkCancelSizer(*this), 0, wxEXPAND | wxALL, FromDIP(10));
    SetSizerAndFit(outer);

    Bind(wxEVT_RADIOBUTTON, &CEditDateTimeDlg::OnMode, this, kIdModeSet, kIdModeSubtract);
    Bind(wxEVT_BUTTON, &CEditDateTimeDlg::OnOk, this, wxID_OK);
    // Comes after all controls are created, because ShowMembers finds them by id and uses them
    // directly.
    ShowMembers();
    CentreOnParent();
}

// The value's mode character selects the dialog's mode and which member is filled. An unknown
// character returns before anything is changed or shown.
void CEditDateTimeDlg::SetValue(const CImiPtr<CImiVar>& value)
{
    if (!value || !value->IsA(&CImiVarExifDateTime::ClassInfo))
        return;
    const auto* date = static_cast<const CImiVarExifDateTime*>(value.Get());
    switch (date->GetMode())
    {
    case '=':
        m_mode = kSet;
        date->GetDateTime(m_date);
        m_dateGiven = true;
        break;
    case '+':
        m_mode = kAdd;
        date->GetShift(m_shift);
        break;
    case '-':
        m_mode = kSubtract;
        date->GetShift(m_shift);
        break;
    default: return;
    }
    ShowMembers();
}

// Works from the members alone, so text typed since the last OK is not included. The direction of
// a shift comes from m_mode, not from the sign of m_shift.
CImiPtr<CImiVar> CEditDateTimeDlg::GetValue() const
{
    CImiPtr<CImiVarExifDateTime> value(new CImiVarExifDateTime());
    const BOOL set = m_mode == kSet ? value->SetDateTime(m_date)
                                    : value->SetShift(m_mode == kAdd ? '+' : '-', m_shift);
    if (!set)
        return nullptr;
    return CImiPtr<CImiVar>(value);
}

// Fills only the chosen mode's controls; those of the other modes keep what they show.
void CEditDateTimeDlg::ShowMembers()
{
    static_cast<wxRadioButton*>(FindWindow(kIdModeSet + m_mode))->SetValue(true);
    if (m_mode == kSet)
    {
        // Without a date of its own the pickers start at today.
        if (m_dateGiven && m_date.GetStatus() == COleDateTime::valid)
        {
            // wxDateTime counts months from 0 and COleDateTime from 1, so March goes in as 2. OnOk
            // adds the 1 back.
            const wxDateTime date(static_cast<wxDateTime::wxDateTime_t>(m_date.GetDay()),
                                  static_cast<wxDateTime::Month>(m_date.GetMonth() - 1), m_date.GetYear());
            if (date.IsValid())
                static_cast<wxDatePickerCtrl*>(FindWindow(kIdSetDate))->SetValue(date);
            static_cast<wxTimePickerCtrl*>(FindWindow(kIdSetTime))
                ->SetTime(m_date.GetHour(), m_date.GetMinute(), m_date.GetSecond());
        }
    }
    else
    {
        const ModeControls& ids = ShiftControlsOf(m_mode);
        // The sign is dropped because the mode already shows the direction. A total of -93784
        // seconds becomes 93784: 1 day with 7384 seconds left, shown as 02:03:04.
        const i64 total = m_shift.GetTotalSeconds() < 0 ? -m_shift.GetTotalSeconds() : m_shift.GetTotalSeconds();
        const i64 days = total / 86400;
        const i64 rest = total % 86400;
        ShowUnsigned(static_cast<wxTextCtrl*>(FindWindow(ids.days)), static_cast<unsigned long>(days));
        // The edit shows the full day count, while the spin button stops at its maximum: 250 days
        // put it at 100.
        static_cast<wxSpinButton*>(FindWindow(ids.spin))
            ->SetValue(static_cast<int>(days > kSpinMaximumDays ? kSpinMaximumDays : days));
        static_cast<wxTimePickerCtrl*>(FindWindow(ids.time))
            ->SetTime(static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    }
    EnableModeControls();
}

void CEditDateTimeDlg::EnableModeControls()
{
    FindWindow(kIdSetDate)->Enable(m_mode == kSet);
    FindWindow(kIdSetTime)->Enable(m_mode == kSet);
    for (const ModeControls& ids : kShiftControls)
    {
        // kSet is tested first because ShiftControlsOf would otherwise give it the subtract row.
        const bool chosen = m_mode != kSet && &ShiftControlsOf(m_mode) == &ids;
        FindWindow(ids.days)->Enable(chosen);
        FindWindow(ids.time)->Enable(chosen);
    }
}

// Only the mode and the enabled state change. Nothing is rewritten, so numbers typed under one
// mode are still there when the user comes back to it.
void CEditDateTimeDlg::OnMode(wxCommandEvent& event)
{
    m_mode = static_cast<Mode>(event.GetId() - kIdModeSet);
    EnableModeControls();
}

// A refused day count keeps the dialog open. If a picker gives no usable time or date, the dialog
// still closes with wxID_OK and the members keep their old values, so callers need HasResult as
// well as the modal result.
void CEditDateTimeDlg::OnOk(wxCommandEvent&)
{
    if (m_mode == kSet)
    {
        const wxDateTime day = static_cast<wxDatePickerCtrl*>(FindWindow(kIdSetDate))->GetValue();
        int hour = 0, minute = 0, second = 0;
        if (day.IsValid() && static_cast<wxTimePickerCtrl*>(FindWindow(kIdSetTime))->GetTime(&hour, &minute, &second))
        {
            COleDateTime date;
            // SetDateTime reports success as 0. The local date keeps m_date unchanged when the
            // parts are refused.
            if (date.SetDateTime(day.GetYear(), day.GetMonth() + 1, day.GetDay(), hour, minute, second) == 0)
            {
                m_date = date;
                m_hasResult = true;
            }
        }
    }
    else
    {
        const ModeControls& ids = ShiftControlsOf(m_mode);
        unsigned long days = 0;
        // A day count that is no number is refused rather than taken as 0.
        if (!ExchangeUnsigned(static_cast<wxTextCtrl*>(FindWindow(ids.days)), days, 0,
                              static_cast<unsigned long>(COleDateTimeSpan::kMaxDays)))
            return;
        int hour = 0, minute = 0, second = 0;
        if (static_cast<wxTimePickerCtrl*>(FindWindow(ids.time))->GetTime(&hour, &minute, &second))
        {
            // The days were checked against kMaxDays before this cast. The span is built without a
            // minus sign in both modes; GetValue passes the direction separately.
            m_shift = COleDateTimeSpan(static_cast<i32>(days), hour, minute, second);
            m_hasResult = true;
        }
    }
    EndModal(wxID_OK);
}
