#include "DialogTabCtrl.h"

#include <wx/weakref.h>


namespace {

// The first child that takes the focus from the keyboard, searching depth first.
wxWindow* FirstTabStop(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (!child->IsShown() || !child->IsEnabled())
            continue;
        if (child->CanAcceptFocusFromKeyboard())
            return child;
        if (wxWindow* inner = FirstTabStop(child))
            return inner;
    }
    return nullptr;
}

bool IsInside(const wxWindow* window, const wxWindow* ancestor)
{
    for (; window; window = window->GetParent())
        if (window == ancestor)
            return true;
    return false;
}

} // namespace

CDialogTabCtrl::CDialogTabCtrl(wxWindow* parent, wxWindowID id) : wxNotebook(parent, id)
{
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CDialogTabCtrl::OnPageChanging, this);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CDialogTabCtrl::OnPageChanged, this);
}

bool CDialogTabCtrl::InsertItem(int index, const wxString& text, wxWindow* page)
{
    if (index < 0 || static_cast<size_t>(index) > GetPageCount() || page->GetParent() != this)
        return false;
    return InsertPage(static_cast<size_t>(index), page, text, false);
}

int CDialogTabCtrl::SetCurSel(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= GetPageCount())
        return -1;
    const int previous = GetSelection();
    if (previous == index && m_anyPageShown)
        return previous;
    if (previous == index)
    {
        // The page a first insertion selected by itself: only the focus is left to place.
        wxBookCtrlEvent event(wxEVT_NOTEBOOK_PAGE_CHANGED, GetId(), index, previous);
        event.SetEventObject(this);
        OnPageChanged(event);
        return previous;
    }
    SetSelection(static_cast<size_t>(index));
    return previous;
}

wxWindow* CDialogTabCtrl::GetItem(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= GetPageCount())
        return nullptr;
    return GetPage(static_cast<size_t>(index));
}

void CDialogTabCtrl::OnPageChanging(wxBookCtrlEvent& event)
{
    event.Skip();
    wxWindow* oldPage = GetItem(event.GetOldSelection());
    m_focusBefore = wxWindow::FindFocus();
    m_focusWasInPage = oldPage && IsInside(m_focusBefore, oldPage);
}

void CDialogTabCtrl::OnPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    const int selection = event.GetSelection();
    wxWindow* page = GetItem(selection);
    if (!page)
        return;
    // A panel restores the child it last focused; the first tab stop is wanted instead.
    if (!m_anyPageShown || m_focusWasInPage)
    {
        if (wxWindow* first = FirstTabStop(page))
            first->SetFocus();
    }
    else if (m_focusBefore && !IsInside(m_focusBefore, this))
    {
        // GTK hands the focus to the new page once the switch is done; it belongs where it was.
        CallAfter([focus = wxWeakRef<wxWindow>(m_focusBefore)] {
            if (focus)
                focus->SetFocus();
        });
    }
    m_focusBefore = nullptr;
    m_anyPageShown = true;
    m_focusWasInPage = false;
}
