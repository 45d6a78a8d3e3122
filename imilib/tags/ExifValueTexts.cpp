/*
 * Fixed tables that pair the numeric or character codes of Exif tags with readable texts, plus the
 * one function that loads such a table into a tag node. The item arrays are private to this
 * source, and each is wrapped in a constant list holding a pointer to the array and its element
 * count. A caller passes one of those lists with a tag to AddValueTexts, which registers the pairs
 * on the tag in array order. The tables are constant, so one list can serve several tags.
 */
#include "ExifValueTexts.h"

#include "TagsRegNode.h"

#include <iterator>

// Walks the list from first to last and registers one pair per step, so the order of the array is
// the order in which the tag receives its values. An empty list makes no call and leaves the tag
// untouched; with any other list, tag must point to a live node. Nothing is cleared or checked for
// duplicates here, so a second call with the same list repeats every AddEnumValue call.
void AddValueTexts(CTagsRegNodeEnum* tag, const ExifValueTextList& list)
{
    // The texts are narrow strings, and CString widens them in a Unicode build. Plain ASCII texts
    // keep that conversion independent of the system code page. The CString is a temporary that
    // lives only until the end of the call statement.
    for (size_t i = 0; i < list.count; ++i)
        tag->AddEnumValue(list.items[i].value, CString(list.items[i].text));
}

namespace {

// Image and Thumbnail
constexpr ExifValueText kCompressionItems[] = {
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
// The code comes from the value field, not from the position in the array. There is no entry for
// 7, so items[7] holds 8, "CIELab"; indexing the array by tag value would give wrong texts from
// there on.
constexpr ExifValueText kPhotometricInterpretationItems[] = {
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
// The texts name the operation that brings the stored picture upright. Codes 6 and 8 are opposite
// quarter turns, 90 and 270 degrees clockwise, so swapping them would label such pictures upside
// down.
constexpr ExifValueText kOrientationItems[] = {
    {1, "Horizontal (normal)"},
    {2, "Mirror horizontal"},
    {3, "Rotate 180"},
    {4, "Mirror vertical"},
    {5, "Mirror horizontal and rotate 270 CW"},
    {6, "Rotate 90 CW"},
    {7, "Mirror horizontal and rotate 90 CW"},
    {8, "Rotate 270 CW"},
};
constexpr ExifValueText kPlanarConfigurationItems[] = {
    {1, "chunky"},
    {2, "planar"},
};
constexpr ExifValueText kResolutionUnitItems[] = {
    {1, "no unit"},
    {2, "inches"},
    {3, "cm"},
    {4, "mm"},
    {5, "um"},
};
// The tag consists of two numbers, and each key packs them as horizontal factor * 256 + vertical
// factor. For example, 4:2:2 has factors 2 and 1, giving 2 * 256 + 1 = 513, and 4:2:0 has 2 and 2,
// giving 514. A value must be combined in the same order before it is matched: factors 2 and 1
// packed the other way give 258, which reads as 4:4:0.
constexpr ExifValueText kYCbCrSubSamplingItems[] = {
    {257, "YCbCr4:4:4"},
    {258, "YCbCr4:4:0"},
    {513, "YCbCr4:2:2"},
    {514, "YCbCr4:2:0"},
    {1025, "YCbCr4:1:1"},
    {1026, "YCbCr4:1:0"},
};
constexpr ExifValueText kYCbCrPositioningItems[] = {
    {1, "centered"},
    {2, "co-sited"},
};
// Photo
constexpr ExifValueText kExposureProgramItems[] = {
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
constexpr ExifValueText kMeteringModeItems[] = {
    {1, "Average"},
    {2, "CenterWeightedAverage"},
    {3, "Spot"},
    {4, "Multispot"},
    {5, "Multi-segment"},
    {6, "Partial"},
    {255, "Other"},
};
constexpr ExifValueText kLightSourceItems[] = {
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
// The codes are sums of bit fields, listed as whole combinations: 1 means fired, 4 or 6 the return
// light result, 8, 16 or 24 the flash mode, 32 no flash function and 64 red-eye reduction. So 93 =
// 64 + 24 + 4 + 1 reads as red-eye reduction, auto mode, return not detected, fired. A combination
// needs its own row to have a text; the bits are not decoded separately.
constexpr ExifValueText kFlashItems[] = {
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
// 65535 is the highest unsigned 16-bit value, so a tag value read as signed 16-bit would become -1
// and miss this entry.
constexpr ExifValueText kColorSpaceItems[] = {
    {1, "sRGB"},
    {2, "Adobe RGB"},
    {65535, "Uncalibrated"},
};
constexpr ExifValueText kSensingMethodItems[] = {
    {1, "Not defined"},
    {2, "One-chip color area sensor"},
    {3, "Two-chip color area sensor"},
    {4, "Three-chip color area sensor"},
    {5, "Color sequential area sensor"},
    {7, "Trilinear sensor"},
    {8, "Color sequential linear sensor"},
};
constexpr ExifValueText kFileSourceItems[] = {
    {3, "DSC"},
};
constexpr ExifValueText kSceneTypeItems[] = {
    {1, "Directly photographed"},
};
constexpr ExifValueText kCustomRenderedItems[] = {
    {0, "Normal process"},
    {1, "Custom process"},
};
constexpr ExifValueText kExposureModeItems[] = {
    {0, "Auto exposure"},
    {1, "Manual exposure"},
    {2, "Auto bracket"},
};
constexpr ExifValueText kWhiteBalanceItems[] = {
    {0, "Auto"},
    {1, "Manual"},
};
constexpr ExifValueText kSceneCaptureTypeItems[] = {
    {0, "Standard"},
    {1, "Landscape"},
    {2, "Portrait"},
    {3, "Night scene"},
};
constexpr ExifValueText kGainControlItems[] = {
    {0, "None"},
    {1, "Low gain up"},
    {2, "High gain up"},
    {3, "Low gain down"},
    {4, "High gain down"},
};
// Same codes and texts as the sharpness table, but saturation words 1 and 2 differently, as "Low"
// and "High".
constexpr ExifValueText kContrastItems[] = {
    {0, "Normal"},
    {1, "Soft"},
    {2, "Hard"},
};
constexpr ExifValueText kSaturationItems[] = {
    {0, "Normal"},
    {1, "Low"},
    {2, "High"},
};
constexpr ExifValueText kSharpnessItems[] = {
    {0, "Normal"},
    {1, "Soft"},
    {2, "Hard"},
};
// Gps
constexpr ExifValueText kLatitudeRefItems[] = {
    {'N', "North latitude"},
    {'S', "South latitude"},
};
constexpr ExifValueText kLongitudeRefItems[] = {
    {'E', "East longitude"},
    {'W', "West longitude"},
};
// Unlike the other GPS reference tables, the keys here are the numbers 0 and 1, not characters.
constexpr ExifValueText kAltitudeRefItems[] = {
    {0, "Above sea level"},
    {1, "Below sea level"},
};
constexpr ExifValueText kStatusItems[] = {
    {'A', "Measurement in progress"},
    {'V', "Measurement Interoperability"},
};
// The keys are the digit characters, not the numbers: in ASCII '2' is 50 and '3' is 51, so a
// numeric 2 would not match.
constexpr ExifValueText kMeasureModeItems[] = {
    {'2', "2-dimensional measurement"},
    {'3', "3-dimensional measurement"},
};
constexpr ExifValueText kSpeedRefItems[] = {
    {'K', "Kilometers per hour"},
    {'M', "Miles per hour"},
    {'N', "Knots"},
};
// TrackRef, ImgDirectionRef and DestBearingRef: T before M.
constexpr ExifValueText kDirectionRefItems[] = {
    {'T', "True direction"},
    {'M', "Magnetic direction"},
};
// Shares its letters with the speed table, but 'K' stands for a distance here and for a rate
// there, so the two cannot be merged.
constexpr ExifValueText kDestDistanceRefItems[] = {
    {'K', "Kilometers"},
    {'M', "Miles"},
    {'N', "Knots"},
};

} // namespace

// std::size takes the count from the array type, so a row added to a table is picked up without
// further edits. The lists only point at the arrays, which have static storage and stay valid for
// the whole run. A const at namespace scope is local to its source unless an earlier declaration
// says extern, so other sources can link to these names only if such a declaration is visible
// here.
const ExifValueTextList kCompressionTexts = {kCompressionItems, std::size(kCompressionItems)};
const ExifValueTextList kPhotometricInterpretationTexts = {kPhotometricInterpretationItems, std::size(kPhotometricInterpretationItems)};
const ExifValueTextList kOrientationTexts = {kOrientationItems, std::size(kOrientationItems)};
const ExifValueTextList kPlanarConfigurationTexts = {kPlanarConfigurationItems, std::size(kPlanarConfigurationItems)};
const ExifValueTextList kResolutionUnitTexts = {kResolutionUnitItems, std::size(kResolutionUnitItems)};
const ExifValueTextList kYCbCrSubSamplingTexts = {kYCbCrSubSamplingItems, std::size(kYCbCrSubSamplingItems)};
const ExifValueTextList kYCbCrPositioningTexts = {kYCbCrPositioningItems, std::size(kYCbCrPositioningItems)};
const ExifValueTextList kExposureProgramTexts = {kExposureProgramItems, std::size(kExposureProgramItems)};
const ExifValueTextList kMeteringModeTexts = {kMeteringModeItems, std::size(kMeteringModeItems)};
const ExifValueTextList kLightSourceTexts = {kLightSourceItems, std::size(kLightSourceItems)};
const ExifValueTextList kFlashTexts = {kFlashItems, std::size(kFlashItems)};
const ExifValueTextList kColorSpaceTexts = {kColorSpaceItems, std::size(kColorSpaceItems)};
const ExifValueTextList kSensingMethodTexts = {kSensingMethodItems, std::size(kSensingMethodItems)};
const ExifValueTextList kFileSourceTexts = {kFileSourceItems, std::size(kFileSourceItems)};
const ExifValueTextList kSceneTypeTexts = {kSceneTypeItems, std::size(kSceneTypeItems)};
const ExifValueTextList kCustomRenderedTexts = {kCustomRenderedItems, std::size(kCustomRenderedItems)};
const ExifValueTextList kExposureModeTexts = {kExposureModeItems, std::size(kExposureModeItems)};
const ExifValueTextList kWhiteBalanceTexts = {kWhiteBalanceItems, std::size(kWhiteBalanceItems)};
const ExifValueTextList kSceneCaptureTypeTexts = {kSceneCaptureTypeItems, std::size(kSceneCaptureTypeItems)};
const ExifValueTextList kGainControlTexts = {kGainControlItems, std::size(kGainControlItems)};
const ExifValueTextList kContrastTexts = {kContrastItems, std::size(kContrastItems)};
const ExifValueTextList kSaturationTexts = {kSaturationItems, std::size(kSaturationItems)};
const ExifValueTextList kSharpnessTexts = {kSharpnessItems, std::size(kSharpnessItems)};
const ExifValueTextList kLatitudeRefTexts = {kLatitudeRefItems, std::size(kLatitudeRefItems)};
const ExifValueTextList kLongitudeRefTexts = {kLongitudeRefItems, std::size(kLongitudeRefItems)};
const ExifValueTextList kAltitudeRefTexts = {kAltitudeRefItems, std::size(kAltitudeRefItems)};
const ExifValueTextList kStatusTexts = {kStatusItems, std::size(kStatusItems)};
const ExifValueTextList kMeasureModeTexts = {kMeasureModeItems, std::size(kMeasureModeItems)};
const ExifValueTextList kSpeedRefTexts = {kSpeedRefItems, std::size(kSpeedRefItems)};
// The one table not in ascending key order: 'T' is 84 and 'M' is 77, so sorting it by value would
// change the order in which the texts are added.
const ExifValueTextList kDirectionRefTexts = {kDirectionRefItems, std::size(kDirectionRefItems)};
const ExifValueTextList kDestDistanceRefTexts = {kDestDistanceRefItems, std::size(kDestDistanceRefItems)};
