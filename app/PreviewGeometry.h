#pragma once
// Where the preview pane draws its bitmap.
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
