/*
 * Maps each work id to one row of a constant table: the operation to run on a single image,
 * whether the image is then written and read again, and the texts for the log. A caller finds the
 * row with FindWorkKind and calls its operation with an opened image, its path and the shared
 * CWorkContext. Operations change the image object or export a file beside it; writing the image
 * itself is left to the caller through the row's flag. What must outlast one image, such as
 * refused tags or the name of a failed output, is gathered in the context.
 */
#include "WorkKinds.h"

#include "ExcelExchange.h"
#include "ExchangeSink.h"
#include "ImiImage.h"
#include "ImiMetadata.h"
#include "TextExchange.h"

namespace {

// A row with one of these texts shows it as the status for the whole run; a row with null shows
// the path of the current image instead.
constexpr const char kSeparateExport[] = "Export to a separate files";
constexpr const char kSeparateImport[] = "Import from a separate files";

// The table stores a note without its length, so all notes must have the same number of lines. The
// empty string counts as one of the five.
constexpr const char* kXmlExportNote[] = {
    "Export completed.The resulting Xml files have the same names as",
    "the source images, but their extensions are different from those",
    "of the source images.",
    "",
    "The resulting Xml files location in the source images directory.",
};

constexpr const char* kExcelExportNote[] = {
    "Export completed.The resulting MS Excel files have the same names as",
    "the source images, but their extensions are different from those",
    "of the source images.",
    "",
    "The resulting MS Excel files location in the source images directory.",
};

constexpr const char* kTextExportNote[] = {
    "Export completed.The resulting Text files have the same names as",
    "the source images, but their extensions are different from those",
    "of the source images.",
    "",
    "The resulting Text files location in the source images directory.",
};

// A clear or a copy of Exiv2's data. The write then goes without a metadata
// set, so that it carries the changed blocks as they stand and nothing else.
template <HRESULT (CImiImage::*Change)()>
HRESULT ChangeBlocks(CImiImage& image, const CString&, CWorkContext&)
{
    // The member function is a template argument, so each instance has the plain signature that
    // the table's operation column needs.
    const HRESULT hr = (image.*Change)();
    image.SetMetadata(nullptr);
    return hr;
}

HRESULT WriteEditBuffer(CImiImage& image, const CString&, CWorkContext& context)
{
    // Without a buffer the image is left untouched and the row fails.
    if (!context.editBuffer)
        return E_POINTER;
    CImiPtr<CImiMetadata> metadata;
    image.GetMetadata(&metadata);
    if (!metadata)
    {
        // An image without a metadata set gets a new one, so that the edits have something to go
        // into.
        metadata = new CImiMetadata();
        image.SetMetadata(metadata);
    }
    metadata->ApplyChanges(*context.editBuffer);
    if (context.options->createThumbnail != 0)
    {
        // A valid thumbnail is kept as it is. A new one is made only when there is none or the
        // present one is not valid.
        CImiPtr<CImiThumbnail> thumbnail;
        image.GetThumbnail(&thumbnail);
        // An image that cannot be decoded is written without one.
        if (!thumbnail || !thumbnail->IsValid())
            if (CImiPtr<CImiThumbnail> reduced = image.ReduceToThumbnail())
                image.SetThumbnail(reduced);
    }
    // A thumbnail that could not be made does not fail the edit.
    return S_OK;
}

HRESULT ExportXmlBeside(CImiImage& image, const CString& path, CWorkContext& context)
{
    // The image's own extension stays inside the name: "a.jpg.xml".
    const CString output = path + ".xml";
    // The template pointer is used unchecked, so the context must carry one even when its use flag
    // is off and all metadata is exported.
    const CExportTemplate& exportTemplate = *context.exportTemplate;
    if (exportTemplate.use)
        return image.ExportMetadataXmlTemplate(output, exportTemplate.tagIds);
    return image.ExportMetadataXml(output);
}

HRESULT ImportXml(CImiImage& image, const CString&, CWorkContext& context)
{
    // The refused tag paths are passed on before hr is returned, so tags refused by an import that
    // fails later are still recorded.
    std::vector<CString> refused;
    const HRESULT hr = image.ImportMetadataXml(context.exchangePath, &refused);
    for (const CString& path : refused)
        context.unavailableTags.Add(path);
    return hr;
}

// Gives an empty pointer for an image without metadata. Callers treat that differently: an export
// has nothing to do and succeeds, an import has nowhere to put its values and fails.
CImiPtr<CImiMetadata> MetadataOf(CImiImage& image)
{
    CImiPtr<CImiMetadata> metadata;
    image.GetMetadata(&metadata);
    return metadata;
}

// A file an export cannot make is the one the end's report names.
HRESULT NamingFailedOutput(HRESULT hr, const CString& output, CWorkContext& context)
{
    // CWorkRunner::ErrorMessage puts exchangePath into its text for these two codes. Other codes
    // leave the path alone, as their text does not use it.
    if (hr == E_CANNOT_OPEN_FILE || hr == E_FILE_IN_USE)
        context.exchangePath = output;
    return hr;
}

HRESULT ExportWorkbookBeside(CImiImage& image, const CString& path, CWorkContext& context)
{
    const CImiPtr<CImiMetadata> metadata = MetadataOf(image);
    if (!metadata)
        return S_OK;
    // The export gets the image's path, not the output's, so the output name is built here for the
    // error text: "a.jpg" gives "a.jpg.xls".
    return NamingFailedOutput(ExportImageWorkbook(path, *metadata, ExchangeOptionsOf(context), *context.sink),
                              path + ".xls", context);
}

HRESULT ApplyWorkbookRows(CImiImage& image, const CString&, CWorkContext& context)
{
    const CImiPtr<CImiMetadata> metadata = MetadataOf(image);
    if (!metadata)
        return E_FAIL;
    // The tags and values come from the context, so they must be filled before the work starts. No
    // workbook is read here, and each image gets the same rows.
    ApplyImportedPairs(*metadata, context.importedTags, context.importedValues, context.unavailableTags);
    return S_OK;
}

HRESULT ExportTextBeside(CImiImage& image, const CString& path, CWorkContext& context)
{
    const CImiPtr<CImiMetadata> metadata = MetadataOf(image);
    if (!metadata)
        return S_OK;
    return NamingFailedOutput(ExportImageText(path, *metadata, ExchangeOptionsOf(context)), path + ".txt", context);
}

HRESULT ImportText(CImiImage& image, const CString&, CWorkContext& context)
{
    const CImiPtr<CImiMetadata> metadata = MetadataOf(image);
    if (!metadata)
        return E_FAIL;
    // Both lists start empty for each image and are dropped on return; only the refused tags reach
    // the context.
    std::vector<CString> tags;
    std::vector<CString> values;
    return ImportTextIntoMetadata(context.exchangePath, *metadata, tags, values, context.unavailableTags);
}

// id  status  operation  writes  rereads  success text  export note  lists refused tags
constexpr CWorkKind kWorkKinds[] = {
    {WORK_WRITE_METADATA, nullptr, &WriteEditBuffer, true, false, "Exif/Iptc data has been written successfully.",
     nullptr, false},
    {WORK_CLEAR_ALL, nullptr, &ChangeBlocks<&CImiImage::ClearAllMetadata>, true, true,
     "Exif/Iptc/Xmp data has been cleared successfully.", nullptr, false},
    {WORK_EXPORT_XML, kSeparateExport, &ExportXmlBeside, false, false, nullptr, kXmlExportNote, false},
    {WORK_IMPORT_XML, kSeparateImport, &ImportXml, true, false, "Import completed.", nullptr, true},
    {WORK_EXPORT_EXCEL, kSeparateExport, &ExportWorkbookBeside, false, false, nullptr, kExcelExportNote, false},
    {WORK_APPLY_EXCEL_ROWS, kSeparateImport, &ApplyWorkbookRows, true, false, "Import completed.", nullptr, true},
    {WORK_EXPORT_CSV, kSeparateExport, &ExportTextBeside, false, false, nullptr, kTextExportNote, false},
    {WORK_IMPORT_CSV, kSeparateImport, &ImportText, true, false, "Import completed.", nullptr, true},
    {WORK_COPY_EXIF_TO_XMP, nullptr, &ChangeBlocks<&CImiImage::CopyExifToXmp>, true, true,
     "Exif data has been copied successfully.", nullptr, false},
    {WORK_COPY_XMP_TO_EXIF, nullptr, &ChangeBlocks<&CImiImage::CopyXmpToExif>, true, true,
     "Xmp data has been copied successfully.", nullptr, false},
    {WORK_COPY_IPTC_TO_XMP, nullptr, &ChangeBlocks<&CImiImage::CopyIptcToXmp>, true, true,
     "Iptc data has been copied successfully.", nullptr, false},
    {WORK_COPY_XMP_TO_IPTC, nullptr, &ChangeBlocks<&CImiImage::CopyXmpToIptc>, true, true,
     "Xmp data has been copied successfully.", nullptr, false},
    {WORK_CLEAR_EXIF, nullptr, &ChangeBlocks<&CImiImage::ClearExif>, true, true,
     "Exif data has been cleared successfully.", nullptr, false},
    {WORK_CLEAR_IPTC, nullptr, &ChangeBlocks<&CImiImage::ClearIptc>, true, true,
     "Iptc data has been cleared successfully.", nullptr, false},
    {WORK_CLEAR_XMP, nullptr, &ChangeBlocks<&CImiImage::ClearXmp>, true, true,
     "Xmp data has been cleared successfully.", nullptr, false},
};

} // namespace

ExchangeOptions ExchangeOptionsOf(const CWorkContext& context)
{
    // Either context pointer may be null: the template ids then keep their default and the recycle
    // bin is not used.
    ExchangeOptions options;
    // This points into the context's template, which must therefore outlive the returned options.
    if (context.exportTemplate && context.exportTemplate->use)
        options.templateIds = &context.exportTemplate->tagIds;
    options.toRecycleBin = context.options && context.options->recycleReplacedFiles != 0;
    return options;
}

const CWorkKind* FindWorkKind(i32 id)
{
    // The result points into the constant table, so it stays valid and must not be deleted. An
    // unknown id gives null, which callers have to check.
    for (const CWorkKind& kind : kWorkKinds)
        if (kind.id == id)
            return &kind;
    return nullptr;
}
