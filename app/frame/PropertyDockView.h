#pragma once
// CPropertyDockView: the docking view with the focused file's tags: a tab
// strip, a property grid, the selected row's title and description, the
// "Edit Exif/Iptc" button and the "selected tags only" toggle. What it shows
// comes from CPropertyContents; the view draws it and keeps the user's
// choices of tab, collapsed categories and toggle in the settings.
#include "CString.h"
#include "ImiPtr.h"
#include "WinTypes.h"

#include <wx/panel.h>

#include <functional>
#include <memory>
#include <vector>

class CImiImage;
class CImiLibrary;
class CPropertyContents;
class wxBitmapToggleButton;
class wxBookCtrlEvent;
class wxButton;
class wxCommandEvent;
class wxNotebook;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxStaticText;
struct CPropertyRow;
struct CPropertyTab;
struct CSettingsRecord;

class CPropertyDockView : public wxPanel
{
public:
    // library, settings and currentImage (the main frame's focused file) are
    // borrowed; showFocused shows the focused file again after the toggle.
    CPropertyDockView(wxWindow* parent, const CImiLibrary& library, CSettingsRecord& settings,
                      const CImiPtr<CImiImage>& currentImage, std::function<void()> showFocused);
    ~CPropertyDockView() override;

    // The size below which its controls no longer fit.
    wxSize GetSmallestUsableSize() const;

    // Fills the tabs and the selected tab's rows from the current image; no
    // tabs when there is none.
    void ShowProperties();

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
    // The texts of the title and description lines.
    wxString GetTagTitle() const;
    wxString GetTagDescription() const;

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
    // Shift+Tab into the view: the focus to the last control of its cycle.
    void FocusLastControl();

private:
    // True when the strip shows exactly these tabs.
    bool HasTabs(const std::vector<CPropertyTab>& tabs) const;
    // Empties the grid and the title and description lines.
    void ClearRows();
    // Puts the selected tab's rows into the grid.
    void FillRows();
    void AppendRows(const std::vector<CPropertyRow>& rows);
    // The focus to the grid, its first row selected when none is.
    void FocusGrid();
    // The focus to the edit button, which becomes the default button.
    void FocusEditButton();

    void OnSetFocus(wxFocusEvent& event);
    void OnTabChanged(wxBookCtrlEvent& event);
    void OnRowSelected(wxPropertyGridEvent& event);
    void OnCategoryToggled(wxPropertyGridEvent& event);
    void OnToggleSelectedTags(wxCommandEvent& event);

    CSettingsRecord& m_settings;
    const CImiPtr<CImiImage>& m_currentImage;
    std::function<void()> m_showFocused;
    std::unique_ptr<CPropertyContents> m_contents;
    wxNotebook* m_tabs;
    wxBitmapToggleButton* m_toggle;
    wxPropertyGrid* m_grid;
    wxStaticText* m_title;
    wxStaticText* m_description;
    wxButton* m_editButton;
    std::vector<u32> m_tabData;
    int m_updateDepth = 0;
    // Set while the view changes its own tabs: their events are not the user's choice.
    bool m_filling = false;
};
