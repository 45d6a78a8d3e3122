#pragma once
// The picture the preview pane draws: turned upright, then cut or scaled to
// what the pane shows, so no picture larger than the pane becomes a bitmap
// (the window system refuses bitmaps wider or taller than 32767 pixels).
#include "Picture.h"
#include "PreviewGeometry.h"

class CImiImage;
class CTagsRegistryServer;

// stored turned as its EXIF Orientation says; false, upright untouched, for an empty picture.
bool UprightPicture(const CPicture& stored, u32 orientation, CPicture* upright);

// What a pane of paneWidth x paneHeight shows of upright: with fit, upright
// scaled to the fitted rectangle; without, the part of it at its own size that
// lies inside the pane. where is the pane rectangle that shown fills. False
// when nothing shows.
bool PaneSizedPicture(const CPicture& upright, i32 paneWidth, i32 paneHeight, bool fit, CPicture* shown,
                      CPreviewRect* where);

// The image's EXIF Orientation; 1 when it has none.
u32 OrientationOf(const CImiImage& image, const CTagsRegistryServer& registry);
