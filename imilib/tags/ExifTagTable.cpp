#include "TagTables.h"

#include "ExifFormatters.h"
#include "ExifValueTexts.h"
#include "ImiVar.h"
#include "TagsRegistryServer.h"

namespace {

// Adds a subgroup, pushes it, lets addTags fill it and pops it again.
void AddSubgroup(CTagsRegistryServer& r, u32 id, const char* name, void (*addTags)(CTagsRegistryServer&))
{
    r.PushGroup(r.AddGroup(id, name, nullptr));
    addTags(r);
    r.PopGroup();
}

// A subgroup without tags, registered so that its path resolves.
void AddEmptySubgroup(CTagsRegistryServer& r, u32 id, const char* name)
{
    r.PushGroup(r.AddGroup(id, name, nullptr));
    r.PopGroup();
}

void AddImageTags(CTagsRegistryServer& r)
{
    //                         tag     name                           type                flags             min max description
    r.AddTag(                  0x000B, "ProcessingSoftware",          IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x00FE, "NewSubfileType",              IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x0100, "ImageWidth",                  IMI_TYPE_ULONG,     0,                0,  0,  nullptr);
    r.AddTag(                  0x0101, "ImageLength",                 IMI_TYPE_ULONG,     0,                0,  0,  nullptr);
    r.AddTag(                  0x0102, "BitsPerSample",               IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x0103, "Compression",                 IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kCompressionTexts);
    AddValueTexts(r.AddEnumTag(0x0106, "PhotometricInterpretation",   IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kPhotometricInterpretationTexts);
    r.AddTag(                  0x010A, "FillOrder",                   IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x010D, "DocumentName",                IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x010E, "Description",                 IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x010F, "Make",                        IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x0110, "Model",                       IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x0111, "StripOffsets",                IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x0112, "Orientation",                 IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kOrientationTexts);
    r.AddTag(                  0x0115, "SamplesPerPixel",             IMI_TYPE_USHORT,    IMI_TAG_READONLY, 0,  0,  nullptr);
    // Part of the strip layout like its two neighbours, so System and without a count.
    r.AddTag(                  0x0116, "RowsPerStrip",                IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0x0117, "StripByteCounts",             IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0x011A, "XResolution",                 IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0x011B, "YResolution",                 IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x011C, "PlanarConfiguration",         IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kPlanarConfigurationTexts);
    AddValueTexts(r.AddEnumTag(0x0128, "ResolutionUnit",              IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kResolutionUnitTexts);
    r.AddTag(                  0x012D, "TransferFunction",            IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x0131, "Software",                    IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x0132, "DateTime",                    IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x013C, "HostComputer",                IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x013B, "Artist",                      IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x013E, "WhitePoint",                  IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0x013F, "PrimaryChromaticities",       IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0x0142, "TileWidth",                   IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x0143, "TileLength",                  IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x0144, "TileOffsets",                 IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x0145, "TileByteCounts",              IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x014A, "SubIFD",                      IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0x0156, "TransferRange",               IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x0200, "JPEGProc",                    IMI_TYPE_ULONG,     0,                0,  0,  nullptr);
    r.AddTag(                  0x0201, "JPEGInterchangeFormat",       IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0x0202, "JPEGInterchangeFormatLength", IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0x0211, "YCbCrCoefficients",           IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x0212, "YCbCrSubSampling",            IMI_TYPE_USHORT,    0,                0,  0,  nullptr)->SetPackedElements(2), kYCbCrSubSamplingTexts);
    AddValueTexts(r.AddEnumTag(0x0213, "YCbCrPositioning",            IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kYCbCrPositioningTexts);
    r.AddTag(                  0x0214, "ReferenceBlackWhite",         IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0x02BC, "XMLPacket",                   IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0x4746, "Rating",                      IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x4749, "RatingPercent",               IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x828D, "CFARepeatPatternDim",         IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x828E, "CFAPattern",                  IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0x828F, "BatteryLevel",                IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0x8298, "Copyright",                   IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x83BB, "IPTC-NAA",                    IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0x8649, "PhotoshopSettings",           IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0x8769, "ExifIFD",                     IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0x8773, "ICC_Profile",                 IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0x8825, "GpsIFD",                      IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0xC4A5, "PrintIM",                     IMI_TYPE_UNDEFINED, IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0x9216, "TIFFEPStandardID",            IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0x9C9B, "WindowTitle",                 IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0x9C9C, "WindowsComment",              IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0x9C9D, "WindowsAuthor",               IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0x9C9E, "WindowsKeywords",             IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0x9C9F, "WindowsSubject",              IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0xC612, "DNGVersion",                  IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0xC613, "DNGBackwardVersion",          IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0xC614, "UniqueCameraModel",           IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0xC615, "LocalizedCameraModel",        IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0xC616, "CFAPlaneColor",               IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0xC617, "CFALayout",                   IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0xC618, "LinearizationTable",          IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0xC619, "BlackLevelRepeatDim",         IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0xC61A, "BlackLevel",                  IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC61B, "BlackLevelDeltaH",            IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC61C, "BlackLevelDeltaV",            IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC61D, "WhiteLevel",                  IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0xC61E, "DefaultScale",                IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC61F, "DefaultCropOrigin",           IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0xC620, "DefaultCropSize",             IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0xC621, "ColorMatrix1",                IMI_TYPE_SRATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC622, "ColorMatrix2",                IMI_TYPE_SRATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC624, "CameraCalibration2",          IMI_TYPE_SRATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC623, "CameraCalibration1",          IMI_TYPE_SRATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC625, "ReductionMatrix1",            IMI_TYPE_SRATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC626, "ReductionMatrix2",            IMI_TYPE_SRATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC627, "AnalogBalance",               IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC628, "AsShotNeutral",               IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0xC629, "AsShotWhiteXY",               IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC62A, "BaselineExposure",            IMI_TYPE_SRATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC62B, "BaselineNoise",               IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC62C, "BaselineSharpness",           IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC62D, "BayerGreenSplit",             IMI_TYPE_ULONG,     0,                0,  0,  nullptr);
    r.AddTag(                  0xC62E, "LinearResponseLimit",         IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC62F, "CameraSerialNumber",          IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0xC630, "LensInfo",                    IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC631, "ChromaBlurRadius",            IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC632, "AntiAliasStrength",           IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC633, "ShadowScale",                 IMI_TYPE_SRATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC634, "DNGPrivateData",              IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0xC635, "MakerNoteSafety",             IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0xC65A, "CalibrationIlluminant1",      IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0xC65B, "CalibrationIlluminant2",      IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0xC65C, "BestQualityScale",            IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC65D, "RawDataUniqueID",             IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0xC68B, "OriginalRawFileName",         IMI_TYPE_BYTE,      0,                0,  0,  nullptr);
    r.AddTag(                  0xC68C, "OriginalRawFileData",         IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC68D, "ActiveArea",                  IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0xC68E, "MaskedAreas",                 IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0xC68F, "AsShotICCProfile",            IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC690, "AsShotPreProfileMatrix",      IMI_TYPE_SRATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC691, "CurrentICCProfile",           IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0xC692, "CurrentPreProfileMatrix",     IMI_TYPE_SRATIONAL, 0,                0,  0,  nullptr);
}

void AddPhotoTags(CTagsRegistryServer& r)
{
    //                         tag     name                           type                flags             min max description
    r.AddTag(                  0x829A, "ExposureTime",                IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr)->SetTagFormatters(nullptr, nullptr, FormatExposureTime);
    r.AddTag(                  0x829D, "FNumber",                     IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr)->SetTagFormatters(nullptr, nullptr, FormatFNumber);
    AddValueTexts(r.AddEnumTag(0x8822, "ExposureProgram",             IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kExposureProgramTexts);
    r.AddTag(                  0x8824, "SpectralSensitivity",         IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x8827, "ISOSpeedRatings",             IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x8828, "OECF",                        IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0x9000, "ExifVersion",                 IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr)->SetTagFormatters(FormatVersionText, ParseVersionText, FormatVersionText);
    r.AddTag(                  0x9003, "DateTimeOriginal",            IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x9004, "DateTimeDigitized",           IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x9101, "ComponentsConfiguration",     IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr)->SetTagFormatters(nullptr, nullptr, FormatComponentsConfiguration);
    r.AddTag(                  0x9102, "CompressedBitsPerPixel",      IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0x9201, "ShutterSpeed",                IMI_TYPE_SRATIONAL, 0,                0,  0,  nullptr)->SetTagFormatters(nullptr, nullptr, FormatShutterSpeed);
    r.AddTag(                  0x9202, "Aperture",                    IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr)->SetTagFormatters(nullptr, nullptr, FormatApexAperture);
    r.AddTag(                  0x9203, "Brightness",                  IMI_TYPE_SRATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0x9204, "ExposureBias",                IMI_TYPE_SRATIONAL, 0,                0,  0,  nullptr)->SetTagFormatters(nullptr, nullptr, FormatExposureBias);
    r.AddTag(                  0x9205, "MaxAperture",                 IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr)->SetTagFormatters(nullptr, nullptr, FormatApexAperture);
    r.AddTag(                  0x9206, "SubjectDistance",             IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x9207, "MeteringMode",                IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kMeteringModeTexts);
    AddValueTexts(r.AddEnumTag(0x9208, "LightSource",                 IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kLightSourceTexts);
    AddValueTexts(r.AddEnumTag(0x9209, "Flash",                       IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kFlashTexts);
    r.AddTag(                  0x920A, "FocalLength",                 IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr)->SetTagFormatters(nullptr, nullptr, FormatFocalLength);
    r.AddTag(                  0x9214, "SubjectArea",                 IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x927C, "MakerNote",                   IMI_TYPE_UNDEFINED, IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0x9286, "UserComment",                 IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0x9290, "SubSecTime",                  IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x9291, "SubSecTimeOriginal",          IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x9292, "SubSecTimeDigitized",         IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0xA000, "FlashpixVersion",             IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr)->SetTagFormatters(FormatVersionText, ParseVersionText, FormatVersionText);
    AddValueTexts(r.AddEnumTag(0xA001, "ColorSpace",                  IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kColorSpaceTexts);
    r.AddTag(                  0xA002, "PixelXDimension",             IMI_TYPE_ULONG,     0,                0,  0,  nullptr);
    r.AddTag(                  0xA003, "PixelYDimension",             IMI_TYPE_ULONG,     0,                0,  0,  nullptr);
    r.AddTag(                  0xA004, "RelatedSoundFile",            IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0xA005, "IopIFD",                      IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0xA20B, "FlashEnergy",                 IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xA20C, "SpatialFrequencyResponse",    IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0xA20E, "FocalPlaneXResolution",       IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0xA20F, "FocalPlaneYResolution",       IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0xA210, "FocalPlaneResolutionUnit",    IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kResolutionUnitTexts);
    r.AddTag(                  0xA214, "SubjectLocation",             IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0xA215, "ExposureIndex",               IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0xA217, "SensingMethod",               IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kSensingMethodTexts);
    AddValueTexts(r.AddEnumTag(0xA300, "FileSource",                  IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr), kFileSourceTexts);
    AddValueTexts(r.AddEnumTag(0xA301, "SceneType",                   IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr), kSceneTypeTexts);
    r.AddTag(                  0xA302, "CFAPattern",                  IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0xA401, "CustomRendered",              IMI_TYPE_USHORT,    0,                1,  1,  nullptr), kCustomRenderedTexts);
    AddValueTexts(r.AddEnumTag(0xA402, "ExposureMode",                IMI_TYPE_USHORT,    0,                1,  1,  nullptr), kExposureModeTexts);
    AddValueTexts(r.AddEnumTag(0xA403, "WhiteBalance",                IMI_TYPE_USHORT,    0,                1,  1,  nullptr), kWhiteBalanceTexts);
    r.AddTag(                  0xA404, "DigitalZoomRatio",            IMI_TYPE_URATIONAL, 0,                1,  1,  nullptr);
    r.AddTag(                  0xA405, "FocalLengthIn35mmFilm",       IMI_TYPE_USHORT,    0,                1,  1,  nullptr);
    AddValueTexts(r.AddEnumTag(0xA406, "SceneCaptureType",            IMI_TYPE_USHORT,    0,                1,  1,  nullptr), kSceneCaptureTypeTexts);
    AddValueTexts(r.AddEnumTag(0xA407, "GainControl",                 IMI_TYPE_USHORT,    0,                1,  1,  nullptr), kGainControlTexts);
    AddValueTexts(r.AddEnumTag(0xA408, "Contrast",                    IMI_TYPE_USHORT,    0,                1,  1,  nullptr), kContrastTexts);
    AddValueTexts(r.AddEnumTag(0xA409, "Saturation",                  IMI_TYPE_USHORT,    0,                1,  1,  nullptr), kSaturationTexts);
    AddValueTexts(r.AddEnumTag(0xA40A, "Sharpness",                   IMI_TYPE_USHORT,    0,                1,  1,  nullptr), kSharpnessTexts);
    r.AddTag(                  0xA40B, "DeviceSettingDescription",    IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0xA40C, "SubjectDistanceRange",        IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0xA420, "ImageUniqueID",               IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
}

void AddIopTags(CTagsRegistryServer& r)
{
    //                         tag     name                           type                flags             min max description
    r.AddTag(                  0x0001, "InteroperabilityIndex",       IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x0002, "InteroperabilityVersion",     IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr)->SetTagFormatters(FormatVersionText, ParseVersionText, FormatVersionText);
    r.AddTag(                  0x1000, "RelatedImageFileFormat",      IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x1001, "RelatedImageWidth",           IMI_TYPE_ULONG,     0,                0,  0,  nullptr);
    r.AddTag(                  0x1002, "RelatedImageLength",          IMI_TYPE_ULONG,     0,                0,  0,  nullptr);
}

void AddGpsTags(CTagsRegistryServer& r)
{
    //                         tag     name                           type                flags             min max description
    r.AddTag(                  0x0000, "VersionID",                   IMI_TYPE_BYTE,      0,                4,  4,  nullptr)->SetTagFormatters(FormatGpsVersionId, nullptr, FormatGpsVersionId);
    AddValueTexts(r.AddEnumTag(0x0001, "LatitudeRef",                 IMI_TYPE_ASCII,     0,                2,  2,  nullptr), kLatitudeRefTexts);
    r.AddTag(                  0x0002, "Latitude",                    IMI_TYPE_URATIONAL, 0,                3,  3,  nullptr);
    AddValueTexts(r.AddEnumTag(0x0003, "LongitudeRef",                IMI_TYPE_ASCII,     0,                2,  2,  nullptr), kLongitudeRefTexts);
    r.AddTag(                  0x0004, "Longitude",                   IMI_TYPE_URATIONAL, 0,                3,  3,  nullptr);
    AddValueTexts(r.AddEnumTag(0x0005, "AltitudeRef",                 IMI_TYPE_BYTE,      0,                1,  1,  nullptr), kAltitudeRefTexts);
    r.AddTag(                  0x0006, "Altitude",                    IMI_TYPE_URATIONAL, 0,                1,  1,  nullptr)->SetTagFormatters(FormatGpsAltitude, ParseGpsAltitude, FormatGpsAltitude);
    r.AddTag(                  0x0007, "TimeStamp",                   IMI_TYPE_URATIONAL, 0,                3,  3,  nullptr)->SetTagFormatters(FormatGpsTimeStamp, ParseGpsTimeStamp, FormatGpsTimeStamp);
    r.AddTag(                  0x0008, "Satellites",                  IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x0009, "Status",                      IMI_TYPE_ASCII,     0,                0,  0,  nullptr), kStatusTexts);
    AddValueTexts(r.AddEnumTag(0x000A, "MeasureMode",                 IMI_TYPE_ASCII,     0,                0,  0,  nullptr), kMeasureModeTexts);
    r.AddTag(                  0x000B, "DOP",                         IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x000C, "SpeedRef",                    IMI_TYPE_ASCII,     0,                0,  0,  nullptr), kSpeedRefTexts);
    r.AddTag(                  0x000D, "Speed",                       IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x000E, "TrackRef",                    IMI_TYPE_ASCII,     0,                0,  0,  nullptr), kDirectionRefTexts);
    r.AddTag(                  0x000F, "Track",                       IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x0010, "ImgDirectionRef",             IMI_TYPE_ASCII,     0,                0,  0,  nullptr), kDirectionRefTexts);
    r.AddTag(                  0x0011, "ImgDirection",                IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0x0012, "MapDatum",                    IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x0013, "DestLatitudeRef",             IMI_TYPE_ASCII,     0,                0,  0,  nullptr), kLatitudeRefTexts);
    r.AddTag(                  0x0014, "DestLatitude",                IMI_TYPE_URATIONAL, 0,                3,  3,  nullptr);
    AddValueTexts(r.AddEnumTag(0x0015, "DestLongitudeRef",            IMI_TYPE_ASCII,     0,                0,  0,  nullptr), kLongitudeRefTexts);
    r.AddTag(                  0x0016, "DestLongitude",               IMI_TYPE_URATIONAL, 0,                3,  3,  nullptr);
    AddValueTexts(r.AddEnumTag(0x0017, "DestBearingRef",              IMI_TYPE_ASCII,     0,                0,  0,  nullptr), kDirectionRefTexts);
    r.AddTag(                  0x0018, "DestBearing",                 IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x0019, "DestDistanceRef",             IMI_TYPE_ASCII,     0,                0,  0,  nullptr), kDestDistanceRefTexts);
    r.AddTag(                  0x001A, "DestDistance",                IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0x001B, "ProcessingMethod",            IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0x001C, "AreaInformation",             IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0x001D, "DateStamp",                   IMI_TYPE_ASCII,     0,                11, 11, nullptr);
    r.AddTag(                  0x001E, "Differential",                IMI_TYPE_USHORT,    0,                1,  1,  nullptr);
}

void AddThumbnailTags(CTagsRegistryServer& r)
{
    //                         tag     name                           type                flags             min max description
    r.AddTag(                  0x00FE, "NewSubfileType",              IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x0100, "ImageWidth",                  IMI_TYPE_ULONG,     0,                0,  0,  nullptr);
    r.AddTag(                  0x0101, "ImageLength",                 IMI_TYPE_ULONG,     0,                0,  0,  nullptr);
    r.AddTag(                  0x0102, "BitsPerSample",               IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x0103, "Compression",                 IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kCompressionTexts);
    AddValueTexts(r.AddEnumTag(0x0106, "PhotometricInterpretation",   IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kPhotometricInterpretationTexts);
    r.AddTag(                  0x010E, "Description",                 IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x010F, "Make",                        IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x0110, "Model",                       IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x0111, "StripOffsets",                IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x0112, "Orientation",                 IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kOrientationTexts);
    r.AddTag(                  0x0115, "SamplesPerPixel",             IMI_TYPE_USHORT,    IMI_TAG_READONLY, 0,  0,  nullptr);
    // Part of the strip layout like its two neighbours, so System and without a count.
    r.AddTag(                  0x0116, "RowsPerStrip",                IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0x0117, "StripByteCounts",             IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0x011A, "XResolution",                 IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0x011B, "YResolution",                 IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x011C, "PlanarConfiguration",         IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kPlanarConfigurationTexts);
    AddValueTexts(r.AddEnumTag(0x0128, "ResolutionUnit",              IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kResolutionUnitTexts);
    r.AddTag(                  0x012D, "TransferFunction",            IMI_TYPE_USHORT,    0,                0,  0,  nullptr);
    r.AddTag(                  0x0131, "Software",                    IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x0132, "DateTime",                    IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x013B, "Artist",                      IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x013E, "WhitePoint",                  IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0x013F, "PrimaryChromaticities",       IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0x014A, "SubIFD",                      IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0x0201, "JPEGInterchangeFormat",       IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0x0202, "JPEGInterchangeFormatLength", IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0x0211, "YCbCrCoefficients",           IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    AddValueTexts(r.AddEnumTag(0x0212, "YCbCrSubSampling",            IMI_TYPE_USHORT,    0,                0,  0,  nullptr)->SetPackedElements(2), kYCbCrSubSamplingTexts);
    AddValueTexts(r.AddEnumTag(0x0213, "YCbCrPositioning",            IMI_TYPE_USHORT,    0,                0,  0,  nullptr), kYCbCrPositioningTexts);
    r.AddTag(                  0x0214, "ReferenceBlackWhite",         IMI_TYPE_URATIONAL, 0,                0,  0,  nullptr);
    r.AddTag(                  0x8298, "Copyright",                   IMI_TYPE_ASCII,     0,                0,  0,  nullptr);
    r.AddTag(                  0x83BB, "IPTC-NAA",                    IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0x8649, "PhotoshopSettings",           IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0x8769, "ExifIFD",                     IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0x8773, "ICC_Profile",                 IMI_TYPE_UNDEFINED, 0,                0,  0,  nullptr);
    r.AddTag(                  0x8825, "GpsIFD",                      IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,  0,  nullptr);
    r.AddTag(                  0xC4A5, "PrintIM",                     IMI_TYPE_UNDEFINED, IMI_TAG_SYSTEM,   0,  0,  nullptr);
}

void AddMakerNoteTags(CTagsRegistryServer& r)
{
    //                         tag     name                           type                flags             min max description
    r.AddTag(                  0x0001, "Offset",                      IMI_TYPE_ULONG,     IMI_TAG_READONLY, 0,  0,  "Offset of the makernote from the start of the TIFF header.");
    r.AddTag(                  0x0002, "ByteOrder",                   IMI_TYPE_ASCII,     IMI_TAG_READONLY, 0,  0,  "Byte order used to encode MakerNote tags, 'MM' (big-endian) or 'II' (little-endian).");
}

} // namespace

void BuildExifTagTable()
{
    CTagsRegistryServer& r = *CTagsRegistryServer::GetInstance();
    r.SetCurrentGroup(r.FindNodeByPath("/"));

    r.PushGroup(r.AddGroup(IMI_GROUP_EXIF, "Exif", "EXIF metadata"));
    AddSubgroup(r, 1, "Image", AddImageTags);
    AddSubgroup(r, 2, "Photo", AddPhotoTags);
    AddSubgroup(r, 4, "Iop", AddIopTags);
    AddSubgroup(r, 3, "Gps", AddGpsTags);
    AddSubgroup(r, 5, "Thumbnail", AddThumbnailTags);
    BuildExifMakerNoteSubgroups();
    AddSubgroup(r, 11, "MakerNote", AddMakerNoteTags);
    AddEmptySubgroup(r, 6, "Image2");
    AddEmptySubgroup(r, 7, "SubImage1");
    AddEmptySubgroup(r, 8, "SubImage2");
    AddEmptySubgroup(r, 9, "SubImage3");
    AddEmptySubgroup(r, 10, "SubImage4");
    r.PopGroup();
}

