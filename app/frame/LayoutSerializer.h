#pragma once
// CLayoutSerializer: the window placement as the named fields of the saved layout.
#include "SettingsStore.h"

#include <wx/toplevel.h>

class CLayoutSerializer : public wxTopLevelWindow::GeometrySerializer
{
public:
    explicit CLayoutSerializer(CWindowLayout& layout) : m_layout(layout) {}

    bool SaveField(const wxString& name, int value) const override;
    bool RestoreField(const wxString& name, int* value) override;

private:
    i32* Field(const wxString& name) const;

    CWindowLayout& m_layout;
};
