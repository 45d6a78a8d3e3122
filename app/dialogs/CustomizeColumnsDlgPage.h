#pragma once
// CCustomizeColumnsDlgPage: the options page "Customize columns": the tags whose
// values the file list shows as columns, in column order. CSelectedListBox is its
// list of chosen columns, which moves and deletes them from the keyboard too.
#include "TagChoiceDlgPage.h"

#include <wx/listbox.h>

class wxKeyEvent;
class wxFocusEvent;

class CSelectedListBox : public wxListBox
{
public:
    CSelectedListBox(wxWindow* parent, wxWindowID id, const wxSize& size);

private:
    // Shift or Ctrl with Up, Down or Delete press "Move Up", "Move Down" or "Delete".
    void OnKeyDown(wxKeyEvent& event);
    // Coming in with nothing selected selects the first column.
    void OnSetFocus(wxFocusEvent& event);
};

class CCustomizeColumnsDlgPage : public CTagChoiceDlgPage
{
public:
    enum : int
    {
        kIdGroups = 1009,
        kIdSelectAll = 1012,
        kIdDeselectAll = 1013,
        kIdMoveUp = 1014,
        kIdMoveDown = 1015,
        kIdTags = 1016,
        kIdColumns = 1017,
        kIdDefault = 1018,
        kIdDelete = 1044,
    };

    // columnIds is the caller's, rewritten by Apply.
    CCustomizeColumnsDlgPage(wxWindow* parent, const CImiLibrary& library, std::vector<u32>& columnIds);

    // The chosen columns into the caller's ids, in order.
    bool Apply();

private:
    void OnButton(wxCommandEvent& event);
    void SetDefaultColumns();

    const CImiLibrary& m_library;
    std::vector<u32>& m_columnIds;
};
