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
    if (!value || !value->IsA(&CImiVarAscii::ClassInfo))
        return CString();
    return CString(static_cast<const CImiVarAscii*>(value.Get())->GetText());
}

} // namespace

bool RecordCamera(C35mmEquivTable& table, const CImiMetadata& metadata, const CTagsRegistryServer& registry,
                  double& factor)
{
    table.currentMaker = AsciiTextOf(metadata, registry.TagIdFromPath("/Exif/Image/Make"));
    table.currentModel = AsciiTextOf(metadata, registry.TagIdFromPath("/Exif/Image/Model"));
    if (table.currentMaker.IsEmpty() || table.currentModel.IsEmpty())
        return false;
    const i32 index = table.Find(table.currentMaker, table.currentModel);
    if (index < 0)
    {
        table.Add(table.currentMaker, table.currentModel, 0.0);
        return false;
    }
    factor = table[index].factor;
    return true;
}

CImiPtr<CImiImage> ReadItemMetadata(const CImiLibrary& library, C35mmEquivTable& table, const CString& path)
{
    CImiPtr<CImiImage> image;
    library.OpenImage(image, path);
    if (!image)
        return nullptr;
    if (FAILED(image->ReadMetadata()))
        return image;
    CImiPtr<CImiMetadata> metadata;
    image->GetMetadata(&metadata);
    double factor = 0.0;
    if (metadata && RecordCamera(table, *metadata, library, factor))
        image->SetFocalLengthIn35mm(factor);
    return image;
}
