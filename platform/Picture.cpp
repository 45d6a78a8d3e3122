/*
 * Holds one RGB picture and passes the pixel work to the codecs and the resampler. Decode,
 * Resample and SetPixels get their pixels ready or checked first and then replace width, height
 * and bytes together, so a failed call leaves the target picture as it was. The JPEG quality is
 * separate from the pixels: none of these calls changes it, nor does Clear.
 */
#include "Picture.h"

#include "BmpCodec.h"
#include "JpegCodec.h"
#include "PictureLimits.h"
#include "Resample.h"
#include "TiffCodec.h"

#include <cstring>
#include <utility>

namespace {

constexpr u32 kMaxJpegQuality = 100;

// Each signature is compared only after its own length test. Unknown bytes give PICTURE_FORMAT_ANY
// again, which matches no case in Decode and so fails there.
u32 FormatOfBytes(const BYTE* data, size_t size)
{
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return PICTURE_FORMAT_JPEG;
    if (size >= 4 && (std::memcmp(data, "II*\0", 4) == 0 || std::memcmp(data, "MM\0*", 4) == 0))
        return PICTURE_FORMAT_TIFF;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return PICTURE_FORMAT_BMP;
    return PICTURE_FORMAT_ANY;
}

} // namespace

bool CPicture::Decode(const BYTE* data, size_t size, u32 format)
{
    if (data == nullptr || size == 0)
        return false;
    if (format == PICTURE_FORMAT_ANY)
        format = FormatOfBytes(data, size);

    u32 width = 0;
    u32 height = 0;
    std::vector<BYTE> rgb;
    bool ok = false;
    switch (format)
    {
    case PICTURE_FORMAT_BMP:
        ok = DecodeBmp(data, size, &width, &height, &rgb);
        break;
    case PICTURE_FORMAT_JPEG:
        ok = DecodeJpeg(data, size, &width, &height, &rgb);
        break;
    case PICTURE_FORMAT_TIFF:
        ok = DecodeTiff(data, size, &width, &height, &rgb);
        break;
    default:
        break;
    }
    if (!ok)
        return false;
    m_width = width;
    m_height = height;
    m_rgb = std::move(rgb);
    return true;
}

bool CPicture::Encode(std::vector<BYTE>* out, u32 format) const
{
    if (!IsValid() || format != PICTURE_FORMAT_JPEG)
        return false;
    return EncodeJpeg(m_rgb.data(), m_width, m_height, m_jpegQuality, out);
}

void CPicture::SetJpegQuality(u32 quality)
{
    m_jpegQuality = quality > kMaxJpegQuality ? kMaxJpegQuality : quality;
}

bool CPicture::Resample(u32 width, u32 height, CPicture* destination) const
{
    if (!IsValid() || destination == nullptr)
        return false;
    // The result goes into its own buffer because destination may be this picture, whose pixels
    // are still being read.
    std::vector<BYTE> rgb;
    if (!ResampleBicubic(m_rgb.data(), m_width, m_height, width, height, &rgb))
        return false;
    destination->m_width = width;
    destination->m_height = height;
    destination->m_rgb = std::move(rgb);
    return true;
}

bool CPicture::SetPixels(u32 width, u32 height, std::vector<BYTE> rgb)
{
    if (!IsPictureSizeAllowed(width, height) || rgb.size() != RgbByteCount(width, height))
        return false;
    m_width = width;
    m_height = height;
    m_rgb = std::move(rgb);
    return true;
}

void CPicture::Clear()
{
    m_width = 0;
    m_height = 0;
    m_rgb.clear();
    // clear() alone keeps the capacity, so this asks the vector to give the pixel memory back.
    m_rgb.shrink_to_fit();
}
