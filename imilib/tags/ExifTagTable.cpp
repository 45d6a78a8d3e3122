/*
 * Holds the EXIF part of the tag catalogue as constant tables and registers it. Value texts and
 * formatters come first, tag rows refer to them, each row array is wrapped in a TagRowList, and
 * kExifSubgroups ties those lists to subgroup numbers and Exiv2 group names. BuildExifTagTable
 * walks that last table to fill the registry, and ExifCatalogueSubgroups hands out the same table,
 * so both see the same subgroups in the same order. The tables refer to each other by address, so
 * a list has to be declared before the row or subgroup that uses it.
 */
#include "TagTables.h"

#include "ExifFormatters.h"
#include "ExifGroupMap.h"
#include "ExifSubgroups.h"
#include "ImiVar.h"
#include "MakerNoteTagTables.h"
#include "TagRow.h"
#include "TagsRegistryServer.h"

#include <iterator>

namespace {

// Value texts, each list in registration order.

// Image and Thumbnail
constexpr ValueText kCompressionTexts[] = {
    {1, "Uncompressed"},
    {2, "CCITT 1D"},
    {3, "T4/Group 3 Fax"},
    {4, "T6/Group 4 Fax"},
    {5, "LZW"},
    {6, "JPEG (old-style)"},
    {7, "JPEG"},
    {8, "Adobe Deflate"},
    {9, "JBIG B&W"},
    {10, "JBIG Color"},
    {32766, "Next"},
    {32771, "CCIRLEW"},
    {32773, "PackBits"},
    {32809, "Thunderscan"},
    {32895, "IT8CTPAD"},
    {32896, "IT8LW"},
    {32897, "IT8MP"},
    {32898, "IT8BL"},
    {32908, "PixarFilm"},
    {32909, "PixarLog"},
    {32946, "Deflate"},
    {32947, "DCS"},
    {34661, "JBIG"},
    {34676, "SGILog"},
    {34677, "SGILog24"},
    {34712, "JPEG 2000"},
    {34713, "Nikon NEF Compressed"},
};
// Used by the Image and the Thumbnail rows. The numbers are those stored in the file and have
// gaps, such as 7, so a text belongs to its key and not to its position in the list.
constexpr ValueText kPhotometricInterpretationTexts[] = {
    {0, "WhiteIsZero"},
    {1, "BlackIsZero"},
    {2, "RGB"},
    {3, "RGB Palette"},
    {4, "Transparency Mask"},
    {5, "CMYK"},
    {6, "YCbCr"},
    {8, "CIELab"},
    {9, "ICCLab"},
    {10, "ITULab"},
    {32803, "Color Filter Array"},
    {32844, "Pixar LogL"},
    {32845, "Pixar LogLuv"},
    {34892, "Linear Raw"},
};
// The texts name the turn or mirroring that brings the stored picture upright: 6 means it has to
// be rotated by 90 degrees clockwise for display. The codes 5 to 8 include a quarter turn, so
// width and height change places.
constexpr ValueText kOrientationTexts[] = {
    {1, "Horizontal (normal)"},
    {2, "Mirror horizontal"},
    {3, "Rotate 180"},
    {4, "Mirror vertical"},
    {5, "Mirror horizontal and rotate 270 CW"},
    {6, "Rotate 90 CW"},
    {7, "Mirror horizontal and rotate 90 CW"},
    {8, "Rotate 270 CW"},
};
// With 1 the samples of a pixel are stored together, as in RGBRGB; with 2 each component has a
// plane of its own.
constexpr ValueText kPlanarConfigurationTexts[] = {
    {1, "chunky"},
    {2, "planar"},
};
// Shared by ResolutionUnit in Image and Thumbnail and by FocalPlaneResolutionUnit in Photo, so a
// changed text shows up in three tags. TIFF itself defines the codes 1 to 3; 4 and 5 extend them.
constexpr ValueText kResolutionUnitTexts[] = {
    {1, "no unit"},
    {2, "inches"},
    {3, "cm"},
    {4, "mm"},
    {5, "um"},
};
// Each key packs the two elements of the tag into one number, the first times 256 plus the second.
// The pair 2, 1 gives 2 * 256 + 1 = 513 and so 4:2:2; the pair 2, 2 gives 514 and 4:2:0. The keys
// only match in rows marked kTwoPackedElements, since a single element would be 1, 2 or 4.
constexpr ValueText kYCbCrSubSamplingTexts[] = {
    {257, "YCbCr4:4:4"},
    {258, "YCbCr4:4:0"},
    {513, "YCbCr4:2:2"},
    {514, "YCbCr4:2:0"},
    {1025, "YCbCr4:1:1"},
    {1026, "YCbCr4:1:0"},
};
// Tells where the subsampled chroma samples lie relative to the luma samples: in the middle
// between them, or on the same spot as the first one.
constexpr ValueText kYCbCrPositioningTexts[] = {
    {1, "centered"},
    {2, "co-sited"},
};
// Photo
constexpr ValueText kExposureProgramTexts[] = {
    {0, "Not defined"},
    {1, "Manual"},
    {2, "Normal program"},
    {3, "Aperture priority"},
    {4, "Shutter priority"},
    {5, "Creative (Slow speed)"},
    {6, "Action (High speed)"},
    {7, "Portrait"},
    {8, "Landscape"},
};
// The codes run from 1 to 6 and then jump to 255, which stands for a mode outside the list.
constexpr ValueText kMeteringModeTexts[] = {
    {1, "Average"},
    {2, "CenterWeightedAverage"},
    {3, "Spot"},
    {4, "Multispot"},
    {5, "Multi-segment"},
    {6, "Partial"},
    {255, "Other"},
};
// The codes come in blocks with gaps at 5 to 8 and at 16. The ranges in brackets are colour
// temperatures in kelvin, and D50 to D75 are standard daylight illuminants. This is the kind of
// light; whether the balance was set by hand is told by WhiteBalance with its own texts.
constexpr ValueText kLightSourceTexts[] = {
    {0, "Auto"},
    {1, "Daylight"},
    {2, "Fluorescent"},
    {3, "Tungsten (incandescent light)"},
    {4, "Flash"},
    {9, "Fine weather"},
    {10, "Cloudy weather"},
    {11, "Shade"},
    {12, "Daylight fluorescent (D 5700 - 7100K)"},
    {13, "Day white fluorescent (N 4600 - 5400K)"},
    {14, "Cool white fluorescent (W 3900 - 4500K)"},
    {15, "White fluorescent (WW 3200 - 3700K)"},
    {17, "Standard light A"},
    {18, "Standard light B"},
    {19, "Standard light C"},
    {20, "D55"},
    {21, "D65"},
    {22, "D75"},
    {23, "D50"},
    {24, "ISO studio tungsten"},
    {255, "other light source"},
};
// The number is a set of bits: 1 for fired, 4 or 6 for the return light, 8, 16 or 24 for the mode
// on, off or auto, 32 for no flash function and 64 for red-eye reduction. 95 is 64 + 24 + 6 + 1,
// hence auto, fired, red-eye reduction, return detected. The list is keyed by the whole number and
// not by bit, so a further combination needs a row of its own.
constexpr ValueText kFlashTexts[] = {
    {0, "No Flash"},
    {1, "Fired"},
    {5, "Fired, Return not detected"},
    {7, "Fired, Return detected"},
    {9, "On"},
    {13, "On, Return not detected"},
    {15, "On, Return detected"},
    {16, "Off"},
    {24, "Auto, Did not fire"},
    {25, "Auto, Fired"},
    {29, "Auto, Fired, Return not detected"},
    {31, "Auto, Fired, Return detected"},
    {32, "No flash function"},
    {65, "Fired, Red-eye reduction"},
    {69, "Fired, Red-eye reduction, Return not detected"},
    {71, "Fired, Red-eye reduction, Return detected"},
    {73, "On, Red-eye reduction"},
    {77, "On, Red-eye reduction, Return not detected"},
    {79, "On, Red-eye reduction, Return detected"},
    {89, "Auto, Fired, Red-eye reduction"},
    {93, "Auto, Fired, Red-eye reduction, Return not detected"},
    {95, "Auto, Fired, Red-eye reduction, Return detected"},
};
// The Exif standard defines 1 and 65535; 2 is a widespread addition to them. 65535 is the largest
// value a USHORT can hold, so the key still fits the type of the tag.
constexpr ValueText kColorSpaceTexts[] = {
    {1, "sRGB"},
    {2, "Adobe RGB"},
    {65535, "Uncalibrated"},
};
// 6 is not in the list, so the codes after 5 are one ahead of their position.
constexpr ValueText kSensingMethodTexts[] = {
    {1, "Not defined"},
    {2, "One-chip color area sensor"},
    {3, "Two-chip color area sensor"},
    {4, "Three-chip color area sensor"},
    {5, "Color sequential area sensor"},
    {7, "Trilinear sensor"},
    {8, "Color sequential linear sensor"},
};
// FileSource has the type IMI_TYPE_UNDEFINED, so the key is compared with a raw byte and not with
// the character '3'.
constexpr ValueText kFileSourceTexts[] = {
    {3, "DSC"},
};
// Like FileSource this belongs to an undefined tag: the key is the byte value 1, not the character
// '1'.
constexpr ValueText kSceneTypeTexts[] = {
    {1, "Directly photographed"},
};
// First of the lists for the tags 0xA401 to 0xA40A, whose rows ask for exactly one element. A
// single number is what a key of these lists can match.
constexpr ValueText kCustomRenderedTexts[] = {
    {0, "Normal process"},
    {1, "Custom process"},
};
// Tells how the exposure was set, while ExposureProgram names the program used; the two lists
// number their entries independently, so 1 means manual in both but 2 does not mean the same.
constexpr ValueText kExposureModeTexts[] = {
    {0, "Auto exposure"},
    {1, "Manual exposure"},
    {2, "Auto bracket"},
};
// Only the way the balance was chosen. The kind of light has its own tag and list,
// kLightSourceTexts, where 1 is daylight and not manual.
constexpr ValueText kWhiteBalanceTexts[] = {
    {0, "Auto"},
    {1, "Manual"},
};
// Landscape and portrait are 1 and 2 here but 8 and 7 in kExposureProgramTexts, so the two lists
// cannot stand in for each other.
constexpr ValueText kSceneCaptureTypeTexts[] = {
    {0, "Standard"},
    {1, "Landscape"},
    {2, "Portrait"},
    {3, "Night scene"},
};
// Each direction has two strengths: 1 and 2 raise the gain, 3 and 4 lower it.
constexpr ValueText kGainControlTexts[] = {
    {0, "None"},
    {1, "Low gain up"},
    {2, "High gain up"},
    {3, "Low gain down"},
    {4, "High gain down"},
};
// The codes are not a scale: 0 is the middle, 1 lies below it and 2 above it. Comparing the
// numbers would therefore order the settings wrongly.
constexpr ValueText kContrastTexts[] = {
    {0, "Normal"},
    {1, "Soft"},
    {2, "Hard"},
};
// Same order of codes as for contrast, with 0 as the middle, but with texts of its own.
constexpr ValueText kSaturationTexts[] = {
    {0, "Normal"},
    {1, "Low"},
    {2, "High"},
};
// Equal to kContrastTexts entry by entry, yet a separate list, so a text can be changed for one
// tag without touching the other.
constexpr ValueText kSharpnessTexts[] = {
    {0, "Normal"},
    {1, "Soft"},
    {2, "Hard"},
};
// Gps; the ascii references are keyed by the code of their letter.
constexpr ValueText kLatitudeRefTexts[] = {
    {'N', "North latitude"},
    {'S', "South latitude"},
};
// Used by LongitudeRef and DestLongitudeRef. The key 'E' is the number 69, the code of the first
// character of the stored text.
constexpr ValueText kLongitudeRefTexts[] = {
    {'E', "East longitude"},
    {'W', "West longitude"},
};
// AltitudeRef is a byte, so these keys are plain numbers and not letters. The altitude itself is
// an unsigned fraction without a sign: 12 m below sea level is stored as 12 with the reference 1,
// and FormatGpsAltitude shows "12.00 m" for either reference.
constexpr ValueText kAltitudeRefTexts[] = {
    {0, "Above sea level"},
    {1, "Below sea level"},
};
// The stored text is one letter, and the key is its code: 65 for 'A' and 86 for 'V'.
constexpr ValueText kStatusTexts[] = {
    {'A', "Measurement in progress"},
    {'V', "Measurement Interoperability"},
};
// The digits are characters, since MeasureMode is an ascii tag: '2' is the number 50. Keys written
// as plain 2 and 3 would not match.
constexpr ValueText kMeasureModeTexts[] = {
    {'2', "2-dimensional measurement"},
    {'3', "3-dimensional measurement"},
};
// Gives the unit of the number in Speed, which carries none itself. K and M also occur in
// kDestDistanceRefTexts, where they mean distances and not speeds, so the lists are kept apart.
constexpr ValueText kSpeedRefTexts[] = {
    {'K', "Kilometers per hour"},
    {'M', "Miles per hour"},
    {'N', "Knots"},
};
// TrackRef, ImgDirectionRef and DestBearingRef: T before M.
constexpr ValueText kDirectionRefTexts[] = {
    {'T', "True direction"},
    {'M', "Magnetic direction"},
};
// Gives the unit for DestDistance. The letters are those of kSpeedRefTexts, but K and M read as
// lengths here.
constexpr ValueText kDestDistanceRefTexts[] = {
    {'K', "Kilometers"},
    {'M', "Miles"},
    {'N', "Knots"},
};

// Formatters: to text, from text, to display.
constexpr TagFormatters kExposureTimeFormatters{nullptr, nullptr, FormatExposureTime};
// Only the display slot is filled, as in the other entries that start with two null pointers: the
// photographer's notation is for show, and no parser here turns "f/2.8" back into a fraction.
constexpr TagFormatters kFNumberFormatters{nullptr, nullptr, FormatFNumber};
// Serves ExifVersion, FlashpixVersion and InteroperabilityVersion. Text and parser fit together:
// the bytes of "0220" come out as that text, and the four characters go back as the same four
// bytes.
constexpr TagFormatters kVersionTextFormatters{FormatVersionText, ParseVersionText, FormatVersionText};
// Display only: names such as "YCbCr" have no parser, and the zero bytes that pad the value leave
// no trace in the text.
constexpr TagFormatters kComponentsConfigurationFormatters{nullptr, nullptr, FormatComponentsConfiguration};
// FormatShutterSpeed takes a signed fraction, so the row using this must have the type
// IMI_TYPE_SRATIONAL; with another value class the formatter returns 0. Times of more than a
// second have negative APEX values.
constexpr TagFormatters kShutterSpeedFormatters{nullptr, nullptr, FormatShutterSpeed};
// Shared by Aperture and MaxAperture, both stored as APEX values. FNumber holds the f-number
// directly and has to stay with kFNumberFormatters: 4 means f/4.0 there as well as here, but 6
// would read f/6.0 there and f/8.0 here.
constexpr TagFormatters kApexApertureFormatters{nullptr, nullptr, FormatApexAperture};
// The formatter takes the signed class, because a bias can go below zero; its row therefore has
// the type IMI_TYPE_SRATIONAL.
constexpr TagFormatters kExposureBiasFormatters{nullptr, nullptr, FormatExposureBias};
// The formatter takes the unsigned class and shows two decimals, so 50/1 reads "50.00 mm".
constexpr TagFormatters kFocalLengthFormatters{nullptr, nullptr, FormatFocalLength};
// The dotted form serves as text and as display, but there is no parser for it: the middle slot is
// null.
constexpr TagFormatters kGpsVersionIdFormatters{FormatGpsVersionId, nullptr, FormatGpsVersionId};
// Works in both directions: FormatGpsAltitude writes "12.34 m", and ParseGpsAltitude accepts the
// unit, so its own text can be read back. Both use hundredths, so values within the range of the
// parser keep two decimals on the way.
constexpr TagFormatters kGpsAltitudeFormatters{FormatGpsAltitude, ParseGpsAltitude, FormatGpsAltitude};
// The text shows at most tenths of a second while the parser keeps hundredths. A typed "0:0:15.25"
// is stored in full, but a time that goes out as text and comes back has tenths only.
constexpr TagFormatters kGpsTimeStampFormatters{FormatGpsTimeStamp, ParseGpsTimeStamp, FormatGpsTimeStamp};

// Tags of the main image. Offsets, byte counts and pointers to other directories describe where
// data lies in the file, which is why such rows carry IMI_TAG_SYSTEM. The rows are not sorted
// throughout: 0x013C stands before 0x013B and 0xC624 before 0xC623, so nothing may search this
// array as if it were in tag order. A zero for both min and max means that no count is set. The
// column for texts or formatters can be left out, as can the last one, which only YCbCrSubSampling
// needs here.
constexpr TagRow kImageRows[] = {
    // tag   name                           type                flags             min  max  description  texts or formatters     packed
    {0x000B, "ProcessingSoftware",          IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x00FE, "NewSubfileType",              IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x0100, "ImageWidth",                  IMI_TYPE_ULONG,     0,                0,   0,   nullptr},
    {0x0101, "ImageLength",                 IMI_TYPE_ULONG,     0,                0,   0,   nullptr},
    {0x0102, "BitsPerSample",               IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x0103, "Compression",                 IMI_TYPE_USHORT,    0,                0,   0,   nullptr,     kCompressionTexts},
    {0x0106, "PhotometricInterpretation",   IMI_TYPE_USHORT,    0,                0,   0,   nullptr,     kPhotometricInterpretationTexts},
    {0x010A, "FillOrder",                   IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x010D, "DocumentName",                IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x010E, "Description",                 IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x010F, "Make",                        IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x0110, "Model",                       IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x0111, "StripOffsets",                IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x0112, "Orientation",                 IMI_TYPE_USHORT,    0,                0,   0,   nullptr,     kOrientationTexts},
    {0x0115, "SamplesPerPixel",             IMI_TYPE_USHORT,    IMI_TAG_READONLY, 0,   0,   nullptr},
    // Part of the strip layout like its two neighbours, so System and without a count.
    {0x0116, "RowsPerStrip",                IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x0117, "StripByteCounts",             IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x011A, "XResolution",                 IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0x011B, "YResolution",                 IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0x011C, "PlanarConfiguration",         IMI_TYPE_USHORT,    0,                0,   0,   nullptr,     kPlanarConfigurationTexts},
    {0x0128, "ResolutionUnit",              IMI_TYPE_USHORT,    0,                0,   0,   nullptr,     kResolutionUnitTexts},
    {0x012D, "TransferFunction",            IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x0131, "Software",                    IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x0132, "DateTime",                    IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x013C, "HostComputer",                IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x013B, "Artist",                      IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x013E, "WhitePoint",                  IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0x013F, "PrimaryChromaticities",       IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0x0142, "TileWidth",                   IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x0143, "TileLength",                  IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x0144, "TileOffsets",                 IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x0145, "TileByteCounts",              IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x014A, "SubIFD",                      IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x0156, "TransferRange",               IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x0200, "JPEGProc",                    IMI_TYPE_ULONG,     0,                0,   0,   nullptr},
    {0x0201, "JPEGInterchangeFormat",       IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x0202, "JPEGInterchangeFormatLength", IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x0211, "YCbCrCoefficients",           IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0x0212, "YCbCrSubSampling",            IMI_TYPE_USHORT,    0,                0,   0,   nullptr,     kYCbCrSubSamplingTexts, kTwoPackedElements},
    {0x0213, "YCbCrPositioning",            IMI_TYPE_USHORT,    0,                0,   0,   nullptr,     kYCbCrPositioningTexts},
    {0x0214, "ReferenceBlackWhite",         IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0x02BC, "XMLPacket",                   IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0x4746, "Rating",                      IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x4749, "RatingPercent",               IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x828D, "CFARepeatPatternDim",         IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x828E, "CFAPattern",                  IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0x828F, "BatteryLevel",                IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0x8298, "Copyright",                   IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x83BB, "IPTC-NAA",                    IMI_TYPE_UNDEFINED, 0,                0,   0,   nullptr},
    {0x8649, "PhotoshopSettings",           IMI_TYPE_UNDEFINED, 0,                0,   0,   nullptr},
    {0x8769, "ExifIFD",                     IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x8773, "ICC_Profile",                 IMI_TYPE_UNDEFINED, 0,                0,   0,   nullptr},
    {0x8825, "GpsIFD",                      IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0xC4A5, "PrintIM",                     IMI_TYPE_UNDEFINED, IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x9216, "TIFFEPStandardID",            IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0x9C9B, "WindowTitle",                 IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0x9C9C, "WindowsComment",              IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0x9C9D, "WindowsAuthor",               IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0x9C9E, "WindowsKeywords",             IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0x9C9F, "WindowsSubject",              IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0xC612, "DNGVersion",                  IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0xC613, "DNGBackwardVersion",          IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0xC614, "UniqueCameraModel",           IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0xC615, "LocalizedCameraModel",        IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0xC616, "CFAPlaneColor",               IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0xC617, "CFALayout",                   IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0xC618, "LinearizationTable",          IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0xC619, "BlackLevelRepeatDim",         IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0xC61A, "BlackLevel",                  IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0xC61B, "BlackLevelDeltaH",            IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0xC61C, "BlackLevelDeltaV",            IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0xC61D, "WhiteLevel",                  IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0xC61E, "DefaultScale",                IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0xC61F, "DefaultCropOrigin",           IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0xC620, "DefaultCropSize",             IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0xC621, "ColorMatrix1",                IMI_TYPE_SRATIONAL, 0,                0,   0,   nullptr},
    {0xC622, "ColorMatrix2",                IMI_TYPE_SRATIONAL, 0,                0,   0,   nullptr},
    {0xC624, "CameraCalibration2",          IMI_TYPE_SRATIONAL, 0,                0,   0,   nullptr},
    {0xC623, "CameraCalibration1",          IMI_TYPE_SRATIONAL, 0,                0,   0,   nullptr},
    {0xC625, "ReductionMatrix1",            IMI_TYPE_SRATIONAL, 0,                0,   0,   nullptr},
    {0xC626, "ReductionMatrix2",            IMI_TYPE_SRATIONAL, 0,                0,   0,   nullptr},
    {0xC627, "AnalogBalance",               IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0xC628, "AsShotNeutral",               IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0xC629, "AsShotWhiteXY",               IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0xC62A, "BaselineExposure",            IMI_TYPE_SRATIONAL, 0,                0,   0,   nullptr},
    {0xC62B, "BaselineNoise",               IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0xC62C, "BaselineSharpness",           IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0xC62D, "BayerGreenSplit",             IMI_TYPE_ULONG,     0,                0,   0,   nullptr},
    {0xC62E, "LinearResponseLimit",         IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0xC62F, "CameraSerialNumber",          IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0xC630, "LensInfo",                    IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0xC631, "ChromaBlurRadius",            IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0xC632, "AntiAliasStrength",           IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0xC633, "ShadowScale",                 IMI_TYPE_SRATIONAL, 0,                0,   0,   nullptr},
    {0xC634, "DNGPrivateData",              IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0xC635, "MakerNoteSafety",             IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0xC65A, "CalibrationIlluminant1",      IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0xC65B, "CalibrationIlluminant2",      IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0xC65C, "BestQualityScale",            IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0xC65D, "RawDataUniqueID",             IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0xC68B, "OriginalRawFileName",         IMI_TYPE_BYTE,      0,                0,   0,   nullptr},
    {0xC68C, "OriginalRawFileData",         IMI_TYPE_UNDEFINED, 0,                0,   0,   nullptr},
    {0xC68D, "ActiveArea",                  IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0xC68E, "MaskedAreas",                 IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0xC68F, "AsShotICCProfile",            IMI_TYPE_UNDEFINED, 0,                0,   0,   nullptr},
    {0xC690, "AsShotPreProfileMatrix",      IMI_TYPE_SRATIONAL, 0,                0,   0,   nullptr},
    {0xC691, "CurrentICCProfile",           IMI_TYPE_UNDEFINED, 0,                0,   0,   nullptr},
    {0xC692, "CurrentPreProfileMatrix",     IMI_TYPE_SRATIONAL, 0,                0,   0,   nullptr},
};

// Tags about the exposure and the camera. A row's type has to agree with the value class its
// formatter takes, signed for ShutterSpeed and ExposureBias, unsigned for ExposureTime, FNumber,
// the apertures and FocalLength; otherwise the formatter returns 0 and gives no text. The rows
// 0xA401 to 0xA40A ask for exactly one element, and the others set no count. MakerNote and IopIFD
// are marked as system tags, since they lead to further structures with subgroups of their own.
constexpr TagRow kPhotoRows[] = {
    // tag   name                        type                flags           min  max  description  texts or formatters
    {0x829A, "ExposureTime",             IMI_TYPE_URATIONAL, 0,              0,   0,   nullptr,     &kExposureTimeFormatters},
    {0x829D, "FNumber",                  IMI_TYPE_URATIONAL, 0,              0,   0,   nullptr,     &kFNumberFormatters},
    {0x8822, "ExposureProgram",          IMI_TYPE_USHORT,    0,              0,   0,   nullptr,     kExposureProgramTexts},
    {0x8824, "SpectralSensitivity",      IMI_TYPE_ASCII,     0,              0,   0,   nullptr},
    {0x8827, "ISOSpeedRatings",          IMI_TYPE_USHORT,    0,              0,   0,   nullptr},
    {0x8828, "OECF",                     IMI_TYPE_UNDEFINED, 0,              0,   0,   nullptr},
    {0x9000, "ExifVersion",              IMI_TYPE_UNDEFINED, 0,              0,   0,   nullptr,     &kVersionTextFormatters},
    {0x9003, "DateTimeOriginal",         IMI_TYPE_ASCII,     0,              0,   0,   nullptr},
    {0x9004, "DateTimeDigitized",        IMI_TYPE_ASCII,     0,              0,   0,   nullptr},
    {0x9101, "ComponentsConfiguration",  IMI_TYPE_UNDEFINED, 0,              0,   0,   nullptr,     &kComponentsConfigurationFormatters},
    {0x9102, "CompressedBitsPerPixel",   IMI_TYPE_URATIONAL, 0,              0,   0,   nullptr},
    {0x9201, "ShutterSpeed",             IMI_TYPE_SRATIONAL, 0,              0,   0,   nullptr,     &kShutterSpeedFormatters},
    {0x9202, "Aperture",                 IMI_TYPE_URATIONAL, 0,              0,   0,   nullptr,     &kApexApertureFormatters},
    {0x9203, "Brightness",               IMI_TYPE_SRATIONAL, 0,              0,   0,   nullptr},
    {0x9204, "ExposureBias",             IMI_TYPE_SRATIONAL, 0,              0,   0,   nullptr,     &kExposureBiasFormatters},
    {0x9205, "MaxAperture",              IMI_TYPE_URATIONAL, 0,              0,   0,   nullptr,     &kApexApertureFormatters},
    {0x9206, "SubjectDistance",          IMI_TYPE_URATIONAL, 0,              0,   0,   nullptr},
    {0x9207, "MeteringMode",             IMI_TYPE_USHORT,    0,              0,   0,   nullptr,     kMeteringModeTexts},
    {0x9208, "LightSource",              IMI_TYPE_USHORT,    0,              0,   0,   nullptr,     kLightSourceTexts},
    {0x9209, "Flash",                    IMI_TYPE_USHORT,    0,              0,   0,   nullptr,     kFlashTexts},
    {0x920A, "FocalLength",              IMI_TYPE_URATIONAL, 0,              0,   0,   nullptr,     &kFocalLengthFormatters},
    {0x9214, "SubjectArea",              IMI_TYPE_USHORT,    0,              0,   0,   nullptr},
    {0x927C, "MakerNote",                IMI_TYPE_UNDEFINED, IMI_TAG_SYSTEM, 0,   0,   nullptr},
    {0x9286, "UserComment",              IMI_TYPE_UNDEFINED, 0,              0,   0,   nullptr},
    {0x9290, "SubSecTime",               IMI_TYPE_ASCII,     0,              0,   0,   nullptr},
    {0x9291, "SubSecTimeOriginal",       IMI_TYPE_ASCII,     0,              0,   0,   nullptr},
    {0x9292, "SubSecTimeDigitized",      IMI_TYPE_ASCII,     0,              0,   0,   nullptr},
    {0xA000, "FlashpixVersion",          IMI_TYPE_UNDEFINED, 0,              0,   0,   nullptr,     &kVersionTextFormatters},
    {0xA001, "ColorSpace",               IMI_TYPE_USHORT,    0,              0,   0,   nullptr,     kColorSpaceTexts},
    {0xA002, "PixelXDimension",          IMI_TYPE_ULONG,     0,              0,   0,   nullptr},
    {0xA003, "PixelYDimension",          IMI_TYPE_ULONG,     0,              0,   0,   nullptr},
    {0xA004, "RelatedSoundFile",         IMI_TYPE_ASCII,     0,              0,   0,   nullptr},
    {0xA005, "IopIFD",                   IMI_TYPE_ULONG,     IMI_TAG_SYSTEM, 0,   0,   nullptr},
    {0xA20B, "FlashEnergy",              IMI_TYPE_URATIONAL, 0,              0,   0,   nullptr},
    {0xA20C, "SpatialFrequencyResponse", IMI_TYPE_UNDEFINED, 0,              0,   0,   nullptr},
    {0xA20E, "FocalPlaneXResolution",    IMI_TYPE_URATIONAL, 0,              0,   0,   nullptr},
    {0xA20F, "FocalPlaneYResolution",    IMI_TYPE_URATIONAL, 0,              0,   0,   nullptr},
    {0xA210, "FocalPlaneResolutionUnit", IMI_TYPE_USHORT,    0,              0,   0,   nullptr,     kResolutionUnitTexts},
    {0xA214, "SubjectLocation",          IMI_TYPE_USHORT,    0,              0,   0,   nullptr},
    {0xA215, "ExposureIndex",            IMI_TYPE_URATIONAL, 0,              0,   0,   nullptr},
    {0xA217, "SensingMethod",            IMI_TYPE_USHORT,    0,              0,   0,   nullptr,     kSensingMethodTexts},
    {0xA300, "FileSource",               IMI_TYPE_UNDEFINED, 0,              0,   0,   nullptr,     kFileSourceTexts},
    {0xA301, "SceneType",                IMI_TYPE_UNDEFINED, 0,              0,   0,   nullptr,     kSceneTypeTexts},
    {0xA302, "CFAPattern",               IMI_TYPE_UNDEFINED, 0,              0,   0,   nullptr},
    {0xA401, "CustomRendered",           IMI_TYPE_USHORT,    0,              1,   1,   nullptr,     kCustomRenderedTexts},
    {0xA402, "ExposureMode",             IMI_TYPE_USHORT,    0,              1,   1,   nullptr,     kExposureModeTexts},
    {0xA403, "WhiteBalance",             IMI_TYPE_USHORT,    0,              1,   1,   nullptr,     kWhiteBalanceTexts},
    {0xA404, "DigitalZoomRatio",         IMI_TYPE_URATIONAL, 0,              1,   1,   nullptr},
    {0xA405, "FocalLengthIn35mmFilm",    IMI_TYPE_USHORT,    0,              1,   1,   nullptr},
    {0xA406, "SceneCaptureType",         IMI_TYPE_USHORT,    0,              1,   1,   nullptr,     kSceneCaptureTypeTexts},
    {0xA407, "GainControl",              IMI_TYPE_USHORT,    0,              1,   1,   nullptr,     kGainControlTexts},
    {0xA408, "Contrast",                 IMI_TYPE_USHORT,    0,              1,   1,   nullptr,     kContrastTexts},
    {0xA409, "Saturation",               IMI_TYPE_USHORT,    0,              1,   1,   nullptr,     kSaturationTexts},
    {0xA40A, "Sharpness",                IMI_TYPE_USHORT,    0,              1,   1,   nullptr,     kSharpnessTexts},
    {0xA40B, "DeviceSettingDescription", IMI_TYPE_UNDEFINED, 0,              0,   0,   nullptr},
    {0xA40C, "SubjectDistanceRange",     IMI_TYPE_USHORT,    0,              0,   0,   nullptr},
    {0xA420, "ImageUniqueID",            IMI_TYPE_ASCII,     0,              0,   0,   nullptr},
};

constexpr TagRow kIopRows[] = {
    // tag   name                       type                flags  min  max  description  texts or formatters
    {0x0001, "InteroperabilityIndex",   IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0002, "InteroperabilityVersion", IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr,     &kVersionTextFormatters},
    {0x1000, "RelatedImageFileFormat",  IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x1001, "RelatedImageWidth",       IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
    {0x1002, "RelatedImageLength",      IMI_TYPE_ULONG,     0,     0,   0,   nullptr},
};

// Here min and max carry real counts. A reference letter counts 2, the letter and its closing
// zero, and DateStamp counts 11, ten characters such as "2000:01:31" and the zero. Latitude,
// Longitude and TimeStamp are three fractions each. FormatGpsVersionId and FormatGpsTimeStamp test
// for 4 and 3 elements themselves, so a change of those counts has to be made in both places. The
// numbers begin at 0, so 0 is a valid tag here and cannot serve as a mark for none.
constexpr TagRow kGpsRows[] = {
    // tag   name                type                flags  min  max  description  texts or formatters
    {0x0000, "VersionID",        IMI_TYPE_BYTE,      0,     4,   4,   nullptr,     &kGpsVersionIdFormatters},
    {0x0001, "LatitudeRef",      IMI_TYPE_ASCII,     0,     2,   2,   nullptr,     kLatitudeRefTexts},
    {0x0002, "Latitude",         IMI_TYPE_URATIONAL, 0,     3,   3,   nullptr},
    {0x0003, "LongitudeRef",     IMI_TYPE_ASCII,     0,     2,   2,   nullptr,     kLongitudeRefTexts},
    {0x0004, "Longitude",        IMI_TYPE_URATIONAL, 0,     3,   3,   nullptr},
    {0x0005, "AltitudeRef",      IMI_TYPE_BYTE,      0,     1,   1,   nullptr,     kAltitudeRefTexts},
    {0x0006, "Altitude",         IMI_TYPE_URATIONAL, 0,     1,   1,   nullptr,     &kGpsAltitudeFormatters},
    {0x0007, "TimeStamp",        IMI_TYPE_URATIONAL, 0,     3,   3,   nullptr,     &kGpsTimeStampFormatters},
    {0x0008, "Satellites",       IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0009, "Status",           IMI_TYPE_ASCII,     0,     0,   0,   nullptr,     kStatusTexts},
    {0x000A, "MeasureMode",      IMI_TYPE_ASCII,     0,     0,   0,   nullptr,     kMeasureModeTexts},
    {0x000B, "DOP",              IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x000C, "SpeedRef",         IMI_TYPE_ASCII,     0,     0,   0,   nullptr,     kSpeedRefTexts},
    {0x000D, "Speed",            IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x000E, "TrackRef",         IMI_TYPE_ASCII,     0,     0,   0,   nullptr,     kDirectionRefTexts},
    {0x000F, "Track",            IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x0010, "ImgDirectionRef",  IMI_TYPE_ASCII,     0,     0,   0,   nullptr,     kDirectionRefTexts},
    {0x0011, "ImgDirection",     IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x0012, "MapDatum",         IMI_TYPE_ASCII,     0,     0,   0,   nullptr},
    {0x0013, "DestLatitudeRef",  IMI_TYPE_ASCII,     0,     0,   0,   nullptr,     kLatitudeRefTexts},
    {0x0014, "DestLatitude",     IMI_TYPE_URATIONAL, 0,     3,   3,   nullptr},
    {0x0015, "DestLongitudeRef", IMI_TYPE_ASCII,     0,     0,   0,   nullptr,     kLongitudeRefTexts},
    {0x0016, "DestLongitude",    IMI_TYPE_URATIONAL, 0,     3,   3,   nullptr},
    {0x0017, "DestBearingRef",   IMI_TYPE_ASCII,     0,     0,   0,   nullptr,     kDirectionRefTexts},
    {0x0018, "DestBearing",      IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x0019, "DestDistanceRef",  IMI_TYPE_ASCII,     0,     0,   0,   nullptr,     kDestDistanceRefTexts},
    {0x001A, "DestDistance",     IMI_TYPE_URATIONAL, 0,     0,   0,   nullptr},
    {0x001B, "ProcessingMethod", IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x001C, "AreaInformation",  IMI_TYPE_UNDEFINED, 0,     0,   0,   nullptr},
    {0x001D, "DateStamp",        IMI_TYPE_ASCII,     0,     11,  11,  nullptr},
    {0x001E, "Differential",     IMI_TYPE_USHORT,    0,     1,   1,   nullptr},
};

// A selection of the rows of kImageRows with the same names, types, flags and texts, because the
// thumbnail has an image directory of its own. The arrays are separate, so a change to a tag that
// occurs in both has to be made twice if they are to stay alike.
constexpr TagRow kThumbnailRows[] = {
    // tag   name                           type                flags             min  max  description  texts or formatters     packed
    {0x00FE, "NewSubfileType",              IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x0100, "ImageWidth",                  IMI_TYPE_ULONG,     0,                0,   0,   nullptr},
    {0x0101, "ImageLength",                 IMI_TYPE_ULONG,     0,                0,   0,   nullptr},
    {0x0102, "BitsPerSample",               IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x0103, "Compression",                 IMI_TYPE_USHORT,    0,                0,   0,   nullptr,     kCompressionTexts},
    {0x0106, "PhotometricInterpretation",   IMI_TYPE_USHORT,    0,                0,   0,   nullptr,     kPhotometricInterpretationTexts},
    {0x010E, "Description",                 IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x010F, "Make",                        IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x0110, "Model",                       IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x0111, "StripOffsets",                IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x0112, "Orientation",                 IMI_TYPE_USHORT,    0,                0,   0,   nullptr,     kOrientationTexts},
    {0x0115, "SamplesPerPixel",             IMI_TYPE_USHORT,    IMI_TAG_READONLY, 0,   0,   nullptr},
    // Part of the strip layout like its two neighbours, so System and without a count.
    {0x0116, "RowsPerStrip",                IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x0117, "StripByteCounts",             IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x011A, "XResolution",                 IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0x011B, "YResolution",                 IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0x011C, "PlanarConfiguration",         IMI_TYPE_USHORT,    0,                0,   0,   nullptr,     kPlanarConfigurationTexts},
    {0x0128, "ResolutionUnit",              IMI_TYPE_USHORT,    0,                0,   0,   nullptr,     kResolutionUnitTexts},
    {0x012D, "TransferFunction",            IMI_TYPE_USHORT,    0,                0,   0,   nullptr},
    {0x0131, "Software",                    IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x0132, "DateTime",                    IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x013B, "Artist",                      IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x013E, "WhitePoint",                  IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0x013F, "PrimaryChromaticities",       IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0x014A, "SubIFD",                      IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x0201, "JPEGInterchangeFormat",       IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x0202, "JPEGInterchangeFormatLength", IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x0211, "YCbCrCoefficients",           IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0x0212, "YCbCrSubSampling",            IMI_TYPE_USHORT,    0,                0,   0,   nullptr,     kYCbCrSubSamplingTexts, kTwoPackedElements},
    {0x0213, "YCbCrPositioning",            IMI_TYPE_USHORT,    0,                0,   0,   nullptr,     kYCbCrPositioningTexts},
    {0x0214, "ReferenceBlackWhite",         IMI_TYPE_URATIONAL, 0,                0,   0,   nullptr},
    {0x8298, "Copyright",                   IMI_TYPE_ASCII,     0,                0,   0,   nullptr},
    {0x83BB, "IPTC-NAA",                    IMI_TYPE_UNDEFINED, 0,                0,   0,   nullptr},
    {0x8649, "PhotoshopSettings",           IMI_TYPE_UNDEFINED, 0,                0,   0,   nullptr},
    {0x8769, "ExifIFD",                     IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0x8773, "ICC_Profile",                 IMI_TYPE_UNDEFINED, 0,                0,   0,   nullptr},
    {0x8825, "GpsIFD",                      IMI_TYPE_ULONG,     IMI_TAG_SYSTEM,   0,   0,   nullptr},
    {0xC4A5, "PrintIM",                     IMI_TYPE_UNDEFINED, IMI_TAG_SYSTEM,   0,   0,   nullptr},
};

// Both values tell how the maker note is stored and not what it says, hence IMI_TAG_READONLY.
// These are the only rows in these arrays with a description. The arguments after it are left out,
// as neither tag has value texts or a formatter.
constexpr TagRow kMakerNoteRows[] = {
    // tag   name         type            flags             min  max  description
    {0x0001, "Offset",    IMI_TYPE_ULONG, IMI_TAG_READONLY, 0,   0,   "Offset of the makernote from the start of the TIFF header."},
    {0x0002, "ByteOrder", IMI_TYPE_ASCII, IMI_TAG_READONLY, 0,   0,   "Byte order used to encode MakerNote tags, 'MM' (big-endian) or 'II' (little-endian)."},
};



// ExifSubgroup refers to its tags by a pointer to a TagRowList, so every row array needs such a
// named list whose address can stand in the table. The lists are at namespace scope and last as
// long as the program.
constexpr TagRowList kImageTags{kImageRows};
// Belongs to subgroup 2, where the tag numbers differ from those of Image, so the same formatter
// sets can be used without a clash.
constexpr TagRowList kPhotoTags{kPhotoRows};
// Belongs to subgroup 4, which is registered before Gps although its number is higher.
constexpr TagRowList kIopTags{kIopRows};
// Belongs to the subgroup named Gps in registry paths but GPSInfo in Exiv2; the two names are kept
// in separate columns for cases like this.
constexpr TagRowList kGpsTags{kGpsRows};
// Belongs to subgroup 5. It needs its own list because its selection of tags is smaller than that
// of Image, although the rows have the same form.
constexpr TagRowList kThumbnailTags{kThumbnailRows};
// Belongs to subgroup 11, the general facts about a maker note. The tags of the individual makers
// come from lists declared in MakerNoteTagTables.h.
constexpr TagRowList kMakerNoteTags{kMakerNoteRows};

// Every EXIF subgroup of the catalogue in the order of registration, with the
// Exiv2 group its tags are read from and written to.
constexpr ExifSubgroup kExifSubgroups[] = {
    // id  name            Exiv2 group     tags
    {1,  "Image",          "Image",        &kImageTags},
    {2,  "Photo",          "Photo",        &kPhotoTags},
    {4,  "Iop",            "Iop",          &kIopTags},
    {3,  "Gps",            "GPSInfo",      &kGpsTags},
    {5,  "Thumbnail",      "Thumbnail",    &kThumbnailTags},
    {12, "CanonMN",        "Canon",        &kCanonMnTags},
    {13, "CanonCS",        "CanonCs",      &kCanonCsTags},
    {14, "CanonSI",        "CanonSi",      &kCanonSiTags},
    {15, "CanonCF",        "CanonCf",      &kCanonCfTags},
    {16, "CanonPI",        "CanonPi",      &kCanonPiTags},
    {17, "CanonPaI",       "CanonPa",      &kCanonPaiTags},
    {18, "FujifilmMN",     "Fujifilm",     &kFujifilmMnTags},
    {19, "MinoltaMN",      "Minolta",      &kMinoltaMnTags},
    {20, "Minolta5DCS",    "MinoltaCs5D",  &kMinolta5dCsTags},
    {21, "Minolta7DCS",    "MinoltaCs7D",  &kMinolta7dCsTags},
    {22, "MinoltaOldCS",   "MinoltaCsOld", nullptr},
    {23, "MinoltaNewCS",   "MinoltaCsNew", &kMinoltaNewCsTags},
    {24, "Nikon1MN",       "Nikon1",       &kNikon1MnTags},
    {25, "Nikon2MN",       "Nikon2",       &kNikon2MnTags},
    {26, "Nikon3MN",       "Nikon3",       &kNikon3MnTags},
    {27, "Nikon Preview",  "NikonPreview", nullptr},
    {28, "OlympusMN",      "Olympus",      &kOlympusMnTags},
    {29, "Olympus2MN",     "Olympus2",     nullptr},
    {30, "OlympusCsMN",    "OlympusCs",    &kOlympusCsTags},
    {31, "OlympusEqMN",    "OlympusEq",    &kOlympusEqTags},
    {32, "OlympusRdMN",    "OlympusRd",    &kOlympusRdTags},
    {33, "OlimpusRd2MN",   "OlympusRd2",   &kOlympusRd2Tags},
    {34, "OlympusIpMN",    "OlympusIp",    &kOlympusIpTags},
    {35, "OlympusFiMN",    "OlympusFi",    &kOlympusFiTags},
    {36, "OlympusFe1MN",   "OlympusFe1",   &kOlympusFe1Tags},
    {37, "OlympusFe2MN",   "OlympusFe2",   nullptr},
    {38, "OlympusFe3MN",   "OlympusFe3",   nullptr},
    {39, "OlympusFe4MN",   "OlympusFe4",   nullptr},
    {40, "OlympusFe5MN",   "OlympusFe5",   nullptr},
    {41, "OlympusFe6MN",   "OlympusFe6",   nullptr},
    {42, "OlympusFe7MN",   "OlympusFe7",   nullptr},
    {43, "OlympusFe8MN",   "OlympusFe8",   nullptr},
    {44, "OlympusFe9MN",   "OlympusFe9",   nullptr},
    {45, "OlympusRiMN",    "OlympusRi",    &kOlympusRiTags},
    {46, "PanasonicMN",    "Panasonic",    &kPanasonicMnTags},
    {47, "PanasonicRawMN", "PanasonicRaw", &kPanasonicRawTags},
    {48, "PentaxMN",       "Pentax",       &kPentaxMnTags},
    {49, "SigmaMN",        "Sigma",        &kSigmaMnTags},
    {50, "SonyMN",         "Sony1",        &kSonyMnTags},
    {11, "MakerNote",      "MakerNote",    &kMakerNoteTags},
    {6,  "Image2",         "Image2",       nullptr},
    {7,  "SubImage1",      "SubImage1",    nullptr},
    {8,  "SubImage2",      "SubImage2",    nullptr},
    {9,  "SubImage3",      "SubImage3",    nullptr},
    {10, "SubImage4",      "SubImage4",    nullptr},
};

// True when every number lies from 1 up to but not including kFirstExiv2OnlySubgroup. It is
// constexpr so that the assertion below can run it while compiling. It tests the range only:
// duplicate numbers or a wrong order pass unnoticed.
constexpr bool AreCatalogueSubgroups(const ExifSubgroup* subgroups, size_t count)
{
    // The first number out of range decides the result. Zero is refused too, so no catalogue
    // subgroup can have it.
    for (size_t i = 0; i < count; ++i)
        if (subgroups[i].id < 1 || subgroups[i].id >= kFirstExiv2OnlySubgroup)
            return false;
    // Also reached for a count of zero, so an empty table would pass.
    return true;
}
// Stops the build when a new subgroup takes a number from the range set aside for groups known to
// Exiv2 alone. Otherwise one number could stand for two groups in the map between numbers and
// Exiv2 names.
static_assert(AreCatalogueSubgroups(kExifSubgroups, std::size(kExifSubgroups)),
              "numbers from kFirstExiv2OnlySubgroup up are Exiv2's groups the catalogue lacks");

} // namespace

// Gives other code, such as the group map, read access to the table that the builder below uses.
// The registry need not be filled first, since the table is a compile-time constant.
ExifSubgroupList ExifCatalogueSubgroups()
{
    // Just a pointer and a count; no rows are copied. The array has static storage, so the result
    // stays valid for the whole run and the caller has nothing to free. Its begin and end allow a
    // range-based for loop.
    return {kExifSubgroups, std::size(kExifSubgroups)};
}

// Registers the Exif group with all its subgroups and their tags. The work depends on the
// registry's current group, so the pushes and pops have to balance: one pair encloses the whole
// loop and one pair encloses each subgroup.
void BuildExifTagTable()
{
    // The instance is dereferenced without a test, so the registry server has to exist by the time
    // this is called.
    CTagsRegistryServer& r = *CTagsRegistryServer::GetInstance();
    // Starts from the root, so that Exif ends up at the top level whatever group an earlier
    // builder left current.
    r.SetCurrentGroup(r.FindNodeByPath("/"));

    // Stays open during the loop, which makes Exif the parent of every subgroup added there.
    r.PushGroup(r.AddGroup(IMI_GROUP_EXIF, "Exif", "EXIF metadata"));
    // The order of the table is the order of registration, and it is not that of the numbers: Iop
    // (4) comes before Gps (3), MakerNote (11) after the makers' subgroups, and 6 to 10 stand
    // last. Sorting the table would change the order in the registry.
    for (const ExifSubgroup& subgroup : kExifSubgroups)
    {
        // Made current at once so that the rows added next land in this subgroup. The third
        // argument, a description in the call for Exif, is null for subgroups.
        r.PushGroup(r.AddGroup(subgroup.id, subgroup.name, nullptr));
        // Ten and more subgroups, such as Image2 or OlympusFe2MN, have no list; the test keeps the
        // null pointer from being dereferenced, and they stay in the registry as empty groups.
        if (subgroup.tags)
            AddTagRows(r, *subgroup.tags);
        // Goes back to Exif. It has to run for subgroups without tags too, so it stands outside
        // the condition; a missed pop would nest all later subgroups in this one.
        r.PopGroup();
    }
    // Matches the push of Exif before the loop, so groups registered after this call do not land
    // inside Exif.
    r.PopGroup();
}
