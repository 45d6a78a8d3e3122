// GoogleTest's entry for the tests that need a display: wx runs without its
// own main loop, and the tests pump events themselves.
#include "FakeDesktopApps.h"
#include "GuiTestSupport.h"
#include "ProcessHome.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class CTestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// A failed wx assertion fails the test instead of waiting in a dialog.
void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    ADD_FAILURE() << "wx assertion " << condition.utf8_str().data() << " failed in " << function.utf8_str().data()
                  << " (" << file.utf8_str().data() << ":" << line << "): " << message.utf8_str().data();
}

// What GTK and the libraries below it print when a window gets a size below
// zero or a widget less than its minimum. They print and go on, so only
// stderr tells.
constexpr const char* kFailingMessages[] = {"Gtk-CRITICAL", "Gtk-WARNING", "Gdk-CRITICAL", "GLib-GObject-CRITICAL",
                                            "Invalid rectangle passed"};

// stderr through a pipe: a thread passes every line on to the real stderr and
// keeps those that fail a test. A check writes a marker line and waits until
// the thread has read up to it, so each message is charged to the test that
// printed it.
class CStderrWatch
{
public:
    bool Start()
    {
        int ends[2];
        if (pipe(ends) != 0)
            return false;
        fflush(stderr);
        m_original = dup(STDERR_FILENO);
        if (m_original < 0 || dup2(ends[1], STDERR_FILENO) < 0)
            return false;
        close(ends[1]);
        m_reader = std::thread([this, in = ends[0]] { Read(in); });
        return true;
    }

    void Stop()
    {
        if (!m_reader.joinable())
            return;
        fflush(stderr);
        dup2(m_original, STDERR_FILENO);
        m_reader.join();
        close(m_original);
    }

    // The failing lines printed since the last call.
    std::vector<std::string> Collect()
    {
        fflush(stderr);
        std::unique_lock<std::mutex> lock(m_mutex);
        const unsigned marker = ++m_markersSent;
        const std::string line = std::string(kMarker) + std::to_string(marker) + "\n";
        lock.unlock();
        if (write(STDERR_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return {};
        lock.lock();
        m_changed.wait(lock, [&] { return m_markersSeen >= marker || m_ended; });
        std::vector<std::string> found;
        found.swap(m_found);
        return found;
    }

private:
    static constexpr char kMarker[] = "\x02stderr-watch-marker ";

    void Read(int in)
    {
        std::string pending;
        char buffer[4096];
        for (;;)
        {
            const ssize_t count = read(in, buffer, sizeof buffer);
            if (count <= 0)
                break;
            pending.append(buffer, static_cast<size_t>(count));
            for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n'))
            {
                Take(pending.substr(0, end + 1));
                pending.erase(0, end + 1);
            }
        }
        if (!pending.empty())
            Take(pending);
        close(in);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended = true;
        m_changed.notify_all();
    }

    void Take(const std::string& line)
    {
        if (line.compare(0, sizeof kMarker - 1, kMarker) == 0)
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_markersSeen = static_cast<unsigned>(std::stoul(line.substr(sizeof kMarker - 1)));
            m_changed.notify_all();
            return;
        }
        ssize_t written = 0;
        while (written < static_cast<ssize_t>(line.size()))
        {
            const ssize_t count = write(m_original, line.data() + written, line.size() - static_cast<size_t>(written));
            if (count <= 0)
                break;
            written += count;
        }
        for (const char* message : kFailingMessages)
            if (line.find(message) != std::string::npos)
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_found.push_back(line);
                break;
            }
    }

    int m_original = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    unsigned m_markersSent = 0;
    unsigned m_markersSeen = 0;
    bool m_ended = false;
    std::vector<std::string> m_found;
};

CStderrWatch g_stderrWatch;

// Checks stderr at the end of every test, before the result is printed; what
// was printed before a test (at start-up, between tests) is charged to it.
class CStderrListener : public testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const testing::TestInfo&) override { CheckStderrForGtkMessages(); }
};

} // namespace

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    wxStopWatch clock;
    for (;;)
    {
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        // The condition after every event: a test acts as soon as it holds.
        while (loop && loop->Pending())
        {
            loop->Dispatch();
            if (done())
                return true;
        }
        wxTheApp->ProcessPendingEvents();
        if (done())
            return true;
        wxTheApp->ProcessIdle();
        if (done())
            return true;
        if (clock.Time() > timeoutMs)
            return false;
        wxMilliSleep(2);
    }
}

void PumpFor(int milliseconds)
{
    PumpUntil([] { return false; }, milliseconds);
}

void CheckStderrForGtkMessages()
{
    for (const std::string& line : g_stderrWatch.Collect())
        ADD_FAILURE() << "printed on stderr: " << line;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // Before GTK reads the folders.
    StartProcessHome();
    // GIO reads the desktop's applications once, at the first test that asks
    // for one, whichever it is when the program runs whole.
    CFakeDesktopApps::Install();
    // No accessibility bus and no settings daemon under a test display.
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    if (!g_stderrWatch.Start())
    {
        fprintf(stderr, "stderr cannot be watched.\n");
        return 1;
    }
    wxApp::SetInstance(new CTestApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        g_stderrWatch.Stop();
        fprintf(stderr, "The GUI tests need a display: run them under xvfb-run.\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    wxLog::SetActiveTarget(new wxLogStderr());
    testing::UnitTest::GetInstance()->listeners().Append(new CStderrListener());
    int result = 0;
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    // What the shutdown printed belongs to no test, but fails the run all the same.
    const std::vector<std::string> late = g_stderrWatch.Collect();
    g_stderrWatch.Stop();
    for (const std::string& line : late)
        fprintf(stderr, "printed on stderr after the last test: %s", line.c_str());
    return late.empty() ? result : 1;
}

wxString ClipboardText()
{
    wxClipboardLocker locker;
    wxTextDataObject text;
    if (!locker || !wxTheClipboard->GetData(text))
        return {};
    return text.GetText();
}
