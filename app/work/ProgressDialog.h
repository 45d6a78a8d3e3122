#pragma once
// CProgressDialog: the modeless "Processing ..." window of a work, owned by
// the main window: a status line, a progress bar, the log and "Close".
// CProgressLog: the work path's progress, shown in that dialog.
#include "CString.h"
#include "WorkSeams.h"

#include <wx/dialog.h>
#include <wx/weakref.h>

#include <functional>

class wxButton;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

class CProgressDialog : public wxDialog
{
public:
    // onClose runs when the user closes the dialog (its button, the close box
    // or Escape), before the window goes.
    CProgressDialog(wxWindow* owner, bool showLog, std::function<void()> onClose);

    void SetRange(int lower, int upper);
    void StepIt();
    void SetStatusText(const CString& text);
    void AppendText(const CString& text);
    void AppendNewLine();

    // True once the user has closed it: the window only waits to be deleted.
    bool IsClosed() const { return m_closed; }

    wxGauge* GetProgressBar() const { return m_progressBar; }
    wxTextCtrl* GetLog() const { return m_log; }
    wxStaticText* GetStatus() const { return m_status; }
    wxButton* GetCloseButton() const { return m_closeButton; }

private:
    void OnCloseButton(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void CloseByUser();

    wxStaticText* m_status;
    wxGauge* m_progressBar;
    wxTextCtrl* m_log;
    wxButton* m_closeButton;
    std::function<void()> m_onClose;
    bool m_closed = false;
};

class CProgressLog : public IWorkProgress
{
public:
    // onClose: as for CProgressDialog.
    CProgressLog(wxWindow* owner, std::function<void()> onClose);
    ~CProgressLog() override;
    CProgressLog(const CProgressLog&) = delete;
    CProgressLog& operator=(const CProgressLog&) = delete;

    void Open(int count) override;
    void Show() override;
    void StepIt() override;
    void SetStatusText(const CString& text) override;
    void AppendText(const CString& text) override;
    void AppendNewLine() override;

    // The dialog's window; null when it has none.
    CProgressDialog* GetDialog() const;

private:
    wxWindow* m_owner;
    std::function<void()> m_onClose;
    wxWeakRef<CProgressDialog> m_dialog;
};
