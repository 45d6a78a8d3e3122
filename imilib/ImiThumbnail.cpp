/*
 * Creates, decodes and encodes thumbnails on top of CPicture, with JPEG for the compressed kind
 * and TIFF for decoding the uncompressed kind, and works out sizes that fit a square box.
 */
#include "ImiThumbnail.h"

IMI_IMPLEMENT_CLASS(CImiThumbnail, CImiRefCounted)
IMI_IMPLEMENT_CLASS(CImiThumbnailCompressed, CImiThumbnail)
IMI_IMPLEMENT_CLASS(CImiThumbnailUncompressed, CImiThumbnail)

bool FitThumbnailSize(u32 width, u32 height, u32 box, u32* outWidth, u32* outHeight)
{
    if (width == 0 || height == 0 || box == 0)
        return false;
    // Integer arithmetic truncates as the division of the ratio would.
    u64 w = box;
    // The longer side fills the box and the other is scaled: 4000 by 3000 in a box of 160 gives
    // 160 by 120. A side that comes out as 0 is raised to 1.
    u64 h = box;
    if (width > height)
        h = u64{box} * height / width;
    else
        w = u64{box} * width / height;
    *outWidth = static_cast<u32>(w == 0 ? 1 : w);
    *outHeight = static_cast<u32>(h == 0 ? 1 : h);
    return true;
}

u32 CImiThumbnail::CreateFrom(const CPicture& source, u32 width, u32 height)
{
    return source.Resample(width, height, this) ? 1 : 0;
}

u32 CImiThumbnailCompressed::Decode(const BYTE* bytes, u32 size)
{
    return CPicture::Decode(bytes, size, PICTURE_FORMAT_JPEG) ? 1 : 0;
}

u32 CImiThumbnailCompressed::Encode(std::vector<BYTE>& out)
{
    SetJpegQuality(IMI_THUMBNAIL_JPEG_QUALITY);
    // Encoding into a local buffer leaves out unchanged on failure.
    std::vector<BYTE> encoded;
    if (!CPicture::Encode(&encoded, PICTURE_FORMAT_JPEG))
        return 0;
    out = std::move(encoded);
    return 1;
}

u32 CImiThumbnailUncompressed::Decode(const BYTE* bytes, u32 size)
{
    return CPicture::Decode(bytes, size, PICTURE_FORMAT_TIFF) ? 1 : 0;
}

u32 CImiThumbnailUncompressed::Encode(std::vector<BYTE>&)
{
    return 0;
}
