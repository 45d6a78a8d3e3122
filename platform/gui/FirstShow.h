#pragma once
// Showing a top-level window for the first time without GTK's complaints.
#include <wx/gdicmn.h>

class wxTopLevelWindow;

// Shows window. Under a window manager wxGTK holds a window's first show back
// until the manager has reported the size of its frame, then shows it while
// GTK still holds it at 2 x 1 pixels: its menu bar gets less than its
// minimum width ("gtk_distribute_natural_allocation: assertion 'extra_space
// >= 0' failed"). A window that exists on the display before it is shown is
// shown at once, at its size.
void ShowForTheFirstTime(wxTopLevelWindow& window);

// The size the window manager's frame adds around window, as wx knows it: 0 x 0
// until the manager has told it, which for a process's first window is after
// its first show. wx sizes a window with its frame; one whose frame was not
// known keeps its own size when the frame arrives and grows by the frame.
wxSize WindowManagerFrameSize(const wxTopLevelWindow& window);

// The part of ShowForTheFirstTime that comes before the show, for windows that a
// library shows itself (the help frame): puts window on the display at its size.
void RealizeForFirstShow(wxTopLevelWindow& window);
