// The workbook writer read back through the import's reader, the reader on the
// forms other programs write, and damaged workbooks.
#include "AppMessages.h"
#include "ExcelExchange.h"
#include "ImageFixture.h"
#include "RecordApplier.h"
#include "RecordingExchangeSink.h"
#include "TempFolder.h"
#include "XlsTestBooks.h"
#include "XlsWorkbookReader.h"
#include "XlsWorkbookWriter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace xls_test;

namespace {

using Texts = std::vector<std::vector<std::string>>;

// Each row's texts up to its last text cell; a cell without text reads "".
Texts TextsOf(const XlsRows& rows)
{
    Texts texts;
    for (const XlsRow& row : rows)
    {
        texts.emplace_back(row.empty() ? 0 : row.rbegin()->first + 1);
        for (const auto& cell : row)
            texts.back()[cell.first] = cell.second.Str();
    }
    return texts;
}

XlsRows ReadBack(const CTempFolder& folder, const std::string& bytes, const char* sheet = "Vellumar")
{
    const std::string path = folder.Write("book.xls", bytes);
    XlsRows rows;
    EXPECT_EQ(ReadXlsSheet(path.c_str(), sheet, &rows), XlsReadStatus::Ok);
    return rows;
}

Texts WrittenAndReadBack(const Texts& rows)
{
    CXlsWorkbookWriter writer("Vellumar");
    for (const auto& row : rows)
    {
        std::vector<CString> cells;
        for (const std::string& text : row)
            cells.emplace_back(text);
        EXPECT_TRUE(writer.AddRow(cells));
    }
    CTempFolder folder;
    return TextsOf(ReadBack(folder, writer.Build()));
}

std::string Repeated(const std::string& piece, size_t times)
{
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A shared string table written the way Excel and LibreOffice may write it:
// 8-bit strings, a string whose characters go on in a CONTINUE record as
// 16-bit ones, rich-text runs, and phonetic data that runs into the next record.
std::string SharedStringsOfOtherWriters()
{
    std::string sst;
    Put32(sst, 8);
    Put32(sst, 6);
    for (const std::string text : {"Tag", "ValueOfTag"})
    {
        Put16(sst, static_cast<uint32_t>(text.size()));
        sst += '\0';
        sst += text;
    }
    Put16(sst, 4);
    sst += '\x08';  // rich text: two runs
    Put16(sst, 2);
    sst += "rich" + std::string(8, '\x01');
    Put16(sst, 5);
    sst += '\0';
    sst += "abc";
    std::string first;
    first += '\x01';  // the rest is 16-bit
    Put16(first, 0x6771);
    Put16(first, 0x4EAC);
    Put16(first, 3);
    first += '\x04';  // phonetic data of 10 bytes, 6 of them in the next record
    Put32(first, 10);
    first += "ext" + std::string(4, '\x02');
    std::string second = std::string(6, '\x03');
    Put16(second, 2);
    second += '\0';
    second += "\xE9t";
    return Record(0x00FC, sst) + Record(0x003C, first) + Record(0x003C, second);
}

std::string CellsOfOtherWriters()
{
    std::string number = CellHead(3, 0) + std::string(8, '\x40');
    std::string rk = CellHead(3, 1);
    Put32(rk, 0x3FF00000);
    std::string mulrk;
    Put16(mulrk, 4);
    Put16(mulrk, 0);
    for (int i = 0; i < 2; ++i)
    {
        Put16(mulrk, 15);
        Put32(mulrk, 0x3FF00000);
    }
    Put16(mulrk, 1);
    // A formula whose result is a string, given in the STRING record after it.
    std::string formula = CellHead(5, 0) + std::string(6, '\0') + "\xFF\xFF" + std::string(6, '\0');
    Put16(formula, 0);
    std::string formulaText;
    Put16(formulaText, 3);
    formulaText += '\0';
    formulaText += "sum";
    std::string boolean = CellHead(5, 1) + std::string("\x01\x00", 2);
    std::string richLabel = Label(0x00D6, 2, 1, "rstring").substr(4);
    Put16(richLabel, 0);
    return LabelSst(0, 0, 0) + LabelSst(0, 1, 1) + LabelSst(1, 0, 2) + LabelSst(1, 1, 3) + Label(0x0204, 2, 0, "label") +
           Record(0x00D6, richLabel) + Record(0x0203, number) + Record(0x027E, rk) + Record(0x00BD, mulrk) +
           Record(0x0006, formula) + Record(0x0207, formulaText) + Record(0x0205, boolean) + LabelSst(6, 0, 5) +
           // An embedded chart's substream: its cells are not the sheet's.
           Bof(0x0020) + LabelSst(9, 0, 0) + Eof();
}

// The imports open their target images through the library.
class WorkbookImport : public ImageTest
{
};

const Texts kCellsOfOtherWriters = {
    {"Tag", "ValueOfTag"}, {"rich", "abc\xE6\x9D\xB1\xE4\xBA\xAC"}, {"label", "rstring"}, {}, {}, {}, {"\xC3\xA9t"},
};

}  // namespace

TEST(CXlsWorkbookWriter, CellsReadBackExactlyWhateverTheyHold)
{
    const Texts rows = {
        {"Tag", "ValueOfTag"},
        {"/Exif/Image/Artist", "O'Brien said \"hi\", then left"},
        {"/Exif/Image/ImageDescription", "line one\r\nline two\nthree"},
        {"/Iptc/Application/Caption", "Zürich – 東京 – Ελλάδα"},
        {"/Exif/Image/Make", "');DROP TABLE Vellumar;--"},
        {"/Exif/Image/Model", std::string(CXlsWorkbookWriter::kMaxCellChars, 'x')},
        {"/Exif/Image/Model", Repeated("東", CXlsWorkbookWriter::kMaxCellChars)},
        {"/Exif/Image/Model", "repeated text"},
        {"/Exif/Image/Software", "repeated text"},
    };
    EXPECT_EQ(WrittenAndReadBack(rows), rows);
}

TEST(CXlsWorkbookWriter, StringTableSpansContinueRecordsAtEveryBoundary)
{
    // Texts of many lengths put string headers and characters on both sides of
    // the 8,224-byte record limit.
    Texts rows;
    for (int i = 0; i < 600; ++i)
        rows.push_back({"/Exif/Image/Make",
                        std::to_string(i) + std::string(static_cast<size_t>(i * 7 % 4111), 'a' + i % 26) + "é"});
    EXPECT_EQ(WrittenAndReadBack(rows), rows);
}

TEST(CXlsWorkbookWriter, LongTextsSpanSeveralContinueRecordsUpToTheCellLimit)
{
    // A cell of 32,767 16-bit characters fills eight records; the texts before
    // it leave the first record part full.
    Texts rows;
    for (size_t length : {size_t{4112}, size_t{8221}, size_t{8222}, size_t{16444}, size_t{20000}, size_t{32766},
                          CXlsWorkbookWriter::kMaxCellChars})
        for (size_t filler : {size_t{1}, size_t{2000}, size_t{4100}})
        {
            std::string text = std::to_string(length) + "é" + std::string(length, 'v');
            text.resize(length + 1);  // "é" is two bytes and one character
            rows.push_back({std::string(filler, 'f'), text});
        }
    EXPECT_EQ(WrittenAndReadBack(rows), rows);
}

TEST(CXlsWorkbookWriter, EmptyTextsAreBlankCells)
{
    CXlsWorkbookWriter writer("Vellumar");
    ASSERT_TRUE(writer.AddRow({"", ""}));
    ASSERT_TRUE(writer.AddRow({"a", ""}));
    CTempFolder folder;
    const XlsRows rows = ReadBack(folder, writer.Build());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].empty());
    EXPECT_EQ(rows[1], (XlsRow{{0, "a"}}));
}

TEST(CXlsWorkbookWriter, SheetHoldsExactlyRowLimitAndRefusesOneMore)
{
    CXlsWorkbookWriter writer("Vellumar");
    for (size_t i = 0; i < CXlsWorkbookWriter::kMaxRows; ++i)
        ASSERT_TRUE(writer.AddRow({"/Exif/Image/Make", CString(std::to_string(i))})) << i;
    EXPECT_FALSE(writer.AddRow({"/Exif/Image/Make", "one too many"}));
    EXPECT_EQ(writer.GetRowCount(), CXlsWorkbookWriter::kMaxRows);
    CTempFolder folder;
    const XlsRows rows = ReadBack(folder, writer.Build());
    ASSERT_EQ(rows.size(), CXlsWorkbookWriter::kMaxRows);
    EXPECT_EQ(rows.back().at(1), std::to_string(CXlsWorkbookWriter::kMaxRows - 1));
}

TEST(CXlsWorkbookWriter, TextLongerThanACellIsRefusedNotCut)
{
    // The limit counts UTF-16 characters: "é" is one, "𝄞" two.
    const size_t limit = CXlsWorkbookWriter::kMaxCellChars;
    EXPECT_TRUE(CXlsWorkbookWriter::FitsInCell(CString(Repeated("é", limit))));
    EXPECT_FALSE(CXlsWorkbookWriter::FitsInCell(CString(Repeated("é", limit + 1))));
    EXPECT_FALSE(CXlsWorkbookWriter::FitsInCell(CString(Repeated("𝄞", limit / 2 + 1))));
    CXlsWorkbookWriter writer("Vellumar");
    EXPECT_TRUE(writer.AddRow({"a", CString(std::string(limit, 'x'))}));
    EXPECT_FALSE(writer.AddRow({"a", CString(std::string(limit + 1, 'x'))}));
    EXPECT_EQ(writer.GetRowCount(), 1u);
}

TEST(CXlsWorkbookWriter, LargeWorkbookNeedsExtraFatListsAndStillReads)
{
    // Over 109 FAT sectors (about 7 MB) the compound file needs DIFAT sectors.
    CXlsWorkbookWriter writer("Vellumar");
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(writer.AddRow({CString(std::to_string(i)), CString(std::string(8000, 'a' + i % 26) + std::to_string(i))}));
    const std::string bytes = writer.Build();
    ASSERT_GT(bytes.size(), 109u * 128 * 512);
    CTempFolder folder;
    const XlsRows rows = ReadBack(folder, bytes);
    ASSERT_EQ(rows.size(), 1000u);
    EXPECT_EQ(rows[999].at(1), std::string(8000, 'a' + 999 % 26) + "999");
}

TEST(ReadXlsSheet, ReadsTheRecordsOtherWritersUseInEveryCompoundFileLayout)
{
    const std::string stream = WorkbookStream("Vellumar", SharedStringsOfOtherWriters(), CellsOfOtherWriters());
    ASSERT_LT(stream.size(), 4096u);
    std::string padded = stream;
    padded.resize(6000, '\0');
    const struct
    {
        const char* name;
        std::string file;
    } layouts[] = {
        {"in the mini stream", CompoundFile(stream)},
        {"in 512-byte sectors", CompoundFile(padded)},
        {"in 4,096-byte sectors", CompoundFile(padded, 12)},
    };
    CTempFolder folder;
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE(layout.name);
        EXPECT_EQ(TextsOf(ReadBack(folder, layout.file)), kCellsOfOtherWriters);
    }
}

TEST(ReadXlsSheet, DamagedStructuresAreReportedAsUnreadable)
{
    const std::string sst = SharedStringsOfOtherWriters();
    const std::string cells = CellsOfOtherWriters();
    const std::string good = WorkbookStream("Vellumar", sst, cells);
    // The mini FAT's chain for the stream goes from its second sector back to its first.
    std::string loopedChain = CompoundFile(good);
    loopedChain[512 * 3 + 4] = '\0';
    // An entry that is not the stream has itself as its left sibling.
    std::string directoryLoop = CompoundFile(good);
    directoryLoop[512 * 2 + 128] = 'X';
    directoryLoop[512 * 2 + 128 + 0x44] = '\1';
    std::string shortString;
    Put32(shortString, 1);
    Put32(shortString, 1);
    Put16(shortString, 10);
    shortString += '\0';
    shortString += "abc";
    std::string filePass;
    Put16(filePass, 0);
    const std::string encrypted = Bof(0x0005) + Record(0x002F, filePass) + good.substr(Bof(0x0005).size());
    std::string biff5 = good;
    biff5[5] = '\x05';
    const struct
    {
        const char* name;
        std::string file;
    } cases[] = {
        {"no compound file", good},
        {"truncated compound file", CompoundFile(good).substr(0, 1500)},
        {"sector chain in a loop", loopedChain},
        {"directory tree in a loop", directoryLoop},
        {"encrypted", CompoundFile(encrypted)},
        {"BIFF5", CompoundFile(biff5)},
        {"string table index beyond the table", CompoundFile(WorkbookStream("Vellumar", sst, LabelSst(0, 0, 6)))},
        {"cell beyond column 255", CompoundFile(WorkbookStream("Vellumar", sst, LabelSst(0, 256, 0)))},
        {"string longer than its records", CompoundFile(WorkbookStream("Vellumar", Record(0x00FC, shortString), cells))},
        {"sheet without its end", CompoundFile(good.substr(0, good.size() - 4))},
    };
    CTempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("damaged.xls", c.file);
        XlsRows rows;
        EXPECT_EQ(ReadXlsSheet(path.c_str(), "Vellumar", &rows), XlsReadStatus::CannotOpen);
        EXPECT_TRUE(rows.empty());
    }
}

TEST_F(WorkbookImport, ByteMutatedWorkbooksEndWithAResult)
{
    // 150 copies of two workbooks with a few bytes changed or the end cut off,
    // by a fixed sequence: each import ends with a result, and one that cannot
    // read the workbook says so.
    const CTempFolder& folder = m_folder;
    const std::string missingImage = folder.PathOf("no-such-image.jpg");
    CXlsWorkbookWriter writer("Vellumar");
    for (const Texts::value_type& row : Texts{{"Tag", "ValueOfTag"},
                                              {"/File/Main/FilePath", missingImage},
                                              {"/Exif/Image/Artist", std::string(20000, 'a') + "é"},
                                              {"/Exif/Image/Make", "Make"}})
        ASSERT_TRUE(writer.AddRow({CString(row[0]), CString(row[1])}));
    const std::string originals[] = {
        CompoundFile(WorkbookStream("Vellumar", SharedStringsOfOtherWriters(), CellsOfOtherWriters())),
        writer.Build(),
    };
    uint32_t state = 20;
    const auto next = [&state](uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    int unreadable = 0;
    for (int i = 0; i < 150; ++i)
    {
        std::string bytes = originals[i % 3 == 2 ? 1 : 0];
        // The writer's structures lie at the end of its file, behind the text.
        const size_t from = i % 3 == 2 ? bytes.size() - 4096 : 0;
        for (uint32_t changes = 1 + next(4); changes > 0; --changes)
            bytes[from + next(static_cast<uint32_t>(bytes.size() - from))] = static_cast<char>(next(256));
        if (i % 10 == 9)
            bytes.resize(next(static_cast<uint32_t>(bytes.size())));
        SCOPED_TRACE(i);
        const std::string path = folder.Write("mutated.xls", bytes);
        CRecordingExchangeSink sink;
        CUnavailableTags unavailable;
        const HRESULT hr = ImportSingleWorkbook(CString(path), {}, ExchangeOptions{nullptr, false}, sink, unavailable);
        EXPECT_TRUE(hr == S_OK || hr == E_CANNOT_OPEN_FILE || hr == E_INVALID_FORMAT_FILE) << hr;
        if (FAILED(hr))
        {
            ++unreadable;
            EXPECT_EQ(sink.messages.size(), 1u);
        }
    }
    // The mutations reach the structures, not only the texts.
    EXPECT_GT(unreadable, 30);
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
