#pragma once
// CPropertyContents: what the property view shows for a file's metadata set:
// its tabs, the categories and rows of one tab, the title and description of
// a selected row, and the collapsed categories the user chose. It takes the
// library and the main frame's settings and returns plain data; the view
// only draws it.
#include "CString.h"
#include "SettingsRecords.h"

#include <vector>

class CImiLibrary;
class CImiMetadata;

// The data of the tab "Custom": the tags of the list's columns.
constexpr u32 kCustomTabGroup = 0;

// One tab: a group number (1 File, 2 Exif, 3 Iptc, 4 Xmp) or kCustomTabGroup.
struct CPropertyTab
{
    CString title;
    u32 group = 0;

    bool operator==(const CPropertyTab& other) const { return title == other.title && group == other.group; }
};

// One row of a tab: a category (item data: the subgroup's group key) or a
// read-only tag row (item data: the tag id) that belongs to the last category.
struct CPropertyRow
{
    CString name;
    CString value;
    u32 itemData = 0;
    bool isCategory = false;
    // A category the user last left collapsed.
    bool collapsed = false;
};

class CPropertyContents
{
public:
    // All borrowed; the contents follow later changes to them.
    CPropertyContents(const CImiLibrary& library, const COptionsBlock& options,
                      const std::vector<CColumnSetting>& columns, const std::vector<CCategoryState>& categoryStates);

    // The tabs of a set: "Custom" alone when the selected-tags switch is on,
    // else one per group in the order the groups first occur, titled by the
    // library. None without a set.
    std::vector<CPropertyTab> Tabs(CImiMetadata* metadata) const;
    // The tab to select: the one of the group last chosen, else the first.
    static size_t TabToSelect(const std::vector<CPropertyTab>& tabs, u32 lastGroupTab);

    // The rows of a tab. "Custom": one row per column whose tag the set has,
    // no categories. A group: one category per subgroup in the order of
    // first occurrence, each followed by its tags in set order; System and
    // unknown tags only when the switch shows them.
    std::vector<CPropertyRow> Rows(CImiMetadata* metadata, u32 group) const;

    // The title and description lines of a selected row: the library's name
    // and description of its item data, or the row's own name alone.
    void SelectionTexts(u32 itemData, const CString& rowName, bool hasImage, CString& title,
                        CString& description) const;

    // Remembers that the user collapsed or expanded the category of key.
    static void RecordCategoryState(std::vector<CCategoryState>& states, u32 key, bool collapsed);

private:
    bool IsShown(u32 tagId) const;
    bool IsCollapsed(u32 key) const;
    std::vector<CPropertyRow> CustomRows(const CImiMetadata& metadata) const;

    const CImiLibrary& m_library;
    const COptionsBlock& m_options;
    const std::vector<CColumnSetting>& m_columns;
    const std::vector<CCategoryState>& m_categoryStates;
};
