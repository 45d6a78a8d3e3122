#pragma once
// Modal dialogs driven from inside their own event loop, as a user would:
// found, their buttons clicked and their text fields typed into.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

// The modal dialog that is running now; null when none.
inline wxDialog* RunningDialog()
{
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
    {
        auto* dialog = dynamic_cast<wxDialog*>(*it);
        if (dialog && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

// Calls drive with the next modal dialog once its loop runs. A dialog that drive leaves
// open is cancelled, with a test failure, so that no test can hang on it.
inline void DriveNextDialog(std::function<void(wxDialog&)> drive)
{
    wxTheApp->CallAfter([drive] {
        wxDialog* dialog = RunningDialog();
        if (!dialog)
        {
            ADD_FAILURE() << "no modal dialog is running";
            return;
        }
        drive(*dialog);
        if (dialog->IsModal())
        {
            ADD_FAILURE() << "the dialog was left open";
            dialog->EndModal(wxID_CANCEL);
        }
    });
}

// Clicks the button as the user would; true when that ended the dialog.
inline bool Press(wxDialog& dialog, int buttonId)
{
    wxWindow* button = dialog.FindWindow(buttonId);
    EXPECT_NE(button, nullptr) << buttonId;
    if (!button)
        return false;
    wxCommandEvent click(wxEVT_BUTTON, buttonId);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    return !dialog.IsModal();
}

template <class T>
T* Control(wxWindow& window, int id)
{
    auto* control = dynamic_cast<T*>(window.FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Typing: the text changes with its change event.
inline void Type(wxWindow& window, int id, const char* text)
{
    Control<wxTextCtrl>(window, id)->SetValue(wxString::FromUTF8(text));
}

inline std::string TextIn(wxWindow& window, int id)
{
    return Control<wxTextCtrl>(window, id)->GetValue().utf8_string();
}
