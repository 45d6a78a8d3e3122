/*
 * Holds constant tables that describe the tags of six camera maker-note subgroups. Value-text
 * arrays pair a stored number with its wording, tag rows give a tag's number, name, type, flags,
 * counts and description, and a row for a coded tag also points at its value-text array. The row
 * arrays and the texts defined here are private to the file; the six lists at the end wrap one row
 * array each and are the way in from outside. A text array has to stand above the rows that name
 * it. Nothing here runs a lookup or checks a row, so uniqueness of numbers and names within a
 * subgroup rests on whoever edits the tables.
 */
#include "MakerNoteTagTables.h"

#include "ImiVar.h"
#include "MakerNoteLongTexts.h"
#include "MakerNoteValueTexts.h"

namespace {

// Texts several of the subgroups below share.
constexpr ValueText kLowNormalHigh[] = {{0xFFFF, "Low"}, {0, "Normal"}, {1, "High"}};

// CanonMN
constexpr TagRow kCanonMnRows[] = {
    // tag   name                  type                flags  min  max  description  texts
    {0x0000, "0x0000",             IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x0001, "CameraSettings",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0002, "FocalLength",        IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0003, "FlashInfo",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0004, "ShotInfo",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0005, "Panorama",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0006, "ImageType",          IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0007, "FirmwareVersion",    IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0008, "FileNumber",         IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0009, "OwnerName",          IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x000A, "CanonColorInfoD30",  IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x000C, "SerialNumber",       IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x000D, "LensInfo1D",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x000E, "FileLength",         IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x000F, "CustomFunctions10D", IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x00B5, "0x00b5",             IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x00C0, "0x00c0",             IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x00C1, "0x00c1",             IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x0010, "ModelID",            IMI_TYPE_ULONG,     0,     0,   0,   nullptr,     kCanonModelIdTexts},
    {0x0012, "PictureInfo",        IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0090, "CustomFunctions",    IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0093, "FileInfo",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0095, "LensType",           IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x00A0, "CanonColorInfo",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x00A9, "WhiteBalanceTable",  IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x00AE, "ColorTemperature",   IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x00B6, "PreviewImageInfo",   IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
};

// CanonCS
constexpr ValueText kMacroTexts[] = {{1, "On"}, {2, "Off"}};
// Codes start at 1, so 0 has no text. They are not a ranking either: RAW is 4, between Fine (3)
// and Superfine (5), so don't compare them to find the better quality.
constexpr ValueText kQualityTexts[] = {
    {1, "Economy"},
    {2, "Normal"},
    {3, "Fine"},
    {4, "RAW"},
    {5, "Superfine"},
};
// These are whole codes, not bits to combine: 3 is "Red-eye", not Auto (1) plus On (2), and the
// mixed modes have codes of their own, 5 and 6. Nothing is listed from 7 to 15.
constexpr ValueText kFlashModeTexts[] = {
    {0, "Off"},
    {1, "Auto"},
    {2, "On"},
    {3, "Red-eye"},
    {4, "Slow sync"},
    {5, "Auto + red-eye"},
    {6, "On + red-eye"},
    {16, "External"},
};
// The three continuous variants, 3 to 5, are separate from plain "Continuous" at 1, because 2 is
// taken by "Movie". A test for continuous shooting therefore can't be a single range.
constexpr ValueText kDriveModeTexts[] = {
    {0, "Single / timer"},
    {1, "Continuous"},
    {2, "Movie"},
    {3, "Continuous, speed priority"},
    {4, "Continuous, low"},
    {5, "Continuous, high"},
};
// Codes 3 and 6 share the text "Manual focus", so the number can't be recovered from the text
// alone. Keep both entries, or one of the two codes loses its wording.
constexpr ValueText kFocusModeTexts[] = {
    {0, "One shot AF"},
    {1, "AI servo AF"},
    {2, "AI focus AF"},
    {3, "Manual focus"},
    {4, "Single"},
    {5, "Continuous"},
    {6, "Manual focus"},
    {16, "Pan focus"},
};
// 3 and 4 have no entry. Plain "Medium" (1) and the graded "Medium 1" to "Medium 3" (5 to 7) are
// different codes; the digit in the text is the code minus 4, so 6 reads "Medium 2".
constexpr ValueText kImageSizeTexts[] = {
    {0, "Large"},
    {1, "Medium"},
    {2, "Small"},
    {5, "Medium 1"},
    {6, "Medium 2"},
    {7, "Medium 3"},
};
// The code is an index, not the zoom factor: 1 stands for 2x and 2 for 4x.
constexpr ValueText kDigitalZoomTexts[] = {{0, "None"}, {1, "2x"}, {2, "4x"}, {3, "Other"}};
// Two codings share this list. Codes 16 to 20 are steps that double from 50, so 18 is 50 * 2 * 2 =
// 200. From 0x4050 on, bit 0x4000 marks a speed held directly in the lower bits: 0x4190 - 0x4000 =
// 0x190 = 400, and 0x4C80 gives 0xC80 = 3200. The speeds 100, 200, 400 and 800 thus appear under
// two codes each, and a text such as "400" doesn't tell which one was stored.
constexpr ValueText kISOSpeedTexts[] = {
    {0, "n/a"},
    {14, "Auto High"},
    {15, "Auto"},
    {16, "50"},
    {17, "100"},
    {18, "200"},
    {19, "400"},
    {20, "800"},
    {0x4050, "80"},
    {0x4064, "100"},
    {0x40C8, "200"},
    {0x4190, "400"},
    {0x4320, "800"},
    {0x4640, "1600"},
    {0x4C80, "3200"},
};
// The codes run from 0 to 5 without a gap, and 0 has a text of its own, "Default", so a stored
// zero is a real setting and not a missing one.
constexpr ValueText kMeteringModeTexts[] = {
    {0, "Default"},
    {1, "Spot"},
    {2, "Average"},
    {3, "Evaluative"},
    {4, "Partial"},
    {5, "Center weighted"},
};
// Zero means "Manual" here; the code for an undetermined type is 2. Don't treat 0 as "no
// information". The distance ranges aren't in order of distance: "Super macro" (9) comes after
// "Pan focus" (8).
constexpr ValueText kFocusTypeTexts[] = {
    {0, "Manual"},
    {1, "Auto"},
    {2, "Not known"},
    {3, "Macro"},
    {4, "Very close"},
    {5, "Close"},
    {6, "Middle range"},
    {7, "Far range"},
    {8, "Pan focus"},
    {9, "Super macro"},
    {10, "Infinity"},
};
// Each entry is a complete 16-bit code to be matched whole. 0x3003 is "Center", while its low
// digit alone would be ambiguous: 0x3001 and 0x4001 both end in 1 but have different texts. The
// bit-valued focus point lists further down use another numbering.
constexpr ValueText kAFPointTexts[] = {
    {0x2005, "Manual AF point selection"},
    {0x3000, "None (MF)"},
    {0x3001, "Auto-selected"},
    {0x3002, "Right"},
    {0x3003, "Center"},
    {0x3004, "Left"},
    {0x4001, "Auto AF point selection"},
};
// The codes run from 0 to 6 without a gap, and the letters in brackets are part of the displayed
// text.
constexpr ValueText kExposureProgramTexts[] = {
    {0, "Easy shooting (Auto)"},
    {1, "Program (P)"},
    {2, "Shutter priority (Tv)"},
    {3, "Aperture priority (Av)"},
    {4, "Manual (M)"},
    {5, "A-DEP"},
    {6, "M-DEP"},
};
// Each value is a single bit: 0x4000 is bit 14, 0x2000 bit 13, 0x800 bit 11 and 128 bit 7. The
// entries aren't sorted by value, which does no harm to a lookup in CTagsRegNodeEnum, since that
// goes through a map keyed by value.
constexpr ValueText kFlashDetailsTexts[] = {
    {0x4000, "External flash"},
    {0x2000, "Internal flash"},
    {1, "Manual"},
    {2, "TTL"},
    {4, "A-TTL"},
    {8, "E-TTL"},
    {16, "FP sync enabled"},
    {128, "2nd-curtain sync used"},
    {0x800, "FP sync used"},
};
// Nearly the same wording as codes 4 and 5 of kFocusModeTexts, but numbered 0 and 1, so the two
// lists can't stand in for each other.
constexpr ValueText kFocusContinuousTexts[] = {{0, "Single"}, {1, "Continuous"}};
// Code 3 names the combination of 1 and 2, yet the list isn't a set of bits: 4 is "No AE", a state
// of its own.
constexpr ValueText kAESettingTexts[] = {
    {0, "Normal AE"},
    {1, "Exposure compensation"},
    {2, "AE lock"},
    {3, "AE lock + exposure compensation"},
    {4, "No AE"},
};
// Code 2 is a second form of "on", so test for nonzero rather than for 1 to learn whether
// stabilization was enabled.
constexpr ValueText kImageStabilizationTexts[] = {{0, "Off"}, {1, "On"}, {2, "On, shot only"}};
// The codes jump from 6 to 100; a number between them has no text.
constexpr ValueText kPhotoEffectTexts[] = {
    {0, "Off"},
    {1, "Vivid"},
    {2, "Neutral"},
    {3, "Smooth"},
    {4, "Sepia"},
    {5, "B&W"},
    {6, "Custom"},
    {100, "My color data"},
};
// The rows cover 0x0001 to 0x002A with each number used once, though not in numeric order: the
// "Unknown" rows and three lens rows come first. Check the whole table before adding a row,
// because in CTagsRegNodeContainer a later child with the same number or name wins the lookups.
// Contrast, Saturation and Sharpness share kLowNormalHigh, whose "Low" is 0xFFFF, that is -1 in 16
// bits, as the unsigned type requires.
constexpr TagRow kCanonCsRows[] = {
    // tag   name                  type             flags  min  max  description  texts
    {0x0006, "0x0006",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0008, "0x0008",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0009, "0x0009",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0015, "0x0015",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0018, "0x0018",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0019, "0x0019",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x001E, "0x001e",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x001F, "0x001f",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0026, "0x0026",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0027, "0x0027",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0029, "0x0029",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0017, "Lens",               IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x001A, "MaxAperture",        IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x001B, "MinAperture",        IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0001, "Macro",              IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kMacroTexts},
    {0x0002, "Selftimer",          IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0003, "Quality",            IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kQualityTexts},
    {0x0004, "FlashMode",          IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kFlashModeTexts},
    {0x0005, "DriveMode",          IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kDriveModeTexts},
    {0x0007, "FocusMode",          IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kFocusModeTexts},
    {0x000A, "ImageSize",          IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kImageSizeTexts},
    {0x000B, "EasyMode",           IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kCanonEasyModeTexts},
    {0x000C, "DigitalZoom",        IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kDigitalZoomTexts},
    {0x000D, "Contrast",           IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kLowNormalHigh},
    {0x000E, "Saturation",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kLowNormalHigh},
    {0x000F, "Sharpness",          IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kLowNormalHigh},
    {0x0010, "ISOSpeed",           IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kISOSpeedTexts},
    {0x0011, "MeteringMode",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kMeteringModeTexts},
    {0x0012, "FocusType",          IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kFocusTypeTexts},
    {0x0013, "AFPoint",            IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kAFPointTexts},
    {0x0014, "ExposureProgram",    IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kExposureProgramTexts},
    {0x0016, "LensType",           IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kCanonLensTypeTexts},
    {0x001C, "FlashActivity",      IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kDidNotFireFired},
    {0x001D, "FlashDetails",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kFlashDetailsTexts},
    {0x0020, "FocusContinuous",    IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kFocusContinuousTexts},
    {0x0021, "AESetting",          IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kAESettingTexts},
    {0x0022, "ImageStabilization", IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kImageStabilizationTexts},
    {0x0023, "DisplayAperture",    IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0024, "ZoomSourceWidth",    IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0025, "ZoomTargetWidth",    IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0028, "PhotoEffect",        IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kPhotoEffectTexts},
    {0x002A, "ColorTone",          IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
};

// CanonSI
constexpr ValueText kWhiteBalanceTexts[] = {
    {0, "Auto"},
    {1, "Sunny"},
    {2, "Cloudy"},
    {3, "Tungsten"},
    {4, "Fluorescent"},
    {5, "Flash"},
    {6, "Custom"},
    {7, "Black & White"},
    {8, "Shade"},
    {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set 1"},
    {11, "PC Set 2"},
    {12, "PC Set 3"},
    {14, "Daylight Fluorescent"},
    {15, "Custom 1"},
    {16, "Custom 2"},
    {17, "Underwater"},
};
// Single bits, listed from left to right rather than by value: 4, 2, 1. The name differs by one
// letter from kAFPointsUsedTexts, where the same numbers mean other points (4 is "bottom" there).
constexpr ValueText kAFPointUsedTexts[] = {{4, "left"}, {2, "center"}, {1, "right"}};
// Steps of 1/32 EV in a signed 16-bit number, written unsigned. 0xFFC0 is 65472 - 65536 = -64, and
// -64 / 32 = -2 EV; 48 / 32 = 1.50 EV. Thirds are only approximated: 12 / 32 = 0.375 is shown as
// 0.33 and 20 / 32 = 0.625 as 0.67. A text computed by division would therefore differ from these.
constexpr ValueText kFlashBiasTexts[] = {
    {0xFFC0, "-2 EV"},
    {0xFFCC, "-1.67 EV"},
    {0xFFD0, "-1.50 EV"},
    {0xFFD4, "-1.33 EV"},
    {0xFFE0, "-1 EV"},
    {0xFFEC, "-0.67 EV"},
    {0xFFF0, "-0.50 EV"},
    {0xFFF4, "-0.33 EV"},
    {0, "0 EV"},
    {12, "0.33 EV"},
    {16, "0.50 EV"},
    {20, "0.67 EV"},
    {32, "1 EV"},
    {44, "1.33 EV"},
    {48, "1.50 EV"},
    {52, "1.67 EV"},
    {64, "2 EV"},
};
// The rows cover 0x0001 to 0x001A once each, with the three coded tags last. ISOSpeed also exists
// in kCanonCsRows; the names don't clash, as lookups by name work within one container. Here it
// has no value texts, so the codes of kISOSpeedTexts are not applied to it.
constexpr TagRow kCanonSiRows[] = {
    // tag   name                  type             flags  min  max  description  texts
    {0x0001, "0x0001",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0002, "ISOSpeed",           IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0003, "0x0003",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0004, "TargetAperture",     IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0005, "TargetShutterSpeed", IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0006, "0x0006",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0008, "0x0008",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0009, "Sequence",           IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x000A, "0x000a",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x000B, "0x000b",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x000C, "0x000c",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x000D, "0x000d",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0010, "0x0010",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0011, "0x0011",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0012, "0x0012",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0013, "SubjectDistance",    IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0014, "0x0014",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0015, "ApertureValue",      IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0016, "ShutterSpeedValue",  IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0017, "0x0017",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0018, "0x0018",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0019, "0x0019",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x001A, "0x001a",             IMI_TYPE_USHORT, 0,     0,   0,   "Unknown"},
    {0x0007, "WhiteBalance",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kWhiteBalanceTexts},
    {0x000E, "AFPointUsed",        IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kAFPointUsedTexts},
    {0x000F, "FlashBias",          IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kFlashBiasTexts},
};

// CanonCF
constexpr TagRow kCanonCfRows[] = {
    // tag   name                       type             flags  min  max  description
    {0x0001, "NoiseReduction",          IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0002, "ShutterAeLock",           IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0003, "MirrorLockup",            IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0004, "ExposureLevelIncrements", IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0005, "AFAssist",                IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0006, "FlashSyncSpeedAv",        IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0007, "AEBSequence",             IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0008, "ShutterCurtainSync",      IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0009, "LensAFStopButton",        IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x000A, "FillFlashAutoReduction",  IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x000B, "MenuButtonReturn",        IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x000C, "SetButtonFunction",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x000D, "SensorCleaning",          IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x000E, "SuperimposedDisplay",     IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x000F, "ShutterReleaseNoCFCard",  IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
};

// CanonPI
constexpr ValueText kAFPointsUsedTexts[] = {
    {1, "right"},
    {2, "mid-right"},
    {4, "bottom"},
    {8, "center"},
    {16, "top"},
    {32, "mid-left"},
    {64, "left"},
};
// Nine points, one bit each, so "bottom" needs 0x100 and doesn't fit in a byte. The bits are
// assigned differently from the seven-point list above: 1 is "top" here and "right" there.
constexpr ValueText kAFPointsUsed20DTexts[] = {
    {1, "top"},
    {2, "upper-left"},
    {4, "upper-right"},
    {8, "left"},
    {16, "center"},
    {32, "right"},
    {64, "lower-left"},
    {128, "lower-right"},
    {0x100, "bottom"},
};
// The two focus point tags have separate numbers, 0x0016 and 0x001A, because their bit layouts
// differ. Each must keep its own text list: the value 8 is "center" for the first and "left" for
// the second.
constexpr TagRow kCanonPiRows[] = {
    // tag   name                 type             flags  min  max  description  texts
    {0x0002, "ImageWidth",        IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0003, "ImageHeight",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0004, "ImageWidthAsShot",  IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0005, "ImageHeightAsShot", IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0016, "AFPointsUsed",      IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kAFPointsUsedTexts},
    {0x001A, "AFPointsUsed20D",   IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kAFPointsUsed20DTexts},
};

// CanonPaI
constexpr ValueText kPanoramaDirectionTexts[] = {
    {0, "Left to right"},
    {1, "Right to left"},
    {2, "Bottom to top"},
    {3, "Top to bottom"},
    {4, "2x2 matrix (Clockwise)"},
};
// Only numbers 2 and 5 are described. The frame is a plain number without texts, while the
// direction is a code from 0 to 4.
constexpr TagRow kCanonPaiRows[] = {
    // tag   name                 type             flags  min  max  description  texts
    {0x0002, "PanoramaFrame",     IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0005, "PanoramaDirection", IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kPanoramaDirectionTexts},
};

} // namespace

// Rows of mixed types, of which only ModelID has value texts. LensType is of undefined type and
// has none here, unlike the LensType of kCanonCsRows. The rows aren't sorted: 0x00B5, 0x00C0 and
// 0x00C1 stand before 0x0010, so a binary search by number would miss entries.
const TagRowList kCanonMnTags{kCanonMnRows};
// Tag numbers are unique only within one list: 0x0010 is ISOSpeed here but ModelID in
// kCanonMnTags. MakeTagId keeps such tags apart by placing the subgroup in bits 16 to 23, above
// the tag number.
const TagRowList kCanonCsTags{kCanonCsRows};
// The row arrays are constexpr with static storage, so they are ready before any list is built and
// last for the whole run. The same goes for the name literals, which CTagsRegNode borrows instead
// of copying.
const TagRowList kCanonSiTags{kCanonSiRows};
// None of these fifteen rows has value texts or a description. CTagsRegNode turns a null
// description into an empty one, so nullptr is a valid entry in that column.
const TagRowList kCanonCfTags{kCanonCfRows};
// The numbers have wide gaps, with nothing between 0x0005 and 0x0016, so a tag number must not be
// used as an index into the rows.
const TagRowList kCanonPiTags{kCanonPiRows};
// A const at namespace scope is local to its file unless an extern declaration comes before it. A
// further list added here therefore needs such a declaration in an included header before other
// files can link to it.
const TagRowList kCanonPaiTags{kCanonPaiRows};
