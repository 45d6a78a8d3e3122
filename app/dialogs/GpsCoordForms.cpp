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

bool IsWhole(const CImiURational& fraction)
{
    return fraction.numerator % fraction.denominator == 0;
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
    const double minutesPart = parts[1].ToDouble();
    const double secondsPart = parts[2].ToDouble();
    if (!InRange(minutesPart, kMaxMinutes) || !InRange(secondsPart, kMaxSeconds))
        return false;
    CGpsCoordForms next = *this;
    bool converted = false;
    if (!IsWhole(parts[0]))
    {
        next.form = EGpsCoordForm::DecimalDegrees;
        next.decimalDegrees = parts[0].ToDouble() + (minutesPart + secondsPart / 60.0) / 60.0;
        converted = next.FromDecimalDegrees();
    }
    else if (parts[2].numerator == 0 || !IsWhole(parts[1]))
    {
        next.form = EGpsCoordForm::DegDecMin;
        next.degreesOfDecMin = parts[0].numerator / parts[0].denominator;
        next.decimalMinutes = minutesPart + secondsPart / 60.0;
        converted = next.FromDegDecMin();
    }
    else
    {
        next.form = EGpsCoordForm::DegMinSec;
        next.degrees = parts[0].numerator / parts[0].denominator;
        next.minutes = parts[1].numerator / parts[1].denominator;
        next.seconds = secondsPart;
        converted = next.FromDegMinSec();
    }
    if (!converted)
        return false;
    next.edited = false;
    next.opened = value->Clone();
    *this = next;
    return true;
}

CImiPtr<CImiVar> CGpsCoordForms::MakeValue() const
{
    if (!edited && opened)
        return opened->Clone();
    // The value's own limits stop at 180 degrees: a latitude's are checked here.
    CGpsCoordForms checked = *this;
    if (form == EGpsCoordForm::None || !checked.ConvertChosenForm())
        return nullptr;
    CImiPtr<CImiVarExifGpsCoord> value(new CImiVarExifGpsCoord());
    BOOL set = FALSE;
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
