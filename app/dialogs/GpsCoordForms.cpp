/*
 * Keeps one GPS coordinate in three forms: degrees, minutes and seconds; degrees and decimal
 * minutes; decimal degrees. The user's fields sit in the members of the chosen form, and
 * ConvertChosenForm recomputes the others from it. SetFromValue fills the forms from a tag value,
 * and MakeValue builds one from the chosen form. Each step checks its input before it writes, so a
 * refused coordinate leaves the object as it was.
 */
#include "GpsCoordForms.h"

#include "ImiVarGpsCoord.h"

#include <cmath>

namespace {

constexpr double kMaxMinutes = 60.0;
constexpr double kMaxSeconds = 60.0;

bool InRange(double value, double maximum)
{
    return std::isfinite(value) && value >= 0 && value <= maximum;
}

} // namespace

// 10 degrees, 30 minutes, 36 seconds give 30.6 decimal minutes and 10.51 decimal degrees.
bool CGpsCoordForms::FromDegMinSec()
{
    if (degrees > maxDegrees || minutes > kMaxMinutes || !InRange(seconds, kMaxSeconds))
        return false;
    const double minutesTotal = minutes + seconds / 60.0;
    const double total = degrees + minutesTotal / 60.0;
    // The parts can each be in range while the sum is not: with a maximum of 90, 90 degrees and 1
    // second are refused here.
    if (total > maxDegrees)
        return false;
    degreesOfDecMin = degrees;
    decimalMinutes = minutesTotal;
    decimalDegrees = total;
    return true;
}

bool CGpsCoordForms::FromDegDecMin()
{
    if (degreesOfDecMin > maxDegrees || !InRange(decimalMinutes, kMaxMinutes))
        return false;
    const double total = degreesOfDecMin + decimalMinutes / 60.0;
    if (total > maxDegrees)
        return false;
    decimalDegrees = total;
    degrees = degreesOfDecMin;
    // 30.6 splits into 30 minutes and 0.6 * 60 = 36 seconds. Exactly 60 is allowed and stays 60
    // minutes, without a carry into the degrees.
    const double wholeMinutes = std::floor(decimalMinutes);
    minutes = static_cast<u32>(wholeMinutes);
    seconds = (decimalMinutes - wholeMinutes) * 60.0;
    return true;
}

bool CGpsCoordForms::FromDecimalDegrees()
{
    if (!InRange(decimalDegrees, maxDegrees))
        return false;
    const double whole = std::floor(decimalDegrees);
    decimalMinutes = (decimalDegrees - whole) * 60.0;
    degrees = degreesOfDecMin = static_cast<u32>(whole);
    const double wholeMinutes = std::floor(decimalMinutes);
    minutes = static_cast<u32>(wholeMinutes);
    seconds = (decimalMinutes - wholeMinutes) * 60.0;
    return true;
}

bool CGpsCoordForms::ConvertChosenForm()
{
    switch (form)
    {
    case EGpsCoordForm::DegMinSec: return FromDegMinSec();
    case EGpsCoordForm::DegDecMin: return FromDegDecMin();
    case EGpsCoordForm::DecimalDegrees: return FromDecimalDegrees();
    case EGpsCoordForm::None: return true;
    }
    return true;
}

bool CGpsCoordForms::SetFromValue(const CImiVar* value)
{
    if (!value || !value->IsA(&CImiVarExifGpsCoord::ClassInfo))
        return false;
    const auto* coord = static_cast<const CImiVarExifGpsCoord*>(value);
    CImiURational parts[3];
    for (i32 i = 0; i < 3; ++i)
    {
        // A fraction over 0 from a file has no number to show.
        if (!coord->GetRational(parts[i], i) || parts[i].denominator == 0)
            return false;
    }
    // Work on a copy, which brings maxDegrees along and is assigned back only on success.
    CGpsCoordForms next = *this;
    // Zero seconds select decimal minutes: 10/1, 306/10, 0/1 shows as 10 and 30.6, while 10/1,
    // 30/1, 36/1 shows all three parts.
    if (parts[2].numerator == 0)
    {
        next.form = EGpsCoordForm::DegDecMin;
        next.degreesOfDecMin = static_cast<u32>(std::floor(parts[0].ToFloat()));
        next.decimalMinutes = parts[1].ToDouble();
        if (!next.FromDegDecMin())
            return false;
    }
    else
    {
        next.form = EGpsCoordForm::DegMinSec;
        next.degrees = static_cast<u32>(std::floor(parts[0].ToFloat()));
        next.minutes = static_cast<u32>(std::floor(parts[1].ToFloat()));
        next.seconds = parts[2].ToDouble();
        if (!next.FromDegMinSec())
            return false;
    }
    *this = next;
    return true;
}

CImiPtr<CImiVar> CGpsCoordForms::MakeValue() const
{
    // The value's own limits stop at 180 degrees: a latitude's are checked here.
    CGpsCoordForms checked = *this;
    if (form == EGpsCoordForm::None || !checked.ConvertChosenForm())
        return nullptr;
    CImiPtr<CImiVarExifGpsCoord> value(new CImiVarExifGpsCoord());
    BOOL set = FALSE;
    // The value is built from the fields of the chosen form, not from the converted ones in
    // checked.
    switch (form)
    {
    case EGpsCoordForm::DegMinSec: set = value->SetDegMinSec(degrees, minutes, seconds); break;
    case EGpsCoordForm::DegDecMin: set = value->SetDegMin(degreesOfDecMin, decimalMinutes); break;
    case EGpsCoordForm::DecimalDegrees: set = value->SetDegrees(decimalDegrees); break;
    case EGpsCoordForm::None: break;
    }
    if (!set)
        return nullptr;
    return CImiPtr<CImiVar>(value);
}
