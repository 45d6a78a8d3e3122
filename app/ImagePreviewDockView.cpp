/*
 * Paints one bitmap in a dockable pane, at its own size or stretched to fit. SetPreviewBitmap
 * stores the picture and requests a repaint; OnPaint passes a buffered device context to Render,
 * which asks ComputePreviewRect for the position. A double-click is passed to the top-level window
 * as EVT_OPEN_SELECTED.
 */
#include "ImagePreviewDockView.h"

#include "PreviewGeometry.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

wxDEFINE_EVENT(EVT_OPEN_SELECTED, wxCommandEvent);

CImagePreviewDockView::CImagePreviewDockView(wxWindow* parent, const COptionsBlock* options)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE),
      m_options(options)
{
    SetName("CImagePreviewDockView");
    // wxAutoBufferedPaintDC needs this style, because Render fills the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CImagePreviewDockView::OnPaint, this);
    Bind(wxEVT_SIZE, &CImagePreviewDockView::OnSize, this);
    Bind(wxEVT_LEFT_DCLICK, &CImagePreviewDockView::OnDoubleClick, this);
}

void CImagePreviewDockView::SetPreviewBitmap(const wxBitmap& bitmap)
{
    m_bitmap = bitmap.IsOk() ? bitmap : wxBitmap();
    // 1 x 1 stands for no bitmap.
    m_bitmapSize = m_bitmap.IsOk() ? m_bitmap.GetSize() : wxSize(1, 1);
    Refresh(true);
}

void CImagePreviewDockView::Render(wxDC& dc) const
{
    const wxSize client = GetClientSize();
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    if (!m_bitmap.IsOk())
        return;
    // Without options the bitmap keeps its own size.
    const bool fit = m_options && m_options->fitPreview != 0;
    const CPreviewRect rect =
        ComputePreviewRect(client.GetWidth(), client.GetHeight(), m_bitmapSize.GetWidth(), m_bitmapSize.GetHeight(), fit);
    if (!fit)
    {
        dc.DrawBitmap(m_bitmap, rect.left, rect.top, false);
        return;
    }
    // Rounding can bring a very narrow or flat picture down to zero pixels on one side.
    if (rect.width <= 0 || rect.height <= 0)
        return;
    wxMemoryDC source;
    source.SelectObjectAsSource(m_bitmap);
    dc.StretchBlit(rect.left, rect.top, rect.width, rect.height, &source, 0, 0, m_bitmapSize.GetWidth(),
                   m_bitmapSize.GetHeight());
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

// The event is queued, so its handler runs after this one has returned; wxQueueEvent takes
// ownership of it.
void CImagePreviewDockView::OnDoubleClick(wxMouseEvent&)
{
    if (wxWindow* frame = wxGetTopLevelParent(this))
        wxQueueEvent(frame, new wxCommandEvent(EVT_OPEN_SELECTED));
}
