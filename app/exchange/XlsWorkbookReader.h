#pragma once
// Reading one sheet of an Excel 97-2003 workbook: the "Workbook" stream of the
// compound file (CompoundFileReader.h), its BIFF8 records, the shared string
// table across its CONTINUE records, and the sheet's text cells. Every offset,
// length and index is checked against the file: a damaged workbook is reported,
// never read outside its bytes.
#include "CString.h"

#include <map>
#include <vector>

// One row's text cells by column. A column missing here holds no text: a blank,
// a number, a formula's result, or no cell at all.
using XlsRow = std::map<unsigned, CString>;
using XlsRows = std::vector<XlsRow>;

enum class XlsReadStatus
{
    Ok,
    // No such file, or not a BIFF8 workbook that can be read: damaged,
    // encrypted, of an older Excel, or with more text than kMaxSheetTextBytes.
    CannotOpen,
    NoSheet,  // a workbook without the sheet
};

// What the texts of one sheet may add up to. Cells may share one string of the
// table, so a small damaged file could otherwise ask for any amount of memory.
constexpr size_t kMaxSheetTextBytes = size_t{256} << 20;

// Every row of the worksheet named sheetName (compared without regard to ASCII
// case), from the first to the last that holds a cell. Texts come as UTF-8.
XlsReadStatus ReadXlsSheet(const char* path, const CString& sheetName, XlsRows* rows);
