/*
 * Checks how settings are saved and loaded across three files: the store with its version, columns
 * and switches, a table of factors, and the tag texts. Load starts from defaults and replaces them
 * value by value, but only if the store carries the current version, 0x402; otherwise both the
 * store's values and the table file are ignored. Save writes all three, and none of the others may
 * appear if the store fails. The fixture gives each test its own folder and registry, so nothing
 * carries over.
 */
#include "SettingsStore.h"

#include "35mmEquivTable.h"
#include "RegKey.h"
#include "TagsRegistryServer.h"
#include "ScopedEnv.h"
#include "TempFolder.h"
#include "tags/TagTables.h"

#include <gtest/gtest.h>

namespace {

// Packed as group, subgroup and tag number: kFocalLength is group 2, subgroup 2, tag 0x920A. The
// group numbers and tag numbers in SetUp have to match these.
constexpr u32 kFileName = 0x01010002;
constexpr u32 kFocalLength = 0x0202920A;
constexpr u32 kExposureTime = 0x0202829A;
constexpr u32 kAperture = 0x02029202;
constexpr u32 kFlash = 0x02029209;

// A store in its own folder, with a registry that knows the default columns' tags.
class SettingsStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuildFileTagTable();
        CTagsRegistryServer& r = m_registry;
        // Makes the root current whatever the call before left on top, so that Exif becomes a top
        // group and its tags get ids starting with 0x0202.
        r.SetCurrentGroup(r.FindNodeByPath("/"));
        r.PushGroup(r.AddGroup(2, "Exif", nullptr));
        r.PushGroup(r.AddGroup(2, "Photo", nullptr));
        r.AddTag(0x829A, "ExposureTime", 5, 0, 1, 1, nullptr);
        r.AddTag(0x9202, "Aperture", 5, 0, 1, 1, nullptr);
        r.AddTag(0x9209, "Flash", 3, 0, 1, 1, nullptr);
        r.AddTag(0x920A, "FocalLength", 5, 0, 1, 1, nullptr);
        r.PopGroup();
        r.PopGroup();
        m_paths.storeFile = m_folder.PathOf("config/Ferncroft/VellumarProDemo.ini").c_str();
        m_paths.equivFile = m_folder.PathOf("config/Ferncroft/Vellumar Pro/efl.xml").c_str();
        m_paths.tagTextsFile = m_folder.PathOf("vellumar.tags").c_str();
    }

    // A new object for each call, built from m_paths as it stands. Save and Load therefore share
    // nothing but the files, and a test can change a path in between.
    CSettingsStore Store() const { return CSettingsStore(m_paths); }

    // A store file holding "ver" and the given lines.
    void WriteStore(u32 version, const std::string& lines)
    {
        char ver[32];
        // Eight hex digits, as in "ver=dword:00000402": 19 characters with the line break, well
        // within the buffer. The lines that follow are appended as they are and must bring their
        // own line breaks.
        snprintf(ver, sizeof ver, "ver=dword:%08x\n", version);
        m_folder.Write("config/Ferncroft/VellumarProDemo.ini", ver + lines);
    }

    void WriteEquivFile()
    {
        m_folder.Write("config/Ferncroft/Vellumar Pro/efl.xml",
                       "<efls><eflitem><maker>Canon</maker><model>EOS</model><factor>1.6</factor></eflitem></efls>");
    }

    CSettingsRecord Load(C35mmEquivTable& table)
    {
        // A new record holds the defaults, so whatever Load skips keeps them.
        CSettingsRecord settings;
        Store().Load(settings, table, m_registry);
        return settings;
    }

    CTagsRegistryServer m_registry;
    CTempFolder m_folder;
    CSettingsPaths m_paths;
};

// What Load must give when the store has no usable columns. The order counts, since the vectors
// are compared entry by entry.
const std::vector<CColumnSetting> kDefaultColumns{
    {kFileName, 100}, {kFocalLength, 100}, {kExposureTime, 100}, {kAperture, 100}, {kFlash, 100}};

} // namespace

TEST_F(SettingsStoreTest, FirstStartGivesTheDefaults)
{
    C35mmEquivTable table;
    const CSettingsRecord settings = Load(table);
    EXPECT_EQ(settings.columns, kDefaultColumns);
    EXPECT_EQ(settings.options, COptionsBlock());
    // Eight little-endian 32-bit switches, 32 bytes in all: 1, 0, 1, 1, 0, 1, 0, 1. Stored data
    // depends on this layout, so a changed order or size would make existing stores read
    // differently.
    EXPECT_EQ(OptionsToBytes(settings.options),
              (std::vector<BYTE>{1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_TRUE(settings.exportTemplate.tagIds.empty());
    EXPECT_TRUE(settings.exportTemplate.comment.IsEmpty());
    EXPECT_FALSE(settings.exportTemplate.use);
    EXPECT_TRUE(settings.currentFolder.IsEmpty());
    EXPECT_EQ(table.GetCount(), 0);
}

TEST_F(SettingsStoreTest, SavedSettingsReadBack)
{
    CSettingsRecord saved;
    // Not the default columns, and in another order, so defaults cannot pass for a successful
    // load.
    saved.columns = {{kFlash, 80}, {kFileName, 250}};
    saved.options.fitPreview = 1;
    saved.options.lastGroupTab = 4;
    saved.categoryStates = {{0x0202, 1}, {0x0203, 0}};
    saved.exportTemplate.tagIds = {0x01010001, kFlash};
    // Long enough to show that the comment is not cut at 255 characters.
    saved.exportTemplate.comment = CString('c', 300);
    saved.exportTemplate.use = true;
    saved.currentFolder = "/home/user/Pictures/2010 trip";
    C35mmEquivTable table;
    table.Add("Canon", "Canon EOS 300D DIGITAL", 1.6);
    ASSERT_TRUE(Store().Save(saved, table, m_registry));

    // An empty second table, so its entry can only come from the file.
    C35mmEquivTable loadedTable;
    const CSettingsRecord loaded = Load(loadedTable);
    EXPECT_EQ(loaded.columns, saved.columns);
    EXPECT_EQ(loaded.options, saved.options);
    EXPECT_EQ(loaded.categoryStates, saved.categoryStates);
    EXPECT_EQ(loaded.exportTemplate.tagIds, saved.exportTemplate.tagIds);
    EXPECT_EQ(loaded.exportTemplate.comment, saved.exportTemplate.comment);
    EXPECT_TRUE(loaded.exportTemplate.use);
    EXPECT_EQ(loaded.currentFolder, saved.currentFolder);
    ASSERT_EQ(loadedTable.GetCount(), 1);
    EXPECT_EQ(loadedTable[0].model, "Canon EOS 300D DIGITAL");
}

TEST_F(SettingsStoreTest, ValuesAreStoredAsTheirByteImages)
{
    CSettingsRecord saved;
    saved.columns = {{kFlash, 80}};
    C35mmEquivTable table;
    ASSERT_TRUE(Store().Save(saved, table, m_registry));
    RegKey key;
    ASSERT_EQ(key.Open(m_paths.storeFile), S_OK);
    u32 version = 0;
    EXPECT_EQ(key.QueryDWORDValue("ver", version), S_OK);
    EXPECT_EQ(version, 0x402u);
    std::vector<BYTE> bytes;
    ASSERT_EQ(key.QueryBinaryValue("Set0", bytes), S_OK);
    // Each column takes eight bytes, id then width, lowest byte first: 0x02029209 becomes 09 92 02
    // 02 and 80 becomes 50 00 00 00 in the hex text searched for below.
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x09, 0x92, 0x02, 0x02, 80, 0, 0, 0}));
    // An empty value is still written: Set2 exists with no bytes, and Set5 holds a single 0.
    ASSERT_EQ(key.QueryBinaryValue("Set2", bytes), S_OK);
    EXPECT_TRUE(bytes.empty());
    ASSERT_EQ(key.QueryBinaryValue("Set5", bytes), S_OK);
    EXPECT_EQ(bytes, std::vector<BYTE>{0});
    EXPECT_NE(ReadWholeFile(m_paths.storeFile.GetString()).find("Set0=hex:09920202500000"), std::string::npos);
}

TEST_F(SettingsStoreTest, ValuesOfTheWrongSizeKeepTheirDefaults)
{
    struct Case
    {
        const char* lines;
        std::vector<CColumnSetting> columns;
        COptionsBlock options;
    };
    // The second switch is fitPreview. In the fourth case Set1 differs from the default image only
    // there, which is how this block is reached.
    COptionsBlock fit;
    fit.fitPreview = 1;
    // Columns need a non-zero multiple of eight bytes, so 12 bytes and none both give the
    // defaults. The switches need exactly 32. The 28-byte value has its second switch on, so
    // getting plain defaults shows that it is dropped whole and not read in part.
    const std::vector<Case> cases{
        // 28 bytes: an older layout of the switches.
        {"Set1=hex:01000000010000000100000001000000000000000100000000000000\n", kDefaultColumns, COptionsBlock()},
        {"Set0=hex:090000000000000000000000\n", kDefaultColumns, COptionsBlock()},
        {"Set0=hex:\n", kDefaultColumns, COptionsBlock()},
        {"Set0=hex:0992020250000000\nSet1=hex:0100000001000000010000000100000000000000010000000000000001000000\n",
         {{kFlash, 80}}, fit},
        // Garbage: each value falls back on its own.
        {"Set0=sz:columns\nSet1=hex:01zz\nSet2=dword:5\ncwd=hex:00\n", kDefaultColumns, COptionsBlock()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lines);
        WriteStore(0x402, c.lines);
        C35mmEquivTable table;
        const CSettingsRecord settings = Load(table);
        EXPECT_EQ(settings.columns, c.columns);
        EXPECT_EQ(settings.options, c.options);
        EXPECT_TRUE(settings.categoryStates.empty());
        EXPECT_TRUE(settings.currentFolder.IsEmpty());
    }
}

TEST_F(SettingsStoreTest, AnotherVersionDiscardsEverythingAndTheTableFile)
{
    // An older number, a string, a number without digits and no version at all. The string 1026
    // equals 0x402, but the type is wrong, so it does not count. The columns and folder written
    // next are well formed, so only the version can be the reason they are ignored.
    for (const char* version : {"ver=dword:00000401\n", "ver=sz:1026\n", "ver=dword:\n", ""})
    {
        SCOPED_TRACE(version);
        m_folder.Write("config/Ferncroft/VellumarProDemo.ini",
                       std::string(version) + "Set0=hex:0992020250000000\ncwd=sz:/tmp\n");
        WriteEquivFile();
        C35mmEquivTable table;
        const CSettingsRecord settings = Load(table);
        EXPECT_EQ(settings.columns, kDefaultColumns);
        EXPECT_TRUE(settings.currentFolder.IsEmpty());
        EXPECT_EQ(table.GetCount(), 0);
    }
}

TEST_F(SettingsStoreTest, TheTableFileIsReadWithTheCurrentVersion)
{
    // The version line alone is enough: the table is read even when the store holds no other
    // value.
    WriteStore(0x402, "");
    WriteEquivFile();
    C35mmEquivTable table;
    Load(table);
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_DOUBLE_EQ(table[0].factor, 1.6);
}

TEST_F(SettingsStoreTest, TagTextsAreWrittenAtSaveAndReadAtLoad)
{
    CSettingsRecord settings;
    C35mmEquivTable table;
    // Save lists the registry's tags by path, even with default settings. It also writes the
    // current version, so the Load further down accepts the store.
    ASSERT_TRUE(Store().Save(settings, table, m_registry));
    const std::string texts = ReadWholeFile(m_paths.tagTextsFile.GetString());
    EXPECT_NE(texts.find("/Exif/Photo/Flash"), std::string::npos);

    const std::string edited = m_folder.Write("vellumar.tags",
        "<tags><tag id=\"0x02029209\"><name>/Exif/Photo/Flash</name><title>Blitz</title>"
        "<description>Der Blitz</description></tag></tags>");
    // The node is fetched before Load, and its title is then read through the same pointer:
    // loading changes the registry's existing nodes and does not replace them.
    CTagsRegNode* flash = m_registry.FindNodeByPath("/Exif/Photo/Flash");
    ASSERT_NE(flash, nullptr);
    Load(table);
    EXPECT_EQ(CString(flash->GetTitle()), "Blitz");
}

TEST_F(SettingsStoreTest, NothingIsSavedWhenTheStoreCannotBeCreatedOrWritten)
{
    const std::string blocker = m_folder.Write("blocker", "x");
    // A file where the store's folder should be; a folder where its file should be.
    const std::string folderInTheWay = m_folder.PathOf("config/Ferncroft/VellumarProDemo.ini");
    // A folder of that name lets the parent folder exist while the store itself cannot be written,
    // a later failure than the first case.
    std::filesystem::create_directories(folderInTheWay);
    for (const std::string& store : {blocker + "/store.ini", folderInTheWay})
    {
        SCOPED_TRACE(store);
        m_paths.storeFile = store.c_str();
        CSettingsRecord settings;
        C35mmEquivTable table;
        // Gives the table something to write, so the missing file below comes from the failed
        // store and not from an empty table.
        table.Add("a", "b", 1.0);
        EXPECT_FALSE(Store().Save(settings, table, m_registry));
        EXPECT_FALSE(std::filesystem::exists(m_paths.equivFile.GetString()));
        EXPECT_FALSE(std::filesystem::exists(m_paths.tagTextsFile.GetString()));
    }
}

TEST_F(SettingsStoreTest, LayoutRoundTripsOnlyWithTheCurrentVersion)
{
    CWindowLayout layout;
    // No store exists yet, so there is no version to accept.
    EXPECT_FALSE(Store().LoadLayout(layout));
    CSettingsRecord settings;
    C35mmEquivTable table;
    // Puts the current version into the store, which LoadLayout checks later.
    ASSERT_TRUE(Store().Save(settings, table, m_registry));
    // The negative x must keep its sign in storage, and the text has separators of its own that
    // must not split the value.
    const CWindowLayout saved{-20, 30, 900, 700, 1, "layout2|name=Folders;state=1|"};
    ASSERT_TRUE(Store().SaveLayout(saved));
    ASSERT_TRUE(Store().LoadLayout(layout));
    EXPECT_EQ(layout.x, -20);
    EXPECT_EQ(layout.y, 30);
    EXPECT_EQ(layout.width, 900);
    EXPECT_EQ(layout.height, 700);
    EXPECT_EQ(layout.maximized, 1u);
    EXPECT_EQ(layout.perspective, saved.perspective);

    RegKey key;
    ASSERT_EQ(key.Create(m_paths.storeFile), S_OK);
    key.SetDWORDValue("ver", 0x401);
    // Closed first, so that the changed version is in the file when LoadLayout reads it.
    key.Close();
    EXPECT_FALSE(Store().LoadLayout(layout));
}

TEST(DefaultSettingsPaths, FollowTheConfigFolderAndTheExecutable)
{
    CTempFolder folder;
    ScopedEnv config("XDG_CONFIG_HOME", folder.Path());
    // The dot is in the folder's name and the program has no extension. The suffix must go at the
    // very end, giving "bin.1/vellumar.tags"; cutting at the last dot would give "bin.tags".
    const CString executable = (folder.Path() + "/bin.1/vellumar").c_str();
    std::filesystem::create_directories(folder.PathOf("bin.1"));
    const CSettingsPaths paths = DefaultSettingsPaths(executable);
    EXPECT_EQ(paths.storeFile, (folder.Path() + "/Ferncroft/VellumarProDemo.ini").c_str());
    EXPECT_EQ(paths.equivFile, (folder.Path() + "/Ferncroft/Vellumar Pro/efl.xml").c_str());
    EXPECT_EQ(paths.tagTextsFile, executable + ".tags");
}
