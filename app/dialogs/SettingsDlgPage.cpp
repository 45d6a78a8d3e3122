/*
 * Builds the settings page from the switch table, one check box per row, with a framed group for
 * each run of rows that share a group name. The constructor reads the switches into the boxes, and
 * Apply writes them back by the same index.
 */
#include "SettingsDlgPage.h"

#include "SettingsSwitches.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <cstring>

CSettingsDlgPage::CSettingsDlgPage(wxWindow* parent, COptionsBlock& options)
    : wxPanel(parent, wxID_ANY), m_options(options)
{
    const int gap = FromDIP(6);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* box = nullptr;
    const char* boxText = nullptr;
    // Both arrays are walked with one index, so their lengths must agree.
    static_assert(std::tuple_size<decltype(m_checks)>::value == std::tuple_size<decltype(kSettingsSwitches)>::value);
    for (size_t i = 0; i < kSettingsSwitches.size(); ++i)
    {
        const CSettingsSwitchRow& row = kSettingsSwitches[i];
        if (!boxText || std::strcmp(boxText, row.groupBox) != 0)
        {
            boxText = row.groupBox;
            box = new wxStaticBoxSizer(wxVERTICAL, this, row.groupBox);
            outer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
        }
        m_checks[i] = new wxCheckBox(box->GetStaticBox(), row.controlId, row.text);
        // This can already change the caller's block: a word above 2 is set to 0 here, before
        // Apply.
        m_checks[i]->SetValue(TakeSwitchForDisplay(m_options.*row.word));
        box->Add(m_checks[i], 0, wxALL, gap);
    }
    outer->AddStretchSpacer();
    SetSizer(outer);
}

bool CSettingsDlgPage::Apply()
{
    for (size_t i = 0; i < kSettingsSwitches.size(); ++i)
        m_options.*kSettingsSwitches[i].word = SwitchFromCheck(m_checks[i]->GetValue());
    return true;
}
