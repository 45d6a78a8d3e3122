/*
 * Computes a centred rectangle in whole pixels, scaling only when asked and when both sizes are
 * positive.
 */
#include "PreviewGeometry.h"

CPreviewRect ComputePreviewRect(i32 paneWidth, i32 paneHeight, i32 bitmapWidth, i32 bitmapHeight, bool fit)
{
    const i32 centreX = paneWidth / 2;
    const i32 centreY = paneHeight / 2;
    if (!fit || bitmapWidth <= 0 || bitmapHeight <= 0 || paneWidth <= 0 || paneHeight <= 0)
        return {centreX - bitmapWidth / 2, centreY - bitmapHeight / 2, bitmapWidth, bitmapHeight};
    const double image = static_cast<double>(bitmapWidth) / bitmapHeight;
    const double pane = static_cast<double>(paneWidth) / paneHeight;
    // A 400 x 200 bitmap in a 300 x 200 pane compares 2 with 1.5, so it becomes 300 x 150 at top
    // 25.
    if (image <= pane)
    {
        const i32 width = static_cast<i32>(paneHeight * image);
        return {centreX - width / 2, 0, width, paneHeight};
    }
    const i32 height = static_cast<i32>(paneWidth / image);
    return {0, centreY - height / 2, paneWidth, height};
}
