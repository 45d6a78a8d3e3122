/*
 * Stops the process's other threads and collects their registers through a signal handler, with
 * raw system calls and static buffers in place of the heap. Take claims g_active, lists the
 * threads, signals those that do not block the signal and waits; OnSnapshotSignal finds the
 * snapshot through g_active and calls Answer on the interrupted thread. Each slot's answer word
 * decides who fills it: Answer moves it from kAsked to kCopying, or the taking thread moves it to
 * kGivenUp and reads /proc instead. InstallHandler has to come before Take, and Release after it,
 * since answered threads stay in the handler until then.
 */
#include "ThreadSnapshot.h"

#include "SignalSafeWriter.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A real-time signal that nothing else in the process uses.
const int kSnapshotSignal = SIGRTMAX - 2;
constexpr size_t kMaxProcText = 4096;

std::atomic<CThreadSnapshot*> g_active{nullptr};
struct sigaction g_previous = {};
bool g_installed = false;

pid_t CurrentThreadId()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

void OnSnapshotSignal(int, siginfo_t* info, void* context)
{
    // The handler can interrupt a thread between a failed call and its look at errno, so the
    // system calls made here must not show there.
    const int savedErrno = errno;
    CThreadSnapshot* snapshot = g_active.load(std::memory_order_acquire);
    // Only a signal sent by tgkill from this very process counts; the same signal number from
    // elsewhere is ignored.
    if (snapshot != nullptr && info->si_code == SI_TKILL && info->si_pid == getpid())
        snapshot->Answer(CurrentThreadId(), *static_cast<const ucontext_t*>(context));
    errno = savedErrno;
}

long MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void SleepOneMs()
{
    const timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
}

// "/proc/self/task/<tid>/<name>" into out.
void TaskPath(pid_t thread, const char* name, char* out, size_t capacity)
{
    const char prefix[] = "/proc/self/task/";
    size_t length = 0;
    for (const char* p = prefix; *p != '\0' && length + 1 < capacity; ++p)
        out[length++] = *p;
    // FormatUnsigned adds no terminator, so one byte is held back for it. Thread 1234 with
    // "status" gives "/proc/self/task/1234/status".
    length += FormatUnsigned(static_cast<uint64_t>(thread), 10, 0, out + length, capacity - length - 1);
    if (length + 1 < capacity)
        out[length++] = '/';
    for (const char* p = name; *p != '\0' && length + 1 < capacity; ++p)
        out[length++] = *p;
    out[length] = '\0';
}

// A task file's text, terminated; empty when it cannot be read.
void ReadTaskFile(pid_t thread, const char* name, char* out, size_t capacity)
{
    char path[64];
    TaskPath(thread, name, path, sizeof path);
    size_t length = 0;
    ReadFileSignalSafe(path, out, capacity - 1, &length);
    out[length] = '\0';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The hexadecimal number at text (an "0x" before it is skipped); where it ends in *end.
uint64_t ParseHex(const char* text, const char** end)
{
    if (text[0] == '0' && text[1] == 'x')
        text += 2;
    uint64_t value = 0;
    for (int digit = HexDigit(*text); digit >= 0; digit = HexDigit(*++text))
        value = value << 4 | static_cast<uint64_t>(digit);
    *end = text;
    return value;
}

// Whether the thread blocks the snapshot signal ("SigBlk:" of its status).
bool BlocksSnapshotSignal(pid_t thread)
{
    // Static, to keep 4 KB off the stack of a crashed thread; this relies on g_active letting one
    // snapshot run at a time.
    static char status[kMaxProcText];
    ReadTaskFile(thread, "status", status, sizeof status);
    // The leading line feed ties the match to the start of a line.
    const char key[] = "\nSigBlk:\t";
    for (const char* line = status; *line != '\0'; ++line)
    {
        size_t matched = 0;
        while (key[matched] != '\0' && line[matched] == key[matched])
            ++matched;
        if (key[matched] == '\0')
        {
            const char* end = nullptr;
            const uint64_t blocked = ParseHex(line + matched, &end);
            // Signal n is bit n - 1 of the mask: with SIGRTMAX at 64 the signal is 62 and bit 61
            // is tested.
            return (blocked >> (kSnapshotSignal - 1) & 1) != 0;
        }
    }
    return false;
}

} // namespace

bool CThreadSnapshot::InstallHandler()
{
    // A second installation would save our own handler in g_previous, and RemoveHandler could no
    // longer bring back the earlier one.
    if (g_installed)
        return true;
    struct sigaction action{};
    action.sa_sigaction = OnSnapshotSignal;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    g_installed = sigaction(kSnapshotSignal, &action, &g_previous) == 0;
    return g_installed;
}

void CThreadSnapshot::RemoveHandler()
{
    if (!g_installed)
        return;
    sigaction(kSnapshotSignal, &g_previous, nullptr);
    g_installed = false;
}

void CThreadSnapshot::Take(pid_t self)
{
    // Cleared before the checks, so a Take that cannot start reports no threads.
    m_count = 0;
    CThreadSnapshot* none = nullptr;
    if (!g_installed || !g_active.compare_exchange_strong(none, this))
        return;
    // Must be 0 before the first signal goes out: a thread that found 1 would leave the handler at
    // once and its stack would change.
    m_released.store(0, std::memory_order_release);
    ListThreads(self);
    const pid_t process = getpid();
    for (size_t i = 0; i < m_count; ++i)
    {
        SSlot& slot = m_threads[i];
        // A thread that blocks the signal is not sent it, as it would only stay pending. tgkill
        // fails for a thread that has ended since it was listed.
        if (BlocksSnapshotSignal(slot.state.threadId) ||
            syscall(SYS_tgkill, process, slot.state.threadId, kSnapshotSignal) != 0)
            GiveUp(slot);
    }
    WaitForAnswers();
}

void CThreadSnapshot::Release()
{
    if (g_active.load(std::memory_order_acquire) != this)
        return;
    // Stored before the wake: a thread just about to wait then finds the word is no longer 0, and
    // the kernel sends it back instead of letting it sleep.
    m_released.store(1, std::memory_order_release);
    syscall(SYS_futex, reinterpret_cast<int*>(&m_released), FUTEX_WAKE_PRIVATE, INT32_MAX, nullptr, nullptr, 0);
    g_active.store(nullptr, std::memory_order_release);
}

void CThreadSnapshot::Answer(pid_t self, const ucontext_t& context)
{
    SSlot* slot = nullptr;
    for (size_t i = 0; i < m_count && slot == nullptr; ++i)
        if (m_threads[i].state.threadId == self)
            slot = &m_threads[i];
    int asked = kAsked;
    // Fails when the taking thread has already given this slot up; a late handler then returns
    // without touching the registers or waiting.
    if (slot == nullptr || !slot->answer.compare_exchange_strong(asked, kCopying))
        return;
    // Only the registers: the kernel's context is shorter than glibc's ucontext_t.
    ucontext_t& copy = slot->state.context;
    copy = ucontext_t{};
    for (int i = 0; i < NGREG; ++i)
        copy.uc_mcontext.gregs[i] = context.uc_mcontext.gregs[i];
    if (context.uc_mcontext.fpregs != nullptr)
    {
        // The kernel's pointer leads into the signal frame on the thread's stack, which is gone
        // after the release, so the copy points at its own storage.
        copy.__fpregs_mem = *context.uc_mcontext.fpregs;
        copy.uc_mcontext.fpregs = &copy.__fpregs_mem;
    }
    slot->state.complete = true;
    // The release order makes the copied registers visible to WaitForAnswers once it reads
    // kAnswered.
    slot->answer.store(kAnswered, std::memory_order_release);
    // Stays here, its stack untouched, until the dump is written.
    while (m_released.load(std::memory_order_acquire) == 0)
        syscall(SYS_futex, reinterpret_cast<int*>(&m_released), FUTEX_WAIT_PRIVATE, 0, nullptr, nullptr, 0);
}

void CThreadSnapshot::ListThreads(pid_t self)
{
    const int fd = open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // linux_dirent64: inode, offset, record length, type, name.
    struct SDirent
    {
        uint64_t inode;
        int64_t offset;
        unsigned short length;
        unsigned char type;
        char name[1];
    };
    alignas(8) static char buffer[8192];
    for (;;)
    {
        // Called directly because opendir allocates. 0 is the end of the folder and a negative
        // value an error; both end the list.
        const long got = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (long at = 0; at < got;)
        {
            const auto* entry = reinterpret_cast<const SDirent*>(buffer + at);
            at += entry->length;
            pid_t thread = 0;
            const char* p = entry->name;
            for (; *p >= '0' && *p <= '9'; ++p)
                thread = thread * 10 + (*p - '0');
            // Skips "." and "..", which are not numbers, and the calling thread. Threads beyond
            // kMaxThreads are neither listed nor stopped.
            if (*p != '\0' || thread == 0 || thread == self || m_count == kMaxThreads)
                continue;
            SSlot& slot = m_threads[m_count++];
            slot.state.threadId = thread;
            slot.state.complete = false;
            slot.answer.store(kAsked, std::memory_order_release);
        }
    }
    close(fd);
}

void CThreadSnapshot::WaitForAnswers()
{
    // One deadline for all slots: if the first thread uses up the 500 ms, the later ones are
    // checked once without sleeping.
    const long deadline = MonotonicMs() + kAnswerWaitMs;
    for (size_t i = 0; i < m_count; ++i)
    {
        SSlot& slot = m_threads[i];
        while (slot.answer.load(std::memory_order_acquire) == kAsked && MonotonicMs() < deadline)
            SleepOneMs();
        int asked = kAsked;
        // The exchange settles the race with a handler that starts just now: either it copies or
        // this thread fills the slot, not both.
        if (slot.answer.compare_exchange_strong(asked, kGivenUp))
            GiveUp(slot);
        // A copy that began is finished: it is a few hundred bytes.
        while (slot.answer.load(std::memory_order_acquire) == kCopying)
            SleepOneMs();
    }
}

// What the kernel shows of a thread waiting in a system call: "<number>
// <six arguments> <stack pointer> <instruction pointer>", or "running".
void CThreadSnapshot::GiveUp(SSlot& slot)
{
    slot.answer.store(kGivenUp, std::memory_order_release);
    ucontext_t& context = slot.state.context;
    context = ucontext_t{};
    slot.state.complete = false;
    static char text[kMaxProcText];
    ReadTaskFile(slot.state.threadId, "syscall", text, sizeof text);
    // Keeps the last two "0x" numbers seen. The call number is decimal and passed over, so a line
    // ending in "0x7ffc10 0x7f3320" leaves these as stack and instruction pointer.
    uint64_t numbers[2] = {};
    size_t count = 0;
    for (const char* p = text; *p != '\0';)
    {
        if (*p == '0' && p[1] == 'x')
        {
            numbers[0] = numbers[1];
            numbers[1] = ParseHex(p, &p);
            ++count;
        }
        else
            ++p;
    }
    // "running" holds no such number, and both registers stay 0.
    if (count < 2)
        return;
    context.uc_mcontext.gregs[REG_RSP] = static_cast<greg_t>(numbers[0]);
    context.uc_mcontext.gregs[REG_RIP] = static_cast<greg_t>(numbers[1]);
}
