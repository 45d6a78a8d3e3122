#include "CommandClear.h"

#include "ImiImage.h"

namespace {

// A refused clear is kept by the image and fails the write that follows.
void ClearAndSave(CImiPtr<CImiImage>& image, HRESULT (CImiImage::*clear)())
{
    ((*image).*clear)();
    // Without a set the write keeps the cleared blocks as they are.
    image->SetMetadata(nullptr);
    ReplaceFileThroughTemp(image);
}

}  // namespace

void CommandClearMetadata::Execute(CImiPtr<CImiImage>& image)
{
    ClearAndSave(image, &CImiImage::ClearAllMetadata);
}

void CommandClearExif::Execute(CImiPtr<CImiImage>& image)
{
    ClearAndSave(image, &CImiImage::ClearExif);
}

void CommandClearIptc::Execute(CImiPtr<CImiImage>& image)
{
    ClearAndSave(image, &CImiImage::ClearIptc);
}

void CommandClearXmp::Execute(CImiPtr<CImiImage>& image)
{
    ClearAndSave(image, &CImiImage::ClearXmp);
}
