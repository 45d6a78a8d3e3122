// The crash reporter: started by a crashing Vellumar Pro with its file name and
// the temporary folder, it shows the report and saves both files elsewhere.
#include "CrashFiles.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

class CCrashReportDialog : public wxDialog
{
public:
    CCrashReportDialog(const wxString& program, const wxString& tempFolder)
        : wxDialog(nullptr, wxID_ANY, "Vellumar Pro crash report", wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
          m_tempFolder(tempFolder)
    {
        auto* intro = new wxStaticText(
            this, wxID_ANY,
            wxString::Format("%s stopped because of an error. It wrote this report and a memory dump "
                             "(crash.dmp) into %s.\nSave both files to send them with a description "
                             "of what you were doing.",
                             program, tempFolder));
        const std::string report = ReadCrashReport(tempFolder.utf8_string());
        auto* text = new wxTextCtrl(this, wxID_ANY,
                                    report.empty() ? wxString("The report could not be read.")
                                                   : wxString::FromUTF8(report.data(), report.size()),
                                    wxDefaultPosition, FromDIP(wxSize(640, 360)),
                                    wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
        text->SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));

        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        buttons->AddStretchSpacer();
        buttons->Add(new wxButton(this, wxID_SAVE, "&Save Files..."), 0, wxRIGHT, FromDIP(8));
        buttons->Add(new wxButton(this, wxID_CLOSE, "&Close"));
        SetEscapeId(wxID_CLOSE);

        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(intro, 0, wxALL | wxEXPAND, FromDIP(10));
        column->Add(text, 1, wxLEFT | wxRIGHT | wxEXPAND, FromDIP(10));
        column->Add(buttons, 0, wxALL | wxEXPAND, FromDIP(10));
        SetSizerAndFit(column);
        Centre();

        Bind(wxEVT_BUTTON, &CCrashReportDialog::OnSave, this, wxID_SAVE);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); }, wxID_CLOSE);
    }

private:
    void OnSave(wxCommandEvent&)
    {
        wxDirDialog chooser(this, "Save the crash report in", wxGetHomeDir(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
        if (chooser.ShowModal() != wxID_OK)
            return;
        std::string error;
        if (SaveCrashFiles(m_tempFolder.utf8_string(), chooser.GetPath().utf8_string(), &error))
            wxMessageBox("errlog.txt and crash.dmp have been saved in " + chooser.GetPath() + ".",
                         "Vellumar Pro crash report", wxOK | wxICON_INFORMATION, this);
        else
            wxMessageBox("The files could not be saved:\n" + wxString::FromUTF8(error), "Vellumar Pro crash report",
                         wxOK | wxICON_ERROR, this);
    }

    wxString m_tempFolder;
};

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
