#pragma once
// CEditMetadataPropertyDlg: "Edit Properties", the common tags of the selected
// files on three pages. It works on the main frame's edit buffer: opening it
// clears every flag, and OK flags exactly what the user changed.
#include "ImiVar.h"

#include <wx/dialog.h>

class CDialogTabCtrl;
class CEditMetaDlgPage;
class CImiLibrary;
class CImiMetadata;
class wxCommandEvent;

// Runs the dialog on buffer. True when the user pressed OK and the buffer holds
// flagged values to apply to the selected files; false for Cancel or no change.
bool RunEditPropertiesDialog(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer);

class CEditMetadataPropertyDlg : public wxDialog
{
public:
    static constexpr int kPageCount = 3;

    CEditMetadataPropertyDlg(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer);

    CDialogTabCtrl* GetTabCtrl() const { return m_tabs; }
    // In tab order: "Exif General", "Exif Gps", "Iptc General".
    CEditMetaDlgPage* GetPage(int index) const { return m_pages[index]; }

private:
    void OnOk(wxCommandEvent& event);

    CImiMetadata& m_buffer;
    CDialogTabCtrl* m_tabs;
    CEditMetaDlgPage* m_pages[kPageCount];
};
