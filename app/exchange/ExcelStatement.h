#pragma once
// The statements the workbook store understands, and nothing else: texts are
// parsed into data, never run as given.
//   CREATE TABLE name (column TEXT, ...)
//   INSERT INTO name (column, ...) VALUES ('text', ...)   ('' inside a text is one ')
//   SELECT * FROM [sheet$]
#include "CString.h"

#include <vector>

struct ExcelStatement
{
    enum class Kind
    {
        CreateTable,
        Insert,
        Select,
    };
    Kind kind = Kind::Select;
    // The table of CREATE and INSERT; the sheet of SELECT.
    CString table;
    std::vector<CString> columns;
    std::vector<CString> values;
};

// False, out unchanged, for any other text.
bool ParseExcelStatement(const char* text, ExcelStatement* out);

// text between single quotes, each quote inside doubled.
CString QuoteSqlText(const CString& text);
