/*
 * Walks the registry tree for groups and tags, and edits an ordered list of chosen tag ids.
 * ShowGroup sets the list that ShownSelection and TakeSelection index into, so flags must be taken
 * for the group currently shown.
 */
#include "TagChoiceModel.h"

#include "ImiLibrary.h"
#include "TagsRegNodeIterator.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

CTagChoiceModel::CTagChoiceModel(const CImiLibrary& library, std::vector<u32> chosen, u32 keptId)
    : m_library(library), m_chosen(std::move(chosen)), m_keptId(keptId)
{
    ShowGroup(0);
}

std::vector<CTagGroupEntry> CTagChoiceModel::GroupEntries(const CImiLibrary& library)
{
    std::vector<CTagGroupEntry> entries{{CString("All"), 0}};
    for (CTagsRegNodeIterator it(library.GetRoot(), &CTagsRegNodeContainer::ClassInfo); it.IsValid(); it.Next())
    {
        CTagGroupEntry entry;
        CTagsRegistryServer::NodePath(entry.text, it.Current());
        entry.key = CTagsRegistryServer::TagIdOfNode(it.Current());
        // The key 0 already stands for "All", so a node that yields 0 is left out.
        if (entry.key != 0)
            entries.push_back(entry);
    }
    return entries;
}

void CTagChoiceModel::ShowGroup(u32 key)
{
    CTagsRegNode* start = m_library.GetRoot();
    // A key above 0xFF packs two numbers: 0x0203 gives group 2, subgroup 3.
    if (key > 0xFF)
        start = m_library.FindNodeByIds(2, key >> 8 & 0xFF, key & 0xFF);
    else if (key != 0)
        start = m_library.FindNodeByIds(1, key);
    // Cleared before the node is checked, so a key that leads to no container shows an empty list
    // and not the previous group's tags.
    m_shown.clear();
    m_shownGroup = key;
    if (!start || !start->IsKindOf(&CTagsRegNodeContainer::ClassInfo))
        return;
    // Two tags of one id (a maker note lists one twice) would fight over one column.
    std::unordered_set<u32> seen;
    for (CTagsRegNodeIterator it(static_cast<CTagsRegNodeContainer*>(start), &CTagsRegNodeTag::ClassInfo);
         it.IsValid(); it.Next())
    {
        const u32 id = CTagsRegistryServer::TagIdOfNode(it.Current());
        // insert reports true just for the first tag of an id, which keeps the registry's order.
        if (id != 0 && seen.insert(id).second)
            m_shown.push_back(id);
    }
}

std::vector<bool> CTagChoiceModel::ShownSelection() const
{
    std::vector<bool> selection;
    selection.reserve(m_shown.size());
    const std::unordered_set<u32> chosen(m_chosen.begin(), m_chosen.end());
    for (const u32 id : m_shown)
        selection.push_back(chosen.count(id) != 0);
    return selection;
}

// With 5, 7, 9 shown, 7, 3 chosen and 5 and 9 selected, 7 leaves and 5 and 9 are appended, giving
// 3, 5, 9; tag 3 is not shown and stays, and 7 would stay too if it were the kept tag. Entries
// without a flag are left alone.
void CTagChoiceModel::TakeSelection(const std::vector<bool>& selected)
{
    for (size_t i = 0; i < m_shown.size() && i < selected.size(); ++i)
    {
        const u32 id = m_shown[i];
        if (!selected[i] && id != m_keptId)
            m_chosen.erase(std::remove(m_chosen.begin(), m_chosen.end(), id), m_chosen.end());
        else if (selected[i] && !IsChosen(id))
            m_chosen.push_back(id);
    }
}

int CTagChoiceModel::MoveUp(int index)
{
    if (index <= 0 || index >= static_cast<int>(m_chosen.size()))
        return index;
    std::swap(m_chosen[static_cast<size_t>(index)], m_chosen[static_cast<size_t>(index) - 1]);
    return index - 1;
}

int CTagChoiceModel::MoveDown(int index)
{
    if (index < 0 || index + 1 >= static_cast<int>(m_chosen.size()))
        return index;
    std::swap(m_chosen[static_cast<size_t>(index)], m_chosen[static_cast<size_t>(index) + 1]);
    return index + 1;
}

// The kept tag gets no exception here, unlike in TakeSelection; PutKeptFirst can bring it back.
void CTagChoiceModel::Remove(int index)
{
    if (index >= 0 && index < static_cast<int>(m_chosen.size()))
        m_chosen.erase(m_chosen.begin() + index);
}

void CTagChoiceModel::PutKeptFirst()
{
    if (m_keptId == 0 || !m_library.FindTagById(m_keptId))
        return;
    // Erasing before inserting avoids a second copy, and a kept tag that was absent is added.
    m_chosen.erase(std::remove(m_chosen.begin(), m_chosen.end(), m_keptId), m_chosen.end());
    m_chosen.insert(m_chosen.begin(), m_keptId);
}

CString CTagChoiceModel::Title(u32 id) const
{
    CString title;
    m_library.TagTitle(title, id);
    return title;
}

bool CTagChoiceModel::IsChosen(u32 id) const
{
    return std::find(m_chosen.begin(), m_chosen.end(), id) != m_chosen.end();
}
