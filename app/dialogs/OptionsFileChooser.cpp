/*
 * Asks the user for the path of an options file. Each choice is one row of a table that supplies
 * the dialog's title, filter, proposed name and style. While a replacement function is installed,
 * it answers instead and no dialog opens.
 */
#include "OptionsFileChooser.h"

#include "CString.h"
#include "DialogExchange.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace {

// Empty means real dialogs. There is a single slot: a second sink replaces the first one's
// function, and destroying either sink empties it.
std::function<bool(COptionsFileChoice, CString&)> g_chooser;

struct CFileDialogRow
{
    COptionsFileChoice choice;
    const char* title;
    const char* wildcard;
    const char* defaultName;
    const char* defaultExtension;
    long style;
};

constexpr char kTextFiles[] = "Text Files (*.txt)|*.txt";
constexpr char kXmlFiles[] = "XML Files (*.xml)|*.xml|All Files (*.*)|*";
constexpr long kOpen = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
constexpr long kSave = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;

// Columns: choice, title, filter, proposed name, default extension, style.
constexpr CFileDialogRow kFileDialogs[] = {
    {COptionsFileChoice::LoadTemplate,    "Load Template", kTextFiles, "",         "txt", kOpen},
    {COptionsFileChoice::SaveTemplate,    "Save Template", kTextFiles, "template", "txt", kSave},
    {COptionsFileChoice::Import35mmTable, "Import",        kXmlFiles,  "",         "xml", kOpen},
    {COptionsFileChoice::Export35mmTable, "Export",        kXmlFiles,  "efl.xml",  "xml", kSave},
};

} // namespace

bool ChooseOptionsFile(wxWindow* parent, COptionsFileChoice choice, CString& path)
{
    if (g_chooser)
        return g_chooser(choice, path);
    for (const CFileDialogRow& row : kFileDialogs)
    {
        if (row.choice != choice)
            continue;
        wxFileDialog dialog(parent, row.title, wxEmptyString, row.defaultName, row.wildcard, row.style);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        // On saving, "table" becomes "table.xml" for the export row, while "table.dat" keeps the
        // extension the user typed. path is not touched before this point, so a cancelled dialog
        // leaves the caller's text as it was.
        wxFileName name(dialog.GetPath());
        // GTK adds no extension of its own.
        if ((row.style & wxFD_SAVE) != 0 && !name.HasExt())
            name.SetExt(row.defaultExtension);
        path = FromWxText(name.GetFullPath());
        return true;
    }
    // Reached when no row matches the choice; the caller sees the same false as for a cancelled
    // dialog.
    return false;
}

COptionsFileChoiceSink::COptionsFileChoiceSink(std::function<bool(COptionsFileChoice, CString&)> choose)
{
    g_chooser = std::move(choose);
}

COptionsFileChoiceSink::~COptionsFileChoiceSink()
{
    g_chooser = nullptr;
}
