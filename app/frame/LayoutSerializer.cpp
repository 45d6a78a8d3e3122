/*
 * Looks up each geometry field by name in the caller's layout, taking the frame's share off on
 * saving and adding it back on restoring.
 */
#include "LayoutSerializer.h"

bool CLayoutSerializer::SaveField(const wxString& name, int value) const
{
    // With a frame 10 wide, a width of 1010 is stored as 1000.
    if (i32* field = Field(name))
        *field = value - FrameShare(name);
    return true;
}

bool CLayoutSerializer::RestoreField(const wxString& name, int* value)
{
    i32* field = Field(name);
    if (!field)
        return false;
    *value = *field + FrameShare(name);
    return true;
}

int CLayoutSerializer::FrameShare(const wxString& name) const
{
    if (name == "w")
        return m_frame.GetWidth();
    if (name == "h")
        return m_frame.GetHeight();
    // Position and the maximized flag pass unchanged both ways.
    return 0;
}

i32* CLayoutSerializer::Field(const wxString& name) const
{
    if (name == "x")
        return &m_layout.x;
    if (name == "y")
        return &m_layout.y;
    if (name == "w")
        return &m_layout.width;
    if (name == "h")
        return &m_layout.height;
    if (name == "Max")
        return reinterpret_cast<i32*>(&m_layout.maximized);
    // For an unknown name SaveField stores nothing yet succeeds, while RestoreField fails.
    return nullptr;
}
