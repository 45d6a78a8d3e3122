/*
 * Builds the main menu bar and the keyboard shortcuts from constant tables. CreateMainMenuBar
 * turns each row of kMenuRows into one item of the popup the row names, and ForEachMenuCommand
 * walks the same rows, so a command added to the table reaches both. The shortcuts are a separate
 * list: apart from F1, they send commands that have no menu row, and SwallowedAcceleratorIds hands
 * out exactly those. Nothing here handles a command; the functions only supply ids and controls.
 */
#include "MainMenu.h"

#include "ResourceIds.h"

#include <wx/menu.h>

#include <array>
#include <functional>
#include <iterator>

// wxWidgets reserves the ids from wxID_LOWEST to wxID_HIGHEST for its stock commands, which carry
// their own labels and behaviour. These checks stop the build if one of the tested ids moves into
// that range: ID_CLEAR_XMP must stay below it, ID_FILE_NEW and the property tabs above.
static_assert(WxIdOf(ID_CLEAR_XMP) < static_cast<int>(wxID_LOWEST) &&
              WxIdOf(ID_FILE_NEW) > static_cast<int>(wxID_HIGHEST));
static_assert(static_cast<int>(IDC_PROPERTY_TABS) > static_cast<int>(wxID_HIGHEST));

namespace {

enum class ItemKind
{
    Normal,
    Check,
};

// One menu item. Items are appended in table order, so the order of rows with the same popup
// number is their order on screen.
struct MenuRow
{
    // Must be 0 to 5, since it is used as an index without a check.
    int popup;  // index into kPopups
    CommandId id;
    // An ampersand marks the access key, and text after a tab, as in "Help\tF1", is the shortcut.
    const char* text;
    // The status-bar prompt; the part after a line end is the tooltip, unused here.
    const char* prompt;
    // Puts the separator line above this item, not below it.
    bool separatorBefore;
    ItemKind kind;
};

// The order is that of the menu bar, and MenuRow::popup counts from 0 in it: 2 is "Edit
// Exif/Iptc". Inserting a popup shifts the numbers of those behind it, so their rows must change
// too.
constexpr std::array<const char*, 6> kPopups{"&File", "&View", "Edit Exif/Iptc", "Import/Export", "&Tools", "&Help"};

// Menu 128, in menu order.
constexpr MenuRow kMenuRows[] = {
    {0, ID_APP_EXIT, "E&xit", "Quit the application\nExit", false, ItemKind::Normal},
    {1, ID_VIEW_FOLDERS, "&Folders", "Show or hide the folder view\nToggle folders", false, ItemKind::Check},
    {1, ID_VIEW_PROPERTIES, "&Properties", "Show or hide the property view\nToggle properties", false, ItemKind::Check},
    {1, ID_VIEW_THUMBNAIL, "T&humbnail", "Show or hide the thumbnail view", false, ItemKind::Check},
    {1, ID_VIEW_DEFAULT, "&Default", "Switch to default view layout\nDefault layout", true, ItemKind::Normal},
    {2, ID_EDIT_METADATA, "Edit Exif/Iptc   ", "Edit Exif/Iptc Info", false, ItemKind::Normal},
    {2, ID_CLEAR_EXIF, "Clear Exif Info", "Clear Exif information in selected files", true, ItemKind::Normal},
    {2, ID_CLEAR_IPTC, "Clear Iptc Info", "", false, ItemKind::Normal},
    {2, ID_CLEAR_XMP, "Clear Xmp Info", "", false, ItemKind::Normal},
    {2, ID_CLEAR_ALL, "Clear Exif/Iptc/Xmp Info", "", false, ItemKind::Normal},
    {2, ID_COPY_EXIF_TO_XMP, "Copy Exif to Xmp", "Copy Exif info to Xmp info", true, ItemKind::Normal},
    {2, ID_COPY_XMP_TO_EXIF, "Copy Xmp to Exif", "Copy Xmp info to Exif info", false, ItemKind::Normal},
    {2, ID_COPY_IPTC_TO_XMP, "Copy Iptc to Xmp", "Copy Iptc info to Xmp info", false, ItemKind::Normal},
    {2, ID_COPY_XMP_TO_IPTC, "Copy Xmp to Iptc", "Copy Xmp info to Iptc", false, ItemKind::Normal},
    {3, ID_IMPORT_XML, "Import Exif/Iptc from Xml", "Load Exif/Iptc information from Xml file", false, ItemKind::Normal},
    {3, ID_EXPORT_XML, "Export Exif/Iptc to Xml", "Save Exif/Iptc information to Xml file", false, ItemKind::Normal},
    {3, ID_IMPORT_EXCEL, "Import Exif/Iptc from MS Excel", "Load Exif/Iptc information from MS Excel file", true,
     ItemKind::Normal},
    {3, ID_EXPORT_EXCEL, "Export Exif/Iptc to MS Excel", "Save Exif/Iptc information to MS Excel file", false,
     ItemKind::Normal},
    {3, ID_IMPORT_CSV, "Import Exif/Iptc from Csv", "Load Exif/Iptc information from Text file", true, ItemKind::Normal},
    {3, ID_EXPORT_CSV, "Export Exif/Iptc to Csv", "Save Exif/Iptc information to Text file", false, ItemKind::Normal},
    {3, ID_CREATE_TEMPLATE, "Create Template for Export", "Create custom template for export", true, ItemKind::Normal},
    {4, ID_OPTIONS, "&Options", "Change options", false, ItemKind::Normal},
    {5, ID_HELP_CONTENTS, "Help\tF1", "Open Help file", false, ItemKind::Normal},
    {5, ID_APP_ABOUT, "&About Vellumar Pro", "Display program information, version number and copyright\nAbout", true,
     ItemKind::Normal},
};

// Each of these has at least one shortcut in CreateMainAccelerators and no row in kMenuRows. The
// two lists are not linked, so a change to one needs a look at the other.
constexpr CommandId kSwallowedIds[] = {
    ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_FILE_NEW,
    ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT, ID_NEXT_PANE, ID_PREV_PANE,
};

// Keeps the part before the line end: "Quit the application\nExit" gives "Quit the application". A
// prompt without a line end is kept whole, and an empty one stays empty.
wxString PromptOf(const char* prompt)
{
    const wxString text = wxString::FromUTF8(prompt);
    return text.BeforeFirst('\n');
}

} // namespace

// Visits each row's id once, in table order; separators are a property of a row and cause no extra
// call.
void ForEachMenuCommand(const std::function<void(CommandId)>& visit)
{
    for (const MenuRow& row : kMenuRows)
        visit(row.id);
}

wxMenuBar* CreateMainMenuBar()
{
    // All popups exist before the rows are read, because rows find theirs by index.
    std::array<wxMenu*, kPopups.size()> popups{};
    for (wxMenu*& popup : popups)
        popup = new wxMenu();
    for (const MenuRow& row : kMenuRows)
    {
        wxMenu* popup = popups[static_cast<size_t>(row.popup)];
        if (row.separatorBefore)
            popup->AppendSeparator();
        // Enabled or not as the frame's update-UI handlers decide.
        popup->Append(WxIdOf(row.id), wxString::FromUTF8(row.text), PromptOf(row.prompt),
                      row.kind == ItemKind::Check ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    auto* bar = new wxMenuBar();
    for (size_t i = 0; i < popups.size(); ++i)
        bar->Append(popups[i], wxString::FromUTF8(kPopups[i]));
    return bar;
}

wxAcceleratorTable CreateMainAccelerators()
{
    // Several commands have two key combinations, such as Ctrl+C and Ctrl+Insert for copying.
    // Letters are given as capitals, and Shift counts only where wxACCEL_SHIFT is set.
    const wxAcceleratorEntry entries[] = {
        {wxACCEL_NORMAL, WXK_F1, WxIdOf(ID_HELP_CONTENTS)},
        {wxACCEL_CTRL, 'C', WxIdOf(ID_EDIT_COPY)},
        {wxACCEL_CTRL, WXK_INSERT, WxIdOf(ID_EDIT_COPY)},
        {wxACCEL_CTRL, 'X', WxIdOf(ID_EDIT_CUT)},
        {wxACCEL_SHIFT, WXK_DELETE, WxIdOf(ID_EDIT_CUT)},
        {wxACCEL_CTRL, 'V', WxIdOf(ID_EDIT_PASTE)},
        {wxACCEL_SHIFT, WXK_INSERT, WxIdOf(ID_EDIT_PASTE)},
        {wxACCEL_CTRL, 'Z', WxIdOf(ID_EDIT_UNDO)},
        {wxACCEL_ALT, WXK_BACK, WxIdOf(ID_EDIT_UNDO)},
        {wxACCEL_CTRL, 'N', WxIdOf(ID_FILE_NEW)},
        {wxACCEL_CTRL, 'O', WxIdOf(ID_FILE_OPEN)},
        {wxACCEL_CTRL, 'S', WxIdOf(ID_FILE_SAVE)},
        {wxACCEL_CTRL, 'P', WxIdOf(ID_FILE_PRINT)},
        {wxACCEL_NORMAL, WXK_F6, WxIdOf(ID_NEXT_PANE)},
        {wxACCEL_SHIFT, WXK_F6, WxIdOf(ID_PREV_PANE)},
    };
    // The table keeps its own copy of the entries, so the local array may go out of scope.
    return wxAcceleratorTable(static_cast<int>(std::size(entries)), entries);
}

// Returns the static array itself and puts its length, 10, in count. The pointer stays valid for
// the whole run, and the caller must not free it.
const CommandId* SwallowedAcceleratorIds(size_t& count)
{
    count = std::size(kSwallowedIds);
    return kSwallowedIds;
}
