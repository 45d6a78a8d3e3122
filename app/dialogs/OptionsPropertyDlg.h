#pragma once
// COptionsPropertyDlg: the dialog "Options": columns, 35mm equivalent, settings
// and export template, one tab each. OK applies every page, shown or not, to the
// records it was given; Cancel applies none.
#include "WinTypes.h"

#include <wx/dialog.h>

#include <vector>

class C35mmEquivTable;
class CCustomize35mmEquivDlgPage;
class CCustomizeColumnsDlgPage;
class CCustomizeExportDlgPage;
class CDialogTabCtrl;
class CImiLibrary;
class CSettingsDlgPage;
struct COptionsBlock;
struct COptionsRecords;
struct CExportTemplate;
class wxCommandEvent;

// The tabs, in their order.
enum class COptionsPage : int
{
    Columns = 0,
    Equiv35mm = 1,
    Settings = 2,
    Export = 3,
};

// Runs "Options" on copies of the records, opening on startPage (Columns for the
// Options command, Export for Create Template for Export). OK: true, and the records
// hold what the pages hold; a column that stays keeps its width. Cancel: false, the
// records as they were, except that a template saved to a file meanwhile is kept.
bool RunOptionsDialog(wxWindow* parent, const CImiLibrary& library, COptionsRecords& inOut, COptionsPage startPage);

class COptionsPropertyDlg : public wxDialog
{
public:
    static constexpr int kPageCount = 4;

    // The records are the caller's; the pages write them only on OK (and the
    // template also on a save to a file).
    COptionsPropertyDlg(wxWindow* parent, const CImiLibrary& library, std::vector<u32>& columnIds,
                        C35mmEquivTable& equivTable, COptionsBlock& options, CExportTemplate& exportTemplate,
                        COptionsPage startPage);

    CDialogTabCtrl* GetTabCtrl() const { return m_tabs; }
    CCustomizeColumnsDlgPage* GetColumnsPage() const { return m_columnsPage; }
    CCustomize35mmEquivDlgPage* Get35mmEquivPage() const { return m_equivPage; }
    CSettingsDlgPage* GetSettingsPage() const { return m_settingsPage; }
    CCustomizeExportDlgPage* GetExportPage() const { return m_exportPage; }
    // Whether "Save Template" wrote the page's template into the record.
    bool WasTemplateSaved() const;

private:
    void OnOk(wxCommandEvent& event);

    CDialogTabCtrl* m_tabs;
    CCustomizeColumnsDlgPage* m_columnsPage;
    CCustomize35mmEquivDlgPage* m_equivPage;
    CSettingsDlgPage* m_settingsPage;
    CCustomizeExportDlgPage* m_exportPage;
};
