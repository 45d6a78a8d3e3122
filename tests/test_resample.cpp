/*
 * Checks bicubic resizing, first on raw arrays of three bytes per pixel and then through CPicture,
 * which passes its own pixels on. Besides the sizes, the tests look at properties any good result
 * has: flat areas stay flat, no source pixel is lost and gradients keep their order. Refused calls
 * must leave the output untouched.
 */
#include "Picture.h"
#include "PictureSamples.h"
#include "Resample.h"

#include <gtest/gtest.h>

TEST(ResampleBicubic, KeepsAFlatColourExactly)
{
    const std::vector<BYTE> flat(size_t{37} * 23 * 3, 77);
    // Shrinking, same size, enlarging and a single pixel. Weights that do not add up to one would
    // shift 77.
    for (auto [w, h] : {std::pair<u32, u32>{5, 3}, {37, 23}, {100, 80}, {1, 1}})
    {
        SCOPED_TRACE(w);
        std::vector<BYTE> out;
        ASSERT_TRUE(ResampleBicubic(flat.data(), 37, 23, w, h, &out));
        ASSERT_EQ(out.size(), size_t{w} * h * 3);
        for (BYTE b : out)
            EXPECT_EQ(b, 77);
    }
}

TEST(ResampleBicubic, EveryPixelCountsOnReduction)
{
    // One bright pixel between the sample points of a plain cubic kernel: the
    // widened kernel still gives it its share.
    std::vector<BYTE> row(100 * 3, 0);
    // With outputs centred at 4.5 and 14.5, a cubic reaching two pixels each way would miss pixel
    // 9. Shrinking by ten should leave a tenth of 255, about 25, summed over all outputs.
    row[9 * 3] = row[9 * 3 + 1] = row[9 * 3 + 2] = 255;
    std::vector<BYTE> out;
    ASSERT_TRUE(ResampleBicubic(row.data(), 100, 1, 10, 1, &out));
    int total = 0;
    for (size_t i = 0; i < out.size(); i += 3)
        total += out[i];
    EXPECT_NEAR(total, 255 / 10, 4);
}

TEST(ResampleBicubic, KeepsAGradientInOrder)
{
    const std::vector<BYTE> source = GradientPixels(256, 4);
    std::vector<BYTE> out;
    ASSERT_TRUE(ResampleBicubic(source.data(), 256, 4, 32, 2, &out));
    for (u32 x = 1; x < 32; ++x)
        EXPECT_GE(out[x * 3], out[(x - 1) * 3]);
    // Each output blends about eight source columns, so the ends are given some room.
    EXPECT_LT(out[0], 16);
    EXPECT_GT(out[31 * 3], 239);
}

TEST(ResampleBicubic, RefusesZeroAndHugeSizes)
{
    const std::vector<BYTE> source(4 * 3, 0);
    std::vector<BYTE> out{1};
    EXPECT_FALSE(ResampleBicubic(source.data(), 2, 2, 0, 5, &out));
    EXPECT_FALSE(ResampleBicubic(source.data(), 2, 2, 5, 0, &out));
    EXPECT_FALSE(ResampleBicubic(source.data(), 0, 2, 5, 5, &out));
    // 20000 * 20000 * 3 is 1.2 billion bytes.
    EXPECT_FALSE(ResampleBicubic(source.data(), 2, 2, 20000, 20000, &out));
    EXPECT_FALSE(ResampleBicubic(nullptr, 2, 2, 1, 1, &out));
    EXPECT_EQ(out, std::vector<BYTE>{1});
}

TEST(CPicture, ResamplesIntoAnotherPictureAndLeavesTheSource)
{
    const CPicture source = GradientPicture(1600, 1200);
    const std::vector<BYTE> before(source.GetBits(), source.GetBits() + source.GetStride() * 1200);
    CPicture small;
    ASSERT_TRUE(source.Resample(160, 120, &small));
    EXPECT_EQ(small.GetWidth(), 160u);
    EXPECT_EQ(small.GetHeight(), 120u);
    EXPECT_EQ(source.GetWidth(), 1600u);
    EXPECT_EQ(std::vector<BYTE>(source.GetBits(), source.GetBits() + source.GetStride() * 1200), before);
}

TEST(CPicture, ResamplesIntoItself)
{
    CPicture picture = GradientPicture(10, 10);
    // Source and target are one object, so the old pixels must stay readable until the new ones
    // are complete.
    ASSERT_TRUE(picture.Resample(20, 5, &picture));
    EXPECT_EQ(picture.GetWidth(), 20u);
    EXPECT_EQ(picture.GetHeight(), 5u);
}

TEST(CPicture, AnEmptyPictureDoesNotResample)
{
    const CPicture empty;
    CPicture out = GradientPicture(3, 3);
    EXPECT_FALSE(empty.Resample(2, 2, &out));
    EXPECT_EQ(out.GetWidth(), 3u);
    EXPECT_FALSE(GradientPicture(3, 3).Resample(0, 2, &out));
}
