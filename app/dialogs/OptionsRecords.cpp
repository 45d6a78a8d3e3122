/*
 * Converts column settings to bare tag ids and back, so that the ids can be edited alone and the
 * widths rejoined afterwards.
 */
#include "OptionsRecords.h"

#include <algorithm>

std::vector<u32> ColumnIdsOf(const std::vector<CColumnSetting>& columns)
{
    std::vector<u32> ids;
    ids.reserve(columns.size());
    for (const CColumnSetting& column : columns)
        ids.push_back(column.tagId);
    return ids;
}

std::vector<CColumnSetting> ColumnsForIds(const std::vector<CColumnSetting>& columns, const std::vector<u32>& ids)
{
    std::vector<CColumnSetting> result;
    result.reserve(ids.size());
    for (const u32 id : ids)
    {
        const auto old = std::find_if(columns.begin(), columns.end(),
                                      [id](const CColumnSetting& column) { return column.tagId == id; });
        // With a column 5 of width 80 and ids 7, 5, the result is 7 at the default width, then 5
        // at 80.
        result.push_back({id, old != columns.end() ? old->width : kDefaultColumnWidth});
    }
    return result;
}
