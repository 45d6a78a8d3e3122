#pragma once
// The About box: a picture of our own over the whole client area, the version
// and the maker's notice line drawn onto it, labelled links to the maker's pages.
#include <wx/dialog.h>

#include <memory>

class wxDC;
class wxPaintEvent;

class CAboutDlg : public wxDialog
{
public:
    explicit CAboutDlg(wxWindow* parent);
    ~CAboutDlg() override;

    // "Version 4.2.0".
    const wxString& GetVersionText() const;
    const wxString& GetNoticeText() const;

    // Paints the background: the picture, the etched edge and the two lines.
    void Render(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);

    struct SPrivate;
    std::unique_ptr<SPrivate> d;
};
