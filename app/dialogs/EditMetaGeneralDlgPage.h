#pragma once
// "Exif General": camera, author, copyright, description, comment and the three
// EXIF dates, which change only through the date-and-time editor.
#include "EditMetaDlgPage.h"

class CEditMetaGeneralDlgPage : public CEditMetaDlgPage
{
public:
    CEditMetaGeneralDlgPage(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer);

protected:
    bool RunBrowseEditor(const CEditMetaBinding& binding, CImiPtr<CImiVar>& out) override;
};
