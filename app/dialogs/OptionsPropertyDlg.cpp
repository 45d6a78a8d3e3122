#include "OptionsPropertyDlg.h"

#include "Customize35mmEquivDlgPage.h"
#include "CustomizeColumnsDlgPage.h"
#include "CustomizeExportDlgPage.h"
#include "DefaultButton.h"
#include "DialogTabCtrl.h"
#include "OptionsRecords.h"
#include "SettingsDlgPage.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace {

constexpr int kIdTabs = 1006;

// In COptionsPage's order.
constexpr const char* kTabTexts[COptionsPropertyDlg::kPageCount] = {
    "Customize columns", "Customize 35mm equivalent", "Settings", "Customize export"};

} // namespace

COptionsPropertyDlg::COptionsPropertyDlg(wxWindow* parent, const CImiLibrary& library, std::vector<u32>& columnIds,
                                         C35mmEquivTable& equivTable, COptionsBlock& options,
                                         CExportTemplate& exportTemplate, COptionsPage startPage)
    : wxDialog(parent, wxID_ANY, "Options")
{
    m_tabs = new CDialogTabCtrl(this, kIdTabs);
    m_columnsPage = new CCustomizeColumnsDlgPage(m_tabs, library, columnIds);
    m_equivPage = new CCustomize35mmEquivDlgPage(m_tabs, equivTable);
    m_settingsPage = new CSettingsDlgPage(m_tabs, options);
    m_exportPage = new CCustomizeExportDlgPage(m_tabs, library, exportTemplate);
    wxWindow* const pages[kPageCount] = {m_columnsPage, m_equivPage, m_settingsPage, m_exportPage};
    for (int i = 0; i < kPageCount; ++i)
        m_tabs->InsertItem(i, kTabTexts[i], pages[i]);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(m_tabs, 1, wxEXPAND | wxALL, FromDIP(8));
    outer->Add(CreateOkCancelSizer(*this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8));
    SetSizerAndFit(outer);
    Bind(wxEVT_BUTTON, &COptionsPropertyDlg::OnOk, this, wxID_OK);
    CentreOnParent();
    m_tabs->SetCurSel(static_cast<int>(startPage));
}

bool COptionsPropertyDlg::WasTemplateSaved() const
{
    return m_exportPage->WasSavedToFile();
}

void COptionsPropertyDlg::OnOk(wxCommandEvent&)
{
    m_columnsPage->Apply();
    m_equivPage->Apply();
    m_settingsPage->Apply();
    m_exportPage->Apply();
    EndModal(wxID_OK);
}

bool RunOptionsDialog(wxWindow* parent, const CImiLibrary& library, COptionsRecords& inOut, COptionsPage startPage)
{
    // The copies are declared before the dialog and so outlive it and the references it was given.
    // Only ids are edited; the widths stay behind in inOut.columns.
    std::vector<u32> columnIds = ColumnIdsOf(inOut.columns);
    C35mmEquivTable equivTable = inOut.equivTable;
    COptionsBlock options = inOut.options;
    CExportTemplate exportTemplate = inOut.exportTemplate;
    COptionsPropertyDlg dialog(parent, library, columnIds, equivTable, options, exportTemplate, startPage);
    if (dialog.ShowModal() != wxID_OK)
    {
        if (dialog.WasTemplateSaved())
            inOut.exportTemplate = exportTemplate;
        return false;
    }
    // The old columns are still needed here for their widths; the result is built as a separate
    // vector before it replaces them.
    inOut.columns = ColumnsForIds(inOut.columns, columnIds);
    inOut.equivTable = equivTable;
    inOut.options = options;
    inOut.exportTemplate = exportTemplate;
    return true;
}
