#include "MakerNoteTagTables.h"

#include "ImiVar.h"
#include "TagsRegistryServer.h"

namespace {

void AddNikon1MnTags(CTagsRegistryServer& r)
{
    //       tag     name               type                flags min max description
    r.AddTag(0x0001, "Version",         IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(0x0002, "ISOSpeed",        IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(0x0003, "ColorMode",       IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(0x0004, "Quality",         IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(0x0005, "WhiteBalance",    IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(0x0006, "Sharpening",      IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(0x0007, "Focus",           IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(0x0008, "FlashSetting",    IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(0x000A, "0x000a",          IMI_TYPE_SRATIONAL, 0,    0,  0,  "Unknown");
    r.AddTag(0x000F, "ISOSelection",    IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(0x0010, "DataDump",        IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(0x0080, "ImageAdjustment", IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(0x0082, "AuxiliaryLens",   IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(0x0085, "FocusDistance",   IMI_TYPE_URATIONAL, 0,    0,  0,  nullptr);
    r.AddTag(0x0086, "DigitalZoom",     IMI_TYPE_URATIONAL, 0,    0,  0,  nullptr);
    r.AddTag(0x0088, "AFFocusPos",      IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
}

void AddNikon2MnTags(CTagsRegistryServer& r)
{
    CTagsRegNodeEnum* e = nullptr;
    //               tag     name               type                flags min max description
    r.AddTag(        0x0002, "0x0002",          IMI_TYPE_ASCII,     0,    0,  0,  "Unknown");
    r.AddTag(        0x0002, "0x0002",          IMI_TYPE_ASCII,     0,    0,  0,  "Unknown");
    r.AddTag(        0x0009, "0x0009",          IMI_TYPE_ASCII,     0,    0,  0,  "Unknown");
    r.AddTag(        0x000A, "DigitalZoom",     IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0F00, "0x0f00",          IMI_TYPE_ASCII,     0,    0,  0,  "Unknown");
    e = r.AddEnumTag(0x0003, "Quality",         IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "VGA Basic");
    e->AddEnumValue(2, "VGA Normal");
    e->AddEnumValue(3, "VGA Fine");
    e->AddEnumValue(4, "SXGA Basic");
    e->AddEnumValue(5, "SXGA Normal");
    e->AddEnumValue(6, "SXGA Fine");
    e = r.AddEnumTag(0x0004, "ColorMode",       IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Color");
    e->AddEnumValue(2, "Monochrome");
    e = r.AddEnumTag(0x0005, "ImageAdjustment", IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Normal");
    e->AddEnumValue(1, "Bright+");
    e->AddEnumValue(2, "Bright-");
    e->AddEnumValue(3, "Contrast+");
    e->AddEnumValue(4, "Contrast-");
    e = r.AddEnumTag(0x0006, "ISOSpeed",        IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "80");
    e->AddEnumValue(2, "160");
    e->AddEnumValue(4, "320");
    e->AddEnumValue(5, "100");
    e = r.AddEnumTag(0x0007, "WhiteBalance",    IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Auto");
    e->AddEnumValue(1, "Preset");
    e->AddEnumValue(2, "Daylight");
    e->AddEnumValue(3, "Incandescent");
    e->AddEnumValue(4, "Fluorescent");
    e->AddEnumValue(5, "Cloudy");
    e->AddEnumValue(6, "Speedlight");
    r.AddTag(        0x0008, "Focus",           IMI_TYPE_URATIONAL, 0,    0,  0,  nullptr);
    r.AddTag(        0x000B, "AuxiliaryLens",   IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
}

void AddNikon3MnTags(CTagsRegistryServer& r)
{
    CTagsRegNodeEnum* e = nullptr;
    //               tag     name                      type                flags min max description
    r.AddTag(        0x0001, "Version",                IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0002, "ISOSpeed",               IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0003, "ColorMode",              IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0004, "Quality",                IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0005, "WhiteBalance",           IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0006, "Sharpening",             IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0007, "Focus",                  IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0008, "FlashSetting",           IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0009, "FlashDevice",            IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x000A, "0x000a",                 IMI_TYPE_URATIONAL, 0,    0,  0,  "Unknown");
    r.AddTag(        0x000B, "WhiteBalanceBias",       IMI_TYPE_SLONG,     0,    0,  0,  nullptr);
    r.AddTag(        0x000C, "ColorBalance1",          IMI_TYPE_URATIONAL, 0,    0,  0,  nullptr);
    r.AddTag(        0x000D, "ProgramShift",           IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x000E, "ExposureDiff",           IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x000F, "ISOSelection",           IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0010, "DataDump",               IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0011, "Preview",                IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x0012, "FlashComp",              IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    e->AddEnumValue(6, "+1.0 EV");
    e->AddEnumValue(4, "+0.7 EV");
    e->AddEnumValue(3, "+0.5 EV");
    e->AddEnumValue(2, "+0.3 EV");
    e->AddEnumValue(0, "0.0 EV");
    e->AddEnumValue(254, "-0.3 EV");
    e->AddEnumValue(253, "-0.5 EV");
    e->AddEnumValue(252, "-0.7 EV");
    e->AddEnumValue(250, "-1.0 EV");
    e->AddEnumValue(248, "-1.3 EV");
    e->AddEnumValue(247, "-1.5 EV");
    e->AddEnumValue(246, "-1.7 EV");
    e->AddEnumValue(244, "-2.0 EV");
    e->AddEnumValue(242, "-2.3 EV");
    e->AddEnumValue(241, "-2.5 EV");
    e->AddEnumValue(240, "-2.7 EV");
    e->AddEnumValue(238, "-3.0 EV");
    r.AddTag(        0x0013, "ISOSettings",            IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0016, "ImageBoundary",          IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0017, "0x0017",                 IMI_TYPE_UNDEFINED, 0,    0,  0,  "Unknown");
    e = r.AddEnumTag(0x0018, "FlashBracketComp",       IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    e->AddEnumValue(6, "+1.0 EV");
    e->AddEnumValue(4, "+0.7 EV");
    e->AddEnumValue(3, "+0.5 EV");
    e->AddEnumValue(2, "+0.3 EV");
    e->AddEnumValue(0, "0.0 EV");
    e->AddEnumValue(254, "-0.3 EV");
    e->AddEnumValue(253, "-0.5 EV");
    e->AddEnumValue(252, "-0.7 EV");
    e->AddEnumValue(250, "-1.0 EV");
    e->AddEnumValue(248, "-1.3 EV");
    e->AddEnumValue(247, "-1.5 EV");
    e->AddEnumValue(246, "-1.7 EV");
    e->AddEnumValue(244, "-2.0 EV");
    e->AddEnumValue(242, "-2.3 EV");
    e->AddEnumValue(241, "-2.5 EV");
    e->AddEnumValue(240, "-2.7 EV");
    e->AddEnumValue(238, "-3.0 EV");
    r.AddTag(        0x0019, "ExposureBracketComp",    IMI_TYPE_SRATIONAL, 0,    0,  0,  nullptr);
    r.AddTag(        0x001A, "ImageProcessing",        IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x001B, "CropHiSpeed",            IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x001D, "SerialNumber",           IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x001E, "ColorSpace",             IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "sRGB");
    e->AddEnumValue(2, "Adobe RGB");
    r.AddTag(        0x001F, "VRInfo",                 IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x0020, "ImageAuthentication",    IMI_TYPE_BYTE,      0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Off");
    e->AddEnumValue(1, "On");
    e = r.AddEnumTag(0x0022, "ActiveDLighting",        IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Off");
    e->AddEnumValue(1, "Low");
    e->AddEnumValue(3, "Normal");
    e->AddEnumValue(5, "High");
    r.AddTag(        0x0023, "PictureControl",         IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0024, "WorldTime",              IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0025, "ISOInfo",                IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x002A, "VignetteControl",        IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Off");
    e->AddEnumValue(1, "Low");
    e->AddEnumValue(3, "Normal");
    e->AddEnumValue(5, "High");
    r.AddTag(        0x0080, "ImageAdjustment",        IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0081, "ToneComp",               IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0082, "AuxiliaryLens",          IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0083, "LensType",               IMI_TYPE_BYTE,      0,    0,  0,  nullptr);
    r.AddTag(        0x0084, "Lens",                   IMI_TYPE_URATIONAL, 0,    0,  0,  nullptr);
    r.AddTag(        0x0085, "FocusDistance",          IMI_TYPE_URATIONAL, 0,    0,  0,  nullptr);
    r.AddTag(        0x0086, "DigitalZoom",            IMI_TYPE_URATIONAL, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x0087, "FlashMode",              IMI_TYPE_BYTE,      0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Did not fire");
    e->AddEnumValue(1, "Fire, manual");
    e->AddEnumValue(7, "Fire, external");
    e->AddEnumValue(8, "Fire, commander mode");
    e->AddEnumValue(9, "Fire, TTL mode");
    r.AddTag(        0x0088, "AFFocusPos",             IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x0089, "ShootingMode",           IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Continuous");
    e->AddEnumValue(2, "Delay");
    e->AddEnumValue(4, "PC contro");
    e->AddEnumValue(16, "Exposure bracketing");
    e->AddEnumValue(32, "Auto ISO");
    e->AddEnumValue(64, "White balance bracketing");
    e->AddEnumValue(128, "IR control");
    e = r.AddEnumTag(0x008A, "AutoBracketRelease ",    IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "None");
    e->AddEnumValue(1, "Auto release");
    e->AddEnumValue(2, "Manual release");
    r.AddTag(        0x008B, "LensFStops",             IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x008C, "ToneCurve",              IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x008F, "SceneMode",              IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0090, "LightSource",            IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0091, "ShotInfo",               IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0092, "HueAdjustment",          IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x0093, "NEFCompression ",        IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Lossy (type 1)");
    e->AddEnumValue(2, "Uncompressed");
    e->AddEnumValue(3, "Lossless");
    e->AddEnumValue(4, "Lossy (type 2)");
    r.AddTag(        0x0094, "Saturation",             IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x0095, "NoiseReduction",         IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0096, "CompressionCurve",       IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0097, "ColorBalance2",          IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0098, "LensData",               IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0099, "RawImageCenter",         IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x009A, "SensorPixelSize",        IMI_TYPE_URATIONAL, 0,    0,  0,  nullptr);
    r.AddTag(        0x009B, "0x009b",                 IMI_TYPE_USHORT,    0,    0,  0,  "Unknown");
    r.AddTag(        0x009C, "SceneAssist",            IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x009E, "RetouchHistory",         IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "None");
    e->AddEnumValue(3, "B & W");
    e->AddEnumValue(4, "Sepia");
    e->AddEnumValue(5, "Trim");
    e->AddEnumValue(6, "Small picture");
    e->AddEnumValue(7, "D-Lighting");
    e->AddEnumValue(8, "Red eye");
    e->AddEnumValue(9, "Cyanotype");
    e->AddEnumValue(10, "Sky light");
    e->AddEnumValue(11, "Warm tone");
    e->AddEnumValue(12, "Color custom");
    e->AddEnumValue(13, "Image overlay");
    r.AddTag(        0x009F, "0x009f",                 IMI_TYPE_SRATIONAL, 0,    0,  0,  "Unknown");
    r.AddTag(        0x00A0, "SerialNO",               IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x00A2, "ImageDataSize",          IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    r.AddTag(        0x00A3, "0x00a3",                 IMI_TYPE_BYTE,      0,    0,  0,  "Unknown");
    r.AddTag(        0x00A5, "ImageCount",             IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    r.AddTag(        0x00A6, "DeleteImageCount",       IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    r.AddTag(        0x00A7, "ShutterCount",           IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    r.AddTag(        0x00A8, "FlashInfo",              IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x00A9, "ImageOptimization",      IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x00AB, "VariProgram",            IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x00AC, "ImageStabilization",     IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x00AD, "AFResponse",             IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x00B0, "MultiExposure",          IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x00B1, "HighISONoiseReduction ", IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Off");
    e->AddEnumValue(1, "Minimal");
    e->AddEnumValue(2, "Low");
    e->AddEnumValue(4, "Normal");
    e->AddEnumValue(6, "High");
    r.AddTag(        0x00B3, "ToningEffect",           IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x00B7, "AFInfo",                 IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x00B8, "FileInfo",               IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0E00, "PrintIM",                IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0E01, "CaptureData",            IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0E09, "CaptureVersion",         IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x0E0E, "CaptureOffsets",         IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0E10, "ScanIFD",                IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0E1D, "CCProfile",              IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0E1E, "CaptureOutput",          IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
}

} // namespace

void AddNikonSubgroups(CTagsRegistryServer& r)
{
    AddMakerNoteSubgroup(r, 24, "Nikon1MN", AddNikon1MnTags);
    AddMakerNoteSubgroup(r, 25, "Nikon2MN", AddNikon2MnTags);
    AddMakerNoteSubgroup(r, 26, "Nikon3MN", AddNikon3MnTags);
    AddMakerNoteSubgroup(r, 27, "Nikon Preview", nullptr);
}
