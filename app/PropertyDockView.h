#pragma once
// CPropertyDockView: the docking view with the focused file's tags: a tab
// strip, a property grid, the selected row's title and description, the
// "Edit Exif/Iptc" button and the "selected tags only" toggle.
#include "CString.h"
#include "WinTypes.h"

#include <wx/panel.h>

#include <vector>

class wxBitmapToggleButton;
class wxButton;
class wxNotebook;
class wxPropertyGrid;
class wxStaticText;

class CPropertyDockView : public wxPanel
{
public:
    // selectedTagsOnly: the toggle's first state.
    CPropertyDockView(wxWindow* parent, bool selectedTagsOnly);

    // Appends a tab with text and data; returns its index.
    int AddTab(const CString& text, u32 data, bool select);
    BOOL SelectTab(int index);
    int GetTabCount() const { return static_cast<int>(m_tabData.size()); }
    // The data of the selected tab; false when there is none.
    bool GetSelectedTabData(u32& data) const;

    wxPropertyGrid* GetPropertyList() const { return m_grid; }
    wxNotebook* GetTabCtrl() const { return m_tabs; }
    wxButton* GetEditButton() const { return m_editButton; }
    wxBitmapToggleButton* GetToggleButton() const { return m_toggle; }

    void EnableEditButton(bool enable);
    void SetTagTitle(const CString& text);
    void SetTagDescription(const CString& text);
    // Empties the grid, then deletes every tab.
    void ClearAll(bool redraw);
    void BeginUpdate();
    void EndUpdate();

    // The focus cycle inside the view on Tab (shift: Shift+Tab) from focus;
    // true when the key was used here.
    bool HandleTab(wxWindow* focus, bool shift);

private:
    void OnSetFocus(wxFocusEvent& event);

    wxNotebook* m_tabs;
    wxBitmapToggleButton* m_toggle;
    wxPropertyGrid* m_grid;
    wxStaticText* m_title;
    wxStaticText* m_description;
    wxButton* m_editButton;
    std::vector<u32> m_tabData;
    int m_updateDepth = 0;
};
