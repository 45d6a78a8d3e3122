/*
 * Turns one command text into a path and a single command object, then runs that command on the
 * file or on the image files of a folder. The constructor does all the parsing: it splits off the
 * path, tries the next word as a keyword, and otherwise reads the rest as a list of names and
 * values checked against the tag registry. The run therefore starts with a finished command, which
 * it executes on each opened image after reading its metadata. Nothing here catches an exception,
 * so the first one thrown ends a folder run, and images handled earlier stay as they were left.
 */
#include "CommandLine.h"

#include "CommandClear.h"
#include "CommandEditMetadata.h"
#include "CommandExport.h"
#include "CommandImport.h"
#include "CommandLineError.h"
#include "ImageFileExtensions.h"
#include "ImiImage.h"

#include <algorithm>
#include <array>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

enum class Action
{
    ClearMetadata,
    ExportXml,
    ExportExcel,
    ImportExcel,
    ImportXml,
    ExportCsv,
    ImportCsv,
};

struct KeywordRow
{
    const char* keyword;
    Action action;
    // The syntax error of an import without its path; null for the others.
    const char* missingPathMessage;
};

constexpr std::array<KeywordRow, 7> kKeywords{{
    {"ClearExif", Action::ClearMetadata, nullptr},
    {"ExportXML", Action::ExportXml, nullptr},
    {"ExportExcel", Action::ExportExcel, nullptr},
    {"ImportExcel", Action::ImportExcel, "Syntax error in parameter path to Excel file"},
    {"ImportXML", Action::ImportXml, "Syntax error in parameter path to XML file"},
    {"ExportCSV", Action::ExportCsv, nullptr},
    {"ImportCSV", Action::ImportCsv, "Syntax error in parameter path to CSV file"},
}};

// Trims in place and returns the same object, so that a caller can test the result at once. Only
// the space character counts; a text of blanks alone becomes empty, because end never passes below
// first.
CString& TrimBlanks(CString& text)
{
    int first = 0;
    while (first < text.GetLength() && text.GetAt(first) == ' ')
        ++first;
    int end = text.GetLength();
    while (end > first && text.GetAt(end - 1) == ' ')
        --end;
    text = text.Mid(first, end - first);
    return text;
}

CString LeadingBlanksRemoved(const CString& text)
{
    int first = 0;
    while (first < text.GetLength() && text.GetAt(first) == ' ')
        ++first;
    return text.Mid(first);
}

// The text up to the first blank (or the whole text) and, in rest, what
// follows that blank.
CString FirstWord(const CString& text, CString* rest)
{
    // rest may be text itself.
    const int blank = text.Find(' ');
    // Taken before rest is written, since that write may replace text. "a.jpg ClearExif" gives
    // "a.jpg" and "ClearExif"; a text that starts with a blank gives an empty word.
    const CString word = blank < 0 ? text : text.Left(blank);
    *rest = blank < 0 ? CString() : text.Mid(blank + 1);
    return word;
}

// A keyword counts only as the first word after the path, so that a value
// that merely holds one ("ClearExif Studio") stays a value.
const KeywordRow* FindKeyword(const CString& rest, CString* afterKeyword)
{
    CString tail;
    const CString word = FirstWord(LeadingBlanksRemoved(rest), &tail);
    for (const KeywordRow& row : kKeywords)
    {
        if (word == row.keyword)
        {
            *afterKeyword = tail;
            // The row lives in the static table, so the pointer stays valid. Without a match
            // afterKeyword is left untouched.
            return &row;
        }
    }
    return nullptr;
}

// An unquoted path runs to the end of the text and may hold blanks; for a quoted one, whatever
// follows the closing quote is dropped.
CString ImportPath(CString rest, const char* missingPathMessage)
{
    TrimBlanks(rest);
    if (!rest.IsEmpty() && rest.GetAt(0) == '"')
    {
        const int close = rest.Find('"', 1);
        if (close < 0)
            throw CCommandLineError(missingPathMessage, "");
        rest = rest.Mid(1, close - 1);
    }
    // Trims inside the quotes too, so a quoted path of blanks alone counts as missing.
    TrimBlanks(rest);
    if (rest.IsEmpty())
        throw CCommandLineError(missingPathMessage, "");
    return rest;
}

// The registry's lookup passes over empty names between slashes, so a name
// written with its own leading slash would otherwise be taken.
bool NamesATag(const CString& path, const CImiLibrary& library)
{
    // The path is "/" plus a name that is not empty, so the last character exists.
    // "/Exif/Image/Artist" typed with its slash arrives as "//Exif/Image/Artist" and is refused
    // here.
    if (path.Find("//") >= 0 || path.GetAt(path.GetLength() - 1) == '/')
        return false;
    return library.FindTagByPath(path) != nullptr;
}

// Items are cut at commas before quotes are looked at, so no value holds a comma. All items are
// checked before the command is created; one bad item rejects the whole list.
std::unique_ptr<Command> EditCommand(const CString& rest, const CImiLibrary& library)
{
    std::vector<CString> names;
    std::vector<CString> values;
    for (int start = 0; start < rest.GetLength();)
    {
        int comma = rest.Find(',', start);
        if (comma < 0)
            comma = rest.GetLength();
        const CString item = rest.Mid(start, comma - start);
        start = comma + 1;
        // Doubled or trailing commas are passed over: "a b,,c d," holds two items. An item of
        // blanks alone is not empty here and fails below for its missing name.
        if (item.IsEmpty())
            continue;
        // Checked before the item is added, so 100 pairs pass and the next item throws.
        if (names.size() == CCommandLine::kMaxPairs)
            throw CCommandLineError("Too many tag values", "at most 100 pairs of name and value");
        CString valueText;
        const CString name = FirstWord(LeadingBlanksRemoved(item), &valueText);
        if (name.IsEmpty())
            throw CCommandLineError("Syntax error in parameter name of tag", "");
        // An unquoted value keeps its trailing blanks; only a quoted one is trimmed at the end.
        CString value = LeadingBlanksRemoved(valueText);
        if (!value.IsEmpty() && value.GetAt(0) == '"')
        {
            // A quote that opens the value must close it; blanks before the
            // comma are no part of a quoted value.
            TrimBlanks(value);
            if (value.GetLength() < 2 || value.GetAt(value.GetLength() - 1) != '"')
                throw CCommandLineError("Syntax error in parameter value", "");
            // "Some camera" is 13 characters with its quotes, and Mid(1, 11) leaves the text
            // between them. A bare pair of quotes gives an empty value, which the next check
            // refuses.
            value = value.Mid(1, value.GetLength() - 2);
        }
        if (value.IsEmpty())
            throw CCommandLineError("Syntax error in parameter value", "");
        const CString path = "/" + name;
        if (!NamesATag(path, library))
            throw CCommandLineError("Invalid tag name:", path);
        names.push_back(path);
        values.push_back(value);
    }
    return std::make_unique<CommandEditMetadata>(std::move(names), std::move(values));
}

std::unique_ptr<Command> KeywordCommand(const KeywordRow& row, const CString& afterKeyword)
{
    switch (row.action)
    {
    case Action::ClearMetadata:
        return std::make_unique<CommandClearMetadata>();
    case Action::ExportXml:
        return std::make_unique<CommandExportXMLMetadata>();
    case Action::ExportExcel:
        return std::make_unique<CommandExportExcelMetadata>();
    case Action::ExportCsv:
        return std::make_unique<CommandExportCSVMetadata>();
    case Action::ImportExcel:
        return std::make_unique<CommandImportExcelMetadata>(ImportPath(afterKeyword, row.missingPathMessage));
    case Action::ImportXml:
        return std::make_unique<CommandImportXMLMetadata>(ImportPath(afterKeyword, row.missingPathMessage));
    case Action::ImportCsv:
        return std::make_unique<CommandImportCSVMetadata>(ImportPath(afterKeyword, row.missingPathMessage));
    }
    // Each Action has its case above; only a value outside the enumeration gets here.
    return nullptr;
}

// The regular files of the folder (links to them too), by name; false when it
// cannot be read.
bool ListFolderFiles(const CString& folder, std::vector<CString>* files)
{
    DIR* dir = opendir(folder);
    if (dir == nullptr)
        return false;
    // "pics" and "pics/" both give "pics/a.jpg".
    const CString prefix = folder.GetLength() > 0 && folder.GetAt(folder.GetLength() - 1) == '/' ? folder
                                                                                                   : folder + "/";
    std::vector<CString> found;
    while (const dirent* entry = readdir(dir))
    {
        const CString path = prefix + entry->d_name;
        struct stat status{};
        // The entries "." and ".." are directories and drop out here, as does a file whose status
        // cannot be read.
        if (stat(path, &status) == 0 && S_ISREG(status.st_mode))
            found.push_back(path);
    }
    closedir(dir);
    // readdir promises no order; sorting makes the run's order, and so the image it stops at,
    // repeatable.
    std::sort(found.begin(), found.end());
    *files = std::move(found);
    return true;
}

}  // namespace

CCommandLine::CCommandLine(const CString& text)
{
    ParseCommandLine(text);
}

CCommandLine::~CCommandLine() = default;

void CCommandLine::ParseCommandLine(CString text)
{
    if (!text.IsEmpty() && text.GetAt(0) == '"')
    {
        const int close = text.Find('"', 1);
        if (close < 0)
            throw CCommandLineError("Syntax error in parameter path", "");
        m_path = text.Mid(1, close - 1);
        // The rest starts right after the closing quote, so no blank is required between it and
        // the next word.
        text = text.Mid(close + 1);
    }
    else
    {
        // No blanks are stripped first: a text starting with one gives an empty path and the
        // syntax error below.
        m_path = FirstWord(text, &text);
    }
    // Trimmed on a copy, so that a quoted path keeps the blanks that belong to its name.
    CString blanksOnly = m_path;
    if (TrimBlanks(blanksOnly).IsEmpty())
        throw CCommandLineError("Syntax error in parameter path", "");

    CString afterKeyword;
    if (const KeywordRow* row = FindKeyword(text, &afterKeyword))
        m_command = KeywordCommand(*row, afterKeyword);
    else
        m_command = EditCommand(text, m_library);
}

void CCommandLine::RunOnImage(const CString& path)
{
    CImiPtr<CImiImage> image;
    m_library.OpenImage(image, path);
    if (!image)
        throw FileError(path, E_IMI_NOT_OPEN);
    // Comes before Execute because commands such as the edit work on the metadata set the image
    // holds.
    const HRESULT hr = image->ReadMetadata();
    if (FAILED(hr))
        throw FileError(path, hr);
    m_command->Execute(image);
}

void CCommandLine::RunCommandLine()
{
    struct stat status{};
    if (stat(m_path, &status) != 0)
        throw CCommandLineError("Unable to find path", m_path);
    if (S_ISDIR(status.st_mode))
    {
        std::vector<CString> files;
        if (!ListFolderFiles(m_path, &files))
            throw CCommandLineError("Unable to find path", m_path);
        // Files with other extensions are passed over silently, so a folder without images still
        // ends in success. A path that names such a file directly is an error below.
        for (const CString& file : files)
            if (HasImageFileExtension(file))
                RunOnImage(file);
        throw CCommandLineError(kCommandLineSuccess, "");
    }
    if (!HasImageFileExtension(m_path))
        throw CCommandLineError("Unable to open file", m_path);
    RunOnImage(m_path);
    throw CCommandLineError(kCommandLineSuccess, "");
}
