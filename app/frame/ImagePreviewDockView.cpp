/*
 * Draws one picture, turned upright and fitted to the pane, on a background in the system's button
 * colour. SetPreviewPicture stores the upright original and drops the cached bitmap; the next
 * Render makes a new one for the pane's current size and fit switch. Later paints reuse that
 * bitmap until one of these changes. A double-click is passed to the top-level window as an event.
 */
#include "ImagePreviewDockView.h"

#include "Picture.h"
#include "PreviewPicture.h"

#include <wx/bitmap.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <cstdlib>
#include <cstring>

wxDEFINE_EVENT(EVT_OPEN_SELECTED, wxCommandEvent);

namespace {

// X pixmaps have 16-bit signed sides: a larger bitmap ends the program with an X error.
constexpr u32 kMaxBitmapSide = 0x7FFF;

// Returns an invalid bitmap for an empty or oversized picture, or when memory runs out; Render
// then draws the background alone. wxImage reads the block as packed three-byte RGB, so the copy
// relies on rows without padding: 100 x 50 pixels take 15000 bytes.
wxBitmap BitmapOfPicture(const CPicture& picture)
{
    if (!picture.IsValid() || picture.GetWidth() > kMaxBitmapSide || picture.GetHeight() > kMaxBitmapSide)
        return wxBitmap();
    const size_t size = picture.GetStride() * picture.GetHeight();
    // wxImage takes memory from malloc as its own.
    auto* rgb = static_cast<unsigned char*>(malloc(size));
    if (!rgb)
        return wxBitmap();
    memcpy(rgb, picture.GetBits(), size);
    // The image frees the block, so there is no free here.
    return wxBitmap(wxImage(static_cast<int>(picture.GetWidth()), static_cast<int>(picture.GetHeight()), rgb));
}

} // namespace

struct CImagePreviewDockView::Private
{
    // Kept at full size, so a resized pane can be served from the original without asking for the
    // picture again.
    CPicture upright;
    // The bitmap of the last paint and what it was made for.
    wxBitmap bitmap;
    CPreviewRect where;
    wxSize madeForPane;
    bool madeForFit = false;
    // Separate from the bitmap's own validity: a failed attempt counts as made too, and is not
    // repeated at each paint.
    bool made = false;
};

CImagePreviewDockView::CImagePreviewDockView(wxWindow* parent, const COptionsBlock* options)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE),
      d(std::make_unique<Private>()), m_options(options)
{
    SetName("CImagePreviewDockView");
    // wxAutoBufferedPaintDC requires this style; it also stops wx from erasing the background
    // before a paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CImagePreviewDockView::OnPaint, this);
    Bind(wxEVT_SIZE, &CImagePreviewDockView::OnSize, this);
    Bind(wxEVT_LEFT_DCLICK, &CImagePreviewDockView::OnDoubleClick, this);
}

// Defined here, where Private is complete, as unique_ptr needs the full type to delete it.
CImagePreviewDockView::~CImagePreviewDockView() = default;

void CImagePreviewDockView::SetPreviewPicture(const CPicture& picture, u32 orientation)
{
    // A picture that cannot be turned upright clears the pane, so the previous file's picture does
    // not linger.
    if (!UprightPicture(picture, orientation, &d->upright))
        d->upright.Clear();
    d->bitmap = wxBitmap();
    d->made = false;
    Refresh(true);
}

void CImagePreviewDockView::ClearPreview()
{
    // Orientation 1 is EXIF's upright position, so no turn is asked for.
    SetPreviewPicture(CPicture(), 1);
}

bool CImagePreviewDockView::HasPicture() const
{
    return d->upright.IsValid();
}

wxSize CImagePreviewDockView::GetBitmapSize() const
{
    if (!d->upright.IsValid())
        return wxSize(1, 1);
    return wxSize(static_cast<int>(d->upright.GetWidth()), static_cast<int>(d->upright.GetHeight()));
}

wxSize CImagePreviewDockView::GetDrawnBitmapSize() const
{
    return d->bitmap.IsOk() ? d->bitmap.GetSize() : wxSize();
}

// Const although it renews the cache: the cached values sit behind d, which constness does not
// reach.
void CImagePreviewDockView::Render(wxDC& dc) const
{
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    if (!d->upright.IsValid())
        return;
    const wxSize pane = GetClientSize();
    // Without an options block the fit switch counts as off.
    const bool fit = m_options && m_options->fitPreview != 0;
    // The cache holds while pane and switch are the same. Two paints at 400 x 300 build one
    // bitmap; widening to 401 builds another.
    if (!d->made || d->madeForPane != pane || d->madeForFit != fit)
    {
        CPicture shown;
        d->bitmap = PaneSizedPicture(d->upright, pane.GetWidth(), pane.GetHeight(), fit, &shown, &d->where)
                        ? BitmapOfPicture(shown)
                        : wxBitmap();
        d->madeForPane = pane;
        d->madeForFit = fit;
        d->made = true;
    }
    if (d->bitmap.IsOk())
        dc.DrawBitmap(d->bitmap, d->where.left, d->where.top, false);
}

void CImagePreviewDockView::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

void CImagePreviewDockView::OnSize(wxSizeEvent& event)
{
    Refresh(true);
    event.Skip();
}

void CImagePreviewDockView::OnDoubleClick(wxMouseEvent&)
{
    if (wxWindow* frame = wxGetTopLevelParent(this))
        wxQueueEvent(frame, new wxCommandEvent(EVT_OPEN_SELECTED));
}
