#pragma once
// CImagePreviewDockView: the docking view that draws the focused file's preview.
#include "SettingsRecords.h"

#include <wx/bitmap.h>
#include <wx/panel.h>

// Sent to the main frame by a double-click in the pane.
wxDECLARE_EVENT(EVT_OPEN_SELECTED, wxCommandEvent);

class CImagePreviewDockView : public wxPanel
{
public:
    // options is the main frame's switches, borrowed; the fit switch is read at every paint.
    CImagePreviewDockView(wxWindow* parent, const COptionsBlock* options);

    // Shows bitmap (an invalid bitmap clears the pane).
    void SetPreviewBitmap(const wxBitmap& bitmap);
    const wxBitmap& GetPreviewBitmap() const { return m_bitmap; }
    wxSize GetBitmapSize() const { return m_bitmapSize; }

    // Draws the pane into dc as a paint does.
    void Render(wxDC& dc) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnDoubleClick(wxMouseEvent& event);

    wxBitmap m_bitmap;
    wxSize m_bitmapSize{1, 1};
    const COptionsBlock* m_options;
};
