/*
 * Decodes a TIFF held in memory by handing libtiff a set of client procedures over a read cursor,
 * so no file is opened. DecodeTiff builds the cursor, OpenMemory ties it to a TIFF handle, and
 * libtiff then calls back into the read and seek procedures as it parses and decodes. The size is
 * checked before the pixel buffers are allocated, and the outputs are assigned only after the last
 * step that can fail.
 */
#include "TiffCodec.h"

#include "PictureLimits.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <tiffio.h>

namespace {

// The most libtiff may allocate at once for strips, tiles and tables.
constexpr tmsize_t kMaxTiffAllocation = tmsize_t{256} * 1024 * 1024;

// A read-only file in memory for libtiff's client procedures.
struct MemorySource
{
    const BYTE* data;
    toff_t size;
    toff_t position;
};

MemorySource* SourceOf(thandle_t handle)
{
    return static_cast<MemorySource*>(handle);
}

tmsize_t ReadSource(thandle_t handle, void* buffer, tmsize_t count)
{
    MemorySource* source = SourceOf(handle);
    // A seek may leave the position beyond the end, so this test also keeps the subtraction below
    // from wrapping.
    if (count <= 0 || source->position >= source->size)
        return 0;
    // A short count is returned near the end: with 10 bytes, position 8 and a request for 4, 2
    // bytes are copied.
    const toff_t available = source->size - source->position;
    const toff_t n = static_cast<toff_t>(count) < available ? static_cast<toff_t>(count) : available;
    std::memcpy(buffer, source->data + source->position, static_cast<size_t>(n));
    source->position += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t RefuseWrite(thandle_t, void*, tmsize_t)
{
    return -1;
}

toff_t SeekSource(thandle_t handle, toff_t offset, int whence)
{
    MemorySource* source = SourceOf(handle);
    // libtiff passes negative offsets for SEEK_CUR and SEEK_END as wrapped values.
    const auto delta = static_cast<int64_t>(offset);
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<int64_t>(source->position);
    else if (whence == SEEK_END)
        base = static_cast<int64_t>(source->size);
    else if (whence != SEEK_SET)
        return static_cast<toff_t>(-1);
    if (whence == SEEK_SET)
    {
        // An absolute offset is taken as it is, even past the end; the next read then returns 0.
        source->position = offset;
        return source->position;
    }
    // Refuses a target before the start or beyond int64_t, leaving the position unchanged. For
    // SEEK_END with size 100, an offset of -8 gives 92, while -101 is refused.
    if ((delta < 0 && base + delta < 0) || (delta > 0 && base > INT64_MAX - delta))
        return static_cast<toff_t>(-1);
    source->position = static_cast<toff_t>(base + delta);
    return source->position;
}

int CloseSource(thandle_t)
{
    // Nothing is released here, because the bytes belong to DecodeTiff's caller.
    return 0;
}

toff_t SizeOfSource(thandle_t handle)
{
    return SourceOf(handle)->size;
}

int NoMapping(thandle_t, void**, toff_t*)
{
    // Zero tells libtiff that no mapping exists, so it falls back to the read and seek procedures.
    return 0;
}

void NoUnmapping(thandle_t, void*, toff_t) {}

int DropMessage(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;  // handled: the global handlers stay silent too
}

struct TiffCloser
{
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};

struct OptionsFree
{
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

std::unique_ptr<TIFF, TiffCloser> OpenMemory(MemorySource* source)
{
    std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
    if (!options)
        return nullptr;
    // The handlers are set for this one handle, which leaves libtiff's process-wide handlers as
    // they are.
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), DropMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), DropMessage, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxTiffAllocation);
    // "m": no mapping, so libtiff copies what it decodes and never writes into the source.
    return std::unique_ptr<TIFF, TiffCloser>(TIFFClientOpenExt("memory", "rm", source, ReadSource, RefuseWrite,
                                                               SeekSource, CloseSource, SizeOfSource, NoMapping,
                                                               NoUnmapping, options.get()));
}

} // namespace

bool DecodeTiff(const BYTE* data, size_t size, u32* width, u32* height, std::vector<BYTE>* rgb)
{
    if (data == nullptr || size == 0)
        return false;
    // Must be declared before tif: locals are destroyed in reverse order, so the handle closes
    // while its source still exists.
    MemorySource source{data, static_cast<toff_t>(size), 0};
    const auto tif = OpenMemory(&source);
    if (!tif)
        return false;

    uint32_t w = 0;
    uint32_t h = 0;
    // A missing dimension tag fails here as well, before any buffer is sized from w and h.
    if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h) ||
        !IsPictureSizeAllowed(w, h))
        return false;
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tif.get(), message))
        return false;

    try
    {
        // Asked for in the file's own orientation, libtiff flips nothing: the rows
        // come as stored, like those of every other format, and whoever shows the
        // picture turns it as its Orientation says, once.
        uint16_t orientation = ORIENTATION_TOPLEFT;
        TIFFGetFieldDefaulted(tif.get(), TIFFTAG_ORIENTATION, &orientation);
        // Values outside 1 to 8 name no orientation and are treated as top-left.
        if (orientation < ORIENTATION_TOPLEFT || orientation > ORIENTATION_LEFTBOT)
            orientation = ORIENTATION_TOPLEFT;
        // Widening w first keeps the product from being computed in 32 bits.
        std::vector<uint32_t> raster(size_t{w} * h);
        // The final 1 makes libtiff stop at the first decoding error, so a partly filled raster is
        // not accepted.
        if (!TIFFReadRGBAImageOriented(tif.get(), w, h, raster.data(), orientation, 1))
            return false;
        // Each raster value packs four channels; three are copied and alpha is dropped.
        std::vector<BYTE> pixels(RgbByteCount(w, h));
        BYTE* out = pixels.data();
        for (const uint32_t abgr : raster)
        {
            *out++ = static_cast<BYTE>(TIFFGetR(abgr));
            *out++ = static_cast<BYTE>(TIFFGetG(abgr));
            *out++ = static_cast<BYTE>(TIFFGetB(abgr));
        }
        *width = w;
        *height = h;
        *rgb = std::move(pixels);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        // Both vectors are allocated before the outputs are assigned, so running out of memory
        // leaves those untouched.
        return false;
    }
}
