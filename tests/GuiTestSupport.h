#pragma once
// The GUI tests' event loop: the test thread is the user-interface thread.
// Every GUI test fails when a GTK warning or critical message, or pixman's
// complaint about a negative rectangle, reaches stderr while it runs.
#include <wx/string.h>

#include <functional>

// Runs the event loop until done() holds; false after timeoutMs.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000);
// Runs the event loop for a while.
void PumpFor(int milliseconds);
// The text on the clipboard; empty when it holds none.
wxString ClipboardText();
// Fails the running test for each such line written to stderr since the last check.
void CheckStderrForGtkMessages();
