/*
 * Connects a handler to the GtkTreeView inside a wxListBox; since a handler returning TRUE ends
 * the signal, GTK's own selection code runs only for presses the handler declines.
 */
#include "ToggleClickList.h"

#include <gtk/gtk.h>
#include <wx/listbox.h>

namespace {

gboolean OnButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer data)
{
    auto* view = GTK_TREE_VIEW(widget);
    // The press position is relative to the bin window, which gtk_tree_view_get_path_at_pos
    // expects, so presses on another window of the view go to GTK.
    if (event->button != GDK_BUTTON_PRIMARY || event->window != gtk_tree_view_get_bin_window(view))
        return FALSE;
    // The second and third press of a double or triple click come as presses of their own too.
    if (event->type != GDK_BUTTON_PRESS)
        return TRUE;
    GtkTreePath* path = nullptr;
    if (!gtk_tree_view_get_path_at_pos(view, static_cast<gint>(event->x), static_cast<gint>(event->y), &path,
                                       nullptr, nullptr, nullptr))
        return FALSE;
    const int index = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    auto* list = static_cast<wxListBox*>(data);
    list->SetFocus();
    const bool selected = !list->IsSelected(index);
    list->SetSelection(index, selected);
    // SetSelection sends no event itself, so listeners learn of the toggle only from this one,
    // whose extra long is 1 for selected and 0 for deselected.
    wxCommandEvent changed(wxEVT_LISTBOX, list->GetId());
    changed.SetEventObject(list);
    changed.SetInt(index);
    changed.SetExtraLong(selected);
    list->HandleWindowEvent(changed);
    return TRUE;
}

} // namespace

void MakeClicksToggle(wxListBox& list)
{
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(list.GetHandle()));
    if (GTK_IS_TREE_VIEW(view))
        g_signal_connect(view, "button-press-event", G_CALLBACK(OnButtonPress), &list);
}
