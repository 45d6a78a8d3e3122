/*
 * Decodes JPEG data to packed RGB rows and encodes such rows to JPEG in memory. DecodeJpeg takes
 * one zeroed Decoder through header, start and rows, with size checks and the allocation of the
 * C++ buffers between those steps; EncodeJpeg runs the whole compression in one guarded call that
 * writes to a malloc block. An error inside libjpeg makes the guarded function return false, and
 * the public function then destroys the libjpeg object and, when encoding, frees the block. Pixels
 * and compressed bytes are handed to the caller only after success.
 */
#include "JpegCodec.h"

#include "PictureLimits.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <new>

// libjpeg reports fatal errors through error_exit, whose default ends the process.
// Here it jumps back into the one guarded function that made the call. Each
// guarded function holds plain pointers only, so the jump skips no destructor.

namespace {

// Progressive files with thousands of scans take minutes to decode; none made
// by a camera or editor has more than a few dozen.
constexpr long kMaxProgressiveScans = 500;

struct JpegErrorManager
{
    // Stays the first member, because JumpOnError casts libjpeg's pointer to it back to the whole
    // struct.
    jpeg_error_mgr manager;
    jmp_buf jump;
};

[[noreturn]] void JumpOnError(j_common_ptr info)
{
    longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}

void InstallErrorManager(JpegErrorManager* errors)
{
    // Fills in the default callbacks, so the overrides have to follow it.
    jpeg_std_error(&errors->manager);
    errors->manager.error_exit = JumpOnError;
    errors->manager.emit_message = IgnoreMessage;
    errors->manager.output_message = IgnoreOutput;
}

// Progress callback that libjpeg runs while it works through the scans; past the limit it leaves
// through the jump armed by the guarded function then running.
void LimitScans(j_common_ptr info)
{
    if (info->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxProgressiveScans)
        JumpOnError(info);
}

// Decoder state that outlives the guarded calls.
struct Decoder
{
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    jpeg_progress_mgr progress;
    bool created;
};

bool CreateAndReadHeader(Decoder* d, const BYTE* data, size_t size)
{
    // Each guarded function arms the jump anew, since a buffer set in a function that has returned
    // must not be jumped to.
    if (setjmp(d->errors.jump))
        return false;
    // Set first: a failing create leaves pools that destroy releases.
    d->created = true;
    jpeg_create_decompress(&d->info);
    // Set after the create call, which zeroes the struct but keeps the error manager.
    d->progress.progress_monitor = LimitScans;
    d->info.progress = &d->progress;
    // The source reads from data in place, so data must stay alive until the last row is read.
    jpeg_mem_src(&d->info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&d->info, TRUE) != JPEG_HEADER_OK)
        return false;
    // libjpeg turns YCCK into CMYK but neither into RGB, so both are taken as CMYK and converted
    // row by row.
    const bool cmyk = d->info.jpeg_color_space == JCS_CMYK || d->info.jpeg_color_space == JCS_YCCK;
    d->info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    return true;
}

bool StartDecompress(Decoder* d)
{
    if (setjmp(d->errors.jump))
        return false;
    return jpeg_start_decompress(&d->info) == TRUE;
}

BYTE Scaled(unsigned a, unsigned b)
{
    // Adding 127 rounds to the nearest value: 100 and 130 give 13127 / 255 = 51, where plain
    // division gives 50.
    return static_cast<BYTE>((a * b + 127) / 255);
}

// Adobe writes CMYK inverted (0 is full ink); other writers do not.
void CmykRowToRgb(const BYTE* cmyk, u32 width, bool inverted, BYTE* rgb)
{
    for (u32 x = 0; x < width; ++x, cmyk += 4, rgb += 3)
    {
        // From here on 255 means no ink. Inverted bytes 255, 128, 0 with key 200 give RGB 200,
        // 100, 0; the same colour stored uninverted is 0, 127, 255 with key 55.
        const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        for (int c = 0; c < 3; ++c)
            rgb[c] = Scaled(inverted ? cmyk[c] : 255u - cmyk[c], k);
    }
}

bool ReadRows(Decoder* d, BYTE* rgb, BYTE* cmykRow)
{
    if (setjmp(d->errors.jump))
        return false;
    const u32 width = d->info.output_width;
    const bool inverted = d->info.saw_Adobe_marker;
    while (d->info.output_scanline < d->info.output_height)
    {
        BYTE* row = rgb + RgbByteCount(width, d->info.output_scanline);
        // CMYK needs four bytes per pixel and the output row has three, so it passes through a
        // side row.
        JSAMPROW target = cmykRow != nullptr ? cmykRow : row;
        if (jpeg_read_scanlines(&d->info, &target, 1) != 1)
            return false;
        if (cmykRow != nullptr)
            CmykRowToRgb(cmykRow, width, inverted, row);
    }
    return true;
}

void Destroy(Decoder* d)
{
    if (d->created)
        jpeg_destroy_decompress(&d->info);
    d->created = false;
}

// A destination that grows with malloc/realloc and always knows its current
// block, so the block can be freed after a failure at any point.
struct GrowingDestination
{
    // Stays the first member, because DestinationOf casts libjpeg's pointer to it back to the
    // whole struct.
    jpeg_destination_mgr manager;
    BYTE* data;
    size_t capacity;
    size_t size;
};

constexpr size_t kInitialOutputSize = 16 * 1024;

GrowingDestination* DestinationOf(j_compress_ptr info)
{
    return reinterpret_cast<GrowingDestination*>(info->dest);
}

void StartDestination(j_compress_ptr info)
{
    GrowingDestination* dest = DestinationOf(info);
    dest->data = static_cast<BYTE*>(std::malloc(kInitialOutputSize));
    if (dest->data == nullptr)
        JumpOnError(reinterpret_cast<j_common_ptr>(info));
    dest->capacity = kInitialOutputSize;
    dest->manager.next_output_byte = dest->data;
    dest->manager.free_in_buffer = dest->capacity;
}

boolean GrowDestination(j_compress_ptr info)
{
    // libjpeg calls this only when the whole block is full.
    GrowingDestination* dest = DestinationOf(info);
    // free_in_buffer need not be current here, so the whole capacity counts as used: 16384 full
    // bytes become a block of 32768 with the next byte at 16384.
    const size_t used = dest->capacity;
    auto* grown = static_cast<BYTE*>(std::realloc(dest->data, used * 2));
    // A failed realloc leaves the old block in dest->data, where EncodeJpeg still finds it to
    // free.
    if (grown == nullptr)
        JumpOnError(reinterpret_cast<j_common_ptr>(info));
    dest->data = grown;
    dest->capacity = used * 2;
    dest->manager.next_output_byte = grown + used;
    dest->manager.free_in_buffer = dest->capacity - used;
    return TRUE;
}

void EndDestination(j_compress_ptr info)
{
    GrowingDestination* dest = DestinationOf(info);
    // A block of 32768 bytes with 12768 free holds 20000 bytes of output.
    dest->size = dest->capacity - dest->manager.free_in_buffer;
}

struct Encoder
{
    jpeg_compress_struct info;
    JpegErrorManager errors;
    GrowingDestination destination;
    bool created;
};

bool Compress(Encoder* e, const BYTE* rgb, u32 width, u32 height, int quality)
{
    if (setjmp(e->errors.jump))
        return false;
    // Set before the create call, so EncodeJpeg also destroys an object whose creation failed
    // halfway.
    e->created = true;
    jpeg_create_compress(&e->info);
    e->destination.manager.init_destination = StartDestination;
    e->destination.manager.empty_output_buffer = GrowDestination;
    e->destination.manager.term_destination = EndDestination;
    e->info.dest = &e->destination.manager;
    e->info.image_width = width;
    e->info.image_height = height;
    e->info.input_components = 3;
    e->info.in_color_space = JCS_RGB;
    // Depends on in_color_space and resets the other parameters, so the quality and header choices
    // come after it.
    jpeg_set_defaults(&e->info);
    jpeg_set_quality(&e->info, quality, TRUE);
    e->info.write_JFIF_header = FALSE;
    jpeg_start_compress(&e->info, TRUE);
    while (e->info.next_scanline < height)
    {
        // libjpeg takes non-const rows but only reads them.
        JSAMPROW row = const_cast<BYTE*>(rgb + RgbByteCount(width, e->info.next_scanline));
        jpeg_write_scanlines(&e->info, &row, 1);
    }
    jpeg_finish_compress(&e->info);
    return true;
}

} // namespace

bool DecodeJpeg(const BYTE* data, size_t size, u32* width, u32* height, std::vector<BYTE>* rgb)
{
    // jpeg_mem_src takes the size as unsigned long, which has only 32 bits on some systems.
    if (data == nullptr || size == 0 || size > 0xFFFFFFFFu)
        return false;
    Decoder d{};
    InstallErrorManager(&d.errors);
    d.info.err = &d.errors.manager;

    // The size from the header is checked before StartDecompress, where libjpeg may allocate
    // buffers for the whole picture. The component count is checked last, so that each row fits
    // the buffer sized for it below.
    bool ok = CreateAndReadHeader(&d, data, size) &&
              IsPictureSizeAllowed(d.info.image_width, d.info.image_height) && StartDecompress(&d) &&
              IsPictureSizeAllowed(d.info.output_width, d.info.output_height) &&
              d.info.output_components == (d.info.out_color_space == JCS_CMYK ? 4 : 3);
    std::vector<BYTE> pixels;
    std::vector<BYTE> cmykRow;
    if (ok)
    {
        try
        {
            pixels.resize(RgbByteCount(d.info.output_width, d.info.output_height));
            if (d.info.out_color_space == JCS_CMYK)
                cmykRow.resize(size_t{d.info.output_width} * 4);
        }
        catch (const std::bad_alloc&)
        {
            ok = false;
        }
    }
    ok = ok && ReadRows(&d, pixels.data(), cmykRow.empty() ? nullptr : cmykRow.data());
    const u32 w = d.info.output_width;
    const u32 h = d.info.output_height;
    Destroy(&d);
    if (!ok)
        return false;
    *width = w;
    *height = h;
    *rgb = std::move(pixels);
    return true;
}

bool EncodeJpeg(const BYTE* rgb, u32 width, u32 height, u32 quality, std::vector<BYTE>* out)
{
    if (rgb == nullptr || !IsPictureSizeAllowed(width, height) || width > JPEG_MAX_DIMENSION ||
        height > JPEG_MAX_DIMENSION)
        return false;
    Encoder e{};
    InstallErrorManager(&e.errors);
    e.info.err = &e.errors.manager;
    // Capped before the cast, as a large u32 could turn negative as an int.
    const bool ok = Compress(&e, rgb, width, height, static_cast<int>(quality > 100 ? 100 : quality));
    if (e.created)
        jpeg_destroy_compress(&e.info);
    bool copied = false;
    if (ok && e.destination.data != nullptr)
    {
        try
        {
            out->assign(e.destination.data, e.destination.data + e.destination.size);
            copied = true;
        }
        catch (const std::bad_alloc&)
        {
        }
    }
    // Reached after a failed compression too; the block is still null if the failure came before
    // StartDestination, and free accepts that.
    std::free(e.destination.data);
    return copied;
}
