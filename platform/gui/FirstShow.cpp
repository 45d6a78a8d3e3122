/*
 * Realizes a window's GTK widget before wxWidgets shows it; the order of the two matters.
 */
#include "FirstShow.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

void RealizeForFirstShow(wxTopLevelWindow& window)
{
    if (GtkWidget* widget = window.GetHandle())
        gtk_widget_realize(widget);
}

void ShowForTheFirstTime(wxTopLevelWindow& window)
{
    RealizeForFirstShow(window);
    window.Show();
}
