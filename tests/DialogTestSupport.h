/*
 * Drives dialog controls as a user would: a helper sets the control's value, then builds and sends
 * the matching event itself, because the wx setters used here send none and the dialog's handlers
 * would not run. DialogTest holds a feedback sink and three GLib log handlers for its whole
 * lifetime. Messages and beeps collect in its members for the test to check, while logged warnings
 * become failures at once.
 */
#pragma once
// The edit dialogs' GUI tests: modal dialogs driven from inside their own
// event loop, the messages and beeps they give, and GTK's warnings, which
// fail the test that caused them.
#include "DialogExchange.h"
#include "EditBufferFixture.h"
#include "GuiTestSupport.h"
#include "ModalDialogDriver.h"

#include <glib.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

#include <functional>
#include <string>
#include <vector>

// Chooses the list entry with the text, with its change event.
inline void Choose(wxWindow& window, int id, const char* text)
{
    auto* choice = Control<wxChoice>(window, id);
    // The match is case-sensitive: "auto" does not find "Auto". The assertion below leaves only
    // this function, so the calling test runs on after a miss.
    const int index = choice->FindString(wxString::FromUTF8(text), true);
    ASSERT_NE(index, wxNOT_FOUND) << text;
    choice->SetSelection(index);
    wxCommandEvent changed(wxEVT_CHOICE, id);
    changed.SetEventObject(choice);
    changed.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(changed);
}

inline void ClickRadio(wxWindow& window, int id)
{
    auto* radio = Control<wxRadioButton>(window, id);
    radio->SetValue(true);
    wxCommandEvent clicked(wxEVT_RADIOBUTTON, id);
    clicked.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(clicked);
}

inline void SetTime(wxWindow& window, int id, int hour, int minute, int second)
{
    auto* picker = Control<wxTimePickerCtrl>(window, id);
    picker->SetTime(hour, minute, second);
    // The event carries the value read back from the picker, so handlers see what the control
    // really holds.
    wxDateEvent changed(picker, picker->GetValue(), wxEVT_TIME_CHANGED);
    picker->GetEventHandler()->ProcessEvent(changed);
}

// Writes what the window shows to a PNG file, read from the window itself.
inline bool SaveScreenshot(wxWindow& window, const std::string& path)
{
    window.Raise();
    window.Refresh();
    window.Update();
    PumpFor(500);
    // Null until the widget is realised, so a window that was never shown gives false.
    GdkWindow* gdkWindow = gtk_widget_get_window(window.GetHandle());
    if (!gdkWindow)
        return false;
    GdkPixbuf* picture = gdk_pixbuf_get_from_window(gdkWindow, 0, 0, gdk_window_get_width(gdkWindow),
                                                    gdk_window_get_height(gdkWindow));
    if (!picture)
        return false;
    // No error object is requested, so the result alone reports failure. The picture is a
    // reference of our own and is released either way.
    const gboolean saved = gdk_pixbuf_save(picture, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(picture);
    return saved;
}

class DialogTest : public EditBufferTest
{
protected:
    DialogTest()
        : m_feedback([this](const wxString& message) { m_messages.push_back(message.utf8_string()); },
                     [this] { ++m_beeps; })
    {
        m_handlers.push_back(g_log_set_handler("Gtk", kWarnings, &DialogTest::OnGtkWarning, this));
        m_handlers.push_back(g_log_set_handler("Gdk", kWarnings, &DialogTest::OnGtkWarning, this));
        m_handlers.push_back(g_log_set_handler("GLib-GObject", kWarnings, &DialogTest::OnGtkWarning, this));
    }

    ~DialogTest() override
    {
        // Same order as the registrations in the constructor: GLib removes a handler by its domain
        // and id together, so index i must mean the same domain in both places.
        const char* domains[] = {"Gtk", "Gdk", "GLib-GObject"};
        for (size_t i = 0; i < m_handlers.size(); ++i)
            g_log_remove_handler(domains[i], m_handlers[i]);
    }

    std::vector<std::string> m_messages;
    int m_beeps = 0;

private:
    static constexpr GLogLevelFlags kWarnings = static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);

    static void OnGtkWarning(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer)
    {
        // Records the failure without ending the test, so one run can report several warnings.
        ADD_FAILURE() << domain << " warning: " << message;
    }

    // Declared after the messages and the beep count, so it is destroyed before them and its
    // callbacks never outlive what they write to.
    CDialogFeedbackSink m_feedback;
    std::vector<guint> m_handlers;
};
