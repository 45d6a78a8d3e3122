#pragma once
// A home folder of the test program's own, for the whole run, with the XDG
// data, configuration and cache folders inside it. GLib reads HOME and those
// folders once per process, at their first use (the trash, the desktop's
// applications), while the tests set HOME to folders of their own that come
// and go: the run's home stays for every test, so that a test program passes
// run whole as it does one test at a time, and nothing reaches the user's own
// folders. It lies below the HOME the program was started with, on the file
// system of the tests' folders, and is removed when the program ends.

// Makes the folder, points the variables at it and has GLib take them; once
// per process, before the first GLib call. Every test program's environment
// calls it before the first test.
void StartProcessHome();
