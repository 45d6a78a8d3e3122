#pragma once
// The one-file import shared by the three formats: each section, the records
// after a "/File/Main/FilePath" record, is applied to the image whose path that
// record names, and the image is written back, but only when it is one of the
// listed files (compared as exact byte strings). The records come as their
// format's reader gives them: paths and values are not trimmed again, since
// tag names and file names may end in blanks.
#include "CString.h"
#include "ExchangeRecords.h"
#include "ExchangeSink.h"
#include "HResult.h"

#include <functional>
#include <vector>

class CImiMetadata;
class CUnavailableTags;

// One image's part of a one-file import: the path its FilePath names, and the
// application of its values to that image's set, which adds the tags it could
// not set to the list.
struct ImportSectionSource
{
    CString path;
    std::function<void(CImiMetadata& metadata, CUnavailableTags& unavailable)> apply;
};

// Starts work 8 on the sink with the number of sections (the caller ends it);
// unavailable is emptied first. Each section's image is opened, its set's flags
// cleared, the section applied and the image written. The result is the first
// failed save's code, so an early failure is not hidden by later successes; 0
// when all succeeded or nothing was saved. A section whose file is not listed
// writes nothing there and fails with E_CANNOT_OPEN_FILE.
HRESULT ImportSections(const std::vector<ImportSectionSource>& sections, const std::vector<CString>& listedPaths,
                       const ExchangeOptions& options, IExchangeSink& sink, CUnavailableTags& unavailable);

// The sections of a record list: each "/File/Main/FilePath" record and the EXIF
// and IPTC records after it (records before the first are passed over); a
// section without such records writes nothing.
HRESULT ImportSingleFile(const ExchangeRecords& records, const std::vector<CString>& listedPaths,
                         const ExchangeOptions& options, IExchangeSink& sink, CUnavailableTags& unavailable);
