/*
 * Splits the reading of a listed file in two: opening and reading touch only the library and the
 * file, while recording the camera changes the shared 35mm table. ReadListedImage does the first
 * half and closes the image, FinishListedImage does the second, and ReadItemMetadata runs both in
 * one call.
 */
#include "FolderListing.h"

#include "35mmEquivTable.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "ImiVarText.h"
#include "TagsRegistryServer.h"

namespace {

// The text of the tag's value when it is exactly an ASCII value (not a comment, not XMP).
CString AsciiTextOf(const CImiMetadata& metadata, u32 tagId)
{
    CImiPtr<CImiVar> value;
    metadata.GetValue(value, tagId);
    // The class check makes the static_cast below valid; a missing tag or another value type gives
    // an empty string.
    if (!value || !value->IsA(&CImiVarAscii::ClassInfo))
        return CString();
    return CString(static_cast<const CImiVarAscii*>(value.Get())->GetText());
}

CListedImage OpenAndRead(const CImiLibrary& library, const CString& path)
{
    CListedImage listed;
    library.OpenImage(listed.image, path);
    listed.metadataRead = listed.image && SUCCEEDED(listed.image->ReadMetadata());
    return listed;
}

} // namespace

bool RecordCamera(C35mmEquivTable& table, const CImiMetadata& metadata, const CTagsRegistryServer& registry,
                  double& factor)
{
    table.currentMaker = AsciiTextOf(metadata, registry.TagIdFromPath("/Exif/Image/Make"));
    table.currentModel = AsciiTextOf(metadata, registry.TagIdFromPath("/Exif/Image/Model"));
    // The table's current camera is already replaced here, even by empty strings; a file lacking
    // either tag adds no entry.
    if (table.currentMaker.IsEmpty() || table.currentModel.IsEmpty())
        return false;
    const i32 index = table.Find(table.currentMaker, table.currentModel);
    if (index < 0)
    {
        // The first file of a new camera gets false; the next finds this entry and gets true with
        // its factor, 0.0 until something changes it.
        table.Add(table.currentMaker, table.currentModel, 0.0);
        return false;
    }
    factor = table[index].factor;
    return true;
}

CListedImage ReadListedImage(const CImiLibrary& library, const CString& path)
{
    CListedImage listed = OpenAndRead(library, path);
    if (listed.image)
        listed.image->Close();
    return listed;
}

CImiPtr<CImiImage> FinishListedImage(const CImiLibrary& library, C35mmEquivTable& table, CListedImage listed)
{
    // OpenAndRead sets metadataRead only when there is an image, so the code past this test can
    // use listed.image.
    if (!listed.metadataRead)
        return std::move(listed.image);
    CImiPtr<CImiMetadata> metadata;
    listed.image->GetMetadata(&metadata);
    double factor = 0.0;
    if (metadata && RecordCamera(table, *metadata, library, factor))
        listed.image->SetFocalLengthIn35mm(factor);
    return std::move(listed.image);
}

CImiPtr<CImiImage> ReadItemMetadata(const CImiLibrary& library, C35mmEquivTable& table, const CString& path)
{
    return FinishListedImage(library, table, OpenAndRead(library, path));
}
