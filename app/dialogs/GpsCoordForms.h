#pragma once
// The three entry forms of a GPS coordinate (degrees/minutes/seconds, degrees
// and decimal minutes, decimal degrees), kept in step: the coordinate editor's
// model, free of windows.
#include "ImiPtr.h"
#include "ImiVar.h"

enum class EGpsCoordForm
{
    None = 0,
    DegMinSec = 1,
    DegDecMin = 2,
    DecimalDegrees = 3,
};

struct CGpsCoordForms
{
    // 90 for a latitude, 180 for a longitude.
    explicit CGpsCoordForms(u32 maximum) : maxDegrees(maximum) {}

    // Each conversion refuses (false, nothing changed) input outside the ranges, not
    // finite, or beyond maxDegrees in total, and otherwise fills the other two forms.
    bool FromDegMinSec();
    bool FromDegDecMin();
    bool FromDecimalDegrees();
    // The conversion of the chosen form; true for None.
    bool ConvertChosenForm();

    // The form and numbers that show a coordinate value as it is: decimal degrees when
    // its degrees carry a fraction, else degrees and decimal minutes when its seconds
    // are 0 or its minutes carry a fraction, else degrees, minutes and seconds. False,
    // nothing changed, for null, another class, fractions over 0 or out of range.
    bool SetFromValue(const CImiVar* value);
    // Until edited: a copy of the value SetFromValue took, its fractions as they were.
    // Then a new coordinate in the chosen form; null for None or when it cannot be set.
    CImiPtr<CImiVar> MakeValue() const;

    u32 maxDegrees;
    EGpsCoordForm form = EGpsCoordForm::None;
    u32 degrees = 0;
    u32 minutes = 0;
    double seconds = 0;
    u32 degreesOfDecMin = 0;
    double decimalMinutes = 0;
    double decimalDegrees = 0;
    // Set when the user changes a number or the form.
    bool edited = false;
    CImiPtr<CImiVar> opened;
};
