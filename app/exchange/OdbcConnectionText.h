#pragma once
// The connection text of a workbook: "key=value" attributes separated by ";",
// a value that holds ";", "{" or "}" enclosed in braces with "}" doubled inside.
#include "CString.h"

struct OdbcConnection
{
    CString driver;
    // DBQ: the workbook's path.
    CString database;
    bool readOnly = false;
};

// The program's connection text for the workbook at path; withImex adds ";IMEX=1".
CString FormatExcelConnectionText(const CString& path, bool withImex = true);

// False, out unchanged, for a text without a DBQ or with an attribute that does
// not parse (a brace left open, text after a closing brace).
bool ParseOdbcConnectionText(const char* text, OdbcConnection* out);
