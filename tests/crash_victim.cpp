// A program that fails on purpose, for the crash report's tests: argv[1] names how.
#include "CrashEvent.h"
#include "CrashReport.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fstream>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Read through a pointer the compiler cannot see is null, so the read stays a
// read; the sanitizer build must let it fault rather than stop at it.
int* volatile g_nowhere = nullptr;

__attribute__((noinline, no_sanitize("undefined"))) int CrashVictimReadsNullPointer()
{
    return *g_nowhere;
}

__attribute__((noinline)) void CrashVictimThrows()
{
    throw std::runtime_error("nobody catches this");
}

// A first report by a direct call, then a real fault: the fault must write nothing.
int ReportThenCrash()
{
    ucontext_t context;
    getcontext(&context);
    const SCrashEvent event{0, 0, 0, &context, static_cast<pid_t>(syscall(SYS_gettid))};
    if (!WriteCrashReport(event, "ReportThenCrash"))
        return 3;
    const char* temp = getenv("TMPDIR");
    unlink((std::string(temp) + "/errlog.txt").c_str());
    unlink((std::string(temp) + "/crash.dmp").c_str());
    return CrashVictimReadsNullPointer();
}

constexpr int kWaitingThreads = 3;
std::atomic<int> g_threadsStarted{0};
std::atomic<int> g_threadsWaiting{0};
pid_t g_waitingIds[kWaitingThreads];

void CountWaiting()
{
    g_waitingIds[g_threadsStarted++] = static_cast<pid_t>(syscall(SYS_gettid));
    ++g_threadsWaiting;
}

[[noreturn]] __attribute__((noinline)) void CrashVictimWaits()
{
    CountWaiting();
    for (;;)
        pause();
}

// As GLib's own threads do: every signal blocked, waiting in a system call
// (pause, as the sanitizers' poll is not unwound from).
[[noreturn]] __attribute__((noinline)) void CrashVictimWaitsWithSignalsBlocked()
{
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, nullptr);
    CountWaiting();
    for (;;)
        pause();
}

// "threads.txt" in TMPDIR: the calling thread's id, then the waiting threads' ones; then the null read.
int ListThreadsAndReadNullPointer()
{
    {
        std::ofstream ids(std::string(getenv("TMPDIR")) + "/threads.txt");
        ids << syscall(SYS_gettid) << "\n";
        for (const pid_t id : g_waitingIds)
            ids << id << "\n";
    }
    return CrashVictimReadsNullPointer();
}

// Three waiting threads, one of them blocking every signal, then a null read
// in the main thread or in a thread of its own.
int CrashAmongThreads(bool inMainThread)
{
    pthread_t thread;
    for (void* (*body)(void*) : {+[](void*) -> void* { CrashVictimWaits(); },
                                 +[](void*) -> void* { CrashVictimWaits(); },
                                 +[](void*) -> void* { CrashVictimWaitsWithSignalsBlocked(); }})
        if (pthread_create(&thread, nullptr, body, nullptr) != 0)
            return 3;
    while (g_threadsWaiting < kWaitingThreads)
        usleep(1000);
    if (inMainThread)
        return ListThreadsAndReadNullPointer();
    if (pthread_create(&thread, nullptr, [](void*) -> void* { ListThreadsAndReadNullPointer(); return nullptr; },
                       nullptr) != 0)
        return 3;
    for (;;)
        pause();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || !LoadDumpSupport("_tWinMain"))
        return 2;
    if (std::strcmp(argv[1], "segv") == 0)
        return CrashVictimReadsNullPointer();
    if (std::strcmp(argv[1], "throw") == 0)
        CrashVictimThrows();
    if (std::strcmp(argv[1], "twice") == 0)
        return ReportThenCrash();
    if (std::strcmp(argv[1], "raise") == 0)
        return raise(SIGSEGV);
    if (std::strcmp(argv[1], "threads") == 0)
        return CrashAmongThreads(true);
    if (std::strcmp(argv[1], "thread") == 0)
        return CrashAmongThreads(false);
    return 2;
}
