#pragma once
// The help: the HTML help book "Vellumar.htb" beside the executable, opened at
// the page of a topic number through wxHtmlHelpController.
#include <wx/string.h>

#include <functional>
#include <memory>

class wxHtmlHelpController;
class wxWindow;

class CHelpBook
{
public:
    // Shows the missing book's message; a seam for the tests.
    using ErrorPrompt = std::function<void(wxWindow* owner, const wxString& text)>;

    // The book beside the running executable, with the message box as prompt.
    CHelpBook();
    CHelpBook(const wxString& bookPath, ErrorPrompt prompt);
    ~CHelpBook();
    CHelpBook(const CHelpBook&) = delete;
    CHelpBook& operator=(const CHelpBook&) = delete;

    // Opens page "<topic>.htm"; when the book cannot be opened, the prompt says
    // "Vellumar.htb not found" and the result is false.
    bool ShowHelp(wxWindow* owner, unsigned topic);

    // The help window once a page has been shown, else null.
    wxHtmlHelpController* GetController() const { return m_controller.get(); }

    static wxString DefaultBookPath();

private:
    wxString m_bookPath;
    ErrorPrompt m_prompt;
    std::unique_ptr<wxHtmlHelpController> m_controller;
};
