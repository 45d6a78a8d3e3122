#include "AboutDlg.h"

#include "DefaultButton.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/hyperlink.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <array>
#include <cmath>

namespace {

constexpr unsigned kVersionMajor = 4;
constexpr unsigned kVersionMinor = 2;
constexpr unsigned kVersionBuild = 0;
constexpr const char* kNotice = "Copyright \u00A9 2026 Ferncroft. All rights reserved.";

struct SLink
{
    const char* label;
    const char* address;
};

// label                       address: the maker's support and product pages
constexpr std::array<SLink, 5> kLinks{{
    {"Support:", "https://www.ferncroft.example/support"},
    {"Vellumar Pro:", "https://www.ferncroft.example/vellumar-pro"},
    {"Questions and answers:", "https://www.ferncroft.example/vellumar-pro/faq"},
    {"Updates:", "https://www.ferncroft.example/vellumar-pro/download"},
    {"Other products:", "https://www.ferncroft.example/products"},
}};

// The picture: a dusk-blue banner holding the product's name and a lens
// aperture of six blades, over a pale evening sky.
wxBitmap DrawPicture(const wxSize& size)
{
    wxBitmap bitmap(size);
    wxMemoryDC dc(bitmap);
    // The gradient runs upwards: the warm colour is at the bottom edge, the pale blue at the top.
    dc.GradientFillLinear(wxRect(size), wxColour(250, 236, 214), wxColour(214, 228, 244), wxNORTH);
    // The lens and the title are measured from this height, so they scale with the dialog. A
    // client area 360 high gives a banner of 68.
    const int bannerHeight = size.y * 19 / 100;
    dc.GradientFillLinear(wxRect(0, 0, size.x, bannerHeight), wxColour(34, 46, 72), wxColour(88, 104, 140), wxEAST);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    // Without a graphics context the picture is still usable: both gradients are there, the lens
    // and the title are not.
    if (!gc)
        return bitmap;
    const double radius = bannerHeight * 0.40;
    // Leaves a gap at the right edge: with a banner of 68 the centre lies 51 from the edge and the
    // radius is 27.2, so 23.8 stay free.
    const double cx = size.x - bannerHeight * 0.75;
    const double cy = bannerHeight * 0.5;
    gc->SetPen(wxPen(wxColour(210, 218, 232), 2));
    gc->SetBrush(wxBrush(wxColour(24, 30, 44)));
    gc->DrawEllipse(cx - radius, cy - radius, 2 * radius, 2 * radius);
    // Each blade is a wedge between two rays, turned a little so that the
    // opening in the middle is a hexagon.
    constexpr int kBlades = 6;
    constexpr double kPi = 3.14159265358979323846;
    const double opening = radius * 0.38;
    for (int blade = 0; blade < kBlades; ++blade)
    {
        // Each blade spans 60 degrees, and its end angle b is the next blade's a, so the inner
        // edges join into the closed hexagon. The outer corners are turned by a further 0.35
        // radians, about 20 degrees, which gives the blades their slant.
        const double a = 2 * kPi * blade / kBlades;
        const double b = 2 * kPi * (blade + 1) / kBlades;
        wxGraphicsPath path = gc->CreatePath();
        path.MoveToPoint(cx + opening * std::cos(a), cy + opening * std::sin(a));
        path.AddLineToPoint(cx + radius * 0.9 * std::cos(a + 0.35), cy + radius * 0.9 * std::sin(a + 0.35));
        path.AddLineToPoint(cx + radius * 0.9 * std::cos(b + 0.35), cy + radius * 0.9 * std::sin(b + 0.35));
        path.AddLineToPoint(cx + opening * std::cos(b), cy + opening * std::sin(b));
        path.CloseSubpath();
        // Gives 92, 106 and 120 in turn, so neighbouring blades differ and opposite ones match.
        const int shade = 92 + 14 * (blade % 3);
        gc->SetBrush(wxBrush(wxColour(shade, shade + 8, shade + 24)));
        gc->SetPen(wxPen(wxColour(24, 30, 44), 1));
        gc->FillPath(path);
        gc->StrokePath(path);
    }
    gc->SetBrush(wxBrush(wxColour(255, 214, 150, 220)));
    gc->SetPen(*wxTRANSPARENT_PEN);
    // The glow's radius is 0.8 of opening. The hexagon's sides come as near as 0.87 of opening to
    // the centre, so the disc stays clear of the blades.
    gc->DrawEllipse(cx - opening * 0.8, cy - opening * 0.8, 1.6 * opening, 1.6 * opening);

    wxFont title(wxFontInfo(static_cast<double>(bannerHeight) * 0.30).Bold().Family(wxFONTFAMILY_SWISS));
    gc->SetFont(title, wxColour(246, 240, 228));
    double width = 0, height = 0;
    gc->GetTextExtent("Vellumar Pro", &width, &height);
    gc->DrawText("Vellumar Pro", bannerHeight * 0.3, (bannerHeight - height) / 2);
    return bitmap;
}

} // namespace

struct CAboutDlg::SPrivate
{
    wxString versionText;
    wxString noticeText;
    wxBitmap picture;
    // Both places belong to the dialog's sizer; these pointers are borrowed and must not be
    // deleted.
    wxSizerItem* versionPlace = nullptr;
    wxSizerItem* noticePlace = nullptr;
};

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "About Vellumar Pro"), d(std::make_unique<SPrivate>())
{
    d->versionText = wxString::Format("%s %u.%01u.%01u", "Version", kVersionMajor, kVersionMinor, kVersionBuild);
    d->noticeText = wxString::FromUTF8(kNotice);
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    const int margin = FromDIP(12);
    const wxSize lineSize(FromDIP(300), GetCharHeight() + FromDIP(6));
    auto* links = new wxFlexGridSizer(2, FromDIP(4), FromDIP(10));
    for (const SLink& link : kLinks)
    {
        links->Add(new wxStaticText(this, wxID_ANY, link.label), 0, wxALIGN_CENTER_VERTICAL);
        links->Add(new wxHyperlinkCtrl(this, wxID_ANY, link.address, link.address, wxDefaultPosition,
                                       wxDefaultSize, wxHL_DEFAULT_STYLE & ~wxHL_CONTEXTMENU),
                   0, wxALIGN_CENTER_VERTICAL);
    }
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    d->noticePlace = bottom->Add(lineSize.x, lineSize.y, 1, wxALIGN_CENTER_VERTICAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ShowAsDefault(*ok, true);
    // Else the first link would have the focus, and Enter would open it.
    ok->SetFocus();
    bottom->Add(ok, 0, wxALIGN_CENTER_VERTICAL);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(FromDIP(84));
    d->versionPlace = column->Add(lineSize.x, lineSize.y, 0, wxLEFT, margin);
    column->AddSpacer(FromDIP(24));
    column->Add(links, 0, wxLEFT | wxRIGHT, margin);
    column->AddStretchSpacer();
    column->Add(bottom, 0, wxALL | wxEXPAND, margin);
    column->SetMinSize(FromDIP(wxSize(560, 360)));
    SetSizerAndFit(column);
    CentreOnParent();
    SetEscapeId(wxID_OK);

    Bind(wxEVT_PAINT, &CAboutDlg::OnPaint, this);
}

// Defined here because unique_ptr needs the complete SPrivate to delete it, and the header only
// declares that type.
CAboutDlg::~CAboutDlg() = default;

const wxString& CAboutDlg::GetVersionText() const
{
    return d->versionText;
}

const wxString& CAboutDlg::GetNoticeText() const
{
    return d->noticeText;
}

void CAboutDlg::Render(wxDC& dc)
{
    const wxSize client = GetClientSize();
    // The window manager may give the box another size than the sizers asked for.
    if (!d->picture.IsOk() || d->picture.GetSize() != client)
        d->picture = DrawPicture(client);
    dc.DrawBitmap(d->picture, 0, 0);
    // An etched edge: a shadow line with a highlight line inside it.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawRectangle(0, 0, client.x - 1, client.y - 1);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    // Shifted by one pixel: in a client area 560 wide the shadow spans columns 0 to 558 and the
    // highlight 1 to 559.
    dc.DrawRectangle(1, 1, client.x - 1, client.y - 1);

    // Lets the picture show through behind the letters.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc.SetFont(GetFont());
    dc.DrawLabel(d->versionText, d->versionPlace->GetRect(), wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    dc.DrawLabel(d->noticeText, d->noticePlace->GetRect(), wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
}

void CAboutDlg::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}
