#pragma once
// CSettingsDlgPage: the options page "Settings": six check boxes over words 1 to
// 6 of the switches block.
#include <wx/panel.h>

#include <array>

struct COptionsBlock;
class wxCheckBox;

class CSettingsDlgPage : public wxPanel
{
public:
    // options is the caller's, written by Apply.
    CSettingsDlgPage(wxWindow* parent, COptionsBlock& options);

    // Every check box into its switch, 1 when checked, else 0.
    bool Apply();

private:
    COptionsBlock& m_options;
    // In the order of the page's switch table.
    std::array<wxCheckBox*, 6> m_checks{};
};
