#include "Customize35mmEquivDlg.h"

#include "35mmEquivPageModel.h"
#include "DefaultButton.h"
#include "DialogExchange.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CCustomize35mmEquivDlg::CCustomize35mmEquivDlg(wxWindow* parent, const CString& maker, const CString& model,
                                               double factor)
    : wxDialog(parent, wxID_ANY, "Customize 35mm equivalent"), m_factor(factor)
{
    auto* makerEdit = new wxTextCtrl(this, kIdMaker, ToWxText(maker), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    auto* modelEdit = new wxTextCtrl(this, kIdModel, ToWxText(model), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_factorEdit = new wxTextCtrl(this, kIdFactor);
    ShowDouble(m_factorEdit, factor);

    const int gap = FromDIP(6);
    auto* grid = new wxFlexGridSizer(2, gap, gap);
    grid->AddGrowableCol(1, 1);
    const std::pair<const char*, wxTextCtrl*> rows[] = {
        {"Manufacturer:", makerEdit}, {"Model:", modelEdit}, {"Factor:", m_factorEdit}};
    for (const auto& [label, edit] : rows)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(edit, 1, wxEXPAND);
    }
    makerEdit->SetMinSize(FromDIP(wxSize(260, -1)));
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, gap * 2);
    outer->Add(CreateOkCancelSizer(*this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(outer);
    Bind(wxEVT_BUTTON, &CCustomize35mmEquivDlg::OnOk, this, wxID_OK);
    CentreOnParent();
    m_factorEdit->SetFocus();
    m_factorEdit->SelectAll();
}

void CCustomize35mmEquivDlg::OnOk(wxCommandEvent&)
{
    double factor = 0.0;
    if (!ParseFactorText(FromWxText(m_factorEdit->GetValue()), factor))
    {
        ShowFieldMessage(this, "Type float error");
        FocusFailedControl(m_factorEdit);
        // Returning without Skip also keeps wxDialog's own OK handling from closing the dialog.
        return;
    }
    m_factor = factor;
    EndModal(wxID_OK);
}
