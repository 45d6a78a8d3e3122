#pragma once
// The GUI tests' event loop: the test thread is the user-interface thread.
#include <functional>

// Runs the event loop until done() holds; false after timeoutMs.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000);
// Runs the event loop for a while.
void PumpFor(int milliseconds);
