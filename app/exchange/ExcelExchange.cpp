/*
 * Moves image metadata to and from Excel workbooks by running SQL statements through the workbook
 * store. An export removes the earlier workbook, opens a connection on the freed path, creates the
 * table, inserts the records and writes the file at Close. The order matters, because the store
 * refuses CREATE TABLE on a workbook that already has content. An import reads the whole sheet
 * into memory and closes the connection before the rows are filtered or applied to images.
 * Failures met before a work starts are told through the sink or the result, without OnWorkEnd.
 */
#include "ExcelExchange.h"

#include "AppMessages.h"
#include "ExcelStatement.h"
#include "ExchangeRecords.h"
#include "OdbcConnectionText.h"
#include "OdbcDatabase.h"
#include "Path.h"
#include "RecordApplier.h"
#include "SingleFileExport.h"
#include "SingleFileImport.h"
#include "XlsWorkbookWriter.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The column names and their order must agree with InsertStatement: the store compares them one by
// one and refuses an INSERT that differs.
constexpr const char* kCreateTable = "CREATE TABLE Vellumar (Tag TEXT, ValueOfTag TEXT)";
constexpr const char* kSelectRows = "SELECT * FROM [Vellumar$]";
// The store accepts this argument and ignores it.
constexpr long kStatementType = 3;

// Quoting keeps a quote in a value from ending the text early: the value O'Neil is sent as
// 'O''Neil' and parsed back to O'Neil.
CString InsertStatement(const CString& tag, const CString& value)
{
    return "INSERT INTO Vellumar (Tag, ValueOfTag) VALUES (" + QuoteSqlText(tag) + ", " + QuoteSqlText(value) + ")";
}

bool Exists(const CString& path)
{
    // lstat looks at a link itself, so a link whose target is gone still counts as existing, and
    // the unlink that follows removes the link, not its target.
    struct stat status{};
    return lstat(path, &status) == 0;
}

// The lock files LibreOffice and Excel keep beside a workbook they hold open.
bool IsHeldOpen(const CString& path)
{
    // For a.xls these are .~lock.a.xls# and ~$a.xls in the same folder. Only their presence is
    // tested, so one left behind by a crashed program also counts as held open.
    const CString folder = PathFolderOf(path);
    const CString name = PathNameOf(path);
    return Exists(PathJoin(folder, ".~lock." + name + "#")) || Exists(PathJoin(folder, "~$" + name));
}

// Removes an earlier workbook at path; false when it is held open or stays.
bool RemoveEarlierWorkbook(const CString& path)
{
    if (!Exists(path))
        return true;
    // ENOENT means the file went away between the check and the unlink, which leaves the path as
    // free as a removal does.
    return !IsHeldOpen(path) && (unlink(path) == 0 || errno == ENOENT);
}

// One workbook being written: the environment, the connection and the sheet.
class CWorkbookExport
{
public:
    CWorkbookExport() : m_database(m_system) {}
    CWorkbookExport(const CWorkbookExport&) = delete;
    CWorkbookExport& operator=(const CWorkbookExport&) = delete;
    // Nothing is written here: a workbook reaches the disk only through Close, so leaving early
    // drops the rows gathered so far.
    ~CWorkbookExport() { m_system.Terminate(); }

    // E_CANNOT_OPEN_FILE when the connection fails; S_FALSE after the
    // message that the table exists.
    HRESULT Open(const CString& path, IExchangeSink& sink)
    {
        m_sink = &sink;
        m_system.Initialize();
        // This succeeds for a path without a file; the workbook exists only in memory until Close.
        if (!m_database.Open(nullptr, FormatExcelConnectionText(path), "", "", 0))
            return E_CANNOT_OPEN_FILE;
        if (!m_database.ExecuteSQL(kCreateTable, kStatementType, 0, nullptr))
        {
            sink.ShowMessage("The table Vellumar already exists in the Excel file.", "Vellumar Pro");
            m_database.Close();
            return S_FALSE;
        }
        return S_OK;
    }

    // A value longer than a cell holds is left out, and the log says so.
    void Insert(const CString& tag, const CString& value)
    {
        // Checked ahead of the INSERT so that one long value costs only its own row; a refusal
        // counted below costs the whole workbook.
        if (!CXlsWorkbookWriter::FitsInCell(tag) || !CXlsWorkbookWriter::FitsInCell(value))
        {
            CString line;
            line.Format("The value of %s is longer than a workbook cell holds (%zu characters) and is left out.",
                        tag.GetString(), CXlsWorkbookWriter::kMaxCellChars);
            m_sink->AppendText(line);
            m_sink->AppendNewLine();
            return;
        }
        if (!m_database.ExecuteSQL(InsertStatement(tag, value), kStatementType, 0, nullptr))
            ++m_refusedRows;
    }

    // Template ids, when given, choose the records; a null pointer takes the image's own items.
    void InsertBlock(CImiMetadata& metadata, const ExchangeOptions& options)
    {
        for (const ExchangeRecord& record : CollectBlockRecords(metadata, options.templateIds))
            Insert(record.tag, record.value);
    }

    // Writes the workbook; after a refused row (a full sheet) nothing is written.
    HRESULT Close()
    {
        // All or nothing: a single refused row discards the rows accepted before it, so no partial
        // workbook can pass for a complete one.
        if (m_refusedRows == 0)
            return m_database.Close();
        m_database.CloseWithoutWriting();
        return E_WORKBOOK_ROW_REFUSED;
    }

private:
    // Must stay declared before m_database, which keeps a reference to it and has to be destroyed
    // first.
    COdbcSystem m_system;
    COdbcDatabase m_database;
    IExchangeSink* m_sink = nullptr;
    size_t m_refusedRows = 0;
};

// The rows of the sheet, column 0 and column 1 as texts (empty when not text).
HRESULT ReadWorkbookRows(const CString& path, IExchangeSink& sink, ExchangeRecords* rows)
{
    COdbcSystem system;
    system.Initialize();
    COdbcDatabase database(system);
    // The store opens a missing workbook for writing; a read needs the file.
    if (!Exists(path) || !database.Open(nullptr, FormatExcelConnectionText(path), "", "", 0))
    {
        sink.ShowMessage("The file " + path + " cannot be opened.", "Vellumar");
        return E_CANNOT_OPEN_FILE;
    }
    COdbcRecordset recordset(database);
    if (!recordset.Open(kSelectRows, kStatementType, 0))
    {
        // Writes nothing, since no table was created on this connection.
        database.Close();
        sink.ShowMessage("Invalid format file " + path, "Vellumar");
        return E_INVALID_FORMAT_FILE;
    }
    ExchangeRecords result;
    while (!recordset.IsEOF())
    {
        // A new row each time, because GetField leaves its output unchanged for a cell that is not
        // text; a reused one would carry over the previous row's text.
        ExchangeRecord row;
        recordset.GetField(0, row.tag);
        recordset.GetField(1, row.value);
        recordset.MoveNext();
        result.push_back(std::move(row));
    }
    recordset.Close();
    database.Close();
    system.Terminate();
    *rows = std::move(result);
    return S_OK;
}

}  // namespace

HRESULT ExportImageWorkbook(const CString& imagePath, CImiMetadata& metadata, const ExchangeOptions& options,
                            IExchangeSink& sink)
{
    // The extension is appended, not replaced: photo.jpg gives photo.jpg.xls, so photo.jpg and
    // photo.tif in one folder get separate workbooks.
    const CString path = imagePath + ".xls";
    if (!RemoveEarlierWorkbook(path))
        return E_FILE_IN_USE;
    CWorkbookExport workbook;
    const HRESULT hr = workbook.Open(path, sink);
    // S_FALSE means the user has already seen the message, so it is passed on as S_OK and not
    // reported a second time.
    if (hr != S_OK)
        return SUCCEEDED(hr) ? S_OK : hr;
    workbook.InsertBlock(metadata, options);
    return workbook.Close();
}

HRESULT ReadWorkbookForImport(const CString& path, IExchangeSink& sink, std::vector<CString>& importedTags,
                              std::vector<CString>& importedValues)
{
    importedTags.clear();
    importedValues.clear();
    ExchangeRecords rows;
    const HRESULT hr = ReadWorkbookRows(path, sink, &rows);
    if (FAILED(hr))
        return hr;
    // The two tests are independent: a tag containing both parts is added twice, one containing
    // neither, such as /File/Main/FilePath, is dropped. Both lists grow together, so equal indexes
    // stay a pair.
    for (const ExchangeRecord& row : rows)
        for (const bool applies : {IsExifRecord(row.tag), IsIptcRecord(row.tag)})
            if (applies)
            {
                importedTags.push_back(row.tag);
                importedValues.push_back(row.value);
            }
    return S_OK;
}

void ApplyImportedPairs(CImiMetadata& metadata, const std::vector<CString>& importedTags,
                        const std::vector<CString>& importedValues, CUnavailableTags& unavailable)
{
    ExchangeRecords records;
    // Pairs go by index; entries beyond the shorter list are ignored.
    for (size_t i = 0; i < importedTags.size() && i < importedValues.size(); ++i)
        records.push_back({importedTags[i], importedValues[i]});
    ApplyRecordsToMetadata(metadata, records, unavailable);
}

HRESULT ExportSingleWorkbook(const std::vector<CString>& files, const CString& exchangePath,
                             const ExchangeOptions& options, IExchangeSink& sink)
{
    if (!RemoveEarlierWorkbook(exchangePath))
    {
        // No work has started yet, so the dialog has to be shown before lines are logged to it.
        sink.ShowProgress();
        sink.SetStatusText("Export to a single file");
        CString error;
        error.Format("Error(%#x): ", static_cast<unsigned>(E_FILE_IN_USE));
        sink.AppendText(error + "The program cannot access the file " + exchangePath);
        sink.AppendNewLine();
        sink.AppendText("This file should be closed.");
        return E_FILE_IN_USE;
    }
    CWorkbookExport workbook;
    HRESULT hr = workbook.Open(exchangePath, sink);
    // S_FALSE is returned as it is here, unlike in ExportImageWorkbook.
    if (hr != S_OK)
        return hr;
    ForEachExportedImage(files, WORK_EXPORT_EXCEL, sink, [&](const CString&, CImiMetadata& metadata) {
        workbook.InsertBlock(metadata, options);
        // The separating row also uses up sheet space. With 100 records per image each block takes
        // 101 rows, so below the row of column names 648 images fit in 65,536 rows, and a 649th
        // makes Close refuse the workbook.
        workbook.Insert(CString(), CString());
    });
    hr = workbook.Close();
    // Reported after Close, so the sink receives the result of the write itself.
    sink.OnWorkEnd(hr, WORK_EXPORT_EXCEL);
    return hr;
}

HRESULT ImportSingleWorkbook(const CString& exchangePath, const std::vector<CString>& listedPaths,
                             const ExchangeOptions& options, IExchangeSink& sink, CUnavailableTags& unavailable)
{
    ExchangeRecords rows;
    HRESULT hr = ReadWorkbookRows(exchangePath, sink, &rows);
    if (FAILED(hr))
        return hr;
    hr = ImportSingleFile(rows, listedPaths, options, sink, unavailable);
    sink.OnWorkEnd(hr, WORK_IMPORT_CSV);
    return hr;
}
