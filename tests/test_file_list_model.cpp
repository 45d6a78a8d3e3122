/*
 * Checks the model behind a list of files: building columns from settings and the tag library,
 * ordering rows, giving cell text and making entries from metadata, plus the placing of a preview
 * bitmap. The column tests fill m_columns first, then call RebuildColumns and only then add rows.
 * A row holds one value for each setting, while Sort, Insert and GetCellText are given the number
 * of a visible column, and the two differ once a setting has no column. Insert has to agree with
 * Sort on the order, including where equal rows go.
 */
#include "FileListModel.h"

#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "PreviewGeometry.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A value of one number, ordered by it.
class CTestNumber : public CImiVar
{
    IMI_DECLARE_CLASS();

public:
    explicit CTestNumber(u32 number, u16 type = IMI_TYPE_ULONG) : CImiVar(type), m_number(number) {}

    BOOL IsValid() const override { return TRUE; }
    // The clone keeps the type as well as the number.
    CImiPtr<CImiVar> Clone() const override { return new CTestNumber(m_number, GetType()); }
    void CopyTo(CImiPtr<CImiVar>& target) const override { target = Clone(); }
    i32 GetCount() const override { return 1; }
    i32 GetRawSize() const override { return 4; }
    i32 Compare(const CImiVar& other) const override
    {
        u32 number = 0;
        // The 0 is what gets compared if the other value does not supply a number.
        other.GetULong(&number, 0);
        // Compared rather than subtracted, because the numbers are unsigned: 1 - 2 would wrap to
        // 4294967295 and look greater.
        return m_number < number ? -1 : (m_number > number ? 1 : 0);
    }
    BOOL GetULong(u32* out, i32) const override
    {
        *out = m_number;
        return TRUE;
    }
    BOOL SetULong(u32 value, i32) override
    {
        m_number = value;
        return TRUE;
    }
    // Raw bytes and text input are refused, as the values here are made from numbers alone.
    BOOL ReadRaw(const BYTE*, i32, i32, i32) override { return FALSE; }
    BOOL WriteRaw(BYTE*, i32, i32) const override { return FALSE; }
    BOOL ToString(CString& out, i32) const override
    {
        out.Format("%u", m_number);
        return TRUE;
    }
    BOOL FromString(const CString&, i32) override { return FALSE; }
    BOOL ToShortString(CString& out) const override { return ToString(out, 0); }

private:
    u32 m_number;
};

IMI_IMPLEMENT_CLASS(CTestNumber, CImiVar)

class FileListModelTest : public ::testing::Test
{
protected:
    // One library serves the whole suite and is deleted after its last test, so tests must not
    // change it in ways others would notice.
    static void SetUpTestSuite() { s_library = new CImiLibrary(); }
    static void TearDownTestSuite()
    {
        delete s_library;
        s_library = nullptr;
    }

    u32 Id(const char* path) const { return s_library->TagIdFromPath(path); }

    // A row whose value for every column is numbers[k], none for a negative number.
    static std::unique_ptr<CFileEntry> Row(const char* name, const std::vector<int>& numbers)
    {
        auto entry = std::make_unique<CFileEntry>();
        entry->folder = CShellFolder::OfPath("/photos");
        entry->child = CItemIDList::OfItem(name);
        // A missing value still pushes a null pointer, so each later value keeps the position of
        // its setting.
        for (const int number : numbers)
            entry->values.push_back(number < 0 ? nullptr : CImiPtr<CImiVar>(new CTestNumber(static_cast<u32>(number))));
        return entry;
    }
    void AddRow(const char* name, const std::vector<int>& numbers) { m_model.Append(Row(name, numbers)); }

    std::vector<CString> Order() const
    {
        std::vector<CString> names;
        for (int row = 0; row < m_model.GetRowCount(); ++row)
            names.push_back(m_model.GetEntryAt(row)->child.GetItemName(0));
        return names;
    }

    static CImiLibrary* s_library;
    // The model works on this vector through its address, and StoreColumnWidth writes into it. It
    // is declared first so that it outlives the model.
    std::vector<CColumnSetting> m_columns;
    CFileListModel m_model{&m_columns};
};

CImiLibrary* FileListModelTest::s_library = nullptr;

} // namespace

TEST_F(FileListModelTest, ColumnsAlignNumbersRightAndEnumsLeft)
{
    m_columns = {{Id("/File/Main/FileName"), 100}, {Id("/Exif/Photo/FocalLength"), 120}, {Id("/Exif/Photo/Flash"), 80},
                 {Id("/Exif/Image/ImageWidth"), 100}};
    m_model.RebuildColumns(*s_library);
    ASSERT_EQ(m_model.GetColumnCount(), 4);
    EXPECT_FALSE(m_model.GetColumn(0).alignRight);
    EXPECT_TRUE(m_model.GetColumn(1).alignRight);
    EXPECT_FALSE(m_model.GetColumn(2).alignRight);
    // The setting is an index into m_columns. Here it equals the column number because all four
    // tags are known.
    EXPECT_EQ(m_model.GetColumn(1).setting, 1u);
    CString title;
    s_library->TagTitle(title, Id("/Exif/Photo/FocalLength"));
    EXPECT_EQ(m_model.GetColumn(1).title, title);
}

TEST_F(FileListModelTest, AnUnknownTagGetsNoColumnAndTheOthersKeepTheirSetting)
{
    // The middle setting has a tag the library does not know, so three settings give two columns,
    // and visible column 1 belongs to setting 2.
    m_columns = {{Id("/File/Main/FileName"), 100}, {0x05010001, 50}, {Id("/Exif/Photo/Flash"), 80}};
    m_model.RebuildColumns(*s_library);
    ASSERT_EQ(m_model.GetColumnCount(), 2);
    EXPECT_EQ(m_model.GetColumn(1).setting, 2u);
    m_model.StoreColumnWidth(1, 140);
    // The width must land in the setting behind the column. Using the column number as the index
    // would overwrite the 50 of the unknown tag.
    EXPECT_EQ(m_columns[2].width, 140u);
    EXPECT_EQ(m_columns[1].width, 50u);
    // The values are chosen to tell the two indexes apart. By setting 2, 7 against 3 puts b.jpg
    // first; by index 1, 1 against 2 would put a.jpg first.
    AddRow("a.jpg", {-1, 1, 7});
    AddRow("b.jpg", {-1, 2, 3});
    m_model.Sort(1, false);
    EXPECT_EQ(Order(), (std::vector<CString>{"b.jpg", "a.jpg"}));
}

TEST_F(FileListModelTest, SortComparesValuesWithMissingOnesFirstAscending)
{
    m_columns = {{Id("/Exif/Photo/ISOSpeedRatings"), 100}};
    m_model.RebuildColumns(*s_library);
    AddRow("n1", {-1});
    AddRow("800", {800});
    AddRow("100", {100});
    AddRow("n2", {-1});
    AddRow("1600", {1600});
    AddRow("100b", {100});
    m_model.Sort(0, false);
    // Text order would put "1600" before "800".
    EXPECT_EQ(Order(), (std::vector<CString>{"n1", "n2", "100", "100b", "800", "1600"}));
    m_model.Sort(0, true);
    // Descending is not the ascending list reversed. Only the values turn round, while equal rows
    // keep the order they were added in: "100" stays before "100b" and "n1" before "n2".
    EXPECT_EQ(Order(), (std::vector<CString>{"1600", "800", "100", "100b", "n1", "n2"}));
}

TEST_F(FileListModelTest, ARowInsertedIntoASortedListTakesItsPlaceAfterItsEquals)
{
    m_columns = {{Id("/Exif/Photo/ISOSpeedRatings"), 100}};
    m_model.RebuildColumns(*s_library);
    for (const bool descending : {false, true})
    {
        SCOPED_TRACE(descending);
        // Removes the rows of the previous direction but keeps the columns, so they need no
        // rebuilding.
        m_model.Clear();
        AddRow("100", {100});
        AddRow("n1", {-1});
        AddRow("800", {800});
        // Insert places a row into an order that already holds, so the list is sorted first by the
        // same column and direction.
        m_model.Sort(0, descending);
        const struct
        {
            const char* name;
            int number;
        } arrivals[] = {{"1600", 1600}, {"100b", 100}, {"n2", -1}, {"50", 50}};
        for (const auto& arrival : arrivals)
        {
            const int row = m_model.Insert(Row(arrival.name, {arrival.number}), 0, descending);
            // Checks the returned row number on its own, since the list could be in the right
            // order while the number points elsewhere.
            EXPECT_EQ(m_model.GetEntryAt(row)->child.GetItemName(0), arrival.name);
        }
        // Each arrival tests a different place: 1600 goes to one end, 100b right after its equal
        // 100, n2 after n1 and 50 between the missing values and 100.
        const std::vector<CString> ascending{"n1", "n2", "50", "100", "100b", "800", "1600"};
        const std::vector<CString> descendingOrder{"1600", "800", "100", "100b", "50", "n1", "n2"};
        EXPECT_EQ(Order(), descending ? descendingOrder : ascending);
    }
    // Unsorted (column -1): appended.
    const int row = m_model.Insert(Row("last", {1}), -1, false);
    EXPECT_EQ(row, m_model.GetRowCount() - 1);
}

TEST_F(FileListModelTest, CompareFileItemsIsAStrictWeakOrder)
{
    m_columns = {{Id("/Exif/Photo/ISOSpeedRatings"), 100}};
    m_model.RebuildColumns(*s_library);
    AddRow("n1", {-1});
    AddRow("n2", {-1});
    AddRow("5", {5});
    AddRow("7", {7});
    AddRow("5b", {5});
    // Each row is compared with itself and with the others in both directions. Two missing values,
    // and the two rows of 5, must give 0 either way round, or a sort could not rely on the
    // comparison.
    for (const bool descending : {false, true})
        for (int i = 0; i < m_model.GetRowCount(); ++i)
        {
            const CFileEntry& a = *m_model.GetEntryAt(i);
            EXPECT_EQ(CFileListModel::CompareFileItems(a, a, 0, descending), 0);
            for (int j = 0; j < m_model.GetRowCount(); ++j)
            {
                const CFileEntry& b = *m_model.GetEntryAt(j);
                EXPECT_EQ(CFileListModel::CompareFileItems(a, b, 0, descending),
                          -CFileListModel::CompareFileItems(b, a, 0, descending));
            }
        }
}

TEST_F(FileListModelTest, CellsShowTheLibrarysTextAndNothingWithoutAValue)
{
    m_columns = {{Id("/Exif/Photo/ISOSpeedRatings"), 100}};
    m_model.RebuildColumns(*s_library);
    AddRow("a", {400});
    AddRow("b", {-1});
    CString expected;
    // The expected text comes from the library, so the test holds whatever wording it uses for the
    // tag.
    s_library->ValueToText(expected, m_columns[0].tagId, new CTestNumber(400));
    EXPECT_EQ(m_model.GetCellText(0, 0, *s_library), expected);
    EXPECT_EQ(m_model.GetCellText(1, 0, *s_library), "");
    // A row or column that does not exist gives empty text, just like a cell without a value.
    EXPECT_EQ(m_model.GetCellText(2, 0, *s_library), "");
    EXPECT_EQ(m_model.GetCellText(0, 3, *s_library), "");
}

TEST_F(FileListModelTest, NoEntryForARowOutOfRange)
{
    // No columns are set up here, so the row needs no values.
    AddRow("a", {});
    EXPECT_NE(m_model.GetEntryAt(0), nullptr);
    EXPECT_EQ(m_model.GetEntryAt(-1), nullptr);
    EXPECT_EQ(m_model.GetEntryAt(1), nullptr);
    EXPECT_EQ(m_model.FindRow(nullptr), -1);
    EXPECT_EQ(m_model.FindRow(m_model.GetEntryAt(0)), 0);
    EXPECT_EQ(m_model.GetEntryAt(0)->GetPath(), "/photos/a");
}

TEST_F(FileListModelTest, MakeEntryTakesTheColumnsValuesFromTheMetadata)
{
    m_columns = {{Id("/Exif/Photo/ISOSpeedRatings"), 100}, {Id("/Exif/Photo/Flash"), 100}};
    CImiPtr<CImiMetadata> metadata(new CImiMetadata());
    // Only the first of the two tags gets a value, leaving the second as the missing case.
    metadata->AddItem(m_columns[0].tagId, new CTestNumber(200));
    const auto entry = m_model.MakeEntry(CShellFolder::OfPath("/p"), CItemIDList::OfItem("x.jpg"), 7, metadata.Get());
    ASSERT_EQ(entry->values.size(), 2u);
    ASSERT_TRUE(entry->values[0]);
    // Compared by value, so it does not matter whether the entry holds the same object or a copy.
    EXPECT_EQ(entry->values[0]->Compare(CTestNumber(200)), 0);
    // A tag the metadata lacks leaves an empty slot instead of shortening the list, which keeps
    // values and settings lined up.
    EXPECT_FALSE(entry->values[1]);
    EXPECT_EQ(entry->attributes, 7u);
    // Without any metadata the entry still has one empty slot for each setting.
    EXPECT_EQ(m_model.MakeEntry(CShellFolder::OfPath("/p"), CItemIDList::OfItem("y"), 0, nullptr)->values.size(), 2u);
}

TEST(ComputePreviewRect, CentresOrFitsTheBitmap)
{
    struct Case
    {
        i32 paneWidth, paneHeight, bitmapWidth, bitmapHeight;
        bool fit;
        CPreviewRect expected;
    };
    // Expected is x, y, width, height. In the first row the scale is the smaller of 300/160 and
    // 300/120, so 1.875: the bitmap becomes 300 by 225 and its top 37.5 rounds to 38. Without
    // fitting, a bitmap larger than the pane gets a negative origin, as (100 - 400) / 2 = -150. A
    // pane of height 0 leaves nothing to scale to, so the bitmap keeps its size and is centred at
    // (0 - 40) / 2 = -20.
    constexpr Case kCases[] = {
        {300, 300, 160, 120, true, {0, 38, 300, 225}},
        {300, 300, 160, 120, false, {70, 90, 160, 120}},
        {300, 120, 120, 160, true, {105, 0, 90, 120}},
        {100, 50, 400, 400, false, {-150, -175, 400, 400}},
        {100, 0, 40, 40, true, {30, -20, 40, 40}},
        {1, 1, 1, 1, true, {0, 0, 1, 1}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.paneWidth << "x" << c.paneHeight << " " << c.bitmapWidth << "x"
                                        << c.bitmapHeight << " fit " << c.fit);
        EXPECT_EQ(ComputePreviewRect(c.paneWidth, c.paneHeight, c.bitmapWidth, c.bitmapHeight, c.fit), c.expected);
    }
}
