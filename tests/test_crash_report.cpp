// The crash report, seen from outside: a copy of a program that crashes on
// purpose runs beside a stub reporter that records how it was started.
#include "TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// Writes each argument on a line of its own into a file beside the script, found through $0 and
// not through the current directory. It appends, so a second start shows up as extra lines instead
// of replacing the first record.
constexpr const char* kStubReporter = R"(#!/bin/sh
printf '%s\n' "$@" >> "$(dirname "$0")/reporter-arguments.txt"
)";

struct SRun
{
    int status = 0;
    std::string output;
};

class CrashReportTest : public ::testing::Test
{
protected:
    // The initializers build on each other: m_program uses m_bin, which uses m_folder. They run in
    // the order the members are declared, so reordering the members would read strings that do not
    // exist yet.
    CrashReportTest()
        : m_bin(m_folder.PathOf("bin")), m_temp(m_folder.PathOf("tmp")), m_program(m_bin + "/Tool.beta")
    {
        std::filesystem::create_directories(m_bin);
        std::filesystem::create_directories(m_temp);
        // Each test gets its own copy in its own folder, so it can decide whether a reporter lies
        // beside the program. The new name is the one the reports are expected to show.
        std::filesystem::copy_file(CRASH_VICTIM, m_program);
    }

    void InstallStubReporter() const
    {
        const std::string path = m_folder.Write("bin/CrashReport", kStubReporter);
        // A script without the execute permission could not be started.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

    // Runs the program with the temporary folder as TMPDIR; its wait status.
    int RunProgram(const std::string& mode) const
    {
        std::vector<std::string> environment{"TMPDIR=" + m_temp};
        // An inherited TMPDIR is left out, so that the entry added above is the only one.
        for (char** variable = environ; *variable != nullptr; ++variable)
            if (std::string(*variable).rfind("TMPDIR=", 0) != 0)
                environment.emplace_back(*variable);
        // These pointers refer into the strings of environment, so they are taken only once that
        // vector is complete; growing it later could move the strings.
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        // posix_spawn takes arguments as non-const char pointers, hence the local copies.
        std::string program = m_program;
        std::string argument = mode;
        char* argv[] = {program.data(), argument.data(), nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, m_program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        {
            ADD_FAILURE() << "cannot start " << m_program;
            // As a wait status, -1 counts neither as exited nor as ended by a signal, so the
            // callers' assertions fail too.
            return -1;
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    // The stub reporter's record, once it has written it (it runs on after the program ended).
    std::string ReporterArguments(size_t expectedLines = 2) const
    {
        // Polls every 20 ms until the file holds the expected number of line ends, for ten seconds
        // at most. On a timeout it returns what is there, so the caller's comparison shows the
        // difference. The default of 2 fits one start, which passes two arguments.
        const std::string path = m_bin + "/reporter-arguments.txt";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string text;
        while (std::chrono::steady_clock::now() < deadline)
        {
            text = ReadWholeFile(path);
            if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= expectedLines)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return text;
    }

    static SRun Capture(const std::string& command)
    {
        // Only standard output is collected; a command that wants its error text included adds
        // 2>&1. The pipe is read to its end before pclose, so the command cannot block on a full
        // pipe. The status is a wait status, and 0 means a normal exit with code 0.
        SRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return run;
        char buffer[4096];
        size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            run.output.append(buffer, got);
        run.status = pclose(pipe);
        return run;
    }

    std::string Report() const { return ReadWholeFile(m_temp + "/errlog.txt"); }

    // Declared first because the paths below are derived from it.
    CTempFolder m_folder;
    std::string m_bin;
    std::string m_temp;
    std::string m_program;
};

uint64_t HexNumber(const std::string& text)
{
    // Throws when the text does not begin with a hex number, as with the empty result of a failed
    // Between, and this fails the test.
    return std::stoull(text, nullptr, 16);
}

// The text between the first occurrence of before (after from) and the next after.
std::string Between(const std::string& text, const std::string& before, const std::string& after, size_t from = 0)
{
    const size_t start = text.find(before, from);
    if (start == std::string::npos)
        return {};
    // The second search starts behind the first mark, so an equal text before it is not taken.
    // With the marks "Image Base: 0x" and two spaces, "Image Base: 0x4000  Image" gives "4000". A
    // missing mark gives an empty text.
    const size_t end = text.find(after, start + before.size());
    return end == std::string::npos ? std::string() : text.substr(start + before.size(), end - start - before.size());
}

} // namespace

TEST_F(CrashReportTest, ANullReadWritesTheReportStartsTheReporterAndEndsWith255)
{
    InstallStubReporter();
    const int status = RunProgram("segv");
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    // With a reporter beside it the program exits by itself with 255; without one the signal ends
    // it, as a later test shows.
    EXPECT_EQ(WEXITSTATUS(status), 255);
    // The reporter gets the program's file name without its folder, then the temporary folder with
    // a slash at its end.
    EXPECT_EQ(ReporterArguments(), "Tool.beta\n" + m_temp + "/\n");

    const std::string report = Report();
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(report.rfind("Application Vellumar2 4.02.00\r\n\r\n", 0), 0u);
    EXPECT_NE(report.find("Tool.beta caused an Access Violation (0xc0000005) \r\nin module Tool.beta at "),
              std::string::npos);
    EXPECT_NE(report.find("Exception handler called in _tWinMain.\r\n"), std::string::npos);
    EXPECT_NE(report.find("Read from location 0000000000000000 caused an access violation.\r\n"), std::string::npos);
    // Values such as times, sizes and registers differ between machines, so only the fixed text
    // around them is looked for.
    for (const char* section : {"Error occurred at ", ", run by ", "Operating system:  ", " processor(s), type 8664.\r\n",
                                "% memory in use.\r\n", " MBytes physical memory.\r\n",
                                " MBytes user address space free.\r\n", "\r\nContext:\r\nRDI:    0x",
                                "\r\nBytes at CS:RIP:\r\n", "\r\n\r\nStack:\r\n0x", "Module 1\r\n", "Build ID:   "})
        EXPECT_NE(report.find(section), std::string::npos) << section;
    EXPECT_NE(report.find(m_program + "\r\nImage Base: 0x"), std::string::npos);
    const std::string end = "\r\n===== [end of errlog.txt] =====\r\n";
    ASSERT_GE(report.size(), end.size());
    EXPECT_EQ(report.substr(report.size() - end.size()), end);
    EXPECT_TRUE(std::filesystem::file_size(m_temp + "/crash.dmp") > 0);
}

TEST_F(CrashReportTest, TheDumpOpensInLldbAtTheFunctionThatFaulted)
{
    InstallStubReporter();
    ASSERT_TRUE(WIFEXITED(RunProgram("segv")));
    const std::string report = Report();
    // The search for base and size starts at the entry of the program itself, as an earlier
    // module's entry would otherwise supply the numbers.
    const size_t moduleAt = report.find(m_program + "\r\nImage Base: 0x");
    ASSERT_NE(moduleAt, std::string::npos);
    const uint64_t base = HexNumber(Between(report, "Image Base: 0x", "  ", moduleAt));
    const uint64_t size = HexNumber(Between(report, "Image Size: 0x", "\r\n", moduleAt));

    const SRun lldb = Capture("lldb --batch '" + m_program + "' -c '" + m_temp + "/crash.dmp' -o 'thread backtrace' 2>&1");
    ASSERT_EQ(lldb.status, 0) << "lldb is missing or failed (scripts/setup.sh installs it):\n" << lldb.output;
    // "* thread #1, stop reason = signal SIGSEGV" then "  * frame #0: 0x... Tool.beta`function() at ..."
    const size_t threadAt = lldb.output.find("* thread #1");
    ASSERT_NE(threadAt, std::string::npos) << lldb.output;
    const std::string frame = Between(lldb.output, "frame #0: 0x", "\n", threadAt);
    ASSERT_FALSE(frame.empty()) << lldb.output;
    // The mark ended with 0x, so the frame text starts with the address digits and they run to the
    // first space.
    const uint64_t instruction = HexNumber(frame.substr(0, frame.find(' ')));
    // The address must lie in the half-open range from base to base + size: with base 0x1000 and
    // size 0x200, 0x11ff passes and 0x1200 fails. Comparing the difference avoids an overflow in
    // the sum.
    EXPECT_GE(instruction, base);
    EXPECT_LT(instruction - base, size);
    EXPECT_NE(frame.find(" Tool.beta`"), std::string::npos) << frame;
    EXPECT_NE(frame.find("CrashVictimReadsNullPointer"), std::string::npos) << lldb.output;
    EXPECT_NE(lldb.output.find("SIGSEGV"), std::string::npos) << lldb.output;
}

// The dump holds every thread, each with the registers and stack that lldb
// unwinds into the function it waits in, whichever thread faulted; the one
// that blocks every signal (as GLib's own threads do) among them.
TEST_F(CrashReportTest, TheDumpHoldsEveryThreadWithItsStack)
{
    InstallStubReporter();
    for (const char* mode : {"threads", "thread"})
    {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(WIFEXITED(RunProgram(mode)));
        // The faulting thread's id first, then those of the three waiting threads.
        std::istringstream listed(ReadWholeFile(m_temp + "/threads.txt"));
        std::vector<std::string> ids{std::istream_iterator<std::string>(listed), {}};
        ASSERT_EQ(ids.size(), 4u);

        const SRun lldb = Capture("lldb --batch '" + m_program + "' -c '" + m_temp +
                                  "/crash.dmp' -o 'thread list' -o 'thread backtrace all' 2>&1");
        ASSERT_EQ(lldb.status, 0) << lldb.output;
        // "thread #2: tid = 1234, 0x... libc.so.6`__libc_pause ..."
        std::set<std::string> dumped;
        const std::string tid = ": tid = ";
        for (size_t at = lldb.output.find(tid); at != std::string::npos; at = lldb.output.find(tid, at + 1))
            dumped.insert(lldb.output.substr(at + tid.size(), lldb.output.find(',', at) - at - tid.size()));
        // With the main thread when another one faulted.
        EXPECT_EQ(dumped.size(), std::string(mode) == "threads" ? 4u : 5u) << lldb.output;
        for (const std::string& id : ids)
            EXPECT_EQ(dumped.count(id), 1u) << id << "\n" << lldb.output;
        EXPECT_NE(lldb.output.find("* thread #1: tid = " + ids[0] + ", "), std::string::npos) << lldb.output;
        EXPECT_NE(lldb.output.find("CrashVictimReadsNullPointer() at"), std::string::npos) << lldb.output;
        auto count = [&](const std::string& text) {
            size_t found = 0;
            for (size_t at = lldb.output.find(text); at != std::string::npos; at = lldb.output.find(text, at + 1))
                ++found;
            return found;
        };
        EXPECT_EQ(count("::CrashVictimWaits() at"), 2u) << lldb.output;
#ifndef __SANITIZE_ADDRESS__
        // The thread that blocks the signals is known by its stack and instruction
        // pointers alone: lldb unwinds from them, but not in the sanitizer build.
        EXPECT_EQ(count("::CrashVictimWaitsWithSignalsBlocked() at"), 1u) << lldb.output;
#endif
    }
}

TEST_F(CrashReportTest, AnUncaughtExceptionIsReportedAsAnExceptionOfTheProgram)
{
    InstallStubReporter();
    const int status = RunProgram("throw");
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 255);
    EXPECT_NE(Report().find("Tool.beta caused an uncaught C++ Exception (0xe06d7363) \r\n"), std::string::npos);
    // The lower-case wording belongs to the sentence about the address, which an exception does
    // not have.
    EXPECT_EQ(Report().find("access violation"), std::string::npos);
    EXPECT_EQ(ReporterArguments(), "Tool.beta\n" + m_temp + "/\n");
}

TEST_F(CrashReportTest, ASentSignalIsReportedWithoutAFaultAddress)
{
    InstallStubReporter();
    const int status = RunProgram("raise");
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 255);
    const std::string report = Report();
    EXPECT_NE(report.find("Tool.beta caused an Access Violation (0xc0000005) "), std::string::npos);
    // The heading still names an Access Violation, but the sentence with the location is absent,
    // because a signal that was sent has no faulting address.
    EXPECT_EQ(report.find("caused an access violation.\r\n"), std::string::npos);
}

TEST_F(CrashReportTest, ASecondCrashWritesNothingMoreAndEndsTheSystemsWay)
{
    InstallStubReporter();
    const int status = RunProgram("twice");
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    // Neither file exists in this case, yet the reporter was started.
    EXPECT_FALSE(std::filesystem::exists(m_temp + "/errlog.txt"));
    EXPECT_FALSE(std::filesystem::exists(m_temp + "/crash.dmp"));
    EXPECT_EQ(ReporterArguments(), "Tool.beta\n" + m_temp + "/\n");
    // ReporterArguments returns as soon as two lines exist, so a second start could still be on
    // its way. The pause gives it time to append, and the record would then have four lines.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(ReporterArguments(), "Tool.beta\n" + m_temp + "/\n");
}

TEST_F(CrashReportTest, WithoutAReporterTheReportStaysAndTheSignalEndsTheProgram)
{
    const int status = RunProgram("segv");
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_NE(Report().find("caused an Access Violation"), std::string::npos);
}

TEST_F(CrashReportTest, AReportNameThatIsALinkIsNotFollowed)
{
    InstallStubReporter();
    const std::string target = m_folder.Write("precious.txt", "keep me");
    std::filesystem::create_symlink(target, m_temp + "/errlog.txt");
    ASSERT_TRUE(WIFEXITED(RunProgram("segv")));
    // Writing through the link would have replaced this text. The next check shows that the name
    // no longer leads elsewhere.
    EXPECT_EQ(ReadWholeFile(target), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(m_temp + "/errlog.txt"));
}
