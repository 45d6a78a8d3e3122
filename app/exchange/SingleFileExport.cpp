/*
 * Reads each selected file's metadata in order and passes it to the caller's writer, then tells
 * the sink about it.
 */
#include "SingleFileExport.h"

#include "ExchangeRecords.h"
#include "ImiMetadata.h"

void ForEachExportedImage(const std::vector<CString>& files, int workId, IExchangeSink& sink,
                          const std::function<void(const CString& path, CImiMetadata& metadata)>& writeImage)
{
    sink.OnWorkStart(static_cast<int>(files.size()), workId);
    for (const CString& path : files)
    {
        sink.SetStatusText("Export to a single file");
        const CImiPtr<CImiMetadata> metadata = ReadMetadataForExport(path);
        // The total given at the start counts this file too, so progress ends short.
        if (!metadata)
            continue;
        writeImage(path, *metadata);
        sink.StepIt();
        sink.AppendText(path);
        sink.AppendNewLine();
    }
}
