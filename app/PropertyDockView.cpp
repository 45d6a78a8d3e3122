/*
 * Shows a file's tags as a tab strip above a property grid, with a title, a description and an
 * edit button below. The tabs have no content of their own: each carries a number in m_tabData,
 * which GetSelectedTabData returns for the selected one. Callers fill the view between BeginUpdate
 * and EndUpdate to avoid flicker, and ClearAll empties tabs and grid together. Keyboard focus
 * enters at the tabs, and HandleTab moves it on from there.
 */
#include "PropertyDockView.h"

#include "ResourceIds.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace {

constexpr char kToggleTip[] = "Display selected tags only";

// The length is passed along, so the text need not end at its first null. Invalid UTF-8 gives an
// empty string.
wxString ToWx(const CString& text)
{
    return wxString::FromUTF8(text.GetString(), text.GetLength());
}

// Walks up the parents, so focus in a child, such as the grid's cell editor, counts as being in
// the window. A null focus gives false.
bool IsWithin(const wxWindow* focus, const wxWindow* window)
{
    for (const wxWindow* at = focus; at; at = at->GetParent())
        if (at == window)
            return true;
    return false;
}

} // namespace

// The controls belong to their parent windows, which delete them; the members only point to them.
CPropertyDockView::CPropertyDockView(wxWindow* parent, bool selectedTagsOnly)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN)
{
    SetName("CPropertyDockView");
    m_tabs = new wxNotebook(this, IDC_PROPERTY_TABS, wxDefaultPosition, wxDefaultSize, wxNB_TOP | wxNB_NOPAGETHEME);
    m_toggle = new wxBitmapToggleButton(this, IDC_SELECTED_TAGS_ONLY,
                                        wxArtProvider::GetBitmap(wxART_LIST_VIEW, wxART_BUTTON, wxSize(16, 16)));
    m_toggle->SetToolTip(kToggleTip);
    m_toggle->SetValue(selectedTagsOnly);
    m_grid = new wxPropertyGrid(this, IDC_PROPERTY_LIST, wxDefaultPosition, wxDefaultSize,
                                wxPG_DEFAULT_STYLE | wxPG_SPLITTER_AUTO_CENTER | wxBORDER_THEME);
    auto* frameBox = new wxPanel(this, IDC_PROPERTY_FRAME, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME);
    m_title = new wxStaticText(frameBox, IDC_PROPERTY_TITLE, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxST_ELLIPSIZE_END);
    m_title->SetFont(m_title->GetFont().Bold());
    m_description = new wxStaticText(frameBox, IDC_PROPERTY_DESCRIPTION, wxString());
    m_editButton = new wxButton(this, IDC_EDIT_METADATA_BUTTON, "Edit Exif/Iptc");
    // The main frame enables the button once a file is shown and handles its
    // clicks and the grid's double-clicks; the toggle's command is not carried out yet.
    m_editButton->Disable();
    m_toggle->Disable();

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(m_title, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(5));
    frameSizer->Add(m_description, 1, wxEXPAND | wxALL, FromDIP(5));
    frameBox->SetSizer(frameSizer);
    frameBox->SetMinSize(FromDIP(wxSize(-1, 58)));

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_tabs, 1, wxALIGN_BOTTOM);
    top->Add(m_toggle, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(3));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(3));
    sizer->Add(m_grid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(3));
    sizer->Add(frameBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(3));
    sizer->Add(m_editButton, 0, wxEXPAND | wxALL, FromDIP(3));
    SetSizer(sizer);
    SetMinSize(wxDLG_UNIT(this, wxSize(159, 182)));

    Bind(wxEVT_SET_FOCUS, &CPropertyDockView::OnSetFocus, this);
}

// Appends the tab and returns its index. Page i and m_tabData[i] must stay in step, so tabs may be
// added and removed only through this class.
int CPropertyDockView::AddTab(const CString& text, u32 data, bool select)
{
    // The strip shows tabs only: every page is an empty panel.
    auto* page = new wxPanel(m_tabs, wxID_ANY, wxDefaultPosition, wxSize(0, 0));
    // Stored before the page is inserted, so the notebook never holds a tab without its number.
    m_tabData.push_back(data);
    const int index = static_cast<int>(m_tabData.size()) - 1;
    m_tabs->InsertPage(static_cast<size_t>(index), page, ToWx(text), false);
    if (select)
        m_tabs->ChangeSelection(static_cast<size_t>(index));
    return index;
}

// ChangeSelection sends no page-change events, so a caller has to update the grid itself.
BOOL CPropertyDockView::SelectTab(int index)
{
    if (index < 0 || index >= GetTabCount())
        return FALSE;
    m_tabs->ChangeSelection(static_cast<size_t>(index));
    m_tabs->Refresh();
    return TRUE;
}

// On false, which includes an empty strip, data is left unchanged.
bool CPropertyDockView::GetSelectedTabData(u32& data) const
{
    const int selected = m_tabs->GetSelection();
    if (selected == wxNOT_FOUND || selected >= GetTabCount())
        return false;
    data = m_tabData[static_cast<size_t>(selected)];
    return true;
}

void CPropertyDockView::EnableEditButton(bool enable)
{
    m_editButton->Enable(enable);
}

// SetLabelText shows an ampersand as it is instead of taking it for a mnemonic.
void CPropertyDockView::SetTagTitle(const CString& text)
{
    m_title->SetLabelText(ToWx(text));
}

void CPropertyDockView::SetTagDescription(const CString& text)
{
    m_description->SetLabelText(ToWx(text));
    // Wrap puts line breaks into the label, so it has to follow the new text. The 10 covers the
    // sizer's border of 5 on both sides.
    m_description->Wrap(m_description->GetParent()->GetClientSize().GetWidth() - FromDIP(10));
}

// Clearing the grid deletes its properties, so pointers to them must not be used afterwards.
void CPropertyDockView::ClearAll(bool redraw)
{
    m_grid->Clear();
    m_tabs->DeleteAllPages();
    m_tabData.clear();
    if (redraw)
    {
        m_grid->Refresh();
        m_tabs->Refresh();
    }
}

// Calls may nest: two of them raise the depth to 2, and only the second EndUpdate thaws the
// controls.
void CPropertyDockView::BeginUpdate()
{
    if (m_updateDepth++ == 0)
    {
        m_tabs->Freeze();
        m_grid->Freeze();
    }
}

// A call without a matching BeginUpdate is ignored, so the depth cannot drop below zero.
void CPropertyDockView::EndUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0)
    {
        m_grid->Thaw();
        m_tabs->Thaw();
    }
}

// Returns true once it has moved the focus within the view. False leaves the move to the main
// frame, which goes on to the tree or, with Shift, back to the file list.
bool CPropertyDockView::HandleTab(wxWindow* focus, bool shift)
{
    if (IsWithin(focus, m_tabs))
    {
        if (shift)
            return false;
        m_grid->SetFocus();
        // With no row selected yet, the first one is chosen so that the arrow keys have a place to
        // start; an existing selection is kept.
        wxPGProperty* first = m_grid->wxPropertyGridInterface::GetFirst(wxPG_ITERATE_ALL);
        if (!m_grid->GetSelection() && first)
            m_grid->SelectProperty(first);
        return true;
    }
    if (IsWithin(focus, m_grid))
    {
        if (shift)
        {
            m_tabs->SetFocus();
            return true;
        }
        // A disabled button cannot take the focus, so the grid is then the last stop.
        if (!m_editButton->IsEnabled())
            return false;
        m_editButton->SetFocus();
        // Enter now presses the button. Leaving it with Tab takes the default away again below, so
        // Enter elsewhere does not trigger it.
        m_editButton->SetDefault();
        return true;
    }
    if (focus == m_editButton)
    {
        if (auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxTopLevelWindow))
            frame->SetDefaultItem(nullptr);
        if (!shift)
            return false;
        m_grid->SetFocus();
        return true;
    }
    return false;
}

// Reached when the panel itself gets the focus, as from the main frame's SetFocus calls.
void CPropertyDockView::OnSetFocus(wxFocusEvent& event)
{
    m_tabs->SetFocus();
    event.Skip();
}
