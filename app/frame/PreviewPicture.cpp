/*
 * Turns, scales and cuts pictures of three bytes per pixel for display. OrientationOf reads the
 * number that UprightPicture takes, and an upright picture is in turn the input of
 * PaneSizedPicture. Turned and cropped pixels are gathered in a buffer without gaps between rows,
 * which SetPixels takes over; its result becomes the return value.
 */
#include "PreviewPicture.h"

#include "ImiImage.h"
#include "ImiMetadata.h"
#include "TagsRegistryServer.h"

#include <algorithm>

namespace {

constexpr size_t kBytesPerPixel = 3;

// The w x h part of picture whose top left corner is (x, y).
bool CropPicture(const CPicture& picture, u32 x, u32 y, u32 w, u32 h, CPicture* out)
{
    std::vector<BYTE> rgb(size_t{w} * h * kBytesPerPixel);
    for (u32 row = 0; row < h; ++row)
    {
        // Source rows lie GetStride() bytes apart, the copied ones w * 3. The part must lie inside
        // picture, which PaneSizedPicture ensures by clipping first.
        const BYTE* from = picture.GetBits() + (size_t{y} + row) * picture.GetStride() + x * kBytesPerPixel;
        std::copy(from, from + w * kBytesPerPixel, rgb.data() + size_t{row} * w * kBytesPerPixel);
    }
    return out->SetPixels(w, h, std::move(rgb));
}

} // namespace

bool UprightPicture(const CPicture& stored, u32 orientation, CPicture* upright)
{
    if (!stored.IsValid())
        return false;
    const u32 storedWidth = stored.GetWidth();
    const u32 storedHeight = stored.GetHeight();
    u32 width = 0;
    u32 height = 0;
    UprightSize(orientation, storedWidth, storedHeight, &width, &height);
    std::vector<BYTE> rgb(size_t{width} * height * kBytesPerPixel);
    BYTE* out = rgb.data();
    // Walks the upright picture in row order, so out only moves forward while the reads jump about
    // in the stored one.
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
        {
            u32 storedX = 0;
            u32 storedY = 0;
            StoredPixelOf(orientation, storedWidth, storedHeight, x, y, &storedX, &storedY);
            const BYTE* from = stored.GetBits() + storedY * stored.GetStride() + storedX * kBytesPerPixel;
            out = std::copy(from, from + kBytesPerPixel, out);
        }
    return upright->SetPixels(width, height, std::move(rgb));
}

bool PaneSizedPicture(const CPicture& upright, i32 paneWidth, i32 paneHeight, bool fit, CPicture* shown,
                      CPreviewRect* where)
{
    if (!upright.IsValid() || paneWidth <= 0 || paneHeight <= 0)
        return false;
    const auto width = static_cast<i32>(upright.GetWidth());
    const auto height = static_cast<i32>(upright.GetHeight());
    const CPreviewRect rect = ComputePreviewRect(paneWidth, paneHeight, width, height, fit);
    if (fit)
    {
        // Rounding down can leave a side of 0: 1000 x 2 fitted to a 100 x 100 pane gets the height
        // 100 / 500 = 0.2, cut to 0.
        if (rect.width <= 0 || rect.height <= 0)
            return false;
        *where = rect;
        if (rect.width == width && rect.height == height)
        {
            *shown = upright;
            return true;
        }
        return upright.Resample(static_cast<u32>(rect.width), static_cast<u32>(rect.height), shown);
    }
    // rect.left is negative for a picture wider than the pane: 1000 in 400 gives 200 - 500 = -300.
    // The visible part then starts at 0, and the crop at column 0 - (-300) = 300.
    const CPreviewRect visible = ClipToPane(rect, paneWidth, paneHeight);
    if (visible.width <= 0 || visible.height <= 0)
        return false;
    *where = visible;
    return CropPicture(upright, static_cast<u32>(visible.left - rect.left), static_cast<u32>(visible.top - rect.top),
                       static_cast<u32>(visible.width), static_cast<u32>(visible.height), shown);
}

u32 OrientationOf(const CImiImage& image, const CTagsRegistryServer& registry)
{
    CImiPtr<CImiMetadata> metadata;
    image.GetMetadata(&metadata);
    if (!metadata)
        return 1;
    CImiPtr<CImiVar> value;
    metadata->GetValue(value, registry.TagIdFromPath("/Exif/Image/Orientation"));
    u32 orientation = 1;
    // A value that does not convert to a number counts as upright, like a missing one.
    if (!value || !value->GetULong(&orientation, 0))
        return 1;
    return orientation;
}
