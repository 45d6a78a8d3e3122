#pragma once
// CEditDateTimeDlg: "Edit Date and Time", which gives an EXIF date either as an
// absolute date and time or as a shift by days and hh:mm:ss forward or back,
// to be applied to each file's own date.
#include "ImiPtr.h"
#include "ImiVar.h"
#include "OleDateTime.h"

#include <wx/dialog.h>

class wxCommandEvent;

class CEditDateTimeDlg : public wxDialog
{
public:
    enum Mode
    {
        kSet = 0,
        kAdd = 1,
        kSubtract = 2,
    };

    explicit CEditDateTimeDlg(wxWindow* parent);

    // An EXIF date-time opens in its own mode; any other value, or none, changes nothing.
    void SetValue(const CImiPtr<CImiVar>& value);
    // Whether OK took a value from the controls.
    bool HasResult() const { return m_hasResult; }
    // The date or the shift as a new value; null when it cannot be made.
    CImiPtr<CImiVar> GetValue() const;
    Mode GetMode() const { return m_mode; }

private:
    void ShowMembers();
    void EnableModeControls();
    void OnMode(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    COleDateTime m_date;
    COleDateTimeSpan m_shift;
    bool m_hasResult = false;
    Mode m_mode = kSet;
};
