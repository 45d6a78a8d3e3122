/*
 * Builds the Exif GPS page from its table and edits its browse rows in a modal coordinate editor,
 * whose result the base page takes as the row's new value.
 */
#include "EditMetaExifGpsDlgPage.h"

#include "EditGpsCoordDlg.h"
#include "EditMetaPageTables.h"

namespace {

constexpr u32 kMaxLatitude = 90;
constexpr u32 kMaxLongitude = 180;

} // namespace

CEditMetaExifGpsDlgPage::CEditMetaExifGpsDlgPage(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer)
    : CEditMetaDlgPage(parent, library, buffer, kExifGpsPage.rows, kExifGpsPage.count)
{
}

bool CEditMetaExifGpsDlgPage::RunBrowseEditor(const CEditMetaBinding& binding, CImiPtr<CImiVar>& out)
{
    // Any browse row other than the latitude gets the limit of 180.
    CEditGpsCoordDlg editor(wxGetTopLevelParent(this),
                            binding.row->controlId == kLatitudeControlId ? kMaxLatitude : kMaxLongitude);
    if (binding.current)
        editor.SetValue(binding.current);
    if (editor.ShowModal() != wxID_OK)
        return false;
    // None gives no value: the page then stores the tag without one.
    out = editor.GetValue();
    return true;
}
