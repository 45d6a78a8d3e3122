#include "MakerNoteTagTables.h"

#include "ImiVar.h"
#include "MakerNoteLongTexts.h"
#include "TagsRegistryServer.h"

namespace {

void AddPanasonicMnTags(CTagsRegistryServer& r)
{
    CTagsRegNodeEnum* e = nullptr;
    //               tag     name                    type                flags min max description
    e = r.AddEnumTag(0x0001, "Quality",              IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(2, "High");
    e->AddEnumValue(3, "Normal");
    e->AddEnumValue(6, "Very High");
    e->AddEnumValue(7, "Raw");
    e->AddEnumValue(9, "Motion Picture");
    r.AddTag(        0x0004, "0x0004",               IMI_TYPE_USHORT,    0,    0,  0,  "Unknown");
    r.AddTag(        0x000F, "AFMode",               IMI_TYPE_BYTE,      0,    0,  0,  nullptr);
    r.AddTag(        0x0022, "0x0022",               IMI_TYPE_USHORT,    0,    0,  0,  "Unknown");
    r.AddTag(        0x0023, "WhiteBalanceBias",     IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0026, "ExifVersion",          IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0027, "0x0027",               IMI_TYPE_USHORT,    0,    0,  0,  "Unknown");
    r.AddTag(        0x002F, "0x002f",               IMI_TYPE_USHORT,    0,    0,  0,  "Unknown");
    r.AddTag(        0x0031, "0x0031",               IMI_TYPE_USHORT,    0,    0,  0,  "Unknown");
    r.AddTag(        0x4449, "0x4449",               IMI_TYPE_UNDEFINED, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0002, "FirmwareVersion",      IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x0003, "WhiteBalance",         IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Auto");
    e->AddEnumValue(2, "Daylight");
    e->AddEnumValue(3, "Cloudy");
    e->AddEnumValue(4, "Halogen");
    e->AddEnumValue(5, "Manual");
    e->AddEnumValue(8, "Flash");
    e->AddEnumValue(10, "Black and white");
    e->AddEnumValue(11, "Manual");
    e = r.AddEnumTag(0x0007, "FocusMode",            IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Auto");
    e->AddEnumValue(2, "Manual");
    e->AddEnumValue(4, "Auto, focus button");
    e->AddEnumValue(5, "Auto, continuous");
    e = r.AddEnumTag(0x001A, "ImageStabilization",   IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(2, "On, Mode 1");
    e->AddEnumValue(3, "Off");
    e->AddEnumValue(4, "On, Mode 2");
    e = r.AddEnumTag(0x001C, "Macro",                IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "On");
    e->AddEnumValue(2, "Off");
    e->AddEnumValue(0x101, "Tele-macro");
    e = r.AddEnumTag(0x001F, "ShootingMode",         IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    AddValueTexts(e, kPanasonicShootingModeTexts);
    e = r.AddEnumTag(0x0020, "Audio",                IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Yes");
    e->AddEnumValue(2, "No");
    r.AddTag(        0x0021, "DataDump",             IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0024, "FlashBias",            IMI_TYPE_SLONG,     0,    0,  0,  nullptr);
    r.AddTag(        0x0025, "InternalSerialNumber", IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x0028, "ColorEffect",          IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Off");
    e->AddEnumValue(2, "Warm");
    e->AddEnumValue(3, "Cool");
    e->AddEnumValue(4, "Black and white");
    e->AddEnumValue(5, "Sepia");
    r.AddTag(        0x0029, "TimeSincePowerOn",     IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x002A, "BurstMode",            IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Off");
    e->AddEnumValue(1, "Low/High quality");
    e->AddEnumValue(2, "Infinite");
    r.AddTag(        0x002B, "SequenceNumber",       IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x002C, "Contrast",             IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Normal");
    e->AddEnumValue(1, "Low");
    e->AddEnumValue(2, "High");
    e->AddEnumValue(6, "Medium low");
    e->AddEnumValue(7, "Medium high");
    e->AddEnumValue(0x100, "Low");
    e->AddEnumValue(0x110, "Standard");
    e->AddEnumValue(0x120, "High");
    e = r.AddEnumTag(0x002D, "NoiseReduction",       IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Standard");
    e->AddEnumValue(1, "Low (-1)");
    e->AddEnumValue(2, "High (+1)");
    e->AddEnumValue(3, "Lowest (-2)");
    e->AddEnumValue(4, "Highest (+2)");
    e = r.AddEnumTag(0x002E, "SelfTimer",            IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Off");
    e->AddEnumValue(2, "10s");
    e->AddEnumValue(3, "2s");
    e = r.AddEnumTag(0x0030, "Rotation",             IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Horizontal (normal)");
    e->AddEnumValue(6, "Rotate 90 CW");
    e->AddEnumValue(8, "Rotate 270 CW");
    e = r.AddEnumTag(0x0032, "ColorMode",            IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Normal");
    e->AddEnumValue(1, "Natural");
    e->AddEnumValue(2, "Vivid");
    r.AddTag(        0x0033, "BabyAge",              IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x0034, "OpticalZoomMode",      IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Standard");
    e->AddEnumValue(2, "EX optics");
    e = r.AddEnumTag(0x0035, "ConversionLens",       IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Off");
    e->AddEnumValue(2, "Wide");
    e->AddEnumValue(3, "Telephoto");
    e->AddEnumValue(4, "Macro");
    r.AddTag(        0x0036, "TravelDay",            IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x003A, "WorldTimeLocation",    IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Home");
    e->AddEnumValue(2, "Destination");
    r.AddTag(        0x003C, "ProgramISO",           IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0040, "Saturation",           IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0041, "Sharpness",            IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x0042, "FilmMode",             IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Standard (color)");
    e->AddEnumValue(2, "Dynamic (color)");
    e->AddEnumValue(3, "Nature (color)");
    e->AddEnumValue(4, "Smooth (color)");
    e->AddEnumValue(5, "Standard (B&W)");
    e->AddEnumValue(6, "Dynamic (B&W)");
    e->AddEnumValue(7, "Smooth (B&W)");
    r.AddTag(        0x0046, "WBAdjustAB",           IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0047, "WBAdjustGM",           IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0051, "LensType",             IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0052, "LensSerialNumber",     IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0053, "AccessoryType",        IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0E00, "PrintIM",              IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    // Panasonic's own numbers for these six are 0x8000 to 0x8010.
    r.AddTag(        0x8000, "MakerNoteVersion",     IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x8001, "SceneMode",            IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    AddValueTexts(e, kPanasonicShootingModeTexts);
    r.AddTag(        0x8004, "WBRedLevel",           IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x8005, "WBGreenLevel",         IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x8006, "WBBlueLevel",          IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x8010, "BabyAge2",             IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
}

void AddPanasonicRawTags(CTagsRegistryServer& r)
{
    //       tag     name                type                flags min max description
    r.AddTag(0x0001, "Version",          IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(0x0002, "SensorWidth",      IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x0003, "SensorHeight",     IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x0004, "SensorTopBorder",  IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x0005, "SensorLeftBorder", IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x0006, "ImageHeight",      IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x0007, "ImageWidth",       IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x0011, "RedBalance",       IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x0012, "BlueBalance",      IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x0017, "ISOSpeed",         IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x0024, "WBRedLevel",       IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x0025, "WBGreenLevel",     IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x0026, "WBBlueLevel",      IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x002E, "PreviewImage",     IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(0x010F, "Make",             IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(0x0110, "Model",            IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(0x0111, "StripOffsets",     IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    r.AddTag(0x0112, "Orientation",      IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x0116, "RowsPerStrip",     IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x0117, "StripByteCounts",  IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    r.AddTag(0x0118, "RawDataOffset",    IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    r.AddTag(0x8769, "ExifTag",          IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    r.AddTag(0x8825, "GPSTag",           IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
}

} // namespace

void AddPanasonicSubgroups(CTagsRegistryServer& r)
{
    AddMakerNoteSubgroup(r, 46, "PanasonicMN", AddPanasonicMnTags);
    AddMakerNoteSubgroup(r, 47, "PanasonicRawMN", AddPanasonicRawTags);
}
