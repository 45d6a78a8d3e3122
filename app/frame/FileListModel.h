#pragma once
// The file list's rows and columns, apart from the window that shows them.
#include "ImiPtr.h"
#include "ImiVar.h"
#include "ItemIDList.h"
#include "SettingsRecords.h"
#include "ShellFolder.h"

#include <functional>
#include <memory>
#include <vector>

class CImiImage;
class CImiLibrary;
class CImiMetadata;

// The record behind one row of the file list.
struct CFileEntry
{
    ShellFolderPtr folder;
    // The file within folder (one item).
    CItemIDList child;
    // The file's attributes within SFGAO_DISPLAYATTRMASK.
    u32 attributes = 0;
    // One value per column setting at the time the file was added; null where the file lacks the tag.
    std::vector<CImiPtr<CImiVar>> values;

    // The file's path.
    CString GetPath() const;
};

// How a column is aligned and what it shows.
struct CListColumn
{
    // The column setting this column shows.
    size_t setting = 0;
    CString title;
    bool alignRight = false;
};

class CFileListModel
{
public:
    // columns is the main frame's list of column settings, borrowed.
    explicit CFileListModel(std::vector<CColumnSetting>* columns) : m_columns(columns) {}

    // Builds the shown columns from the settings; a setting whose tag the
    // registry lacks gets no column. Deletes every row first.
    void RebuildColumns(const CImiLibrary& library);
    int GetColumnCount() const { return static_cast<int>(m_shown.size()); }
    const CListColumn& GetColumn(int column) const { return m_shown[static_cast<size_t>(column)]; }

    // Opens a file for the list: null when the file cannot be opened.
    using ImageReader = std::function<CImiPtr<CImiImage>(const CString& path)>;

    // The entry of a file the folder reader reported, holding its columns'
    // values; null when the file's attributes cannot be read or read gives no
    // image. The image is released again.
    std::unique_ptr<CFileEntry> CreateEntry(const ShellFolderPtr& folder, const CItemIDList& child,
                                            const ImageReader& read) const;
    // The entry of a file whose metadata is metadata (null: no values).
    std::unique_ptr<CFileEntry> MakeEntry(ShellFolderPtr folder, const CItemIDList& child, u32 attributes,
                                          const CImiMetadata* metadata) const;
    // Gives entry the values of metadata for the column settings (null: none).
    void FillValues(CFileEntry& entry, const CImiMetadata* metadata) const;
    void Append(std::unique_ptr<CFileEntry> entry);
    // Puts entry where the order of Sort (column, descending) wants it, after
    // rows of an equal value; at the end for a column of -1. Its row.
    int Insert(std::unique_ptr<CFileEntry> entry, int column, bool descending);
    void Clear();
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // The entry of a row; null for a row out of range.
    CFileEntry* GetEntryAt(int row) const;
    // The row of an entry, -1 when it is not listed.
    int FindRow(const CFileEntry* entry) const;

    // The text of one cell: the library's text of the value, empty without one.
    CString GetCellText(int row, int column, const CImiLibrary& library) const;

    // Orders the rows by a column's values; rows without a value come first
    // ascending, last descending, and keep their order among themselves.
    void Sort(int column, bool descending);
    // Rows without a value come first; a strict weak order over the values.
    static int CompareFileItems(const CFileEntry& first, const CFileEntry& second, size_t setting,
                                bool descending);

    // Stores a column's width into its setting.
    void StoreColumnWidth(int column, u32 width);

    const std::vector<CColumnSetting>* GetColumns() const { return m_columns; }

private:
    std::vector<CColumnSetting>* m_columns;
    std::vector<CListColumn> m_shown;
    std::vector<std::unique_ptr<CFileEntry>> m_rows;
};
