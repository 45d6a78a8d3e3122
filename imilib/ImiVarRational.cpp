/*
 * Implements two array values of 32-bit fractions, unsigned and signed, together with the fraction
 * arithmetic and the conversions from floating point. One template supplies the behaviour of both
 * classes, and a traits type gives it the type code and number syntax of each. Raw bytes, text and
 * single assignments all end up in one vector, kept as given: fractions are reduced when formatted
 * as text, not when stored. Raw and text input is parsed into a separate vector that replaces the
 * old one only at the end, so a call that returns FALSE leaves the value as it was.
 */
#include "ImiVarRational.h"

#include "ImiUtils.h"
#include "ImiVarArray.h"

#include <cmath>
#include <limits>
#include <type_traits>

IMI_IMPLEMENT_CLASS(CImiVarRational, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarSRational, CImiVar)

namespace {

// Two 32-bit terms, numerator first; ReadRaw and WriteRaw step by this size and find the
// denominator 4 bytes in.
constexpr i32 kFractionSize = 8;
// The fractional part below which a scaled float counts as whole (the float 1e-6).
constexpr float kWholeThreshold = 1e-6f;
// The largest scale: a denominator of 10^9 still fits both fraction types.
constexpr float kMaxScale = 1e9f;
// 10^9 is the last power of ten that fits a u32 denominator; one more step would wrap.
constexpr i32 kMaxDecimals = 9;

// Euclid's algorithm by remainders. With 12 and 18, b becomes 6, then a becomes 0, and the sum
// gives 6. A zero argument yields the other one, so Reduce turns 0/5 into 0/1. The result is zero
// only when both are zero, which Reduce excludes before dividing.
u32 GreatestCommonDivisor(u32 a, u32 b)
{
    while (a != 0 && b != 0)
    {
        if (a >= b)
            a %= b;
        else
            b %= a;
    }
    return a + b;
}

// Negates in unsigned arithmetic because the lowest i32 has no positive counterpart: -2147483648
// gives 2147483648 without signed overflow.
u32 Magnitude(i32 value)
{
    return value < 0 ? 0u - static_cast<u32>(value) : static_cast<u32>(value);
}

// value x scale with scale 1, 10, 100, ... until the product is whole, then made
// smaller again while the product lies outside [low, high]. value must be finite.
// The whole product saturates to the range; scale is a power of ten up to 10^9.
void ScaleToWhole(float value, i64 low, i64 high, i64& whole, i64& scale)
{
    float s = 1.0f;
    float x = value;
    // 0.25 passes through 2.5 to 25 and stops at scale 100. Absolute values make negative input
    // take the same number of steps. The scale limit ends the loop for values that never come
    // within the threshold.
    while (std::fabs(x) - std::floor(std::fabs(x)) >= kWholeThreshold && s < kMaxScale)
    {
        s *= 10.0f;
        // Multiplies the original value each time rather than x, so that rounding errors do not
        // build up over the steps.
        x = value * s;
    }
    // Gives up decimals to bring the product back into the range. At scale 1 nothing is left to
    // give up, and the saturation below takes over.
    while (s > 1.0f && (x < static_cast<float>(low) || x > static_cast<float>(high)))
    {
        s /= 10.0f;
        x = value * s;
    }
    scale = static_cast<i64>(s);
    // Compared as doubles, which hold both limits exactly. As a float, 2147483647 rounds up to
    // 2147483648, so a product of that size passes the loop above and must be caught here before
    // the cast.
    if (static_cast<double>(x) <= static_cast<double>(low))
        whole = low;
    else if (static_cast<double>(x) >= static_cast<double>(high))
        whole = high;
    else
        whole = static_cast<i64>(x);
}

i32 Order(double difference)
{
    if (difference == 0)
        return 0;
    return difference < 0 ? -1 : 1;
}

// Declared without a general definition, so using the array template with another fraction type
// fails to compile.
template <typename Fraction>
struct FractionTraits;

template <>
struct FractionTraits<CImiURational>
{
    static constexpr u16 kType = IMI_TYPE_URATIONAL;
    static constexpr NumberSyntax kSyntax = NumberSyntax::Unsigned;
};

template <>
struct FractionTraits<CImiSRational>
{
    static constexpr u16 kType = IMI_TYPE_SRATIONAL;
    static constexpr NumberSyntax kSyntax = NumberSyntax::Signed;
};

} // namespace

// Fractions

void CImiURational::Reduce()
{
    // A zero denominator stands for infinity and is left alone, so 5/0 stays 5/0.
    if (denominator == 0)
        return;
    const u32 g = GreatestCommonDivisor(numerator, denominator);
    numerator /= g;
    denominator /= g;
}

float CImiURational::ToFloat() const
{
    return static_cast<float>(ToDouble());
}

double CImiURational::ToDouble() const
{
    // The numerator is tested first, which makes 0/0 count as zero and not as infinity.
    if (numerator == 0)
        return 0.0;
    if (denominator == 0)
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

// Divides by the divisor of the magnitudes, so each term keeps its own sign: 2/-4 becomes 1/-2.
void CImiSRational::Reduce()
{
    if (denominator == 0)
        return;
    // Divided in 64 bits: the divisor may be 2^31.
    const i64 g = GreatestCommonDivisor(Magnitude(numerator), Magnitude(denominator));
    numerator = static_cast<i32>(numerator / g);
    denominator = static_cast<i32>(denominator / g);
}

float CImiSRational::ToFloat() const
{
    return static_cast<float>(ToDouble());
}

double CImiSRational::ToDouble() const
{
    if (numerator == 0)
        return 0.0;
    // The sign of the infinity comes from the numerator, matching the -1/0 and 1/0 that FromFloat
    // produces.
    if (denominator == 0)
        return numerator < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

// NaN becomes 0/1 and the infinities 1/0 or -1/0, since ScaleToWhole needs a finite value. 0.25 is
// scaled to 25/100 and reduced to 1/4; 3000000000 is beyond the range and saturates to
// 2147483647/1.
CImiSRational CImiSRational::FromFloat(float value)
{
    if (std::isnan(value))
        return CImiSRational(0, 1);
    if (std::isinf(value))
        return CImiSRational(value < 0 ? -1 : 1, 0);
    i64 whole = 0;
    i64 scale = 1;
    ScaleToWhole(value, std::numeric_limits<i32>::min(), std::numeric_limits<i32>::max(), whole, scale);
    CImiSRational result(static_cast<i32>(whole), static_cast<i32>(scale));
    result.Reduce();
    return result;
}

CImiURational URationalFromFloat(float value)
{
    // NaN and negative infinity both become 0/1; only positive infinity has the form 1/0.
    if (std::isnan(value) || value == -std::numeric_limits<float>::infinity())
        return CImiURational(0, 1);
    if (std::isinf(value))
        return CImiURational(1, 0);
    i64 whole = 0;
    i64 scale = 1;
    if (value < 0)
        ScaleToWhole(value, std::numeric_limits<i32>::min(), 0, whole, scale);
    else
        ScaleToWhole(value, 0, std::numeric_limits<u32>::max(), whole, scale);
    CImiURational result(static_cast<u32>(whole), static_cast<u32>(scale));
    result.Reduce();
    return result;
}

// Twice the base-2 logarithm: an FNumber of 4 gives 4/1. Zero gives a logarithm of minus infinity
// and so -1/0, and a negative number gives NaN and so 0/1.
CImiSRational ApexApertureOfFNumber(double fNumber)
{
    return CImiSRational::FromFloat(static_cast<float>(2.0 * std::log2(fNumber)));
}

// Keeps the denominator at the power of ten asked for, without reducing: 2.5 with one decimal is
// 25/10. Zero or negative decimals give the denominator 1, and more than nine count as nine.
CImiURational URationalFromDouble(double value, i32 decimals)
{
    u32 denominator = 1;
    for (i32 i = 0; i < decimals && i < kMaxDecimals; ++i)
        denominator *= 10;
    if (std::isnan(value))
        return CImiURational(0, denominator);
    const double t = denominator * value;
    i64 whole = 0;
    if (t >= static_cast<double>(std::numeric_limits<u32>::max()))
        whole = std::numeric_limits<u32>::max();
    else if (t <= static_cast<double>(std::numeric_limits<i32>::min()))
        whole = std::numeric_limits<i32>::min();
    else
    {
        const double f = std::floor(t);
        whole = static_cast<i64>(f);
        // Rounds to the nearest whole, with an exact half going down: 0.25 with one decimal is 2.5
        // tenths and becomes 2/10.
        if (t - f > 0.5 && whole < static_cast<i64>(std::numeric_limits<u32>::max()))
            ++whole;
    }
    return CImiURational(static_cast<u32>(whole), denominator);
}

// The array classes

template <class Derived, typename Fraction>
CImiVarFractionArray<Derived, Fraction>::CImiVarFractionArray() : CImiVarCopyable<Derived>(FractionTraits<Fraction>::kType)
{
}

template <class Derived, typename Fraction>
CImiVarFractionArray<Derived, Fraction>::CImiVarFractionArray(i32 count, decltype(Fraction::numerator) numerator,
                                                              decltype(Fraction::denominator) denominator)
    : CImiVarCopyable<Derived>(FractionTraits<Fraction>::kType)
{
    Fill(count, numerator, denominator);
}

// An empty array is the invalid state; ToString refuses it.
template <class Derived, typename Fraction>
BOOL CImiVarFractionArray<Derived, Fraction>::IsValid() const
{
    return !m_elements.empty();
}

template <class Derived, typename Fraction>
i32 CImiVarFractionArray<Derived, Fraction>::GetCount() const
{
    return static_cast<i32>(m_elements.size());
}

template <class Derived, typename Fraction>
i32 CImiVarFractionArray<Derived, Fraction>::GetRawSize() const
{
    return GetCount() * kFractionSize;
}

// Only the first elements decide, by value, so 1/2 equals 2/4 and later elements play no part. A
// value of another class yields 1, and an empty array sorts before a filled one.
template <class Derived, typename Fraction>
i32 CImiVarFractionArray<Derived, Fraction>::Compare(const CImiVar& other) const
{
    if (!other.IsA(&Derived::ClassInfo))
        return 1;
    const auto& theirs = static_cast<const CImiVarFractionArray&>(static_cast<const Derived&>(other)).m_elements;
    if (m_elements.empty() || theirs.empty())
        return m_elements.empty() ? (theirs.empty() ? 0 : -1) : 1;
    // A difference that is not a number (infinity less infinity) sorts after.
    const float d = m_elements[0].ToFloat() - theirs[0].ToFloat();
    return std::isnan(d) ? 1 : Order(d);
}

// Fractions are not offered as whole numbers: both ULong calls refuse every index and touch
// nothing.
template <class Derived, typename Fraction>
BOOL CImiVarFractionArray<Derived, Fraction>::GetULong(u32*, i32) const
{
    return FALSE;
}

template <class Derived, typename Fraction>
BOOL CImiVarFractionArray<Derived, Fraction>::SetULong(u32, i32)
{
    return FALSE;
}

template <class Derived, typename Fraction>
BOOL CImiVarFractionArray<Derived, Fraction>::ReadRaw(const BYTE* data, i32 size, i32 count, i32 byteOrder)
{
    using Term = decltype(Fraction::numerator);
    // The sizes are computed in 64 bits, so a large count cannot overflow past the check. Two
    // fractions need 16 bytes; bytes beyond the count are ignored, and a count of zero empties the
    // array.
    if (!data || count < 0 || i64{size} < i64{count} * kFractionSize)
        return FALSE;
    std::vector<Fraction> elements(static_cast<size_t>(count));
    for (i32 i = 0; i < count; ++i)
    {
        const BYTE* p = data + i64{i} * kFractionSize;
        elements[static_cast<size_t>(i)] =
            Fraction(static_cast<Term>(ReadU32(p, byteOrder)), static_cast<Term>(ReadU32(p + 4, byteOrder)));
    }
    m_elements = std::move(elements);
    return TRUE;
}

template <class Derived, typename Fraction>
BOOL CImiVarFractionArray<Derived, Fraction>::WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const
{
    // Checked before the first write, so a buffer that is too small stays untouched.
    if (!buffer || size < GetRawSize())
        return FALSE;
    for (size_t i = 0; i < m_elements.size(); ++i)
    {
        BYTE* p = buffer + i * kFractionSize;
        WriteU32(p, static_cast<u32>(m_elements[i].numerator), byteOrder);
        WriteU32(p + 4, static_cast<u32>(m_elements[i].denominator), byteOrder);
    }
    return TRUE;
}

template <class Derived, typename Fraction>
BOOL CImiVarFractionArray<Derived, Fraction>::ToString(CString& out, i32 maxItems) const
{
    if (!IsValid())
        return FALSE;
    FormatArrayText(out, GetCount(), maxItems, [this](CString& text, i32 i) {
        // A copy is reduced for display; the stored terms stay as they were, and WriteRaw still
        // writes them unreduced.
        Fraction f = m_elements[static_cast<size_t>(i)];
        if (f.denominator == 0)
        {
            text += "<infinite>";
            return;
        }
        f.Reduce();
        if constexpr (std::is_signed_v<decltype(Fraction::numerator)>)
            text.AppendFormat("%i/%i", f.numerator, f.denominator);
        else
            text.AppendFormat("%u/%u", f.numerator, f.denominator);
    });
    return TRUE;
}

template <class Derived, typename Fraction>
BOOL CImiVarFractionArray<Derived, Fraction>::FromString(const CString& text, i32 maxItems)
{
    using Term = decltype(Fraction::numerator);
    constexpr NumberSyntax syntax = FractionTraits<Fraction>::kSyntax;
    if (HasNul(text))
        return FALSE;
    // Starts from the present elements: with three stored and one token given, the other two stay.
    // A token past the end makes the array grow.
    std::vector<Fraction> elements = m_elements;
    const i32 parsed = ParseArrayTokens(text, maxItems, [&elements](const std::string& token, i32 index) {
        const char* cursor = token.c_str();
        i64 numerator = 0;
        i64 denominator = 0;
        constexpr i64 low = std::numeric_limits<Term>::min();
        constexpr i64 high = std::numeric_limits<Term>::max();
        // The whole token must be integer, '/', integer, in this order because each step moves the
        // cursor on. "3/4" passes, "3" and "3/4x" do not.
        if (!ReadBoundedInteger(cursor, syntax, low, high, numerator) || *cursor++ != '/' ||
            !ReadBoundedInteger(cursor, syntax, low, high, denominator) || *cursor != '\0')
            return false;
        if (static_cast<size_t>(index) >= elements.size())
            elements.resize(static_cast<size_t>(index) + 1);
        elements[static_cast<size_t>(index)] = Fraction(static_cast<Term>(numerator), static_cast<Term>(denominator));
        return true;
    });
    if (parsed == 0)
        return FALSE;
    m_elements = std::move(elements);
    return TRUE;
}

template <class Derived, typename Fraction>
BOOL CImiVarFractionArray<Derived, Fraction>::ToShortString(CString& out) const
{
    return ToString(out, 16);
}

template <class Derived, typename Fraction>
BOOL CImiVarFractionArray<Derived, Fraction>::GetRational(Fraction& out, i32 index) const
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    out = m_elements[static_cast<size_t>(index)];
    return TRUE;
}

// Replaces an existing element only; unlike FromString it does not extend the array.
template <class Derived, typename Fraction>
BOOL CImiVarFractionArray<Derived, Fraction>::SetRational(const Fraction& value, i32 index)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_elements[static_cast<size_t>(index)] = value;
    return TRUE;
}

template <class Derived, typename Fraction>
void CImiVarFractionArray<Derived, Fraction>::CopyFrom(const Derived& other)
{
    m_elements = static_cast<const CImiVarFractionArray&>(other).m_elements;
}

template <class Derived, typename Fraction>
void CImiVarFractionArray<Derived, Fraction>::Fill(i32 count, decltype(Fraction::numerator) numerator,
                                                   decltype(Fraction::denominator) denominator)
{
    // A negative count gives an empty array instead of a huge size_t.
    m_elements.assign(count > 0 ? static_cast<size_t>(count) : 0, Fraction(numerator, denominator));
}

// The template bodies are in this source file, so both instantiations have to be made here for
// other sources to link to them.
template class CImiVarFractionArray<CImiVarRational, CImiURational>;
template class CImiVarFractionArray<CImiVarSRational, CImiSRational>;
