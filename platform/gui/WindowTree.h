#pragma once
// Questions about where a window stands among its parents.
class wxWindow;

// True when window is ancestor itself or one of its children at any depth.
bool IsWithin(const wxWindow* window, const wxWindow* ancestor);
