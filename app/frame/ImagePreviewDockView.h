#pragma once
// CImagePreviewDockView: the docking view that draws the focused file's preview.
#include "SettingsRecords.h"

#include <wx/panel.h>

#include <memory>

class CPicture;

// Sent to the main frame by a double-click in the pane.
wxDECLARE_EVENT(EVT_OPEN_SELECTED, wxCommandEvent);

class CImagePreviewDockView : public wxPanel
{
public:
    // options is the main frame's switches, borrowed; the fit switch is read at every paint.
    CImagePreviewDockView(wxWindow* parent, const COptionsBlock* options);
    ~CImagePreviewDockView() override;

    // Shows picture turned upright as orientation (its EXIF Orientation) says;
    // an empty picture clears the pane.
    void SetPreviewPicture(const CPicture& picture, u32 orientation);
    void ClearPreview();
    bool HasPicture() const;
    // The upright picture's size; 1 x 1 when there is none.
    wxSize GetBitmapSize() const;
    // The size of the bitmap the last paint drew: never more than the pane.
    wxSize GetDrawnBitmapSize() const;

    // Draws the pane into dc as a paint does.
    void Render(wxDC& dc) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnDoubleClick(wxMouseEvent& event);

    struct Private;
    std::unique_ptr<Private> d;
    const COptionsBlock* m_options;
};
