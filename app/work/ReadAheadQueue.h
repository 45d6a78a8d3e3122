#pragma once
// A few worker threads that run jobs ahead of the one thread that takes them,
// in the order they were added. The queue is bounded: a full queue takes no
// job until its oldest has been taken.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// One job of the queue; Run is called once, on a worker thread.
class IReadAheadJob
{
public:
    virtual ~IReadAheadJob() = default;
    virtual void Run() = 0;
};

class CReadAheadQueue
{
public:
    // threads of 0: one per core, at most a few.
    explicit CReadAheadQueue(unsigned threads = 0);
    // Discards what is left.
    ~CReadAheadQueue();
    CReadAheadQueue(const CReadAheadQueue&) = delete;
    CReadAheadQueue& operator=(const CReadAheadQueue&) = delete;

    // Jobs added and not yet taken.
    size_t Count() const;
    bool IsFull() const { return Count() >= m_capacity; }
    // Adds job behind the others; false, dropping it, when the queue is full.
    bool Push(std::unique_ptr<IReadAheadJob> job);
    // Waits until the oldest job has run and gives it back; null when there is none.
    std::unique_ptr<IReadAheadJob> TakeOldest();
    // Drops every job not yet taken; waits for those that are running.
    void Discard();

private:
    struct CSlot
    {
        std::unique_ptr<IReadAheadJob> job;
        bool started = false;
        bool done = false;
    };

    void WorkerLoop();

    size_t m_capacity;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // In the order added; a slot stays until it is taken or discarded.
    std::deque<std::shared_ptr<CSlot>> m_slots;
    size_t m_running = 0;
    bool m_closing = false;
    std::vector<std::thread> m_threads;
};
