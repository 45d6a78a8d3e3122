/*
 * Realizes a window's GTK widget before wx shows it, and adds up the frame edges wx has stored.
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

wxSize WindowManagerFrameSize(const wxTopLevelWindow& window)
{
    // Edges of 1 left, 1 right, 30 top and 5 bottom give 2 x 35.
    return wxSize(window.m_decorSize.left + window.m_decorSize.right, window.m_decorSize.top + window.m_decorSize.bottom);
}
