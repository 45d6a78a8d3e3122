#pragma once
// COptionsRecords: the four records the options dialog edits, as the main frame
// hands them over and takes them back.
#include "35mmEquivTable.h"
#include "SettingsRecords.h"

#include <vector>

struct COptionsRecords
{
    std::vector<CColumnSetting> columns;
    C35mmEquivTable equivTable;
    COptionsBlock options;
    CExportTemplate exportTemplate;
};

// The column ids of columns, in order.
std::vector<u32> ColumnIdsOf(const std::vector<CColumnSetting>& columns);
// The columns for ids, in order: a column that was there keeps its width (the first
// such column's, for an id listed twice); a new one is kDefaultColumnWidth wide.
std::vector<CColumnSetting> ColumnsForIds(const std::vector<CColumnSetting>& columns, const std::vector<u32>& ids);
