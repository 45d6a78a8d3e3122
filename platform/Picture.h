#pragma once
// CPicture: the imaging kit's picture, 8-bit RGB. Decodes JPEG, TIFF and BMP
// from memory, encodes JPEG, and resamples bicubically.
#include "WinTypes.h"

#include <cstddef>
#include <vector>

// Format codes of Decode and Encode.
constexpr u32 PICTURE_FORMAT_ANY = 0;  // recognised by the first bytes
constexpr u32 PICTURE_FORMAT_BMP = 1;
constexpr u32 PICTURE_FORMAT_JPEG = 2;
constexpr u32 PICTURE_FORMAT_TIFF = 3;

class CPicture
{
public:
    CPicture() = default;
    CPicture(const CPicture&) = default;
    CPicture(CPicture&&) = default;
    CPicture& operator=(const CPicture&) = default;
    CPicture& operator=(CPicture&&) = default;
    virtual ~CPicture() = default;

    // Decodes a whole file held in memory. On failure the picture stays as it was;
    // nothing in the bytes can end the process.
    bool Decode(const BYTE* data, size_t size, u32 format);

    // Encodes the picture as a baseline JPEG file at the JPEG quality; only
    // PICTURE_FORMAT_JPEG can be written. False for an empty picture.
    bool Encode(std::vector<BYTE>* out, u32 format) const;

    // 0 to 100; values above 100 count as 100.
    void SetJpegQuality(u32 quality);
    u32 GetJpegQuality() const { return m_jpegQuality; }

    // Bicubic resampling to width x height into destination (which may be this
    // picture). False for an empty picture or a size of 0 or beyond the limit.
    bool Resample(u32 width, u32 height, CPicture* destination) const;

    // Takes rows of width x 3 bytes, top row first; false (and no change) when
    // the size is not allowed or the bytes do not match it.
    bool SetPixels(u32 width, u32 height, std::vector<BYTE> rgb);

    void Clear();
    bool IsValid() const { return m_width != 0 && m_height != 0; }
    u32 GetWidth() const { return m_width; }
    u32 GetHeight() const { return m_height; }
    // width x 3 bytes per row, no padding, top row first.
    const BYTE* GetBits() const { return m_rgb.data(); }
    size_t GetStride() const { return size_t{m_width} * 3; }

private:
    u32 m_width = 0;
    u32 m_height = 0;
    std::vector<BYTE> m_rgb;
    u32 m_jpegQuality = 90;
};
