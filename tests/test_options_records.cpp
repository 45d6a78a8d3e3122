/*
 * Checks how the column list is rebuilt from a set of ids and how stored words map to check boxes.
 * ColumnsForIds takes the order from the ids and the widths from the old columns.
 * TakeSwitchForDisplay normalises a stored word in place, and SwitchFromCheck turns a box state
 * back into a word.
 */
#include "OptionsRecords.h"
#include "SettingsSwitches.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(COptionsRecords, ColumnsThatStayKeepTheirWidthsAndNewOnesGetTheDefault)
{
    const std::vector<CColumnSetting> columns = {{0x01010002, 250}, {0x0202829A, 80}, {0x0201010F, 120}};
    EXPECT_EQ(ColumnIdsOf(columns), (std::vector<u32>{0x01010002, 0x0202829A, 0x0201010F}));
    // The result follows the order of the ids: 0x02010110 is new and gets 100, while 0x0202829A is
    // not asked for and drops out.
    const std::vector<CColumnSetting> expected = {{0x0201010F, 120}, {0x02010110, 100}, {0x01010002, 250}};
    EXPECT_EQ(ColumnsForIds(columns, {0x0201010F, 0x02010110, 0x01010002}), expected);
    EXPECT_TRUE(ColumnsForIds(columns, {}).empty());
}

TEST(CSettingsSwitches, TheSixBoxesExchangeWordsOneToSix)
{
    u32 COptionsBlock::* const words[] = {&COptionsBlock::recycleReplacedFiles, &COptionsBlock::fitPreview,
                                          &COptionsBlock::previewFromImage,     &COptionsBlock::createThumbnail,
                                          &COptionsBlock::showSystemTags,       &COptionsBlock::oneFileExchange};
    for (u32 COptionsBlock::*word : words)
    {
        const auto row = std::find_if(kSettingsSwitches.begin(), kSettingsSwitches.end(),
                                      [word](const CSettingsSwitchRow& r) { return r.word == word; });
        EXPECT_NE(row, kSettingsSwitches.end());
    }
    EXPECT_STREQ(kSettingsSwitches[5].text, "Export/Import  to/from single file");
}

TEST(CSettingsSwitches, AWordThatNoCheckBoxHadIsFirstSetToZero)
{
    const struct
    {
        u32 word;
        bool checked;
        u32 after;
    } cases[] = {{0, false, 0}, {1, true, 1}, {2, true, 2}, {3, false, 0}, {5, false, 0}, {0xFFFFFFFF, false, 0}};
    for (const auto& c : cases)
    {
        // A copy is passed because the call rewrites its argument: 5 reads as unchecked and
        // becomes 0, while 2 reads as checked and stays 2.
        u32 word = c.word;
        EXPECT_EQ(TakeSwitchForDisplay(word), c.checked) << c.word;
        EXPECT_EQ(word, c.after) << c.word;
        EXPECT_EQ(SwitchFromCheck(c.checked), c.checked ? 1u : 0u);
    }
}
