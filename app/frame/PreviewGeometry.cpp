/*
 * Works out where a bitmap lands in a pane and which stored pixel belongs at each upright
 * position. ComputePreviewRect gives the whole rectangle, which may reach beyond the pane, and
 * ClipToPane cuts it to the visible part. UprightSize and StoredPixelOf go together: the x and y
 * given to the second must lie inside the size the first returns for the same orientation.
 */
#include "PreviewGeometry.h"

#include <algorithm>

CPreviewRect ComputePreviewRect(i32 paneWidth, i32 paneHeight, i32 bitmapWidth, i32 bitmapHeight, bool fit)
{
    const i32 centreX = paneWidth / 2;
    const i32 centreY = paneHeight / 2;
    // An empty bitmap or pane is centred too, which keeps zero out of the divisions below.
    if (!fit || bitmapWidth <= 0 || bitmapHeight <= 0 || paneWidth <= 0 || paneHeight <= 0)
        return {centreX - bitmapWidth / 2, centreY - bitmapHeight / 2, bitmapWidth, bitmapHeight};
    const double image = static_cast<double>(bitmapWidth) / bitmapHeight;
    const double pane = static_cast<double>(paneWidth) / paneHeight;
    // A picture narrower in shape than the pane fills its height, any other its width. 800 x 400
    // in a 400 x 300 pane has ratio 2 against 1.33, so the height is 400 / 2 = 200 and the top 150
    // - 100 = 50.
    if (image <= pane)
    {
        const i32 width = static_cast<i32>(paneHeight * image);
        return {centreX - width / 2, 0, width, paneHeight};
    }
    const i32 height = static_cast<i32>(paneWidth / image);
    return {0, centreY - height / 2, paneWidth, height};
}

CPreviewRect ClipToPane(const CPreviewRect& rect, i32 paneWidth, i32 paneHeight)
{
    // In 64 bits: a rectangle far outside the pane must not wrap around into it.
    const i64 left = std::max<i64>(rect.left, 0);
    const i64 top = std::max<i64>(rect.top, 0);
    const i64 right = std::min<i64>(i64{rect.left} + rect.width, paneWidth);
    const i64 bottom = std::min<i64>(i64{rect.top} + rect.height, paneHeight);
    if (right <= left || bottom <= top)
        return {};
    return {static_cast<i32>(left), static_cast<i32>(top), static_cast<i32>(right - left),
            static_cast<i32>(bottom - top)};
}

void UprightSize(u32 orientation, u32 storedWidth, u32 storedHeight, u32* width, u32* height)
{
    const bool turned = orientation >= 5 && orientation <= 8;
    *width = turned ? storedHeight : storedWidth;
    *height = turned ? storedWidth : storedHeight;
}

void StoredPixelOf(u32 orientation, u32 storedWidth, u32 storedHeight, u32 x, u32 y, u32* storedX, u32* storedY)
{
    // Both stored sizes must be at least 1, as the unsigned subtraction wraps at 0.
    const u32 lastX = storedWidth - 1;
    const u32 lastY = storedHeight - 1;
    switch (orientation)
    {
    case 2:  // mirrored left to right
        *storedX = lastX - x;
        *storedY = y;
        break;
    case 3:  // upside down
        *storedX = lastX - x;
        *storedY = lastY - y;
        break;
    case 4:  // mirrored top to bottom
        *storedX = x;
        *storedY = lastY - y;
        break;
    case 5:  // mirrored along the diagonal from the top left
        *storedX = y;
        *storedY = x;
        break;
    // With a stored picture of 4 x 3, upright (0, 0) reads stored (0, 2), its bottom left pixel.
    case 6:  // turns clockwise
        *storedX = y;
        *storedY = lastY - x;
        break;
    case 7:  // mirrored along the other diagonal
        *storedX = lastX - y;
        *storedY = lastY - x;
        break;
    case 8:  // turns anticlockwise
        *storedX = lastX - y;
        *storedY = x;
        break;
    default:
        *storedX = x;
        *storedY = y;
        break;
    }
}
