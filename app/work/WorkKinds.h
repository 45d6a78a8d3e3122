#pragma once
// The works a work id names: what is done to each file, whether the file is
// written, and how a successful end is reported. One row per work; a work
// without a row is not built (the exchange works plug in with theirs).
#include "AppMessages.h"
#include "CString.h"
#include "RecordApplier.h"
#include "SettingsRecords.h"

#include <vector>

class CImiImage;
class IExchangeSink;
struct ExchangeOptions;
class CImiMetadata;

// What the per-file operations read and fill besides the image.
struct CWorkContext
{
    const COptionsBlock* options = nullptr;
    const CExportTemplate* exportTemplate = nullptr;
    // The edit buffer whose flagged items the edit writes into each file.
    const CImiMetadata* editBuffer = nullptr;
    // The exchange file chosen last; also the file some error reports name.
    CString exchangePath;
    // Tag paths whose imported value was refused, listed after the work.
    CUnavailableTags unavailableTags;
    // The workbook's rows that work 6 applies to every image, tag paths and values.
    std::vector<CString> importedTags;
    std::vector<CString> importedValues;
    // Where the exchange roads report their messages.
    IExchangeSink* sink = nullptr;
};

// The exchange roads' options of a context: the template when it is in use,
// the recycle switch.
ExchangeOptions ExchangeOptionsOf(const CWorkContext& context);

// Treats one opened and read image of the file at path. For a work that
// writes, a success leaves the image to be written into its file.
using WorkOperation = HRESULT (*)(CImiImage& image, const CString& path, CWorkContext& context);

struct CWorkKind
{
    WorkId id;
    // The status line while a file is treated; null: the file's path.
    const char* statusText;
    WorkOperation operate;
    // The image is written into its file after the operation.
    bool writes;
    // The row's values are read anew from the written image (clears, copies).
    bool rereads;
    // The log's text at a successful end; null: an empty line.
    const char* successText;
    // A per-image export's note after the success text: five lines, the
    // fourth empty; null for other works.
    const char* const* exportNote;
    // Refused imported tags are listed after the end.
    bool listsUnavailableTags;
};

// The row of a work id; null for an id not built.
const CWorkKind* FindWorkKind(i32 id);

// The note of the one-file exports, which report through the same end.
constexpr const char kOneFileExportNote[] = "Export completed.";
