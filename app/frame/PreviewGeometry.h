#pragma once
// Where the preview pane draws its bitmap, and how a stored picture turns
// upright as its EXIF Orientation says.
#include "WinTypes.h"

struct CPreviewRect
{
    i32 left = 0;
    i32 top = 0;
    i32 width = 0;
    i32 height = 0;

    bool operator==(const CPreviewRect& other) const
    {
        return left == other.left && top == other.top && width == other.width && height == other.height;
    }
};

// A bitmap of bitmapWidth x bitmapHeight in a pane of paneWidth x paneHeight:
// centred at its own size, or, with fit, stretched to the pane keeping its aspect ratio.
CPreviewRect ComputePreviewRect(i32 paneWidth, i32 paneHeight, i32 bitmapWidth, i32 bitmapHeight, bool fit);

// The part of rect that lies inside the pane; empty (0 x 0) when none does.
CPreviewRect ClipToPane(const CPreviewRect& rect, i32 paneWidth, i32 paneHeight);

// EXIF Orientation 1 to 8 (1: stored upright; 6: the picture turns clockwise
// to stand upright). Other values, and a picture without the tag, count as 1.
// 5 to 8 exchange width and height.
void UprightSize(u32 orientation, u32 storedWidth, u32 storedHeight, u32* width, u32* height);

// The stored pixel that shows at (x, y) of the upright picture.
void StoredPixelOf(u32 orientation, u32 storedWidth, u32 storedHeight, u32 x, u32 y, u32* storedX, u32* storedY);
