/*
 * Carries calls from worker threads to the user-interface thread in a queue of shared requests.
 * Send queues a request, wakes that thread and sleeps on m_changed; Drain or ServeUntil takes the
 * request out, and Run executes it, stores the outcome and notifies. m_mutex guards the queue, the
 * request states and m_shutdown, while m_wakeMutex guards the wake function alone. Calls run with
 * m_mutex released, so workers can go on queueing meanwhile.
 */
#include "UiChannel.h"

#include <algorithm>
#include <chrono>

struct UiChannel::Request
{
    enum class State
    {
        Queued,
        Done,
        Failed,
    };

    const void* worker = nullptr;
    Call call;
    intptr_t result = 0;
    State state = State::Queued;
};

UiChannel::UiChannel(WakeFunction wake) : m_wake(std::move(wake))
{
}

UiChannel::~UiChannel()
{
    Shutdown();
}

bool UiChannel::Send(const void* worker, Call call, intptr_t& result)
{
    auto request = std::make_shared<Request>();
    request->worker = worker;
    request->call = std::move(call);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_shutdown)
            return false;
        m_queue.push_back(request);
    }
    // Reaches a ServeUntil asleep on m_changed; the wake after it is what leads to a Drain.
    m_changed.notify_all();
    WakeAgain();
    std::unique_lock<std::mutex> lock(m_mutex);
    // All senders and ServeUntil share m_changed, so a notification may concern another request.
    m_changed.wait(lock, [&] { return request->state != Request::State::Queued; });
    if (request->state != Request::State::Done)
        return false;
    result = request->result;
    return true;
}

std::shared_ptr<UiChannel::Request> UiChannel::TakeNext(const void* worker)
{
    // The caller holds m_mutex. A null worker takes the oldest request, any other its own oldest.
    const auto found = std::find_if(m_queue.begin(), m_queue.end(), [&](const std::shared_ptr<Request>& request) {
        return worker == nullptr || request->worker == worker;
    });
    if (found == m_queue.end())
        return nullptr;
    std::shared_ptr<Request> request = *found;
    m_queue.erase(found);
    return request;
}

void UiChannel::Run(const std::shared_ptr<Request>& request)
{
    // A stack, since a call may run a modal loop in which ServeUntil runs another worker's call.
    m_running.push_back(request->worker);
    try
    {
        const intptr_t result = request->call();
        m_running.pop_back();
        std::lock_guard<std::mutex> lock(m_mutex);
        request->result = result;
        request->state = Request::State::Done;
    }
    catch (...)
    {
        m_running.pop_back();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            request->state = Request::State::Failed;
        }
        m_changed.notify_all();
        throw;
    }
    m_changed.notify_all();
}

void UiChannel::Drain()
{
    if (m_draining)
        return;
    m_draining = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainBudgetMs);
    try
    {
        for (;;)
        {
            std::shared_ptr<Request> request;
            bool overBudget = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // With calls of 3 ms each, two start at 0 and 3 ms; at 6 ms the 5 ms are over and
                // the third waits.
                overBudget = !m_queue.empty() && std::chrono::steady_clock::now() >= deadline;
                if (!overBudget)
                    request = TakeNext(nullptr);
            }
            if (overBudget)
            {
                // The rest waits for the next pass, after input and redrawing.
                WakeAgain();
                break;
            }
            if (!request)
                break;
            Run(request);
        }
    }
    catch (...)
    {
        m_draining = false;
        throw;
    }
    m_draining = false;
}

void UiChannel::WakeAgain()
{
    // The wake runs under the lock, so Shutdown cannot return while one is still under way.
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    if (m_wakeEnabled && m_wake)
        m_wake();
}

bool UiChannel::ServeUntil(const void* worker, const std::function<bool()>& finished)
{
    if (IsRunning(worker))
        return false;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        if (std::shared_ptr<Request> request = TakeNext(worker))
        {
            lock.unlock();
            Run(request);
            lock.lock();
            continue;
        }
        // Runs with m_mutex held, so finished must not call Send or Notify.
        if (finished())
            return true;
        m_changed.wait(lock);
    }
}

void UiChannel::Notify()
{
    {
        // Taking the lock, though nothing is changed, keeps the notification from falling between
        // ServeUntil's test and its wait, where it would be lost.
        std::lock_guard<std::mutex> lock(m_mutex);
    }
    m_changed.notify_all();
}

bool UiChannel::IsRunning(const void* worker) const
{
    return std::find(m_running.begin(), m_running.end(), worker) != m_running.end();
}

void UiChannel::Shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_wakeEnabled = false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_shutdown = true;
        // A request already taken out is no longer in the queue; it runs to its end and its Send
        // gets the result.
        for (const std::shared_ptr<Request>& request : m_queue)
            request->state = Request::State::Failed;
        m_queue.clear();
    }
    m_changed.notify_all();
}
