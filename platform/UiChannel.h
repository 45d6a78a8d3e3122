#pragma once
// UiChannel: synchronous calls from worker threads onto the user-interface thread.
//
// A worker queues a call, wakes the user-interface thread through the wake
// function (the main frame's CMainLoopWake, which costs no general idle pass)
// and waits until the call has run there. The user-interface thread runs queued calls from Drain, or, while
// it stops one worker, only that worker's calls from ServeUntil; no general
// event loop is nested, so user input cannot re-enter while a worker stops.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class UiChannel
{
public:
    using WakeFunction = std::function<void()>;
    using Call = std::function<intptr_t()>;

    explicit UiChannel(WakeFunction wake);
    ~UiChannel();
    UiChannel(const UiChannel&) = delete;
    UiChannel& operator=(const UiChannel&) = delete;

    // Worker side: runs call on the user-interface thread and waits for its
    // result. False, without running it, once the channel is shut down; false
    // also when the call ended in an exception.
    bool Send(const void* worker, Call call, intptr_t& result);

    // User-interface side: runs the queued calls in arrival order for at most
    // kDrainBudgetMs (at least one call); with calls left it wakes again, so
    // the rest runs at the next pass, after input and redrawing. A Drain
    // reached while a call is running (a modal loop inside a handler) returns at
    // once; the running Drain takes the later calls when its handler returns.
    void Drain();
    static constexpr int kDrainBudgetMs = 5;

    // User-interface side: runs worker's calls as they come until finished()
    // holds. False at once, serving nothing, when one of worker's calls is
    // running further up the stack: that worker cannot end before it returns.
    bool ServeUntil(const void* worker, const std::function<bool()>& finished);

    // Makes ServeUntil test its condition again; a worker calls it when it ends.
    void Notify();

    // True while one of worker's calls runs on the user-interface thread.
    bool IsRunning(const void* worker) const;

    // Fails every queued call and every later Send; no wake happens after it returns.
    void Shutdown();

private:
    struct Request;
    std::shared_ptr<Request> TakeNext(const void* worker);
    void Run(const std::shared_ptr<Request>& request);
    void WakeAgain();

    WakeFunction m_wake;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Request>> m_queue;
    bool m_shutdown = false;
    std::mutex m_wakeMutex;
    bool m_wakeEnabled = true;
    // User-interface thread only.
    std::vector<const void*> m_running;
    bool m_draining = false;
};
