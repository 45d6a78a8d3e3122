/*
 * Shows a crash report read-only in a modal window and offers to copy the report and the memory
 * dump into a folder the user picks. The constructor reads the report once, lays out the controls
 * and binds both buttons, whose handlers do the rest. Saving copies the files from the temporary
 * folder, not the text on screen, and leaves the dialog open whether it works or not.
 */
#include "CrashReportDialog.h"

#include "CrashFiles.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

constexpr const char* kTitle = "Vellumar Pro crash report";

} // namespace

CCrashReportDialog::CCrashReportDialog(const wxString& program, const wxString& tempFolder)
    : wxDialog(nullptr, wxID_ANY, kTitle, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_tempFolder(tempFolder)
{
    auto* intro = new wxStaticText(
        this, wxID_ANY,
        wxString::Format("%s stopped because of an error. It wrote this report and a memory dump "
                         "(crash.dmp) into %s.\nSave both files to send them with a description "
                         "of what you were doing.",
                         program, tempFolder));
    // An empty result means unreadable, so a report file with no text shows the same message.
    const std::string report = ReadCrashReport(tempFolder.utf8_string());
    m_report = new wxTextCtrl(this, wxID_ANY,
                              report.empty() ? wxString("The report could not be read.")
                                             : wxString::FromUTF8(report.data(), report.size()),
                              wxDefaultPosition, FromDIP(wxSize(640, 360)),
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    // A fixed-width font, with wrapping off, keeps the report's columns aligned.
    m_report->SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));
    // Setting the text leaves the caret at its end, and the view would open
    // there; the cause is at the top.
    m_report->SetInsertionPoint(0);
    m_report->ShowPosition(0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_SAVE, "&Save Files..."), 0, wxRIGHT, FromDIP(8));
    buttons->Add(new wxButton(this, wxID_CLOSE, "&Close"));
    // Esc and the title bar's close box now act like the Close button.
    SetEscapeId(wxID_CLOSE);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(intro, 0, wxALL | wxEXPAND, FromDIP(10));
    // Proportion 1 gives the report all the extra height when the window is resized.
    column->Add(m_report, 1, wxLEFT | wxRIGHT | wxEXPAND, FromDIP(10));
    column->Add(buttons, 0, wxALL | wxEXPAND, FromDIP(10));
    // This also sets the minimum size from the contents, so it must follow the last Add.
    SetSizerAndFit(column);
    Centre();

    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            wxDirDialog chooser(this, "Save the crash report in", wxGetHomeDir(),
                                wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
            // Cancelling skips SaveInto. When SaveInto returns false it has already shown the
            // error, so nothing is added here.
            if (chooser.ShowModal() == wxID_OK && SaveInto(chooser.GetPath()))
                wxMessageBox("errlog.txt and crash.dmp have been saved in " + chooser.GetPath() + ".", kTitle,
                             wxOK | wxICON_INFORMATION, this);
        },
        wxID_SAVE);
    // EndModal needs a dialog that was opened with ShowModal.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); }, wxID_CLOSE);
}

wxString CCrashReportDialog::GetReportText() const
{
    // For an unreadable report this is the replacement sentence, not an empty string.
    return m_report->GetValue();
}

bool CCrashReportDialog::SaveInto(const wxString& folder)
{
    // Used only on failure, when it names the file and the reason.
    std::string error;
    if (SaveCrashFiles(m_tempFolder.utf8_string(), folder.utf8_string(), &error))
        return true;
    wxMessageBox("The files could not be saved:\n" + wxString::FromUTF8(error), kTitle, wxOK | wxICON_ERROR, this);
    return false;
}
