#pragma once
// A multiple-selection list box as a click-to-toggle list: each left click
// selects or deselects the entry under the pointer and leaves the others as
// they are. GTK's own multiple selection replaces it on a plain click and
// toggles only with Ctrl.
class wxListBox;

// The list sends wxEVT_LISTBOX after each toggle, with the entry's index.
void MakeClicksToggle(wxListBox& list);
