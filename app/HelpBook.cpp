#include "HelpBook.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

namespace {

constexpr const char* kBookName = "Vellumar.htb";

void ShowErrorBox(wxWindow* owner, const wxString& text)
{
    wxMessageDialog box(owner, text, wxMessageBoxCaptionStr, wxOK | wxICON_ERROR);
    box.ShowModal();
}

// The book is a zip archive: wxFileSystem reads inside it through this handler.
void EnsureArchiveHandler()
{
    static bool added = false;
    if (!added)
    {
        wxFileSystem::AddHandler(new wxArchiveFSHandler());
        added = true;
    }
}

} // namespace

CHelpBook::CHelpBook() : CHelpBook(DefaultBookPath(), ShowErrorBox)
{
}

CHelpBook::CHelpBook(const wxString& bookPath, ErrorPrompt prompt) : m_bookPath(bookPath), m_prompt(std::move(prompt))
{
}

CHelpBook::~CHelpBook() = default;

wxString CHelpBook::DefaultBookPath()
{
    wxFileName path(wxStandardPaths::Get().GetExecutablePath());
    path.SetFullName(kBookName);
    return path.GetFullPath();
}

bool CHelpBook::ShowHelp(wxWindow* owner, unsigned topic)
{
    if (!m_controller)
    {
        EnsureArchiveHandler();
        // No index tab: GTK 3 lays its filled list out at a negative size while the
        // tab is hidden and complains. Contents and full-text search remain.
        auto controller = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE & ~wxHF_INDEX, owner);
        controller->SetFrameParameters("%s", wxSize(900, 640));
        if (!wxFileName::FileExists(m_bookPath) || !controller->AddBook(wxFileName(m_bookPath), false))
        {
            m_prompt(owner, wxString(kBookName) + " not found");
            return false;
        }
        m_controller = std::move(controller);
    }
    return m_controller->Display(wxString::Format("%u.htm", topic));
}
