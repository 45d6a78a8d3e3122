/*
 * Shows a running work to the user and lets a close of the window stop it. CProgressLog creates
 * the dialog on demand and forwards progress to it through a weak reference, so progress that
 * arrives after the window has closed is dropped. The button and the window's close event both end
 * in CloseByUser, which runs the owner's callback first and then leaves the deletion to wxWidgets.
 */
#include "ProgressDialog.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// Resource 204, in dialog units.
const wxSize kDialogSize(240, 180);
const wxSize kLogSize(226, 114);

wxString ToWx(const CString& text)
{
    // FromUTF8 returns an empty string for invalid input, so an empty result from non-empty text
    // means failure: the bytes 63 61 66 E9 are not UTF-8 and show as "café" through CP1252.
    const wxString utf8 = wxString::FromUTF8(text.GetString(), text.GetLength());
    // A name that is not UTF-8 shows in the code page such names usually come from.
    if (utf8.empty() && !text.IsEmpty())
        return wxString(text.GetString(), wxCSConv("CP1252"), static_cast<size_t>(text.GetLength()));
    return utf8;
}

} // namespace

CProgressDialog::CProgressDialog(wxWindow* owner, bool showLog, std::function<void()> onClose)
    : wxDialog(owner, wxID_ANY, "Processing ...", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_onClose(std::move(onClose))
{
    SetName("CProgressDialog");
    m_status = new wxStaticText(this, 1011, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxST_NO_AUTORESIZE | wxALIGN_CENTRE_HORIZONTAL);
    m_progressBar = new wxGauge(this, 1010, 1);
    // Long lines wrap: a failure's text is read whole without scrolling sideways.
    m_log = new wxTextCtrl(this, 1077, wxEmptyString, wxDefaultPosition, ConvertDialogToPixels(kLogSize),
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_BESTWRAP);
    // With the id wxID_CANCEL, wxDialog turns Escape into a click on this button.
    m_closeButton = new wxButton(this, wxID_CANCEL, "Close");

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).GetWidth();
    sizer->Add(m_status, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(m_progressBar, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(m_log, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(m_closeButton, 0, wxALIGN_RIGHT | wxALL, gap);
    // A sizer gives hidden windows no room, so Fit below shrinks the dialog around the remaining
    // controls.
    if (!showLog)
        m_log->Hide();
    SetSizer(sizer);
    if (showLog)
        SetClientSize(ConvertDialogToPixels(kDialogSize));
    else
        Fit();
    CentreOnParent();

    m_closeButton->Bind(wxEVT_BUTTON, &CProgressDialog::OnCloseButton, this);
    Bind(wxEVT_CLOSE_WINDOW, &CProgressDialog::OnCloseWindow, this);
}

// The range is at least 1, even for a work of no items: SetRange(0, 0) gives an empty bar of one
// step.
void CProgressDialog::SetRange(int lower, int upper)
{
    // The bar counts from 0.
    m_progressBar->SetRange(std::max(upper - lower, 1));
    m_progressBar->SetValue(0);
}

void CProgressDialog::StepIt()
{
    // Steps beyond the range leave the bar full: with a range of 3, a fourth step stays at 3.
    m_progressBar->SetValue(std::min(m_progressBar->GetValue() + 1, m_progressBar->GetRange()));
}

void CProgressDialog::SetStatusText(const CString& text)
{
    // SetLabelText keeps an ampersand in a file name visible, where SetLabel would take it for a
    // mnemonic mark.
    m_status->SetLabelText(ToWx(text));
}

void CProgressDialog::AppendText(const CString& text)
{
    m_log->AppendText(ToWx(text));
}

void CProgressDialog::AppendNewLine()
{
    m_log->AppendText("\n");
}

void CProgressDialog::OnCloseButton(wxCommandEvent&)
{
    CloseByUser();
}

void CProgressDialog::OnCloseWindow(wxCloseEvent&)
{
    CloseByUser();
}

void CProgressDialog::CloseByUser()
{
    if (m_closed)
        return;
    // The work stops before the window goes; its end is still logged here.
    if (m_onClose)
        m_onClose();
    // Set only after the callback, because GetDialog hides a closed dialog and the callback's last
    // messages would be lost. From here on, a further close event does nothing.
    m_closed = true;
    Destroy();
}

CProgressLog::CProgressLog(wxWindow* owner, std::function<void()> onClose)
    : m_owner(owner), m_onClose(std::move(onClose))
{
}

// A dialog the user closed is already queued for deletion by Destroy, so only an open one is
// deleted here.
CProgressLog::~CProgressLog()
{
    // Gone with the owner's window otherwise, but the owner outlives this object.
    if (CProgressDialog* dialog = m_dialog.get())
        if (!dialog->IsClosed())
            delete dialog;
}

CProgressDialog* CProgressLog::GetDialog() const
{
    // The weak reference turns null when the window is deleted; IsClosed covers the time between
    // Destroy and that deletion.
    CProgressDialog* dialog = m_dialog.get();
    return dialog && !dialog->IsClosed() ? dialog : nullptr;
}

void CProgressLog::Open(int count)
{
    // Show comes first because it may create the dialog that SetRange needs. A reused dialog keeps
    // its earlier log text.
    Show();
    m_dialog->SetRange(0, count);
}

void CProgressLog::Show()
{
    // A new work while the dialog is still open goes on in the same window.
    if (!GetDialog())
        m_dialog = new CProgressDialog(m_owner, true, m_onClose);
    m_dialog->Show();
    m_dialog->Raise();
}

void CProgressLog::StepIt()
{
    if (CProgressDialog* dialog = GetDialog())
        dialog->StepIt();
}

void CProgressLog::SetStatusText(const CString& text)
{
    if (CProgressDialog* dialog = GetDialog())
        dialog->SetStatusText(text);
}

void CProgressLog::AppendText(const CString& text)
{
    if (CProgressDialog* dialog = GetDialog())
        dialog->AppendText(text);
}

void CProgressLog::AppendNewLine()
{
    if (CProgressDialog* dialog = GetDialog())
        dialog->AppendNewLine();
}
