/*
 * Exercises CPicture, which decodes JPEG and TIFF bytes into rows of three-byte RGB pixels and
 * encodes pixels as JPEG alone. Decode reports failure through its return value and leaves the
 * picture it had, so the tests assert success before they read sizes or pixels. Inputs come from
 * fixture files, from pictures made by GradientPicture and from files built or patched in memory.
 * The later tests feed it oversized, cut, damaged and many-scan files, where a plain result must
 * come back.
 */
#include "Picture.h"
#include "PictureSamples.h"
#include "TempFolder.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <tiffio.h>

namespace {

const char* const kJpegFixtures[] = {
    "images/exiv2-empty.jpg",          "images/smiley1.jpg",         "images/exiv2-nikon-e950.jpg",
    "images/exiv2-canon-eos-300d.jpg", "images/exiv2-sony-dsc-w7.jpg", "images/iptc-psAPP13-wIPTCmid.jpg",
};

// The mean absolute difference of two pictures of one size.
double MeanDifference(const CPicture& a, const CPicture& b)
{
    // The byte count comes from the first picture, so the second must have at least as many bytes,
    // and there must be at least one pixel to divide by. The values are widened to int, so 3
    // against 5 counts as 2.
    const size_t n = a.GetStride() * a.GetHeight();
    double sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += std::abs(int{a.GetBits()[i]} - int{b.GetBits()[i]});
    return sum / static_cast<double>(n);
}

bool HasMarker(const std::vector<BYTE>& jpeg, BYTE marker)
{
    // Starts after the two-byte start marker and compares byte pairs without following segment
    // lengths. Compressed scan data cannot give a false match for a frame marker, because an 0xFF
    // there is followed by 0 or a restart marker. Writing i + 1 < size instead of size - 1 keeps
    // an empty vector from wrapping the bound.
    for (size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker)
            return true;
    return false;
}

// Sets the frame size that a JPEG's first SOF0 marker claims.
void ClaimFrameSize(std::vector<BYTE>* jpeg, u16 width, u16 height)
{
    // After the marker come two length bytes and one precision byte, so the height starts at
    // offset 5 and the width at 7, both high byte first: 65000 is written as FD E8. The bound
    // keeps offset 8 inside the buffer.
    for (size_t i = 2; i + 9 < jpeg->size(); ++i)
        if ((*jpeg)[i] == 0xFF && (*jpeg)[i + 1] == 0xC0)
        {
            (*jpeg)[i + 5] = static_cast<BYTE>(height >> 8);
            (*jpeg)[i + 6] = static_cast<BYTE>(height);
            (*jpeg)[i + 7] = static_cast<BYTE>(width >> 8);
            (*jpeg)[i + 8] = static_cast<BYTE>(width);
            return;
        }
    ADD_FAILURE() << "no SOF0 marker";
}

} // namespace

TEST(CPicture, DecodesTheJpegFixtures)
{
    for (const char* name : kJpegFixtures)
    {
        SCOPED_TRACE(name);
        const std::vector<BYTE> bytes = ReadFixture(name);
        ASSERT_FALSE(bytes.empty());
        // Each file must decode both with the format left open and with it named.
        for (u32 format : {PICTURE_FORMAT_ANY, PICTURE_FORMAT_JPEG})
        {
            CPicture picture;
            ASSERT_TRUE(picture.Decode(bytes.data(), bytes.size(), format));
            EXPECT_TRUE(picture.IsValid());
            // Rows carry no padding: a picture 150 wide has a stride of 450.
            EXPECT_EQ(picture.GetStride(), size_t{picture.GetWidth()} * 3);
        }
    }
    CPicture picture;
    const std::vector<BYTE> bytes = ReadFixture("images/exiv2-empty.jpg");
    ASSERT_TRUE(picture.Decode(bytes.data(), bytes.size(), PICTURE_FORMAT_ANY));
    EXPECT_EQ(picture.GetWidth(), 150u);
    EXPECT_EQ(picture.GetHeight(), 91u);
}

TEST(CPicture, DecodesTheTiffFixture)
{
    const std::vector<BYTE> bytes = ReadFixture("images/Reagan.tiff");
    for (u32 format : {PICTURE_FORMAT_ANY, PICTURE_FORMAT_TIFF})
    {
        CPicture picture;
        ASSERT_TRUE(picture.Decode(bytes.data(), bytes.size(), format));
        EXPECT_EQ(picture.GetWidth(), 200u);
        EXPECT_EQ(picture.GetHeight(), 130u);
    }
}

TEST(CPicture, ATiffDecodesInItsStoredOrderWhateverItsOrientation)
{
    // 3 x 2, pixel n holding n: the preview turns it, libtiff must not as well.
    CTempFolder folder;
    const std::string path = folder.PathOf("oriented.tif");
    for (uint16_t orientation = 1; orientation <= 8; ++orientation)
    {
        SCOPED_TRACE(orientation);
        {
            // Mode "w" replaces the file of the previous round, so one path serves all eight
            // orientations.
            TIFF* tif = TIFFOpen(path.c_str(), "w");
            ASSERT_NE(tif, nullptr);
            TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 3);
            TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 2);
            TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
            TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 2);
            TIFFSetField(tif, TIFFTAG_ORIENTATION, orientation);
            for (uint32_t row = 0; row < 2; ++row)
            {
                BYTE rgb[9];
                // Grey pixels are numbered along the rows: row 1, x 2 gives 1 * 3 + 2 = 5.
                for (int x = 0; x < 3; ++x)
                    rgb[x * 3] = rgb[x * 3 + 1] = rgb[x * 3 + 2] = static_cast<BYTE>(row * 3 + static_cast<uint32_t>(x));
                ASSERT_EQ(TIFFWriteScanline(tif, rgb, row, 0), 1);
            }
            // Closing writes the directory and frees the handle, so it must come before the file
            // is read back.
            TIFFClose(tif);
        }
        const std::string bytes = ReadWholeFile(path);
        CPicture picture;
        ASSERT_TRUE(picture.Decode(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), PICTURE_FORMAT_TIFF));
        ASSERT_EQ(picture.GetWidth(), 3u);
        ASSERT_EQ(picture.GetHeight(), 2u);
        // Rows are 9 bytes with no gap, so pixel 4 starts at byte 12 and its red value must be 4
        // for each orientation.
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ(picture.GetBits()[n * 3], n);
    }
}

TEST(CPicture, AFormatCodeThatDoesNotMatchTheBytesFails)
{
    const std::vector<BYTE> jpeg = ReadFixture("images/exiv2-empty.jpg");
    const std::vector<BYTE> tiff = ReadFixture("images/Reagan.tiff");
    CPicture picture;
    EXPECT_FALSE(picture.Decode(jpeg.data(), jpeg.size(), PICTURE_FORMAT_TIFF));
    EXPECT_FALSE(picture.Decode(jpeg.data(), jpeg.size(), PICTURE_FORMAT_BMP));
    EXPECT_FALSE(picture.Decode(tiff.data(), tiff.size(), PICTURE_FORMAT_JPEG));
    EXPECT_FALSE(picture.Decode(jpeg.data(), jpeg.size(), 4));
    EXPECT_FALSE(picture.IsValid());
}

TEST(CPicture, FormatsItCannotReadFail)
{
    for (const char* name : {"images/ReaganSmallPng.png", "images/Reagan.jp2", "images/imagemagick.pgf",
                             "images/exiv2-photoshop.psd"})
    {
        SCOPED_TRACE(name);
        const std::vector<BYTE> bytes = ReadFixture(name);
        ASSERT_FALSE(bytes.empty());
        CPicture picture;
        EXPECT_FALSE(picture.Decode(bytes.data(), bytes.size(), PICTURE_FORMAT_ANY));
    }
    CPicture picture;
    EXPECT_FALSE(picture.Decode(nullptr, 10, PICTURE_FORMAT_ANY));
    // A real address with length 0 shows that empty input is refused even when the pointer is not
    // null.
    const BYTE one = 0xFF;
    EXPECT_FALSE(picture.Decode(&one, 0, PICTURE_FORMAT_JPEG));
}

TEST(CPicture, AFailedDecodeKeepsThePicture)
{
    CPicture picture = GradientPicture(8, 4);
    const std::vector<BYTE> before(picture.GetBits(), picture.GetBits() + picture.GetStride() * 4);
    // The bytes open as a JPEG does, with FF D8 and an APP0 marker of length 2, but no frame or
    // pixels follow.
    const BYTE garbage[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x02, 0x13};
    EXPECT_FALSE(picture.Decode(garbage, sizeof garbage, PICTURE_FORMAT_ANY));
    // The width is asserted first because the next line reads four rows through a raw pointer.
    ASSERT_EQ(picture.GetWidth(), 8u);
    EXPECT_EQ(std::vector<BYTE>(picture.GetBits(), picture.GetBits() + picture.GetStride() * 4), before);
}

TEST(CPicture, DecodesGreyAndCmykJpegs)
{
    struct Case
    {
        const char* name;
        J_COLOR_SPACE space;
        std::vector<BYTE> sample;
        std::vector<BYTE> expected;
    };
    // libjpeg writes an Adobe marker with CMYK, so the samples are read inverted
    // (0 is full ink), as Photoshop writes them.
    const Case cases[] = {
        {"grey", JCS_GRAYSCALE, {128}, {128, 128, 128}},
        {"CMYK red", JCS_CMYK, {255, 0, 0, 255}, {255, 0, 0}},
        {"CMYK white", JCS_CMYK, {255, 255, 255, 255}, {255, 255, 255}},
        {"CMYK black", JCS_CMYK, {255, 255, 255, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> jpeg = FlatJpeg(c.space, c.sample, 16, 8);
        CPicture picture;
        ASSERT_TRUE(picture.Decode(jpeg.data(), jpeg.size(), PICTURE_FORMAT_ANY));
        ASSERT_EQ(picture.GetWidth(), 16u);
        ASSERT_EQ(picture.GetHeight(), 8u);
        // Reads pixel 5 of the top row, bytes 15 to 17. JPEG is lossy, so a channel may be off by
        // 3. In the CMYK red sample, cyan and black at 255 mean no ink while magenta and yellow at
        // 0 mean full ink, which leaves red.
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(picture.GetBits()[5 * 3 + channel], c.expected[channel], 3);
    }
}

TEST(CPicture, EncodesABaselineJpegThatDecodesAgain)
{
    const CPicture source = GradientPicture(64, 48);
    CPicture picture = source;
    picture.SetJpegQuality(50);
    std::vector<BYTE> jpeg;
    ASSERT_TRUE(picture.Encode(&jpeg, PICTURE_FORMAT_JPEG));
    ASSERT_GT(jpeg.size(), 4u);
    // A JPEG stream opens with FF D8 and closes with FF D9. The size check above keeps the indexes
    // counted from the end inside the buffer.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    EXPECT_TRUE(HasMarker(jpeg, 0xC0)) << "baseline frame";
    EXPECT_FALSE(HasMarker(jpeg, 0xC2)) << "progressive frame";
    EXPECT_FALSE(HasMarker(jpeg, 0xE0)) << "JFIF marker";

    CPicture decoded;
    ASSERT_TRUE(decoded.Decode(jpeg.data(), jpeg.size(), PICTURE_FORMAT_ANY));
    ASSERT_EQ(decoded.GetWidth(), 64u);
    ASSERT_EQ(decoded.GetHeight(), 48u);
    // The sizes must match first, since MeanDifference walks both buffers by the size of one.
    // Quality 50 alters the pixels, so a mean below 4 levels is accepted instead of equality.
    EXPECT_LT(MeanDifference(decoded, source), 4.0);
}

TEST(CPicture, TheQualityDecidesTheSize)
{
    CPicture picture = GradientPicture(200, 150);
    std::vector<BYTE> low;
    std::vector<BYTE> high;
    picture.SetJpegQuality(10);
    ASSERT_TRUE(picture.Encode(&low, PICTURE_FORMAT_JPEG));
    picture.SetJpegQuality(250);  // counts as 100
    EXPECT_EQ(picture.GetJpegQuality(), 100u);
    ASSERT_TRUE(picture.Encode(&high, PICTURE_FORMAT_JPEG));
    EXPECT_LT(low.size(), high.size());
}

TEST(CPicture, OnlyAPictureEncodesAndOnlyAsJpeg)
{
    // Bytes put in beforehand show that a failed Encode leaves the output as it was rather than
    // clearing it.
    std::vector<BYTE> out{1, 2, 3};
    CPicture empty;
    EXPECT_FALSE(empty.Encode(&out, PICTURE_FORMAT_JPEG));
    const CPicture picture = GradientPicture(4, 4);
    EXPECT_FALSE(picture.Encode(&out, PICTURE_FORMAT_BMP));
    EXPECT_FALSE(picture.Encode(&out, PICTURE_FORMAT_TIFF));
    EXPECT_EQ(out, (std::vector<BYTE>{1, 2, 3}));
}

TEST(CPicture, SetPixelsChecksTheSize)
{
    CPicture picture;
    // 2 x 2 pixels need 2 * 2 * 3 = 12 bytes, so 11 is refused. A width of 0 is refused too, even
    // though an empty buffer would fit it.
    EXPECT_FALSE(picture.SetPixels(2, 2, std::vector<BYTE>(11)));
    EXPECT_FALSE(picture.SetPixels(0, 2, {}));
    EXPECT_TRUE(picture.SetPixels(2, 2, std::vector<BYTE>(12)));
    picture.Clear();
    EXPECT_FALSE(picture.IsValid());
}

TEST(CPicture, RefusesAJpegClaimingAHugeFrame)
{
    std::vector<BYTE> jpeg;
    ASSERT_TRUE(GradientPicture(16, 16).Encode(&jpeg, PICTURE_FORMAT_JPEG));
    // Only the header changes, so a file of 16 x 16 pixels now asks for 65000 * 65000 * 3 =
    // 12,675,000,000 bytes.
    ClaimFrameSize(&jpeg, 65000, 65000);
    CPicture picture;
    EXPECT_FALSE(picture.Decode(jpeg.data(), jpeg.size(), PICTURE_FORMAT_ANY));
}

TEST(CPicture, RefusesATiffClaimingAHugeImage)
{
    std::vector<BYTE> tiff = ReadFixture("images/Reagan.tiff");
    // Big-endian: patch ImageWidth (256) and ImageLength (257) in the first directory.
    const size_t ifd = size_t{tiff[4]} << 24 | size_t{tiff[5]} << 16 | size_t{tiff[6]} << 8 | tiff[7];
    // The directory opens with a two-byte entry count. Entries of 12 bytes follow: two for the
    // tag, two for the type, four for the value count and four for the value.
    const size_t count = size_t{tiff[ifd]} << 8 | tiff[ifd + 1];
    int patched = 0;
    for (size_t i = 0; i < count; ++i)
    {
        BYTE* entry = &tiff[ifd + 2 + 12 * i];
        const u32 tag = u32{entry[0]} << 8 | entry[1];
        if (tag != 256 && tag != 257)
            continue;
        // The type becomes LONG so that the value fills all four bytes; a SHORT cannot hold 65536.
        // Both sides at 65536 give 2^32 pixels, a product that turns into 0 in 32-bit arithmetic.
        entry[2] = 0;
        entry[3] = 4;  // LONG
        entry[8] = 0x00;
        entry[9] = 0x01;
        entry[10] = 0x00;
        entry[11] = 0x00;  // 65536
        ++patched;
    }
    // Stops if either tag was absent, as the refusal below would then say nothing about the size.
    ASSERT_EQ(patched, 2);
    CPicture picture;
    EXPECT_FALSE(picture.Decode(tiff.data(), tiff.size(), PICTURE_FORMAT_ANY));
}

TEST(CPicture, TruncatedFilesEndWithAResult)
{
    // A cut inside the headers fails; a cut inside the compressed data may give a
    // partly grey picture. Neither may crash, hang or end the process.
    std::vector<BYTE> jpeg;
    ASSERT_TRUE(GradientPicture(40, 30).Encode(&jpeg, PICTURE_FORMAT_JPEG));
    const std::vector<BYTE> tiff = ReadFixture("images/Reagan.tiff");
    const std::vector<BYTE>* const files[] = {&jpeg, &tiff};
    for (const std::vector<BYTE>* whole : files)
    {
        // Keeps the number of cuts to about 400 for a file of any size: 100,000 bytes give a step
        // of 251, and a file under 400 bytes is cut at each length.
        const size_t step = whole->size() / 400 + 1;
        for (size_t length = 1; length < whole->size(); length += step)
        {
            SCOPED_TRACE(length);
            CPicture picture;
            // Either result is allowed here, but a success must come with a valid picture.
            if (picture.Decode(whole->data(), length, PICTURE_FORMAT_ANY))
            {
                EXPECT_TRUE(picture.IsValid());
            }
        }
    }
    CPicture picture;
    EXPECT_FALSE(picture.Decode(jpeg.data(), 100, PICTURE_FORMAT_ANY)) << "a cut in the headers";
    EXPECT_FALSE(picture.Decode(tiff.data(), 100, PICTURE_FORMAT_ANY)) << "a cut in the directory";
}

TEST(CPicture, DamagedFilesEndWithAResult)
{
    const std::vector<BYTE> sources[] = {ReadFixture("images/smiley1.jpg"), ReadFixture("images/Reagan.tiff")};
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced. Both
    // files draw from one sequence, so changing the number of rounds also changes what the TIFF
    // gets.
    std::mt19937 random(20240611);
    for (const std::vector<BYTE>& source : sources)
        for (int round = 0; round < 150; ++round)
        {
            // A fresh copy per round keeps damage from piling up: at most 8 bytes differ from the
            // source.
            std::vector<BYTE> damaged = source;
            for (int flips = 0; flips < 8; ++flips)
                damaged[random() % damaged.size()] = static_cast<BYTE>(random());
            CPicture picture;
            if (picture.Decode(damaged.data(), damaged.size(), PICTURE_FORMAT_ANY))
            {
                EXPECT_TRUE(picture.IsValid());
            }
        }
}

TEST(CPicture, RefusesAJpegWithThousandsOfScans)
{
    // Each scan makes the decoder pass over the whole picture again.
    const std::vector<BYTE> few = ManyScanJpeg(0);     // 64 scans
    // Each step of the argument adds 63 scans: 64 + 10 * 63 = 694. The limit lies between the two
    // counts, so a JPEG with an ordinary number of scans must still decode.
    const std::vector<BYTE> many = ManyScanJpeg(10);   // 694 scans
    CPicture picture;
    EXPECT_TRUE(picture.Decode(few.data(), few.size(), PICTURE_FORMAT_ANY));
    CPicture refused;
    EXPECT_FALSE(refused.Decode(many.data(), many.size(), PICTURE_FORMAT_ANY));
}
