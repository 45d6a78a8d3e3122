#pragma once
// The crash report: on the first fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) or uncaught C++ exception, "errlog.txt" and "crash.dmp" are written
// into the temporary folder and the reporter program "CrashReport" beside the
// executable is started with the program's file name and that folder; the
// process then ends with exit code 255. Everything the writing needs is
// gathered when the handlers are installed: the handler itself only makes
// async-signal-safe calls.

struct SCrashEvent;

// Gathers the paths and system facts and installs the handlers (the signals on an
// alternate stack for this thread). place names the guarded code in the report.
// False when the program's own path cannot be found: then nothing is installed.
bool LoadDumpSupport(const char* place);

// Puts back the handlers that were there before.
void FreeDumpSupport();

// Writes both files and starts the reporter; true when the reporter was started.
// Only the first call of the process does anything; later ones return false at once.
bool WriteCrashReport(const SCrashEvent& event, const char* place);
