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

#include <vector>

class CUnavailableTags;

// Starts work 8 on the sink with the number of sections (the caller ends it);
// unavailable is emptied first. The result is the first failed save's code, so
// an early failure is not hidden by later successes; 0 when all succeeded or
// nothing was saved. A section whose file is not listed writes nothing there
// and fails with E_CANNOT_OPEN_FILE.
HRESULT ImportSingleFile(const ExchangeRecords& records, const std::vector<CString>& listedPaths,
                         const ExchangeOptions& options, IExchangeSink& sink, CUnavailableTags& unavailable);
