/*
 * Checks the model behind a tag choice: an ordered list of chosen tag ids, looked at through one
 * group of the tag library at a time. A test that edits the choice builds a model from the library
 * and a start list, calls ShowGroup to fill Shown, hands TakeSelection one flag per shown tag and
 * compares Chosen, order included. Flags and tags are matched by position, so a flag vector has to
 * be built after the ShowGroup call whose list it describes. Moves and removals use an index into
 * the chosen list instead.
 */
#include "ImageFixture.h"
#include "TagChoiceModel.h"
#include "TagIds.h"

#include <algorithm>
#include <set>

namespace {

class CTagChoiceModelTest : public ImageTest
{
protected:
    // Walks Shown and sets a flag where the id is in selected. The order of selected is lost, so a
    // test can name Model before Make and still expect the library's order.
    static std::vector<bool> Flags(const CTagChoiceModel& model, const std::vector<u32>& selected)
    {
        std::vector<bool> flags;
        for (const u32 id : model.Shown())
            flags.push_back(std::find(selected.begin(), selected.end(), id) != selected.end());
        return flags;
    }

    const u32 m_fileName = IdOf("/File/Main/FileName");
    const u32 m_filePath = IdOf("/File/Main/FilePath");
    const u32 m_make = IdOf("/Exif/Image/Make");
    const u32 m_model = IdOf("/Exif/Image/Model");
    const u32 m_exposure = IdOf("/Exif/Photo/ExposureTime");
    const u32 m_caption = IdOf("/Iptc/Application/Caption");
};

// A subgroup's key is the upper 16 bits of its tags' ids, group number in the high byte: an id of
// the form 0x0201nnnn shifted right by 16 gives this value.
constexpr u32 kExifImage = 0x0201;

} // namespace

TEST_F(CTagChoiceModelTest, GroupsBeginWithAllThenEveryGroupAndSubgroupWithItsKey)
{
    const std::vector<CTagGroupEntry> entries = CTagChoiceModel::GroupEntries(Library());
    // The first three entries are read by index below, so a short list has to stop the test here.
    ASSERT_GT(entries.size(), 60u);
    EXPECT_STREQ(entries[0].text, "All");
    EXPECT_EQ(entries[0].key, 0u);
    EXPECT_STREQ(entries[1].text, "/File");
    EXPECT_EQ(entries[1].key, 1u);
    EXPECT_STREQ(entries[2].text, "/File/Main");
    // Group 1 and subgroup 1 combine to (1 << 8) | 1, which is 0x0101.
    EXPECT_EQ(entries[2].key, 0x0101u);
    const auto exifImage = std::find_if(entries.begin(), entries.end(),
                                        [](const CTagGroupEntry& entry) { return entry.text == "/Exif/Image"; });
    ASSERT_NE(exifImage, entries.end());
    EXPECT_EQ(exifImage->key, kExifImage);
    // Starts behind "All", whose key 0 stands for no single group or subgroup.
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_TRUE(IsGroupNumber(entries[i].key) || IsGroupKey(entries[i].key)) << entries[i].text.GetString();
}

// Every group: the tags shown are its own, each id once, and taking back the
// selection the model shows changes nothing (OK without changes keeps the ids).
TEST_F(CTagChoiceModelTest, EveryGroupShowsItsOwnTagsOnceAndKeepsTheChoiceAsItIs)
{
    // Deliberately not in id order and spread over several groups, so a model that sorted or
    // regrouped the choice would be noticed.
    const std::vector<u32> chosen = {m_exposure, m_fileName, m_caption, m_make};
    // One model serves every group in turn, so a change made under one group would still show
    // under the next.
    CTagChoiceModel model(Library(), chosen);
    for (const CTagGroupEntry& entry : CTagChoiceModel::GroupEntries(Library()))
    {
        SCOPED_TRACE(entry.text.GetString());
        model.ShowGroup(entry.key);
        std::set<u32> seen;
        for (const u32 id : model.Shown())
        {
            EXPECT_TRUE(seen.insert(id).second) << std::hex << id;
            EXPECT_TRUE(IsTagId(id));
            // Works the key out from the id: FileName, 0x01010002, gives 0x0101 under /File/Main
            // and 0x01 under /File. Under "All" the expected value is 0, which equals the key
            // whatever the id is.
            const u32 expected = IsGroupKey(entry.key) ? id >> 16 : entry.key != 0 ? id >> 24 : 0;
            EXPECT_EQ(expected, entry.key) << std::hex << id;
        }
        // The flags cover the shown tags only; the chosen tags of other groups must keep their
        // places as well.
        model.TakeSelection(model.ShownSelection());
        EXPECT_EQ(model.Chosen(), chosen);
    }
}

TEST_F(CTagChoiceModelTest, DeselectingAllInASubgroupRemovesOnlyThatSubgroupsTags)
{
    CTagChoiceModel model(Library(), {m_fileName, m_make, m_exposure, m_model});
    model.ShowGroup(kExifImage);
    // All flags false deselects Make and Model. FileName and ExposureTime are not shown under
    // /Exif/Image, so they stay, in their old order.
    model.TakeSelection(std::vector<bool>(model.Shown().size(), false));
    EXPECT_EQ(model.Chosen(), (std::vector<u32>{m_fileName, m_exposure}));
}

TEST_F(CTagChoiceModelTest, NewTagsJoinAtTheEndInTheTagListsOrder)
{
    CTagChoiceModel model(Library(), {m_exposure});
    model.ShowGroup(kExifImage);
    // Model is named first here, yet Make has to join first: the position in Shown decides.
    model.TakeSelection(Flags(model, {m_model, m_make}));
    const size_t makeAt = std::find(model.Shown().begin(), model.Shown().end(), m_make) - model.Shown().begin();
    const size_t modelAt = std::find(model.Shown().begin(), model.Shown().end(), m_model) - model.Shown().begin();
    // Confirms that the library lists Make before Model, on which the order expected below rests.
    ASSERT_LT(makeAt, modelAt);
    EXPECT_EQ(model.Chosen(), (std::vector<u32>{m_exposure, m_make, m_model}));
}

TEST_F(CTagChoiceModelTest, ARemovedTagStaysRemovedWhenAnotherIsSelected)
{
    CTagChoiceModel model(Library(), {m_make, m_model});
    model.ShowGroup(kExifImage);
    // The index counts in the chosen list, not in the shown one: 0 is Make, which leaves Model
    // alone.
    model.Remove(0);
    // The tag list now shows Make unselected; the user selects another tag as well.
    std::vector<bool> flags = model.ShownSelection();
    const size_t artistAt = std::find(model.Shown().begin(), model.Shown().end(), IdOf("/Exif/Image/Artist")) -
                                    model.Shown().begin();
    // A failed find gives the size of the list, so this check keeps the write below inside the
    // flags.
    ASSERT_LT(artistAt, flags.size());
    flags[artistAt] = true;
    model.TakeSelection(flags);
    EXPECT_EQ(model.Chosen(), (std::vector<u32>{m_model, IdOf("/Exif/Image/Artist")}));
}

TEST_F(CTagChoiceModelTest, MovesStopAtTheEndsAndOutOfRange)
{
    struct Case
    {
        const char* what;
        int index;
        bool up;
        int expectedIndex;
        // Positions in the starting list, not tag ids: {0, 2, 1} means FileName, Model, Make.
        std::vector<int> expectedOrder;
    };
    // A move returns the index at which the tag now stands, so that a caller can keep it selected:
    // moving 2 up gives 1 and the order {0, 2, 1}. Where no move is possible, the index comes back
    // unchanged, even -1 or 3 for a list of three.
    const Case cases[] = {
        {"up from the first", 0, true, 0, {0, 1, 2}},
        {"down from the last", 2, false, 2, {0, 1, 2}},
        {"up from the last", 2, true, 1, {0, 2, 1}},
        {"down from the first", 0, false, 1, {1, 0, 2}},
        {"no selection up", -1, true, -1, {0, 1, 2}},
        {"no selection down", -1, false, -1, {0, 1, 2}},
        {"past the end", 3, true, 3, {0, 1, 2}},
    };
    const std::vector<u32> ids = {m_fileName, m_make, m_model};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new model for each case, so no case starts from the order an earlier one left.
        CTagChoiceModel model(Library(), ids);
        EXPECT_EQ(c.up ? model.MoveUp(c.index) : model.MoveDown(c.index), c.expectedIndex);
        std::vector<u32> expected;
        for (const int i : c.expectedOrder)
            expected.push_back(ids[static_cast<size_t>(i)]);
        EXPECT_EQ(model.Chosen(), expected);
    }
}

TEST_F(CTagChoiceModelTest, TheKeptTagIsNeverDeselectedAndStandsFirstOnce)
{
    // The third argument is the kept tag. It stands in the start list twice and not in front, so
    // PutKeptFirst has to both move it and drop the duplicate, without disturbing Make and Model.
    CTagChoiceModel model(Library(), {m_make, m_filePath, m_model, m_filePath}, m_filePath);
    model.PutKeptFirst();
    EXPECT_EQ(model.Chosen(), (std::vector<u32>{m_filePath, m_make, m_model}));
    // The key 0x0101 is /File/Main, the subgroup of the kept tag, so the false flags below do ask
    // for its removal.
    model.ShowGroup(0x0101);
    model.TakeSelection(std::vector<bool>(model.Shown().size(), false));
    EXPECT_EQ(model.Chosen(), (std::vector<u32>{m_filePath, m_make, m_model}));
    // The kept tag is added even when nothing was chosen.
    CTagChoiceModel empty(Library(), {}, m_filePath);
    empty.PutKeptFirst();
    EXPECT_EQ(empty.Chosen(), (std::vector<u32>{m_filePath}));
}

TEST_F(CTagChoiceModelTest, TitlesComeFromTheLibrary)
{
    CTagChoiceModel model(Library(), {});
    CString title;
    Library().TagTitle(title, m_make);
    EXPECT_EQ(model.Title(m_make), title);
    // Without this, two empty titles would satisfy the comparison above.
    EXPECT_FALSE(title.IsEmpty());
}
