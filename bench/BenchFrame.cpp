/*
 * Runs the program's main window inside a benchmark. StartWindowSystem must come before the first
 * CBenchFrame and StopWindowSystem after the last. Each frame lives in a temporary home of its
 * own, and RunUntil turns an event loop until a condition holds, which is how construction,
 * destruction and folder listing wait for the window. Meanwhile it measures the longest time the
 * loop was held up.
 */
#include "BenchFrame.h"

#include "FoldersTreeDockView.h"
#include "MainFrame.h"
#include "SettingsStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <glib.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

namespace {

constexpr guint kCheckIntervalMs = 1;

class CBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

} // namespace

struct CBenchFrame::Home
{
    Home()
    {
        // mkdtemp writes the final name into pattern itself. m_home is built before the
        // constructor's body runs, so the variables already point here when the main window is
        // created.
        std::string pattern = (std::filesystem::temp_directory_path() / "vellumar-bench-home-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
        setenv("HOME", path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (path + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (path + "/.local/share").c_str(), 1);
    }
    ~Home()
    {
        std::error_code ignored;
        // The error_code form does not throw when a file cannot be removed; an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(path, ignored);
    }

    std::string path;
};

bool CBenchFrame::StartWindowSystem(int& argc, char** argv)
{
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    // wxEntryStart takes the application object set here, and wxEntryCleanup deletes it.
    wxApp::SetInstance(new CBenchApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "the window benchmarks need a display: run them under xvfb-run\n");
        return false;
    }
    return true;
}

void CBenchFrame::StopWindowSystem()
{
    wxTheApp->OnExit();
    wxEntryCleanup();
}

CBenchFrame::CBenchFrame() : m_home(std::make_unique<Home>())
{
    m_frame = new CMainFrame(DefaultSettingsPaths((m_home->path + "/vellumar").c_str()));
    m_frame->CreateMainWindow();
    // Waits for the first folder too, or its reading would run on into the first measurement.
    RunUntil([this] { return m_frame->IsStarted() && !m_frame->IsReadingFolder(); });
}

CBenchFrame::~CBenchFrame()
{
    // Destroyed without closing: nothing is saved into the home that goes.
    m_frame->Destroy();
    // The framework deletes windows in its idle pass.
    RunUntil([] {
        // Asked for at each check, since a loop without events might make no further idle pass.
        wxWakeUpIdle();
        return CMainFrame::GetMainFrame() == nullptr;
    });
}

void CBenchFrame::RunUntil(const std::function<bool()>& done)
{
    // A condition that already holds leaves m_longestStall from the run before.
    if (done())
        return;
    wxGUIEventLoop loop;
    // A GLib timeout, not a framework timer: it asks the framework for no
    // idle pass, so the loop runs as the program's does.
    struct Check
    {
        wxGUIEventLoop& loop;
        const std::function<bool()>& done;
        double& longestStall;
        gint64 last;
    } check{loop, done, m_longestStall, g_get_monotonic_time()};
    m_longestStall = 0;
    const guint source = g_timeout_add(
        kCheckIntervalMs,
        [](gpointer data) -> gboolean {
            auto* self = static_cast<Check*>(data);
            const gint64 now = g_get_monotonic_time();
            // Microseconds to seconds: checks at 1000 and 51000 give 0.05. The timer's own
            // interval is part of every gap.
            self->longestStall = std::max(self->longestStall, 1e-6 * static_cast<double>(now - self->last));
            self->last = now;
            if (self->done())
                self->loop.Exit();
            // The source stays alive after Exit, because g_source_remove below expects to find it.
            return G_SOURCE_CONTINUE;
        },
        &check);
    loop.Run();
    // The callback points to check on this stack frame, so it must be gone before the function
    // returns.
    g_source_remove(source);
}

bool CBenchFrame::ListFolder(const CString& folder)
{
    CItemIDList list;
    if (FAILED(CItemIDList::ParseDisplayName(list, folder)))
        return false;
    m_frame->FolderView()->SelectFolder(list);
    RunUntil([this] { return !m_frame->IsReadingFolder(); });
    return true;
}

void CBenchFrame::ListAgain()
{
    m_frame->LoadFolder(m_frame->FolderView()->GetSelectedItemData());
    RunUntil([this] { return !m_frame->IsReadingFolder(); });
}
