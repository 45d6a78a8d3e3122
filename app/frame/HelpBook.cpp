#include "HelpBook.h"

#include "FirstShow.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlwin.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

namespace {

constexpr const char* kBookName = "Vellumar.htb";

void ShowErrorBox(wxWindow* owner, const wxString& text)
{
    wxMessageDialog box(owner, text, wxMessageBoxCaptionStr, wxOK | wxICON_ERROR);
    box.ShowModal();
}

// The desktop's MIME database may call ".htm" XHTML, which wxHtmlWindow would
// show as plain text: the book's pages are HTML in UTF-8 whatever it says.
class CHtmPageFilter : public wxHtmlFilter
{
public:
    bool CanRead(const wxFSFile& file) const override { return file.GetLocation().Lower().EndsWith(".htm"); }

    wxString ReadFile(const wxFSFile& file) const override
    {
        wxInputStream* in = file.GetStream();
        if (in == nullptr)
            return {};
        wxMemoryOutputStream bytes;
        in->Read(bytes);
        const wxStreamBuffer* buffer = bytes.GetOutputStreamBuffer();
        return wxString::FromUTF8(static_cast<const char*>(buffer->GetBufferStart()), buffer->GetIntPosition());
    }
};

// The help frame, put on the display at its size before wx shows it (see
// ShowForTheFirstTime); Escape closes it.
class CHelpFrame : public wxHtmlHelpFrame
{
public:
    explicit CHelpFrame(wxHtmlHelpData* data) : wxHtmlHelpFrame(data)
    {
        Bind(wxEVT_CHAR_HOOK, &CHelpFrame::OnCharHook, this);
    }

    bool Show(bool show = true) override
    {
        if (show && !IsShown())
            RealizeForFirstShow(*this);
        return wxHtmlHelpFrame::Show(show);
    }

private:
    void OnCharHook(wxKeyEvent& event)
    {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
            Close();
        else
            event.Skip();
    }
};

class CHelpController : public wxHtmlHelpController
{
public:
    using wxHtmlHelpController::wxHtmlHelpController;

protected:
    // As wx's own, but of our frame class.
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override
    {
        auto* frame = new CHelpFrame(data);
        frame->SetController(this);
        frame->SetTitleFormat(m_titleFormat);
        frame->Create(GetParentWindow(), wxID_ANY, wxEmptyString, m_FrameStyle, m_Config, m_ConfigRoot);
        frame->SetShouldPreventAppExit(m_shouldPreventAppExit);
        m_helpFrame = frame;
        return frame;
    }
};

// The book is a zip archive: wxFileSystem reads inside it through the archive handler.
void EnsureBookReaders()
{
    static bool added = false;
    if (!added)
    {
        wxFileSystem::AddHandler(new wxArchiveFSHandler());
        wxHtmlWindow::AddFilter(new CHtmPageFilter());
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
        EnsureBookReaders();
        // No index tab: GTK 3 lays its filled list out at a negative size while the
        // tab is hidden and complains. Contents and full-text search remain.
        std::unique_ptr<wxHtmlHelpController> controller = std::make_unique<CHelpController>(wxHF_DEFAULT_STYLE & ~wxHF_INDEX, owner);
        controller->SetTitleFormat("%s");
        if (!wxFileName::FileExists(m_bookPath) || !controller->AddBook(wxFileName(m_bookPath), false))
        {
            m_prompt(owner, wxString(kBookName) + " not found");
            return false;
        }
        m_controller = std::move(controller);
    }
    return m_controller->Display(wxString::Format("%u.htm", topic));
}
