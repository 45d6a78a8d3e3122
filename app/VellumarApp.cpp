// The program's entry: one main frame on the user-interface thread's event loop.
#include "CrashReport.h"
#include "MainFrame.h"
#include "SettingsStore.h"

#include <wx/app.h>
#include <wx/stdpaths.h>

#include <exception>

namespace {

class CVellumarApp : public wxApp
{
public:
    // The crash handlers come first, before anything else that can fail.
    CVellumarApp() { LoadDumpSupport("_tWinMain"); }
    ~CVellumarApp() override { FreeDumpSupport(); }
    CVellumarApp(const CVellumarApp&) = delete;
    CVellumarApp& operator=(const CVellumarApp&) = delete;

    // The command line is not used: the window opens the folder saved in the settings.
    bool OnInit() override
    {
        SetAppName("VellumarPro");
        const wxString executable = wxStandardPaths::Get().GetExecutablePath();
        const wxScopedCharBuffer utf8 = executable.utf8_str();
        auto* frame = new CMainFrame(DefaultSettingsPaths(CString(utf8.data(), static_cast<int>(utf8.length()))));
        if (!frame->CreateMainWindow())
        {
            delete frame;
            return false;
        }
        return true;
    }

    // An exception that leaves an event handler, or the start, is a crash: it is
    // reported with the stack it was caught on.
    bool OnExceptionInMainLoop() override { std::terminate(); }
    void OnUnhandledException() override { std::terminate(); }
};

} // namespace

wxIMPLEMENT_APP(CVellumarApp);
