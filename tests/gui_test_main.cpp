// GoogleTest's entry for the tests that need a display: wx runs without its
// own main loop, and the tests pump events themselves.
#include "GuiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>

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

} // namespace

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    wxStopWatch clock;
    for (;;)
    {
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        while (loop && loop->Pending())
            loop->Dispatch();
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

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // No accessibility bus and no settings daemon under a test display.
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    wxApp::SetInstance(new CTestApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        fprintf(stderr, "The GUI tests need a display: run them under xvfb-run.\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    wxLog::SetActiveTarget(new wxLogStderr());
    int result = 0;
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
