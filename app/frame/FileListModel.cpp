/*
 * Keeps the file list's rows and maps each shown column to a column setting. RebuildColumns
 * decides which settings are shown, and CreateEntry or MakeEntry reads a file's values into an
 * entry that Append or Insert then takes over. An entry's values are indexed by setting, not by
 * shown column, so cell text, sorting and inserting first translate the column through m_shown.
 * The settings vector is shared with its owner, and StoreColumnWidth writes to it.
 */
#include "FileListModel.h"

#include "ImiImage.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "TagsRegNode.h"

#include <algorithm>

namespace {

// Decides right alignment only; sorting goes by the values' own comparison.
bool IsNumericType(u32 type)
{
    switch (type)
    {
    case IMI_TYPE_USHORT:
    case IMI_TYPE_ULONG:
    case IMI_TYPE_URATIONAL:
    case IMI_TYPE_SLONG:
    case IMI_TYPE_SRATIONAL:
        return true;
    default:
        return false;
    }
}

} // namespace

CString CFileEntry::GetPath() const
{
    CString path;
    if (!CItemIDList::GetShellDisplayName(folder.get(), child, SHGDN_FORPARSING, path))
        path.Empty();
    return path;
}

// Rows go first because their values are laid out by the settings as they were when each row was
// filled.
void CFileListModel::RebuildColumns(const CImiLibrary& library)
{
    Clear();
    m_shown.clear();
    for (size_t k = 0; k < m_columns->size(); ++k)
    {
        const u32 tagId = (*m_columns)[k].tagId;
        const CTagsRegNode* node = IsTagId(tagId) ? library.TagNodeById(tagId) : nullptr;
        if (!node)
            continue;
        CListColumn column;
        // Shown and setting indexes part once a setting is skipped: if the second of three has no
        // node, shown column 1 holds setting 2.
        column.setting = k;
        library.TagTitle(column.title, tagId);
        const bool isTag = node->IsKindOf(&CTagsRegNodeTag::ClassInfo);
        const bool isEnum = node->IsKindOf(&CTagsRegNodeEnum::ClassInfo);
        // An enum tag stays left-aligned even when its stored type is numeric.
        column.alignRight = isTag && !isEnum && IsNumericType(library.TagType(tagId));
        m_shown.push_back(column);
    }
}

std::unique_ptr<CFileEntry> CFileListModel::CreateEntry(const ShellFolderPtr& folder, const CItemIDList& child,
                                                        const ImageReader& read) const
{
    CString path;
    // Goes in as the mask of attributes wanted and comes back as those the file has.
    u32 attributes = SFGAO_DISPLAYATTRMASK;
    if (!folder || !CItemIDList::GetShellDisplayName(folder.get(), child, SHGDN_FORPARSING, path) ||
        FAILED(folder->GetAttributesOf(child, attributes)))
        return nullptr;
    const CImiPtr<CImiImage> image = read(path);
    if (!image)
        return nullptr;
    CImiPtr<CImiMetadata> metadata;
    image->GetMetadata(&metadata);
    return MakeEntry(folder, child, attributes, metadata.Get());
}

std::unique_ptr<CFileEntry> CFileListModel::MakeEntry(ShellFolderPtr folder, const CItemIDList& child,
                                                      u32 attributes, const CImiMetadata* metadata) const
{
    auto entry = std::make_unique<CFileEntry>();
    entry->folder = std::move(folder);
    entry->child = child;
    entry->attributes = attributes;
    FillValues(*entry, metadata);
    return entry;
}

void CFileListModel::FillValues(CFileEntry& entry, const CImiMetadata* metadata) const
{
    // One slot per setting, shown or not, so indexes match m_columns; slots start null and stay so
    // without metadata.
    entry.values.assign(m_columns->size(), nullptr);
    if (metadata)
        for (size_t k = 0; k < m_columns->size(); ++k)
            metadata->GetValue(entry.values[k], (*m_columns)[k].tagId);
}

void CFileListModel::Append(std::unique_ptr<CFileEntry> entry)
{
    m_rows.push_back(std::move(entry));
}

// Finds the place by binary search, so the rows must already be in the order of this column and
// direction. With ascending values 1, 2, 2, 3, a new 2 lands in row 3, behind its equals.
int CFileListModel::Insert(std::unique_ptr<CFileEntry> entry, int column, bool descending)
{
    if (column < 0 || column >= GetColumnCount())
    {
        Append(std::move(entry));
        return GetRowCount() - 1;
    }
    const size_t setting = m_shown[static_cast<size_t>(column)].setting;
    const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), entry,
                                     [&](const std::unique_ptr<CFileEntry>& a, const std::unique_ptr<CFileEntry>& b) {
                                         return CompareFileItems(*a, *b, setting, descending) < 0;
                                     });
    const int row = static_cast<int>(at - m_rows.begin());
    m_rows.insert(at, std::move(entry));
    return row;
}

void CFileListModel::Clear()
{
    m_rows.clear();
}

CFileEntry* CFileListModel::GetEntryAt(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return nullptr;
    return m_rows[static_cast<size_t>(row)].get();
}

int CFileListModel::FindRow(const CFileEntry* entry) const
{
    for (size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].get() == entry)
            return static_cast<int>(row);
    return -1;
}

CString CFileListModel::GetCellText(int row, int column, const CImiLibrary& library) const
{
    const CFileEntry* entry = GetEntryAt(row);
    if (!entry || column < 0 || column >= GetColumnCount())
        return CString();
    const size_t setting = m_shown[static_cast<size_t>(column)].setting;
    // An entry filled when there were fewer settings has a shorter values vector, hence the size
    // check.
    if (setting >= entry->values.size() || !entry->values[setting])
        return CString();
    CString text;
    library.ValueToText(text, (*m_columns)[setting].tagId, entry->values[setting]);
    return text;
}

int CFileListModel::CompareFileItems(const CFileEntry& first, const CFileEntry& second, size_t setting,
                                     bool descending)
{
    // Descending swaps the operands instead of reversing the result list, so ties still compare as
    // 0 and valueless rows move to the end.
    const CFileEntry& a = descending ? second : first;
    const CFileEntry& b = descending ? first : second;
    const CImiVar* x = setting < a.values.size() ? a.values[setting].Get() : nullptr;
    const CImiVar* y = setting < b.values.size() ? b.values[setting].Get() : nullptr;
    // Two rows without a value are equal, or the order would not be strict.
    if (!x || !y)
        return (x ? 1 : 0) - (y ? 1 : 0);
    const i32 order = x->Compare(*y);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void CFileListModel::Sort(int column, bool descending)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    const size_t setting = m_shown[static_cast<size_t>(column)].setting;
    // The stable sort lets an earlier sort by another column survive among equal values.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [&](const std::unique_ptr<CFileEntry>& a, const std::unique_ptr<CFileEntry>& b) {
                         return CompareFileItems(*a, *b, setting, descending) < 0;
                     });
}

// The width lands in the setting, so it outlasts the next RebuildColumns, which discards m_shown.
void CFileListModel::StoreColumnWidth(int column, u32 width)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    (*m_columns)[m_shown[static_cast<size_t>(column)].setting].width = width;
}
