// The workbook writer read back through freexl, the reader of the import.
#include "TempFolder.h"
#include "XlsWorkbookReader.h"
#include "XlsWorkbookWriter.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Stores the built bytes as book.xls in the test's folder, so the check goes through a real file.
// The status is an EXPECT because a gtest ASSERT cannot return from a function that yields a
// value. A failed read is therefore recorded and the test runs on with whatever rows hold, which
// is why callers that index them assert the size first.
XlsRows ReadBack(const CTempFolder& folder, const CXlsWorkbookWriter& writer, const char* sheet = "Vellumar")
{
    const std::string path = folder.Write("book.xls", writer.Build());
    XlsRows rows;
    EXPECT_EQ(ReadXlsSheet(path.c_str(), sheet, &rows), XlsReadStatus::Ok);
    return rows;
}

// Keeps only the text of each cell and drops isText, so a whole sheet compares with the plain
// strings written. Row count, cells per row and their order all take part in that comparison.
std::vector<std::vector<std::string>> TextsOf(const XlsRows& rows)
{
    std::vector<std::vector<std::string>> texts;
    for (const auto& row : rows)
    {
        texts.emplace_back();
        for (const XlsCell& cell : row)
            texts.back().push_back(cell.text.Str());
    }
    return texts;
}

}  // namespace

TEST(CXlsWorkbookWriter, CellsReadBackExactlyWhateverTheyHold)
{
    // The last two rows share one text, so a value that occurs twice must come back in both
    // places. The row before them sits right on the cell limit.
    const std::vector<std::vector<std::string>> rows = {
        {"Tag", "ValueOfTag"},
        {"/Exif/Image/Artist", "O'Brien said \"hi\", then left"},
        {"/Exif/Image/ImageDescription", "line one\r\nline two\nthree"},
        {"/Iptc/Application/Caption", "Zürich – 東京 – Ελλάδα"},
        {"/Exif/Image/Make", "');DROP TABLE Vellumar;--"},
        {"/Exif/Image/Model", std::string(CXlsWorkbookWriter::kMaxCellChars, 'x')},
        {"/Exif/Image/Model", "repeated text"},
        {"/Exif/Image/Software", "repeated text"},
    };
    CXlsWorkbookWriter writer("Vellumar");
    for (const auto& row : rows)
        ASSERT_TRUE(writer.AddRow({CString(row[0]), CString(row[1])}));
    CTempFolder folder;
    EXPECT_EQ(TextsOf(ReadBack(folder, writer)), rows);
}

TEST(CXlsWorkbookWriter, StringTableSpansContinueRecordsAtEveryBoundary)
{
    // Texts of many lengths put string headers and characters on both sides of
    // the 8,224-byte record limit.
    CXlsWorkbookWriter writer("Vellumar");
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 600; ++i)
    {
        // The run grows by 7 letters a row, from 0 at i = 0 to 4109 at i = 587, then wraps to 5 at
        // i = 588. The leading number keeps every text distinct, and the é ends each one with a
        // non-ASCII character.
        const std::string text = std::to_string(i) + std::string(static_cast<size_t>(i * 7 % 4111), 'a' + i % 26) + "é";
        rows.push_back({"/Exif/Image/Make", text});
        ASSERT_TRUE(writer.AddRow({CString(rows.back()[0]), CString(text)}));
    }
    CTempFolder folder;
    EXPECT_EQ(TextsOf(ReadBack(folder, writer)), rows);
}

TEST(CXlsWorkbookWriter, EmptyTextsAreBlankCells)
{
    CXlsWorkbookWriter writer("Vellumar");
    ASSERT_TRUE(writer.AddRow({"", ""}));
    ASSERT_TRUE(writer.AddRow({"a", ""}));
    CTempFolder folder;
    const XlsRows rows = ReadBack(folder, writer);
    // A row of two empty texts still counts as a row, and its cells keep their columns.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0][0].isText);
    EXPECT_EQ(rows[0][0].text, "");
    EXPECT_EQ(rows[1][0].text, "a");
    EXPECT_FALSE(rows[1][1].isText);
}

TEST(CXlsWorkbookWriter, SheetHoldsExactlyRowLimitAndRefusesOneMore)
{
    CXlsWorkbookWriter writer("Vellumar");
    for (size_t i = 0; i < CXlsWorkbookWriter::kMaxRows; ++i)
        ASSERT_TRUE(writer.AddRow({"/Exif/Image/Make", CString(std::to_string(i))})) << i;
    // The refused row must leave the sheet as it was: the count stays at the limit, and the last
    // row read back is the last accepted one, numbered kMaxRows - 1 because numbering starts at 0.
    EXPECT_FALSE(writer.AddRow({"/Exif/Image/Make", "one too many"}));
    EXPECT_EQ(writer.GetRowCount(), CXlsWorkbookWriter::kMaxRows);
    CTempFolder folder;
    const XlsRows rows = ReadBack(folder, writer);
    ASSERT_EQ(rows.size(), CXlsWorkbookWriter::kMaxRows);
    EXPECT_EQ(rows.back()[1].text, std::to_string(CXlsWorkbookWriter::kMaxRows - 1));
}

TEST(CXlsWorkbookWriter, TextLongerThanACellIsRefusedNotCut)
{
    CXlsWorkbookWriter writer("Vellumar");
    EXPECT_TRUE(writer.AddRow({"a", CString(std::string(CXlsWorkbookWriter::kMaxCellChars, 'x'))}));
    EXPECT_FALSE(writer.AddRow({"a", CString(std::string(CXlsWorkbookWriter::kMaxCellChars + 1, 'x'))}));
    EXPECT_EQ(writer.GetRowCount(), 1u);
}

TEST(CXlsWorkbookWriter, LargeWorkbookNeedsExtraFatListsAndStillReads)
{
    // Over 109 FAT sectors (about 7 MB) the compound file needs DIFAT sectors.
    CXlsWorkbookWriter writer("Vellumar");
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(writer.AddRow({CString(std::to_string(i)), CString(std::string(8000, 'a' + i % 26) + std::to_string(i))}));
    const std::string bytes = writer.Build();
    // A 512-byte FAT sector holds 128 entries, each for one 512-byte sector, so 109 of them cover
    // 7,143,424 bytes. A thousand texts of over 8000 characters exceed that; a smaller file would
    // pass without testing the extra lists.
    ASSERT_GT(bytes.size(), 109u * 128 * 512);
    CTempFolder folder;
    const XlsRows rows = ReadBack(folder, writer);
    ASSERT_EQ(rows.size(), 1000u);
    EXPECT_EQ(rows[999][1].text, std::string(8000, 'a' + 999 % 26) + "999");
}

TEST(CXlsWorkbookWriter, LongTextsNearRecordEndsStayWithinTwoRecords)
{
    // freexl reads a string across one CONTINUE record only: texts of every
    // length up to the cell limit, after texts that leave the record part full.
    CXlsWorkbookWriter writer("Vellumar");
    std::vector<std::vector<std::string>> rows;
    // Each length follows each filler, 18 rows in all, so the long text starts at varying places
    // in a record. With a 3-byte string header, 8221 one-byte characters make exactly 8,224 bytes.
    for (size_t length : {size_t{4000}, size_t{4111}, size_t{4112}, size_t{8199}, size_t{8200}, size_t{8221}})
        for (size_t filler : {size_t{1}, size_t{2000}, size_t{4100}})
        {
            rows.push_back({std::string(filler, 'f'), std::string(length, 'v') + std::to_string(length)});
            rows.back()[1].resize(length);
            ASSERT_TRUE(writer.AddRow({CString(rows.back()[0]), CString(rows.back()[1])}));
        }
    CTempFolder folder;
    EXPECT_EQ(TextsOf(ReadBack(folder, writer)), rows);
}

TEST(ReadXlsSheet, DamagedWorkbooksAreReportedWithoutHarmingTheCaller)
{
    // freexl reads in a child process, so a workbook that makes it fail or crash
    // ends only that process.
    CXlsWorkbookWriter writer("Vellumar");
    ASSERT_TRUE(writer.AddRow({"a", "b"}));
    std::string bytes = writer.Build();
    CTempFolder folder;
    // Truncated and bit-flipped copies: none may crash the test process.
    for (size_t cut : {size_t{0}, size_t{8}, size_t{512}, size_t{1000}, bytes.size() - 1})
    {
        // Even losing only the last byte must be reported. The cut at 1000 needs a workbook longer
        // than that, since substr would otherwise return it whole.
        const std::string path = folder.Write("cut.xls", bytes.substr(0, cut));
        XlsRows rows;
        EXPECT_EQ(ReadXlsSheet(path.c_str(), "Vellumar", &rows), XlsReadStatus::CannotOpen) << cut;
    }
    // Starts behind the 512-byte compound file header; the step of 97 hits a different offset
    // within successive sectors.
    for (size_t at = 512; at < bytes.size(); at += 97)
    {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        const std::string path = folder.Write("damaged.xls", damaged);
        XlsRows rows;
        // The status is left unchecked because a changed byte may or may not matter to the reader;
        // returning at all is the test.
        ReadXlsSheet(path.c_str(), "Vellumar", &rows);
    }
}

TEST(ReadXlsSheet, FindsTheSheetByNameAndReportsOtherwise)
{
    CXlsWorkbookWriter writer("Vellumar");
    ASSERT_TRUE(writer.AddRow({"Tag", "ValueOfTag"}));
    CTempFolder folder;
    const std::string path = folder.Write("book.xls", writer.Build());
    XlsRows rows;
    // Sheet names match regardless of ASCII case.
    EXPECT_EQ(ReadXlsSheet(path.c_str(), "VELLUMAR", &rows), XlsReadStatus::Ok);
    EXPECT_EQ(ReadXlsSheet(path.c_str(), "Other", &rows), XlsReadStatus::NoSheet);
    EXPECT_EQ(ReadXlsSheet(folder.PathOf("missing.xls").c_str(), "Vellumar", &rows), XlsReadStatus::CannotOpen);
}
