#pragma once
// The walk every one-file export makes over the selected files.
#include "CString.h"
#include "ExchangeSink.h"

#include <functional>
#include <vector>

class CImiMetadata;

// Starts the work on the sink (the caller ends it); for each file in order sets
// the status "Export to a single file" and reads the file anew: one that cannot
// be opened or read is skipped without a log line or step; otherwise
// writeImage(path, metadata), a step and the path in the log.
void ForEachExportedImage(const std::vector<CString>& files, int workId, IExchangeSink& sink,
                          const std::function<void(const CString& path, CImiMetadata& metadata)>& writeImage);
