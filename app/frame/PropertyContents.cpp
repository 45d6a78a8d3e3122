/*
 * Turns a metadata set into the plain tab and row records of the property view. Tabs finds the
 * groups, TabToSelect picks one of them, and Rows builds that tab's content, handing the "Custom"
 * tab to CustomRows. Options, columns and category states are read through references on each
 * call, so a changed setting shows in the next result. RecordCategoryState writes the kind of
 * record that IsCollapsed looks up when Rows runs again.
 */
#include "PropertyContents.h"

#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "TagIds.h"

#include <algorithm>

namespace {

constexpr char kCustomTabTitle[] = "Custom";
// The library's title of an XMP property its registry lacks (spelled so).
constexpr char kUnknownXmpTitle[] = "XMP_UNKOWN_TAG";

} // namespace

CPropertyContents::CPropertyContents(const CImiLibrary& library, const COptionsBlock& options,
                                     const std::vector<CColumnSetting>& columns,
                                     const std::vector<CCategoryState>& categoryStates)
    : m_library(library), m_options(options), m_columns(columns), m_categoryStates(categoryStates)
{
}

std::vector<CPropertyTab> CPropertyContents::Tabs(CImiMetadata* metadata) const
{
    std::vector<CPropertyTab> tabs;
    // The switch is tested before the set, so the "Custom" tab is there even without metadata; its
    // rows are then empty.
    if (m_options.selectedTagsOnly)
    {
        tabs.push_back({kCustomTabTitle, kCustomTabGroup});
        return tabs;
    }
    if (!metadata)
        return tabs;
    for (CImiMetadata::Position at = metadata->GetFirstPosition(0); at; metadata->GetNextPosition(at, 0))
    {
        // The top byte of a tag id is its group: an id of the form 0x02xxxxxx belongs to group 2.
        // Group 0 gets no tab here because Rows would take that number for "Custom".
        const u32 group = metadata->GetAt(at).GetTagId() >> 24;
        if (group == 0 ||
            std::any_of(tabs.begin(), tabs.end(), [group](const CPropertyTab& tab) { return tab.group == group; }))
            continue;
        CPropertyTab tab;
        tab.group = group;
        m_library.TagTitle(tab.title, group);
        tabs.push_back(tab);
    }
    return tabs;
}

size_t CPropertyContents::TabToSelect(const std::vector<CPropertyTab>& tabs, u32 lastGroupTab)
{
    const auto found = std::find_if(tabs.begin(), tabs.end(),
                                    [lastGroupTab](const CPropertyTab& tab) { return tab.group == lastGroupTab; });
    // An empty list gives 0 as well, so the caller must check for tabs before using the index.
    return found == tabs.end() ? 0 : static_cast<size_t>(found - tabs.begin());
}

std::vector<CPropertyRow> CPropertyContents::Rows(CImiMetadata* metadata, u32 group) const
{
    if (!metadata)
        return {};
    if (group == kCustomTabGroup)
        return CustomRows(*metadata);

    // One pass: each subgroup's items in set order, the subgroups in order of first occurrence.
    std::vector<std::pair<u32, std::vector<const CImiMetadataItem*>>> subgroups;
    // The group number selects the items to walk; 0 cannot arrive here from Tabs, as it was sent
    // to CustomRows above.
    const u16 selector = static_cast<u16>(group & 0xFF);
    for (CImiMetadata::Position at = metadata->GetFirstPosition(selector); at;
         metadata->GetNextPosition(at, selector))
    {
        const CImiMetadataItem& item = metadata->GetAt(at);
        const u32 key = item.GetGroupKey();
        // The linear search keeps the order of first occurrence, which a sorted map would lose.
        // Items with the keys A, B, A give subgroup A with two items, then B with one. The stored
        // pointers refer to items inside the set and are used up before this method returns.
        auto found = std::find_if(subgroups.begin(), subgroups.end(),
                                  [key](const auto& subgroup) { return subgroup.first == key; });
        if (found == subgroups.end())
            found = subgroups.insert(subgroups.end(), {key, {}});
        found->second.push_back(&item);
    }

    std::vector<CPropertyRow> rows;
    for (const auto& [key, items] : subgroups)
    {
        CPropertyRow category;
        category.isCategory = true;
        category.itemData = key;
        category.collapsed = IsCollapsed(key);
        m_library.TagTitle(category.name, key);
        // The category goes in before its items are tested, so it appears even when IsShown
        // rejects all of them.
        rows.push_back(category);
        for (const CImiMetadataItem* item : items)
        {
            const u32 tagId = item->GetTagId();
            if (!IsShown(tagId))
                continue;
            CPropertyRow row;
            row.itemData = tagId;
            m_library.TagTitle(row.name, tagId);
            // The XMP reader keeps the property's own name with the item.
            if (row.name == kUnknownXmpTitle)
                row.name = item->GetText();
            m_library.ValueToText(row.value, tagId, item->GetValue());
            rows.push_back(row);
        }
    }
    return rows;
}

std::vector<CPropertyRow> CPropertyContents::CustomRows(const CImiMetadata& metadata) const
{
    std::vector<CPropertyRow> rows;
    // Follows the order of the columns, not of the set, and does not ask IsShown: a tag chosen as
    // a column appears even if it is a System tag.
    for (const CColumnSetting& column : m_columns)
    {
        CImiPtr<CImiVar> value;
        metadata.GetValue(value, column.tagId);
        if (!value)
            continue;
        CPropertyRow row;
        row.itemData = column.tagId;
        m_library.TagTitle(row.name, column.tagId);
        m_library.ValueToText(row.value, column.tagId, value);
        rows.push_back(row);
    }
    return rows;
}

bool CPropertyContents::IsShown(u32 tagId) const
{
    if (m_options.showSystemTags)
        return true;
    // An unknown tag is refused before its flags are looked up.
    return m_library.IsKnownTag(tagId) && (m_library.TagFlags(tagId) & IMI_TAG_SYSTEM) == 0;
}

bool CPropertyContents::IsCollapsed(u32 key) const
{
    const auto found = std::find_if(m_categoryStates.begin(), m_categoryStates.end(),
                                    [key](const CCategoryState& state) { return state.groupKey == key; });
    // A category without a record counts as expanded.
    return found != m_categoryStates.end() && found->collapsed != 0;
}

void CPropertyContents::SelectionTexts(u32 itemData, const CString& rowName, bool hasImage, CString& title,
                                       CString& description) const
{
    title.Empty();
    description.Empty();
    // Without item data or an image there is nothing to look up, so the row's name becomes the
    // title and the description stays empty.
    if (itemData != 0 && hasImage)
    {
        m_library.TagName(title, itemData);
        m_library.TagDescription(description, itemData);
        return;
    }
    title = rowName;
}

void CPropertyContents::RecordCategoryState(std::vector<CCategoryState>& states, u32 key, bool collapsed)
{
    // Keeps one record per key by changing an existing one in place, so repeated toggling does not
    // lengthen the list. Expanding is stored as 0 rather than by removing the record.
    const auto found = std::find_if(states.begin(), states.end(),
                                    [key](const CCategoryState& state) { return state.groupKey == key; });
    if (found != states.end())
        found->collapsed = collapsed ? 1 : 0;
    else
        states.push_back({key, collapsed ? 1u : 0u});
}
