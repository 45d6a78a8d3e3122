#include "FirstShow.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

void ShowForTheFirstTime(wxTopLevelWindow& window)
{
    if (GtkWidget* widget = window.GetHandle())
        gtk_widget_realize(widget);
    window.Show();
}
