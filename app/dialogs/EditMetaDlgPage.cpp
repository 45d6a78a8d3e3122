#include "EditMetaDlgPage.h"

#include "DialogExchange.h"
#include "ImiMetadata.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dateevt.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

CEditMetaDlgPage::CEditMetaDlgPage(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer,
                                   const CEditMetaBindingRow* rows, size_t rowCount)
    : wxPanel(parent, wxID_ANY), m_buffer(buffer), m_bindings(library)
{
    // The bindings come first because BuildControls needs their tag ids for the lists. m_ready
    // turns true only at the end, so filling the controls marks nothing as modified.
    m_bindings.AddRows(rows, rowCount, buffer);
    BuildControls(rows, rowCount);
    for (size_t i = 0; i < m_bindings.GetCount(); ++i)
        WriteControl(m_bindings.GetAt(i));
    UpdateButtons();
    m_ready = true;
}

void CEditMetaDlgPage::BuildControls(const CEditMetaBindingRow* rows, size_t rowCount)
{
    auto* grid = new wxFlexGridSizer(4, FromDIP(wxSize(6, 4)));
    grid->AddGrowableCol(1, 1);
    const wxBitmap revertIcon = wxArtProvider::GetBitmap(wxART_UNDO, wxART_BUTTON, FromDIP(wxSize(16, 16)));
    for (size_t i = 0; i < rowCount; ++i)
    {
        const CEditMetaBindingRow& row = rows[i];
        grid->Add(new wxStaticText(this, wxID_ANY, row.label), 0,
                  row.kind == EEditExchangeKind::MultiLineText ? wxALIGN_TOP | wxTOP : wxALIGN_CENTER_VERTICAL,
                  FromDIP(4));
        switch (row.kind)
        {
        case EEditExchangeKind::Text:
        case EEditExchangeKind::Browse:
            grid->Add(new wxTextCtrl(this, row.controlId, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(280), -1),
                                     row.kind == EEditExchangeKind::Browse ? wxTE_READONLY : 0),
                      1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
            break;
        case EEditExchangeKind::MultiLineText:
        {
            auto* edit = new wxTextCtrl(this, row.controlId, wxEmptyString, wxDefaultPosition,
                                        wxSize(FromDIP(280), FromDIP(60)), wxTE_MULTILINE);
            grid->Add(edit, 1, wxEXPAND);
            grid->AddGrowableRow(i, 1);
            break;
        }
        case EEditExchangeKind::Enum:
        {
            auto* choice = new wxChoice(this, row.controlId);
            for (const CEditMetaEnumEntry& entry : m_bindings.EnumEntries(m_bindings.GetAt(i).tagId))
                choice->Append(ToWxText(entry.text), reinterpret_cast<void*>(static_cast<wxIntPtr>(entry.value)));
            grid->Add(choice, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
            break;
        }
        case EEditExchangeKind::Time:
        {
            auto* line = new wxBoxSizer(wxHORIZONTAL);
            auto* check = new wxCheckBox(this, wxID_ANY, "Set");
            check->SetToolTip("Clear for no time");
            line->Add(check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
            auto* picker = new wxTimePickerCtrl(this, row.controlId);
            line->Add(picker, 1, wxALIGN_CENTER_VERTICAL);
            grid->Add(line, 1, wxEXPAND);
            m_noTimeBoxes[row.controlId] = check;
            check->Bind(wxEVT_CHECKBOX, [this, check, picker](wxCommandEvent&) {
                picker->Enable(check->IsChecked());
                wxCommandEvent changed(wxEVT_TIME_CHANGED, picker->GetId());
                OnControlChanged(changed);
            });
            break;
        }
        }
        if (row.browseId != 0)
            grid->Add(new wxButton(this, row.browseId, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
                      wxALIGN_CENTER_VERTICAL);
        else
            grid->AddSpacer(0);
        auto* revert = new wxButton(this, row.buttonId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        if (revertIcon.IsOk())
            revert->SetBitmap(revertIcon);
        else
            revert->SetLabel("Revert");
        revert->SetToolTip("Revert to the file's value");
        grid->Add(revert, 0, wxALIGN_CENTER_VERTICAL);

        if (row.browseId != 0)
            Bind(wxEVT_BUTTON, &CEditMetaDlgPage::OnBrowse, this, row.browseId);
        Bind(wxEVT_BUTTON, &CEditMetaDlgPage::OnRevert, this, row.buttonId);
        Bind(wxEVT_TEXT, &CEditMetaDlgPage::OnControlChanged, this, row.controlId);
        Bind(wxEVT_CHOICE, &CEditMetaDlgPage::OnControlChanged, this, row.controlId);
        Bind(wxEVT_TIME_CHANGED, &CEditMetaDlgPage::OnControlChanged, this, row.controlId);
    }
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, FromDIP(8));
    SetSizer(outer);
}

CEditMetaControlState CEditMetaDlgPage::ReadControl(const CEditMetaBinding& binding) const
{
    CEditMetaControlState state;
    wxWindow* control = FindWindow(binding.row->controlId);
    switch (binding.row->kind)
    {
    case EEditExchangeKind::Text:
    case EEditExchangeKind::MultiLineText:
    case EEditExchangeKind::Browse: state.text = FromWxText(static_cast<wxTextCtrl*>(control)->GetValue()); break;
    case EEditExchangeKind::Enum:
    {
        auto* choice = static_cast<wxChoice*>(control);
        const int selection = choice->GetSelection();
        if (selection != wxNOT_FOUND)
        {
            void* data = choice->GetClientData(static_cast<unsigned>(selection));
            state.entry = static_cast<long>(reinterpret_cast<wxIntPtr>(data));
        }
        break;
    }
    case EEditExchangeKind::Time:
    {
        state.hasTime = m_noTimeBoxes.at(binding.row->controlId)->IsChecked();
        static_cast<wxTimePickerCtrl*>(control)->GetTime(&state.hour, &state.minute, &state.second);
        break;
    }
    }
    return state;
}

void CEditMetaDlgPage::WriteControl(const CEditMetaBinding& binding)
{
    const bool wasReady = m_ready;
    m_ready = false;
    const CEditMetaControlState state = m_bindings.LoadControl(binding);
    wxWindow* control = FindWindow(binding.row->controlId);
    switch (binding.row->kind)
    {
    case EEditExchangeKind::Text:
    case EEditExchangeKind::MultiLineText:
    case EEditExchangeKind::Browse: static_cast<wxTextCtrl*>(control)->ChangeValue(ToWxText(state.text)); break;
    case EEditExchangeKind::Enum:
    {
        auto* choice = static_cast<wxChoice*>(control);
        choice->SetSelection(0);
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            if (static_cast<long>(reinterpret_cast<wxIntPtr>(choice->GetClientData(i))) == state.entry)
            {
                choice->SetSelection(static_cast<int>(i));
                break;
            }
        break;
    }
    case EEditExchangeKind::Time:
    {
        auto* picker = static_cast<wxTimePickerCtrl*>(control);
        picker->SetTime(state.hour, state.minute, state.second);
        picker->Enable(state.hasTime);
        m_noTimeBoxes.at(binding.row->controlId)->SetValue(state.hasTime);
        break;
    }
    }
    m_ready = wasReady;
}

bool CEditMetaDlgPage::ExchangeAllSave()
{
    // Reset on each run, so a control that failed earlier is not reported after a success.
    m_failedControl = nullptr;
    for (size_t i = 0; i < m_bindings.GetCount(); ++i)
    {
        CEditMetaBinding& binding = m_bindings.GetAt(i);
        CString error;
        // Rows before the failing one have already updated their bindings, but the buffer stays
        // unchanged until StoreValues.
        if (!m_bindings.SaveControl(binding, ReadControl(binding), error))
        {
            m_failedControl = FindWindow(binding.row->controlId);
            FieldBeep();
            ShowFieldMessage(this, wxString::Format("%s: %s", binding.row->label, ToWxText(error)));
            return false;
        }
    }
    return true;
}

// Reads no control, so edits not yet taken by ExchangeAllSave are missed. The modified flags stay
// set afterwards.
bool CEditMetaDlgPage::StoreValues()
{
    return m_bindings.StoreValues(m_buffer);
}

// False means "nothing taken", so a browse button without an editor changes nothing.
bool CEditMetaDlgPage::RunBrowseEditor(const CEditMetaBinding&, CImiPtr<CImiVar>&)
{
    return false;
}

void CEditMetaDlgPage::UpdateButtons()
{
    for (size_t i = 0; i < m_bindings.GetCount(); ++i)
    {
        const CEditMetaBinding& binding = m_bindings.GetAt(i);
        if (wxWindow* button = FindWindow(binding.row->buttonId))
            button->Enable(binding.modified);
    }
}

void CEditMetaDlgPage::OnControlChanged(wxCommandEvent& event)
{
    if (!m_ready)
        return;
    // Typing the old text back does not clear the flag; of the page's handlers, only OnRevert
    // does.
    m_bindings.SetModified(event.GetId(), true);
    UpdateButtons();
}

void CEditMetaDlgPage::OnRevert(wxCommandEvent& event)
{
    CEditMetaBinding* binding = m_bindings.FindByButton(event.GetId());
    if (!binding)
        return;
    // Goes back to the value loaded into the binding, not to what the buffer holds now. Rewriting
    // the control also drops text that was typed but never exchanged.
    CEditMetaBindings::RevertBinding(*binding);
    WriteControl(*binding);
    UpdateButtons();
}

void CEditMetaDlgPage::OnBrowse(wxCommandEvent& event)
{
    CEditMetaBinding* binding = m_bindings.FindByBrowse(event.GetId());
    if (!binding)
        return;
    CImiPtr<CImiVar> value;
    // An editor set through SetBrowseEditor takes precedence over the page's own RunBrowseEditor.
    const bool taken = m_browseEditor ? m_browseEditor(this, *binding, value) : RunBrowseEditor(*binding, value);
    if (!taken)
        return;
    // A null value is accepted here and means the user chose "no value".
    binding->current = value;
    // The read-only edit sends no change of its own: the browse result is the user's edit.
    binding->modified = true;
    WriteControl(*binding);
    UpdateButtons();
}
