/*
 * Joins the text format to metadata sets and files, for one image or for all selected ones.
 * Exports collect and format records and write the text in one go; imports read the whole file,
 * parse it and apply the records. The two single-file functions leave the start of the work to the
 * shared export walk or section import and report its end themselves.
 */
#include "TextExchange.h"

#include "AppMessages.h"
#include "AtomicFileWrite.h"
#include "ExchangeRecords.h"
#include "RecordApplier.h"
#include "SingleFileImport.h"
#include "SingleFileExport.h"
#include "TextExchangeFile.h"

HRESULT ExportImageText(const CString& imagePath, CImiMetadata& metadata, const ExchangeOptions& options)
{
    const std::string text = FormatTextBlock(CollectBlockRecords(metadata, options.templateIds));
    return FAILED(WriteFileAtomically(imagePath + ".txt", text)) ? E_CANNOT_OPEN_FILE : S_OK;
}

HRESULT ImportTextIntoMetadata(const CString& exchangePath, CImiMetadata& metadata, std::vector<CString>& importedTags,
                               std::vector<CString>& importedValues, CUnavailableTags& unavailable)
{
    importedTags.clear();
    importedValues.clear();
    std::string text;
    const HRESULT hr = ReadWholeFile(exchangePath, &text);
    if (FAILED(hr))
        return hr;
    const ExchangeRecords records = SelectExifAndIptcRecords(ParseTextRecords(text));
    // Filled before the records are applied, so both lists also hold tags that then turn out to be
    // unavailable.
    for (const ExchangeRecord& record : records)
    {
        importedTags.push_back(record.tag);
        importedValues.push_back(record.value);
    }
    ApplyRecordsToMetadata(metadata, records, unavailable);
    return S_OK;
}

HRESULT ExportSingleText(const std::vector<CString>& files, const CString& exchangePath,
                         const ExchangeOptions& options, IExchangeSink& sink)
{
    std::string text;
    ForEachExportedImage(files, WORK_EXPORT_CSV, sink, [&](const CString&, CImiMetadata& metadata) {
        text += FormatTextBlock(CollectBlockRecords(metadata, options.templateIds));
        text += "\r\n";
    });
    // When every file was skipped the text is empty, and it is still written.
    const HRESULT hr = FAILED(WriteFileAtomically(exchangePath, text)) ? E_CANNOT_OPEN_FILE : S_OK;
    sink.OnWorkEnd(hr, WORK_EXPORT_CSV);
    return hr;
}

HRESULT ImportSingleText(const CString& exchangePath, const std::vector<CString>& listedPaths,
                         const ExchangeOptions& options, IExchangeSink& sink, CUnavailableTags& unavailable)
{
    std::string text;
    HRESULT hr = ReadWholeFile(exchangePath, &text);
    // No OnWorkEnd here, because OnWorkStart is called only inside ImportSingleFile.
    if (FAILED(hr))
        return hr;
    hr = ImportSingleFile(ParseTextRecords(text), listedPaths, options, sink, unavailable);
    sink.OnWorkEnd(hr, WORK_IMPORT_CSV);
    return hr;
}
