// The workbook store behind the database kit: the statements it takes, the
// connection text, and the workbook it writes and reads.
#include "ExcelStatement.h"
#include "OdbcConnectionText.h"
#include "OdbcDatabase.h"
#include "TempFolder.h"
#include "XlsWorkbookWriter.h"

#include <gtest/gtest.h>

TEST(ExcelStatement, ParsesExactlyTheThreeStatementsOfTheRoads)
{
    ExcelStatement s;
    ASSERT_TRUE(ParseExcelStatement("CREATE TABLE Vellumar (Tag TEXT, ValueOfTag TEXT)", &s));
    EXPECT_EQ(s.kind, ExcelStatement::Kind::CreateTable);
    EXPECT_EQ(s.table, "Vellumar");
    EXPECT_EQ(s.columns, (std::vector<CString>{"Tag", "ValueOfTag"}));

    // Inside quotes a doubled quote stands for one, so 'O''Brien' gives O'Brien; the parser must
    // not take the first of the pair for the end of the text.
    ASSERT_TRUE(ParseExcelStatement("INSERT INTO Vellumar (Tag, ValueOfTag) VALUES ('/Exif/Image/Artist', 'O''Brien')", &s));
    EXPECT_EQ(s.kind, ExcelStatement::Kind::Insert);
    EXPECT_EQ(s.values, (std::vector<CString>{"/Exif/Image/Artist", "O'Brien"}));

    // The sheet is written in brackets with a trailing $, and the parser takes both off; without
    // them the text is refused, as the next test shows.
    ASSERT_TRUE(ParseExcelStatement("SELECT * FROM [Vellumar$]", &s));
    EXPECT_EQ(s.kind, ExcelStatement::Kind::Select);
    EXPECT_EQ(s.table, "Vellumar");
}

TEST(ExcelStatement, RefusesEverythingElse)
{
    const char* refused[] = {
        "",
        "DROP TABLE Vellumar",
        "SELECT * FROM Vellumar",
        "SELECT Tag FROM [Vellumar$]",
        "SELECT * FROM [Vellumar]",
        "SELECT * FROM [Vellumar$]; DROP TABLE Vellumar",
        "INSERT INTO Vellumar (Tag, ValueOfTag) VALUES ('a')",
        "INSERT INTO Vellumar (Tag, ValueOfTag) VALUES ('a', 'b'",
        "INSERT INTO Vellumar (Tag, ValueOfTag) VALUES ('a', 'b');--')",
        "INSERT INTO Vellumar (Tag, ValueOfTag) VALUES ('a', 'unterminated)",
        "INSERT INTO Vellumar (Tag, ValueOfTag) VALUES (a, b)",
        "CREATE TABLE Vellumar (Tag INTEGER, ValueOfTag TEXT)",
        "CREATE TABLE Vellumar (Tag TEXT ValueOfTag TEXT)",
        "CREATE TABLE (Tag TEXT)",
    };
    for (const char* text : refused)
    {
        ExcelStatement s;
        // A marker to show that a refused text leaves the caller's statement as it was, even where
        // the table name could be read before the text went wrong.
        s.table = "unchanged";
        EXPECT_FALSE(ParseExcelStatement(text, &s)) << text;
        EXPECT_EQ(s.table, "unchanged");
    }
}

TEST(ExcelStatement, QuotedTextParsesBackToItselfWhateverItHolds)
{
    const char* values[] = {"", "'", "''", "');DROP TABLE Vellumar;--", "a, 'b', c", "line\r\nbreak", "Zürich"};
    for (const char* value : values)
    {
        ExcelStatement s;
        // Both columns get the value, so the parser has to find the right end of the first text to
        // reach the second. A single quote, for example, becomes four: two around it and the pair
        // that stands for it.
        const CString text = "INSERT INTO Vellumar (Tag, ValueOfTag) VALUES (" + QuoteSqlText(value) + ", " +
                             QuoteSqlText(value) + ")";
        ASSERT_TRUE(ParseExcelStatement(text, &s)) << value;
        EXPECT_EQ(s.values, (std::vector<CString>{value, value}));
    }
}

TEST(OdbcConnectionText, DatabasePathComesBackWhateverItHolds)
{
    const char* paths[] = {"/home/u/a.xls", "/home/u/a;b.xls", "/home/u/{x}.xls", "/home/u/}}.xls",
                           "/home/u/a=b;ReadOnly=true.xls", "/home/u/with blank .xls"};
    for (const char* path : paths)
    {
        for (const bool imex : {true, false})
        {
            OdbcConnection parsed;
            ASSERT_TRUE(ParseOdbcConnectionText(FormatExcelConnectionText(path, imex), &parsed)) << path;
            EXPECT_EQ(parsed.database, path);
            EXPECT_EQ(parsed.driver, "Microsoft Excel Driver (*.xls)");
            // One path holds ;ReadOnly=true. Left unquoted, it would end the DBQ entry and be read
            // as a setting of its own.
            EXPECT_FALSE(parsed.readOnly) << path;
        }
    }
    // Without a second argument IMEX=1 is appended; with false, as below, it is left out.
    EXPECT_EQ(FormatExcelConnectionText("/a.xls"),
              "ODBC;Provider=MSDASQL;Driver={Microsoft Excel Driver (*.xls)};ReadOnly=false;DBQ=/a.xls;IMEX=1");
    // A semicolon puts the path in braces, and a closing brace inside is doubled: /a;b}.xls
    // becomes {/a;b}}.xls}.
    EXPECT_EQ(FormatExcelConnectionText("/a;b}.xls", false),
              "ODBC;Provider=MSDASQL;Driver={Microsoft Excel Driver (*.xls)};ReadOnly=false;DBQ={/a;b}}.xls}");
}

TEST(OdbcConnectionText, TextsWithoutADatabaseOrWithOpenBracesAreRefused)
{
    // The refused cases are no DBQ, an empty one, a brace that is not closed, and text between the
    // closing brace and the next semicolon.
    for (const char* text : {"", "ODBC;Driver={Microsoft Excel Driver (*.xls)}", "DBQ=", "DBQ={/a.xls",
                             "DBQ={/a.xls}x;IMEX=1"})
    {
        OdbcConnection parsed;
        EXPECT_FALSE(ParseOdbcConnectionText(text, &parsed)) << text;
    }
}

class WorkbookStore : public ::testing::Test
{
protected:
    CString PathOf(const char* name) const { return CString(m_folder.PathOf(name)); }

    CTempFolder m_folder;
    COdbcSystem m_system;
};

TEST_F(WorkbookStore, WritesTheCreatedSheetAtCloseAndReadsItBack)
{
    const CString path = PathOf("book.xls");
    m_system.Initialize();
    {
        // The block ends this connection before the file is opened again, because the workbook is
        // written by Close and not by the statements.
        COdbcDatabase db(m_system);
        ASSERT_TRUE(db.Open(nullptr, FormatExcelConnectionText(path), "", "", 0));
        ASSERT_TRUE(db.ExecuteSQL("CREATE TABLE Vellumar (Tag TEXT, ValueOfTag TEXT)", 3, 0, nullptr));
        EXPECT_FALSE(db.ExecuteSQL("CREATE TABLE Vellumar (Tag TEXT, ValueOfTag TEXT)", 3, 0, nullptr));
        long rows = 0;
        ASSERT_TRUE(db.ExecuteSQL("INSERT INTO Vellumar (Tag, ValueOfTag) VALUES ('/Exif/Image/Artist', 'O''Brien')", 3,
                                  0, &rows));
        EXPECT_EQ(rows, 1);
        // Refused from here on: a table that was not created, the columns in another order than
        // created, and a SELECT, which has to go through COdbcRecordset.
        EXPECT_FALSE(db.ExecuteSQL("INSERT INTO Other (Tag, ValueOfTag) VALUES ('a', 'b')", 3, 0, nullptr));
        EXPECT_FALSE(db.ExecuteSQL("INSERT INTO Vellumar (ValueOfTag, Tag) VALUES ('a', 'b')", 3, 0, nullptr));
        EXPECT_FALSE(db.ExecuteSQL("SELECT * FROM [Vellumar$]", 3, 0, nullptr));
        EXPECT_EQ(db.Close(), S_OK);
    }
    COdbcDatabase db(m_system);
    ASSERT_TRUE(db.Open(nullptr, FormatExcelConnectionText(path), "", "", 0));
    // An existing workbook is never rewritten.
    EXPECT_FALSE(db.ExecuteSQL("CREATE TABLE Vellumar (Tag TEXT, ValueOfTag TEXT)", 3, 0, nullptr));
    COdbcRecordset rs(db);
    EXPECT_FALSE(rs.Open("SELECT * FROM [Other$]", 3, 0));
    ASSERT_TRUE(rs.Open("SELECT * FROM [Vellumar$]", 3, 0));
    // The row of column names is no record: the cursor starts on the inserted row.
    ASSERT_FALSE(rs.IsEOF());
    CString tag = "x";
    CString value = "x";
    EXPECT_TRUE(rs.GetField(0, tag));
    EXPECT_TRUE(rs.GetField(1, value));
    EXPECT_EQ(tag, "/Exif/Image/Artist");
    EXPECT_EQ(value, "O'Brien");
    CString untouched = "kept";
    EXPECT_FALSE(rs.GetField(2, untouched));
    EXPECT_FALSE(rs.GetField(-1, untouched));
    EXPECT_EQ(untouched, "kept");
    // Moving off the last record still succeeds; the end shows in IsEOF.
    EXPECT_TRUE(rs.MoveNext());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(db.Close(), S_OK);
}

TEST_F(WorkbookStore, NothingOpensWithoutTheEnvironmentOrOnAFileThatIsNoWorkbook)
{
    COdbcDatabase closed(m_system);
    // Initialize has not been called yet, so even a well-formed connection text fails.
    EXPECT_FALSE(closed.Open(nullptr, FormatExcelConnectionText(PathOf("a.xls")), "", "", 0));
    m_system.Initialize();
    const CString garbage(m_folder.Write("garbage.xls", std::string(5000, '\x7F')));
    COdbcDatabase db(m_system);
    EXPECT_FALSE(db.Open(nullptr, FormatExcelConnectionText(garbage), "", "", 0));
    // A driver other than the Excel one is refused, and so, on the next line, is a path that names
    // a folder.
    EXPECT_FALSE(db.Open(nullptr, "DBQ=/x.xls;Driver={SQL Server}", "", "", 0));
    EXPECT_FALSE(db.Open(nullptr, FormatExcelConnectionText(CString(m_folder.Path())), "", "", 0));
}

TEST_F(WorkbookStore, ColumnThatIsNotTextReadsAsNoField)
{
    // A first row of names, then a row whose second cell is blank.
    CXlsWorkbookWriter writer("Vellumar");
    writer.AddRow({"Tag", "ValueOfTag"});
    // The blank cell is the sole data in its column, so the column does not count as text and
    // GetField fails instead of giving an empty string.
    writer.AddRow({"/Exif/Image/Make", ""});
    const CString path(m_folder.Write("book.xls", writer.Build()));
    m_system.Initialize();
    COdbcDatabase db(m_system);
    ASSERT_TRUE(db.Open(nullptr, FormatExcelConnectionText(path), "", "", 0));
    COdbcRecordset rs(db);
    ASSERT_TRUE(rs.Open("SELECT * FROM [Vellumar$]", 3, 0));
    CString value = "unchanged";
    EXPECT_FALSE(rs.GetField(1, value));
    EXPECT_EQ(value, "unchanged");
}
