/*
 * Builds the general Exif page from its table and edits its browse rows in a modal date and time
 * editor.
 */
#include "EditMetaGeneralDlgPage.h"

#include "EditDateTimeDlg.h"
#include "EditMetaPageTables.h"

CEditMetaGeneralDlgPage::CEditMetaGeneralDlgPage(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer)
    : CEditMetaDlgPage(parent, library, buffer, kExifGeneralPage.rows, kExifGeneralPage.count)
{
}

bool CEditMetaGeneralDlgPage::RunBrowseEditor(const CEditMetaBinding& binding, CImiPtr<CImiVar>& out)
{
    CEditDateTimeDlg editor(wxGetTopLevelParent(this));
    if (binding.current)
        editor.SetValue(binding.current->Clone());
    if (editor.ShowModal() != wxID_OK || !editor.HasResult())
        return false;
    out = editor.GetValue();
    // A null result counts as not taken, so this editor cannot clear a value.
    return static_cast<bool>(out);
}
