#pragma once
// The reporter's window: the report of a crash and a way to save both files.
#include <wx/dialog.h>

class wxTextCtrl;

class CCrashReportDialog : public wxDialog
{
public:
    CCrashReportDialog(const wxString& program, const wxString& tempFolder);

    // The report as shown.
    wxString GetReportText() const;
    // Copies both files into folder; false after a failure, which is shown.
    bool SaveInto(const wxString& folder);

private:
    wxString m_tempFolder;
    wxTextCtrl* m_report;
};
