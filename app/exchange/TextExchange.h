#pragma once
// The roads of the text exchange file (TextExchangeFile.h): one file beside
// each image (works 7 and 8) and one file for all selected images.
#include "CString.h"
#include "ExchangeSink.h"
#include "HResult.h"

#include <vector>

class CImiMetadata;
class CUnavailableTags;

// Work 7: the image's block into imagePath + ".txt", replacing the file whole.
// E_CANNOT_OPEN_FILE when it cannot be written.
HRESULT ExportImageText(const CString& imagePath, CImiMetadata& metadata, const ExchangeOptions& options);

// Work 8: reads exchangePath anew and applies its EXIF and IPTC records to
// metadata (the caller writes the image). importedTags and importedValues
// receive the records applied. E_CANNOT_OPEN_FILE, nothing changed, when the
// file cannot be read.
HRESULT ImportTextIntoMetadata(const CString& exchangePath, CImiMetadata& metadata, std::vector<CString>& importedTags,
                               std::vector<CString>& importedValues, CUnavailableTags& unavailable);

// The blocks of the files, in order, each followed by an empty line, into
// exchangePath (work 7). The file is written once at the end through a
// temporary file; E_CANNOT_OPEN_FILE, reported by the work's end, when that fails.
HRESULT ExportSingleText(const std::vector<CString>& files, const CString& exchangePath,
                         const ExchangeOptions& options, IExchangeSink& sink);

// Applies each section of exchangePath to the listed file it names (work 8).
// E_CANNOT_OPEN_FILE, before any work starts, when the file cannot be read.
HRESULT ImportSingleText(const CString& exchangePath, const std::vector<CString>& listedPaths,
                         const ExchangeOptions& options, IExchangeSink& sink, CUnavailableTags& unavailable);
