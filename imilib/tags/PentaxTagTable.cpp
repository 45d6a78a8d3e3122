/*
 * Builds the constant table that maps Pentax maker-note tag numbers to names, data types and, for
 * coded values, readable texts. The local value-to-text arrays come first because the rows refer
 * to them; longer or shared ones, such as the city and lens tables, come from the included
 * headers. A lookup goes from the tag to its row, then from the stored value to the text with the
 * same key. Most keys are a single stored number, but LensType joins two bytes into one key, and
 * some keys need all four bytes of a 32-bit number. The finished rows are wrapped in one list at
 * the end.
 */
#include "MakerNoteTagTables.h"

#include "ImiVar.h"
#include "MakerNoteLongTexts.h"
#include "MakerNoteValueTexts.h"

namespace {

// Texts several of the subgroups below share.
constexpr ValueText kLowNormalHigh[] = {
    {0, "Low"},
    {1, "Normal"},
    {2, "High"},
    {3, "Med Low"},
    {4, "Med High"},
    {5, "Very Low"},
    {6, "Very High"},
};

// PentaxMN
constexpr ValueText kModeTexts[] = {{0, "Auto"}, {1, "Night-Scene"}, {2, "Manual"}};
// The Panasonic tables use this same name with other contents. Both sit in unnamed namespaces, so
// each file sees its own array; moving either into a shared header would make them clash.
constexpr ValueText kQualityTexts[] = {
    {0, "Good"},
    {1, "Better"},
    {2, "Best"},
    {3, "TIFF"},
    {4, "RAW"},
    {5, "Premium"},
};
// Codes do not grow with the picture: 10 is 3264x2448 but 19 is 320x240. Codes 8, 22 and 25 each
// stand for two possible sizes, so the text is for display and cannot supply exact dimensions.
constexpr ValueText kSizeTexts[] = {
    {0, "640x480"},
    {1, "FulL"},
    {2, "1024x768"},
    {3, "1280x960"},
    {4, "1600x1200"},
    {5, "2048x1536"},
    {8, "2560x1920 or 2304x1728"},
    {9, "3072x2304"},
    {10, "3264x2448"},
    {19, "320x240"},
    {20, "2288x1712"},
    {21, "2592x1944"},
    {22, "2304x1728 or 2592x1944"},
    {23, "3056x2296"},
    {25, "2816x2212 or 2816x2112"},
    {27, "3648x2736"},
};
// Every entry that reads "Fired" or "On" has 0x100 set, and the three without it read "Off" or
// "Did not fire". The low byte alone is not enough: 3 and 0x103 are both automatic with red-eye
// reduction, but the flash fired just in the second. Match the full 16-bit value.
constexpr ValueText kFlashTexts[] = {
    {0, "Auto, Did not fire"},
    {1, "Off"},
    {3, "Auto, Did not fire, Red-eye reduction"},
    {0x100, "Auto, Fired"},
    {0x102, "On"},
    {0x103, "Auto, Fired, Red-eye reduction"},
    {0x104, "On, Red-eye reduction"},
    {0x105, "On, Wireless"},
    {0x108, "On, Soft"},
    {0x109, "On, Slow-sync"},
    {0x10A, "On, Slow-sync, Red-eye reduction"},
    {0x10B, "On, Trailing-curtain Sync"},
};
// The codes jump from 5 to 16, where the two AF entries begin, so this array cannot be indexed by
// the stored value; the key has to be searched for.
constexpr ValueText kFocusTexts[] = {
    {0, "Normal"},
    {1, "Macro"},
    {2, "Infinity"},
    {3, "Manual"},
    {5, "Pan Focus"},
    {16, "AF-S"},
    {17, "AF-C"},
};
// The two special choices use the top of the 16-bit range, 65535 and 65534. The value must stay
// unsigned: read as a signed short they become -1 and -2 and match nothing. They also come before
// 1, so the keys are not in ascending order.
constexpr ValueText kAFPointTexts[] = {
    {0xFFFF, "Auto"},
    {0xFFFE, "Fixed Center"},
    {1, "Upper-left"},
    {2, "Top"},
    {3, "Upper-right"},
    {4, "Left"},
    {5, "Mid-left"},
    {6, "Center"},
    {7, "Mid-right"},
    {8, "Right"},
    {9, "Lower-left"},
    {10, "Bottom"},
    {11, "Lower-right"},
};
// Keys run from 0 without gaps, and zero is a real mode, not a missing value.
constexpr ValueText kMeteringModeTexts[] = {{0, "Multi Segment"}, {1, "Center Weighted"}, {2, "Spot"}};
// The last two keys are special values at the top of the unsigned 16-bit range. They differ in
// meaning from the same keys in the mode table below, where 0xFFFE is a preset.
constexpr ValueText kWhiteBallanceTexts[] = {
    {0, "Auto"},
    {1, "Daylight"},
    {2, "Shade"},
    {3, "Fluorescent"},
    {4, "Tungsten"},
    {5, "Manual"},
    {6, "DaylightFluorescent"},
    {7, "DaywhiteFluorescent"},
    {8, "WhiteFluorescent"},
    {9, "Flash"},
    {10, "Cloudy"},
    {0xFFFE, "Unknown"},
    {0xFFFF, "User Selected"},
};
// Looks like the table above with "Auto" added, but the numbering is not the same: flash is 3 here
// and 9 there, where 3 means "Fluorescent". Daylight, shade, tungsten and cloudy do agree, which
// makes the difference easy to miss. Keep the two tables separate.
constexpr ValueText kWhiteBallanceModeTexts[] = {
    {1, "Auto (Daylight)"},
    {2, "Auto (Shade)"},
    {3, "Auto (Flash)"},
    {4, "Auto (Tungsten)"},
    {7, "Auto (DaywhiteFluorescent)"},
    {8, "Auto (WhiteFluorescent)"},
    {10, "Auto (Cloudy)"},
    {0xFFFF, "User-Selected"},
    {0xFFFE, "Preset (Fireworks?)"},
};
// Uses the same code layout as kLowNormalHigh, with soft and hard in place of low and high. From
// softest to hardest the codes run 5, 0, 3, 1, 4, 2, 6, so a larger number does not mean a sharper
// picture.
constexpr ValueText kSharpnessTexts[] = {
    {0, "Soft"},
    {1, "Normal"},
    {2, "Hard"},
    {3, "Med Soft"},
    {4, "Med Hard"},
    {5, "Very Soft"},
    {6, "Very Hard"},
};
// This says which of two places applies, not which city; the cities are in the Hometown and
// Destination rows, which use the city table.
constexpr ValueText kLocationTexts[] = {{0, "Home town"}, {1, "Destination"}};
// Seen as four bytes with the highest first, each nonzero key sets a single byte: 0x2000000 is 02
// 00 00 00, 0x10000 is 00 01 00 00, 0x200 is 00 00 02 00. Byte order therefore matters: reversing
// the bytes of 1, "Multiple Exposure", gives 0x1000000, "Continuous". A value with two bytes set,
// such as 0x1010000, has no entry.
constexpr ValueText kDriveModeTexts[] = {
    {0, "Single-frame"},
    {0x1000000, "Continuous"},
    {0x2000000, "Continuous (Hi)"},
    {0x3000000, "Burst"},
    {0x10000, "Self-timer (12 sec)"},
    {0x20000, "Self-timer (2 sec)"},
    {0x100, "Remote Control (3 sec)"},
    {0x200, "Remote Control"},
    {1, "Multiple Exposure"},
};
// Keys use different ends of a 32-bit number: 4 is in the lowest byte, while 0x2000000 and
// 0x4000000 are in the highest. Swapping the byte order would turn 4, "Digital Filter", into
// 0x4000000, "Color Filter".
constexpr ValueText kImageProcessingTexts[] = {
    {0, "Unprocessed"},
    {4, "Digital Filter"},
    {0x2000000, "Cropped"},
    {0x4000000, "Color Filter"},
};
// The numbering is not that of the Exif ColorSpace tag, where 1 means sRGB; here 1 is Adobe RGB
// and sRGB is 0.
constexpr ValueText kColorSpaceTexts[] = {{0, "sRGB"}, {1, "Adobe RGB"}};
// Zero is "Natural", so an all-zero value still produces a text.
constexpr ValueText kImageToneTexts[] = {
    {0, "Natural"},
    {1, "Bright"},
    {2, "Portrait"},
    {3, "Landscape"},
    {4, "Vibrant"},
    {5, "Monochrome"},
};
// "On" is 0x1000000, the bytes 01 00 00 00 with the highest first, not plain 1. That is why the
// common off/on texts used by other rows are not used for this tag.
constexpr ValueText kDynamicRangeExpansionTexts[] = {{0, "Off"}, {0x1000000, "On"}};
// Unlike the sharpness and contrast codes, these rise with strength, from 0 for off to 3 for
// strong.
constexpr ValueText kHighISONoiseReductionTexts[] = {{0, "Off"}, {1, "Weakest"}, {2, "Weak"}, {3, "Strong"}};
// Rows are mostly in tag order, but 0x0032 follows 0x0034, so a search must not rely on sorting.
// LensType alone fills the packed column: bytes 3 and 44 give 3 * 256 + 44 = 812, and two bytes
// reach at most 65535. Without that setting its text keys would not fit the single bytes.
// PictureMode, DriveMode, ImageProcessing and DynamicRangeExpansion have texts although their type
// is UNDEFINED, which in Exif means raw bytes, so a number has to be formed from those bytes
// before a text can match.
constexpr TagRow kPentaxMnRows[] = {
    // tag   name                         type                flags  min  max  description  texts                 packed
    {0x0000, "Version",                   IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0001, "Mode",                      IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kModeTexts},
    {0x0002, "PreviewResolution",         IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0003, "PreviewLength",             IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0004, "PreviewOffset",             IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0005, "ModelID",                   IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kPentaxModelIdTexts},
    {0x0006, "Date",                      IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0007, "Time",                      IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0008, "Quality",                   IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kQualityTexts},
    {0x0009, "Size",                      IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kSizeTexts},
    {0x000C, "Flash",                     IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kFlashTexts},
    {0x000D, "Focus",                     IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kFocusTexts},
    {0x000E, "AFPoint",                   IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kAFPointTexts},
    {0x0012, "ExposureTime",              IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0013, "FNumber",                   IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0014, "ISO",                       IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kPentaxIsoTexts},
    {0x0016, "ExposureCompensation",      IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0017, "MeteringMode",              IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kMeteringModeTexts},
    {0x0018, "AutoBracketing",            IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0019, "WhiteBallance",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kWhiteBallanceTexts},
    {0x001A, "WhiteBallanceMode",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kWhiteBallanceModeTexts},
    {0x001D, "FocalLength",               IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x001F, "Saturation",                IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kLowNormalHigh},
    {0x0020, "Contrast",                  IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kLowNormalHigh},
    {0x0021, "Sharpness",                 IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kSharpnessTexts},
    {0x0022, "Location",                  IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kLocationTexts},
    {0x0023, "Hometown",                  IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kPentaxCityTexts},
    {0x0024, "Destination",               IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kPentaxCityTexts},
    {0x0025, "HometownDST",               IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kNoYes},
    {0x0026, "DestinationDST",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kNoYes},
    {0x0027, "DSPFirmwareVersion",        IMI_TYPE_BYTE,      0,     0,   0,   nullptr},
    {0x0028, "CPUFirmwareVersion",        IMI_TYPE_BYTE,      0,     0,   0,   nullptr},
    {0x0029, "Frame number",              IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x002D, "EffectiveLV",               IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0033, "PictureMode",               IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr,     kPentaxPictureModeTexts},
    {0x0034, "DriveMode",                 IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr,     kDriveModeTexts},
    {0x0032, "ImageProcessing",           IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr,     kImageProcessingTexts},
    {0x0037, "ColorSpace",                IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kColorSpaceTexts},
    {0x003E, "PreviewImageBorders",       IMI_TYPE_BYTE,      0,     0,   0,   nullptr},
    // Lens group times 256 plus lens number: the first two bytes make the key.
    {0x003F, "LensType",                  IMI_TYPE_BYTE,      0,     0,   0,   nullptr,     kPentaxLensTypeTexts, kTwoPackedElements},
    {0x0040, "SensitivityAdjust",         IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0041, "DigitalFilter",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x0047, "Temperature",               IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0048, "AELock",                    IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x0049, "NoiseReduction",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x004D, "FlashExposureCompensation", IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x004F, "ImageTone",                 IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kImageToneTexts},
    {0x0050, "ColorTemperature",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x005C, "ShakeReduction",            IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x005D, "ShutterCount",              IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0069, "DynamicRangeExpansion",     IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr,     kDynamicRangeExpansionTexts},
    {0x0071, "HighISONoiseReduction",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kHighISONoiseReductionTexts},
    {0x0200, "BlackPoint",                IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0201, "WhitePoint",                IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0205, "ShotInfo",                  IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0206, "AEInfo",                    IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0207, "LensInfo",                  IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0208, "FlashInfo",                 IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0209, "AEMeteringSegments",        IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x020A, "FlashADump",                IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x020B, "FlashBDump",                IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x020D, "WB_RGGBLevelsDaylight",     IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x020E, "WB_RGGBLevelsShade",        IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x020F, "WB_RGGBLevelsCloudy",       IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0210, "WB_RGGBLevelsTungsten",     IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0211, "WB_RGGBLevelsFluorescentD", IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0212, "WB_RGGBLevelsFluorescentN", IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0213, "WB_RGGBLevelsFluorescentW", IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0214, "WB_RGGBLevelsFlash",        IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0215, "CameraInfo",                IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0216, "BatteryInfo",               IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x021F, "AFInfo",                    IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0222, "ColorInfo",                 IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
};

} // namespace

// The list is built from the array itself, whose length follows from its initializers, so a row
// added above needs no change here. Being constexpr, the rows are initialized before any dynamic
// initialization and are ready when this object is constructed.
const TagRowList kPentaxMnTags{kPentaxMnRows};
