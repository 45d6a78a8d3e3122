#pragma once
// CImiVarExifGpsCoord: a GPS latitude or longitude as three unsigned fractions,
// degrees, minutes and seconds. The hemisphere lives in the reference tags.
#include "ImiVar.h"
#include "ImiVarRational.h"

#include <vector>

class CImiVarExifGpsCoord : public CImiVarCopyable<CImiVarExifGpsCoord>
{
    IMI_DECLARE_CLASS();

public:
    // No elements: not valid until set.
    CImiVarExifGpsCoord();
    // Three copies of numerator/denominator.
    CImiVarExifGpsCoord(u32 numerator, u32 denominator);

    BOOL IsValid() const override;
    i32 GetCount() const override;
    i32 GetRawSize() const override;
    // 1 unless other is exactly this class; else by ToDegrees.
    i32 Compare(const CImiVar& other) const override;
    BOOL GetULong(u32* out, i32 index) const override;
    BOOL SetULong(u32 value, i32 index) override;
    // As CImiVarRational: the fractions as stored, so they are written back unchanged.
    BOOL ReadRaw(const BYTE* data, i32 size, i32 count, i32 byteOrder) override;
    BOOL WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const override;
    // 48° 51' 24.300000" or 48° 30.000000' of the reduced fractions; fractional degrees (or
    // minutes with seconds) show in the decimal-minutes form computed from ToDegrees.
    BOOL ToString(CString& out, i32 maxItems) const override;
    // Up to three numbers separated by blanks, degree signs, apostrophes or double quotes.
    BOOL FromString(const CString& text, i32 maxItems) override;
    BOOL ToShortString(CString& out) const override;

    // False when index is outside the elements.
    BOOL GetRational(CImiURational& out, i32 index) const;
    BOOL SetRational(const CImiURational& value, i32 index);
    void CopyFrom(const CImiVarExifGpsCoord& other);
    // Degrees + minutes / 60 + seconds / 3600; 0 unless the value is valid.
    double ToDegrees() const;

    // The setters check their limits (inclusive: 180 degrees, 60 minutes, 60 seconds,
    // no negative or non-finite numbers) and leave the value unchanged when one fails.
    // d/1, m/1, sec with denominator 1000.
    BOOL SetDegMinSec(u32 deg, u32 min, double sec);
    // d/1, min with denominator 1000, 0/1.
    BOOL SetDegMin(u32 deg, double min);
    BOOL SetDegrees(double deg);

private:
    std::vector<CImiURational> m_elements;
};
