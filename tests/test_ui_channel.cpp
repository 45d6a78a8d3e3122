/*
 * Tests the channel by which worker threads have calls run on the UI thread, with the test's own
 * thread playing that UI thread. A worker blocks in Send under a key, the address of some
 * variable, until the UI side runs its call by pumping, by Drain or by ServeUntil, or until
 * Shutdown fails it. The fake UI thread counts the wakes it receives, and several tests use that
 * count to know that a call has been queued before they go on. Results are plain variables, read
 * after an atomic flag or a join has made the worker's writes visible.
 */
#include "UiChannel.h"

#include "FakeUiThread.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(UiChannel, ACallRunsOnTheDrainingThreadAndReturnsItsResult)
{
    FakeUiThread ui;
    const std::thread::id uiThread = std::this_thread::get_id();
    std::atomic<bool> done{false};
    intptr_t result = 0;
    bool sent = false;
    std::thread::id ranOn;
    std::thread worker([&] {
        sent = ui.channel.Send(&done, [&] {
            ranOn = std::this_thread::get_id();
            return intptr_t{42};
        }, result);
        // Set only after Send has returned, so the pump below cannot stop before the call has run.
        done = true;
    });
    EXPECT_TRUE(ui.PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(ranOn, uiThread);
    EXPECT_GE(ui.Wakes(), 1);
}

TEST(UiChannel, ServeUntilRunsOnlyThatWorkersCalls)
{
    FakeUiThread ui;
    int first = 0;
    int second = 0;
    std::atomic<bool> firstDone{false};
    std::atomic<bool> secondQueued{false};
    intptr_t ignored = 0;
    std::thread other([&] {
        // Raised just before the Send, so the second call may be queued before or during
        // ServeUntil. The test holds either way, as that call has another key and must wait for
        // the pump.
        secondQueued = true;
        ui.channel.Send(&second, [&] { return intptr_t{++second}; }, ignored);
    });
    while (!secondQueued)
        std::this_thread::yield();
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            ui.channel.Send(&first, [&] { return intptr_t{++first}; }, ignored);
        firstDone = true;
        // No further call follows the third one, so the notification is what gets the waiting
        // ServeUntil to look at its condition again.
        ui.channel.Notify();
    });
    EXPECT_TRUE(ui.channel.ServeUntil(&first, [&] { return firstDone.load(); }));
    worker.join();
    EXPECT_EQ(first, 3);
    // Both counters change only inside calls, which run on this thread, so they can be read here
    // while the other worker is still blocked in Send.
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(ui.PumpUntil([&] { return second == 1; }));
    other.join();
}

TEST(UiChannel, ServeUntilRefusesAWorkerWhoseCallIsRunning)
{
    FakeUiThread ui;
    int worker = 0;
    bool served = true;
    std::atomic<bool> done{false};
    std::thread thread([&] {
        intptr_t ignored = 0;
        ui.channel.Send(&worker, [&] {
            EXPECT_TRUE(ui.channel.IsRunning(&worker));
            // The condition never becomes true and the worker is stuck in the very Send being run,
            // so waiting here would never end. ServeUntil has to return false instead.
            served = ui.channel.ServeUntil(&worker, [] { return false; });
            return intptr_t{0};
        }, ignored);
        done = true;
    });
    EXPECT_TRUE(ui.PumpUntil([&] { return done.load(); }));
    thread.join();
    EXPECT_FALSE(served);
    EXPECT_FALSE(ui.channel.IsRunning(&worker));
}

TEST(UiChannel, ADrainInsideACallLeavesTheQueueToTheOuterDrain)
{
    FakeUiThread ui;
    std::vector<int> order;
    std::atomic<bool> firstRunning{false};
    std::atomic<int> finished{0};
    int a = 0;
    int b = 0;
    std::thread first([&] {
        intptr_t ignored = 0;
        ui.channel.Send(&a, [&] {
            firstRunning = true;
            // Each queued call brings one wake: the first made it 1, so 2 means the second call is
            // waiting when the inner Drain starts. Without this wait the inner Drain could find an
            // empty queue and prove nothing.
            while (ui.Wakes() < 2)  // the second call is queued
                std::this_thread::yield();
            ui.channel.Drain();  // a modal loop inside the handler
            // Pushed after the inner Drain: had that one run the second call, the order would be
            // 2, 1.
            order.push_back(1);
            return intptr_t{0};
        }, ignored);
        ++finished;
    });
    std::thread second([&] {
        while (!firstRunning)
            std::this_thread::yield();
        intptr_t ignored = 0;
        ui.channel.Send(&b, [&] {
            order.push_back(2);
            return intptr_t{0};
        }, ignored);
        ++finished;
    });
    EXPECT_TRUE(ui.PumpUntil([&] { return finished == 2; }));
    first.join();
    second.join();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(UiChannel, AnExceptionInACallFailsTheSendAndReachesTheDrain)
{
    FakeUiThread ui;
    std::atomic<bool> done{false};
    // Starts as true so that the false expected at the end can only come from Send.
    bool sent = true;
    std::thread worker([&] {
        intptr_t ignored = 0;
        sent = ui.channel.Send(&done, []() -> intptr_t { throw std::runtime_error("handler"); }, ignored);
        done = true;
    });
    bool thrown = false;
    while (!thrown)
    {
        try
        {
            ui.PumpUntil([&] { return done.load(); });
            // Reached when the pump ends without throwing; thrown then stays false and the test
            // fails rather than looping on.
            break;
        }
        catch (const std::runtime_error&)
        {
            thrown = true;
        }
    }
    // The exception may leave the pump before the worker has set done, so pumping goes on until it
    // has.
    EXPECT_TRUE(ui.PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(thrown);
    EXPECT_FALSE(sent);
}

TEST(UiChannel, ShutdownFailsQueuedAndLaterCalls)
{
    FakeUiThread ui;
    std::atomic<bool> done{false};
    bool sent = true;
    bool ran = false;
    std::thread worker([&] {
        intptr_t ignored = 0;
        sent = ui.channel.Send(&done, [&] {
            ran = true;
            return intptr_t{0};
        }, ignored);
        done = true;
    });
    // Waits for the wake but does not pump, so the call is still in the queue when Shutdown comes.
    // The join afterwards returns only if Shutdown releases the blocked Send.
    while (ui.Wakes() == 0)
        std::this_thread::yield();
    ui.channel.Shutdown();
    worker.join();
    EXPECT_FALSE(sent);
    EXPECT_FALSE(ran);
    const int wakes = ui.Wakes();
    intptr_t ignored = 0;
    EXPECT_FALSE(ui.channel.Send(&done, [] { return intptr_t{0}; }, ignored));
    // A Send after Shutdown fails at once on this thread and does not wake the UI.
    EXPECT_EQ(ui.Wakes(), wakes);
}

TEST(UiChannel, ADrainStopsAfterItsBudgetAndIsWokenForTheRest)
{
    FakeUiThread ui;
    constexpr int kCalls = 4;
    std::vector<int> order;
    std::atomic<int> finished{0};
    int worker = 0;
    std::vector<std::thread> workers;
    for (int i = 0; i < kCalls; ++i)
    {
        workers.emplace_back([&, i] {
            intptr_t ignored = 0;
            ui.channel.Send(&worker, [&, i] {
                // One call alone outlasts the budget, so each Drain gets through exactly one.
                std::this_thread::sleep_for(std::chrono::milliseconds(UiChannel::kDrainBudgetMs + 1));
                order.push_back(i);
                return intptr_t{0};
            }, ignored);
            ++finished;
        });
        while (ui.Wakes() < i + 1)  // queued in this order
            std::this_thread::yield();
    }
    ui.channel.Drain();
    EXPECT_EQ(order, (std::vector<int>{0}));
    // Four wakes came from the four sends and the fifth from the Drain that stopped with calls
    // left; the next Drain adds a sixth.
    EXPECT_EQ(ui.Wakes(), kCalls + 1);
    ui.channel.Drain();
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    EXPECT_EQ(ui.Wakes(), kCalls + 2);
    EXPECT_TRUE(ui.PumpUntil([&] { return finished == kCalls; }));
    for (std::thread& thread : workers)
        thread.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}
