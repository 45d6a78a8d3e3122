/*
 * Lists the Fujifilm maker-note tags with their numbers, types and, for enumerated values, the
 * texts that explain each code. The text lists come first because the row table refers to them;
 * the table is then wrapped in the one object that other files can see. Lists and rows sit in an
 * unnamed namespace, so names such as kSharpnessTexts can be reused by other makers' files with
 * different codes.
 */
#include "MakerNoteTagTables.h"

#include "ImiVar.h"
#include "MakerNoteLongTexts.h"
#include "MakerNoteValueTexts.h"

namespace {

// FujifilmMN
constexpr ValueText kSharpnessTexts[] = {
    {1, "Soft mode 1"},
    {2, "Soft mode 2"},
    {3, "Normal"},
    {4, "Hard mode 1"},
    {5, "Hard mode 2"},
};
// Codes are sparse and must be matched in full: 0x300, 0x301 and 0x302 share a high byte but name
// three kinds of fluorescent light.
constexpr ValueText kWhiteBalanceTexts[] = {
    {0, "Auto"},
    {0x100, "Daylight"},
    {0x200, "Cloudy"},
    {0x300, "Fluorescent (daylight)"},
    {0x301, "Fluorescent (warm white)"},
    {0x302, "Fluorescent (cool white)"},
    {0x400, "Incandescent"},
    {0xD98, "Custom"},
};
// Agrees with kToneTexts on the first three codes, but only colour has 0x300, so the two lists
// can't be merged.
constexpr ValueText kColorTexts[] = {{0, "Normal"}, {0x100, "High"}, {0x200, "Low"}, {0x300, "None (black & white)"}};
constexpr ValueText kToneTexts[] = {{0, "Normal"}, {0x100, "High"}, {0x200, "Low"}};
// Here 0 is Auto and 2 is Off, so the shared kOffOn list would mislabel both 0 and 2.
constexpr ValueText kFlashModeTexts[] = {{0, "Auto"}, {1, "On"}, {2, "Off"}, {3, "Red-eye reduction"}};
constexpr ValueText kContinuousTexts[] = {{0, "Off"}, {1, "On"}, {2, "No flash & flash"}};
// Each code is stored beside its text, so position means nothing: 48 is the third entry.
constexpr ValueText kFinePixColorTexts[] = {{0, "Standard"}, {16, "Chrome"}, {48, "Black & white"}};
constexpr ValueText kDynamicRangeTexts[] = {{1, "Standard"}, {3, "Wide"}};
// The digit after F equals the code's high byte: 0x300 >> 8 is 3, giving F3.
constexpr ValueText kFilmModeTexts[] = {
    {0, "F0/Standard"},
    {0x100, "F1/Studio portrait"},
    {0x200, "F2/Fujichrome"},
    {0x300, "F3/Studio portrait Ex"},
    {0x400, "F4/Velvia"},
};
// 0x8000 is 32768, which fits the unsigned 16-bit type of its row but would turn negative in a
// signed one.
constexpr ValueText kDynamicRangeSettingTexts[] = {
    {0, "Auto (100-400%)"},
    {1, "Raw"},
    {0x100, "Standard (100%)"},
    {0x200, "Wide mode 1 (230%)"},
    {0x201, "Wide mode 2 (400%)"},
    {0x8000, "Film simulation mode"},
};
// Rows that end after the description leave the texts member at its default, which suits free
// numbers and strings such as SequenceNumber and SerialNumber.
constexpr TagRow kFujifilmMnRows[] = {
    // tag   name                       type                flags  min  max  description  texts
    {0x0000, "Version",                 IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x0010, "SerialNumber",            IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x1000, "Quality",                 IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x1001, "Sharpness",               IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kSharpnessTexts},
    {0x1002, "WhiteBalance",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kWhiteBalanceTexts},
    {0x1003, "Color",                   IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kColorTexts},
    {0x1004, "Tone",                    IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kToneTexts},
    {0x1010, "FlashMode",               IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kFlashModeTexts},
    {0x1011, "FlashStrength",           IMI_TYPE_SRATIONAL, 0,     0,   0,   nullptr},
    {0x1020, "Macro",                   IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x1021, "FocusMode",               IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kAutoManual},
    {0x1030, "SlowSync",                IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x1031, "PictureMode",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kFujifilmPictureModeTexts},
    {0x1100, "Continuous",              IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kContinuousTexts},
    {0x1101, "SequenceNumber",          IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x1210, "FinePixColor",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kFinePixColorTexts},
    {0x1300, "BlurWarning",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x1301, "FocusWarning",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x1302, "ExposureWarning",         IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kOffOn},
    {0x1400, "DynamicRange",            IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kDynamicRangeTexts},
    {0x1401, "FilmMode",                IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kFilmModeTexts},
    {0x1402, "DynamicRangeSetting",     IMI_TYPE_USHORT,    0,     0,   0,   nullptr,     kDynamicRangeSettingTexts},
    {0x1403, "DevelopmentDynamicRange", IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
    {0x1404, "MinFocalLength",          IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x1405, "MaxFocalLength",          IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x1406, "MaxApertureAtMinFocal",   IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x1407, "MaxApertureAtMaxFocal",   IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x8000, "FileSource",              IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x8002, "OrderNumber",             IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x8003, "FrameNumber",             IMI_TYPE_USHORT,    0,     0,   0,   nullptr},
};

} // namespace

// A const object at namespace scope has internal linkage by default; the extern declaration in the
// included MakerNoteTagTables.h is what lets other files link to this one.
const TagRowList kFujifilmMnTags{kFujifilmMnRows};
