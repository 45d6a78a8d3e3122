#include "TagChoiceDlgPage.h"

#include "DialogExchange.h"
#include "ToggleClickList.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>

CTagChoiceDlgPage::CTagChoiceDlgPage(wxWindow* parent, const CImiLibrary& library, std::vector<u32> chosen,
                                     u32 keptId, const CControlIds& ids)
    : wxPanel(parent, wxID_ANY), m_model(library, std::move(chosen), keptId)
{
    m_groups = new wxChoice(this, ids.groupBox);
    for (const CTagGroupEntry& entry : CTagChoiceModel::GroupEntries(library))
        m_groups->Append(ToWxText(entry.text), reinterpret_cast<void*>(static_cast<uintptr_t>(entry.key)));
    m_groups->SetSelection(0);
    m_tags = new wxListBox(this, ids.tagList, wxDefaultPosition, ListBoxSize(), 0, nullptr, wxLB_MULTIPLE);
    MakeClicksToggle(*m_tags);
    m_groups->Bind(wxEVT_CHOICE, &CTagChoiceDlgPage::OnGroupChanged, this);
    m_tags->Bind(wxEVT_LISTBOX, &CTagChoiceDlgPage::OnTagSelection, this);
    Bind(wxEVT_BUTTON, &CTagChoiceDlgPage::SelectAllTags, this, ids.selectAll);
    Bind(wxEVT_BUTTON, &CTagChoiceDlgPage::DeselectAllTags, this, ids.deselectAll);
}

wxSize CTagChoiceDlgPage::ListBoxSize() const
{
    // A list box that GTK first lays out below its scroll bar's own size complains of it.
    return FromDIP(wxSize(240, 280));
}

wxSizer* CTagChoiceDlgPage::ListsGrid(wxWindow* overChosenList, wxSizer* underTags, wxSizer* underChosen)
{
    const int gap = FromDIP(6);
    auto* grid = new wxFlexGridSizer(2, gap, gap * 2);
    grid->AddGrowableCol(0, 1);
    grid->AddGrowableCol(1, 1);
    grid->AddGrowableRow(1, 1);
    grid->Add(m_groups, 0, wxEXPAND);
    // The grid fills its cells in order, so a spacer must stand in for a missing heading;
    // otherwise the tag list would slide up into the first row.
    if (overChosenList)
        grid->Add(overChosenList, 0, wxALIGN_BOTTOM);
    else
        grid->AddStretchSpacer();
    grid->Add(m_tags, 1, wxEXPAND);
    grid->Add(m_chosenList, 1, wxEXPAND);
    grid->Add(underTags);
    grid->Add(underChosen);
    return grid;
}

void CTagChoiceDlgPage::AttachChosenList(wxListBox* chosenList)
{
    m_chosenList = chosenList;
}

void CTagChoiceDlgPage::SelectAllTags(wxCommandEvent&)
{
    // SetSelection sends no event, so the model is updated once, after the loop, and not once per
    // entry.
    for (unsigned i = 0; i < m_tags->GetCount(); ++i)
        if (!m_tags->IsSelected(static_cast<int>(i)))
            m_tags->SetSelection(static_cast<int>(i), true);
    TakeTagSelection();
}

void CTagChoiceDlgPage::DeselectAllTags(wxCommandEvent&)
{
    m_tags->DeselectAll();
    TakeTagSelection();
}

void CTagChoiceDlgPage::FillChosen(int selected)
{
    wxArrayString titles;
    for (const u32 id : m_model.Chosen())
        titles.Add(ToWxText(m_model.Title(id)));
    m_chosenList->Set(titles);
    if (selected >= 0 && static_cast<unsigned>(selected) < m_chosenList->GetCount())
        m_chosenList->SetSelection(selected);
}

void CTagChoiceDlgPage::FillTags()
{
    m_tags->Freeze();
    wxArrayString titles;
    titles.Alloc(m_model.Shown().size());
    for (const u32 id : m_model.Shown())
        titles.Add(ToWxText(m_model.Title(id)));
    // Replacing the entries drops the list's selection, so it has to be restored from the model
    // afterwards. Freezing hides the steps in between.
    m_tags->Set(titles);
    SelectInTagList();
    m_tags->Thaw();
}

void CTagChoiceDlgPage::SelectInTagList()
{
    // Only the entries that differ: each change is a round trip through GTK.
    const std::vector<bool> selection = m_model.ShownSelection();
    for (size_t i = 0; i < selection.size() && i < m_tags->GetCount(); ++i)
        if (m_tags->IsSelected(static_cast<int>(i)) != selection[i])
            m_tags->SetSelection(static_cast<int>(i), selection[i]);
}

void CTagChoiceDlgPage::OnGroupChanged(wxCommandEvent&)
{
    const int index = m_groups->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    void* key = m_groups->GetClientData(static_cast<unsigned>(index));
    m_model.ShowGroup(static_cast<u32>(reinterpret_cast<uintptr_t>(key)));
    FillTags();
}

void CTagChoiceDlgPage::OnTagSelection(wxCommandEvent&)
{
    TakeTagSelection();
}

void CTagChoiceDlgPage::TakeTagSelection()
{
    std::vector<bool> selected(m_model.Shown().size(), false);
    wxArrayInt selections;
    m_tags->GetSelections(selections);
    for (const int index : selections)
        if (index >= 0 && static_cast<size_t>(index) < selected.size())
            selected[static_cast<size_t>(index)] = true;
    // The selected entry is remembered by id, because its index may shift when the model changes.
    // With 5, 7, 9 chosen and 9 selected at index 2, deselecting 7 leaves 5, 9, and 9 is selected
    // again at index 1. An id of 0 stands for no selection.
    const int before = m_chosenList->GetSelection();
    const u32 selectedId = before != wxNOT_FOUND ? m_model.Chosen()[static_cast<size_t>(before)] : 0;
    m_model.TakeSelection(selected);
    const std::vector<u32>& chosen = m_model.Chosen();
    const auto kept = std::find(chosen.begin(), chosen.end(), selectedId);
    FillChosen(selectedId != 0 && kept != chosen.end() ? static_cast<int>(kept - chosen.begin()) : -1);
    // The kept tag stays chosen even when it was deselected: show it selected again.
    SelectInTagList();
}
