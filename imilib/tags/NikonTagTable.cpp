/*
 * Lists the tags of three Nikon maker note layouts, each as an array of rows that gives a tag id
 * its name, value type and, for coded values, the texts to show. Raw codes are tied to words in
 * small ValueText arrays, which a row names as its last entry, so each array must stand above the
 * rows that use it. The arrays have internal linkage, and the three TagRowList constants at the
 * end are what the rest of the program reaches. The layouts don't agree on ids: 0x0003 is an ASCII
 * ColorMode in the first and third but a USHORT Quality in the second, so rows can't be copied
 * between them without checking.
 */
#include "MakerNoteTagTables.h"

#include "ImiVar.h"
#include "MakerNoteValueTexts.h"

namespace {

// Texts several of the subgroups below share.
constexpr ValueText kFlashCompensationTexts[] = {
    {6, "+1.0 EV"},
    {4, "+0.7 EV"},
    {3, "+0.5 EV"},
    {2, "+0.3 EV"},
    {0, "0.0 EV"},
    {254, "-0.3 EV"},
    {253, "-0.5 EV"},
    {252, "-0.7 EV"},
    {250, "-1.0 EV"},
    {248, "-1.3 EV"},
    {247, "-1.5 EV"},
    {246, "-1.7 EV"},
    {244, "-2.0 EV"},
    {242, "-2.3 EV"},
    {241, "-2.5 EV"},
    {240, "-2.7 EV"},
    {238, "-3.0 EV"},
};

// The codes are 0, 1, 3 and 5, so 2 and 4 have no text. Both ActiveDLighting and VignetteControl
// point here, and a text changed for one changes for the other. The noise reduction codes further
// down use other numbers for the same words: High is 5 here but 6 there.
constexpr ValueText kOffLowNormalHigh[] = {{0, "Off"}, {1, "Low"}, {3, "Normal"}, {5, "High"}};

// Nikon1MN
constexpr TagRow kNikon1MnRows[] = {
    // tag   name               type                flags  min  max  description
    {0x0001, "Version",         IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0002, "ISOSpeed",        IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0003, "ColorMode",       IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0004, "Quality",         IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0005, "WhiteBalance",    IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0006, "Sharpening",      IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0007, "Focus",           IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0008, "FlashSetting",    IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x000A, "0x000a",          IMI_TYPE_SRATIONAL, 0,     0,   0,   "Unknown"},
    {0x000F, "ISOSelection",    IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0010, "DataDump",        IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0080, "ImageAdjustment", IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0082, "AuxiliaryLens",   IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0085, "FocusDistance",   IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x0086, "DigitalZoom",     IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x0088, "AFFocusPos",      IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
};

// Nikon2MN
constexpr ValueText kQualityTexts[] = {
    {1, "VGA Basic"},
    {2, "VGA Normal"},
    {3, "VGA Fine"},
    {4, "SXGA Basic"},
    {5, "SXGA Normal"},
    {6, "SXGA Fine"},
};
// Only the second layout needs these codes, because the other two store ColorMode as ASCII.
// Numbering starts at 1, so 0 has no text.
constexpr ValueText kColorModeTexts[] = {{1, "Color"}, {2, "Monochrome"}};
// Belongs to tag 0x0005 of the second layout; the other two keep ImageAdjustment as ASCII under
// 0x0080. Unlike the quality and color mode codes, these start at 0.
constexpr ValueText kImageAdjustmentTexts[] = {
    {0, "Normal"},
    {1, "Bright+"},
    {2, "Bright-"},
    {3, "Contrast+"},
    {4, "Contrast-"},
};
// The key is a code and not the sensitivity itself: a stored 4 means ISO 320 and a stored 5 means
// ISO 100. The codes don't rise with the speed, so a value can't be worked out from its
// neighbours, and 1 and 3 have no text.
constexpr ValueText kISOSpeedTexts[] = {{0, "80"}, {2, "160"}, {4, "320"}, {5, "100"}};
// Covers 0 to 6 without a gap. The row that uses it is 0x0007, an id that means Focus in the other
// two layouts.
constexpr ValueText kWhiteBalanceTexts[] = {
    {0, "Auto"},
    {1, "Preset"},
    {2, "Daylight"},
    {3, "Incandescent"},
    {4, "Fluorescent"},
    {5, "Cloudy"},
    {6, "Speedlight"},
};
// The rows aren't in ascending id order: 0x0F00 comes before 0x0003, and 0x0008 is followed by
// 0x000B. A search over this array therefore can't rely on sorted ids. A row whose meaning isn't
// known takes its own id in lower-case hex as its name and "Unknown" as its description, while
// named rows pass nullptr there. Rows that end after the description leave the texts entry at its
// default. Here the ids with texts are USHORT codes, where the sister layouts mostly hold ready
// ASCII words.
constexpr TagRow kNikon2MnRows[] = {
    // tag   name               type                flags  min  max  description  texts
    {0x0002, "0x0002",          IMI_TYPE_ASCII,     0,     0,   0,   "Unknown"},
    {0x0002, "0x0002",          IMI_TYPE_ASCII,     0,     0,   0,   "Unknown"},
    {0x0009, "0x0009",          IMI_TYPE_ASCII,     0,     0,   0,   "Unknown"},
    {0x000A, "DigitalZoom",     IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0F00, "0x0f00",          IMI_TYPE_ASCII,     0,     0,   0,   "Unknown"},
    {0x0003, "Quality",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kQualityTexts},
    {0x0004, "ColorMode",       IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kColorModeTexts},
    {0x0005, "ImageAdjustment", IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kImageAdjustmentTexts},
    {0x0006, "ISOSpeed",        IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kISOSpeedTexts},
    {0x0007, "WhiteBalance",    IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kWhiteBalanceTexts},
    {0x0008, "Focus",           IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x000B, "AuxiliaryLens",   IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
};

// Nikon3MN
constexpr ValueText kColorSpaceTexts[] = {{1, "sRGB"}, {2, "Adobe RGB"}};
// Codes jump from 1 to 7, so 2 to 6 have no text. The row that uses this is a BYTE, unlike the
// ASCII FlashSetting and FlashDevice rows of the same layout.
constexpr ValueText kFlashModeTexts[] = {
    {0, "Did not fire"},
    {1, "Fire, manual"},
    {7, "Fire, external"},
    {8, "Fire, commander mode"},
    {9, "Fire, TTL mode"},
};
// Each key is a single bit, with no entry for 8 or for 0. Several bits can be combined in one
// number: 16 + 64 = 80 would be both kinds of bracketing, and no entry has the key 80. A new entry
// should keep to an unused bit.
constexpr ValueText kShootingModeTexts[] = {
    {1, "Continuous"},
    {2, "Delay"},
    {4, "PC contro"},
    {16, "Exposure bracketing"},
    {32, "Auto ISO"},
    {64, "White balance bracketing"},
    {128, "IR control"},
};
// Plain consecutive codes, not bits: 2 is a choice of its own and doesn't combine with 1.
constexpr ValueText kAutoBracketReleaseTexts[] = {{0, "None"}, {1, "Auto release"}, {2, "Manual release"}};
// The two lossy kinds sit at 1 and 4, on either side of the uncompressed and lossless codes, so a
// range test on the number can't tell lossy from lossless. 0 has no text.
constexpr ValueText kNEFCompressionTexts[] = {
    {1, "Lossy (type 1)"},
    {2, "Uncompressed"},
    {3, "Lossless"},
    {4, "Lossy (type 2)"},
};
// Code 0 is the explicit "None"; 1 and 2 have no text, and the codes then run from 3 to 13 without
// a gap.
constexpr ValueText kRetouchHistoryTexts[] = {
    {0, "None"},
    {3, "B & W"},
    {4, "Sepia"},
    {5, "Trim"},
    {6, "Small picture"},
    {7, "D-Lighting"},
    {8, "Red eye"},
    {9, "Cyanotype"},
    {10, "Sky light"},
    {11, "Warm tone"},
    {12, "Color custom"},
    {13, "Image overlay"},
};
// Has five levels where kOffLowNormalHigh has four, and spaces them differently: Low, Normal and
// High are 2, 4 and 6 here but 1, 3 and 5 there. The two arrays can't replace each other.
constexpr ValueText kHighISONoiseReductionTexts[] = {
    {0, "Off"},
    {1, "Minimal"},
    {2, "Low"},
    {4, "Normal"},
    {6, "High"},
};
// Ids ascend here, with gaps such as 0x0014 and 0x0015; keep new rows in place. FlashComp and
// FlashBracketComp share kFlashCompensationTexts, whose keys count sixths of an EV in one byte,
// with negative values wrapped at 256. A stored 3 is 3/6 = +0.5 EV, and a stored 250 is 250 - 256
// = -6, or -1.0 EV. The texts cover -3.0 EV (238) to +1.0 EV (6).
constexpr TagRow kNikon3MnRows[] = {
    // tag   name                      type                flags  min  max  description  texts
    {0x0001, "Version",                IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0002, "ISOSpeed",               IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0003, "ColorMode",              IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0004, "Quality",                IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0005, "WhiteBalance",           IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0006, "Sharpening",             IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0007, "Focus",                  IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0008, "FlashSetting",           IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0009, "FlashDevice",            IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x000A, "0x000a",                 IMI_TYPE_URATIONAL, 0,     0,   0,   "Unknown"},
    {0x000B, "WhiteBalanceBias",       IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x000C, "ColorBalance1",          IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x000D, "ProgramShift",           IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x000E, "ExposureDiff",           IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x000F, "ISOSelection",           IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0010, "DataDump",               IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0011, "Preview",                IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0012, "FlashComp",              IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr,     kFlashCompensationTexts},
    {0x0013, "ISOSettings",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0016, "ImageBoundary",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0017, "0x0017",                 IMI_TYPE_UNDEFINED, 0,     0,   0,   "Unknown"},
    {0x0018, "FlashBracketComp",       IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr,     kFlashCompensationTexts},
    {0x0019, "ExposureBracketComp",    IMI_TYPE_SRATIONAL, 0,     0,   0,   nullptr},
    {0x001A, "ImageProcessing",        IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x001B, "CropHiSpeed",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x001D, "SerialNumber",           IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x001E, "ColorSpace",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kColorSpaceTexts},
    {0x001F, "VRInfo",                 IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0020, "ImageAuthentication",    IMI_TYPE_BYTE,      0,     0,   0,   nullptr,     kOffOn},
    {0x0022, "ActiveDLighting",        IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffLowNormalHigh},
    {0x0023, "PictureControl",         IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0024, "WorldTime",              IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0025, "ISOInfo",                IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x002A, "VignetteControl",        IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffLowNormalHigh},
    {0x0080, "ImageAdjustment",        IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0081, "ToneComp",               IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0082, "AuxiliaryLens",          IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0083, "LensType",               IMI_TYPE_BYTE,      0,     0,   0,   nullptr},
    {0x0084, "Lens",                   IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x0085, "FocusDistance",          IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x0086, "DigitalZoom",            IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x0087, "FlashMode",              IMI_TYPE_BYTE,      0,     0,   0,   nullptr,     kFlashModeTexts},
    {0x0088, "AFFocusPos",             IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0089, "ShootingMode",           IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr,     kShootingModeTexts},
    {0x008A, "AutoBracketRelease ",    IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kAutoBracketReleaseTexts},
    {0x008B, "LensFStops",             IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x008C, "ToneCurve",              IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x008F, "SceneMode",              IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0090, "LightSource",            IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0091, "ShotInfo",               IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0092, "HueAdjustment",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0093, "NEFCompression ",        IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kNEFCompressionTexts},
    {0x0094, "Saturation",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0095, "NoiseReduction",         IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0096, "CompressionCurve",       IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0097, "ColorBalance2",          IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0098, "LensData",               IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0099, "RawImageCenter",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x009A, "SensorPixelSize",        IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x009B, "0x009b",                 IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x009C, "SceneAssist",            IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x009E, "RetouchHistory",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kRetouchHistoryTexts},
    {0x009F, "0x009f",                 IMI_TYPE_SRATIONAL, 0,     0,   0,   "Unknown"},
    {0x00A0, "SerialNO",               IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x00A2, "ImageDataSize",          IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x00A3, "0x00a3",                 IMI_TYPE_BYTE,      0,     0,   0,   "Unknown"},
    {0x00A5, "ImageCount",             IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x00A6, "DeleteImageCount",       IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x00A7, "ShutterCount",           IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x00A8, "FlashInfo",              IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x00A9, "ImageOptimization",      IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x00AB, "VariProgram",            IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x00AC, "ImageStabilization",     IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x00AD, "AFResponse",             IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x00B0, "MultiExposure",          IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x00B1, "HighISONoiseReduction ", IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kHighISONoiseReductionTexts},
    {0x00B3, "ToningEffect",           IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x00B7, "AFInfo",                 IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x00B8, "FileInfo",               IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0E00, "PrintIM",                IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0E01, "CaptureData",            IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0E09, "CaptureVersion",         IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0E0E, "CaptureOffsets",         IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0E10, "ScanIFD",                IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0E1D, "CCProfile",              IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0E1E, "CaptureOutput",          IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
};

} // namespace

// Stands outside the unnamed namespace so that other files can link to it. A const at namespace
// scope is local to its file unless an earlier declaration makes it extern, so the include above
// matters to this definition.
const TagRowList kNikon1MnTags{kNikon1MnRows};
// Only the array is passed and no row count, so adding a row above needs no change here.
const TagRowList kNikon2MnTags{kNikon2MnRows};
// The rows and their texts have static storage, so pointers to them stay valid for the whole run.
const TagRowList kNikon3MnTags{kNikon3MnRows};
