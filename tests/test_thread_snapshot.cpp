// The other threads' registers, taken in this process: each thread stops in the
// snapshot's handler (or, blocking it, is read from what the kernel shows) and
// goes on once released.
#include "ThreadSnapshot.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

pid_t ThreadId()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

const SThreadContext* Find(const CThreadSnapshot& snapshot, pid_t thread)
{
    for (size_t i = 0; i < snapshot.Count(); ++i)
        if (snapshot.Thread(i).threadId == thread)
            return &snapshot.Thread(i);
    return nullptr;
}

} // namespace

TEST(CThreadSnapshot, StopsEveryOtherThreadWithItsRegistersAndLetsThemGoOn)
{
    ASSERT_TRUE(CThreadSnapshot::InstallHandler());
    std::atomic<bool> stop{false};
    std::atomic<int> started{0};
    std::vector<pid_t> waiting(2);
    std::vector<std::thread> threads;
    for (pid_t& id : waiting)
        threads.emplace_back([&] {
            id = ThreadId();
            ++started;
            while (!stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    // One that blocks every signal, waiting in a read until the test writes.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    pid_t blocking = 0;
    threads.emplace_back([&] {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, nullptr);
        blocking = ThreadId();
        ++started;
        char byte = 0;
        ASSERT_EQ(read(ends[0], &byte, 1), 1);
    });
    while (started < 3)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Until the kernel shows it inside its read.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    static CThreadSnapshot snapshot;
    snapshot.Take(ThreadId());
    EXPECT_EQ(Find(snapshot, ThreadId()), nullptr);
    for (const pid_t id : waiting)
    {
        const SThreadContext* thread = Find(snapshot, id);
        ASSERT_NE(thread, nullptr) << id;
        EXPECT_TRUE(thread->complete);
        EXPECT_NE(thread->context.uc_mcontext.gregs[REG_RSP], 0);
        EXPECT_NE(thread->context.uc_mcontext.gregs[REG_RIP], 0);
        EXPECT_NE(thread->context.uc_mcontext.fpregs, nullptr);
    }
    const SThreadContext* blocked = Find(snapshot, blocking);
    ASSERT_NE(blocked, nullptr);
    EXPECT_FALSE(blocked->complete);
    EXPECT_NE(blocked->context.uc_mcontext.gregs[REG_RSP], 0);
    EXPECT_NE(blocked->context.uc_mcontext.gregs[REG_RIP], 0);

    snapshot.Release();
    stop = true;
    ASSERT_EQ(write(ends[1], "x", 1), 1);
    for (std::thread& thread : threads)
        thread.join();
    close(ends[0]);
    close(ends[1]);
    CThreadSnapshot::RemoveHandler();
}
