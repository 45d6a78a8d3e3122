#pragma once
// Reading one sheet of an Excel 97-2003 workbook through freexl.
#include "CString.h"

#include <vector>

struct XlsCell
{
    // Text cells only; numbers, dates and blanks are not text.
    bool isText = false;
    CString text;
};

using XlsRows = std::vector<std::vector<XlsCell>>;

enum class XlsReadStatus
{
    Ok,
    CannotOpen,  // no such file, or not a workbook freexl can read
    NoSheet,     // a workbook without the sheet
};

// Every row of the sheet named sheetName (compared without regard to ASCII case),
// from the first, with as many cells as the sheet is wide. Texts come as UTF-8.
// freexl reads in a child process: it crashes on some workbooks (a string
// spanning two CONTINUE records, hostile files), and such a crash must end only
// the read, which then reports CannotOpen.
XlsReadStatus ReadXlsSheet(const char* path, const CString& sheetName, XlsRows* rows);
