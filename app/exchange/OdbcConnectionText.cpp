/*
 * Writes and reads the connection text that carries a workbook's path to the database kit. The
 * writer braces a path whose characters would break the "key=value;" form, and the parser undoes
 * this. The parser goes through the text one attribute at a time and fills a local result, which
 * is handed out only when all of it parsed and a path was found.
 */
#include "OdbcConnectionText.h"

namespace {

CString BracedIfNeeded(const CString& value)
{
    // Braces are needed just for these characters: a;b}.xls becomes {a;b}}.xls}, while a plain
    // path stays as it is.
    if (value.Find(';') < 0 && value.Find('{') < 0 && value.Find('}') < 0)
        return value;
    CString braced("{");
    for (int i = 0; i < value.GetLength(); ++i)
    {
        braced += value.GetAt(i);
        if (value.GetAt(i) == '}')
            braced += '}';
    }
    braced += '}';
    return braced;
}

bool IsTrue(const CString& value)
{
    CString v = value;
    v.Trim();
    // Anything but "true" in any letter case or "1" reads as false, an empty value included.
    return v.CompareNoCase("true") == 0 || v == "1";
}

}  // namespace

CString FormatExcelConnectionText(const CString& path, bool withImex)
{
    // ReadOnly=false matters: the database refuses every statement to ExecuteSQL on a read-only
    // connection.
    CString text("ODBC;Provider=MSDASQL;Driver={Microsoft Excel Driver (*.xls)};ReadOnly=false;DBQ=");
    text += BracedIfNeeded(path);
    if (withImex)
        text += ";IMEX=1";
    return text;
}

bool ParseOdbcConnectionText(const char* text, OdbcConnection* out)
{
    if (!text)
        return false;
    OdbcConnection connection;
    bool hasDatabase = false;
    const CString all(text);
    int at = 0;
    while (at < all.GetLength())
    {
        int end = at;
        while (end < all.GetLength() && all.GetAt(end) != ';' && all.GetAt(end) != '=')
            ++end;
        CString key = all.Mid(at, end - at);
        key.Trim();
        if (end >= all.GetLength() || all.GetAt(end) == ';')
        {
            // A word without "=", such as the leading "ODBC".
            at = end + 1;
            continue;
        }
        int valueAt = end + 1;
        // Spaces are skipped first so that a brace after "= " is still seen as an opening one.
        while (valueAt < all.GetLength() && all.GetAt(valueAt) == ' ')
            ++valueAt;
        CString value;
        if (valueAt < all.GetLength() && all.GetAt(valueAt) == '{')
        {
            int i = valueAt + 1;
            for (;; ++i)
            {
                if (i >= all.GetLength())
                    return false;
                if (all.GetAt(i) == '}')
                {
                    // Doubled braces give one and the scan goes on; a single one ends the value.
                    // {a;b}}.xls} reads as a;b}.xls, with its ";" kept as text.
                    if (all.GetAt(i + 1) != '}')
                        break;
                    ++i;
                }
                value += all.GetAt(i);
            }
            at = i + 1;
            while (at < all.GetLength() && all.GetAt(at) == ' ')
                ++at;
            // Only spaces may stand between the closing brace and the next ";" or the end of the
            // text.
            if (at < all.GetLength() && all.GetAt(at) != ';')
                return false;
            ++at;
        }
        else
        {
            int valueEnd = valueAt;
            while (valueEnd < all.GetLength() && all.GetAt(valueEnd) != ';')
                ++valueEnd;
            value = all.Mid(valueAt, valueEnd - valueAt);
            value.TrimRight();
            at = valueEnd + 1;
        }
        // Keys are matched without regard to case; others, such as Provider and IMEX, are parsed
        // and dropped.
        if (key.CompareNoCase("DBQ") == 0)
        {
            connection.database = value;
            // The last DBQ counts, and an empty one makes the whole text invalid.
            hasDatabase = !value.IsEmpty();
        }
        else if (key.CompareNoCase("Driver") == 0)
            connection.driver = value;
        else if (key.CompareNoCase("ReadOnly") == 0)
            connection.readOnly = IsTrue(value);
    }
    if (!hasDatabase)
        return false;
    *out = connection;
    return true;
}
