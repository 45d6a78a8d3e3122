#pragma once
// The test's own thread acting as the user-interface thread of a UiChannel.
#include "UiChannel.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

class FakeUiThread
{
public:
    FakeUiThread() : channel([this] { Wake(); }) {}

    // Drains the channel whenever it wakes until done() holds; false after the timeout.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_woken.wait_for(lock, std::chrono::milliseconds(5), [this] { return m_wakes > 0; });
                m_wakes = 0;
            }
            channel.Drain();
        }
        return true;
    }

    int Wakes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_totalWakes;
    }

    UiChannel channel;

private:
    void Wake()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_wakes;
        ++m_totalWakes;
        m_woken.notify_all();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_woken;
    int m_wakes = 0;
    int m_totalWakes = 0;
};
