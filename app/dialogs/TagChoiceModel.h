#pragma once
// CTagChoiceModel: what the columns page and the export page show, without the
// controls: the registry's groups, the tags of the group shown, and the chosen
// tags in order. The tag list's selection always mirrors the chosen tags of the
// group shown; chosen tags of other groups stay where they are.
#include "CString.h"
#include "WinTypes.h"

#include <vector>

class CImiLibrary;

struct CTagGroupEntry
{
    // "All", or the group's path such as "/Exif" or "/Exif/Image".
    CString text;
    // 0 for "All", the group number of a group, group << 8 | subgroup of a subgroup.
    u32 key = 0;
};

class CTagChoiceModel
{
public:
    // keptId, when not 0, is a tag that the tag list's selection never removes.
    CTagChoiceModel(const CImiLibrary& library, std::vector<u32> chosen, u32 keptId = 0);

    // "All" first, then every group and subgroup in the registry's order.
    static std::vector<CTagGroupEntry> GroupEntries(const CImiLibrary& library);

    const std::vector<u32>& Chosen() const { return m_chosen; }
    void SetChosen(std::vector<u32> chosen) { m_chosen = std::move(chosen); }
    // The tags of the group shown, in the registry's order; a tag id is listed once
    // even when the registry holds two tags of that id.
    const std::vector<u32>& Shown() const { return m_shown; }
    u32 ShownGroup() const { return m_shownGroup; }
    void ShowGroup(u32 key);

    // Per entry of Shown(): whether that tag is chosen.
    std::vector<bool> ShownSelection() const;
    // Takes the tag list's selection, one flag per entry of Shown(): a chosen tag
    // that is not selected leaves the chosen tags (the kept tag excepted), a selected
    // tag that is not chosen joins them at the end, in the tag list's order.
    void TakeSelection(const std::vector<bool>& selected);

    // Each gives the index of the moved tag afterwards; the same index, and no
    // change, at the ends or for an index out of range.
    int MoveUp(int index);
    int MoveDown(int index);
    void Remove(int index);

    // Puts the kept tag first, listed once, when the registry knows it.
    void PutKeptFirst();

    CString Title(u32 id) const;

private:
    bool IsChosen(u32 id) const;

    const CImiLibrary& m_library;
    std::vector<u32> m_chosen;
    std::vector<u32> m_shown;
    u32 m_shownGroup = 0;
    u32 m_keptId;
};
