/*
 * Tests a bounded queue that runs jobs on its own threads and gives them back in the order they
 * were added. A caller pushes until the queue is full, then takes the oldest job, which comes back
 * only after it has run. The jobs here carry a number and count their runs, so that order,
 * completion and discarding can be seen from outside. Sleeps of different lengths make the threads
 * finish out of order.
 */
#include "ReadAheadQueue.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

// Records that it ran; the first jobs of a queue take longest, so later ones finish first.
class NumberJob : public IReadAheadJob
{
public:
    NumberJob(int order, std::chrono::milliseconds delay, std::atomic<int>& runs)
        : number(order), m_delay(delay), m_runs(runs)
    {
    }

    void Run() override
    {
        std::this_thread::sleep_for(m_delay);
        ran = true;
        ++m_runs;
    }

    const int number;
    // A plain bool, written on a worker thread. The tests read it only from a job that TakeOldest
    // has returned, and rely on the queue to order the two accesses.
    bool ran = false;

private:
    std::chrono::milliseconds m_delay;
    std::atomic<int>& m_runs;
};

class ThrowingJob : public IReadAheadJob
{
public:
    void Run() override { throw std::runtime_error("job"); }
};

std::unique_ptr<IReadAheadJob> Job(int number, std::atomic<int>& runs, int delayMs = 0)
{
    return std::make_unique<NumberJob>(number, std::chrono::milliseconds(delayMs), runs);
}

} // namespace

TEST(CReadAheadQueue, JobsComeBackInTheOrderAddedAfterTheyRan)
{
    // One thread, several, and 0, which must give a working queue too.
    for (const unsigned threads : {1u, 3u, 0u})
    {
        SCOPED_TRACE(threads);
        CReadAheadQueue queue(threads);
        std::atomic<int> runs{0};
        int added = 0;
        int taken = 0;
        for (; added < 40; ++added)
        {
            // Push refuses when the queue is full, so a place is made first by taking the oldest
            // job.
            if (queue.IsFull())
            {
                const auto job = queue.TakeOldest();
                ASSERT_TRUE(job);
                EXPECT_TRUE(static_cast<NumberJob&>(*job).ran);
                EXPECT_EQ(static_cast<NumberJob&>(*job).number, taken++);
            }
            // Each fourth job sleeps 5 ms, so with several threads the three after it can be done
            // sooner and would come out first if order were not kept.
            ASSERT_TRUE(queue.Push(Job(added, runs, (added % 4 == 0) ? 5 : 0)));
        }
        // TakeOldest gives null once the queue is empty, which ends the loop.
        while (const auto job = queue.TakeOldest())
        {
            EXPECT_TRUE(static_cast<NumberJob&>(*job).ran);
            EXPECT_EQ(static_cast<NumberJob&>(*job).number, taken++);
        }
        EXPECT_EQ(taken, 40);
        EXPECT_EQ(runs.load(), 40);
        EXPECT_EQ(queue.Count(), 0u);
    }
}

TEST(CReadAheadQueue, AFullQueueRefusesAJob)
{
    CReadAheadQueue queue(2);
    std::atomic<int> runs{0};
    size_t pushed = 0;
    while (!queue.IsFull())
    {
        ASSERT_TRUE(queue.Push(Job(0, runs)));
        ++pushed;
    }
    // There must be room for at least one job per thread, and the bound must stay small.
    EXPECT_GE(pushed, 2u);
    EXPECT_LE(pushed, 16u);
    // The refused job must not be counted, and one taken job makes room for exactly this kind of
    // push again.
    EXPECT_FALSE(queue.Push(Job(1, runs)));
    EXPECT_EQ(queue.Count(), pushed);
    EXPECT_TRUE(queue.TakeOldest());
    EXPECT_TRUE(queue.Push(Job(2, runs)));
}

TEST(CReadAheadQueue, DiscardDropsWhatWaitsAndWaitsForWhatRuns)
{
    CReadAheadQueue queue(2);
    std::atomic<int> runs{0};
    while (!queue.IsFull())
        queue.Push(Job(0, runs, 20));
    // Gives the threads time to begin their first jobs of 20 ms, so that the discard meets running
    // ones.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    queue.Discard();
    const int ranByDiscard = runs.load();
    // The two running when the discard came, and none after it.
    EXPECT_LE(ranByDiscard, 4);
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_FALSE(queue.TakeOldest());
    // Longer than a job takes, so one that was still running or started late would show in the
    // count.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(runs.load(), ranByDiscard);
    // A discarded queue can be used again, and the first job taken is the new one, not a leftover.
    ASSERT_TRUE(queue.Push(Job(7, runs)));
    const auto job = queue.TakeOldest();
    ASSERT_TRUE(job);
    EXPECT_EQ(static_cast<NumberJob&>(*job).number, 7);
}

TEST(CReadAheadQueue, AThrowingJobIsStillTaken)
{
    CReadAheadQueue queue(2);
    std::atomic<int> runs{0};
    queue.Push(std::make_unique<ThrowingJob>());
    queue.Push(Job(1, runs));
    // The exception stays in the worker: the job still comes back, and the one behind it still
    // runs.
    EXPECT_TRUE(queue.TakeOldest());
    const auto job = queue.TakeOldest();
    ASSERT_TRUE(job);
    EXPECT_TRUE(static_cast<NumberJob&>(*job).ran);
}

TEST(CReadAheadQueue, DestroyingAQueueWithJobsLeftEnds)
{
    std::atomic<int> runs{0};
    {
        CReadAheadQueue queue(3);
        while (!queue.IsFull())
            queue.Push(Job(0, runs, 2));
    }
    // Only an upper limit can be checked, since how many jobs ran before the queue went is a
    // matter of timing.
    EXPECT_LE(runs.load(), 12);
}
