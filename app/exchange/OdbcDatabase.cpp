/*
 * Implements a small database over one Excel workbook per connection. A connection either creates
 * a workbook, collecting rows in a writer until Close puts them on disk, or reads an existing one.
 * COdbcRecordset runs the SELECT: it copies the sheet's rows into itself and steps through them
 * with a cursor. The system must be initialised before Open, and both the system and the database
 * are held by reference, so they must outlive the objects built on them.
 */
#include "OdbcDatabase.h"

#include "AtomicFileWrite.h"
#include "ExcelStatement.h"
#include "OdbcConnectionText.h"
#include "XlsWorkbookReader.h"
#include "XlsWorkbookWriter.h"

#include <sys/stat.h>

BOOL COdbcSystem::Initialize()
{
    m_initialized = true;
    return TRUE;
}

void COdbcSystem::Terminate() { m_initialized = false; }

// The whole state of a connection, kept together so that closing can reset it by putting a new
// Data in its place.
struct COdbcDatabase::Data
{
    explicit Data(const COdbcSystem& s) : system(s) {}

    const COdbcSystem& system;
    bool open = false;
    bool readOnly = false;
    CString path;
    // The file held a workbook when the connection opened.
    bool existing = false;
    // Set by CREATE TABLE; the sheet written at Close.
    CString table;
    std::vector<CString> columns;
    std::unique_ptr<CXlsWorkbookWriter> writer;
    // The inserted rows without the row of column names, kept beside the writer so that a SELECT
    // can read them before the file exists.
    XlsRows createdRows;
};

COdbcDatabase::COdbcDatabase(const COdbcSystem& system) : d(std::make_unique<Data>(system)) {}

COdbcDatabase::~COdbcDatabase() = default;

// State is stored only after the last check, so a failed Open leaves the object closed and ready
// for another try.
BOOL COdbcDatabase::Open(void*, const char* connection, const char*, const char*, long)
{
    OdbcConnection parsed;
    if (!d->system.IsInitialized() || d->open || !ParseOdbcConnectionText(connection, &parsed) ||
        parsed.driver.Find("Excel") < 0)
        return FALSE;
    struct stat status{};
    const bool exists = stat(parsed.database, &status) == 0;
    // A folder or a device at the path is refused.
    if (exists && !S_ISREG(status.st_mode))
        return FALSE;
    // An empty file counts as new, so CREATE TABLE is accepted on it.
    d->existing = exists && status.st_size > 0;
    if (d->existing)
    {
        XlsRows ignored;
        // Probes that it reads as a workbook; the sheet is asked for at SELECT.
        if (ReadXlsSheet(parsed.database, "", &ignored) == XlsReadStatus::CannotOpen)
            return FALSE;
    }
    d->path = parsed.database;
    d->readOnly = parsed.readOnly;
    d->open = true;
    return TRUE;
}

BOOL COdbcDatabase::ExecuteSQL(const char* text, long, long, long* rowCount)
{
    ExcelStatement statement;
    // SELECT parses but ends in FALSE below; it belongs to COdbcRecordset::Open.
    if (!d->open || d->readOnly || !ParseExcelStatement(text, &statement))
        return FALSE;
    switch (statement.kind)
    {
    case ExcelStatement::Kind::CreateTable:
        // A writer already present means a second CREATE TABLE on this connection, which is
        // refused.
        if (d->existing || d->writer || statement.columns.size() > CXlsWorkbookWriter::kMaxColumns)
            return FALSE;
        d->table = statement.table;
        d->columns = statement.columns;
        d->writer = std::make_unique<CXlsWorkbookWriter>(statement.table);
        // The column names take the first row of the sheet, the one that COdbcRecordset::Open
        // removes when it reads a file.
        d->writer->AddRow(statement.columns);
        if (rowCount)
            *rowCount = 0;
        return TRUE;
    case ExcelStatement::Kind::Insert:
    {
        // The counts must agree before the loop below, which indexes d->columns by the statement's
        // columns.
        if (!d->writer || statement.table.CompareNoCase(d->table) != 0 || statement.columns.size() != d->columns.size())
            return FALSE;
        for (size_t i = 0; i < statement.columns.size(); ++i)
            if (statement.columns[i].CompareNoCase(d->columns[i]) != 0)
                return FALSE;
        // The writer comes first: a row it refuses is not added to createdRows either, so both
        // hold the same data.
        if (!d->writer->AddRow(statement.values))
            return FALSE;
        XlsRow row;
        for (size_t i = 0; i < statement.values.size(); ++i)
            row[static_cast<unsigned>(i)] = statement.values[i];
        d->createdRows.push_back(std::move(row));
        if (rowCount)
            *rowCount = 1;
        return TRUE;
    }
    case ExcelStatement::Kind::Select:
        break;
    }
    return FALSE;
}

// A created table without any INSERT is still written, with its column names alone. The connection
// ends even when the write fails, so the rows are gone and a second Close returns S_OK without
// trying again.
HRESULT COdbcDatabase::Close()
{
    HRESULT hr = S_OK;
    if (d->open && d->writer)
        hr = WriteFileAtomically(d->path, d->writer->Build());
    CloseWithoutWriting();
    return hr;
}

void COdbcDatabase::CloseWithoutWriting()
{
    // The reference is to the caller's system, not to a part of Data, so it stays valid while the
    // old Data is destroyed. Afterwards the object can be opened again.
    const COdbcSystem& system = d->system;
    d = std::make_unique<Data>(system);
}

struct COdbcRecordset::Data
{
    explicit Data(COdbcDatabase& db) : database(db) {}

    COdbcDatabase& database;
    XlsRows rows;
    size_t current = 0;
    bool open = false;
};

COdbcRecordset::COdbcRecordset(COdbcDatabase& database) : d(std::make_unique<Data>(database)) {}

COdbcRecordset::~COdbcRecordset() = default;

BOOL COdbcRecordset::Open(const char* text, long, long)
{
    ExcelStatement statement;
    // Fetched at each Open, because closing the database replaces its Data.
    const COdbcDatabase::Data& db = *d->database.d;
    if (d->open || !db.open || !ParseExcelStatement(text, &statement) || statement.kind != ExcelStatement::Kind::Select)
        return FALSE;
    XlsRows rows;
    // A table created on this connection is served from memory, as its file is not written until
    // Close. These rows have no row of column names, so none is removed.
    if (db.writer && statement.table.CompareNoCase(db.table) == 0)
        rows = db.createdRows;
    else
    {
        if (!db.existing || ReadXlsSheet(db.path, statement.table, &rows) != XlsReadStatus::Ok)
            return FALSE;
        // The first row holds the column names.
        if (!rows.empty())
            rows.erase(rows.begin());
    }
    // The recordset owns its rows from here on; later changes to the database, or its closing, do
    // not affect them.
    d->rows = std::move(rows);
    d->current = 0;
    d->open = true;
    return TRUE;
}

// A recordset that is not open also reports the end, so a read loop over it does not run.
BOOL COdbcRecordset::IsEOF() const { return !d->open || d->current >= d->rows.size(); }

BOOL COdbcRecordset::GetField(short column, CString& out) const
{
    // A negative column is refused before the cast below would turn it into a huge unsigned one.
    if (IsEOF() || column < 0)
        return FALSE;
    const XlsRow& row = d->rows[d->current];
    // Rows hold entries only for some columns; one without an entry gives FALSE and leaves out
    // alone.
    const auto cell = row.find(static_cast<unsigned>(column));
    if (cell == row.end())
        return FALSE;
    out = cell->second;
    return TRUE;
}

BOOL COdbcRecordset::MoveNext()
{
    if (IsEOF())
        return FALSE;
    // Stepping off the last row still returns TRUE. With two rows, current goes 0, 1, 2 over two
    // successful calls; IsEOF is then true and a third call returns FALSE.
    ++d->current;
    return TRUE;
}

// Clearing open lets the same object run another SELECT.
void COdbcRecordset::Close()
{
    d->rows.clear();
    d->current = 0;
    d->open = false;
}
