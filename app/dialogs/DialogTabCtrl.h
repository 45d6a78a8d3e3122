#pragma once
// CDialogTabCtrl: a dialog's tab strip over page panels, one page shown at a
// time. The pages are created as children of the control by the dialog that
// owns them; the control shows, sizes and focuses them.
#include <wx/notebook.h>

class CDialogTabCtrl : public wxNotebook
{
public:
    CDialogTabCtrl(wxWindow* parent, wxWindowID id);

    // Adds page, a child of this control, with its tab at index.
    bool InsertItem(int index, const wxString& text, wxWindow* page);
    // Shows the page of index; the previous selection, -1 when index names no page.
    // Selecting the current page changes nothing and moves no focus.
    int SetCurSel(int index);
    // Null when index names no page.
    wxWindow* GetItem(int index) const;

private:
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);

    // Whether the focus was inside the page being left, when the switch began.
    bool m_focusWasInPage = false;
    // The focused window when the switch began; only compared and refocused within one switch.
    wxWindow* m_focusBefore = nullptr;
    bool m_anyPageShown = false;
};
