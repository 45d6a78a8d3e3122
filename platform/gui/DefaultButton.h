#pragma once
// The default button of a window, drawn so. GTK's themes draw a default
// button like any other; a dialog's main action is marked by its style class.
class wxButton;
class wxDialog;
class wxSizer;

// Makes button its window's default button and draws it so, or, with
// isDefault false, draws it as an ordinary button again.
void ShowAsDefault(wxButton& button, bool isDefault);

// The OK and Cancel buttons of dialog in the desktop's order, OK the default and drawn so.
wxSizer* CreateOkCancelSizer(wxDialog& dialog);
