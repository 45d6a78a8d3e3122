#pragma once
// The one-file form of the metadata export document: the root "ExifExport"
// and, per image, its "FileInfo", "ExifInfo" and "IptcInfo" sections.
#include "CString.h"
#include "ExchangeRecords.h"
#include "ExchangeSink.h"
#include "HResult.h"

#include <vector>

class CUnavailableTags;

// The sections of the files, in order, into exchangePath (work 3), written once
// at the end through a temporary file; E_CANNOT_OPEN_FILE when that fails.
HRESULT ExportSingleXml(const std::vector<CString>& files, const CString& exchangePath,
                        const ExchangeOptions& options, IExchangeSink& sink);

// One record per non-empty "Value" of each "Property" whose "Tag" names a tag
// of the registry, in the sections "FileInfo", "ExifInfo" and "IptcInfo" under
// any root. The parser reaches no network and expands no entity: a document
// with a document type declaration (where entities live) is refused.
// E_CANNOT_OPEN_FILE when the file cannot be read, E_IMI_XML_PARSE when it is
// not such a document.
HRESULT ReadXmlRecords(const CString& path, ExchangeRecords* records);

// Applies each image's sections to the listed file its FilePath names (work 8).
// ReadXmlRecords' failures return before any work starts.
HRESULT ImportSingleXml(const CString& exchangePath, const std::vector<CString>& listedPaths,
                        const ExchangeOptions& options, IExchangeSink& sink, CUnavailableTags& unavailable);
