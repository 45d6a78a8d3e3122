#pragma once
// The settings store: the main frame's records in the settings file, the
// 35mm table in efl.xml and the window layout, read only when the stored
// version is the program's own.
#include "SettingsRecords.h"

#include <vector>

class C35mmEquivTable;
class CTagsRegistryServer;

constexpr u32 kSettingsVersion = 0x402;

// Everything LoadSettings fills and SaveSettings writes, apart from the 35mm table.
struct CSettingsRecord
{
    std::vector<CColumnSetting> columns;
    COptionsBlock options;
    std::vector<CCategoryState> categoryStates;
    CExportTemplate exportTemplate;
    CString currentFolder;
};

// The main window's placement and the docking layout.
struct CWindowLayout
{
    i32 x = 0;
    i32 y = 0;
    // Without the window manager's frame.
    i32 width = 0;
    i32 height = 0;
    u32 maximized = 0;
    // The docking manager's own description of the views' places.
    CString perspective;
};

struct CSettingsPaths
{
    // The settings file: the key "SOFTWARE\Ferncroft\VellumarProDemo".
    CString storeFile;
    // The 35mm table file.
    CString equivFile;
    // The tag-texts file.
    CString tagTextsFile;
};

// The paths of this user and this program: the settings file and efl.xml
// below the user's configuration folder, the tag texts beside executable
// (or beside the settings file when that folder is not writable).
CSettingsPaths DefaultSettingsPaths(const CString& executable);

// The five columns a first start shows.
constexpr const char* kDefaultColumnPaths[] = {
    "/File/Main/FileName", "/Exif/Photo/FocalLength", "/Exif/Photo/ExposureTime",
    "/Exif/Photo/Aperture", "/Exif/Photo/Flash",
};

class CSettingsStore
{
public:
    explicit CSettingsStore(CSettingsPaths paths) : m_paths(std::move(paths)) {}

    const CSettingsPaths& Paths() const { return m_paths; }

    // Reads the tag texts into the registry, then what the store holds into
    // the records: a value that is missing, of the wrong type or size, or
    // unreadable leaves its record as it was. Then the default columns when
    // there are none.
    void Load(CSettingsRecord& settings, C35mmEquivTable& equivTable, CTagsRegistryServer& registry) const;
    // Writes every value, then efl.xml and the tag texts; false, with neither
    // file written, when the store cannot be created or written.
    bool Save(const CSettingsRecord& settings, const C35mmEquivTable& equivTable,
              const CTagsRegistryServer& registry) const;

    // The saved layout; false when there is none or the version is not the program's.
    bool LoadLayout(CWindowLayout& layout) const;
    bool SaveLayout(const CWindowLayout& layout) const;

private:
    CSettingsPaths m_paths;
};
