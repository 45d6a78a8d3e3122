/*
 * Checks that a wake, from another thread or from the loop itself, becomes a call on the thread
 * that iterates GLib's default main context. The tests play the part of that thread: they wake a
 * CMainLoopWake, turn the context by hand with IterateUntil or IterateReady, and count the calls.
 */
#include "MainLoopWake.h"

#include <atomic>
#include <chrono>
#include <glib.h>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Runs the default main context, as the window framework's loop does, until done holds.
template <typename Done>
bool IterateUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // FALSE keeps the iteration from blocking, so the deadline is still looked at when no
        // event comes; the sleep keeps the loop from spinning.
        g_main_context_iteration(nullptr, FALSE);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Serves what is ready in the default main context, without waiting.
void IterateReady()
{
    while (g_main_context_pending(nullptr))
        g_main_context_iteration(nullptr, FALSE);
}

} // namespace

TEST(CMainLoopWake, AWakeFromAnotherThreadRunsTheFunctionOnTheLoopsThread)
{
    const std::thread::id loopThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int runs = 0;
    CMainLoopWake wake(
        [&] {
            ranOn = std::this_thread::get_id();
            ++runs;
        },
        nullptr);
    std::thread worker([&] { wake.Wake(); });
    worker.join();
    EXPECT_TRUE(IterateUntil([&] { return runs == 1; }));
    EXPECT_EQ(ranOn, loopThread);
    // No wake, no run.
    IterateReady();
    EXPECT_EQ(runs, 1);
}

TEST(CMainLoopWake, WakesBeforeTheRunAreOneRunAndAWakeDuringItIsAnother)
{
    int runs = 0;
    // The function needs the object that is still being constructed, so it goes through a pointer
    // set before the first wake.
    CMainLoopWake* self = nullptr;
    CMainLoopWake wake(
        [&] {
            // A wake while running: served at the next pass, not lost.
            if (++runs == 1)
                self->Wake();
        },
        nullptr);
    self = &wake;
    for (int i = 0; i < 5; ++i)
        wake.Wake();
    // One iteration must serve all five wakes and leave the one made during the run for a later
    // pass, so runs is 1 here and 2 after.
    g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(IterateUntil([&] { return runs == 2; }));
    IterateReady();
    EXPECT_EQ(runs, 2);
}

TEST(CMainLoopWake, CatchUpIsAskedForAtMostOncePerInterval)
{
    int runs = 0;
    int catchUps = 0;
    CMainLoopWake wake([&] { ++runs; }, [&] { ++catchUps; });
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(3 * CMainLoopWake::kCatchUpIntervalMs))
    {
        wake.Wake();
        IterateReady();
    }
    const auto elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(runs, 10);
    EXPECT_GE(catchUps, 1);
    // The 1 is for the catch-up that may come at once: three full intervals allow 3 + 1 = 4.
    EXPECT_LE(catchUps, elapsedMs / CMainLoopWake::kCatchUpIntervalMs + 1);
    EXPECT_LT(catchUps, runs);
}

TEST(CMainLoopWake, NothingRunsOnceItIsGone)
{
    std::atomic<int> runs{0};
    {
        CMainLoopWake wake([&] { ++runs; }, nullptr);
        wake.Wake();
    }
    IterateReady();
    EXPECT_EQ(runs.load(), 0);
}
