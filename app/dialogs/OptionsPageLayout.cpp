/*
 * Lays out a row of buttons for the options pages.
 */
#include "OptionsPageLayout.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxSizer* ButtonRow(wxWindow* parent, std::initializer_list<std::pair<int, const char*>> buttons)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& [id, text] : buttons)
    {
        // A gap precedes each button but the first.
        if (!row->IsEmpty())
            row->AddSpacer(parent->FromDIP(6));
        row->Add(new wxButton(parent, id, text));
    }
    return row;
}
