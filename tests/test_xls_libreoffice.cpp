// Our workbooks as LibreOffice reads them, and LibreOffice's workbooks as the
// import reads them. Skipped where LibreOffice is not installed.
#include "ExcelExchange.h"
#include "ExcelStatement.h"
#include "OdbcConnectionText.h"
#include "OdbcDatabase.h"
#include "RecordingExchangeSink.h"
#include "TempFolder.h"
#include "XlsWorkbookReader.h"
#include "XlsWorkbookWriter.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The shell's exit status is the answer: `command -v` ends with 0 only when soffice is found on
// the PATH. Each test asks this first and skips itself otherwise.
bool HasLibreOffice() { return std::system("command -v soffice > /dev/null 2>&1") == 0; }

// Runs one conversion with a profile of the test's own, so parallel runs and the
// user's own LibreOffice do not meet.
bool Convert(const CTempFolder& folder, const std::string& arguments)
{
    // The whole line goes through the shell, so callers put single quotes around filter names that
    // contain spaces. A conversion that hangs is ended after 300 seconds with a non-zero status,
    // which Convert returns as false.
    const std::string command = "timeout 300 soffice -env:UserInstallation=file://" + folder.PathOf("profile") +
                                " --headless " + arguments + " > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Quotes every field, even a plain one, so commas and line breaks inside it stay in one cell. The
// text say "hi" becomes "say ""hi""".
std::string QuoteCsv(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
    {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

// RFC 4180 rows: quoted fields may hold commas, quotes (doubled) and line breaks.
Rows ParseCsv(const std::string& text)
{
    // Starting with one row of one empty field makes rows.back().back() valid from the first
    // character on.
    Rows rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        // Fetched anew for each character, because adding a field or a row below changes which
        // string is the last one and may move the others.
        std::string& field = rows.back().back();
        if (quoted)
        {
            // The doubled quote has to be tested before the closing one. In "a""b" the first inner
            // quote sees another behind it, adds one quote and skips its partner, giving a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        }
        else if (c == '"')
            quoted = true;
        else if (c == ',')
            rows.back().emplace_back();
        else if (c == '\n' || c == '\r')
        {
            // CR LF counts as one line end; without the skip, the LF would add an empty row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            rows.emplace_back(1);
        }
        else
            field += c;
    }
    // A line break at the end of the text has already opened a new row, which is dropped here:
    // "a,b\n" gives one row. Empty text gives none.
    if (rows.back() == std::vector<std::string>(1))
        rows.pop_back();
    return rows;
}

std::string ReadText(const std::string& path)
{
    // Binary mode keeps line breaks as they are in the file. A file that cannot be opened reads as
    // empty text, so the comparison with the expected rows fails.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Header and 5,000 records whose values hold what quoting and encodings trip on.
Rows SampleRows()
{
    Rows rows = {{"Tag", "ValueOfTag"}};
    const char* values[] = {"O'Brien", "say \"hi\", then go", "Zürich – 東京 – Ελλάδα", "line one\nline two",
                            "');DROP TABLE Vellumar;--", "a,b,c", "plain"};
    // The number makes each value unique while the seven texts repeat: row 8 takes text 1 and ends
    // in " #8".
    for (int i = 0; i < 5000; ++i)
        rows.push_back({"/Exif/Image/Artist" + std::to_string(i), values[i % 7] + std::string(" #") + std::to_string(i)});
    return rows;
}

}  // namespace

TEST(XlsWorkbookWithLibreOffice, LibreOfficeReadsEveryCellOfOurWorkbook)
{
    if (!HasLibreOffice())
        GTEST_SKIP() << "soffice is not installed";
    CTempFolder folder;
    const Rows rows = SampleRows();
    const CString book(folder.PathOf("ours.xls"));
    COdbcSystem system;
    system.Initialize();
    COdbcDatabase db(system);
    ASSERT_TRUE(db.Open(nullptr, FormatExcelConnectionText(book), "", "", 0));
    ASSERT_TRUE(db.ExecuteSQL("CREATE TABLE Vellumar (Tag TEXT, ValueOfTag TEXT)", 3, 0, nullptr));
    // Starts at 1 because row 0 is the header, which the column names of CREATE TABLE stand for.
    // The final comparison still includes it.
    for (size_t i = 1; i < rows.size(); ++i)
    {
        const std::string statement = "INSERT INTO Vellumar (Tag, ValueOfTag) VALUES (" +
                                      QuoteSqlText(CString(rows[i][0])).Str() + ", " +
                                      QuoteSqlText(CString(rows[i][1])).Str() + ")";
        ASSERT_TRUE(db.ExecuteSQL(statement.c_str(), 3, 0, nullptr)) << i;
    }
    ASSERT_EQ(db.Close(), S_OK);

    // The separator and quote options have to match what ParseCsv expects. The output keeps the
    // workbook's base name, so ours.xls becomes ours.csv.
    ASSERT_TRUE(Convert(folder, "--convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir " + folder.Path() +
                                    " " + book.Str()));
    EXPECT_EQ(ParseCsv(ReadText(folder.PathOf("ours.csv"))), rows);
}

TEST(XlsWorkbookWithLibreOffice, WorkbookLibreOfficeSavedReadsBackThroughTheImport)
{
    if (!HasLibreOffice())
        GTEST_SKIP() << "soffice is not installed";
    CTempFolder folder;
    const Rows rows = SampleRows();
    std::string csv;
    for (const auto& row : rows)
        csv += QuoteCsv(row[0]) + "," + QuoteCsv(row[1]) + "\n";
    // The sheet takes the file's name: "Vellumar". Both columns are read as text.
    folder.Write("Vellumar.csv", csv);
    ASSERT_TRUE(Convert(folder, "--infilter='CSV:44,34,76,1,1/2/2/2' --convert-to 'xls:MS Excel 97' --outdir " +
                                    folder.PathOf("out") + " " + folder.PathOf("Vellumar.csv")));
    CRecordingExchangeSink sink;
    std::vector<CString> tags;
    std::vector<CString> values;
    ASSERT_EQ(ReadWorkbookForImport(CString(folder.PathOf("out/Vellumar.xls")), sink, tags, values), S_OK);
    // The import returns no header row, hence one fewer. The assertion also guards the indexing
    // below.
    ASSERT_EQ(tags.size(), rows.size() - 1);
    for (size_t i = 1; i < rows.size(); ++i)
    {
        EXPECT_EQ(tags[i - 1], rows[i][0]);
        EXPECT_EQ(values[i - 1], rows[i][1]);
    }
}

TEST(XlsWorkbookWithLibreOffice, LongCellsLibreOfficeSplitsOverContinueRecordsReadWhole)
{
    if (!HasLibreOffice())
        GTEST_SKIP() << "soffice is not installed";
    // LibreOffice saves our workbook anew, with 8-bit strings where the
    // characters allow and its own split of the string table into records.
    std::string mixed;
    for (int i = 0; i < 10000; ++i)
        mixed += "é東";
    // The loop gave 20,000 UTF-16 characters, two per "é東" although that is five bytes; this fills
    // the cell exactly to its limit.
    mixed += std::string(CXlsWorkbookWriter::kMaxCellChars - 20000, 'x');
    const Rows rows = {{"Tag", "ValueOfTag"},
                       {"/Exif/Image/Artist", std::string(20000, 'x')},
                       {"/Exif/Image/Model", mixed},
                       {"/Exif/Image/Make", std::string(CXlsWorkbookWriter::kMaxCellChars, 'y')},
                       {"/Exif/Image/Software", "Zürich"}};
    CXlsWorkbookWriter writer("Vellumar");
    for (const auto& row : rows)
        ASSERT_TRUE(writer.AddRow({CString(row[0]), CString(row[1])}));
    CTempFolder folder;
    folder.Write("Vellumar.xls", writer.Build());
    // Input and output share the name Vellumar.xls, so the result goes to its own folder and
    // cannot be confused with the source.
    ASSERT_TRUE(Convert(folder, "--convert-to 'xls:MS Excel 97' --outdir " + folder.PathOf("out") + " " +
                                    folder.PathOf("Vellumar.xls")));
    XlsRows read;
    ASSERT_EQ(ReadXlsSheet(folder.PathOf("out/Vellumar.xls").c_str(), "Vellumar", &read), XlsReadStatus::Ok);
    Rows texts;
    // Rows are keyed by column; an absent cell becomes "" so that every row has two texts to
    // compare.
    for (const XlsRow& row : read)
        texts.push_back({row.count(0) ? row.at(0).Str() : "", row.count(1) ? row.at(1).Str() : ""});
    EXPECT_EQ(texts, rows);
}
