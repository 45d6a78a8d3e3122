#include "MakerNoteTagTables.h"

#include "ImiVar.h"
#include "MakerNoteLongTexts.h"
#include "TagsRegistryServer.h"

namespace {

void AddCanonMnTags(CTagsRegistryServer& r)
{
    CTagsRegNodeEnum* e = nullptr;
    //               tag     name                  type                flags min max description
    r.AddTag(        0x0000, "0x0000",             IMI_TYPE_USHORT,    0,    0,  0,  "Unknown");
    r.AddTag(        0x0001, "CameraSettings",     IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0002, "FocalLength",        IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0003, "FlashInfo",          IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0004, "ShotInfo",           IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0005, "Panorama",           IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0006, "ImageType",          IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0007, "FirmwareVersion",    IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0008, "FileNumber",         IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    r.AddTag(        0x0009, "OwnerName",          IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x000A, "CanonColorInfoD30",  IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x000C, "SerialNumber",       IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    r.AddTag(        0x000D, "LensInfo1D",         IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x000E, "FileLength",         IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    r.AddTag(        0x000F, "CustomFunctions10D", IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x00B5, "0x00b5",             IMI_TYPE_USHORT,    0,    0,  0,  "Unknown");
    r.AddTag(        0x00C0, "0x00c0",             IMI_TYPE_USHORT,    0,    0,  0,  "Unknown");
    r.AddTag(        0x00C1, "0x00c1",             IMI_TYPE_USHORT,    0,    0,  0,  "Unknown");
    e = r.AddEnumTag(0x0010, "ModelID",            IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    AddValueTexts(e, kCanonModelIdTexts);
    r.AddTag(        0x0012, "PictureInfo",        IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0090, "CustomFunctions",    IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0093, "FileInfo",           IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0095, "LensType",           IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x00A0, "CanonColorInfo",     IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x00A9, "WhiteBalanceTable",  IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x00AE, "ColorTemperature",   IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x00B6, "PreviewImageInfo",   IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
}

void AddCanonCsTags(CTagsRegistryServer& r)
{
    CTagsRegNodeEnum* e = nullptr;
    //               tag     name                  type             flags min max description
    r.AddTag(        0x0006, "0x0006",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0008, "0x0008",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0009, "0x0009",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0015, "0x0015",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0018, "0x0018",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0019, "0x0019",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x001E, "0x001e",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x001F, "0x001f",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0026, "0x0026",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0027, "0x0027",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0029, "0x0029",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0017, "Lens",               IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(        0x001A, "MaxAperture",        IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(        0x001B, "MinAperture",        IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x0001, "Macro",              IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(1, "On");
    e->AddEnumValue(2, "Off");
    r.AddTag(        0x0002, "Selftimer",          IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x0003, "Quality",            IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Economy");
    e->AddEnumValue(2, "Normal");
    e->AddEnumValue(3, "Fine");
    e->AddEnumValue(4, "RAW");
    e->AddEnumValue(5, "Superfine");
    e = r.AddEnumTag(0x0004, "FlashMode",          IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Off");
    e->AddEnumValue(1, "Auto");
    e->AddEnumValue(2, "On");
    e->AddEnumValue(3, "Red-eye");
    e->AddEnumValue(4, "Slow sync");
    e->AddEnumValue(5, "Auto + red-eye");
    e->AddEnumValue(6, "On + red-eye");
    e->AddEnumValue(16, "External");
    e = r.AddEnumTag(0x0005, "DriveMode",          IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Single / timer");
    e->AddEnumValue(1, "Continuous");
    e->AddEnumValue(2, "Movie");
    e->AddEnumValue(3, "Continuous, speed priority");
    e->AddEnumValue(4, "Continuous, low");
    e->AddEnumValue(5, "Continuous, high");
    e = r.AddEnumTag(0x0007, "FocusMode",          IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "One shot AF");
    e->AddEnumValue(1, "AI servo AF");
    e->AddEnumValue(2, "AI focus AF");
    e->AddEnumValue(3, "Manual focus");
    e->AddEnumValue(4, "Single");
    e->AddEnumValue(5, "Continuous");
    e->AddEnumValue(6, "Manual focus");
    e->AddEnumValue(16, "Pan focus");
    e = r.AddEnumTag(0x000A, "ImageSize",          IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Large");
    e->AddEnumValue(1, "Medium");
    e->AddEnumValue(2, "Small");
    e->AddEnumValue(5, "Medium 1");
    e->AddEnumValue(6, "Medium 2");
    e->AddEnumValue(7, "Medium 3");
    e = r.AddEnumTag(0x000B, "EasyMode",           IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    AddValueTexts(e, kCanonEasyModeTexts);
    e = r.AddEnumTag(0x000C, "DigitalZoom",        IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "None");
    e->AddEnumValue(1, "2x");
    e->AddEnumValue(2, "4x");
    e->AddEnumValue(3, "Other");
    e = r.AddEnumTag(0x000D, "Contrast",           IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0xFFFF, "Low");
    e->AddEnumValue(0, "Normal");
    e->AddEnumValue(1, "High");
    e = r.AddEnumTag(0x000E, "Saturation",         IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0xFFFF, "Low");
    e->AddEnumValue(0, "Normal");
    e->AddEnumValue(1, "High");
    e = r.AddEnumTag(0x000F, "Sharpness",          IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0xFFFF, "Low");
    e->AddEnumValue(0, "Normal");
    e->AddEnumValue(1, "High");
    e = r.AddEnumTag(0x0010, "ISOSpeed",           IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "n/a");
    e->AddEnumValue(14, "Auto High");
    e->AddEnumValue(15, "Auto");
    e->AddEnumValue(16, "50");
    e->AddEnumValue(17, "100");
    e->AddEnumValue(18, "200");
    e->AddEnumValue(19, "400");
    e->AddEnumValue(20, "800");
    e->AddEnumValue(0x4050, "80");
    e->AddEnumValue(0x4064, "100");
    e->AddEnumValue(0x40C8, "200");
    e->AddEnumValue(0x4190, "400");
    e->AddEnumValue(0x4320, "800");
    e->AddEnumValue(0x4640, "1600");
    e->AddEnumValue(0x4C80, "3200");
    e = r.AddEnumTag(0x0011, "MeteringMode",       IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Default");
    e->AddEnumValue(1, "Spot");
    e->AddEnumValue(2, "Average");
    e->AddEnumValue(3, "Evaluative");
    e->AddEnumValue(4, "Partial");
    e->AddEnumValue(5, "Center weighted");
    e = r.AddEnumTag(0x0012, "FocusType",          IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Manual");
    e->AddEnumValue(1, "Auto");
    e->AddEnumValue(2, "Not known");
    e->AddEnumValue(3, "Macro");
    e->AddEnumValue(4, "Very close");
    e->AddEnumValue(5, "Close");
    e->AddEnumValue(6, "Middle range");
    e->AddEnumValue(7, "Far range");
    e->AddEnumValue(8, "Pan focus");
    e->AddEnumValue(9, "Super macro");
    e->AddEnumValue(10, "Infinity");
    e = r.AddEnumTag(0x0013, "AFPoint",            IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0x2005, "Manual AF point selection");
    e->AddEnumValue(0x3000, "None (MF)");
    e->AddEnumValue(0x3001, "Auto-selected");
    e->AddEnumValue(0x3002, "Right");
    e->AddEnumValue(0x3003, "Center");
    e->AddEnumValue(0x3004, "Left");
    e->AddEnumValue(0x4001, "Auto AF point selection");
    e = r.AddEnumTag(0x0014, "ExposureProgram",    IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Easy shooting (Auto)");
    e->AddEnumValue(1, "Program (P)");
    e->AddEnumValue(2, "Shutter priority (Tv)");
    e->AddEnumValue(3, "Aperture priority (Av)");
    e->AddEnumValue(4, "Manual (M)");
    e->AddEnumValue(5, "A-DEP");
    e->AddEnumValue(6, "M-DEP");
    e = r.AddEnumTag(0x0016, "LensType",           IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    AddValueTexts(e, kCanonLensTypeTexts);
    e = r.AddEnumTag(0x001C, "FlashActivity",      IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Did not fire");
    e->AddEnumValue(1, "Fired");
    e = r.AddEnumTag(0x001D, "FlashDetails",       IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0x4000, "External flash");
    e->AddEnumValue(0x2000, "Internal flash");
    e->AddEnumValue(1, "Manual");
    e->AddEnumValue(2, "TTL");
    e->AddEnumValue(4, "A-TTL");
    e->AddEnumValue(8, "E-TTL");
    e->AddEnumValue(16, "FP sync enabled");
    e->AddEnumValue(128, "2nd-curtain sync used");
    e->AddEnumValue(0x800, "FP sync used");
    e = r.AddEnumTag(0x0020, "FocusContinuous",    IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Single");
    e->AddEnumValue(1, "Continuous");
    e = r.AddEnumTag(0x0021, "AESetting",          IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Normal AE");
    e->AddEnumValue(1, "Exposure compensation");
    e->AddEnumValue(2, "AE lock");
    e->AddEnumValue(3, "AE lock + exposure compensation");
    e->AddEnumValue(4, "No AE");
    e = r.AddEnumTag(0x0022, "ImageStabilization", IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Off");
    e->AddEnumValue(1, "On");
    e->AddEnumValue(2, "On, shot only");
    r.AddTag(        0x0023, "DisplayAperture",    IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(        0x0024, "ZoomSourceWidth",    IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(        0x0025, "ZoomTargetWidth",    IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x0028, "PhotoEffect",        IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Off");
    e->AddEnumValue(1, "Vivid");
    e->AddEnumValue(2, "Neutral");
    e->AddEnumValue(3, "Smooth");
    e->AddEnumValue(4, "Sepia");
    e->AddEnumValue(5, "B&W");
    e->AddEnumValue(6, "Custom");
    e->AddEnumValue(100, "My color data");
    r.AddTag(        0x002A, "ColorTone",          IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
}

void AddCanonSiTags(CTagsRegistryServer& r)
{
    CTagsRegNodeEnum* e = nullptr;
    //               tag     name                  type             flags min max description
    r.AddTag(        0x0001, "0x0001",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0002, "ISOSpeed",           IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(        0x0003, "0x0003",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0004, "TargetAperture",     IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(        0x0005, "TargetShutterSpeed", IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(        0x0006, "0x0006",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0008, "0x0008",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0009, "Sequence",           IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(        0x000A, "0x000a",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x000B, "0x000b",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x000C, "0x000c",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x000D, "0x000d",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0010, "0x0010",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0011, "0x0011",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0012, "0x0012",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0013, "SubjectDistance",    IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(        0x0014, "0x0014",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0015, "ApertureValue",      IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(        0x0016, "ShutterSpeedValue",  IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(        0x0017, "0x0017",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0018, "0x0018",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x0019, "0x0019",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    r.AddTag(        0x001A, "0x001a",             IMI_TYPE_USHORT, 0,    0,  0,  "Unknown");
    e = r.AddEnumTag(0x0007, "WhiteBalance",       IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Auto");
    e->AddEnumValue(1, "Sunny");
    e->AddEnumValue(2, "Cloudy");
    e->AddEnumValue(3, "Tungsten");
    e->AddEnumValue(4, "Fluorescent");
    e->AddEnumValue(5, "Flash");
    e->AddEnumValue(6, "Custom");
    e->AddEnumValue(7, "Black & White");
    e->AddEnumValue(8, "Shade");
    e->AddEnumValue(9, "Manual Temperature (Kelvin)");
    e->AddEnumValue(10, "PC Set 1");
    e->AddEnumValue(11, "PC Set 2");
    e->AddEnumValue(12, "PC Set 3");
    e->AddEnumValue(14, "Daylight Fluorescent");
    e->AddEnumValue(15, "Custom 1");
    e->AddEnumValue(16, "Custom 2");
    e->AddEnumValue(17, "Underwater");
    e = r.AddEnumTag(0x000E, "AFPointUsed",        IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(4, "left");
    e->AddEnumValue(2, "center");
    e->AddEnumValue(1, "right");
    e = r.AddEnumTag(0x000F, "FlashBias",          IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0xFFC0, "-2 EV");
    e->AddEnumValue(0xFFCC, "-1.67 EV");
    e->AddEnumValue(0xFFD0, "-1.50 EV");
    e->AddEnumValue(0xFFD4, "-1.33 EV");
    e->AddEnumValue(0xFFE0, "-1 EV");
    e->AddEnumValue(0xFFEC, "-0.67 EV");
    e->AddEnumValue(0xFFF0, "-0.50 EV");
    e->AddEnumValue(0xFFF4, "-0.33 EV");
    e->AddEnumValue(0, "0 EV");
    e->AddEnumValue(12, "0.33 EV");
    e->AddEnumValue(16, "0.50 EV");
    e->AddEnumValue(20, "0.67 EV");
    e->AddEnumValue(32, "1 EV");
    e->AddEnumValue(44, "1.33 EV");
    e->AddEnumValue(48, "1.50 EV");
    e->AddEnumValue(52, "1.67 EV");
    e->AddEnumValue(64, "2 EV");
}

void AddCanonCfTags(CTagsRegistryServer& r)
{
    //       tag     name                       type             flags min max description
    r.AddTag(0x0001, "NoiseReduction",          IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(0x0002, "ShutterAeLock",           IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(0x0003, "MirrorLockup",            IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(0x0004, "ExposureLevelIncrements", IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(0x0005, "AFAssist",                IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(0x0006, "FlashSyncSpeedAv",        IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(0x0007, "AEBSequence",             IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(0x0008, "ShutterCurtainSync",      IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(0x0009, "LensAFStopButton",        IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(0x000A, "FillFlashAutoReduction",  IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(0x000B, "MenuButtonReturn",        IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(0x000C, "SetButtonFunction",       IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(0x000D, "SensorCleaning",          IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(0x000E, "SuperimposedDisplay",     IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(0x000F, "ShutterReleaseNoCFCard",  IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
}

void AddCanonPiTags(CTagsRegistryServer& r)
{
    CTagsRegNodeEnum* e = nullptr;
    //               tag     name                 type             flags min max description
    r.AddTag(        0x0002, "ImageWidth",        IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(        0x0003, "ImageHeight",       IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(        0x0004, "ImageWidthAsShot",  IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    r.AddTag(        0x0005, "ImageHeightAsShot", IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x0016, "AFPointsUsed",      IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(1, "right");
    e->AddEnumValue(2, "mid-right");
    e->AddEnumValue(4, "bottom");
    e->AddEnumValue(8, "center");
    e->AddEnumValue(16, "top");
    e->AddEnumValue(32, "mid-left");
    e->AddEnumValue(64, "left");
    e = r.AddEnumTag(0x001A, "AFPointsUsed20D",   IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(1, "top");
    e->AddEnumValue(2, "upper-left");
    e->AddEnumValue(4, "upper-right");
    e->AddEnumValue(8, "left");
    e->AddEnumValue(16, "center");
    e->AddEnumValue(32, "right");
    e->AddEnumValue(64, "lower-left");
    e->AddEnumValue(128, "lower-right");
    e->AddEnumValue(0x100, "bottom");
}

void AddCanonPaiTags(CTagsRegistryServer& r)
{
    CTagsRegNodeEnum* e = nullptr;
    //               tag     name                 type             flags min max description
    r.AddTag(        0x0002, "PanoramaFrame",     IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x0005, "PanoramaDirection", IMI_TYPE_USHORT, 0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Left to right");
    e->AddEnumValue(1, "Right to left");
    e->AddEnumValue(2, "Bottom to top");
    e->AddEnumValue(3, "Top to bottom");
    e->AddEnumValue(4, "2x2 matrix (Clockwise)");
}

} // namespace

void AddCanonSubgroups(CTagsRegistryServer& r)
{
    AddMakerNoteSubgroup(r, 12, "CanonMN", AddCanonMnTags);
    AddMakerNoteSubgroup(r, 13, "CanonCS", AddCanonCsTags);
    AddMakerNoteSubgroup(r, 14, "CanonSI", AddCanonSiTags);
    AddMakerNoteSubgroup(r, 15, "CanonCF", AddCanonCfTags);
    AddMakerNoteSubgroup(r, 16, "CanonPI", AddCanonPiTags);
    AddMakerNoteSubgroup(r, 17, "CanonPaI", AddCanonPaiTags);
}
