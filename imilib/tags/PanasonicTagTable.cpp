/*
 * Builds two constant lookup tables that turn numeric tags from Panasonic maker notes and raw
 * files into a name, a data type and, for coded values, readable text. Small value-to-text arrays
 * come first, since the rows of the first table name them in their last column; the rows are then
 * wrapped in the two lists at the end. A reading thus goes from tag number to row, and from the
 * stored value through that row's texts to a string. The two lists number their tags
 * independently: 0x0001 is Quality in one and Version in the other, so the right list has to be
 * chosen before a number means anything.
 */
#include "MakerNoteTagTables.h"

#include "ImiVar.h"
#include "MakerNoteLongTexts.h"

namespace {

// PanasonicMN
constexpr ValueText kQualityTexts[] = {
    {2, "High"},
    {3, "Normal"},
    {6, "Very High"},
    {7, "Raw"},
    {9, "Motion Picture"},
};
// Codes 5 and 11 both read "Manual", so the text cannot be turned back into one number. Code that
// must tell them apart has to compare the raw value.
constexpr ValueText kWhiteBalanceTexts[] = {
    {1, "Auto"},
    {2, "Daylight"},
    {3, "Cloudy"},
    {4, "Halogen"},
    {5, "Manual"},
    {8, "Flash"},
    {10, "Black and white"},
    {11, "Manual"},
};
// These are codes, not bit flags: 5 is "Auto, continuous", not a mix of 4 and 1. A value such as 3
// has no entry here.
constexpr ValueText kFocusModeTexts[] = {
    {1, "Auto"},
    {2, "Manual"},
    {4, "Auto, focus button"},
    {5, "Auto, continuous"},
};
// Off is 3 and sits between the two On codes, so neither a test for nonzero nor a threshold tells
// whether stabilization was on.
constexpr ValueText kImageStabilizationTexts[] = {{2, "On, Mode 1"}, {3, "Off"}, {4, "On, Mode 2"}};
// The third key is 0x101, or 257, which does not fit in one byte. Cutting the value to its low
// byte would give 1 and show "On" in place of "Tele-macro".
constexpr ValueText kMacroTexts[] = {{1, "On"}, {2, "Off"}, {0x101, "Tele-macro"}};
// "No" is 2 rather than 0, so the stored value cannot be used as a boolean or share a table keyed
// by 0 and 1.
constexpr ValueText kAudioTexts[] = {{1, "Yes"}, {2, "No"}};
// Numbering starts at 1 for "Off"; a stored 0 matches no entry and does not mean that the effect
// is off.
constexpr ValueText kColorEffectTexts[] = {
    {1, "Off"},
    {2, "Warm"},
    {3, "Cool"},
    {4, "Black and white"},
    {5, "Sepia"},
};
// Here 0 is a real key meaning "Off", unlike the neighbouring tables that start at 1, so zero must
// not be treated as an absent value.
constexpr ValueText kBurstModeTexts[] = {{0, "Off"}, {1, "Low/High quality"}, {2, "Infinite"}};
// Two number ranges live side by side: 0 to 7, and 0x100 upward in steps of 0x10. Both have a low
// and a high, so 1 and 0x100 give "Low" while 2 and 0x120 give "High". Keys must be compared
// whole, because the low byte of 0x100 is 0, which reads "Normal".
constexpr ValueText kContrastTexts[] = {
    {0, "Normal"},
    {1, "Low"},
    {2, "High"},
    {6, "Medium low"},
    {7, "Medium high"},
    {0x100, "Low"},
    {0x110, "Standard"},
    {0x120, "High"},
};
// The code is not the strength; the signed step in brackets is. From weakest to strongest the
// codes run 3, 1, 0, 2, 4, so comparing raw values does not rank the settings.
constexpr ValueText kNoiseReductionTexts[] = {
    {0, "Standard"},
    {1, "Low (-1)"},
    {2, "High (+1)"},
    {3, "Lowest (-2)"},
    {4, "Highest (+2)"},
};
// Codes are not seconds, and they are easy to mix up: a stored 2 means ten seconds, while a
// two-second delay is stored as 3.
constexpr ValueText kSelfTimerTexts[] = {{1, "Off"}, {2, "10s"}, {3, "2s"}};
// The numbers follow the Exif Orientation values, not degrees or quarter turns: 6 is 90 degrees
// clockwise and 8 is 270.
constexpr ValueText kRotationTexts[] = {{1, "Horizontal (normal)"}, {6, "Rotate 90 CW"}, {8, "Rotate 270 CW"}};
// Keys start at 0, so a zero-filled value reads as "Normal".
constexpr ValueText kColorModeTexts[] = {{0, "Normal"}, {1, "Natural"}, {2, "Vivid"}};
// Keys start at 1, so zero has no text, in contrast to the color modes above.
constexpr ValueText kOpticalZoomModeTexts[] = {{1, "Standard"}, {2, "EX optics"}};
// An entry here with code 1 means no converter is in use; the lens kinds begin at 2.
constexpr ValueText kConversionLensTexts[] = {{1, "Off"}, {2, "Wide"}, {3, "Telephoto"}, {4, "Macro"}};
// Keys are 1 and 2, while the similar Pentax location table uses 0 and 1, so the two cannot be
// shared.
constexpr ValueText kWorldTimeLocationTexts[] = {{1, "Home"}, {2, "Destination"}};
// Codes 1 to 4 are the color films and 5 to 7 the black and white ones. "Nature" exists in color
// alone, so adding 4 to a color code does not give its monochrome partner: 3 would become 7,
// "Smooth (B&W)".
constexpr ValueText kFilmModeTexts[] = {
    {1, "Standard (color)"},
    {2, "Dynamic (color)"},
    {3, "Nature (color)"},
    {4, "Smooth (color)"},
    {5, "Standard (B&W)"},
    {6, "Dynamic (B&W)"},
    {7, "Smooth (B&W)"},
};
// Rows are not sorted by tag: the first ten climb from 0x0001 to 0x4449, then the order restarts
// at 0x0002, so a binary search over this array would miss entries. Each tag number occurs once,
// and a new row should keep that so a lookup has one answer. Rows that end before the texts column
// get that member's default. Where the name is just the tag number, the description is "Unknown".
// ShootingMode and SceneMode share one text table, so editing it changes both.
constexpr TagRow kPanasonicMnRows[] = {
    // tag   name                    type                flags  min  max  description  texts
    {0x0001, "Quality",              IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kQualityTexts},
    {0x0004, "0x0004",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x000F, "AFMode",               IMI_TYPE_BYTE,      0,     0,   0,   nullptr},
    {0x0022, "0x0022",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x0023, "WhiteBalanceBias",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0026, "ExifVersion",          IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0027, "0x0027",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x002F, "0x002f",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x0031, "0x0031",               IMI_TYPE_USHORT,    0,     0,   0,   "Unknown"},
    {0x4449, "0x4449",               IMI_TYPE_UNDEFINED, 0,     0,   0,   "Unknown"},
    {0x0002, "FirmwareVersion",      IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0003, "WhiteBalance",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kWhiteBalanceTexts},
    {0x0007, "FocusMode",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kFocusModeTexts},
    {0x001A, "ImageStabilization",   IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kImageStabilizationTexts},
    {0x001C, "Macro",                IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kMacroTexts},
    {0x001F, "ShootingMode",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kPanasonicShootingModeTexts},
    {0x0020, "Audio",                IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kAudioTexts},
    {0x0021, "DataDump",             IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0024, "FlashBias",            IMI_TYPE_SLONG,     0,     0,   0,   nullptr},
    {0x0025, "InternalSerialNumber", IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0028, "ColorEffect",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kColorEffectTexts},
    {0x0029, "TimeSincePowerOn",     IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x002A, "BurstMode",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kBurstModeTexts},
    {0x002B, "SequenceNumber",       IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x002C, "Contrast",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kContrastTexts},
    {0x002D, "NoiseReduction",       IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kNoiseReductionTexts},
    {0x002E, "SelfTimer",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kSelfTimerTexts},
    {0x0030, "Rotation",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kRotationTexts},
    {0x0032, "ColorMode",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kColorModeTexts},
    {0x0033, "BabyAge",              IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0034, "OpticalZoomMode",      IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOpticalZoomModeTexts},
    {0x0035, "ConversionLens",       IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kConversionLensTexts},
    {0x0036, "TravelDay",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x003A, "WorldTimeLocation",    IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kWorldTimeLocationTexts},
    {0x003C, "ProgramISO",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0040, "Saturation",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0041, "Sharpness",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0042, "FilmMode",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kFilmModeTexts},
    {0x0046, "WBAdjustAB",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0047, "WBAdjustGM",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0051, "LensType",             IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0052, "LensSerialNumber",     IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0053, "AccessoryType",        IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0E00, "PrintIM",              IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    // Panasonic's own numbers for these six are 0x8000 to 0x8010.
    {0x8000, "MakerNoteVersion",     IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x8001, "SceneMode",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kPanasonicShootingModeTexts},
    {0x8004, "WBRedLevel",           IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x8005, "WBGreenLevel",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x8006, "WBBlueLevel",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x8010, "BabyAge2",             IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
};

// PanasonicRawMN
constexpr TagRow kPanasonicRawRows[] = {
    // tag   name                type                flags  min  max  description
    {0x0001, "Version",          IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0002, "SensorWidth",      IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0003, "SensorHeight",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0004, "SensorTopBorder",  IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0005, "SensorLeftBorder", IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0006, "ImageHeight",      IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0007, "ImageWidth",       IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0011, "RedBalance",       IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0012, "BlueBalance",      IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0017, "ISOSpeed",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0024, "WBRedLevel",       IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0025, "WBGreenLevel",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0026, "WBBlueLevel",      IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x002E, "PreviewImage",     IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x010F, "Make",             IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0110, "Model",            IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0111, "StripOffsets",     IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0112, "Orientation",      IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0116, "RowsPerStrip",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x0117, "StripByteCounts",  IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x0118, "RawDataOffset",    IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x8769, "ExifTag",          IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x8825, "GPSTag",           IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
};

} // namespace

// The rows are constexpr and so are initialized before any dynamic initialization, which means
// they are ready whenever this list is constructed. The array takes its length from its
// initializers, so adding a row needs no count changed here.
const TagRowList kPanasonicMnTags{kPanasonicMnRows};
// Kept apart from the list above because numbers collide: 0x0024 is WBRedLevel here but FlashBias
// there, where WBRedLevel is 0x8004. Merging the two would make such lookups ambiguous.
const TagRowList kPanasonicRawTags{kPanasonicRawRows};
