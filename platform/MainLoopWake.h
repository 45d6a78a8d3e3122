#pragma once
// CMainLoopWake: wakes the user-interface thread's event loop (GLib's default
// main context, which the window framework runs) and runs a function there.
//
// It is one source of its own, made ready from any thread, so a wake costs a
// call and no general idle pass of the framework (which sends idle and
// update-UI events to every window). Wakes that come while the function is
// pending are one wake. The framework's idle pass, in which views catch up
// (the file list lays out new rows there), is asked for through catchUp at
// most once per kCatchUpIntervalMs while wakes keep coming.
#include <atomic>
#include <chrono>
#include <functional>

class CMainLoopWake
{
public:
    static constexpr int kCatchUpIntervalMs = 100;

    // Attaches the source to the default main context; user-interface thread.
    CMainLoopWake(std::function<void()> run, std::function<void()> catchUp);
    // Detaches it: run is not called after this returns. User-interface thread,
    // once no thread wakes any more.
    ~CMainLoopWake();
    CMainLoopWake(const CMainLoopWake&) = delete;
    CMainLoopWake& operator=(const CMainLoopWake&) = delete;

    // Any thread: run runs on the user-interface thread at its next loop pass.
    void Wake();

private:
    struct Source;
    void Dispatch();

    std::function<void()> m_run;
    std::function<void()> m_catchUp;
    std::atomic<bool> m_ready{false};
    std::chrono::steady_clock::time_point m_lastCatchUp;
    Source* m_source = nullptr;
};
