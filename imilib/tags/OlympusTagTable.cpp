/*
 * Lists the tags of the Olympus maker note and of eight further tag groups, each as an array of
 * rows with id, name, value type and optional texts for coded values. A row points to its
 * ValueText array, some defined here and some, such as kOffOn and kOlympusSceneModeTexts, brought
 * in through the includes. Each group numbers its tags on its own: 0x0100 is ThumbnailImage in the
 * main group, CameraType in kOlympusEqRows and BodyFirmwareVersion in kOlympusFe1Rows, so an id
 * means something only together with its group. The TagRowList constants at the end are the way in
 * for other files, while the arrays stay local to this one.
 */
#include "MakerNoteTagTables.h"

#include "ImiVar.h"
#include "MakerNoteLongTexts.h"
#include "MakerNoteValueTexts.h"

namespace {

// Texts several of the subgroups below share.
constexpr ValueText kColorSpaceTexts[] = {{0, "sRGB"}, {1, "Adobe RGB"}, {2, "Pro Photo RGB"}};

// Four groups use these texts for their NoiseReduction row, so an edit here shows up in all four.
// The keys are single bits: 1 + 2 = 3 would be both reduction and filter, and there is no entry
// for 3, nor one for 0. The main group's own NoiseReduction row, 0x103A, uses kOffOn instead.
constexpr ValueText kNoiseReductionTexts[] = {
    {1, "Noise Reduction"},
    {2, "Noise Filter"},
    {4, "Noise Filter (ISO Boost)"},
};

// OlympusMN
constexpr ValueText kQualityTexts[] = {
    {1, "Standard Quality (SQ)"},
    {2, "High Quality (HQ)"},
    {3, "Super High Quality (SHQ)"},
    {6, "Raw"},
};
// Has the same codes as kMacroModeTexts further down; the two differ only in the capital letter of
// "Super Macro". They serve different groups, so merging them would change the text shown for one.
constexpr ValueText kMacroTexts[] = {{0, "Off"}, {1, "On"}, {2, "Super macro"}};
// Needs a third state beyond kOffOn, since 2 is also "on" but with a preset. Code that tests for
// "on" must accept both 1 and 2.
constexpr ValueText kOneTouchWBTexts[] = {{0, "Off"}, {1, "On"}, {2, "On (preset)"}};
// Codes behave like bits, but the combination has an entry of its own: 1 (internal) + 4 (external)
// = 5, "Internal + External". 2 and 3 have no text.
constexpr ValueText kFlashDeviceTexts[] = {{0, "None"}, {1, "Internal"}, {4, "External"}, {5, "Internal + External"}};
// The neutral setting is 0 here, with the two directions at 1 and 2. Compare kContrastTexts, where
// the neutral setting is 1.
constexpr ValueText kSharpnessFactorTexts[] = {{0, "Normal"}, {1, "Hard"}, {2, "Soft"}};
// Runs downward from High at 0 to Low at 2, so a larger code means less contrast. "Normal" is 1,
// not 0 as in kSharpnessFactorTexts, so the two arrays can't share entries.
constexpr ValueText kContrastTexts[] = {{0, "High"}, {1, "Normal"}, {2, "Low"}};
// Both codes have texts, so 0 is a real answer, "Interlaced", and doesn't mean that the value is
// absent.
constexpr ValueText kCCDScanModeTexts[] = {{0, "Interlaced"}, {1, "Progressive"}};
// The ids aren't fully ascending: 0x102B to 0x102F come after 0x1033 and before 0x1034, so a
// search can't assume sorted rows. Rows whose meaning isn't known use the id in lower-case hex as
// name and "Unknown" as description; the named rows pass nullptr for the description. Where a row
// ends early, the texts entry keeps its default. The rows from 0x2010 to 0x3000 are plain ULONG
// values without texts. Flags, min and max are 0 throughout, as in the other arrays of this file.
constexpr TagRow kOlympusMnRows[] = {
    // tag   name                    type                flags  min  max  description  texts
    {0x0100, "ThumbnailImage",       IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0200, "SpecialMode",          IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0201, "Quality",              IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kQualityTexts},
    {0x0202, "Macro",                IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kMacroTexts},
    {0x0203, "BWMode",               IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x0204, "DigitalZoom",          IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x0205, "FocalPlaneDiagonal",   IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x0206, "LensDistortionParams", IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0207, "FirmwareVersion",      IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0208, "PictureInfo",          IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0209, "CameraID",             IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0300, "PreCaptureFrames",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0301, "0x0301",               IMI_TYPE_URATIONAL, 0,     0,   0,   "Unknown"},
    {0x0302, "OneTouchWB",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOneTouchWBTexts},
    {0x0303, "0x0303",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x0304, "0x0304",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x0404, "SerialNumber",         IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0E00, "PrintIM",              IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0F00, "DataDump1",            IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0F01, "DataDump2",            IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x1000, "ShutterSpeed",         IMI_TYPE_SRATIONAL, 0,     0,   0,   nullptr},
    {0x1001, "ISOSpeed",             IMI_TYPE_SRATIONAL, 0,     0,   0,   nullptr},
    {0x1002, "ApertureValue",        IMI_TYPE_SRATIONAL, 0,     0,   0,   nullptr},
    {0x1003, "Brightness",           IMI_TYPE_SRATIONAL, 0,     0,   0,   nullptr},
    {0x1004, "FlashMode",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x1005, "FlashDevice",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kFlashDeviceTexts},
    {0x1006, "Bracket",              IMI_TYPE_SRATIONAL, 0,     0,   0,   nullptr},
    {0x1007, "SensorTemperature",    IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x1008, "LensTemperature",      IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x1009, "0x1009",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x100A, "0x100a",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x100B, "FocusMode",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kAutoManual},
    {0x100C, "FocusDistance",        IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x100D, "Zoom",                 IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x100E, "MacroFocus",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x100F, "SharpnessFactor",      IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kSharpnessFactorTexts},
    {0x1010, "FlashChargeLevel",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x1011, "ColorMatrix",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x1012, "BlackLevel",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x1013, "0x1013",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x1014, "0x1014",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x1015, "WhiteBalance",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x1016, "0x1016",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x1017, "RedBalance",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x1018, "BlueBalance",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x1019, "0x1019",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x101A, "SerialNumber2",        IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x101B, "0x101b",               IMI_TYPE_ULONG,     0,     0,   0,   "Unknown"},
    {0x101C, "0x101c",               IMI_TYPE_ULONG,     0,     0,   0,   "Unknown"},
    {0x101D, "0x101d",               IMI_TYPE_ULONG,     0,     0,   0,   "Unknown"},
    {0x101E, "0x101e",               IMI_TYPE_ULONG,     0,     0,   0,   "Unknown"},
    {0x101F, "0x101f",               IMI_TYPE_ULONG,     0,     0,   0,   "Unknown"},
    {0x1020, "0x1020",               IMI_TYPE_ULONG,     0,     0,   0,   "Unknown"},
    {0x1021, "0x1021",               IMI_TYPE_ULONG,     0,     0,   0,   "Unknown"},
    {0x1022, "0x1022",               IMI_TYPE_ULONG,     0,     0,   0,   "Unknown"},
    {0x1023, "FlashBias",            IMI_TYPE_SRATIONAL, 0,     0,   0,   nullptr},
    {0x1024, "0x1024",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x1025, "0x1025",               IMI_TYPE_SRATIONAL, 0,     0,   0,   "Unknown"},
    {0x1026, "ExternalFlashBounce",  IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x1027, "ExternalFlashZoom",    IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x1028, "ExternalFlashMode",    IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x1029, "Contrast",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kContrastTexts},
    {0x1030, "0x1030",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x1031, "0x1031",               IMI_TYPE_ULONG,     0,     0,   0,   "Unknown"},
    {0x1032, "0x1032",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x1033, "0x1033",               IMI_TYPE_ULONG,     0,     0,   0,   "Unknown"},
    {0x102B, "ColorControl",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x102C, "ValidBits",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x102D, "CoringFilter",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x102E, "ImageWidth",           IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x102F, "ImageHeight",          IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x1034, "CompressionRatio",     IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x1035, "Thumbnail",            IMI_TYPE_ULONG,     0,     0,   0,   nullptr,     kOffOn},
    {0x1036, "ThumbnailOffset",      IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x1037, "ThumbnailLength",      IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x1039, "CCDScanMode",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kCCDScanModeTexts},
    {0x103A, "NoiseReduction",       IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x103B, "InfinityLensStep",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x103C, "NearLensStep",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x2010, "Equipment",            IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x2020, "CameraSettings",       IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x2030, "RawDevelopment",       IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x2031, "RawDevelopment2",      IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x2040, "ImageProcessing",      IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x2050, "FocusInfo",            IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x3000, "RawInfo",              IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
};

// OlympusCsMN
constexpr ValueText kExposureModeTexts[] = {
    {1, "Manual"},
    {2, "Program"},
    {3, "Aperture-priority AE"},
    {4, "Shutter speed priority AE"},
    {5, "Program-shift"},
};
// The three larger codes keep a basic mode in their low byte and add a marker above it: 0x203 is
// 0x200 + 3, where 3 alone is "Spot", and 0x403 is 0x400 + 3. Likewise 0x105 ends in 5, the code
// of "ESP". Each combination is listed in full, so one such as 0x205 has no text.
constexpr ValueText kMeteringModeTexts[] = {
    {2, "Center-weighted average"},
    {3, "Spot"},
    {5, "ESP"},
    {0x105, "Pattern+AF"},
    {0x203, "Spot+Highlight control"},
    {0x403, "Spot+Shadow control"},
};
// Belongs to the camera settings row 0x0300, while kMacroTexts serves 0x0202 of the main group. In
// kOlympusCsRows that same id 0x0202 is MeteringMode.
constexpr ValueText kMacroModeTexts[] = {{0, "Off"}, {1, "On"}, {2, "Super Macro"}};
// The autofocus codes run from 0 to 3 and manual focus stands apart at 10; 4 to 9 have no text. 0
// is a real mode, "Single AF", not an off state. The main group's FocusMode row uses the coarser
// kAutoManual.
constexpr ValueText kFocusModeTexts[] = {
    {0, "Single AF"},
    {1, "Sequential shooting AF"},
    {2, "Continuous AF"},
    {3, "Multi AF"},
    {10, "MF"},
};
// A separate array rather than kOffOn because the texts tell whether autofocus was used, not
// whether it was switched on.
constexpr ValueText kFocusProcessTexts[] = {{0, "AF Not Used"}, {1, "AF Used"}};
// Two states like kFocusProcessTexts, but about readiness. The rows that use them are neighbours,
// 0x0302 and 0x0303, so take care not to swap the two names.
constexpr ValueText kAFSearchTexts[] = {{0, "Not Ready"}, {1, "Ready"}};
// Apart from 0, each key is a single bit, from 1 up to 32. Fill-in with red-eye would be 2 + 4 =
// 6, and there is no entry for 6, only for the separate bits. The main group's FlashMode row,
// 0x1004, uses kOffOn, so the codes from 2 upward have texts only in this group.
constexpr ValueText kFlashModeTexts[] = {
    {0, "Off"},
    {1, "On"},
    {2, "Fill-in"},
    {4, "Red-eye"},
    {8, "Slow-sync"},
    {16, "Forced On"},
    {32, "2nd Curtain"},
};
// Keys are codes, not temperatures: 18 stands for 5300K and 20 for 3000K. Entries below 0x100 are
// written in decimal and those from 0x100 upward in hex, so the step from 48 to 0x100 is 48 to
// 256. The codes 21 and 48 share one text, which means that the text can't be turned back into a
// single code. 0x100 to 0x103 are the four numbered custom settings, and 0x200 to 0x202 are custom
// settings named by their temperature.
constexpr ValueText kWhiteBalanceTexts[] = {
    {0, "Auto"},
    {16, "7500K (Fine Weather with Shade)"},
    {17, "6000K (Cloudy)"},
    {18, "5300K (Fine Weather)"},
    {20, "3000K (Tungsten light)"},
    {21, "3600K (Tungsten light-like)"},
    {33, "6600K (Daylight fluorescent)"},
    {34, "4500K (Neutral white fluorescent)"},
    {35, "4000K (Cool white fluorescent)"},
    {48, "3600K (Tungsten light-like)"},
    {0x100, "Custom WB 1"},
    {0x101, "Custom WB 2"},
    {0x102, "Custom WB 3"},
    {0x103, "Custom WB 4"},
    {0x200, "Custom WB 5400K"},
    {0x201, "Custom WB 2900K"},
    {0x202, "Custom WB 8000K"},
};
// The number in each CM text equals its code, so 3 is "CM3 (Blue Enhance)"; keep the two in step
// when adding an entry. 0 is the off state.
constexpr ValueText kModifiedSaturationTexts[] = {
    {0, "Off"},
    {1, "CM1 (Red Enhance)"},
    {2, "CM2 (Green Enhance)"},
    {3, "CM3 (Blue Enhance)"},
    {4, "CM4 (Skin Tones)"},
};
// Ordinary modes count up from 1, while the two single-tone looks sit apart at 0x100 and 0x200.
// There is no entry for 0. kOlympusRd2PictureModeTexts repeats this array without "Portrait", so a
// code 4 has a text here but none there.
constexpr ValueText kPictureModeTexts[] = {
    {1, "Vivid"},
    {2, "Natural"},
    {3, "Muted"},
    {4, "Portrait"},
    {0x100, "Monotone"},
    {0x200, "Sepia"},
};
// 0 reads "n/a", which is distinct from 1, "Neutral". kPMBWFilterTexts has the same entries from 1
// to 5 but none for 0.
constexpr ValueText kPictureModeBWFilterTexts[] = {
    {0, "n/a"},
    {1, "Neutral"},
    {2, "Yellow"},
    {3, "Orange"},
    {4, "Red"},
    {5, "Green"},
};
// Laid out like the filter array just above, and both end in 5, "Green", yet the codes between
// differ: 2 is "Sepia" here and "Yellow" there. Pairing a row with the wrong one of the two would
// still compile and give believable but false texts.
constexpr ValueText kPictureModeToneTexts[] = {
    {0, "n/a"},
    {1, "Neutral"},
    {2, "Sepia"},
    {3, "Blue"},
    {4, "Purple"},
    {5, "Green"},
};
// Carries the group's prefix because kQualityTexts is already taken in the same namespace. The
// codes differ too: raw is 4 here and 6 in the main group, and the texts are the short forms
// without the words spelled out.
constexpr ValueText kOlympusCsQualityTexts[] = {{1, "SQ"}, {2, "HQ"}, {3, "SHQ"}, {4, "RAW"}};
// Ids ascend in blocks by their high byte, with gaps such as 0x0508 and 0x050E, so a new row
// belongs in its block. Texts are attached just to rows whose value is a code; measured or
// adjustable values go without. Corrections that can be negative have signed types, as in
// FlashExposureComp (SRATIONAL) and WhiteBalanceBracket (SLONG), and reading them as unsigned
// would turn a small minus into a huge number. SceneMode takes its texts from
// kOlympusSceneModeTexts, which comes in through the includes.
constexpr TagRow kOlympusCsRows[] = {
    // tag   name                       type                flags  min  max  description  texts
    {0x0000, "CameraSettingsVersion",   IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0100, "PreviewImageValid",       IMI_TYPE_ULONG,     0,     0,   0,   nullptr,     kNoYes},
    {0x0101, "PreviewImageStart",       IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0102, "PreviewImageLength",      IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0200, "ExposureMode",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kExposureModeTexts},
    {0x0201, "AELock",                  IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x0202, "MeteringMode",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kMeteringModeTexts},
    {0x0300, "MacroMode",               IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kMacroModeTexts},
    {0x0301, "FocusMode",               IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kFocusModeTexts},
    {0x0302, "FocusProcess",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kFocusProcessTexts},
    {0x0303, "AFSearch",                IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kAFSearchTexts},
    {0x0304, "AFAreas",                 IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0400, "FlashMode",               IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kFlashModeTexts},
    {0x0401, "FlashExposureComp",       IMI_TYPE_SRATIONAL, 0,     0,   0,   nullptr},
    {0x0500, "WhiteBalance",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kWhiteBalanceTexts},
    {0x0501, "WhiteBalanceTemperature", IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0502, "WhiteBalanceBracket",     IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0503, "CustomSaturation",        IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0504, "ModifiedSaturation",      IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kModifiedSaturationTexts},
    {0x0505, "ContrastSetting",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0506, "SharpnessSetting",        IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0507, "ColorSpace",              IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kColorSpaceTexts},
    {0x0509, "SceneMode",               IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOlympusSceneModeTexts},
    {0x050A, "NoiseReduction",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kNoiseReductionTexts},
    {0x050B, "DistortionCorrection",    IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x050C, "ShadingCompensation",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x050D, "CompressionFactor",       IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x050F, "Gradation",               IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0520, "PictureMode",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kPictureModeTexts},
    {0x0521, "PictureModeSaturation",   IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0522, "PictureModeHue",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0523, "PictureModeContrast",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0524, "PictureModeSharpness",    IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0525, "PictureModeBWFilter",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kPictureModeBWFilterTexts},
    {0x0526, "PictureModeTone",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kPictureModeToneTexts},
    {0x0527, "NoiseFilter",             IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0600, "DriveMode",               IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0601, "PanoramaMode",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0603, "Quality",                 IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOlympusCsQualityTexts},
    {0x0900, "ManometerPressure",       IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0901, "ManometerReading",        IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0902, "ExtendedWBDetect",        IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
};

// OlympusEqMN
constexpr ValueText kFlashTypeTexts[] = {{0, "None"}, {2, "Simple E-System"}, {3, "E-System"}};
// Codes run from 0 to 7 without a gap, so the next one is 8. The order is that of the codes and
// not of the model names: FL-36 is 5 while FL-50 is 2. In the FlashType array just above, by
// contrast, 1 has no text.
constexpr ValueText kFlashModelTexts[] = {
    {0, "None"},
    {1, "FL-20"},
    {2, "FL-50"},
    {3, "RF-11"},
    {4, "TF-22"},
    {5, "FL-36"},
    {6, "FL-50R"},
    {7, "FL-36R"},
};
// Body, lens, extender and flash each have a block of ids: 0x01xx, 0x02xx, 0x03xx and 0x10xx. The
// pattern repeats inside them, with serial numbers as ASCII and firmware versions as ULONG. That
// makes the body firmware at 0x0104 a number, whereas FirmwareVersion in the main group is text.
// LensType and Extender are BYTE rows without texts, so a reader of this array gets no wording for
// them from here.
constexpr TagRow kOlympusEqRows[] = {
    // tag   name                         type                flags  min  max  description  texts
    {0x0000, "EquipmentVersion",          IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0100, "CameraType",                IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0101, "SerialNumber",              IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0102, "InternalSerialNumber",      IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0103, "FocalPlaneDiagonal",        IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x0104, "BodyFirmwareVersion",       IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0201, "LensType",                  IMI_TYPE_BYTE,      0,     0,   0,   nullptr},
    {0x0202, "LensSerialNumber",          IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0204, "LensFirmwareVersion",       IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0205, "MaxApertureAtMinFocal",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0206, "MaxApertureAtMaxFocal",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0207, "MinFocalLength",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0208, "MaxFocalLength",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x020A, "MaxApertureAtCurrentFocal", IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x020B, "LensProperties",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0301, "Extender",                  IMI_TYPE_BYTE,      0,     0,   0,   nullptr},
    {0x0302, "ExtenderSerialNumber",      IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0303, "ExtenderModel",             IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0304, "ExtenderFirmwareVersion",   IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x1000, "FlashType",                 IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kFlashTypeTexts},
    {0x1001, "FlashModel",                IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kFlashModelTexts},
    {0x1002, "FlashFirmwareVersion",      IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x1003, "FlashSerialNumber",         IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
};

// OlympusRdMN
constexpr ValueText kEngineTexts[] = {
    {0, "High Speed"},
    {1, "High Function"},
    {2, "Advanced High Speed"},
    {3, "Advanced High Function"},
};
// 6 and 8 share the text "Edited (Portrait)", so the text alone doesn't tell which of them was
// stored. 0 is the only code for an unedited picture, and 2 to 5 and 7 have no text.
constexpr ValueText kEditStatusTexts[] = {
    {0, "Original"},
    {1, "Edited (Landscape)"},
    {6, "Edited (Portrait)"},
    {8, "Edited (Portrait)"},
};
// Each key is one bit, written in decimal up to 128 and then in hex, where 0x100 is 256, the next
// bit. Bit 2 has no entry. Saturation and contrast together would be 8 + 16 = 24, which matches no
// single entry, and 0 has no text either.
constexpr ValueText kSettingsTexts[] = {
    {1, "WB Color Temp"},
    {4, "WB Gray Point"},
    {8, "Saturation"},
    {16, "Contrast"},
    {32, "Sharpness"},
    {64, "Color Space"},
    {128, "High Function"},
    {0x100, "Noise Reduction"},
};
// Close to kOlympusRd2Rows, but the ids drift apart after 0x0100: ColorSpace is 0x0108 here and
// 0x0109 there, and Engine is 0x0109 here and 0x010B there. Types differ as well, with
// WBFineAdjustment an SLONG here and a USHORT there. Using this array for the other group would
// give wrong names without any error.
constexpr TagRow kOlympusRdRows[] = {
    // tag   name                   type                flags  min  max  description  texts
    {0x0000, "RawDevVersion",       IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0100, "ExposureBiasValue",   IMI_TYPE_SRATIONAL, 0,     0,   0,   nullptr},
    {0x0101, "WhiteBalanceValue",   IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0102, "WBFineAdjustment",    IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0103, "GrayPoint",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0104, "SaturationEmphasis",  IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0105, "MemoryColorEmphasis", IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0106, "ContrastValue",       IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0107, "SharpnessValue",      IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0108, "ColorSpace",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kColorSpaceTexts},
    {0x0109, "Engine",              IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kEngineTexts},
    {0x010A, "NoiseReduction",      IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kNoiseReductionTexts},
    {0x010B, "EditStatus",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kEditStatusTexts},
    {0x010C, "Settings",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kSettingsTexts},
};

// OlimpusRd2MN
constexpr ValueText kOlympusRd2WhiteBalanceTexts[] = {{1, "Color Temperature"}, {2, "Gray Point"}};
// Stops at 1, while kEngineTexts of the previous group goes on with two "Advanced" engines at 2
// and 3. The shared codes 0 and 1 read the same in both.
constexpr ValueText kOlympusRd2EngineTexts[] = {{0, "High Speed"}, {1, "High Function"}};
// Keeps the numbering of kPictureModeTexts, including the jump from small codes to 0x100 and
// 0x200, but has nothing for 4.
constexpr ValueText kOlympusRd2PictureModeTexts[] = {
    {1, "Vivid"},
    {2, "Natural"},
    {3, "Muted"},
    {0x100, "Monotone"},
    {0x200, "Sepia"},
};
// Starts at 1; kPictureModeBWFilterTexts gives the same words for 1 to 5 and adds "n/a" for 0. A
// stored 0 therefore has no text in this group.
constexpr ValueText kPMBWFilterTexts[] = {
    {1, "Neutral"},
    {2, "Yellow"},
    {3, "Orange"},
    {4, "Red"},
    {5, "Green"},
};
// Like the filter array above it, this one has no entry for 0. Its words for 1 to 5 match
// kPictureModeToneTexts, so a correction to one probably concerns the other.
constexpr ValueText kPMPictureToneTexts[] = {
    {1, "Neutral"},
    {2, "Sepia"},
    {3, "Blue"},
    {4, "Purple"},
    {5, "Green"},
};
// Ids are hexadecimal, so 0x010F is followed directly by 0x0110, whereas the step from 0x0119 to
// 0x0120 skips seven ids. WhiteBalance (0x0101) is a code with texts, and WhiteBalanceValue
// (0x0102) is a number without them; in kOlympusRdRows that second name sits at 0x0101. The
// adjustments such as ContrastValue and PMSaturation are SLONG, so they can go below zero.
// ColorSpace and NoiseReduction use the arrays shared at the top of the file.
constexpr TagRow kOlympusRd2Rows[] = {
    // tag   name                   type                flags  min  max  description  texts
    {0x0000, "RawDev2Version",      IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0100, "ExposureBiasValue",   IMI_TYPE_SRATIONAL, 0,     0,   0,   nullptr},
    {0x0101, "WhiteBalance",        IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOlympusRd2WhiteBalanceTexts},
    {0x0102, "WhiteBalanceValue",   IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0103, "WBFineAdjustment",    IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0104, "GrayPoint",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0105, "ContrastValue",       IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0106, "SharpnessValue",      IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0107, "SaturationEmphasis",  IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0108, "MemoryColorEmphasis", IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0109, "ColorSpace",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kColorSpaceTexts},
    {0x010A, "NoiseReduction",      IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kNoiseReductionTexts},
    {0x010B, "Engine",              IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOlympusRd2EngineTexts},
    {0x010C, "PictureMode",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOlympusRd2PictureModeTexts},
    {0x010D, "PMSaturation",        IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x010E, "PMContrast",          IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x010F, "PMSharpness",         IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0110, "PM_BWFilter",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kPMBWFilterTexts},
    {0x0111, "PMPictureTone",       IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kPMPictureToneTexts},
    {0x0112, "Gradation",           IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0113, "Saturation",          IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0119, "AutoGradation",       IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x0120, "PMNoiseFilter",       IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
};

// OlympusIpMN
constexpr TagRow kOlympusIpRows[] = {
    // tag   name                      type             flags  min  max  description  texts
    {0x0000, "ImageProcessingVersion", IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0100, "WB_RBLevels",            IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0102, "WB_RBLevels3000K",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0103, "WB_RBLevels3300K",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0104, "WB_RBLevels3600K",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0105, "WB_RBLevels3900K",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0106, "WB_RBLevels4000K",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0107, "WB_RBLevels4300K",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0108, "WB_RBLevels4500K",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0109, "WB_RBLevels4800K",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x010A, "WB_RBLevels5300K",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x010B, "WB_RBLevels6000K",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x010C, "WB_RBLevels6600K",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x010D, "WB_RBLevels7500K",       IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x010E, "WB_RBLevelsCWB1",        IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x010F, "WB_RBLevelsCWB2",        IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0110, "WB_RBLevelsCWB3",        IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0111, "WB_RBLevelsCWB4",        IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0113, "WB_GLevel3000K",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0114, "WB_GLevel3300K",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0115, "WB_GLevel3600K",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0116, "WB_GLevel3900K",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0117, "WB_GLevel4000K",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0118, "WB_GLevel4300K",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0119, "WB_GLevel4500K",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x011A, "WB_GLevel4800K",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x011B, "WB_GLevel5300K",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x011C, "WB_GLevel6000K",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x011D, "WB_GLevel6600K",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x011E, "WB_GLevel7500K",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x011F, "WB_GLevel",              IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0200, "ColorMatrix",            IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0300, "Enhancer",               IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0301, "EnhancerValues",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0310, "CoringFilter",           IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0311, "CoringValues",           IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0600, "BlackLevel",             IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0610, "GainBase",               IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0611, "ValidBits",              IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0612, "CropLeft",               IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0613, "CropTop",                IMI_TYPE_USHORT, 0,     0,   0,   nullptr},
    {0x0614, "CropWidth",              IMI_TYPE_ULONG,  0,     0,   0,   nullptr},
    {0x0615, "CropHeight",             IMI_TYPE_ULONG,  0,     0,   0,   nullptr},
    {0x1010, "NoiseReduction",         IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kNoiseReductionTexts},
    {0x1011, "DistortionCorrection",   IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kOffOn},
    {0x1012, "ShadingCompensation",    IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kOffOn},
    {0x1200, "FaceDetect",             IMI_TYPE_USHORT, 0,     0,   0,   nullptr,     kOffOn},
    {0x1201, "FaceDetectArea",         IMI_TYPE_SLONG,  0,     0,   0,   nullptr},
};

// OlympusFiMN
constexpr ValueText kExternalFlashBounceTexts[] = {{0, "Bounce or Off"}, {1, "Direct"}};
// Some names also occur in the main group with another type or other texts. SensorTemperature is
// an SLONG here, so it can hold values below zero, but a USHORT at 0x1007 there. ExternalFlashZoom
// is a URATIONAL here and a USHORT there. ExternalFlashBounce uses its own texts, where 1 means
// "Direct" and 0 covers both bounce and off, while the row of that name in the main group uses
// kOffOn. Pick the array by group, not by tag name.
constexpr TagRow kOlympusFiRows[] = {
    // tag   name                        type                flags  min  max  description  texts
    {0x0000, "FocusInfoVersion",         IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0209, "AutoFocus",                IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x0210, "SceneDetect",              IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0211, "SceneArea",                IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0212, "SceneDetectData",          IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0300, "ZoomStepCount",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0301, "FocusStepCount",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0303, "FocusStepInfinity",        IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0304, "FocusStepNear",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0305, "FocusDistance",            IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x0308, "AFPoint",                  IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x1201, "ExternalFlash",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x1203, "ExternalFlashGuideNumber", IMI_TYPE_SRATIONAL, 0,     0,   0,   nullptr},
    {0x1204, "ExternalFlashBounce",      IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kExternalFlashBounceTexts},
    {0x1205, "ExternalFlashZoom",        IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x1208, "InternalFlash",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x1209, "ManualFlash",              IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x1500, "SensorTemperature",        IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x1600, "ImageStabilization",       IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
};

// OlympusFe1MN
constexpr TagRow kOlympusFe1Rows[] = {
    // tag   name                   type            flags  min  max  description
    {0x0100, "BodyFirmwareVersion", IMI_TYPE_ASCII, 0,     0,   0,   nullptr},
};

// OlympusRiMN
constexpr ValueText kLightSourceTexts[] = {
    {0, "Unknown"},
    {16, "Shade"},
    {17, "Cloudy"},
    {18, "Fine Weather"},
    {20, "Tungsten (incandescent)"},
    {22, "Evening Sunlight"},
    {33, "Daylight Fluorescent (D 5700 - 7100K)"},
    {34, "Day White Fluorescent (N 4600 - 5400K)"},
    {35, "Cool White Fluorescent (W 3900 - 4500K)"},
    {36, "White Fluorescent (WW 3200 - 3700K)"},
    {0x100, "One Touch White Balance"},
    {0x200, "Custom 1-4"},
};
// The rows from 0x1010 to 0x1013 have counterparts exactly 0x1010 higher: SaturationSetting at
// 0x1010 pairs with CMSaturation at 0x2020, and SharpnessSetting at 0x1013 with CMSharpness at
// 0x2023. These are SLONG, as they can be negative. The LightSource texts agree with
// kWhiteBalanceTexts for codes such as 17 and 18 in kind but not in wording, and part ways at
// 0x100, which is "One Touch White Balance" here and "Custom WB 1" there. 36 has a text only here.
constexpr TagRow kOlympusRiRows[] = {
    // tag   name                           type                flags  min  max  description  texts
    {0x0000, "RawInfoVersion",              IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0100, "WB_RBLevelsUsed",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0110, "WB_RBLevelsAuto",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0120, "WB_RBLevelsShade",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0121, "WB_RBLevelsCloudy",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0122, "WB_RBLevelsFineWeather",      IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0123, "WB_RBLevelsTungsten",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0124, "WB_RBLevelsEveningSunlight",  IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0130, "WB_RBLevelsDaylightFluor",    IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0131, "WB_RBLevelsDayWhiteFluor",    IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0132, "WB_RBLevelsCoolWhiteFluor",   IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0133, "WB_RBLevelsWhiteFluorescent", IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0200, "ColorMatrix2",                IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0310, "CoringFilter",                IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0311, "CoringValues",                IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0600, "BlackLevel2",                 IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0601, "YCbCrCoefficients",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0611, "ValidPixelDepth",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0612, "CropLeft",                    IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0613, "CropTop",                     IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0614, "CropWidth",                   IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0615, "CropHeight",                  IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x1000, "LightSource",                 IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kLightSourceTexts},
    {0x1001, "WhiteBalanceComp",            IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x1010, "SaturationSetting",           IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x1011, "HueSetting",                  IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x1012, "ContrastSetting",             IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x1013, "SharpnessSetting",            IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x2000, "CMExposureCompensation",      IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x2001, "CMWhiteBalance",              IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x2002, "CMWhiteBalanceComp",          IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x2010, "CMWhiteBalanceGrayPoint",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x2020, "CMSaturation",                IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x2021, "CMHue",                       IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x2022, "CMContrast",                  IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x2023, "CMSharpness",                 IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
};

} // namespace

// The definitions from here on stand outside the unnamed namespace so that other files can use
// them. A const at namespace scope stays local to its file unless an earlier declaration makes it
// extern, so MakerNoteTagTables.h must be included before them.
const TagRowList kOlympusMnTags{kOlympusMnRows};
// Name and array have to match by hand: each list would accept any of the row arrays, and the
// compiler wouldn't notice a mix-up.
const TagRowList kOlympusCsTags{kOlympusCsRows};
// The list is built from the array alone, with no row count beside it, so rows can be added or
// removed above without a change here.
const TagRowList kOlympusEqTags{kOlympusEqRows};
// Must stay apart from the list that follows: both groups have an id 0x0109, but it names Engine
// in this one and ColorSpace in the next.
const TagRowList kOlympusRdTags{kOlympusRdRows};
// Its array and several of its texts carry the Rd2 prefix or other distinct names because the
// whole file shares one unnamed namespace, where each name can be defined once.
const TagRowList kOlympusRd2Tags{kOlympusRd2Rows};
// In this group's array the green levels follow the red and blue ones at a fixed distance of 0x11:
// WB_RBLevels3000K is 0x0102 and WB_GLevel3000K is 0x0113, up to 7500K at 0x010D and 0x011E. The
// rule ends there, as 0x010E + 0x11 = 0x011F is the general WB_GLevel and not a CWB1 entry.
// CropLeft and CropTop are USHORT, while CropWidth and CropHeight are ULONG, the same as in
// kOlympusRiRows.
const TagRowList kOlympusIpTags{kOlympusIpRows};
// ExternalFlash, InternalFlash and AutoFocus in this group rely on kOffOn from the includes, so a
// change to that shared array reaches them too.
const TagRowList kOlympusFiTags{kOlympusFiRows};
// Its array has a single row, with the body firmware version as ASCII under 0x0100. kOlympusEqRows
// has the same name as a ULONG under 0x0104, so neither the id nor the type carries over.
const TagRowList kOlympusFe1Tags{kOlympusFe1Rows};
// The crop rows 0x0612 to 0x0615 have the same ids, names and types as in the list kOlympusIpTags,
// but others differ: 0x0600 is BlackLevel2 here and BlackLevel there.
const TagRowList kOlympusRiTags{kOlympusRiRows};
