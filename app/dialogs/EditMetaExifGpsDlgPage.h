#pragma once
// "Exif Gps": the position's references, latitude and longitude (through the
// coordinate editor), altitude and the GPS time stamp.
#include "EditMetaDlgPage.h"

class CEditMetaExifGpsDlgPage : public CEditMetaDlgPage
{
public:
    CEditMetaExifGpsDlgPage(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer);

protected:
    bool RunBrowseEditor(const CEditMetaBinding& binding, CImiPtr<CImiVar>& out) override;
};
