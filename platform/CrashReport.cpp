/*
 * Turns a fatal signal or an uncaught C++ exception into a text report, a minidump and a running
 * reporter process. LoadDumpSupport gathers paths, names and system facts into g_setup while
 * ordinary library calls are still allowed, then installs OnFatalSignal and OnTerminate. Each of
 * these packs what it knows into an SCrashEvent and calls WriteCrashReport, which claims
 * g_reportingThread, reads the mappings into g_maps, writes the report, stops the other threads
 * for the dump and starts the reporter. On true the handlers leave through _exit; on false they
 * fall back to the system's default action.
 */
#include "CrashReport.h"

#include "CivilDate.h"
#include "CrashEvent.h"
#include "Minidump.h"
#include "ProcessMaps.h"
#include "SignalSafeWriter.h"
#include "ThreadSnapshot.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; StartReporter passes it to execve so that the
// reporter inherits the environment.
extern char** environ;

namespace {

constexpr int kCrashExitCode = 255;
constexpr size_t kMaxPath = 4096;
constexpr size_t kMaxName = 256;
// The whole report may be written on this stack, and WriteModules alone keeps a 4096-byte path in
// its frame.
constexpr size_t kAlternateStackSize = 128 * 1024;
constexpr size_t kMaxMemInfo = 8192;
constexpr int64_t kSecondsPerDay = 86400;
constexpr size_t kCodeByteCount = 16;
// 12288 bytes, at 16 bytes a line at most 768 lines of stack.
constexpr uint64_t kMaxStackReport = 0x3000;
constexpr size_t kStackLineBytes = 16;
constexpr size_t kStackWordBytes = 8;
// What a 47-bit user address space of x86-64 holds.
constexpr uint64_t kUserAddressSpace = uint64_t{1} << 47;
// A fault this close below the stack pointer, on no mapping, is the stack running out.
constexpr uint64_t kStackOverflowReach = 64 * 1024;
// Windows' processor type for x86-64, as the report has always named it.
constexpr int kProcessorTypeAmd64 = 8664;
constexpr const char* kReportName = "errlog.txt";
constexpr const char* kDumpName = "crash.dmp";
constexpr const char* kReporterName = "CrashReport";

// A signal's index here is also its index in g_setup.previous, so installing and restoring must
// walk the array alike.
constexpr std::array<int, 5> kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The text carries its own article because the report puts it straight after " caused ".
struct SExceptionName
{
    uint32_t code;
    const char* text;
};

// code        text
constexpr std::array<SExceptionName, 24> kExceptionNames{{
    {0x40010005, "a Control-C"},
    {0x40010008, "a Control-Break"},
    {0x80000002, "a Datatype Misalignment"},
    {0x80000003, "a Breakpoint"},
    {0xC0000005, "an Access Violation"},
    {0xC0000006, "an In Page Error"},
    {0xC0000017, "a No Memory"},
    {0xC000001D, "an Illegal Instruction"},
    {0xC0000025, "a Noncontinuable Exception"},
    {0xC0000026, "an Invalid Disposition"},
    {0xC000008C, "a Array Bounds Exceeded"},
    {0xC000008D, "a Float Denormal Operand"},
    {0xC000008E, "a Float Divide by Zero"},
    {0xC000008F, "a Float Inexact Result"},
    {0xC0000090, "a Float Invalid Operation"},
    {0xC0000091, "a Float Overflow"},
    {0xC0000092, "a Float Stack Check"},
    {0xC0000093, "a Float Underflow"},
    {0xC0000094, "an Integer Divide by Zero"},
    {0xC0000095, "an Integer Overflow"},
    {0xC0000096, "a Privileged Instruction"},
    {0xC00000FD, "a Stack Overflow"},
    {0xC0000142, "a DLL Initialization Failed"},
    {0xE06D7363, "an uncaught C++ Exception"},
}};

constexpr uint32_t kAccessViolation = 0xC0000005;
constexpr uint32_t kStackOverflow = 0xC00000FD;
// Reported for signal 0, which OnTerminate puts into its event.
constexpr uint32_t kCppException = 0xE06D7363;
// abort() has no row: it reports as an unknown type under Windows' code for it.
constexpr uint32_t kFatalAppExit = 0x40000015;

// The first matching row wins, so a signal's specific rows must stand before its row with
// signalCode 0. SIGFPE has no such last row: with an si_code not listed, ExceptionCodeOf returns
// 0.
struct SSignalCode
{
    int signal;
    int signalCode;  // 0 matches any
    uint32_t code;
};

// signal   si_code      code
constexpr std::array<SSignalCode, 14> kSignalCodes{{
    {SIGSEGV, 0, kAccessViolation},
    {SIGBUS, BUS_ADRALN, 0x80000002},
    {SIGBUS, 0, 0xC0000006},
    {SIGFPE, FPE_INTDIV, 0xC0000094},
    {SIGFPE, FPE_INTOVF, 0xC0000095},
    {SIGFPE, FPE_FLTDIV, 0xC000008E},
    {SIGFPE, FPE_FLTOVF, 0xC0000091},
    {SIGFPE, FPE_FLTUND, 0xC0000093},
    {SIGFPE, FPE_FLTRES, 0xC000008F},
    {SIGFPE, FPE_FLTINV, 0xC0000090},
    {SIGFPE, FPE_FLTSUB, 0xC000008C},
    {SIGILL, ILL_PRVOPC, 0xC0000096},
    {SIGILL, 0, 0xC000001D},
    {SIGABRT, 0, kFatalAppExit},
}};

// Everything the handler needs, gathered when it is installed.
struct SCrashSetup
{
    // Makes a second LoadDumpSupport do nothing and keeps WriteCrashReport from running on an
    // unfilled setup.
    bool installed = false;
    // Only the pointer is kept, so the caller's text must live as long as the handlers are
    // installed.
    const char* place = "";
    char executable[kMaxPath] = "Unknown";
    // Points into executable, just past its last slash; a copy of this struct would still point
    // into the original.
    const char* filePart = executable;
    char tempFolder[kMaxPath] = "";
    char reportPath[kMaxPath] = "";
    char dumpPath[kMaxPath] = "";
    char reporterPath[kMaxPath] = "";
    // The argument vector for execve, built in advance: pointers into the buffers of this struct,
    // closed by a null pointer.
    char* reporterArguments[4] = {};
    char userName[kMaxName] = "Unknown";
    char systemName[kMaxName] = "Linux";
    char systemRelease[kMaxName] = "";
    char kernelVersion[4 * kMaxName] = "";
    SMinidumpSystem dumpSystem{};
    // Taken once at installation, because localtime_r is not async-signal-safe; the report adds it
    // to UTC times by plain arithmetic.
    long utcOffsetSeconds = 0;
    struct sigaction previous[kFatalSignals.size()] = {};
    std::terminate_handler previousTerminate = nullptr;
};

SCrashSetup g_setup;
CProcessMaps g_maps;
CThreadSnapshot g_otherThreads;
// 0 until a thread claims the report. It is never set back, which is what limits the process to
// one report.
std::atomic<pid_t> g_reportingThread{0};
// After a stack overflow the thread's own stack has no room for a handler frame, so the handler
// needs this separate memory. It is static because the kernel keeps using it after LoadDumpSupport
// returns.
alignas(16) char g_alternateStack[kAlternateStackSize];

// The kernel gives no thread of a program the id 0, so g_reportingThread can use 0 for "nobody".
pid_t CurrentThreadId()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// Copies at most capacity - 1 characters and always terminates: with capacity 4, "abcdef" becomes
// "abc". capacity must be at least 1, since the terminator is written in every case.
void CopyText(char* out, size_t capacity, const char* text)
{
    size_t i = 0;
    for (; i + 1 < capacity && text[i] != '\0'; ++i)
        out[i] = text[i];
    out[i] = '\0';
}

// A result that is too long is cut. The first copy leaves length at most capacity - 1, so the
// second copy always has room for its terminator.
void JoinText(char* out, size_t capacity, const char* first, const char* second)
{
    CopyText(out, capacity, first);
    size_t length = 0;
    while (out[length] != '\0')
        ++length;
    CopyText(out + length, capacity - length, second);
}

// A text shorter than the prefix ends the loop by itself, because its terminator differs from the
// prefix's next character.
bool StartsWith(const char* text, const char* prefix)
{
    for (; *prefix != '\0'; ++text, ++prefix)
        if (*text != *prefix)
            return false;
    return true;
}

// The distribution's own name for itself, as /etc/os-release gives it.
std::string DistributionName()
{
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("PRETTY_NAME=", 0) == 0)
        {
            // 12 is the length of "PRETTY_NAME=". Quotes are taken off only as a pair: "Name 1" in
            // quotes becomes Name 1, while a value that is a single quote character fails the size
            // test and stays as it is.
            std::string value = line.substr(12);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
    return "Linux";
}

// Must run before a crash, not in the handler: getpwuid, streams, strings and localtime_r may
// allocate or take locks. Whatever cannot be found keeps the default given in SCrashSetup.
void GatherSystem()
{
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_name != nullptr)
        CopyText(g_setup.userName, kMaxName, user->pw_name);
    else if (const char* name = std::getenv("USER"); name != nullptr && *name != '\0')
        CopyText(g_setup.userName, kMaxName, name);
    CopyText(g_setup.systemName, kMaxName, DistributionName().c_str());

    utsname names{};
    if (uname(&names) == 0)
    {
        CopyText(g_setup.systemRelease, kMaxName, names.release);
        const std::string joined = std::string(names.sysname) + " " + names.release + " " + names.version + " " +
                                   names.machine;
        CopyText(g_setup.kernelVersion, sizeof g_setup.kernelVersion, joined.c_str());
        // Reads up to three dotted numbers and stops at the first other character: "6.1.0-18"
        // gives 6, 1 and 0, and "6.8-rc1" gives 6, 8 and 0 because unread places stay 0.
        unsigned numbers[3] = {};
        const char* p = names.release;
        for (unsigned& number : numbers)
        {
            while (*p >= '0' && *p <= '9')
                number = number * 10 + static_cast<unsigned>(*p++ - '0');
            if (*p != '.')
                break;
            ++p;
        }
        g_setup.dumpSystem.kernelMajor = numbers[0];
        g_setup.dumpSystem.kernelMinor = numbers[1];
        g_setup.dumpSystem.kernelBuild = numbers[2];
    }
    g_setup.dumpSystem.kernelVersion = g_setup.kernelVersion;
    // sysconf returns -1 when it cannot tell; the report then counts one processor.
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    g_setup.dumpSystem.processorCount = processors > 0 ? static_cast<uint32_t>(processors) : 1;

    const time_t now = time(nullptr);
    tm local{};
    if (localtime_r(&now, &local) != nullptr)
        g_setup.utcOffsetSeconds = local.tm_gmtoff;
}

// Finds the executable first, since the reporter is looked for beside it. On false the report,
// dump and reporter paths are still empty, and LoadDumpSupport must stop there.
bool GatherPaths()
{
    // readlink does not terminate its result, so one byte is held back for the terminator set
    // below.
    const ssize_t length = readlink("/proc/self/exe", g_setup.executable, kMaxPath - 1);
    if (length <= 0)
        return false;
    g_setup.executable[length] = '\0';
    // For "/opt/app/prog" this ends at the slash before "prog", and filePart becomes "prog".
    const char* lastSlash = g_setup.executable;
    for (const char* p = g_setup.executable; *p != '\0'; ++p)
        if (*p == '/')
            lastSlash = p;
    g_setup.filePart = lastSlash + 1;

    const char* temp = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as unset, so folder has at least one character when
    // back() reads it.
    std::string folder = temp != nullptr && *temp != '\0' ? temp : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    CopyText(g_setup.tempFolder, kMaxPath, folder.c_str());
    JoinText(g_setup.reportPath, kMaxPath, g_setup.tempFolder, kReportName);
    JoinText(g_setup.dumpPath, kMaxPath, g_setup.tempFolder, kDumpName);

    // Keeps the trailing slash, as filePart begins after it: "/opt/app/" joined with the
    // reporter's name gives its full path.
    const std::string programFolder(g_setup.executable, static_cast<size_t>(g_setup.filePart - g_setup.executable));
    JoinText(g_setup.reporterPath, kMaxPath, programFolder.c_str(), kReporterName);
    g_setup.reporterArguments[0] = g_setup.reporterPath;
    // execve's parameter type wants char* but does not change the strings, hence the cast.
    g_setup.reporterArguments[1] = const_cast<char*>(g_setup.filePart);
    g_setup.reporterArguments[2] = g_setup.tempFolder;
    g_setup.reporterArguments[3] = nullptr;
    return true;
}

// Blocks a crash in another thread while the first one is being reported: the
// reporting thread ends the process.
void WaitWhileAnotherThreadReports()
{
    // If this thread is itself the reporter, the report has crashed: returning lets the caller
    // take the default action, where waiting would hang the process. For any other thread the wait
    // is a loop because pause() returns after every handled signal.
    const pid_t reporter = g_reportingThread.load();
    if (reporter != 0 && reporter != CurrentThreadId())
        for (;;)
            pause();
}

// Sets the system default rather than the action saved in g_setup.previous, so that the next
// occurrence ends the process.
void RestoreDefaultAction(int signal)
{
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// Returns only when no report could be completed by this thread. The signal is blocked while its
// handler runs, so the raise() at the end leaves it pending and it takes effect on return, under
// the default action set before.
void OnFatalSignal(int signal, siginfo_t* info, void* context)
{
    // The handler may return into the interrupted code, which must find errno as it left it.
    const int savedErrno = errno;
    const SCrashEvent event{signal, info->si_code, reinterpret_cast<uint64_t>(info->si_addr),
                            static_cast<const ucontext_t*>(context), CurrentThreadId()};
    // _exit runs no exit handlers or static destructors, which could stumble over the state the
    // crash left behind.
    if (WriteCrashReport(event, g_setup.place))
        _exit(kCrashExitCode);
    WaitWhileAnotherThreadReports();
    RestoreDefaultAction(signal);
    errno = savedErrno;
    // A fault recurs when the handler returns; a signal that was sent must be sent again.
    if (info->si_code <= 0)
        raise(signal);
}

// No signal frame exists here, so getcontext supplies the registers, and the report shows this
// function's own position rather than that of the throw. SIGABRT is set to its default before
// abort(), which would otherwise enter OnFatalSignal.
[[noreturn]] void OnTerminate()
{
    ucontext_t context;
    getcontext(&context);
    const SCrashEvent event{0, 0, 0, &context, CurrentThreadId()};
    if (WriteCrashReport(event, g_setup.place))
        _exit(kCrashExitCode);
    WaitWhileAnotherThreadReports();
    RestoreDefaultAction(SIGABRT);
    abort();
}

uint64_t Register(const SCrashEvent& event, int index)
{
    return static_cast<uint64_t>(event.context->uc_mcontext.gregs[index]);
}

// Needs g_maps to have been read, since a stack overflow is told from other faults by the absence
// of a mapping.
uint32_t ExceptionCodeOf(const SCrashEvent& event)
{
    if (event.signal == 0)
        return kCppException;
    if (event.signal == SIGSEGV && event.signalCode == SEGV_MAPERR && g_maps.Find(event.faultAddress) == nullptr)
    {
        // With the stack pointer at 0x7FFD0000, a fault at 0x7FFCFFF8 lies 8 bytes below it and
        // counts as a stack overflow. A fault at 0x10 is far more than 64 KiB away and goes on to
        // the table, which makes it an access violation.
        const uint64_t stackPointer = Register(event, REG_RSP);
        if (event.faultAddress < stackPointer + kStackLineBytes &&
            stackPointer - event.faultAddress <= kStackOverflowReach)
            return kStackOverflow;
    }
    for (const SSignalCode& row : kSignalCodes)
        if (row.signal == event.signal && (row.signalCode == 0 || row.signalCode == event.signalCode))
            return row.code;
    return 0;
}

// Never returns null: codes without a row, such as kFatalAppExit and 0, get the fallback text.
const char* ExceptionNameOf(uint32_t code)
{
    for (const SExceptionName& row : kExceptionNames)
        if (row.code == code)
            return row.text;
    return "an Unknown exception type";
}

// Works by length and needs no terminator: "/usr/lib/libx.so" gives "libx.so", and a path without
// a slash is written whole.
void WriteFilePart(CSignalSafeWriter& out, const char* path, size_t length)
{
    size_t start = 0;
    for (size_t i = 0; i < length; ++i)
        if (path[i] == '/')
            start = i + 1;
    out.Text(path + start, length - start);
}

// "M/D/YYYY HH:MM:SS" of a time in seconds since 1970.
void WriteDateTime(CSignalSafeWriter& out, int64_t seconds)
{
    // C++ division rounds toward zero, so times before 1970 need the correction below: -1 gives
    // day 0 and rest -1, which becomes day -1 and rest 86399, that is 12/31/1969 23:59:59.
    int64_t days = seconds / kSecondsPerDay;
    int64_t rest = seconds % kSecondsPerDay;
    if (rest < 0)
    {
        rest += kSecondsPerDay;
        --days;
    }
    i32 year = 0;
    i32 month = 0;
    i32 day = 0;
    CivilFromDays(days, year, month, day);
    out.Signed(month).Char('/').Signed(day).Char('/').Signed(year).Char(' ');
    out.Unsigned(static_cast<uint64_t>(rest / 3600), 2).Char(':');
    out.Unsigned(static_cast<uint64_t>(rest / 60 % 60), 2).Char(':');
    out.Unsigned(static_cast<uint64_t>(rest % 60), 2);
}

// A value of /proc/meminfo in bytes; 0 when the line is missing.
uint64_t MemInfoBytes(const char* text, const char* key)
{
    // Tests the key only at the start of each line. The search for digits stops at the line's end,
    // so a line without a number gives 0 instead of the next line's value. "MemTotal:  2048 kB"
    // gives 2048 * 1024 = 2097152.
    for (const char* line = text; *line != '\0';)
    {
        if (StartsWith(line, key))
        {
            const char* p = line;
            while (*p != '\0' && (*p < '0' || *p > '9') && *p != '\n')
                ++p;
            uint64_t kib = 0;
            while (*p >= '0' && *p <= '9')
                kib = kib * 10 + static_cast<uint64_t>(*p++ - '0');
            return kib * 1024;
        }
        while (*line != '\0' && *line != '\n')
            ++line;
        if (*line == '\n')
            ++line;
    }
    return 0;
}

// Rounds up: 0 stays 0, 1 byte becomes 1, and exactly 1048576 bytes are still 1.
uint64_t Mebibytes(uint64_t bytes)
{
    return (bytes + 0xFFFFF) >> 20;
}

// Besides g_setup this uses g_maps, whose mappings are added up to tell how much address space is
// taken.
void WriteSystem(CSignalSafeWriter& out)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    out.Text("Error occurred at ");
    WriteDateTime(out, static_cast<int64_t>(now.tv_sec) + g_setup.utcOffsetSeconds);
    out.Text(".\r\n");
    out.Text(g_setup.executable).Text(", run by ").Text(g_setup.userName).Text(".\r\n");
    out.Text("Operating system:  ").Text(g_setup.systemName).Text(" (").Text(g_setup.systemRelease).Text(").\r\n");
    out.Unsigned(g_setup.dumpSystem.processorCount).Text(" processor(s), type ");
    out.Signed(kProcessorTypeAmd64).Text(".\r\n");

    // Static to keep 8 KiB off the alternate stack; one thread at most writes a report, so nobody
    // else uses it. One byte is held back for the terminator that ends MemInfoBytes' scan.
    static char memInfo[kMaxMemInfo];
    size_t length = 0;
    ReadFileSignalSafe("/proc/meminfo", memInfo, sizeof memInfo - 1, &length);
    memInfo[length] = '\0';
    const uint64_t total = MemInfoBytes(memInfo, "MemTotal:");
    const uint64_t available = MemInfoBytes(memInfo, "MemAvailable:");
    uint64_t mapped = 0;
    for (size_t i = 0; i < g_maps.MappingCount(); ++i)
        mapped += g_maps.Mapping(i).end - g_maps.Mapping(i).start;
    // Gives 0 when the total is missing, which would divide by zero, or when available exceeds it,
    // which would wrap around. A total of 16000 with 4000 available gives 75.
    const uint64_t inUse = total == 0 || available > total ? 0 : (total - available) * 100 / total;
    out.Unsigned(inUse).Text("% memory in use.\r\n");
    out.Unsigned(Mebibytes(total)).Text(" MBytes physical memory.\r\n");
    out.Unsigned(Mebibytes(available)).Text(" MBytes physical memory free.\r\n");
    out.Unsigned(Mebibytes(MemInfoBytes(memInfo, "SwapTotal:"))).Text(" MBytes paging file.\r\n");
    out.Unsigned(Mebibytes(MemInfoBytes(memInfo, "SwapFree:"))).Text(" MBytes paging file free.\r\n");
    // 2^47 bytes are 2^27, or 134217728, MBytes. The free part below is held at 0 should the
    // mappings add up to more than that.
    out.Unsigned(Mebibytes(kUserAddressSpace)).Text(" MBytes user address space.\r\n");
    out.Unsigned(Mebibytes(mapped < kUserAddressSpace ? kUserAddressSpace - mapped : 0))
        .Text(" MBytes user address space free.\r\n");
}

// The labels contain the padding that lines up the columns, so a changed or added label must keep
// its column's width, and the cells must stay in groups of three.
void WriteRegisters(CSignalSafeWriter& out, const SCrashEvent& event)
{
    struct SRegisterCell
    {
        const char* label;
        int index;
    };
    // label      register       (three to a line, as the report has always shown them)
    constexpr SRegisterCell kCells[] = {
        {"RDI:    0x", REG_RDI}, {"  RSI: 0x", REG_RSI}, {"  RAX:   0x", REG_RAX},
        {"RBX:    0x", REG_RBX}, {"  RCX: 0x", REG_RCX}, {"  RDX:   0x", REG_RDX},
        {"RIP:    0x", REG_RIP}, {"  RBP: 0x", REG_RBP}, {"  R8:    0x", REG_R8},
        {"EFlags: 0x", REG_EFL}, {"  RSP: 0x", REG_RSP}, {"  R9:    0x", REG_R9},
        {"R10:    0x", REG_R10}, {"  R11: 0x", REG_R11}, {"  R12:   0x", REG_R12},
        {"R13:    0x", REG_R13}, {"  R14: 0x", REG_R14}, {"  R15:   0x", REG_R15},
    };
    out.Text("\r\n").Text("Context:\r\n");
    for (size_t i = 0; i < sizeof kCells / sizeof kCells[0]; ++i)
    {
        out.Text(kCells[i].label).Hex(Register(event, kCells[i].index), 16);
        if (i % 3 == 2)
            out.Text("\r\n");
    }
    // The kernel packs four 16-bit selectors into this one value, CS lowest and SS highest:
    // 0x002B000000000033 gives CS 0033 and SS 002B.
    const uint64_t segments = Register(event, REG_CSGSFS);
    out.Text("SegCs:  0x").Hex(segments & 0xFFFF, 4).Text("  SegSs: 0x").Hex((segments >> 48) & 0xFFFF, 4);
    out.Text("\r\n");
}

void WriteCodeBytes(CSignalSafeWriter& out, uint64_t instruction)
{
    out.Text("\r\nBytes at CS:RIP:\r\n");
    for (size_t i = 0; i < kCodeByteCount; ++i)
    {
        uint8_t byte = 0;
        if (ReadOwnMemory(instruction + i, &byte, 1))
            out.Hex(byte, 2).Char(' ');
        else
            out.Text("?? ");
    }
}

void WriteStack(CSignalSafeWriter& out, uint64_t stackPointer)
{
    out.Text("\r\n\r\nStack:\r\n");
    const SMemoryMapping* stack = g_maps.Find(stackPointer);
    // The dump ends at the mapping's end or after kMaxStackReport bytes, whichever comes first:
    // from 0x1000 in a mapping that ends at 0x9000 it stops at 0x4000. A stack pointer in no
    // mapping makes end equal to the start, and no line is written.
    const uint64_t end = stack == nullptr ? stackPointer
                         : stack->end - stackPointer > kMaxStackReport ? stackPointer + kMaxStackReport
                                                                        : stack->end;
    for (uint64_t line = stackPointer; line < end; line += kStackLineBytes)
    {
        // The last line may be shorter than 16 bytes, and no byte past end may be read.
        const size_t count = end - line < kStackLineBytes ? static_cast<size_t>(end - line) : kStackLineBytes;
        uint8_t bytes[kStackLineBytes];
        if (!ReadOwnMemory(line, bytes, count))
            break;
        out.Text("0x").Hex(line, 16).Text(": ");
        for (size_t word = 0; word < kStackLineBytes; word += kStackWordBytes)
        {
            if (word + kStackWordBytes > count)
            {
                // 17 blanks, as wide as 16 hex digits and their space, keep the character column
                // in place on a short line.
                out.Text("                 ");
                continue;
            }
            uint64_t value = 0;
            // x86-64 stores the lowest byte first, so the word is put together from its last byte
            // down: 78 56 34 12 followed by four zeros gives 0x12345678.
            for (size_t b = kStackWordBytes; b-- > 0;)
                value = (value << 8) | bytes[word + b];
            out.Hex(value, 16).Char(' ');
        }
        // Bytes outside printable ASCII become dots, so control characters in the stack cannot
        // break up the line.
        for (size_t b = 0; b < count; ++b)
            out.Char(bytes[b] >= 32 && bytes[b] <= 126 ? static_cast<char>(bytes[b]) : '.');
        out.Text("\r\n");
    }
    out.Text("\r\n");
}

void WriteModules(CSignalSafeWriter& out)
{
    for (size_t i = 0; i < g_maps.ModuleCount(); ++i)
    {
        const SLoadedModule& module = g_maps.Module(i);
        // stat() needs a terminated path, while the module gives a pointer and a length; a longer
        // path is cut to fit.
        char path[kMaxPath];
        const size_t length = module.pathLength < kMaxPath - 1 ? module.pathLength : kMaxPath - 1;
        for (size_t c = 0; c < length; ++c)
            path[c] = module.path[c];
        path[length] = '\0';
        out.Text("Module ").Unsigned(i + 1).Text("\r\n").Text(path).Text("\r\n");
        out.Text("Image Base: 0x").Hex(module.base, 16).Text("  Image Size: 0x").Hex(module.size, 8).Text("\r\n");
        out.Text("Build ID:   ");
        for (size_t b = 0; b < module.buildIdLength; ++b)
            out.Hex(module.buildId[b], 2);
        out.Text("\r\n");
        // A module whose file cannot be found under its path any more is still listed, with size 0
        // and an empty time.
        struct stat status{};
        const bool known = stat(path, &status) == 0;
        out.Text("File Size:  ").UnsignedLeft(known ? static_cast<uint64_t>(status.st_size) : 0, 10);
        out.Text("  File Time:  ");
        if (known)
            WriteDateTime(out, static_cast<int64_t>(status.st_mtime) + g_setup.utcOffsetSeconds);
        out.Text("\r\n\r\n");
    }
}

// Expects g_maps to be filled: the exception code, the module name, the stack's limits and the
// module list all depend on it.
void WriteReport(CSignalSafeWriter& out, const SCrashEvent& event, const char* place)
{
    const uint32_t code = ExceptionCodeOf(event);
    const uint64_t instruction = Register(event, REG_RIP);
    out.Text("Application Vellumar2 4.02.00\r\n\r\n");
    out.Text(g_setup.filePart).Text(" caused ").Text(ExceptionNameOf(code)).Text(" (0x").Hex(code, 8);
    out.Text(") \r\nin module ");
    // Code in memory without a file behind it, like an address in no mapping at all, is reported
    // as module "Unknown".
    if (const SMemoryMapping* mapping = g_maps.Find(instruction); mapping != nullptr && mapping->pathLength != 0)
        WriteFilePart(out, mapping->path, mapping->pathLength);
    else
        out.Text("Unknown");
    out.Text(" at ").Hex(Register(event, REG_CSGSFS) & 0xFFFF, 4).Char(':').Hex(instruction, 16).Text(".\r\n\r\n");
    out.Text("Exception handler called in ").Text(place).Text(".\r\n");
    WriteSystem(out);
    // Only a fault the processor raised has an address; a sent signal has none.
    if ((code == kAccessViolation || code == kStackOverflow) && event.signalCode > 0)
    {
        // Bit 1 of the page fault's error code is set for a write.
        const bool isWrite = (Register(event, REG_ERR) & 2) != 0;
        out.Text(isWrite ? "Write to" : "Read from").Text(" location ").Hex(event.faultAddress, 16);
        out.Text(" caused an access violation.\r\n");
    }
    WriteRegisters(out, event);
    WriteCodeBytes(out, instruction);
    WriteStack(out, Register(event, REG_RSP));
    WriteModules(out);
    out.Text("\r\n===== [end of ").Text(kReportName).Text("] =====\r\n");
}

// A fresh private file: an old report is removed first, and a link planted
// under the report's name in a shared folder is never followed.
int CreateReportFile(const char* path)
{
    // The result can be ignored: if the name is still taken, or taken again before the next call,
    // O_EXCL makes open fail and the caller gets -1.
    unlink(path);
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// Learns through a pipe whether execve worked. Both ends are close-on-exec, so success closes the
// child's end and the parent reads 0 bytes; on failure the child writes its errno and the parent
// reads that instead.
bool StartReporter()
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    // The raw system call: glibc's fork() runs fork handlers and takes the
    // allocator's locks, which the crashed thread may hold.
    const long child = syscall(SYS_fork);
    if (child < 0)
    {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (child == 0)
    {
        close(pipeFds[0]);
        // The signal being handled is blocked here, and a signal mask survives both fork and
        // execve; without this the reporter would start with it blocked.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(g_setup.reporterPath, g_setup.reporterArguments, environ);
        const int error = errno;
        const ssize_t ignored = write(pipeFds[1], &error, sizeof error);
        static_cast<void>(ignored);
        // Ends the child at once, without the exit handlers it shares with the parent.
        _exit(127);
    }
    // While the parent held this end open itself, its read would never see the end of the pipe.
    close(pipeFds[1]);
    int error = 0;
    ssize_t got = 0;
    do
        got = read(pipeFds[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    close(pipeFds[0]);
    // The pipe closes without a word when the reporter's program replaced the child.
    return got == 0;
}

} // namespace

// Facts are gathered before any handler is installed, so a handler never meets a half-filled
// setup. Further calls return true and keep the first call's place.
bool LoadDumpSupport(const char* place)
{
    if (g_setup.installed)
        return true;
    if (!GatherPaths())
        return false;
    GatherSystem();
    g_setup.place = place;

    // An alternate stack belongs to one thread. In threads without one SA_ONSTACK has no effect,
    // and the handler runs on their normal stack.
    stack_t alternate{};
    alternate.ss_sp = g_alternateStack;
    alternate.ss_size = sizeof g_alternateStack;
    sigaltstack(&alternate, nullptr);
    struct sigaction action{};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // With an empty mask a different fatal signal raised during the report still reaches
    // OnFatalSignal, where the claim fails and the default action follows.
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &action, &g_setup.previous[i]);
    CThreadSnapshot::InstallHandler();
    g_setup.previousTerminate = std::set_terminate(OnTerminate);
    // Set last: until then WriteCrashReport refuses, and a crash in between gets the default
    // action.
    g_setup.installed = true;
    return true;
}

// The alternate stack stays registered, which its static memory allows. g_reportingThread also
// keeps its value, so installing again does not permit a second report.
void FreeDumpSupport()
{
    if (!g_setup.installed)
        return;
    for (size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &g_setup.previous[i], nullptr);
    CThreadSnapshot::RemoveHandler();
    std::set_terminate(g_setup.previousTerminate);
    g_setup.installed = false;
}

bool WriteCrashReport(const SCrashEvent& event, const char* place)
{
    // installed is tested first so that a refused call does not use up the process's one claim.
    // The exchange succeeds only while the value is 0, so of two threads crashing together exactly
    // one goes on.
    pid_t expected = 0;
    if (!g_setup.installed || !g_reportingThread.compare_exchange_strong(expected, event.threadId))
        return false;
    // Must come before WriteReport and WriteMinidump, which both work from these mappings.
    g_maps.Read();

    // Without a report file nothing else is tried: no dump, no reporter, and false sends the
    // handler to the default action.
    const int reportFd = CreateReportFile(g_setup.reportPath);
    if (reportFd < 0)
    {
        const char message[] = "Error creating exception report\r\n";
        const ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
        static_cast<void>(ignored);
        return false;
    }
    {
        CSignalSafeWriter out(reportFd);
        WriteReport(out, event, place);
        out.Flush();
    }
    // The text report is complete and handed to the disk before the dump begins, so a failure
    // during the dump leaves it intact.
    fsync(reportFd);
    close(reportFd);

    // The dump is optional: if its file cannot be created, the reporter still starts with the text
    // report alone.
    if (const int dumpFd = CreateReportFile(g_setup.dumpPath); dumpFd >= 0)
    {
        // The other threads wait in place while their stacks are copied.
        g_otherThreads.Take(event.threadId);
        WriteMinidump(dumpFd, event, g_otherThreads, g_maps, g_setup.dumpSystem);
        fsync(dumpFd);
        g_otherThreads.Release();
        close(dumpFd);
    }
    return StartReporter();
}
