#include "CommandImport.h"

#include "CommandLineError.h"
#include "CommandMessageSink.h"
#include "ExcelExchange.h"
#include "ImiImage.h"
#include "RecordApplier.h"
#include "TextExchange.h"

namespace {

// The image's own set: the importers clear its flags, so that only the
// imported tags are written.
CImiMetadata& MetadataOf(CImiImage& image)
{
    CImiPtr<CImiMetadata> metadata;
    image.GetMetadata(&metadata);
    if (!metadata)
        throw CCommandLineError("Error", image.GetFileIo().GetPath());
    return *metadata;
}

}  // namespace

void CommandImportCSVMetadata::Execute(CImiPtr<CImiImage>& image)
{
    std::vector<CString> tags;
    std::vector<CString> values;
    CUnavailableTags unavailable;
    if (FAILED(ImportTextIntoMetadata(m_path, MetadataOf(*image), tags, values, unavailable)))
        throw CCommandLineError("Unable to open file", m_path);
    // A text without a single record is no exchange file: writing the image
    // would only churn it.
    if (tags.empty())
        throw CCommandLineError("Invalid format file " + m_path, "");
    SaveImport(image, unavailable.Paths());
}

void CommandImportExcelMetadata::Execute(CImiPtr<CImiImage>& image)
{
    std::vector<CString> tags;
    std::vector<CString> values;
    CCommandMessageSink messages;
    messages.ThrowOnFailure(ReadWorkbookForImport(m_path, messages, tags, values), "Invalid format file " + m_path,
                            "");
    CUnavailableTags unavailable;
    ApplyImportedPairs(MetadataOf(*image), tags, values, unavailable);
    SaveImport(image, unavailable.Paths());
}

void CommandImportXMLMetadata::Execute(CImiPtr<CImiImage>& image)
{
    std::vector<CString> refused;
    if (FAILED(image->ImportMetadataXml(m_path, &refused)))
        throw CCommandLineError("Unable import from XML", "");
    SaveImport(image, refused);
}
