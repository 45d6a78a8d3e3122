#include "EditMetadataPropertyDlg.h"

#include "DefaultButton.h"
#include "DialogExchange.h"
#include "DialogTabCtrl.h"
#include "EditBufferFlags.h"
#include "EditMetaExifGpsDlgPage.h"
#include "EditMetaGeneralDlgPage.h"
#include "EditMetaIptcGeneralDlgPage.h"
#include "EditMetaPageTables.h"
#include "ImiMetadata.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace {

constexpr int kIdTabs = 1006;

} // namespace

CEditMetadataPropertyDlg::CEditMetadataPropertyDlg(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer)
    : wxDialog(parent, wxID_ANY, "Edit Properties", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_buffer(buffer)
{
    // The buffer came as a copy of the file, every item flagged: from here on only
    // what the pages store is flagged.
    m_buffer.SetAllModified(0);
    m_tabs = new CDialogTabCtrl(this, kIdTabs);
    m_pages[0] = new CEditMetaGeneralDlgPage(m_tabs, library, buffer);
    m_pages[1] = new CEditMetaExifGpsDlgPage(m_tabs, library, buffer);
    m_pages[2] = new CEditMetaIptcGeneralDlgPage(m_tabs, library, buffer);
    const CEditMetaPageTable* const tables[kPageCount] = {&kExifGeneralPage, &kExifGpsPage, &kIptcGeneralPage};
    for (int i = 0; i < kPageCount; ++i)
        m_tabs->InsertItem(i, tables[i]->tabText, m_pages[i]);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(m_tabs, 1, wxEXPAND | wxALL, FromDIP(8));
    outer->Add(CreateOkCancelSizer(*this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8));
    SetSizerAndFit(outer);
    SetMinSize(GetSize());
    Bind(wxEVT_BUTTON, &CEditMetadataPropertyDlg::OnOk, this, wxID_OK);
    CentreOnParent();
    m_tabs->SetCurSel(0);
}

void CEditMetadataPropertyDlg::OnOk(wxCommandEvent&)
{
    // Every page is checked before any stores, so a refused value writes nothing.
    for (int i = 0; i < kPageCount; ++i)
    {
        if (!m_pages[i]->ExchangeAllSave())
        {
            m_tabs->SetCurSel(i);
            FocusFailedControl(m_pages[i]->GetFailedControl());
            return;
        }
    }
    // StoreValues stands left of the && so that it runs for every page; the other way round, the
    // first failure would skip the pages after it.
    bool allStored = true;
    for (CEditMetaDlgPage* page : m_pages)
        allStored = page->StoreValues() && allStored;
    if (!allStored)
    {
        // Pages that did store have set flags by now, so all are cleared again.
        m_buffer.SetAllModified(0);
        ShowFieldMessage(this, "A value could not be stored in its tag; nothing was changed.");
        return;
    }
    EndModal(wxID_OK);
}

bool RunEditPropertiesDialog(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer)
{
    CEditMetadataPropertyDlg dialog(parent, library, buffer);
    return dialog.ShowModal() == wxID_OK && HasModifiedItems(buffer);
}
