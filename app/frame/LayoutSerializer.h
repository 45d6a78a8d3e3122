#pragma once
// CLayoutSerializer: the window placement as the named fields of the saved
// layout. The size is saved without the window manager's frame: a process's
// first window learns the frame's size only once it is shown, so a size with
// the frame would come back larger by it at every start.
#include "SettingsStore.h"

#include <wx/toplevel.h>

class CLayoutSerializer : public wxTopLevelWindow::GeometrySerializer
{
public:
    // frame: the size the window manager's frame adds, as known now.
    CLayoutSerializer(CWindowLayout& layout, const wxSize& frame) : m_layout(layout), m_frame(frame) {}

    bool SaveField(const wxString& name, int value) const override;
    bool RestoreField(const wxString& name, int* value) override;

private:
    i32* Field(const wxString& name) const;
    // What the frame adds to the field: its width or height, or 0.
    int FrameShare(const wxString& name) const;

    CWindowLayout& m_layout;
    wxSize m_frame;
};
