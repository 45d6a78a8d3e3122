// The crash reporter: started by a crashing Vellumar Pro with its file name and
// the temporary folder, it shows the report and saves both files elsewhere.
#include "CrashReportDialog.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

namespace {

class CCrashReportApp : public wxApp
{
public:
    bool OnInit() override
    {
        if (argc != 3)
        {
            wxMessageBox("CrashReport is started by Vellumar Pro after a crash, with the program's name and "
                         "the folder of the report.",
                         "Vellumar Pro crash report", wxOK | wxICON_INFORMATION);
            return false;
        }
        CCrashReportDialog dialog(argv[1], argv[2]);
        dialog.ShowModal();
        return false;
    }
};

} // namespace

wxIMPLEMENT_APP(CCrashReportApp);
