#pragma once
// CTagChoiceDlgPage: what the columns page and the export page share: the group
// combo box, the tag list (multiple selection by click) and the list of chosen
// tags, kept in step through CTagChoiceModel. The pages lay the controls out and
// add their own buttons.
#include "TagChoiceModel.h"

#include <wx/panel.h>

class wxChoice;
class wxCommandEvent;
class wxListBox;
class wxSizer;

class CTagChoiceDlgPage : public wxPanel
{
public:
    CTagChoiceModel& Model() { return m_model; }
    wxChoice* GetGroupBox() const { return m_groups; }
    wxListBox* GetTagList() const { return m_tags; }
    wxListBox* GetChosenList() const { return m_chosenList; }

protected:
    // The control ids of the page's own version of the shared controls.
    struct CControlIds
    {
        int groupBox;
        int tagList;
        // The buttons under the tag list, which the derived page makes; this page handles them.
        int selectAll;
        int deselectAll;
    };

    CTagChoiceDlgPage(wxWindow* parent, const CImiLibrary& library, std::vector<u32> chosen, u32 keptId,
                      const CControlIds& ids);

    // The size both lists open with, and their smallest.
    wxSize ListBoxSize() const;
    // The group box and the heading (null: none) over the two lists, each row of
    // buttons under its list; the lists take the room that is left.
    wxSizer* ListsGrid(wxWindow* overChosenList, wxSizer* underTags, wxSizer* underChosen);
    // The derived page makes the chosen list (its own class of list box) and hands it over.
    void AttachChosenList(wxListBox* chosenList);
    // Shows the model's chosen tags, selecting the entry of index when there is one.
    void FillChosen(int selected = -1);
    // Shows the tags of the model's group, the chosen ones selected.
    void FillTags();
    void SelectInTagList();

private:
    void SelectAllTags(wxCommandEvent& event);
    void DeselectAllTags(wxCommandEvent& event);
    void OnGroupChanged(wxCommandEvent& event);
    void OnTagSelection(wxCommandEvent& event);
    void TakeTagSelection();

    CTagChoiceModel m_model;
    wxChoice* m_groups;
    wxListBox* m_tags;
    wxListBox* m_chosenList = nullptr;
};
