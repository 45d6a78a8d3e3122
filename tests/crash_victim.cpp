// A program that fails on purpose, for the crash report's tests: argv[1] names how.
#include "CrashEvent.h"
#include "CrashReport.h"

#include <csignal>
#include <cstring>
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
    return 2;
}
