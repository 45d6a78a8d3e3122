#pragma once
// The options pages' tag lists driven as the user clicks them.
#include "TagChoiceDlgPage.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listbox.h>

#include <algorithm>

// A click on the tag's entry in the page's tag list (selected: the entry's new state).
inline void ClickTag(CTagChoiceDlgPage& page, u32 tagId, bool selected = true)
{
    const std::vector<u32>& shown = page.Model().Shown();
    const auto at = std::find(shown.begin(), shown.end(), tagId);
    ASSERT_NE(at, shown.end()) << tagId;
    wxListBox* list = page.GetTagList();
    const int index = static_cast<int>(at - shown.begin());
    list->SetSelection(index, selected);
    wxCommandEvent clicked(wxEVT_LISTBOX, list->GetId());
    clicked.SetEventObject(list);
    clicked.SetInt(index);
    list->GetEventHandler()->ProcessEvent(clicked);
}
