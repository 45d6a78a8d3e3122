#include "MakerNoteTagTables.h"

#include "ImiVar.h"
#include "MakerNoteLongTexts.h"
#include "TagsRegistryServer.h"

namespace {

void AddFujifilmMnTags(CTagsRegistryServer& r)
{
    CTagsRegNodeEnum* e = nullptr;
    //               tag     name                       type                flags min max description
    r.AddTag(        0x0000, "Version",                 IMI_TYPE_UNDEFINED, 0,    0,  0,  nullptr);
    r.AddTag(        0x0010, "SerialNumber",            IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x1000, "Quality",                 IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x1001, "Sharpness",               IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Soft mode 1");
    e->AddEnumValue(2, "Soft mode 2");
    e->AddEnumValue(3, "Normal");
    e->AddEnumValue(4, "Hard mode 1");
    e->AddEnumValue(5, "Hard mode 2");
    e = r.AddEnumTag(0x1002, "WhiteBalance",            IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Auto");
    e->AddEnumValue(0x100, "Daylight");
    e->AddEnumValue(0x200, "Cloudy");
    e->AddEnumValue(0x300, "Fluorescent (daylight)");
    e->AddEnumValue(0x301, "Fluorescent (warm white)");
    e->AddEnumValue(0x302, "Fluorescent (cool white)");
    e->AddEnumValue(0x400, "Incandescent");
    e->AddEnumValue(0xD98, "Custom");
    e = r.AddEnumTag(0x1003, "Color",                   IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Normal");
    e->AddEnumValue(0x100, "High");
    e->AddEnumValue(0x200, "Low");
    e->AddEnumValue(0x300, "None (black & white)");
    e = r.AddEnumTag(0x1004, "Tone",                    IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Normal");
    e->AddEnumValue(0x100, "High");
    e->AddEnumValue(0x200, "Low");
    e = r.AddEnumTag(0x1010, "FlashMode",               IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Auto");
    e->AddEnumValue(1, "On");
    e->AddEnumValue(2, "Off");
    e->AddEnumValue(3, "Red-eye reduction");
    r.AddTag(        0x1011, "FlashStrength",           IMI_TYPE_SRATIONAL, 0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x1020, "Macro",                   IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Off");
    e->AddEnumValue(1, "On");
    e = r.AddEnumTag(0x1021, "FocusMode",               IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Auto");
    e->AddEnumValue(1, "Manual");
    e = r.AddEnumTag(0x1030, "SlowSync",                IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Off");
    e->AddEnumValue(1, "On");
    e = r.AddEnumTag(0x1031, "PictureMode",             IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    AddValueTexts(e, kFujifilmPictureModeTexts);
    e = r.AddEnumTag(0x1100, "Continuous",              IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Off");
    e->AddEnumValue(1, "On");
    e->AddEnumValue(2, "No flash & flash");
    r.AddTag(        0x1101, "SequenceNumber",          IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e = r.AddEnumTag(0x1210, "FinePixColor",            IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Standard");
    e->AddEnumValue(16, "Chrome");
    e->AddEnumValue(48, "Black & white");
    e = r.AddEnumTag(0x1300, "BlurWarning",             IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Off");
    e->AddEnumValue(1, "On");
    e = r.AddEnumTag(0x1301, "FocusWarning",            IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Off");
    e->AddEnumValue(1, "On");
    e = r.AddEnumTag(0x1302, "ExposureWarning",         IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Off");
    e->AddEnumValue(1, "On");
    e = r.AddEnumTag(0x1400, "DynamicRange",            IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(1, "Standard");
    e->AddEnumValue(3, "Wide");
    e = r.AddEnumTag(0x1401, "FilmMode",                IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "F0/Standard");
    e->AddEnumValue(0x100, "F1/Studio portrait");
    e->AddEnumValue(0x200, "F2/Fujichrome");
    e->AddEnumValue(0x300, "F3/Studio portrait Ex");
    e->AddEnumValue(0x400, "F4/Velvia");
    e = r.AddEnumTag(0x1402, "DynamicRangeSetting",     IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    e->AddEnumValue(0, "Auto (100-400%)");
    e->AddEnumValue(1, "Raw");
    e->AddEnumValue(0x100, "Standard (100%)");
    e->AddEnumValue(0x200, "Wide mode 1 (230%)");
    e->AddEnumValue(0x201, "Wide mode 2 (400%)");
    e->AddEnumValue(0x8000, "Film simulation mode");
    r.AddTag(        0x1403, "DevelopmentDynamicRange", IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
    r.AddTag(        0x1404, "MinFocalLength",          IMI_TYPE_URATIONAL, 0,    0,  0,  nullptr);
    r.AddTag(        0x1405, "MaxFocalLength",          IMI_TYPE_URATIONAL, 0,    0,  0,  nullptr);
    r.AddTag(        0x1406, "MaxApertureAtMinFocal",   IMI_TYPE_URATIONAL, 0,    0,  0,  nullptr);
    r.AddTag(        0x1407, "MaxApertureAtMaxFocal",   IMI_TYPE_URATIONAL, 0,    0,  0,  nullptr);
    r.AddTag(        0x8000, "FileSource",              IMI_TYPE_ASCII,     0,    0,  0,  nullptr);
    r.AddTag(        0x8002, "OrderNumber",             IMI_TYPE_ULONG,     0,    0,  0,  nullptr);
    r.AddTag(        0x8003, "FrameNumber",             IMI_TYPE_USHORT,    0,    0,  0,  nullptr);
}

} // namespace

void AddFujifilmSubgroups(CTagsRegistryServer& r)
{
    AddMakerNoteSubgroup(r, 18, "FujifilmMN", AddFujifilmMnTags);
}
