/*
 * Each command hands the image's metadata, or for XML the image itself, to an exporter and turns a
 * failure into a thrown CCommandLineError. The text and workbook commands fetch the set through
 * MetadataOf first and return quietly, making no file, when there is none.
 */
#include "CommandExport.h"

#include "AppMessages.h"
#include "CommandLineError.h"
#include "CommandMessageSink.h"
#include "ExcelExchange.h"
#include "ImiImage.h"
#include "TextExchange.h"

namespace {

CImiPtr<CImiMetadata> MetadataOf(const CImiImage& image)
{
    CImiPtr<CImiMetadata> metadata;
    image.GetMetadata(&metadata);
    return metadata;
}

}  // namespace

void CommandExportCSVMetadata::Execute(CImiPtr<CImiImage>& image)
{
    const CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
    if (!metadata)
        return;
    const CString path = image->GetFileIo().GetPath();
    if (FAILED(ExportImageText(path, *metadata, ExchangeOptions())))
        throw CCommandLineError("Unable to open file", path + ".txt");
}

void CommandExportExcelMetadata::Execute(CImiPtr<CImiImage>& image)
{
    const CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
    if (!metadata)
        return;
    const CString path = image->GetFileIo().GetPath() + ".xls";
    CCommandMessageSink messages;
    const HRESULT hr = ExportImageWorkbook(image->GetFileIo().GetPath(), *metadata, ExchangeOptions(), messages);
    // These two codes get their message here, ahead of any text the sink kept. Other results go to
    // ThrowOnFailure, where a kept message wins over "Error" with the path.
    if (hr == E_FILE_IN_USE || hr == E_CANNOT_OPEN_FILE)
        throw CCommandLineError("The file " + path + " cannot be opened.", "");
    messages.ThrowOnFailure(hr, "Error", path);
}

void CommandExportXMLMetadata::Execute(CImiPtr<CImiImage>& image)
{
    const CString path = image->GetFileIo().GetPath() + ".xml";
    if (FAILED(image->ExportMetadataXml(path)))
        throw CCommandLineError("Unable export to XML", "");
}
