#pragma once
// The roads of the Excel exchange: a workbook of one sheet "Vellumar" with the
// columns "Tag" and "ValueOfTag", one row per record (ExchangeRecords.h),
// through the database kit of OdbcDatabase.h.
#include "CString.h"
#include "ExchangeSink.h"
#include "HResult.h"

#include <vector>

class CImiMetadata;
class CUnavailableTags;

// Work 5: the image's block into imagePath + ".xls". E_FILE_IN_USE when an
// existing workbook there cannot be removed (another program holds it open);
// E_CANNOT_OPEN_FILE when it cannot be made; E_WORKBOOK_ROW_REFUSED, writing
// nothing, when the rows do not fit in the sheet; the write's error. A value
// longer than a cell holds is left out with a line in the sink's log.
HRESULT ExportImageWorkbook(const CString& imagePath, CImiMetadata& metadata, const ExchangeOptions& options,
                            IExchangeSink& sink);

// The Import Excel command with one file per image: the rows of the workbook
// whose tag text contains "/Exif/", then independently "/Iptc/", unchanged, into
// importedTags and importedValues (emptied first). A workbook that cannot be
// opened or has no sheet "Vellumar" gets its message box through the sink and
// E_CANNOT_OPEN_FILE or E_INVALID_FORMAT_FILE; the caller shows nothing more.
HRESULT ReadWorkbookForImport(const CString& path, IExchangeSink& sink, std::vector<CString>& importedTags,
                              std::vector<CString>& importedValues);

// Work 6: the pairs applied to metadata; unavailable lists the failures.
void ApplyImportedPairs(CImiMetadata& metadata, const std::vector<CString>& importedTags,
                        const std::vector<CString>& importedValues, CUnavailableTags& unavailable);

// The blocks of the files, each followed by a row of two empty cells, into
// exchangePath (work 5). When the existing file cannot be removed the
// progress log says so and E_FILE_IN_USE returns before any work starts.
HRESULT ExportSingleWorkbook(const std::vector<CString>& files, const CString& exchangePath,
                             const ExchangeOptions& options, IExchangeSink& sink);

// Applies each section of the workbook to the listed file it names (work 8).
// Messages and results as ReadWorkbookForImport before any work starts.
HRESULT ImportSingleWorkbook(const CString& exchangePath, const std::vector<CString>& listedPaths,
                             const ExchangeOptions& options, IExchangeSink& sink, CUnavailableTags& unavailable);
