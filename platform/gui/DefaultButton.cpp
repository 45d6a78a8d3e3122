/*
 * Sets wx's default button together with GTK's suggested-action style class, and does so for a
 * dialog's OK button.
 */
#include "DefaultButton.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

void ShowAsDefault(wxButton& button, bool isDefault)
{
    // With false only the style class goes; the window's default item stays as it was.
    if (isDefault)
        button.SetDefault();
    GtkStyleContext* style = gtk_widget_get_style_context(button.GetHandle());
    if (isDefault)
        gtk_style_context_add_class(style, GTK_STYLE_CLASS_SUGGESTED_ACTION);
    else
        gtk_style_context_remove_class(style, GTK_STYLE_CLASS_SUGGESTED_ACTION);
}

wxSizer* CreateOkCancelSizer(wxDialog& dialog)
{
    wxSizer* buttons = dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    if (auto* ok = wxDynamicCast(dialog.FindWindow(wxID_OK), wxButton))
        ShowAsDefault(*ok, true);
    return buttons;
}
