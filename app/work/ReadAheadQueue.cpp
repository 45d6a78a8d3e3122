/*
 * Runs jobs on a small pool and hands them back in the order they were pushed, whichever finishes
 * first. Each slot goes from waiting to started to done under m_mutex, and stays in the queue
 * until it is taken or discarded, so finished jobs count against the capacity too. One condition
 * variable serves the workers, the taker and Discard.
 */
#include "ReadAheadQueue.h"

#include <algorithm>
#include <system_error>

namespace {

// More threads than this contend for the process's memory map and allocator more than they gain.
constexpr unsigned kMostThreads = 4;
// Jobs in flight per thread: enough to keep every thread busy while the taker is slow for a moment.
constexpr size_t kJobsPerThread = 4;

// Only the automatic choice is capped: 16 cores give 4 threads, an unknown count (0) gives 1, and
// an explicit request is used as it is.
unsigned ThreadCountFor(unsigned threads)
{
    if (threads == 0)
        threads = std::min(std::max(std::thread::hardware_concurrency(), 1u), kMostThreads);
    return threads;
}

void RunJob(IReadAheadJob& job)
{
    try
    {
        job.Run();
    }
    catch (...)
    {
        // A job reports its own failure; the queue goes on.
    }
}

} // namespace

// The capacity follows the threads asked for, even if fewer start: 4 threads allow 16 jobs.
CReadAheadQueue::CReadAheadQueue(unsigned threads) : m_capacity(kJobsPerThread * ThreadCountFor(threads))
{
    const size_t count = m_capacity / kJobsPerThread;
    m_threads.reserve(count);
    try
    {
        for (size_t i = 0; i < count; ++i)
            m_threads.emplace_back(&CReadAheadQueue::WorkerLoop, this);
    }
    catch (const std::system_error&)
    {
        // Fewer threads than asked for still run every job; without any, TakeOldest runs them.
    }
}

CReadAheadQueue::~CReadAheadQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set before Discard, so that no worker starts another job.
        m_closing = true;
    }
    Discard();
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

size_t CReadAheadQueue::Count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_slots.size();
}

bool CReadAheadQueue::Push(std::unique_ptr<IReadAheadJob> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A refused job is not handed back: it is destroyed with the parameter.
        if (m_slots.size() >= m_capacity || !job)
            return false;
        auto slot = std::make_shared<CSlot>();
        slot->job = std::move(job);
        m_slots.push_back(std::move(slot));
    }
    // notify_one could wake a waiting taker instead of an idle worker.
    m_changed.notify_all();
    return true;
}

std::unique_ptr<IReadAheadJob> CReadAheadQueue::TakeOldest()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_slots.empty())
        return nullptr;
    const std::shared_ptr<CSlot> slot = m_slots.front();
    if (m_threads.empty() && !slot->started)
    {
        slot->started = true;
        lock.unlock();
        RunJob(*slot->job);
        lock.lock();
        slot->done = true;
    }
    m_changed.wait(lock, [&] { return slot->done; });
    // Relies on a single taker: Push only appends, so the front is still the slot waited for.
    m_slots.pop_front();
    lock.unlock();
    m_changed.notify_all();
    return std::move(slot->job);
}

void CReadAheadQueue::Discard()
{
    std::deque<std::shared_ptr<CSlot>> dropped;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Emptying the queue first keeps waiting jobs from starting; running ones are waited for.
        // The dropped jobs are destroyed after the lock is released.
        dropped.swap(m_slots);
        m_changed.wait(lock, [&] { return m_running == 0; });
    }
    m_changed.notify_all();
}

void CReadAheadQueue::WorkerLoop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        std::shared_ptr<CSlot> next;
        m_changed.wait(lock, [&] {
            if (m_closing)
                return true;
            const auto waiting =
                std::find_if(m_slots.begin(), m_slots.end(), [](const auto& slot) { return !slot->started; });
            if (waiting == m_slots.end())
                return false;
            next = *waiting;
            return true;
        });
        // Only closing ends the wait without a slot.
        if (!next)
            return;
        // Marked under the same lock as the search, so no two workers pick one slot and Discard
        // sees the job as running.
        next->started = true;
        ++m_running;
        lock.unlock();
        RunJob(*next->job);
        lock.lock();
        next->done = true;
        --m_running;
        m_changed.notify_all();
    }
}
