/*
 * Checks how a picture is turned upright, placed in a pane and cut to what the pane shows. The
 * pictures are made so that a pixel's value tells its stored position, which lets the tests follow
 * single pixels through a turn or a crop. Placing, clipping and the final picture are tested one
 * after the other with some of the same sizes, so that a failure in the last test can be traced to
 * the step before it.
 */
#include "PreviewGeometry.h"
#include "PreviewPicture.h"

#include <gtest/gtest.h>

namespace {

// A picture whose pixel n (row by row) has the value n in all three channels.
CPicture Numbered(u32 width, u32 height)
{
    // Widened before multiplying, so that the product is not computed in 32 bits.
    std::vector<BYTE> rgb(size_t{width} * height * 3);
    // Three bytes in a row share a value: bytes 0 to 2 give 0, bytes 3 to 5 give 1. From pixel 256
    // on the value wraps to 0 again.
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<BYTE>(i / 3);
    CPicture picture;
    picture.SetPixels(width, height, std::move(rgb));
    return picture;
}

// Reads the first channel of each pixel, row by row. Stepping by 3 through the whole buffer counts
// on rows without padding.
std::vector<int> ValuesOf(const CPicture& picture)
{
    std::vector<int> values;
    for (size_t i = 0; i < picture.GetStride() * picture.GetHeight(); i += 3)
        values.push_back(picture.GetBits()[i]);
    return values;
}

} // namespace

TEST(PreviewGeometry, EveryOrientationStandsThePictureUpright)
{
    // Stored 3 x 2:  0 1 2
    //                3 4 5
    struct Case
    {
        u32 orientation;
        u32 width;
        u32 height;
        std::vector<int> upright;  // row by row
    };
    // Orientations 5 to 8 swap width and height. For 6, each stored column read from the bottom up
    // becomes a row: column 0 holds 0 above 3 and gives the row 3 0.
    const Case cases[] = {
        {1, 3, 2, {0, 1, 2, 3, 4, 5}},
        {2, 3, 2, {2, 1, 0, 5, 4, 3}},  // mirrored left to right
        {3, 3, 2, {5, 4, 3, 2, 1, 0}},  // upside down
        {4, 3, 2, {3, 4, 5, 0, 1, 2}},  // mirrored top to bottom
        {5, 2, 3, {0, 3, 1, 4, 2, 5}},  // mirrored along the main diagonal
        {6, 2, 3, {3, 0, 4, 1, 5, 2}},  // turned clockwise
        {7, 2, 3, {5, 2, 4, 1, 3, 0}},  // mirrored along the other diagonal
        {8, 2, 3, {2, 5, 1, 4, 0, 3}},  // turned anticlockwise
        {0, 3, 2, {0, 1, 2, 3, 4, 5}},  // not an orientation: as stored
        {9, 3, 2, {0, 1, 2, 3, 4, 5}},
    };
    const CPicture stored = Numbered(3, 2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        u32 width = 0;
        u32 height = 0;
        UprightSize(c.orientation, 3, 2, &width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        CPicture upright;
        ASSERT_TRUE(UprightPicture(stored, c.orientation, &upright));
        EXPECT_EQ(upright.GetWidth(), c.width);
        EXPECT_EQ(upright.GetHeight(), c.height);
        EXPECT_EQ(ValuesOf(upright), c.upright);
    }
    // A picture without pixels is refused, and the target keeps its old content: it is still 1
    // pixel wide.
    CPicture untouched = Numbered(1, 1);
    EXPECT_FALSE(UprightPicture(CPicture(), 6, &untouched));
    EXPECT_EQ(untouched.GetWidth(), 1u);
}

TEST(PreviewGeometry, TheBitmapIsCentredOrFittedToThePane)
{
    struct Case
    {
        i32 paneWidth, paneHeight, bitmapWidth, bitmapHeight;
        bool fit;
        CPreviewRect expected;
    };
    // The rectangles are left, top, width, height. Fitting 160 x 120 into 300 x 300 scales by
    // 1.875 to 300 x 225, and the 75 rows left over put the top at 38, not 37. 33000 x 2 fitted
    // comes to less than a pixel and has height 0. A pane of no width cannot be fitted to, so the
    // bitmap keeps its size and is centred on 0, at -80.
    const Case cases[] = {
        {300, 300, 160, 120, true, {0, 38, 300, 225}},
        {300, 300, 160, 120, false, {70, 90, 160, 120}},
        {300, 120, 120, 160, true, {105, 0, 90, 120}},
        {300, 300, 33000, 2, false, {-16350, 149, 33000, 2}},
        {300, 300, 33000, 2, true, {0, 150, 300, 0}},
        {0, 300, 160, 120, true, {-80, 90, 160, 120}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.paneWidth << "x" << c.paneHeight << " " << c.bitmapWidth << "x"
                                        << c.bitmapHeight << (c.fit ? " fit" : ""));
        EXPECT_EQ(ComputePreviewRect(c.paneWidth, c.paneHeight, c.bitmapWidth, c.bitmapHeight, c.fit), c.expected);
    }
}

TEST(PreviewGeometry, ClippingKeepsOnlyWhatLiesInThePane)
{
    EXPECT_EQ(ClipToPane({-16350, 149, 33000, 2}, 300, 300), (CPreviewRect{0, 149, 300, 2}));
    EXPECT_EQ(ClipToPane({70, 90, 160, 120}, 300, 300), (CPreviewRect{70, 90, 160, 120}));
    // Cut on two sides: columns 290 to 309 lose the ten from 300 on, and rows -5 to 4 lose the
    // five above 0.
    EXPECT_EQ(ClipToPane({290, -5, 20, 10}, 300, 300), (CPreviewRect{290, 0, 10, 5}));
    // Column 300 is already outside a pane of 300, so nothing is left and the result is the empty
    // rectangle.
    EXPECT_EQ(ClipToPane({300, 0, 10, 10}, 300, 300), CPreviewRect{});
    // Left plus width is 4294967279 here, more than a signed 32-bit number holds, so a right edge
    // computed in 32 bits would come out wrong.
    EXPECT_EQ(ClipToPane({0x7FFFFFF0, 0, 0x7FFFFFFF, 10}, 300, 300), CPreviewRect{});
}

TEST(PreviewGeometry, WhatThePaneShowsIsNeverLargerThanThePane)
{
    const CPicture wide = Numbered(33000, 2);
    CPicture shown;
    CPreviewRect where;
    ASSERT_TRUE(PaneSizedPicture(wide, 300, 300, false, &shown, &where));
    EXPECT_EQ(where, (CPreviewRect{0, 149, 300, 2}));
    ASSERT_EQ(shown.GetWidth(), 300u);
    ASSERT_EQ(shown.GetHeight(), 2u);
    // The middle of the picture: stored column 16350 is the pane's column 0.
    EXPECT_EQ(shown.GetBits()[0], static_cast<BYTE>(16350));
    // Fitted, the picture is less than a pixel high: nothing shows.
    EXPECT_FALSE(PaneSizedPicture(wide, 300, 300, true, &shown, &where));

    const CPicture small = Numbered(16, 12);
    ASSERT_TRUE(PaneSizedPicture(small, 300, 300, true, &shown, &where));
    EXPECT_EQ(where, (CPreviewRect{0, 38, 300, 225}));
    EXPECT_EQ(shown.GetWidth(), 300u);
    EXPECT_EQ(shown.GetHeight(), 225u);
    ASSERT_TRUE(PaneSizedPicture(small, 300, 300, false, &shown, &where));
    // Centred without scaling: (300 - 16) / 2 is 142 and (300 - 12) / 2 is 144.
    EXPECT_EQ(where, (CPreviewRect{142, 144, 16, 12}));
    // With only 192 pixels no value repeats, so equal lists mean that each pixel kept its place.
    EXPECT_EQ(ValuesOf(shown), ValuesOf(small));
    EXPECT_FALSE(PaneSizedPicture(small, 0, 300, false, &shown, &where));
    EXPECT_FALSE(PaneSizedPicture(CPicture(), 300, 300, false, &shown, &where));
}
