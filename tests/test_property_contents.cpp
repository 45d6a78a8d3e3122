/*
 * Checks what the property pane shows for a picture: its tabs, the rows of a tab, the tab to
 * select, the remembered collapsed categories and the texts for the selected row. Metadata is read
 * from fixture files or put together by hand, and a CPropertyContents built from the library and
 * three settings members turns it into tabs and rows. For whole folders of fixtures the expected
 * rows are worked out a second time, directly from the metadata set, and compared one by one. The
 * library is shared by all tests of the suite, while options, columns and category states start
 * afresh in each test.
 */
#include "PropertyContents.h"

#include "FixtureFiles.h"
#include "ImiImage.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "ImiVarXmp.h"
#include "SettingsStore.h"
#include "TagIds.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

class PropertyContentsTest : public ::testing::Test
{
protected:
    // One library serves the whole suite. It exists before the first test and goes after the last,
    // so tests must not leave changes in it.
    static void SetUpTestSuite() { s_library = new CImiLibrary(); }
    static void TearDownTestSuite()
    {
        delete s_library;
        s_library = nullptr;
    }

    static CImiLibrary& Library() { return *s_library; }

    // Builds a new object on each call, so a change to the options, columns or states counts from
    // the next call on.
    CPropertyContents Contents() const { return CPropertyContents(*s_library, m_options, m_columns, m_states); }

    // The metadata of a fixture as the focus reads it; null when the file cannot be opened.
    static CImiPtr<CImiMetadata> MetadataOf(const std::string& folder, const std::string& name)
    {
        CImiPtr<CImiImage> image;
        Library().OpenImage(image, FixturePath(folder, name).c_str());
        // A failed opening is recognised by the pointer staying null; callers skip the file or
        // test for null.
        if (!image)
            return nullptr;
        // The metadata has to be read before it is fetched. The returned pointer keeps the set
        // alive after the image is closed and released.
        image->ReadMetadata();
        CImiPtr<CImiMetadata> metadata;
        image->GetMetadata(&metadata);
        image->Close();
        return metadata;
    }

    // What a group tab must show, straight from the set: each subgroup in order
    // of first occurrence, then its items in set order, filtered by shown.
    template <typename Shown>
    static std::vector<CPropertyRow> ExpectedRows(CImiMetadata& metadata, u32 group, Shown shown)
    {
        // First pass: collects the subgroup keys of this group, each once, in the order they first
        // occur. The group is the top byte of the tag id. The linear search is enough for the few
        // keys a file has.
        std::vector<u32> keys;
        for (auto at = metadata.GetFirstPosition(0); at; metadata.GetNextPosition(at, 0))
        {
            const CImiMetadataItem& item = metadata.GetAt(at);
            if (item.GetTagId() >> 24 == group &&
                std::find(keys.begin(), keys.end(), item.GetGroupKey()) == keys.end())
                keys.push_back(item.GetGroupKey());
        }
        std::vector<CPropertyRow> rows;
        for (const u32 key : keys)
        {
            // The category row is added before its items are filtered, so a subgroup whose items
            // are all hidden still shows its heading.
            CPropertyRow category;
            category.isCategory = true;
            category.itemData = key;
            Library().TagTitle(category.name, key);
            rows.push_back(category);
            // Second pass: walks only the items of one subgroup. Position calls take the key as 16
            // bits, whereas 0 in the first pass walks the whole set.
            for (auto at = metadata.GetFirstPosition(static_cast<u16>(key)); at;
                 metadata.GetNextPosition(at, static_cast<u16>(key)))
            {
                const CImiMetadataItem& item = metadata.GetAt(at);
                if (!shown(item.GetTagId()))
                    continue;
                CPropertyRow row;
                row.itemData = item.GetTagId();
                Library().TagTitle(row.name, row.itemData);
                // This literal has to match the library's title letter for letter, including its
                // spelling. Items with that title are told apart by the name stored with them.
                if (row.name == "XMP_UNKOWN_TAG")
                    row.name = item.GetText();
                Library().ValueToText(row.value, row.itemData, item.GetValue());
                rows.push_back(row);
            }
        }
        return rows;
    }

    static void ExpectSameRows(const std::vector<CPropertyRow>& actual, const std::vector<CPropertyRow>& expected)
    {
        // Equal sizes are asserted first, because the loop indexes both lists. The collapsed flag
        // is left out of the comparison, as ExpectedRows does not fill it in.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(actual[i].isCategory, expected[i].isCategory);
            EXPECT_EQ(actual[i].itemData, expected[i].itemData);
            EXPECT_EQ(actual[i].name, expected[i].name);
            EXPECT_EQ(actual[i].value, expected[i].value);
        }
    }

    bool IsHiddenWithoutSystemTags(u32 tagId) const
    {
        // Hidden are tags the catalogue does not know and known ones flagged as system tags.
        // Asking for the flags only makes sense once the tag is known.
        return !Library().IsKnownTag(tagId) || (Library().TagFlags(tagId) & IMI_TAG_SYSTEM) != 0;
    }

    // Static because SetUpTestSuite runs without a test object; the three members below belong to
    // a single test.
    static CImiLibrary* s_library;
    COptionsBlock m_options;
    std::vector<CColumnSetting> m_columns;
    std::vector<CCategoryState> m_states;
};

CImiLibrary* PropertyContentsTest::s_library = nullptr;

// Reduces tabs to their group numbers, so that a whole order can be compared in one expectation.
std::vector<u32> GroupsOf(const std::vector<CPropertyTab>& tabs)
{
    std::vector<u32> groups;
    for (const CPropertyTab& tab : tabs)
        groups.push_back(tab.group);
    return groups;
}

} // namespace

TEST_F(PropertyContentsTest, EveryFixtureShowsOneTabPerGroupInTheOrderTheGroupsOccur)
{
    size_t files = 0;
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        CImiPtr<CImiMetadata> metadata = MetadataOf("images", name);
        if (!metadata)
            continue;
        // Counts only files that could be opened, so that the test cannot pass by skipping
        // everything.
        ++files;
        std::vector<u32> expected;
        for (auto at = metadata->GetFirstPosition(0); at; metadata->GetNextPosition(at, 0))
        {
            const u32 group = metadata->GetAt(at).GetTagId() >> 24;
            // Items of group 0 belong to no tab. Groups met in the order File, File, Exif, File
            // give the tabs File, Exif.
            if (group != 0 && std::find(expected.begin(), expected.end(), group) == expected.end())
                expected.push_back(group);
        }
        const std::vector<CPropertyTab> tabs = Contents().Tabs(metadata.Get());
        EXPECT_EQ(GroupsOf(tabs), expected);
        for (const CPropertyTab& tab : tabs)
        {
            CString title;
            Library().TagTitle(title, tab.group);
            EXPECT_EQ(tab.title, title);
        }
        // Every file has its File values first.
        ASSERT_FALSE(tabs.empty());
        EXPECT_EQ(tabs.front().title, "File");
    }
    // At most two of the fixtures may fail to open.
    EXPECT_GE(files, FixtureNames("images").size() - 2);
}

TEST_F(PropertyContentsTest, TheTabLastChosenIsSelectedWhenTheFileHasIt)
{
    // One file with all four groups and one with only the first two, so the same remembered group
    // can be present in one and absent in the other.
    CImiPtr<CImiMetadata> all = MetadataOf("images", "iptc-psAPP13-wIPTCmid.jpg");
    CImiPtr<CImiMetadata> exifOnly = MetadataOf("images", "exiv2-nikon-d70.jpg");
    ASSERT_TRUE(all && exifOnly);
    const std::vector<CPropertyTab> four = Contents().Tabs(all.Get());
    EXPECT_EQ(GroupsOf(four), (std::vector<u32>{IMI_GROUP_FILE, IMI_GROUP_EXIF, IMI_GROUP_IPTC, IMI_GROUP_XMP}));
    const std::vector<CPropertyTab> two = Contents().Tabs(exifOnly.Get());
    EXPECT_EQ(GroupsOf(two), (std::vector<u32>{IMI_GROUP_FILE, IMI_GROUP_EXIF}));
    // The result is an index into the tabs: File 0, Exif 1, Iptc 2, Xmp 3.
    EXPECT_EQ(CPropertyContents::TabToSelect(four, IMI_GROUP_XMP), 3u);
    EXPECT_EQ(CPropertyContents::TabToSelect(two, IMI_GROUP_EXIF), 1u);
    // A group the file lacks, or "Custom", opens on the first tab.
    EXPECT_EQ(CPropertyContents::TabToSelect(two, IMI_GROUP_XMP), 0u);
    EXPECT_EQ(CPropertyContents::TabToSelect(four, kCustomTabGroup), 0u);
    // Without tabs the answer is 0 as well, so a caller has to check that there is a tab before
    // using it as an index.
    EXPECT_EQ(CPropertyContents::TabToSelect({}, IMI_GROUP_XMP), 0u);
}

TEST_F(PropertyContentsTest, EveryTagOfEveryFixtureHasItsRowWhenSystemTagsAreShown)
{
    m_options.showSystemTags = 1;
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        CImiPtr<CImiMetadata> metadata = MetadataOf("images", name);
        if (!metadata)
            continue;
        size_t tagRows = 0;
        for (const CPropertyTab& tab : Contents().Tabs(metadata.Get()))
        {
            SCOPED_TRACE(tab.title.GetString());
            const std::vector<CPropertyRow> rows = Contents().Rows(metadata.Get(), tab.group);
            // The filter lets everything through, so this compares the complete contents of the
            // tab in order.
            ExpectSameRows(rows, ExpectedRows(*metadata, tab.group, [](u32) { return true; }));
            // Headings are not tags and would spoil the sum compared below.
            tagRows += static_cast<size_t>(std::count_if(rows.begin(), rows.end(),
                                                         [](const CPropertyRow& row) { return !row.isCategory; }));
        }
        // Nothing is lost but the items no group takes (XMP of schemas the catalogue lacks).
        EXPECT_EQ(tagRows, metadata->GetCount(IMI_GROUP_FILE) + metadata->GetCount(IMI_GROUP_EXIF) +
                               metadata->GetCount(IMI_GROUP_IPTC) + metadata->GetCount(IMI_GROUP_XMP));
    }
}

TEST_F(PropertyContentsTest, WithoutTheSwitchSystemAndUnknownTagsAreHidden)
{
    // The options stay as they are constructed here, which is the state without the switch.
    size_t hidden = 0;
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        CImiPtr<CImiMetadata> metadata = MetadataOf("images", name);
        if (!metadata)
            continue;
        for (const CPropertyTab& tab : Contents().Tabs(metadata.Get()))
        {
            SCOPED_TRACE(tab.title.GetString());
            // The expected rows apply the filter to items only, so headings stay even above an
            // emptied subgroup.
            ExpectSameRows(Contents().Rows(metadata.Get(), tab.group),
                           ExpectedRows(*metadata, tab.group,
                                        [this](u32 tagId) { return !IsHiddenWithoutSystemTags(tagId); }));
        }
        // Counts hidden items over the whole set, independent of the rows built above.
        for (auto at = metadata->GetFirstPosition(0); at; metadata->GetNextPosition(at, 0))
            hidden += IsHiddenWithoutSystemTags(metadata->GetAt(at).GetTagId()) ? 1 : 0;
    }
    // The fixtures hold both kinds, so the filter was tried.
    EXPECT_GT(hidden, 10u);
}

TEST_F(PropertyContentsTest, AnXmpPropertyTheCatalogueLacksShowsUnderItsOwnName)
{
    CImiPtr<CImiMetadata> metadata(new CImiMetadata());
    // The Dublin Core schema with a property name outside its set.
    const u32 unknown = MakeTagId(IMI_GROUP_XMP, 1, 0xFFFF);
    // A precondition: if the catalogue ever gained this id, the test would no longer cover an
    // unknown property.
    ASSERT_EQ(Library().TagNodeById(unknown), nullptr);
    CImiPtr<CImiVar> value(new CImiVarXmpText());
    ASSERT_TRUE(value->FromString("a value", 0));
    // The name travels as the text of the item, since the id 0xFFFF says nothing about which
    // property it is.
    metadata->AddItem(unknown, value).SetText("strangeProperty");
    // The switch makes no difference to this property: both rounds give the heading and one row.
    for (const u32 shown : {0u, 1u})
    {
        m_options.showSystemTags = shown;
        const std::vector<CPropertyRow> rows = Contents().Rows(metadata.Get(), IMI_GROUP_XMP);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_TRUE(rows[0].isCategory);
        EXPECT_EQ(rows[0].itemData, MakeGroupKey(IMI_GROUP_XMP, 1));
        EXPECT_EQ(rows[1].name, "strangeProperty");
        EXPECT_EQ(rows[1].value, "a value");
        EXPECT_EQ(rows[1].itemData, unknown);
    }
}

TEST_F(PropertyContentsTest, AnXmpPropertyOfASchemaTheCatalogueLacksShowsUnderItsPrefixedName)
{
    CImiPtr<CImiMetadata> metadata(new CImiMetadata());
    // The reader's id for a schema outside the catalogue: the XMP group's subgroup 0.
    const u32 outside = MakeTagId(IMI_GROUP_XMP, 0, 0xFFFF);
    CImiPtr<CImiVar> value(new CImiVarXmpText());
    ASSERT_TRUE(value->FromString("1", 0));
    metadata->AddItem(outside, value).SetText("photomechanic:ColorClass");
    m_options.showSystemTags = 1;
    const std::vector<CPropertyTab> tabs = Contents().Tabs(metadata.Get());
    // Subgroup 0 still belongs to the XMP group, so the item gets an ordinary XMP tab.
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].group, IMI_GROUP_XMP);
    const std::vector<CPropertyRow> rows = Contents().Rows(metadata.Get(), IMI_GROUP_XMP);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].isCategory);
    EXPECT_EQ(rows[0].itemData, MakeGroupKey(IMI_GROUP_XMP, 0));
    // The name keeps its prefix, which is all that tells the schema when the catalogue has no
    // subgroup for it.
    EXPECT_EQ(rows[1].name, "photomechanic:ColorClass");
    EXPECT_EQ(rows[1].value, "1");
}

TEST_F(PropertyContentsTest, CustomShowsOneRowPerColumnTheFileHasInColumnOrder)
{
    // With this option the tabs by group give way to a single one filled from m_columns.
    m_options.selectedTagsOnly = 1;
    const char* paths[] = {"/File/Main/FileName", "/Iptc/Application/Caption", "/Exif/Photo/FNumber",
                           "/Exif/Image/Make", "/Exif/Photo/SubjectDistance"};
    for (const char* path : paths)
        m_columns.push_back({Library().TagIdFromPath(path), kDefaultColumnWidth});
    CImiPtr<CImiMetadata> metadata = MetadataOf("images", "exiv2-nikon-d70.jpg");
    ASSERT_TRUE(metadata);
    // Works out the expected tags from the file itself: GetValue leaves the pointer null for a tag
    // the file does not have, and such a column gets no row.
    std::vector<u32> expected;
    for (const CColumnSetting& column : m_columns)
    {
        CImiPtr<CImiVar> value;
        metadata->GetValue(value, column.tagId);
        if (value)
            expected.push_back(column.tagId);
    }
    // Guards the test's own premise: some columns must be present and some absent, or leaving out
    // would go untested. The caption is one of the absent ones, as this file has only File and
    // Exif groups.
    ASSERT_EQ(expected.size(), 3u) << "the sample lacks two of the five tags";

    const std::vector<CPropertyTab> tabs = Contents().Tabs(metadata.Get());
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].title, "Custom");
    EXPECT_EQ(tabs[0].group, kCustomTabGroup);
    const std::vector<CPropertyRow> rows = Contents().Rows(metadata.Get(), kCustomTabGroup);
    // The sizes have to agree before the loop, which indexes expected by row.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        CImiPtr<CImiVar> value;
        metadata->GetValue(value, expected[i]);
        CString title;
        CString text;
        Library().TagTitle(title, expected[i]);
        Library().ValueToText(text, expected[i], value);
        // The rows follow each other without headings, although they come from different groups.
        EXPECT_FALSE(rows[i].isCategory);
        EXPECT_EQ(rows[i].itemData, expected[i]);
        EXPECT_EQ(rows[i].name, title);
        EXPECT_EQ(rows[i].value, text);
    }
    // A file opened without a metadata set still gets its "Custom" tab, and no rows.
    EXPECT_EQ(Contents().Tabs(nullptr).size(), 1u);
    EXPECT_TRUE(Contents().Rows(nullptr, kCustomTabGroup).empty());
}

TEST_F(PropertyContentsTest, NoMetadataSetGivesNoTabsAndNoRows)
{
    // Without the option for selected tags, no metadata means no tab at all, unlike the "Custom"
    // case. A null pointer and an empty set are treated alike.
    EXPECT_TRUE(Contents().Tabs(nullptr).empty());
    EXPECT_TRUE(Contents().Rows(nullptr, IMI_GROUP_EXIF).empty());
    CImiPtr<CImiMetadata> empty(new CImiMetadata());
    EXPECT_TRUE(Contents().Tabs(empty.Get()).empty());
    EXPECT_TRUE(Contents().Rows(empty.Get(), IMI_GROUP_EXIF).empty());
}

TEST_F(PropertyContentsTest, ACategoryCollapsedOnceStaysCollapsedUntilExpanded)
{
    const u32 photo = MakeGroupKey(IMI_GROUP_EXIF, 2);
    CImiPtr<CImiMetadata> metadata = MetadataOf("images", "exiv2-canon-eos-300d.jpg");
    ASSERT_TRUE(metadata);
    // Looks up the flag in freshly built rows, so each call shows what the current m_states lead
    // to. A category that is not there counts as a failure instead of passing for an expanded one.
    const auto collapsedOf = [&](u32 key) {
        for (const CPropertyRow& row : Contents().Rows(metadata.Get(), IMI_GROUP_EXIF))
            if (row.isCategory && row.itemData == key)
                return row.collapsed;
        ADD_FAILURE() << "no category " << key;
        return false;
    };
    // A category without a record is expanded.
    EXPECT_FALSE(collapsedOf(photo));

    CPropertyContents::RecordCategoryState(m_states, photo, true);
    // The first change adds a record, with 1 for collapsed.
    EXPECT_EQ(m_states, (std::vector<CCategoryState>{{photo, 1}}));
    EXPECT_TRUE(collapsedOf(photo));
    EXPECT_FALSE(collapsedOf(MakeGroupKey(IMI_GROUP_EXIF, 1)));

    // Expanding keeps the record, with 0; another key gets a record of its own.
    CPropertyContents::RecordCategoryState(m_states, photo, false);
    CPropertyContents::RecordCategoryState(m_states, MakeGroupKey(IMI_GROUP_EXIF, 1), true);
    // The record of the first key is changed in place and keeps its position; the new key is added
    // at the end.
    EXPECT_EQ(m_states, (std::vector<CCategoryState>{{photo, 0}, {MakeGroupKey(IMI_GROUP_EXIF, 1), 1}}));
    EXPECT_FALSE(collapsedOf(photo));
    // Only the first record of a key counts, as the stored list may hold more.
    m_states.insert(m_states.begin(), {photo, 1});
    // The list now holds 1 and then 0 for the same key, and the 1 in front wins.
    EXPECT_TRUE(collapsedOf(photo));
    // Must change the record in front. Writing to the later one would leave the category
    // collapsed, since lookups stop at the first.
    CPropertyContents::RecordCategoryState(m_states, photo, false);
    EXPECT_FALSE(collapsedOf(photo));
}

TEST_F(PropertyContentsTest, TheSelectedRowShowsTheNameAndDescriptionOfItsTagOrSubgroup)
{
    const u32 focalLength = Library().TagIdFromPath("/Exif/Photo/FocalLength");
    CString description;
    Library().TagDescription(description, focalLength);
    // With an empty description, the cases below could not tell a found text from none.
    ASSERT_FALSE(description.IsEmpty());
    CString subgroupDescription;
    Library().TagDescription(subgroupDescription, MakeGroupKey(IMI_GROUP_EXIF, 2));

    struct Case
    {
        u32 itemData;
        const char* rowName;
        bool hasImage;
        CString title;
        CString description;
    };
    const Case cases[] = {
        // The tag's name, not the title the row shows.
        {focalLength, "Focal Length", true, "FocalLength", description},
        {MakeGroupKey(IMI_GROUP_EXIF, 2), "Photo", true, "Photo", subgroupDescription},
        // Without a current image, or without item data, only the row's own name.
        {focalLength, "Focal Length", false, "Focal Length", ""},
        {0, "Row", true, "Row", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rowName);
        // Both outputs start with old text, so a case that expects an empty description proves
        // that it was cleared and not just left alone.
        CString title = "stale";
        CString text = "stale";
        // The item data decides what is looked up, a tag id or a subgroup key; the row name is the
        // fallback.
        Contents().SelectionTexts(c.itemData, c.rowName, c.hasImage, title, text);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(text, c.description);
    }
}

TEST_F(PropertyContentsTest, HostileFilesGiveTabsAndRowsWithoutACrash)
{
    m_options.showSystemTags = 1;
    for (const std::string& name : FixtureNames("bad"))
    {
        SCOPED_TRACE(name);
        CImiPtr<CImiMetadata> metadata = MetadataOf("bad", name);
        // The pointer is not tested here, unlike in the loops above: a file that cannot be opened
        // passes null on purpose, which gives no tabs and ends the loop.
        for (const CPropertyTab& tab : Contents().Tabs(metadata.Get()))
            for (const CPropertyRow& row : Contents().Rows(metadata.Get(), tab.group))
                EXPECT_FALSE(row.name.IsEmpty());
    }
}
