/*
 * Checks DecodeBmp on bitmap files built in memory. BmpFile holds the header fields and pixel
 * values and lays them out as bytes, Decode runs the codec on them, and Flatten packs the expected
 * colours into the same three bytes per pixel. The first test covers layouts that must decode; the
 * others change fields, cut the file short or overwrite header bytes, and expect a refusal.
 */
#include "BmpCodec.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using Rgb = std::array<BYTE, 3>;

// A bitmap file described by its fields; Bytes() lays it out as writers do.
struct BmpFile
{
    // The cases fill this struct by position, so a field that is moved or inserted changes their
    // meaning.
    u32 headerSize = 40;
    i32 width = 0;
    i32 height = 0;  // negative: top-down
    u16 bits = 24;
    u32 compression = 0;
    std::vector<u32> masks;  // after a 40-byte header, inside larger ones
    std::vector<Rgb> palette;
    // Needs width times absolute height entries, since Bytes() indexes it without a check. An
    // entry is a palette index or a colour value: 0xFF0000 is red at 24 bits, because its low
    // byte, blue, is written first.
    std::vector<u32> pixels;  // raw value per pixel, top row first

    std::vector<BYTE> Bytes() const
    {
        std::vector<BYTE> out;
        // Writes the low byte first: put(0x1234, 2) appends 34 and then 12.
        auto put = [&out](u32 value, int count) {
            for (int i = 0; i < count; ++i)
                out.push_back(static_cast<BYTE>(value >> (8 * i)));
        };
        // The 12-byte header has 16-bit dimensions and palette entries of three bytes instead of
        // four.
        const bool core = headerSize == 12;
        const size_t entry = core ? 3 : 4;
        const size_t maskBytes = headerSize == 40 ? masks.size() * 4 : 0;
        // Where the pixels start. A plain 24-bit file gives 14 + 40 = 54; three masks behind the
        // header make it 66.
        const u32 offset = static_cast<u32>(14 + headerSize + maskBytes + palette.size() * entry);
        out = {'B', 'M'};
        put(0, 4);  // file size: readers ignore it
        put(0, 4);
        put(offset, 4);
        put(headerSize, 4);
        if (core)
        {
            put(static_cast<u32>(width), 2);
            put(static_cast<u32>(height), 2);
            put(1, 2);
            put(bits, 2);
        }
        else
        {
            put(static_cast<u32>(width), 4);
            put(static_cast<u32>(height), 4);
            put(1, 2);
            put(bits, 2);
            put(compression, 4);
            put(0, 4);
            put(2835, 4);
            put(2835, 4);
            put(static_cast<u32>(palette.size()), 4);
            put(0, 4);
            // Fills the rest of a larger header with the masks and then zeros. For 108 bytes that
            // is 17 values: three masks and fourteen zeros.
            for (size_t i = 0; headerSize > 40 && i < (headerSize - 40) / 4; ++i)
                put(i < masks.size() ? masks[i] : 0, 4);
            if (headerSize == 40)
                for (u32 m : masks)
                    put(m, 4);
        }
        for (const Rgb& c : palette)
        {
            out.push_back(c[2]);
            out.push_back(c[1]);
            out.push_back(c[0]);
            if (!core)
                out.push_back(0);
        }
        const u32 w = width > 0 ? static_cast<u32>(width) : 0;  // a bad width gets no pixel data
        const u32 h = static_cast<u32>(height < 0 ? -height : height);
        // Rows are padded to a multiple of four bytes. Three pixels at 24 bits give (72 + 31) / 32
        // * 4 = 12, which is nine bytes of colour and three of padding.
        const size_t stride = (size_t{w} * bits + 31) / 32 * 4;
        for (u32 fileRow = 0; fileRow < h; ++fileRow)
        {
            // A positive height stores the bottom row first, so with two rows file row 0 takes y =
            // 1.
            const u32 y = height < 0 ? fileRow : h - 1 - fileRow;
            std::vector<BYTE> row(stride, 0);
            for (u32 x = 0; x < w; ++x)
            {
                const u32 v = pixels[size_t{y} * w + x];
                if (bits < 8)
                {
                    const size_t bit = size_t{x} * bits;
                    // The leftmost pixel takes the highest bits. At 4 bits, x = 0 is shifted by 4,
                    // x = 1 by 0, and x = 2 starts the next byte with a shift of 4.
                    row[bit / 8] = static_cast<BYTE>(row[bit / 8] | v << (8 - bits - bit % 8));
                }
                else
                    for (u32 i = 0; i < bits / 8u; ++i)
                        row[size_t{x} * (bits / 8) + i] = static_cast<BYTE>(v >> (8 * i));
            }
            out.insert(out.end(), row.begin(), row.end());
        }
        return out;
    }
};

struct Decoded
{
    bool ok = false;
    u32 width = 0;
    u32 height = 0;
    std::vector<BYTE> rgb;
};

Decoded Decode(const std::vector<BYTE>& bytes)
{
    Decoded d;
    d.ok = DecodeBmp(bytes.data(), bytes.size(), &d.width, &d.height, &d.rgb);
    return d;
}

std::vector<BYTE> Flatten(const std::vector<Rgb>& pixels)
{
    std::vector<BYTE> out;
    for (const Rgb& p : pixels)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};
const Rgb kGrey{128, 128, 128};

} // namespace

TEST(DecodeBmp, ReadsEveryDepthAndLayout)
{
    struct Case
    {
        const char* name;
        BmpFile file;
        std::vector<Rgb> expected;
    };
    // Narrow channels must be stretched to the full range: 0x7C00 has all five red bits set and
    // has to give 255, not 248. In the 32-bit case the top byte 0xAA has to be ignored.
    const std::vector<Case> cases = {
        {"24-bit bottom-up with row padding", {40, 3, 2, 24, 0, {}, {}, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0, 0x808080}},
         {kRed, kGreen, kBlue, kWhite, kBlack, kGrey}},
        {"24-bit top-down", {40, 2, -2, 24, 0, {}, {}, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}},
         {kRed, kGreen, kBlue, kWhite}},
        {"32-bit BGRX", {40, 2, 1, 32, 0, {}, {}, {0xAAFF0000, 0x000000FF}}, {kRed, kBlue}},
        {"16-bit 5-5-5", {40, 3, 1, 16, 0, {}, {}, {0x7C00, 0x03E0, 0x7FFF}}, {kRed, kGreen, kWhite}},
        {"16-bit 5-6-5 masks after the header", {40, 2, 1, 16, 3, {0xF800, 0x07E0, 0x001F}, {}, {0xF800, 0x07E0}},
         {kRed, kGreen}},
        {"32-bit masks inside a version 4 header",
         {108, 2, 1, 32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}, {}, {0x000000FF, 0x00FF0000}},
         {kRed, kBlue}},
        {"8-bit palette", {40, 3, 1, 8, 0, {}, {kRed, kGreen, kBlue}, {2, 1, 0}}, {kBlue, kGreen, kRed}},
        {"4-bit palette, odd width", {40, 3, 1, 4, 0, {}, {kBlack, kWhite, kGrey}, {1, 2, 1}}, {kWhite, kGrey, kWhite}},
        {"1-bit palette", {40, 10, 1, 1, 0, {}, {kBlack, kWhite}, {1, 0, 0, 1, 1, 0, 1, 0, 0, 1}},
         {kWhite, kBlack, kBlack, kWhite, kWhite, kBlack, kWhite, kBlack, kBlack, kWhite}},
        {"an index past the palette is black", {40, 2, 1, 8, 0, {}, {kWhite}, {0, 7}}, {kWhite, kBlack}},
        {"OS/2 core header, 24-bit", {12, 2, 1, 24, 0, {}, {}, {0x00FF00, 0xFF0000}}, {kGreen, kRed}},
        {"OS/2 core header, 8-bit palette", {12, 2, 1, 8, 0, {}, std::vector<Rgb>(256, kGrey), {0, 255}},
         {kGrey, kGrey}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Decoded d = Decode(c.file.Bytes());
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.width, static_cast<u32>(c.file.width));
        // A top-down file must report a positive height.
        EXPECT_EQ(d.height, static_cast<u32>(c.file.height < 0 ? -c.file.height : c.file.height));
        EXPECT_EQ(d.rgb, Flatten(c.expected));
    }
}

TEST(DecodeBmp, RefusesWhatItCannotRead)
{
    const BmpFile good{40, 2, 2, 24, 0, {}, {}, {1, 2, 3, 4}};
    struct Case
    {
        const char* name;
        BmpFile file;
    };
    // Changes a copy, so each case differs from the good file only in what it names.
    auto with = [&good](auto change) {
        BmpFile f = good;
        change(f);
        return f;
    };
    const Case cases[] = {
        {"zero width", with([](BmpFile& f) { f.width = 0; })},
        {"negative width", with([](BmpFile& f) { f.width = -2; })},
        {"zero height", with([](BmpFile& f) { f.height = 0; f.pixels.clear(); })},
        {"run-length compressed", with([](BmpFile& f) { f.bits = 8; f.compression = 1; })},
        {"2-bit depth", with([](BmpFile& f) { f.bits = 2; })},
        {"bit fields on 24 bits", with([](BmpFile& f) { f.compression = 3; f.masks = {0xFF, 0xFF00, 0xFF0000}; })},
        {"unknown header size", with([](BmpFile& f) { f.headerSize = 20; })},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Decode(c.file.Bytes()).ok);
    }
}

TEST(DecodeBmp, RefusesEveryTruncation)
{
    // 86 bytes: 54 of headers, 8 of palette and three rows of 8. Each row ends in three bytes of
    // padding, so lengths 83 to 85 lack nothing but padding and must still be refused.
    const std::vector<BYTE> whole = BmpFile{40, 5, 3, 8, 0, {}, {kRed, kGreen}, std::vector<u32>(15, 1)}.Bytes();
    ASSERT_TRUE(Decode(whole).ok);
    for (size_t length = 0; length < whole.size(); ++length)
    {
        SCOPED_TRACE(length);
        const std::vector<BYTE> cut(whole.begin(), whole.begin() + static_cast<long>(length));
        // Marker values: a refused file must leave the width and the pixel buffer as they were.
        u32 w = 7, h = 7;
        std::vector<BYTE> rgb{9};
        EXPECT_FALSE(DecodeBmp(cut.data(), cut.size(), &w, &h, &rgb));
        EXPECT_EQ(w, 7u);
        EXPECT_EQ(rgb, std::vector<BYTE>{9});
    }
}

TEST(DecodeBmp, RefusesHostileSizesBeforeAllocating)
{
    struct Case
    {
        i32 width;
        i32 height;
    };
    // 20000 by 20000 would need 1.2 billion bytes of RGB. The last height is the lowest 32-bit
    // value, which has no positive counterpart in that type.
    const Case cases[] = {{0x7FFFFFFF, 1}, {1, 0x7FFFFFFF}, {20000, 20000}, {1, static_cast<i32>(0x80000000u)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        // A valid 1 by 1 file is patched afterwards, because Bytes() would otherwise have to lay
        // out the huge image itself. The width sits at byte 18 and the height at byte 22.
        BmpFile f{40, 1, 1, 24, 0, {}, {}, {0}};
        std::vector<BYTE> bytes = f.Bytes();
        for (int i = 0; i < 4; ++i)
        {
            bytes[18 + i] = static_cast<BYTE>(static_cast<u32>(c.width) >> (8 * i));
            bytes[22 + i] = static_cast<BYTE>(static_cast<u32>(c.height) >> (8 * i));
        }
        EXPECT_FALSE(Decode(bytes).ok);
    }
}

TEST(DecodeBmp, APixelOffsetPastTheEndIsRefused)
{
    std::vector<BYTE> bytes = BmpFile{40, 2, 2, 24, 0, {}, {}, {1, 2, 3, 4}}.Bytes();
    // Turns the pixel offset into 0xFFFFFFF0. The two rows take 16 bytes, so a 32-bit sum of
    // offset and size would wrap to 0 and seem to fit.
    bytes[10] = 0xF0;
    bytes[11] = 0xFF;
    bytes[12] = 0xFF;
    bytes[13] = 0xFF;
    EXPECT_FALSE(Decode(bytes).ok);
}
