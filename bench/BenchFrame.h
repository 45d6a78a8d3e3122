#pragma once
// The main window for a benchmark: wx started on the benchmark's thread, a
// main frame in a home folder of its own, and the program's own event loop.
#include "CString.h"

#include <functional>
#include <memory>

class CMainFrame;

class CBenchFrame
{
public:
    // Starts wx; false, with a message, when there is no display.
    static bool StartWindowSystem(int& argc, char** argv);
    static void StopWindowSystem();

    // A new main frame, created and run until its first idle pass is over.
    CBenchFrame();
    ~CBenchFrame();
    CBenchFrame(const CBenchFrame&) = delete;
    CBenchFrame& operator=(const CBenchFrame&) = delete;

    CMainFrame& Frame() { return *m_frame; }

    // Runs the event loop as the program does until done() holds.
    void RunUntil(const std::function<bool()>& done);
    // Chooses folder in the folder tree as the user does and runs until it is listed.
    bool ListFolder(const CString& folder);
    // Reads the chosen folder again and runs until it is listed.
    void ListAgain();
    // The longest the event loop went without coming back to its 1 ms check
    // during the last RunUntil: the longest the window could not answer.
    double LongestStallSeconds() const { return m_longestStall; }

private:
    struct Home;
    std::unique_ptr<Home> m_home;
    CMainFrame* m_frame = nullptr;
    double m_longestStall = 0;
};
