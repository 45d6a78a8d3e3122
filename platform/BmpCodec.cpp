/*
 * Decodes a BMP image held in memory into RGB bytes, three per pixel, with the top row first.
 * ReadHeader checks the headers and the extent of the pixel data and fills a BmpLayout. DecodeBmp
 * then builds a Channel from each of the three masks and calls DecodeRow for each output row.
 * DecodeRow checks no bounds itself, so it may run only after ReadHeader has returned true for the
 * same data.
 */
#include "BmpCodec.h"

#include "PictureLimits.h"

#include <array>
#include <new>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr u32 kCoreHeaderSize = 12;     // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr u32 kInfoHeaderSize = 40;     // Windows 3.x and every later header begins with it
constexpr u32 kMasksInHeaderSize = 52;  // headers of this size and more hold the masks
constexpr u32 kMaxHeaderSize = 1024;

constexpr u32 kCompressionNone = 0;
constexpr u32 kCompressionBitFields = 3;

// Reads little-endian fields within [begin, end); every access is checked.
class CByteReader
{
public:
    CByteReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    // Comparing count with the space left, instead of adding it to offset, keeps a huge value from
    // wrapping around. U16, U32 and At do not check anything themselves, so the range must have
    // passed Has first.
    bool Has(size_t offset, size_t count) const { return offset <= m_size && count <= m_size - offset; }
    u16 U16(size_t offset) const { return static_cast<u16>(m_data[offset] | m_data[offset + 1] << 8); }
    u32 U32(size_t offset) const
    {
        return u32{m_data[offset]} | u32{m_data[offset + 1]} << 8 | u32{m_data[offset + 2]} << 16 |
               u32{m_data[offset + 3]} << 24;
    }
    const BYTE* At(size_t offset) const { return m_data + offset; }

private:
    const BYTE* m_data;
    size_t m_size;
};

struct Color
{
    BYTE r, g, b;
};

// One channel of a bit-field mask: where it sits and how wide it is.
struct Channel
{
    u32 mask = 0;
    u32 shift = 0;
    u32 bits = 0;

    // Finds the lowest run of set bits: 0x03E0 gives shift 5 and bits 5. A zero mask has to return
    // early, as the search for a set bit would never find one.
    explicit Channel(u32 m) : mask(m)
    {
        if (mask == 0)
            return;
        while (((mask >> shift) & 1u) == 0)
            ++shift;
        while (shift + bits < 32 && ((mask >> (shift + bits)) & 1u) != 0)
            ++bits;
    }

    BYTE Extract(u32 pixel) const
    {
        if (bits == 0)
            return 0;
        const u32 value = (pixel & mask) >> shift;
        // Shifting a 32-bit value by 32 is undefined, so a full-width mask gets its maximum
        // directly.
        const u32 maximum = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
        // Scales to 0..255 with rounding: 16 in a 5-bit channel gives (16 * 255 + 15) / 31 = 132,
        // and 31 gives 255. The product needs 64 bits for wide channels. Masking with maximum
        // drops bits above a gap in the mask, which keeps the result within a byte.
        return static_cast<BYTE>((u64{value & maximum} * 255 + maximum / 2) / maximum);
    }
};

struct BmpLayout
{
    u32 width = 0;
    u32 height = 0;
    bool topDown = false;
    u32 bitCount = 0;
    u32 compression = kCompressionNone;
    size_t pixelOffset = 0;
    size_t stride = 0;
    std::array<Color, 256> palette{};
    u32 paletteSize = 0;
    std::array<u32, 3> masks{};
};

// On false the layout may be partly filled and must not be used.
bool ReadHeader(const CByteReader& in, BmpLayout* layout)
{
    if (!in.Has(0, kFileHeaderSize + 4) || in.At(0)[0] != 'B' || in.At(0)[1] != 'M')
        return false;
    layout->pixelOffset = in.U32(10);
    const u32 headerSize = in.U32(kFileHeaderSize);
    if (headerSize > kMaxHeaderSize || !in.Has(kFileHeaderSize, headerSize))
        return false;

    // Signed 64-bit values let a height of -2147483648 be negated without overflow.
    i64 width = 0;
    i64 height = 0;
    if (headerSize == kCoreHeaderSize)
    {
        width = in.U16(kFileHeaderSize + 4);
        height = in.U16(kFileHeaderSize + 6);
        layout->bitCount = in.U16(kFileHeaderSize + 10);
    }
    else if (headerSize >= kInfoHeaderSize)
    {
        width = static_cast<i32>(in.U32(kFileHeaderSize + 4));
        height = static_cast<i32>(in.U32(kFileHeaderSize + 8));
        layout->bitCount = in.U16(kFileHeaderSize + 14);
        layout->compression = in.U32(kFileHeaderSize + 16);
    }
    else
        return false;

    layout->topDown = height < 0;
    if (height < 0)
        height = -height;
    if (width <= 0 || !IsPictureSizeAllowed(static_cast<u64>(width), static_cast<u64>(height)))
        return false;
    layout->width = static_cast<u32>(width);
    layout->height = static_cast<u32>(height);

    const u32 bits = layout->bitCount;
    const bool paletted = bits == 1 || bits == 4 || bits == 8;
    if (!paletted && bits != 16 && bits != 24 && bits != 32)
        return false;
    // Bit fields are accepted only with 16 or 32 bits per pixel; any other compression except none
    // is refused.
    if (layout->compression == kCompressionBitFields ? (bits != 16 && bits != 32)
                                                     : layout->compression != kCompressionNone)
        return false;
    // Without bit fields, 16-bit pixels hold five bits per channel and the top bit is ignored.
    if (layout->compression == kCompressionNone && layout->bitCount == 16)
        layout->masks = {0x7C00u, 0x03E0u, 0x001Fu};
    if (layout->compression == kCompressionNone && layout->bitCount == 32)
        layout->masks = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};

    // Tracks where the palette starts: after the header, and also after the masks when these
    // follow it.
    size_t next = kFileHeaderSize + headerSize;
    if (layout->compression == kCompressionBitFields)
    {
        // Version 3 headers are followed by the masks; later ones contain them.
        const size_t masksAt = headerSize >= kMasksInHeaderSize ? kFileHeaderSize + kInfoHeaderSize : next;
        if (!in.Has(masksAt, 12))
            return false;
        for (size_t i = 0; i < 3; ++i)
            layout->masks[i] = in.U32(masksAt + 4 * i);
        if (headerSize < kMasksInHeaderSize)
            next += 12;
    }

    if (paletted)
    {
        const bool core = headerSize == kCoreHeaderSize;
        const size_t entrySize = core ? 3 : 4;
        // The short header has no entry count, so 0 stands for a full palette, such as 16 entries
        // at 4 bits. Capping at that maximum also keeps the index within the array of 256.
        u32 count = core ? 0 : in.U32(kFileHeaderSize + 32);
        const u32 maximum = 1u << bits;
        if (count == 0 || count > maximum)
            count = maximum;
        // Some writers give fewer entries than they declare: take what is there.
        while (count > 0 && !in.Has(next, count * entrySize))
            --count;
        for (u32 i = 0; i < count; ++i)
        {
            const BYTE* entry = in.At(next + i * entrySize);
            layout->palette[i] = Color{entry[2], entry[1], entry[0]};
        }
        layout->paletteSize = count;
    }

    // Rows are padded to a multiple of four bytes: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32
    // * 4 = 12 bytes.
    layout->stride = (size_t{layout->width} * bits + 31) / 32 * 4;
    // This one check covers every row that DecodeRow will read.
    return in.Has(layout->pixelOffset, layout->stride * layout->height);
}

// Writes width * 3 bytes to out; channels matter only for 16-bit and 32-bit pixels.
void DecodeRow(const BmpLayout& layout, const BYTE* row, const std::array<Channel, 3>& channels, BYTE* out)
{
    const u32 bits = layout.bitCount;
    for (u32 x = 0; x < layout.width; ++x, out += 3)
    {
        if (bits <= 8)
        {
            const size_t bitOffset = size_t{x} * bits;
            // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 2 starts at
            // bit 8 and takes byte 1 shifted by 4, while x = 3 takes the same byte shifted by 0.
            const u32 index = (row[bitOffset / 8] >> (8 - bits - bitOffset % 8)) & ((1u << bits) - 1);
            // An index past the palette is black.
            const Color color = index < layout.paletteSize ? layout.palette[index] : Color{0, 0, 0};
            out[0] = color.r;
            out[1] = color.g;
            out[2] = color.b;
        }
        else if (bits == 24)
        {
            const BYTE* p = row + size_t{x} * 3;
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
        }
        else
        {
            const BYTE* p = row + size_t{x} * (bits / 8);
            u32 pixel = u32{p[0]} | u32{p[1]} << 8;
            if (bits == 32)
                pixel |= u32{p[2]} << 16 | u32{p[3]} << 24;
            for (size_t c = 0; c < 3; ++c)
                out[c] = channels[c].Extract(pixel);
        }
    }
}

} // namespace

bool DecodeBmp(const BYTE* data, size_t size, u32* width, u32* height, std::vector<BYTE>* rgb)
{
    if (data == nullptr)
        return false;
    const CByteReader in(data, size);
    BmpLayout layout;
    if (!ReadHeader(in, &layout))
        return false;
    const std::array<Channel, 3> channels{Channel(layout.masks[0]), Channel(layout.masks[1]),
                                          Channel(layout.masks[2])};
    try
    {
        // Decoding goes into a local buffer, so the caller's outputs stay untouched if this
        // allocation fails.
        std::vector<BYTE> pixels(RgbByteCount(layout.width, layout.height));
        for (u32 y = 0; y < layout.height; ++y)
        {
            // Rows are stored bottom first unless the height was negative: with height 3, output
            // row 0 comes from file row 2.
            const u32 fileRow = layout.topDown ? y : layout.height - 1 - y;
            DecodeRow(layout, in.At(layout.pixelOffset + layout.stride * fileRow), channels,
                      pixels.data() + RgbByteCount(layout.width, y));
        }
        *width = layout.width;
        *height = layout.height;
        *rgb = std::move(pixels);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}
