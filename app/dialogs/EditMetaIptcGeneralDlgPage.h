#pragma once
// "Iptc General": the IPTC caption fields.
#include "EditMetaDlgPage.h"

class CEditMetaIptcGeneralDlgPage : public CEditMetaDlgPage
{
public:
    CEditMetaIptcGeneralDlgPage(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer);
};
