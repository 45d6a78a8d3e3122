#pragma once
// CXlsWorkbookWriter: a one-sheet Excel 97-2003 workbook of text cells, built in
// memory: BIFF8 records (shared string table, one LABELSST per cell) in an OLE2
// compound file. Compact on purpose: one sheet, one font, default formats.
#include "CString.h"
#include "XlsFormat.h"

#include <memory>
#include <string>
#include <vector>

class CXlsWorkbookWriter
{
public:
    // BIFF8 row numbers are 16 bits; a cell holds 32,767 UTF-16 characters.
    static constexpr size_t kMaxRows = 65536;
    static constexpr size_t kMaxCellChars = 32767;
    static constexpr size_t kMaxColumns = xls::kSheetColumns;

    // The text (the ANSI code page) is no longer than a cell holds.
    static bool FitsInCell(const CString& text);

    // sheetName: at most 31 characters, as Excel allows.
    explicit CXlsWorkbookWriter(const CString& sheetName);
    ~CXlsWorkbookWriter();
    CXlsWorkbookWriter(const CXlsWorkbookWriter&) = delete;
    CXlsWorkbookWriter& operator=(const CXlsWorkbookWriter&) = delete;

    // Appends a row of texts (the ANSI code page). False, adding nothing, when the
    // sheet is full, the row is too wide or a text is longer than a cell holds.
    bool AddRow(const std::vector<CString>& cells);
    size_t GetRowCount() const;

    // The whole file.
    std::string Build() const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};
