// The program's entry: one main frame on the user-interface thread's event loop.
#include "MainFrame.h"
#include "SettingsStore.h"

#include <wx/app.h>
#include <wx/stdpaths.h>

namespace {

class CVellumarApp : public wxApp
{
public:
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
};

} // namespace

wxIMPLEMENT_APP(CVellumarApp);
