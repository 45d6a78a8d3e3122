/*
 * Lets the user choose and order the tags shown as columns. Key presses in the chosen list become
 * button events sent to the parent page, so the keyboard and the buttons share one handler,
 * OnButton. That handler changes the page's model and then refills the list from it. Apply copies
 * the model's ids back into the caller's vector.
 */
#include "CustomizeColumnsDlgPage.h"

#include "ImiLibrary.h"
#include "OptionsPageLayout.h"
#include "SettingsStore.h"

#include <wx/choice.h>
#include <wx/sizer.h>

CSelectedListBox::CSelectedListBox(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxListBox(parent, id, wxDefaultPosition, size, 0, nullptr, wxLB_SINGLE)
{
    Bind(wxEVT_KEY_DOWN, &CSelectedListBox::OnKeyDown, this);
    Bind(wxEVT_SET_FOCUS, &CSelectedListBox::OnSetFocus, this);
}

void CSelectedListBox::OnKeyDown(wxKeyEvent& event)
{
    int command = 0;
    if (event.ShiftDown() || event.ControlDown())
    {
        switch (event.GetKeyCode())
        {
        case WXK_UP:
            command = CCustomizeColumnsDlgPage::kIdMoveUp;
            break;
        case WXK_DOWN:
            command = CCustomizeColumnsDlgPage::kIdMoveDown;
            break;
        case WXK_DELETE:
            command = CCustomizeColumnsDlgPage::kIdDelete;
            break;
        default:
            break;
        }
    }
    if (command == 0)
    {
        // Without a command the key goes on to the native list, so plain Up and Down still move
        // the selection. A key that became a command stops here, otherwise the list would act on
        // it as well.
        event.Skip();
        return;
    }
    // The event carries the button's id, which is what OnButton switches on, and is handled before
    // this call returns.
    wxCommandEvent click(wxEVT_BUTTON, command);
    click.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(click);
}

void CSelectedListBox::OnSetFocus(wxFocusEvent& event)
{
    event.Skip();
    if (GetSelection() == wxNOT_FOUND && GetCount() > 0)
        SetSelection(0);
}

CCustomizeColumnsDlgPage::CCustomizeColumnsDlgPage(wxWindow* parent, const CImiLibrary& library,
                                                   std::vector<u32>& columnIds)
    : CTagChoiceDlgPage(parent, library, columnIds, 0, {kIdGroups, kIdTags, kIdSelectAll, kIdDeselectAll}),
      m_library(library), m_columnIds(columnIds)
{
    // Has to be a direct child of the page, because its key handler sends commands to GetParent().
    auto* columns = new CSelectedListBox(this, kIdColumns, ListBoxSize());
    AttachChosenList(columns);

    const int gap = FromDIP(6);
    wxSizer* tagButtons =
        ButtonRow(this, {{kIdSelectAll, "Select All"}, {kIdDeselectAll, "Deselect All"}, {kIdDefault, "Default"}});
    wxSizer* columnButtons =
        ButtonRow(this, {{kIdMoveUp, "Move Up"}, {kIdMoveDown, "Move Down"}, {kIdDelete, "Delete"}});
    wxSizer* grid = ListsGrid(nullptr, tagButtons, columnButtons);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, gap * 2);
    SetSizer(outer);

    Bind(wxEVT_BUTTON, &CCustomizeColumnsDlgPage::OnButton, this);
    FillChosen();
    FillTags();
}

bool CCustomizeColumnsDlgPage::Apply()
{
    m_columnIds = Model().Chosen();
    return true;
}

void CCustomizeColumnsDlgPage::OnButton(wxCommandEvent& event)
{
    // With nothing selected this is wxNOT_FOUND, which the moves pass on to the model and Delete
    // turns away itself.
    const int selected = GetChosenList()->GetSelection();
    switch (event.GetId())
    {
    case kIdDefault:
        SetDefaultColumns();
        break;
    case kIdMoveUp:
        FillChosen(Model().MoveUp(selected));
        break;
    case kIdMoveDown:
        FillChosen(Model().MoveDown(selected));
        break;
    case kIdDelete:
        if (selected == wxNOT_FOUND)
            break;
        // A removal changes which tags are chosen, so the tag list is updated too; a move changes
        // only their order.
        Model().Remove(selected);
        FillChosen();
        SelectInTagList();
        break;
    default:
        event.Skip();
        break;
    }
}

void CCustomizeColumnsDlgPage::SetDefaultColumns()
{
    std::vector<u32> ids;
    // A path that yields id 0 is left out: if the second of three paths gives 0, the first and
    // third become the columns.
    for (const char* path : kDefaultColumnPaths)
        if (const u32 id = m_library.TagIdFromPath(path))
            ids.push_back(id);
    Model().SetChosen(std::move(ids));
    FillChosen();
    SelectInTagList();
}
