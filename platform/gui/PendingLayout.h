#pragma once
// GTK gives widgets their sizes at its next frame. A window redrawn at once
// before that (wx's Update, which a status text change calls) draws children
// added since with no size; GTK then warns of negative dimensions.
class wxWindow;

// Gives the children of window's top-level window their pending sizes now.
void ApplyPendingLayout(wxWindow* window);
