/*
 * Builds a new value of another numeric type from an existing one, or returns null if a single
 * number does not fit. Both sides pass through a flat list of i64 numbers: NumbersOf unpacks the
 * source, ConvertNumber fits each number to the target range, and IntegersOfClass or
 * FractionsOfClass packs the result. A fraction takes two places in that list, numerator first,
 * and the unpacking and packing code must agree on this. The source value is not changed.
 */
#include "ImiVarConvert.h"

#include "ImiVarGpsCoord.h"
#include "ImiVarInteger.h"
#include "ImiVarRational.h"

#include <limits>
#include <vector>

namespace {

struct NumberRange
{
    i64 min;
    i64 max;
    // Width of one number; ConvertNumber compares widths to decide whether a bit pattern may be
    // reinterpreted.
    u32 bits;
};

template <typename T>
constexpr NumberRange RangeOf()
{
    return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), sizeof(T) * 8};
}

bool IsIntegerType(u16 type)
{
    switch (type)
    {
    case IMI_TYPE_BYTE:
    case IMI_TYPE_SBYTE:
    case IMI_TYPE_UNDEFINED:
    case IMI_TYPE_USHORT:
    case IMI_TYPE_SSHORT:
    case IMI_TYPE_ULONG:
    case IMI_TYPE_SLONG:
        return true;
    default:
        return false;
    }
}

// The range of one number of the type: an element of an integer type, a numerator or
// denominator of a fraction type.
bool NumberRangeOf(u16 type, NumberRange& out)
{
    switch (type)
    {
    case IMI_TYPE_BYTE:
    case IMI_TYPE_UNDEFINED: out = RangeOf<u8>(); return true;
    case IMI_TYPE_SBYTE: out = RangeOf<i8>(); return true;
    case IMI_TYPE_USHORT: out = RangeOf<u16>(); return true;
    case IMI_TYPE_SSHORT: out = RangeOf<i16>(); return true;
    case IMI_TYPE_ULONG:
    case IMI_TYPE_URATIONAL: out = RangeOf<u32>(); return true;
    case IMI_TYPE_SLONG:
    case IMI_TYPE_SRATIONAL: out = RangeOf<i32>(); return true;
    default: return false;
    }
}

// number, of a type whose numbers have sourceBits, as a number of range.
bool ConvertNumber(i64 number, u32 sourceBits, const NumberRange& range, i64& out)
{
    if (number >= range.min && number <= range.max)
    {
        out = number;
        return true;
    }
    // A number outside the range can only be carried over as the same bit pattern, which needs
    // equal widths. USHORT 65535 to SSHORT: the modulus is 65536, the bits 65535 exceed 32767, and
    // 65535 - 65536 gives -1. SBYTE -1 to BYTE gives 255, while USHORT 300 to BYTE fails here.
    if (sourceBits != range.bits)
        return false;
    const u64 modulus = u64{1} << range.bits;
    const u64 bits = static_cast<u64>(number) & (modulus - 1);
    out = range.min < 0 && bits > static_cast<u64>(range.max) ? static_cast<i64>(bits) - static_cast<i64>(modulus)
                                                              : static_cast<i64>(bits);
    return true;
}

// The numbers of a value: one per integer element, two (numerator, denominator) per fraction.
bool NumbersOf(const CImiVar& value, std::vector<i64>& numbers, bool& fractions)
{
    const u16 type = value.GetType().GetCode();
    if (IsIntegerType(type))
    {
        fractions = false;
        const bool isSigned = IsSignedIntegerType(type);
        u32 bits = 0;
        // The loop relies on GetULong returning false past the last element. For signed types the
        // 32 bits are read as i32, so 0xFFFFFFFF becomes -1 and not 4294967295.
        for (i32 i = 0; value.GetULong(&bits, i); ++i)
            numbers.push_back(isSigned ? i64{static_cast<i32>(bits)} : i64{bits});
        return !numbers.empty();
    }
    fractions = true;
    if (value.IsA(&CImiVarRational::ClassInfo) || value.IsA(&CImiVarExifGpsCoord::ClassInfo))
    {
        for (i32 i = 0; i < value.GetCount(); ++i)
        {
            CImiURational fraction;
            if (value.IsA(&CImiVarRational::ClassInfo))
                static_cast<const CImiVarRational&>(value).GetRational(fraction, i);
            else
                static_cast<const CImiVarExifGpsCoord&>(value).GetRational(fraction, i);
            numbers.push_back(fraction.numerator);
            numbers.push_back(fraction.denominator);
        }
    }
    else if (value.IsA(&CImiVarSRational::ClassInfo))
    {
        for (i32 i = 0; i < value.GetCount(); ++i)
        {
            CImiSRational fraction;
            static_cast<const CImiVarSRational&>(value).GetRational(fraction, i);
            numbers.push_back(fraction.numerator);
            numbers.push_back(fraction.denominator);
        }
    }
    // A class not handled above leaves the list empty, as a value without elements does, and the
    // conversion then returns null.
    return !numbers.empty();
}

template <class T>
CImiPtr<CImiVar> IntegersOfClass(const std::vector<i64>& numbers)
{
    CImiPtr<T> value(new T(static_cast<i32>(numbers.size()), 0));
    // The cast keeps the low 32 bits, so -1 is handed to SetULong as 0xFFFFFFFF.
    for (size_t i = 0; i < numbers.size(); ++i)
        value->SetULong(static_cast<u32>(numbers[i]), static_cast<i32>(i));
    return value;
}

template <class T, class Fraction>
CImiPtr<CImiVar> FractionsOfClass(const std::vector<i64>& numbers)
{
    using Number = decltype(Fraction::numerator);
    // Two list entries make one fraction: six numbers give a count of 3, and the loop then sets
    // each fraction in turn.
    CImiPtr<T> value(new T(static_cast<i32>(numbers.size() / 2), 0, 1));
    for (size_t i = 0; i + 1 < numbers.size(); i += 2)
        value->SetRational(Fraction(static_cast<Number>(numbers[i]), static_cast<Number>(numbers[i + 1])),
                           static_cast<i32>(i / 2));
    return value;
}

} // namespace

CImiPtr<CImiVar> ConvertValueToType(const CImiVar& value, u16 type)
{
    NumberRange range;
    if (!NumberRangeOf(type, range))
        return nullptr;
    std::vector<i64> numbers;
    bool fractions = false;
    if (!NumbersOf(value, numbers, fractions))
        return nullptr;
    const bool toFractions = !IsIntegerType(type);
    // Fractions are not divided or rounded into integers; the other direction works by adding a
    // denominator of 1.
    if (fractions && !toFractions)
        return nullptr;
    NumberRange source;
    if (!NumberRangeOf(value.GetType().GetCode(), source))
        return nullptr;
    std::vector<i64> converted;
    for (const i64 number : numbers)
    {
        i64 out = 0;
        if (!ConvertNumber(number, source.bits, range, out))
            return nullptr;
        converted.push_back(out);
        // Integer 7 becomes 7/1, so the list doubles in length to match what FractionsOfClass
        // reads.
        if (toFractions && !fractions)
            converted.push_back(1);
    }
    switch (type)
    {
    case IMI_TYPE_BYTE: return IntegersOfClass<CImiVarByte>(converted);
    case IMI_TYPE_SBYTE: return IntegersOfClass<CImiVarSByte>(converted);
    case IMI_TYPE_UNDEFINED: return IntegersOfClass<CImiVarUndefined>(converted);
    case IMI_TYPE_USHORT: return IntegersOfClass<CImiVarShort>(converted);
    case IMI_TYPE_SSHORT: return IntegersOfClass<CImiVarSShort>(converted);
    case IMI_TYPE_ULONG: return IntegersOfClass<CImiVarLong>(converted);
    case IMI_TYPE_SLONG: return IntegersOfClass<CImiVarSLong>(converted);
    case IMI_TYPE_URATIONAL: return FractionsOfClass<CImiVarRational, CImiURational>(converted);
    // Only SRATIONAL gets here, because NumberRangeOf has already refused the types without a
    // range.
    default: return FractionsOfClass<CImiVarSRational, CImiSRational>(converted);
    }
}
