#pragma once
// One-time set-up of Exiv2 for the library: the XMP toolkit, and a log
// handler so that Exiv2's warnings about odd files do not reach stderr.

void EnsureExiv2Initialized();
