/*
 * Runs the resize GTK has queued for a realized top-level window; a null or unrealized window is
 * left alone.
 */
#include "PendingLayout.h"

#include <gtk/gtk.h>
#include <wx/window.h>

void ApplyPendingLayout(wxWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget)
        return;
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    if (GTK_IS_CONTAINER(top) && gtk_widget_get_realized(top))
        gtk_container_check_resize(GTK_CONTAINER(top));
}
