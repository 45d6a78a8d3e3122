#pragma once
// The EXIF fractions RATIONAL and SRATIONAL, their arithmetic, and the two
// value classes that hold arrays of them.
#include "ImiVar.h"

#include <vector>

// A denominator of 0 is allowed: files hold such fractions, meaning an infinite quotient.
struct CImiURational
{
    u32 numerator = 0;
    u32 denominator = 1;

    CImiURational() = default;
    CImiURational(u32 n, u32 d) : numerator(n), denominator(d) {}

    // Divides both terms by their greatest common divisor; 0/d becomes 0/1; n/0 stays.
    void Reduce();
    // 0 for a zero numerator, infinity over a zero denominator, else the quotient.
    float ToFloat() const;
    double ToDouble() const;

    friend bool operator==(const CImiURational& a, const CImiURational& b)
    {
        return a.numerator == b.numerator && a.denominator == b.denominator;
    }
    friend bool operator!=(const CImiURational& a, const CImiURational& b) { return !(a == b); }
};

struct CImiSRational
{
    i32 numerator = 0;
    i32 denominator = 1;

    CImiSRational() = default;
    CImiSRational(i32 n, i32 d) : numerator(n), denominator(d) {}

    // As CImiURational::Reduce on the magnitudes; each term keeps its sign (3/-6 gives 1/-2).
    void Reduce();
    float ToFloat() const;
    double ToDouble() const;
    // The value scaled by 1, 10, 100, ... (at most 10^9) until whole, then reduced. Out of
    // range values saturate; infinity gives 1/0 or -1/0 and NaN 0/1.
    static CImiSRational FromFloat(float value);

    friend bool operator==(const CImiSRational& a, const CImiSRational& b)
    {
        return a.numerator == b.numerator && a.denominator == b.denominator;
    }
    friend bool operator!=(const CImiSRational& a, const CImiSRational& b) { return !(a == b); }
};

// As CImiSRational::FromFloat, in unsigned terms. Negative values keep the two's-complement
// bits of their numerator, as callers pass values of 0 and above.
CImiURational URationalFromFloat(float value);
// value over 10^decimals (decimals 0 to 9), rounded half down, not reduced; saturates.
CImiURational URationalFromDouble(double value, i32 decimals);
// The APEX aperture value 2 log2 N of an f-number N above 0, as finely as a float holds
// it (CImiSRational::FromFloat), so that it shows as N again to the tenth.
CImiSRational ApexApertureOfFNumber(double fNumber);

template <class Derived, typename Fraction>
class CImiVarFractionArray : public CImiVarCopyable<Derived>
{
public:
    BOOL IsValid() const override;
    i32 GetCount() const override;
    i32 GetRawSize() const override;
    // 1 unless other is exactly this class; else by element 0's quotient.
    i32 Compare(const CImiVar& other) const override;
    BOOL GetULong(u32* out, i32 index) const override;
    BOOL SetULong(u32 value, i32 index) override;
    BOOL ReadRaw(const BYTE* data, i32 size, i32 count, i32 byteOrder) override;
    BOOL WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const override;
    // Each fraction reduced, or "<infinite>" over a zero denominator.
    BOOL ToString(CString& out, i32 maxItems) const override;
    // Tokens "numerator/denominator", stored as typed.
    BOOL FromString(const CString& text, i32 maxItems) override;
    BOOL ToShortString(CString& out) const override;

    // False when index is outside the elements.
    BOOL GetRational(Fraction& out, i32 index) const;
    BOOL SetRational(const Fraction& value, i32 index);
    void CopyFrom(const Derived& other);
    void Fill(i32 count, decltype(Fraction::numerator) numerator, decltype(Fraction::denominator) denominator);

protected:
    CImiVarFractionArray();
    CImiVarFractionArray(i32 count, decltype(Fraction::numerator) numerator,
                         decltype(Fraction::denominator) denominator);

    std::vector<Fraction> m_elements;
};

class CImiVarRational : public CImiVarFractionArray<CImiVarRational, CImiURational>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarRational() = default;
    CImiVarRational(i32 count, u32 numerator, u32 denominator)
        : CImiVarFractionArray(count, numerator, denominator)
    {
    }
};

class CImiVarSRational : public CImiVarFractionArray<CImiVarSRational, CImiSRational>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarSRational() = default;
    CImiVarSRational(i32 count, i32 numerator, i32 denominator)
        : CImiVarFractionArray(count, numerator, denominator)
    {
    }
};
