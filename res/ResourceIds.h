#pragma once
// Command and control ids of the program's resources. They keep their
// original numbers: later work, saved layouts and the tests refer to them.

enum CommandId : int
{
    // Menu bar.
    ID_APP_EXIT = 57665,
    ID_VIEW_FOLDERS = 32772,
    ID_VIEW_PROPERTIES = 32773,
    ID_VIEW_THUMBNAIL = 32783,
    ID_VIEW_DEFAULT = 32782,
    ID_EDIT_METADATA = 32793,
    ID_CLEAR_EXIF = 32781,
    ID_CLEAR_IPTC = 32810,
    ID_CLEAR_XMP = 32811,
    ID_CLEAR_ALL = 32809,
    ID_COPY_EXIF_TO_XMP = 32799,
    ID_COPY_XMP_TO_EXIF = 32801,
    ID_COPY_IPTC_TO_XMP = 32802,
    ID_COPY_XMP_TO_IPTC = 32804,
    ID_IMPORT_XML = 32778,
    ID_EXPORT_XML = 32779,
    ID_IMPORT_EXCEL = 32787,
    ID_EXPORT_EXCEL = 32788,
    ID_IMPORT_CSV = 32789,
    ID_EXPORT_CSV = 32790,
    ID_CREATE_TEMPLATE = 32794,
    ID_OPTIONS = 32785,
    ID_HELP_CONTENTS = 32784,
    ID_APP_ABOUT = 57664,

    // Accelerators without a handler: their keys are swallowed.
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_PRINT = 57607,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
};

// Controls of the property view.
enum PropertyViewControlId : int
{
    IDC_PROPERTY_TABS = 10001,
    IDC_PROPERTY_FRAME = 10003,
    IDC_PROPERTY_TITLE = 10004,
    IDC_PROPERTY_DESCRIPTION = 10005,
    IDC_PROPERTY_LIST = 10006,
    IDC_EDIT_METADATA_BUTTON = 10007,
    IDC_SELECTED_TAGS_ONLY = 10008,
};

// wx takes menu ids below 32767 only: a command's window id is its number
// less this offset. Both ranges then stay clear of wx's own ids
// (wxID_LOWEST to wxID_HIGHEST, checked in MainMenu.cpp) and its automatic
// ids below zero. No wx header here: the work path includes this file too.
constexpr int kCommandIdOffset = 30000;
constexpr int WxIdOf(CommandId command)
{
    return static_cast<int>(command) - kCommandIdOffset;
}
constexpr CommandId CommandOfWxId(int id)
{
    return static_cast<CommandId>(id + kCommandIdOffset);
}
static_assert(WxIdOf(ID_VIEW_FOLDERS) > 0 && WxIdOf(ID_IMPORT_XML) > 0 && WxIdOf(ID_PREV_PANE) < 32767);
