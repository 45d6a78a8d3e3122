/*
 * Lists the Minolta maker-note tags in four tables, one for the main maker note and three for
 * different camera-settings layouts, with texts for their enumerated values. Each table follows
 * the lists it refers to, since a name must be declared before use. The layouts often give the
 * same setting different codes, so many lists exist in several variants, and a row must point to
 * the variant of its own layout. Everything is local to this file except the four objects at the
 * end, which expose the tables.
 */
#include "MakerNoteTagTables.h"

#include "ImiVar.h"
#include "MakerNoteLongTexts.h"
#include "MakerNoteValueTexts.h"

namespace {

// Texts several of the subgroups below share.
constexpr ValueText kImageSizeTexts[] = {{0, "Large"}, {1, "Medium"}, {2, "Small"}};

// Used by the 5D and 7D layouts. The main maker note and MinoltaNewCS number quality from 0 to 5
// instead: Fine is 16 here but 2 there, so the lists aren't interchangeable.
constexpr ValueText kQualityTexts[] = {
    {0, "Raw"},
    {16, "Fine"},
    {32, "Normal"},
    {34, "Raw+Jpeg"},
    {48, "Economy"},
};

// Serves a 16-bit row in Minolta5DCS and a 32-bit row in MinoltaNewCS; a text list isn't tied to
// the width of the tag that uses it.
constexpr ValueText kMeteringModeTexts[] = {{0, "Multi-segment"}, {1, "Center weighted"}, {2, "Spot"}};

// The codes are neither angles nor the 1 to 8 of the standard EXIF orientation tag, so they can't
// be passed on as either without conversion.
constexpr ValueText kRotationTexts[] = {{72, "Horizontal (normal)"}, {76, "Rotate 90 CW"}, {82, "Rotate 270 CW"}};

// MinoltaMN
constexpr ValueText kColorModeTexts[] = {
    {0, "Natural Color"},
    {1, "Black & White"},
    {2, "Vivid Color"},
    {3, "Solarization"},
    {4, "AdobeRGB"},
    {5, "Sepia"},
    {9, "Natural"},
    {12, "Portrait"},
    {13, "Natural sRGB"},
    {14, "Natural+ sRGB"},
    {15, "Landscape"},
    {16, "Evening"},
    {17, "Night Scene"},
    {18, "Night Portrait"},
};
// Has the same codes as kMinoltaNewCsQualityTexts but different capitals, Super Fine against Super
// fine. Merging the two would change the text of one tag.
constexpr ValueText kMinoltaMnQualityTexts[] = {
    {0, "Raw"},
    {1, "Super Fine"},
    {2, "Fine"},
    {3, "Standard"},
    {4, "Economy"},
    {5, "Extra Fine"},
};
// Off is 1 and On is 5. The shared kOffOn list would name 1 as On, the opposite of its meaning
// here, although the ImageStabilization rows of the 5D and 7D layouts do use kOffOn.
constexpr ValueText kImageStabilizationTexts[] = {{1, "Off"}, {5, "On"}};
// Three states, because this tag also tells high key from low key; the 7D layout has a plain
// on/off tag, ZoneMatchingOn, instead.
constexpr ValueText kZoneMatchingTexts[] = {{0, "ISO Setting Used"}, {1, "High Key"}, {2, "Low Key"}};
// The CameraSettings rows treat whole blocks as undefined data. Fields of such blocks are listed
// in the tables further down, where tag numbers start again: 0x0001 is CameraSettingsStdOld here
// but ExposureMode in MinoltaNewCS. A tag number therefore has a meaning only together with its
// table.
constexpr TagRow kMinoltaMnRows[] = {
    // tag   name                      type                flags  min  max  description  texts
    {0x0000, "Version",                IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0001, "CameraSettingsStdOld",   IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0003, "CameraSettingsStdNew",   IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0004, "CameraSettings7D",       IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0018, "ImageStabilizationData", IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0040, "CompressedImageSize",    IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0081, "Thumbnail",              IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0088, "ThumbnailOffset",        IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0089, "ThumbnailLength",        IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0101, "ColorMode",              IMI_TYPE_ULONG,     0,     0,   0,   nullptr,     kColorModeTexts},
    {0x0102, "Quality",                IMI_TYPE_ULONG,     0,     0,   0,   nullptr,     kMinoltaMnQualityTexts},
    {0x0107, "ImageStabilization",     IMI_TYPE_ULONG,     0,     0,   0,   nullptr,     kImageStabilizationTexts},
    {0x010A, "ZoneMatching",           IMI_TYPE_ULONG,     0,     0,   0,   nullptr,     kZoneMatchingTexts},
    {0x010B, "ColorTemperature",       IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x010C, "LensID",                 IMI_TYPE_ULONG,     0,     0,   0,   nullptr,     kMinoltaLensIdTexts},
    {0x0114, "CameraSettings5D",       IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0E00, "PrintIM",                IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0F00, "CameraSettingsZ1",       IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
};

// Minolta5DCS
constexpr ValueText kExposureModeTexts[] = {
    {0, "Program"},
    {1, "Aperture priority"},
    {2, "Shutter priority"},
    {3, "Manual"},
    {4, "Auto"},
    {0x1023, "Connected copying"},
};
// For the 5D layout only: 2 is Cloudy and 3 is Shade, while the 7D layout has them the other way
// round. Kelvin and Manual are 256 and 512, so a reader that kept just the low byte would see both
// as 0, Auto.
constexpr ValueText kWhiteBalanceTexts[] = {
    {0, "Auto"},
    {1, "Daylight"},
    {2, "Cloudy"},
    {3, "Shade"},
    {4, "Tungsten"},
    {5, "Fluorescent"},
    {6, "Flash"},
    {0x100, "Kelvin"},
    {0x200, "Manual"},
};
// From 2 on, the codes go clockwise from Up in steps of 45 degrees: 5 is three steps on, 135
// degrees, which is Down right. 0 and 1 are not directions.
constexpr ValueText kFocusPositionTexts[] = {
    {0, "Wide"},
    {1, "Central"},
    {2, "Up"},
    {3, "Up right"},
    {4, "Right"},
    {5, "Down right"},
    {6, "Down"},
    {7, "Down left"},
    {8, "Left"},
    {9, "Up left"},
};
// Spot is 2 here, but 1 in the MinoltaNewCS focus-area list, where there is no Selection.
constexpr ValueText kFocusAreaTexts[] = {{0, "Wide"}, {1, "Selection"}, {2, "Spot"}};
// Codes are not speeds. From 3 to 7 each step doubles the speed, so 7 gives 200 * 2^4 = 3200.
// Codes 8 and 10 combine a speed with a zone-matching setting, and 2 and 9 have no text.
constexpr ValueText kISOSpeedTexts[] = {
    {0, "Auto"},
    {1, "100"},
    {3, "200"},
    {4, "400"},
    {5, "800"},
    {6, "1600"},
    {7, "3200"},
    {8, "200 (Zone Matching High)"},
    {10, "80 (Zone Matching Low)"},
};
// Only tells autofocus from manual focus; the kind of autofocus is in the separate AFMode tag,
// which uses the next list.
constexpr ValueText kFocusModeTexts[] = {{0, "AF"}, {1, "MF"}};
constexpr ValueText kAFModeTexts[] = {{0, "AF-A"}, {1, "AF-S"}, {2, "AF-D"}, {3, "DMF"}};
// All values are 16-bit here. Rows without a text list, such as Sharpness or ExposureTime, carry
// plain numbers, and nothing in the table says how to scale them; code that shows them has to know
// the unit itself.
constexpr TagRow kMinolta5dCsRows[] = {
    // tag   name                    type             flags  min  max  description  texts
    {0x000A, "ExposureMode",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kExposureModeTexts},
    {0x000C, "ImageSize",            IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kImageSizeTexts},
    {0x000D, "Quality",              IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kQualityTexts},
    {0x000E, "WhiteBalance",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kWhiteBalanceTexts},
    {0x001A, "FocusPosition",        IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kFocusPositionTexts},
    {0x001B, "FocusArea",            IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kFocusAreaTexts},
    {0x001F, "Flash",                IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kDidNotFireFired},
    {0x0025, "MeteringMode",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kMeteringModeTexts},
    {0x0026, "ISOSpeed",             IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kISOSpeedTexts},
    {0x0030, "Sharpness",            IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0031, "Contrast",             IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0032, "Saturation",           IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0035, "ExposureTime",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0036, "FNumber",              IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0037, "FreeMemoryCardImages", IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0038, "ExposureRevision",     IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0048, "FocusMode",            IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kFocusModeTexts},
    {0x0049, "ColorTemperature",     IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0050, "Rotation",             IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kRotationTexts},
    {0x0053, "ExposureCompensation", IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0054, "FreeMemoryCardImages", IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0091, "ExposureManualBias",   IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x009E, "AFMode",               IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kAFModeTexts},
    {0x00AE, "ImageNumber",          IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x00B0, "NoiseReduction",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kOffOn},
    {0x00BD, "ImageStabilization",   IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kOffOn},
};

// Minolta7DCS
constexpr ValueText kMinolta7dCsExposureModeTexts[] = {
    {0, "Program"},
    {1, "Aperture priority"},
    {2, "Shutter priority"},
    {3, "Manual"},
    {4, "Auto"},
    {5, "Program-shift A"},
    {6, "Program-shift S"},
};
// Compared with the 5D list, Shade and Cloudy trade places at 2 and 3, and there is no Flash entry
// at 6. Code 2 would be named wrongly if the lists were shared.
constexpr ValueText kMinolta7dCsWhiteBalanceTexts[] = {
    {0, "Auto"},
    {1, "Daylight"},
    {2, "Shade"},
    {3, "Cloudy"},
    {4, "Tungsten"},
    {5, "Fluorescent"},
    {0x100, "Kelvin"},
    {0x200, "Manual"},
};
// Manual is 4 here, while in the 5D list it is 1, a code that means Continuous AF in this layout.
// Code 2 has no text.
constexpr ValueText kMinolta7dCsFocusModeTexts[] = {
    {0, "Single-shot AF"},
    {1, "Continuous AF"},
    {3, "Automatic AF"},
    {4, "Manual"},
};
// Each point has its own bit, running clockwise from Top at 2 to Top-left at 256. The last needs a
// ninth bit, so the value doesn't fit in a byte. The entries are single bits: a value with two
// bits set, such as 6 for Top and Top-right, equals none of them.
constexpr ValueText kAFPointsTexts[] = {
    {1, "Center"},
    {2, "Top"},
    {4, "Top-right"},
    {8, "Right"},
    {16, "Bottom-right"},
    {32, "Bottom"},
    {64, "Bottom-left"},
    {128, "Left"},
    {0x100, "Top-left"},
};
// Matches the 5D list up to code 7 but lacks its zone-matching entries 8 and 10; in this layout
// zone matching has its own tag, 0x0075.
constexpr ValueText kMinolta7dCsISOSpeedTexts[] = {
    {0, "Auto"},
    {1, "100"},
    {3, "200"},
    {4, "400"},
    {5, "800"},
    {6, "1600"},
    {7, "3200"},
};
// The first two entries are both sRGB and differ only in rendering, so testing for 0 alone doesn't
// find every sRGB image.
constexpr ValueText kColorSpaceTexts[] = {{0, "sRGB (Natural)"}, {1, "sRGB (Natural+)"}, {4, "Adobe RGB"}};
// Numbers don't carry over from the 5D layout: 0x0026 is Sharpness here but ISOSpeed there, and
// 0x0048 is ExposureTime here but FocusMode there. FNumber also comes before ExposureTime in this
// table, and after it in the other.
constexpr TagRow kMinolta7dCsRows[] = {
    // tag   name                    type             flags  min  max  description  texts
    {0x0000, "ExposureMode",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kMinolta7dCsExposureModeTexts},
    {0x0002, "ImageSize",            IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kImageSizeTexts},
    {0x0003, "Quality",              IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kQualityTexts},
    {0x0004, "WhiteBalance",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kMinolta7dCsWhiteBalanceTexts},
    {0x000E, "FocusMode",            IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kMinolta7dCsFocusModeTexts},
    {0x0010, "AFPoints",             IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kAFPointsTexts},
    {0x0015, "Flash",                IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kDidNotFireFired},
    {0x0016, "FlashMode",            IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x001C, "ISOSpeed",             IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kMinolta7dCsISOSpeedTexts},
    {0x001E, "ExposureCompensation", IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0025, "ColorSpace",           IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kColorSpaceTexts},
    {0x0026, "Sharpness",            IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0027, "Contrast",             IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0028, "Saturation",           IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x002D, "FreeMemoryCardImages", IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x003F, "ColorTemperature",     IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0040, "Hue",                  IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0046, "Rotation",             IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kRotationTexts},
    {0x0047, "FNumber",              IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0048, "ExposureTime",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x005E, "ImageNumber",          IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0060, "NoiseReduction",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kOffOn},
    {0x0071, "ImageStabilization",   IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kOffOn},
    {0x0075, "ZoneMatchingOn",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kOffOn},
};

// MinoltaNewCS
constexpr ValueText kMinoltaNewCsExposureModeTexts[] = {
    {0, "Program"},
    {1, "Aperture priority"},
    {2, "Shutter priority"},
    {3, "Manual"},
};
// Has no Off entry: 0 means fill flash. Whether the flash fired is told by the separate Flash tag,
// 0x0014.
constexpr ValueText kFlashModeTexts[] = {
    {0, "Fill flash"},
    {1, "Red-eye reduction"},
    {2, "Rear flash sync"},
    {3, "Wireless"},
};
// Custom settings are spread over 5, 11 and 12, so they can't be tested as a range: 7 and 8, which
// lie between them, are fluorescent. Tungsten is 3 here but 4 in the other two layouts.
constexpr ValueText kMinoltaNewCsWhiteBalanceTexts[] = {
    {0, "Auto"},
    {1, "Daylight"},
    {2, "Cloudy"},
    {3, "Tungsten"},
    {5, "Custom"},
    {7, "Fluorescent"},
    {8, "Fluorescent 2"},
    {11, "Custom 2"},
    {12, "Custom 3"},
};
// Gives pixel sizes, unlike the Large, Medium and Small of kImageSizeTexts, except for 0, whose
// real size depends on the camera. Codes don't follow the size: 3 is the smallest and 8 the
// largest of those listed. 8 is also the one 3:2 format, the other listed sizes being 4:3.
constexpr ValueText kMinoltaNewCsImageSizeTexts[] = {
    {0, "Full size"},
    {1, "1600x1200"},
    {2, "1280x960"},
    {3, "640x480"},
    {6, "2080x1560"},
    {7, "2560x1920"},
    {8, "3264x2176"},
};
constexpr ValueText kMinoltaNewCsQualityTexts[] = {
    {0, "Raw"},
    {1, "Super fine"},
    {2, "Fine"},
    {3, "Standard"},
    {4, "Economy"},
    {5, "Extra fine"},
};
// Continuous shooting has three codes, 1, 6 and 7, so a check for burst mode has to cover them
// all. Code 3 has no text.
constexpr ValueText kDriveModeTexts[] = {
    {0, "Single"},
    {1, "Continuous"},
    {2, "Self-timer"},
    {4, "Bracketing"},
    {5, "Interval"},
    {6, "UHS continuous"},
    {7, "HS continuous"},
};
constexpr ValueText kDigitalZoomTexts[] = {{0, "Off"}, {1, "Electronic magnification"}, {2, "2x"}};
// Code n stands for (n + 1) / 3 EV: 0 is 1/3, 1 is 2/3 and 2 is 3/3, a full stop.
constexpr ValueText kBracketStepTexts[] = {{0, "1/3 EV"}, {1, "2/3 EV"}, {2, "1 EV"}};
// The scale runs from hard to soft, so a higher code means less sharpening.
constexpr ValueText kSharpnessTexts[] = {{0, "Hard"}, {1, "Normal"}, {2, "Soft"}};
constexpr ValueText kSubjectProgramTexts[] = {
    {0, "None"},
    {1, "Portrait"},
    {2, "Text"},
    {3, "Night portrait"},
    {4, "Sunset"},
    {5, "Sports action"},
};
// Auto is 4 here, while in the 5D and 7D lists it is 0 and 4 means 400. Codes 0 to 3 double from
// 100, so 3 gives 100 * 2^3 = 800, but 5 breaks the order with 64.
constexpr ValueText kMinoltaNewCsISOSpeedTexts[] = {
    {0, "100"},
    {1, "200"},
    {2, "400"},
    {3, "800"},
    {4, "Auto"},
    {5, "64"},
};
// A code can stand for several cameras: 0 covers four models and 7 covers two. The value therefore
// narrows the model down but doesn't always identify it.
constexpr ValueText kMinoltaModelTexts[] = {
    {0, "DiMAGE 7 | X1 | X21 | X31"},
    {1, "DiMAGE 5"},
    {2, "DiMAGE S304"},
    {3, "DiMAGE S404"},
    {4, "DiMAGE 7i"},
    {5, "DiMAGE 7Hi"},
    {6, "DiMAGE A1"},
    {7, "DiMAGE A2 | S414"},
};
constexpr ValueText kIntervalModeTexts[] = {{0, "Still image"}, {1, "Time-lapse movie"}};
constexpr ValueText kFolderNameTexts[] = {{0, "Standard form"}, {1, "Data form"}};
// Covers the first five codes of kColorModeTexts in slightly different wording, such as Adobe RGB
// for AdobeRGB. Codes from 5 up, such as Sepia, occur only in the main maker note's list.
constexpr ValueText kMinoltaNewCsColorModeTexts[] = {
    {0, "Natural color"},
    {1, "Black and white"},
    {2, "Vivid color"},
    {3, "Solarization"},
    {4, "Adobe RGB"},
};
constexpr ValueText kWideFocusZoneTexts[] = {
    {0, "No zone"},
    {1, "Center zone (horizontal orientation)"},
    {1, "Center zone (vertical orientation)"},
    {1, "Left zone"},
    {4, "Right zone"},
};
// Same codes as the shared kAutoManual list, kept apart because the wording differs.
constexpr ValueText kMinoltaNewCsFocusModeTexts[] = {{0, "Auto focus"}, {1, "Manual focus"}};
constexpr ValueText kMinoltaNewCsFocusAreaTexts[] = {{0, "Wide focus (normal)"}, {1, "Spot focus"}};
constexpr ValueText kDECPositionTexts[] = {{0, "Exposure"}, {1, "Contrast"}, {2, "Saturation"}, {3, "Filter"}};
constexpr ValueText kColorProfileTexts[] = {{0, "Not embedded"}, {1, "Embedded"}};
constexpr ValueText kDataImprintTexts[] = {
    {0, "None"},
    {1, "YYYY/MM/DD"},
    {2, "MM/DD/HH:MM"},
    {3, "Text"},
    {4, "Text + ID#"},
};
constexpr ValueText kFlashMeteringTexts[] = {
    {0, "ADI (Advanced Distance Integration)"},
    {1, "Pre-flash TTL"},
    {2, "Manual flash control"},
};
// All values are 32-bit here, against 16-bit in the 5D and 7D tables, so data of those layouts
// can't be read with these rows. Tag numbers have gaps, for example from 0x0034 to 0x003F, and
// must not be computed from a row's position.
constexpr TagRow kMinoltaNewCsRows[] = {
    // tag   name                    type            flags  min  max  description  texts
    {0x0001, "ExposureMode",         IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kMinoltaNewCsExposureModeTexts},
    {0x0002, "FlashMode",            IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kFlashModeTexts},
    {0x0003, "WhiteBalance",         IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kMinoltaNewCsWhiteBalanceTexts},
    {0x0004, "ImageSize",            IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kMinoltaNewCsImageSizeTexts},
    {0x0005, "Quality",              IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kMinoltaNewCsQualityTexts},
    {0x0006, "DriveMode",            IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kDriveModeTexts},
    {0x0007, "MeteringMode",         IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kMeteringModeTexts},
    {0x0008, "ExposureSpeed",        IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x0009, "ExposureTime",         IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x000A, "FNumber",              IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x000B, "MacroMode",            IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kOffOn},
    {0x000C, "DigitalZoom",          IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kDigitalZoomTexts},
    {0x000D, "ExposureCompensation", IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x000E, "BracketStep",          IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kBracketStepTexts},
    {0x0010, "IntervalLength",       IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x0011, "IntervalNumber",       IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x0012, "FocalLength",          IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x0013, "FocusDistance",        IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x0014, "Flash",                IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kDidNotFireFired},
    {0x0015, "MinoltaDate",          IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x0016, "MinoltaTime",          IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x0017, "MaxAperture",          IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x001A, "FileNumberMemory",     IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kOffOn},
    {0x001B, "ImageNumber",          IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x001C, "ColorBalanceRed",      IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x001D, "ColorBalanceGreen",    IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x001E, "ColorBalanceBlue",     IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x001F, "Saturation",           IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x0020, "Contrast",             IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x0021, "Sharpness",            IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kSharpnessTexts},
    {0x0022, "SubjectProgram",       IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kSubjectProgramTexts},
    {0x0023, "FlashExposureComp",    IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x0024, "ISOSpeed",             IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kMinoltaNewCsISOSpeedTexts},
    {0x0025, "MinoltaModel",         IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kMinoltaModelTexts},
    {0x0026, "IntervalMode",         IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kIntervalModeTexts},
    {0x0027, "FolderName",           IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kFolderNameTexts},
    {0x0028, "ColorMode",            IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kMinoltaNewCsColorModeTexts},
    {0x0029, "ColorFilter",          IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x002A, "BWFilter",             IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x002B, "InternalFlash",        IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kDidNotFireFired},
    {0x002C, "Brightness",           IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x002D, "SpotFocusPointX",      IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x002E, "SpotFocusPointY",      IMI_TYPE_ULONG, 0,     0,   0,   nullptr},
    {0x002F, "WideFocusZone",        IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kWideFocusZoneTexts},
    {0x0030, "FocusMode",            IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kMinoltaNewCsFocusModeTexts},
    {0x0031, "FocusArea",            IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kMinoltaNewCsFocusAreaTexts},
    {0x0032, "DECPosition",          IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kDECPositionTexts},
    {0x0033, "ColorProfile",         IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kColorProfileTexts},
    {0x0034, "DataImprint",          IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kDataImprintTexts},
    {0x003F, "FlashMetering",        IMI_TYPE_ULONG, 0,     0,   0,   nullptr,     kFlashMeteringTexts},
};

} // namespace

// These four stand outside the unnamed namespace and match extern declarations in
// MakerNoteTagTables.h. Without that header in scope, const would give them internal linkage and
// other files could not link to them. The row arrays behind them have static storage and exist for
// the whole run of the program.
const TagRowList kMinoltaMnTags{kMinoltaMnRows};
const TagRowList kMinolta5dCsTags{kMinolta5dCsRows};
const TagRowList kMinolta7dCsTags{kMinolta7dCsRows};
const TagRowList kMinoltaNewCsTags{kMinoltaNewCsRows};
