/*
 * Shows the metadata of the current image as a strip of tabs over a grid of rows, with the
 * selected row's title and description below. ShowProperties is the entry for a new file: it asks
 * CPropertyContents for tabs, rebuilds the strip only if they differ, selects one and lets
 * FillRows load the grid. The pages are empty, so m_tabData, parallel to them, tells which group a
 * tab stands for. User choices go back into the shared settings record, and m_filling keeps the
 * view's own tab changes from being taken for such choices.
 */
#include "PropertyDockView.h"

#include "DefaultButton.h"
#include "DisplayText.h"
#include "ImiImage.h"
#include "ImiMetadata.h"
#include "PendingLayout.h"
#include "PropertyContents.h"
#include "ResourceIds.h"
#include "SettingsStore.h"
#include "WindowTree.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/weakref.h>

namespace {

constexpr char kToggleTip[] = "Display selected tags only";
constexpr int kSmallestGridRows = 4;

// Marks the view's own changes of its tabs, which are not the user's choice.
class CFillingGuard
{
public:
    // Remembers the former value because guards nest: ShowProperties holds one while AddTab and
    // SelectTab make their own, and the end of an inner guard must leave the flag set.
    explicit CFillingGuard(bool& filling) : m_filling(filling), m_was(filling) { m_filling = true; }
    ~CFillingGuard() { m_filling = m_was; }
    CFillingGuard(const CFillingGuard&) = delete;
    CFillingGuard& operator=(const CFillingGuard&) = delete;

private:
    bool& m_filling;
    bool m_was;
};

// The tab strip. wxGTK gives a page the focus whenever the program selects it;
// the strip's pages are empty, and refilling the view for another file must
// leave the focus where it was (in the file list while the user walks it).
class CTabStrip : public wxNotebook
{
public:
    using wxNotebook::wxNotebook;

protected:
    int DoSetSelection(size_t page, int flags) override
    {
        // A weak reference, since the focused window could be destroyed while the page changes; it
        // then turns null and no focus is restored.
        const wxWeakRef<wxWindow> focus = FindFocus();
        const int previous = wxNotebook::DoSetSelection(page, flags);
        if (focus && FindFocus() != focus)
            focus->SetFocus();
        return previous;
    }
};

// The editor of the grid's rows: none. Rows only show their values, and an
// editor control would be one more child of the grid, created hidden on every
// selection: GTK refuses to move a hidden child when the grid scrolls to the
// row ("gtk_widget_set_allocation: assertion ... failed").
class CNoEditor : public wxPGEditor
{
public:
    wxString GetName() const override { return "CNoEditor"; }
    wxPGWindowList CreateControls(wxPropertyGrid*, wxPGProperty*, const wxPoint&, const wxSize&) const override
    {
        // An empty window list tells the grid that the selected row has no control to place.
        return wxPGWindowList(nullptr);
    }
    void UpdateControl(wxPGProperty*, wxWindow*) const override {}
    bool OnEvent(wxPropertyGrid*, wxPGProperty*, wxWindow*, wxEvent&) const override { return false; }
};

wxPGEditor* RowEditor()
{
    // The static makes registration happen once, however many rows ask for the editor.
    // wxPropertyGrid keeps the registered object, so nothing here deletes it.
    static wxPGEditor* const editor = wxPropertyGrid::RegisterEditorClass(new CNoEditor());
    return editor;
}

// The row's item data: the tag id or the category's group key.
u32 ItemDataOf(const wxPGProperty* property)
{
    // The number itself is stored in the pointer-sized client data, as AppendRows put it there;
    // the pointer must never be followed.
    return static_cast<u32>(reinterpret_cast<uintptr_t>(property->GetClientData()));
}

} // namespace

// m_contents keeps references to library and to the options, columns and category states inside
// settings, so both must outlive the view.
CPropertyDockView::CPropertyDockView(wxWindow* parent, const CImiLibrary& library, CSettingsRecord& settings,
                                     const CImiPtr<CImiImage>& currentImage, std::function<void()> showFocused)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      m_settings(settings), m_currentImage(currentImage), m_showFocused(std::move(showFocused)),
      m_contents(std::make_unique<CPropertyContents>(library, settings.options, settings.columns,
                                                     settings.categoryStates))
{
    SetName("CPropertyDockView");
    m_tabs = new CTabStrip(this, IDC_PROPERTY_TABS, wxDefaultPosition, wxDefaultSize, wxNB_TOP | wxNB_NOPAGETHEME);
    // The strip keeps the height of a row of tabs with or without tabs: sized
    // for none, GTK would draw the tabs added later in too little room.
    m_tabs->AddPage(new wxPanel(m_tabs, wxID_ANY, wxDefaultPosition, wxSize(0, 0)), "Exif");
    m_tabs->SetMinSize(wxSize(-1, m_tabs->GetBestSize().GetHeight()));
    // The measuring page must go before real tabs arrive, because m_tabData has no entry for it
    // and the indices would be off by one.
    m_tabs->DeleteAllPages();
    m_toggle = new wxBitmapToggleButton(this, IDC_SELECTED_TAGS_ONLY,
                                        wxArtProvider::GetBitmap(wxART_LIST_VIEW, wxART_BUTTON, wxSize(16, 16)));
    m_toggle->SetToolTip(kToggleTip);
    m_toggle->SetValue(settings.options.selectedTagsOnly != 0);
    m_grid = new wxPropertyGrid(this, IDC_PROPERTY_LIST, wxDefaultPosition, wxDefaultSize,
                                wxPG_DEFAULT_STYLE | wxPG_SPLITTER_AUTO_CENTER | wxBORDER_THEME);
    auto* frameBox = new wxPanel(this, IDC_PROPERTY_FRAME, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME);
    m_title = new wxStaticText(frameBox, IDC_PROPERTY_TITLE, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxST_ELLIPSIZE_END);
    // Set before the minimum height of frameBox is worked out below, which uses this label's
    // character height and so must see the bold font.
    m_title->SetFont(m_title->GetFont().Bold());
    m_description = new wxStaticText(frameBox, IDC_PROPERTY_DESCRIPTION, wxString());
    m_editButton = new wxButton(this, IDC_EDIT_METADATA_BUTTON, "Edit Exif/Iptc");
    // The main frame enables the button once a file is shown and handles its
    // clicks and the grid's double-clicks.
    m_editButton->Disable();

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    // The vertical borders add up to 15: 5 above the title, 5 above the description and 5 below
    // it. The minimum height of frameBox counts on that sum.
    frameSizer->Add(m_title, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(5));
    frameSizer->Add(m_description, 1, wxEXPAND | wxALL, FromDIP(5));
    frameBox->SetSizer(frameSizer);
    // Room for the title and four lines of description.
    frameBox->SetMinSize(wxSize(-1, 5 * m_title->GetCharHeight() + FromDIP(15)));

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_tabs, 1, wxALIGN_BOTTOM);
    top->Add(m_toggle, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(3));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(3));
    sizer->Add(m_grid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(3));
    sizer->Add(frameBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(3));
    sizer->Add(m_editButton, 0, wxEXPAND | wxALL, FromDIP(3));
    // Room for a few rows at least, however small the window.
    m_grid->SetMinSize(wxSize(FromDIP(120), kSmallestGridRows * m_grid->GetRowHeight() + FromDIP(4)));
    SetSizer(sizer);

    // Focus events do not travel up from child windows, so this handler runs only when the panel
    // itself gets the focus.
    Bind(wxEVT_SET_FOCUS, &CPropertyDockView::OnSetFocus, this);
    // Bound after the measuring page has come and gone, so OnTabChanged never hears of it.
    m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPropertyDockView::OnTabChanged, this);
    m_grid->Bind(wxEVT_PG_SELECTED, &CPropertyDockView::OnRowSelected, this);
    m_grid->Bind(wxEVT_PG_ITEM_COLLAPSED, &CPropertyDockView::OnCategoryToggled, this);
    m_grid->Bind(wxEVT_PG_ITEM_EXPANDED, &CPropertyDockView::OnCategoryToggled, this);
    m_toggle->Bind(wxEVT_TOGGLEBUTTON, &CPropertyDockView::OnToggleSelectedTags, this);
}

CPropertyDockView::~CPropertyDockView() = default;

wxSize CPropertyDockView::GetSmallestUsableSize() const
{
    // Follows from the minimum sizes the constructor gave the strip, the grid and the text box,
    // plus the button and the borders.
    return GetSizer()->GetMinSize();
}

void CPropertyDockView::ShowProperties()
{
    BeginUpdate();
    // Lives to the end of the method, so page changes during the rebuilding and the layout at the
    // end are all ignored by OnTabChanged.
    const CFillingGuard filling(m_filling);
    CImiPtr<CImiMetadata> metadata;
    std::vector<CPropertyTab> tabs;
    // Without an image tabs stays empty, and the branches below then leave the view without tabs
    // and rows.
    if (m_currentImage)
    {
        m_currentImage->GetMetadata(&metadata);
        tabs = m_contents->Tabs(metadata.Get());
    }
    // Most files of a folder have the same groups: their tabs stay.
    const bool sameTabs = HasTabs(tabs);
    if (sameTabs)
        ClearRows();
    else
    {
        ClearAll(false);
        for (const CPropertyTab& tab : tabs)
            AddTab(tab.title, tab.group, false);
    }
    if (!tabs.empty())
    {
        // The remembered group is not overwritten when the file lacks it. With 3 remembered and
        // tabs for 1 and 2, the first tab is selected but 3 stays, so the next file with group 3
        // opens there again.
        const size_t selected = CPropertyContents::TabToSelect(tabs, m_settings.options.lastGroupTab);
        SelectTab(static_cast<int>(selected));
        // "Custom" is a choice too: after the toggle the first tab shows.
        if (tabs[selected].group == kCustomTabGroup)
            m_settings.options.lastGroupTab = kCustomTabGroup;
        // Needed here because selecting a tab from the program does not lead to the filling in
        // OnTabChanged.
        FillRows();
    }
    EndUpdate();
    // Tabs that stayed need no new layout; for rebuilt ones it comes after the matching EndUpdate.
    if (!sameTabs)
        ApplyPendingLayout(m_tabs);
}

bool CPropertyDockView::HasTabs(const std::vector<CPropertyTab>& tabs) const
{
    // Equal sizes make the indexing below valid. Group and title must both agree, position by
    // position, and the title is compared in its displayed form because that is what the strip
    // holds.
    if (tabs.size() != m_tabData.size())
        return false;
    for (size_t i = 0; i < tabs.size(); ++i)
        if (m_tabData[i] != tabs[i].group || m_tabs->GetPageText(i) != ToDisplayText(tabs[i].title))
            return false;
    return true;
}

void CPropertyDockView::FillRows()
{
    // wxWidgets counts freezes, so this pair may run inside BeginUpdate and EndUpdate, as it does
    // from ShowProperties, or alone after a click on a tab.
    m_grid->Freeze();
    m_grid->Clear();
    u32 group = 0;
    if (m_currentImage && GetSelectedTabData(group))
    {
        CImiPtr<CImiMetadata> metadata;
        m_currentImage->GetMetadata(&metadata);
        // The rows carry their own texts, so the metadata pointer may go once they are appended.
        AppendRows(m_contents->Rows(metadata.Get(), group));
    }
    m_grid->Thaw();
}

void CPropertyDockView::AppendRows(const std::vector<CPropertyRow>& rows)
{
    size_t index = 0;
    std::vector<wxPGProperty*> collapsed;
    for (const CPropertyRow& row : rows)
    {
        // Names are only keys, unique per row: a tag may occur more than once.
        const wxString name = wxString::Format("r%zu", index++);
        wxPGProperty* property = nullptr;
        if (row.isCategory)
            property = new wxPropertyCategory(ToDisplayText(row.name), name);
        else
        {
            property = new wxStringProperty(ToDisplayText(row.name), name, ToDisplayText(row.value));
            property->ChangeFlag(wxPG_PROP_READONLY, true);
            property->SetEditor(RowEditor());
        }
        // Lets OnRowSelected and OnCategoryToggled get back to the tag or category through
        // ItemDataOf, as the name is only a counter.
        property->SetClientData(reinterpret_cast<void*>(static_cast<uintptr_t>(row.itemData)));
        // Tag rows after a category go into it.
        m_grid->Append(property);
        // Only noted for now; the category is collapsed after the loop, when its tag rows are in
        // it.
        if (row.isCategory && row.collapsed)
            collapsed.push_back(property);
    }
    // A collapse made here sends no event: the state stays as recorded.
    for (wxPGProperty* category : collapsed)
        m_grid->Collapse(category);
}

int CPropertyDockView::AddTab(const CString& text, u32 data, bool select)
{
    const CFillingGuard filling(m_filling);
    // The strip shows tabs only: every page is an empty panel.
    auto* page = new wxPanel(m_tabs, wxID_ANY, wxDefaultPosition, wxSize(0, 0));
    // The data goes in before the page, so a lookup during the insertion already finds an entry
    // for it. The new index is the old count: with two tabs present the size becomes 3 and the
    // index 2.
    m_tabData.push_back(data);
    const int index = static_cast<int>(m_tabData.size()) - 1;
    m_tabs->InsertPage(static_cast<size_t>(index), page, ToDisplayText(text), false);
    if (select)
        m_tabs->ChangeSelection(static_cast<size_t>(index));
    return index;
}

BOOL CPropertyDockView::SelectTab(int index)
{
    // An index outside the strip changes nothing and returns FALSE.
    if (index < 0 || index >= GetTabCount())
        return FALSE;
    const CFillingGuard filling(m_filling);
    m_tabs->ChangeSelection(static_cast<size_t>(index));
    m_tabs->Refresh();
    return TRUE;
}

bool CPropertyDockView::GetSelectedTabData(u32& data) const
{
    const int selected = m_tabs->GetSelection();
    // The selection indexes m_tabData, so it must be below the tab count. On false, data keeps the
    // caller's value.
    if (selected == wxNOT_FOUND || selected >= GetTabCount())
        return false;
    data = m_tabData[static_cast<size_t>(selected)];
    return true;
}

wxString CPropertyDockView::GetTagTitle() const
{
    return m_title->GetLabelText();
}

wxString CPropertyDockView::GetTagDescription() const
{
    return m_description->GetLabelText();
}

void CPropertyDockView::EnableEditButton(bool enable)
{
    m_editButton->Enable(enable);
}

void CPropertyDockView::SetTagTitle(const CString& text)
{
    // SetLabelText takes the text literally; with SetLabel an ampersand in a title would be read
    // as the mark of a shortcut key.
    m_title->SetLabelText(ToDisplayText(text));
}

void CPropertyDockView::SetTagDescription(const CString& text)
{
    m_description->SetLabelText(ToDisplayText(text));
    // Wrap puts line breaks into the label, so the full text is set first each time. The 10 are
    // the left and right borders of 5 around the description. GetTagDescription returns the text
    // with those breaks.
    m_description->Wrap(m_description->GetParent()->GetClientSize().GetWidth() - FromDIP(10));
}

void CPropertyDockView::ClearAll(bool redraw)
{
    const CFillingGuard filling(m_filling);
    ClearRows();
    // Pages and m_tabData must be emptied together, because AddTab takes its index from the size
    // of m_tabData: three leftover entries would give index 3 in an empty strip.
    m_tabs->DeleteAllPages();
    m_tabData.clear();
    if (redraw)
    {
        m_grid->Refresh();
        m_tabs->Refresh();
    }
}

void CPropertyDockView::ClearRows()
{
    m_grid->Clear();
    // The two lines describe a selected row, and with the grid emptied there is none.
    SetTagTitle(CString());
    SetTagDescription(CString());
}

void CPropertyDockView::BeginUpdate()
{
    // Only the outermost call freezes; inner ones just raise the depth. Each call needs its own
    // EndUpdate, or the strip and the grid stay frozen.
    if (m_updateDepth++ == 0)
    {
        m_tabs->Freeze();
        m_grid->Freeze();
    }
}

void CPropertyDockView::EndUpdate()
{
    // A call without a matching BeginUpdate does nothing, as the depth is tested before it is
    // lowered. The thawing runs in the reverse order of the freezing.
    if (m_updateDepth > 0 && --m_updateDepth == 0)
    {
        m_grid->Thaw();
        m_tabs->Thaw();
    }
}

// Moves the focus along strip, grid and edit button, or backwards with shift. True means the focus
// has been moved; false means it stands at an end of that order, or outside it, and the key is
// left to the caller.
bool CPropertyDockView::HandleTab(wxWindow* focus, bool shift)
{
    if (IsWithin(focus, m_tabs))
    {
        if (shift)
            return false;
        FocusGrid();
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
        FocusEditButton();
        return true;
    }
    if (focus == m_editButton)
    {
        // Undoes the button's default state before the direction is looked at, because the focus
        // leaves the button either way.
        if (auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxTopLevelWindow))
            frame->SetDefaultItem(nullptr);
        ShowAsDefault(*m_editButton, false);
        if (!shift)
            return false;
        FocusGrid();
        return true;
    }
    return false;
}

void CPropertyDockView::FocusLastControl()
{
    // Picks the same last stop as HandleTab does.
    if (m_editButton->IsEnabled())
        FocusEditButton();
    else
        FocusGrid();
}

void CPropertyDockView::FocusGrid()
{
    m_grid->SetFocus();
    wxPGProperty* first = m_grid->wxPropertyGridInterface::GetFirst(wxPG_ITERATE_ALL);
    // An existing selection is kept. In an empty grid first is null and nothing is selected; with
    // wxPG_ITERATE_ALL the first row may be a category.
    if (!m_grid->GetSelection() && first)
        m_grid->SelectProperty(first);
}

void CPropertyDockView::FocusEditButton()
{
    m_editButton->SetFocus();
    ShowAsDefault(*m_editButton, true);
}

void CPropertyDockView::OnSetFocus(wxFocusEvent& event)
{
    // The panel has nothing of its own to operate, so it passes the focus to the strip, the first
    // stop of HandleTab.
    m_tabs->SetFocus();
    event.Skip();
}

void CPropertyDockView::OnTabChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    // ShowProperties fills the grid itself, so a change made under a CFillingGuard must neither
    // alter the remembered group nor fill the rows twice.
    if (m_filling)
        return;
    u32 group = 0;
    if (m_currentImage && GetSelectedTabData(group))
        m_settings.options.lastGroupTab = group;
    FillRows();
}

void CPropertyDockView::OnRowSelected(wxPropertyGridEvent& event)
{
    event.Skip();
    const wxPGProperty* row = event.GetProperty();
    // The event carries no property when the selection is cleared; the two lines then keep their
    // text.
    if (!row)
        return;
    // The buffer is held in a variable so that its bytes stay valid while the CString is built
    // from them. The label serves as title when the row cannot be looked up.
    const wxScopedCharBuffer label = row->GetLabel().utf8_str();
    CString title;
    CString description;
    m_contents->SelectionTexts(ItemDataOf(row), CString(label.data(), static_cast<int>(label.length())),
                               static_cast<bool>(m_currentImage), title, description);
    SetTagTitle(title);
    SetTagDescription(description);
}

void CPropertyDockView::OnCategoryToggled(wxPropertyGridEvent& event)
{
    event.Skip();
    const wxPGProperty* row = event.GetProperty();
    if (!row || !row->IsCategory())
        return;
    // One handler serves both events, and the event type gives the direction. The record lands in
    // the list that m_contents reads, so the next filling shows the category as the user left it.
    CPropertyContents::RecordCategoryState(m_settings.categoryStates, ItemDataOf(row),
                                           event.GetEventType() == wxEVT_PG_ITEM_COLLAPSED);
}

void CPropertyDockView::OnToggleSelectedTags(wxCommandEvent&)
{
    // Changes only the setting and leaves the refill to the callback. Once ShowProperties runs,
    // Tabs returns "Custom" alone, HasTabs sees the difference and the strip is rebuilt. Showing
    // "Custom" sets the remembered group to 0, which no group tab has, so switching back selects
    // the first tab.
    m_settings.options.selectedTagsOnly = m_settings.options.selectedTagsOnly ? 0 : 1;
    if (m_showFocused)
        m_showFocused();
}
