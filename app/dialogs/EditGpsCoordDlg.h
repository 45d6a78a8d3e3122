#pragma once
// CEditGpsCoordDlg: "Edit Coordinates", which takes a GPS latitude or longitude
// in one of three forms and keeps the other two in step while the user types.
#include "GpsCoordForms.h"

#include <wx/dialog.h>

class wxCommandEvent;
class wxTextCtrl;

class CEditGpsCoordDlg : public wxDialog
{
public:
    // maxDegrees: 90 for a latitude, 180 for a longitude.
    CEditGpsCoordDlg(wxWindow* parent, u32 maxDegrees);

    // A coordinate opens in its form; anything else leaves the form None. False then.
    bool SetValue(const CImiPtr<CImiVar>& value);
    // Null for None.
    CImiPtr<CImiVar> GetValue() const { return m_forms.MakeValue(); }
    const CGpsCoordForms& GetForms() const { return m_forms; }

private:
    // Takes one edit into its member with its range check; false, with the message, when refused.
    bool ExchangeEdit(int id);
    void ShowMembers(int exceptId);
    void EnableFormEdits();
    void OnForm(wxCommandEvent& event);
    void OnEditChange(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    CGpsCoordForms m_forms;
    // False while the dialog writes its own edits.
    bool m_ready = false;
};
