#pragma once
// CWxWorkPrompts: the work path's questions as message boxes and file dialogs
// owned by the main window.
#include "WorkSeams.h"

class wxWindow;

class CWxWorkPrompts : public IWorkPrompts
{
public:
    explicit CWxWorkPrompts(wxWindow* owner) : m_owner(owner) {}

    bool Confirm(const CString& text) override;
    bool ChooseFile(const CFileDialogSpec& spec, const CString& folder, CString& path) override;
    void ShowMessage(const CString& text, const CString& caption) override;

private:
    wxWindow* m_owner;
};
