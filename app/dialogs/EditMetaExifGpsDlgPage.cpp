#include "EditMetaExifGpsDlgPage.h"

#include "EditGpsCoordDlg.h"

namespace {

constexpr int kLatitudeControl = 1060;
constexpr u32 kMaxLatitude = 90;
constexpr u32 kMaxLongitude = 180;

// clang-format off
constexpr CEditMetaBindingRow kRows[] = {
//   control revert browse  label           tag path                   exchange
    {1055,   1071,  0,      "LatitudeRef",  "/Exif/Gps/LatitudeRef",   EEditExchangeKind::Enum},
    {1060,   1072,  1066,   "Latitude",     "/Exif/Gps/Latitude",      EEditExchangeKind::Browse},
    {1056,   1073,  0,      "LongitudeRef", "/Exif/Gps/LongitudeRef",  EEditExchangeKind::Enum},
    {1061,   1074,  1065,   "Longitude",    "/Exif/Gps/Longitude",     EEditExchangeKind::Browse},
    {1057,   1075,  0,      "AltitudeRef",  "/Exif/Gps/AltitudeRef",   EEditExchangeKind::Enum},
    {1062,   1076,  0,      "Altitude",     "/Exif/Gps/Altitude",      EEditExchangeKind::Text},
    {1063,   1077,  0,      "Time Stamp",   "/Exif/Gps/TimeStamp",     EEditExchangeKind::Time},
};
// clang-format on

} // namespace

CEditMetaExifGpsDlgPage::CEditMetaExifGpsDlgPage(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer)
    : CEditMetaDlgPage(parent, library, buffer, kRows, std::size(kRows))
{
}

bool CEditMetaExifGpsDlgPage::RunBrowseEditor(const CEditMetaBinding& binding, CImiPtr<CImiVar>& out)
{
    CEditGpsCoordDlg editor(wxGetTopLevelParent(this),
                            binding.row->controlId == kLatitudeControl ? kMaxLatitude : kMaxLongitude);
    if (binding.current)
        editor.SetValue(binding.current);
    if (editor.ShowModal() != wxID_OK)
        return false;
    // None gives no value: the page then stores the tag without one.
    out = editor.GetValue();
    return true;
}
