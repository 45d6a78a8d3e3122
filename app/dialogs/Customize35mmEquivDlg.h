#pragma once
// CCustomize35mmEquivDlg: "Customize 35mm equivalent", the factor of one camera.
// The maker and model are shown, not edited; OK keeps the dialog open until the
// factor is a number of 0 or more.
#include "CString.h"

#include <wx/dialog.h>

class wxCommandEvent;
class wxTextCtrl;

class CCustomize35mmEquivDlg : public wxDialog
{
public:
    enum : int
    {
        kIdFactor = 1034,
        kIdMaker = 1047,
        kIdModel = 1048,
    };

    CCustomize35mmEquivDlg(wxWindow* parent, const CString& maker, const CString& model, double factor);

    // The factor taken by OK.
    double GetFactor() const { return m_factor; }

private:
    void OnOk(wxCommandEvent& event);

    double m_factor;
    wxTextCtrl* m_factorEdit;
};
