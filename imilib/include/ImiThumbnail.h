#pragma once
// The EXIF thumbnail of an image as a decoded picture that is also a library
// object: compressed (JPEG, can be encoded again) or uncompressed (TIFF).
#include "ImiRefCounted.h"
#include "Picture.h"

#include <vector>

// The box that thumbnails made from an image fit in.
constexpr u32 IMI_THUMBNAIL_BOX = 160;
// The JPEG quality of an encoded thumbnail.
constexpr u32 IMI_THUMBNAIL_JPEG_QUALITY = 50;

// The largest size within box x box with the aspect of width x height: the long
// side becomes box, the other is truncated but never below 1 pixel. False for a
// side of 0.
bool FitThumbnailSize(u32 width, u32 height, u32 box, u32* outWidth, u32* outHeight);

class CImiThumbnail : public CImiRefCounted, public CPicture
{
    IMI_DECLARE_CLASS();

public:
    // Non-zero when bytes were decoded into the picture; it stays as it was otherwise.
    virtual u32 Decode(const BYTE* bytes, u32 size) = 0;
    // Non-zero when out holds a complete encoded file; out unchanged otherwise.
    virtual u32 Encode(std::vector<BYTE>& out) = 0;

    // This picture becomes source resampled bicubically to width x height;
    // source is unchanged. Non-zero on success.
    u32 CreateFrom(const CPicture& source, u32 width, u32 height);
};

class CImiThumbnailCompressed : public CImiThumbnail
{
    IMI_DECLARE_CLASS();

public:
    u32 Decode(const BYTE* bytes, u32 size) override;
    // A JPEG file at quality 50; 0 when the picture is empty.
    u32 Encode(std::vector<BYTE>& out) override;
};

class CImiThumbnailUncompressed : public CImiThumbnail
{
    IMI_DECLARE_CLASS();

public:
    u32 Decode(const BYTE* bytes, u32 size) override;
    // Always 0: this kind is never written back.
    u32 Encode(std::vector<BYTE>& out) override;
};
