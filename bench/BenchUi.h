#pragma once
// The benchmark's thread as the user-interface thread of a UiChannel: it
// drains the channel whenever a worker wakes it.
#include "UiChannel.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

class CBenchUi
{
public:
    CBenchUi() : channel([this] { Wake(); }) {}

    void RunUntil(const bool& done)
    {
        while (!done)
        {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_woken.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_wakes > 0; });
                m_wakes = 0;
            }
            channel.Drain();
        }
    }

    UiChannel channel;

private:
    void Wake()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_wakes;
        m_woken.notify_one();
    }

    std::mutex m_mutex;
    std::condition_variable m_woken;
    int m_wakes = 0;
};
