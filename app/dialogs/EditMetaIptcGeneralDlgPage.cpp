/*
 * Passes the general IPTC table to the base page, which does the rest without a special browse
 * editor.
 */
#include "EditMetaIptcGeneralDlgPage.h"

#include "EditMetaPageTables.h"

CEditMetaIptcGeneralDlgPage::CEditMetaIptcGeneralDlgPage(wxWindow* parent, const CImiLibrary& library,
                                                         CImiMetadata& buffer)
    : CEditMetaDlgPage(parent, library, buffer, kIptcGeneralPage.rows, kIptcGeneralPage.count)
{
}
