#pragma once
// The registers of the process's other threads at a crash, taken without
// allocating. Each thread is sent a real-time signal of its own; its handler
// copies the thread's context into the slot set aside for it and waits there
// until released, so that its stack stays as it was while the dump is written.
// A thread that blocks the signal (GLib's own threads block every signal) or
// does not answer in time keeps the stack and instruction pointers that the
// kernel shows for a thread waiting in a system call.
#include <atomic>
#include <cstddef>
#include <sys/types.h>
#include <ucontext.h>

struct SThreadContext
{
    pid_t threadId;
    // False when only the stack and instruction pointers are known (both 0
    // when not even those: the thread was running).
    bool complete;
    // Its fpregs point into the context itself, or are null.
    ucontext_t context;
};

class CThreadSnapshot
{
public:
    static constexpr size_t kMaxThreads = 512;
    // How long the threads that were signalled are waited for, in all.
    static constexpr long kAnswerWaitMs = 500;

    // Installs the handler of the snapshot signal for the whole process; false when it cannot be.
    static bool InstallHandler();
    // Puts back the handler that was there before.
    static void RemoveHandler();

    // Stops every thread of the process but the calling one and takes their
    // registers. Only one snapshot is taken at a time.
    void Take(pid_t self);
    // Lets the stopped threads go on.
    void Release();

    size_t Count() const { return m_count; }
    const SThreadContext& Thread(size_t index) const { return m_threads[index].state; }

    // For the signal handler: stores the calling thread's context when it was asked for.
    void Answer(pid_t self, const ucontext_t& context);

private:
    enum EAnswer : int
    {
        kAsked,
        kCopying,
        kAnswered,
        kGivenUp,
    };

    struct SSlot
    {
        std::atomic<int> answer{kGivenUp};
        SThreadContext state;
    };

    void ListThreads(pid_t self);
    void WaitForAnswers();
    void GiveUp(SSlot& slot);

    size_t m_count = 0;
    SSlot m_threads[kMaxThreads];
    // 0 while the stopped threads wait, 1 once they may go on (a futex word).
    std::atomic<int> m_released{1};
};
