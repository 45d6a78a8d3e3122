/*
 * Moves the main frame's records, the window layout, the 35mm table and the tag texts between
 * memory and their files. Load and LoadLayout go through OpenCurrentVersion, so a store with
 * another "ver" value is treated as if it held nothing. Save writes that value along with the
 * records, and it writes the two other files only after the store has been flushed. The value
 * names and byte layouts used in Load and Save must match, as must those in LoadLayout and
 * SaveLayout.
 */
#include "SettingsStore.h"

#include "35mmEquivTable.h"
#include "PathUtils.h"
#include "Path.h"
#include "RegKey.h"
#include "TagTextsFile.h"
#include "TagsRegistryServer.h"
#include "UserFolders.h"

namespace {

constexpr char kMainWindowKey[] = "Main Window";
constexpr char kGeneralKey[] = "General";
// Five 32-bit words: x, y, width, height and maximized.
constexpr size_t kPlacementSize = 20;

// True when the store exists and holds the program's version.
bool OpenCurrentVersion(const CString& storeFile, RegKey& key)
{
    if (FAILED(key.Open(storeFile)))
        return false;
    u32 version = 0;
    return SUCCEEDED(key.QueryDWORDValue("ver", version)) && version == kSettingsVersion;
}

// The reader's result can be ignored: it leaves the record alone when the size is wrong, and a
// failed query never reaches it.
template <typename Record, typename Reader>
void ReadBinary(const RegKey& key, const char* name, Record& record, Reader reader)
{
    std::vector<BYTE> bytes;
    if (SUCCEEDED(key.QueryBinaryValue(name, bytes)))
        reader(bytes, record);
}

} // namespace

CSettingsPaths DefaultSettingsPaths(const CString& executable)
{
    CSettingsPaths paths;
    const CString config = GetUserConfigFolder();
    paths.storeFile = config + "/Ferncroft/VellumarProDemo.ini";
    paths.equivFile = config + "/Ferncroft/Vellumar Pro/efl.xml";
    paths.tagTextsFile = TagTextsPathFor(executable, config + "/Ferncroft");
    return paths;
}

void CSettingsStore::Load(CSettingsRecord& settings, C35mmEquivTable& equivTable,
                          CTagsRegistryServer& registry) const
{
    // Done before the version check, so the tag texts are read even when the store is missing or
    // of another version.
    if (!m_paths.tagTextsFile.IsEmpty())
        registry.LoadTagTexts(m_paths.tagTextsFile);
    RegKey key;
    if (OpenCurrentVersion(m_paths.storeFile, key))
    {
        ReadBinary(key, "Set0", settings.columns, ColumnsFromBytes);
        ReadBinary(key, "Set1", settings.options, OptionsFromBytes);
        ReadBinary(key, "Set3", settings.exportTemplate.tagIds, TagIdsFromBytes);
        // The comment is read whole, whatever its length, so a long one survives a restart.
        CString comment;
        settings.exportTemplate.comment = SUCCEEDED(key.QueryStringValue("Set4", comment)) ? comment : CString();
        std::vector<BYTE> flag;
        // The use flag is a single byte, not a word; any value but 0 turns it on.
        if (SUCCEEDED(key.QueryBinaryValue("Set5", flag)) && flag.size() == 1)
            settings.exportTemplate.use = flag[0] != 0;
        ReadBinary(key, "Set2", settings.categoryStates, CategoryStatesFromBytes);
        CString folder;
        if (SUCCEEDED(key.QueryStringValue("cwd", folder)))
            settings.currentFolder = folder;
        // Inside the version check: the table is read only together with a store of the current
        // version.
        equivTable.Load(m_paths.equivFile);
    }
    // Also reached when the store holds an empty column list, so the file list does not start
    // without columns. A path for which the registry returns id 0 is left out.
    if (settings.columns.empty())
        for (const char* path : kDefaultColumnPaths)
            if (const u32 id = registry.TagIdFromPath(path))
                settings.columns.push_back({id, kDefaultColumnWidth});
}

bool CSettingsStore::Save(const CSettingsRecord& settings, const C35mmEquivTable& equivTable,
                          const CTagsRegistryServer& registry) const
{
    RegKey key;
    if (FAILED(key.Create(m_paths.storeFile)))
        return false;
    // Without this value the next Load and LoadLayout would pass over everything written here.
    key.SetDWORDValue("ver", kSettingsVersion);
    const std::vector<BYTE> columns = ColumnsToBytes(settings.columns);
    key.SetBinaryValue("Set0", columns.data(), columns.size());
    const std::vector<BYTE> options = OptionsToBytes(settings.options);
    key.SetBinaryValue("Set1", options.data(), options.size());
    const std::vector<BYTE> ids = TagIdsToBytes(settings.exportTemplate.tagIds);
    key.SetBinaryValue("Set3", ids.data(), ids.size());
    key.SetStringValue("Set4", settings.exportTemplate.comment);
    const BYTE use = settings.exportTemplate.use ? 1 : 0;
    key.SetBinaryValue("Set5", &use, 1);
    const std::vector<BYTE> states = CategoryStatesToBytes(settings.categoryStates);
    key.SetBinaryValue("Set2", states.data(), states.size());
    key.SetStringValue("cwd", settings.currentFolder);
    // The flush decides whether Save succeeded; the result does not tell how the two files below
    // fared.
    const bool written = SUCCEEDED(key.Flush());
    key.Close();
    // Nothing is saved when the store is not: the files and the store stay of one run.
    if (!written)
        return false;
    if (CreateDirectoryChain(m_paths.equivFile, true))
        equivTable.Save(m_paths.equivFile);
    if (!m_paths.tagTextsFile.IsEmpty())
        registry.SaveTagTexts(m_paths.tagTextsFile);
    return true;
}

bool CSettingsStore::LoadLayout(CWindowLayout& layout) const
{
    RegKey key;
    if (!OpenCurrentVersion(m_paths.storeFile, key))
        return false;
    RegKey window;
    RegKey general;
    std::vector<BYTE> placement;
    CString perspective;
    // All values are fetched and checked before layout is touched, so a failure leaves it as it
    // was. The size check also guarantees the five words read below.
    if (FAILED(window.Open(key, kMainWindowKey)) || FAILED(window.QueryBinaryValue("placement", placement)) ||
        placement.size() != kPlacementSize || FAILED(general.Open(key, kGeneralKey)) ||
        FAILED(general.QueryStringValue("perspective", perspective)))
        return false;
    // The tag-id reader serves here as a plain word reader; its result needs no check, as 20 is a
    // multiple of 4.
    std::vector<u32> words;
    TagIdsFromBytes(placement, words);
    // Positions can be negative, as on a screen left of the main one: -8 is stored as 0xFFFFFFF8
    // and the cast brings it back.
    layout.x = static_cast<i32>(words[0]);
    layout.y = static_cast<i32>(words[1]);
    layout.width = static_cast<i32>(words[2]);
    layout.height = static_cast<i32>(words[3]);
    layout.maximized = words[4];
    layout.perspective = perspective;
    return true;
}

// Does not write "ver", so in a newly created store the layout can be read back only once Save has
// run as well.
bool CSettingsStore::SaveLayout(const CWindowLayout& layout) const
{
    RegKey key;
    RegKey window;
    RegKey general;
    if (FAILED(key.Create(m_paths.storeFile)) || FAILED(window.Create(key, kMainWindowKey)) ||
        FAILED(general.Create(key, kGeneralKey)))
        return false;
    const std::vector<BYTE> placement =
        TagIdsToBytes({static_cast<u32>(layout.x), static_cast<u32>(layout.y), static_cast<u32>(layout.width),
                       static_cast<u32>(layout.height), layout.maximized});
    window.SetBinaryValue("placement", placement.data(), placement.size());
    general.SetStringValue("perspective", layout.perspective);
    return SUCCEEDED(key.Flush());
}
