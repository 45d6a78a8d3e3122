#pragma once
// Value texts of the standard EXIF enum tags, each list in registration order.
#include "WinTypes.h"

#include <cstddef>

class CTagsRegNodeEnum;

struct ExifValueText
{
    u32 value;
    const char* text;
};

struct ExifValueTextList
{
    const ExifValueText* items;
    size_t count;
};

// Appends the texts of list to tag, in list order.
void AddValueTexts(CTagsRegNodeEnum* tag, const ExifValueTextList& list);

// Image and Thumbnail
extern const ExifValueTextList kCompressionTexts;
extern const ExifValueTextList kPhotometricInterpretationTexts;
extern const ExifValueTextList kOrientationTexts;
extern const ExifValueTextList kPlanarConfigurationTexts;
extern const ExifValueTextList kResolutionUnitTexts; // also FocalPlaneResolutionUnit
extern const ExifValueTextList kYCbCrSubSamplingTexts;
extern const ExifValueTextList kYCbCrPositioningTexts;

// Photo
extern const ExifValueTextList kExposureProgramTexts;
extern const ExifValueTextList kMeteringModeTexts;
extern const ExifValueTextList kLightSourceTexts;
extern const ExifValueTextList kFlashTexts;
extern const ExifValueTextList kColorSpaceTexts;
extern const ExifValueTextList kSensingMethodTexts;
extern const ExifValueTextList kFileSourceTexts;
extern const ExifValueTextList kSceneTypeTexts;
extern const ExifValueTextList kCustomRenderedTexts;
extern const ExifValueTextList kExposureModeTexts;
extern const ExifValueTextList kWhiteBalanceTexts;
extern const ExifValueTextList kSceneCaptureTypeTexts;
extern const ExifValueTextList kGainControlTexts;
extern const ExifValueTextList kContrastTexts;
extern const ExifValueTextList kSaturationTexts;
extern const ExifValueTextList kSharpnessTexts;

// Gps; the ascii references are keyed by the code of their letter.
extern const ExifValueTextList kLatitudeRefTexts;   // also DestLatitudeRef
extern const ExifValueTextList kLongitudeRefTexts;  // also DestLongitudeRef
extern const ExifValueTextList kAltitudeRefTexts;
extern const ExifValueTextList kStatusTexts;
extern const ExifValueTextList kMeasureModeTexts;
extern const ExifValueTextList kSpeedRefTexts;
extern const ExifValueTextList kDirectionRefTexts;  // TrackRef, ImgDirectionRef, DestBearingRef
extern const ExifValueTextList kDestDistanceRefTexts;
