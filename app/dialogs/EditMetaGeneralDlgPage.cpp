#include "EditMetaGeneralDlgPage.h"

#include "EditDateTimeDlg.h"

namespace {

// clang-format off
constexpr CEditMetaBindingRow kRows[] = {
//   control revert browse  label                  tag path                          exchange
    {1018,   1031,  0,      "Camera Model",        "/Exif/Image/Model",              EEditExchangeKind::Text},
    {1019,   1032,  0,      "Camera Manufacturer", "/Exif/Image/Make",               EEditExchangeKind::Text},
    {1021,   1034,  0,      "Artist",              "/Exif/Image/Artist",             EEditExchangeKind::Text},
    {1022,   1035,  0,      "Copyright",           "/Exif/Image/Copyright",          EEditExchangeKind::Text},
    {1023,   1036,  0,      "Image Description",   "/Exif/Image/Description",        EEditExchangeKind::Text},
    {1024,   1037,  0,      "Comment",             "/Exif/Photo/UserComment",        EEditExchangeKind::Text},
    {1025,   1038,  1028,   "Date Time",           "/Exif/Image/DateTime",           EEditExchangeKind::Browse},
    {1026,   1039,  1029,   "Date Time Original",  "/Exif/Photo/DateTimeOriginal",   EEditExchangeKind::Browse},
    {1027,   1040,  1030,   "Date Time Digitized", "/Exif/Photo/DateTimeDigitized",  EEditExchangeKind::Browse},
};
// clang-format on

} // namespace

CEditMetaGeneralDlgPage::CEditMetaGeneralDlgPage(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer)
    : CEditMetaDlgPage(parent, library, buffer, kRows, std::size(kRows))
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
    return static_cast<bool>(out);
}
