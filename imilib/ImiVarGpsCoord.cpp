/*
 * Keeps a coordinate as unsigned fractions for degrees, minutes and seconds and moves it between
 * raw bytes, text and decimal degrees. ReadRaw takes whatever count it is given, so ToString,
 * Compare and ToDegrees ask IsValid for exactly three before using them. FromString splits a text
 * into one to three numbers and hands them to SetDegrees, SetDegMin or SetDegMinSec, which check
 * the ranges and replace all three fractions at once. No sign is stored, and the setters refuse
 * negative input.
 */
#include "ImiVarGpsCoord.h"

#include "CFormat.h"
#include "ImiUtils.h"
#include "ImiVarArray.h"

#include <cmath>

IMI_IMPLEMENT_CLASS(CImiVarExifGpsCoord, CImiVar)

namespace {

constexpr i32 kFractionSize = 8;
constexpr size_t kElementCount = 3;
constexpr u32 kMaxDegrees = 180;
constexpr u32 kMaxMinutes = 60;
constexpr double kMaxSeconds = 60.0;
constexpr i32 kStoredDecimals = 3;
// U+00B0 in the ANSI code page (UTF-8).
constexpr const char* kDegreeSign = "\xC2\xB0";
// The separators of the parse: blank, a lone degree byte, apostrophe, double quote.
constexpr const char* kCoordSeparators = " \xB0'\"";

i32 Order(double difference)
{
    if (std::isnan(difference))
        return 1;
    if (difference == 0)
        return 0;
    return difference < 0 ? -1 : 1;
}

} // namespace

CImiVarExifGpsCoord::CImiVarExifGpsCoord() : CImiVarCopyable(IMI_TYPE_URATIONAL) {}

CImiVarExifGpsCoord::CImiVarExifGpsCoord(u32 numerator, u32 denominator)
    : CImiVarCopyable(IMI_TYPE_URATIONAL), m_elements(kElementCount, CImiURational(numerator, denominator))
{
}

// Judges the count alone; a zero denominator passes and can show up later as infinity.
BOOL CImiVarExifGpsCoord::IsValid() const
{
    return m_elements.size() == kElementCount;
}

i32 CImiVarExifGpsCoord::GetCount() const
{
    return static_cast<i32>(m_elements.size());
}

i32 CImiVarExifGpsCoord::GetRawSize() const
{
    return GetCount() * kFractionSize;
}

// A foreign class gives 1. Among coordinates an incomplete one comes before a complete one, and
// two incomplete ones tie.
i32 CImiVarExifGpsCoord::Compare(const CImiVar& other) const
{
    if (!other.IsA(&ClassInfo))
        return 1;
    const auto& theirs = static_cast<const CImiVarExifGpsCoord&>(other);
    if (!IsValid() || !theirs.IsValid())
        return IsValid() ? 1 : (theirs.IsValid() ? -1 : 0);
    return Order(ToDegrees() - theirs.ToDegrees());
}

// A fraction has no integer reading. Compare in the integer classes takes this FALSE as a value
// without a number.
BOOL CImiVarExifGpsCoord::GetULong(u32*, i32) const
{
    return FALSE;
}

BOOL CImiVarExifGpsCoord::SetULong(u32, i32)
{
    return FALSE;
}

BOOL CImiVarExifGpsCoord::ReadRaw(const BYTE* data, i32 size, i32 count, i32 byteOrder)
{
    // The product is taken in 64 bits: a count of 300000000 needs 2400000000 bytes, more than an
    // i32 holds.
    if (!data || count < 0 || i64{size} < i64{count} * kFractionSize)
        return FALSE;
    std::vector<CImiURational> elements(static_cast<size_t>(count));
    for (i32 i = 0; i < count; ++i)
    {
        const BYTE* p = data + i64{i} * kFractionSize;
        elements[static_cast<size_t>(i)] = CImiURational(ReadU32(p, byteOrder), ReadU32(p + 4, byteOrder));
    }
    m_elements = std::move(elements);
    return TRUE;
}

BOOL CImiVarExifGpsCoord::WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const
{
    if (!buffer || size < GetRawSize())
        return FALSE;
    for (size_t i = 0; i < m_elements.size(); ++i)
    {
        WriteU32(buffer + i * kFractionSize, m_elements[i].numerator, byteOrder);
        WriteU32(buffer + i * kFractionSize + 4, m_elements[i].denominator, byteOrder);
    }
    return TRUE;
}

BOOL CImiVarExifGpsCoord::ToString(CString& out, i32) const
{
    if (!IsValid())
        return FALSE;
    // Shown reduced, so 4800/100 degrees read as 48; the stored fractions stay as read.
    CImiURational d = m_elements[0];
    CImiURational m = m_elements[1];
    CImiURational s = m_elements[2];
    d.Reduce();
    m.Reduce();
    s.Reduce();
    // The numerator alone decides, so seconds of 0/0 count as absent.
    const bool hasSeconds = s.numerator != 0;
    // Each part printed with %u must be whole. 48/1, 30/1 and 153/10 print as 48, 30 and
    // 15.300000; with zero seconds the minutes take the decimals instead.
    if (d.denominator == 1 && (!hasSeconds || m.denominator == 1))
    {
        const double last = hasSeconds ? s.ToDouble() : m.ToDouble();
        if (!std::isfinite(last))
            return FALSE;
        if (hasSeconds)
            out.Format("%u%s %u' %lf\"", d.numerator, kDegreeSign, m.numerator, last);
        else
            out.Format("%u%s %lf'", d.numerator, kDegreeSign, last);
        return TRUE;
    }
    // Numerators alone would cut these; show the decimal minutes of the whole value.
    const double degrees = ToDegrees();
    if (!std::isfinite(degrees))
        return FALSE;
    // For example 97/2 degrees with zero minutes and seconds is 48.5, shown as 48 degrees and
    // 30.000000 minutes.
    const double whole = std::floor(degrees);
    out.Format("%u%s %lf'", static_cast<u32>(whole), kDegreeSign, (degrees - whole) * 60.0);
    return TRUE;
}

BOOL CImiVarExifGpsCoord::FromString(const CString& text, i32)
{
    if (HasNul(text))
        return FALSE;
    CString spaced = text;
    // The two-byte sign must go first: the separators hold only its second byte, and the first
    // would stay attached to the number and fail the parse.
    spaced.Replace(kDegreeSign, " ");
    const std::vector<std::string> tokens = SplitTokens(spaced, kCoordSeparators);
    // Every token is one whole number: a text the parse cannot read to its end is no coordinate.
    if (tokens.size() > kElementCount)
        return FALSE;
    double numbers[kElementCount] = {};
    const size_t n = tokens.size();
    for (size_t i = 0; i < n; ++i)
    {
        const char* cursor = tokens[i].c_str();
        if (!ReadDouble(cursor, numbers[i]) || *cursor != '\0' || !std::isfinite(numbers[i]) || numbers[i] < 0)
            return FALSE;
    }
    // Whole degrees and minutes within the limits, so the truncation below stays in range.
    if (n >= 2 && numbers[0] > kMaxDegrees)
        return FALSE;
    if (n == 3 && numbers[1] > kMaxMinutes)
        return FALSE;
    // A single number keeps its fraction and is range checked by SetDegrees. With more, the
    // leading parts are cut to whole numbers and the last keeps its decimals. A text without
    // tokens ends in the default.
    switch (n)
    {
    case 1: return SetDegrees(numbers[0]);
    case 2: return SetDegMin(static_cast<u32>(numbers[0]), numbers[1]);
    case 3: return SetDegMinSec(static_cast<u32>(numbers[0]), static_cast<u32>(numbers[1]), numbers[2]);
    default: return FALSE;
    }
}

BOOL CImiVarExifGpsCoord::ToShortString(CString& out) const
{
    return ToString(out, 16);
}

BOOL CImiVarExifGpsCoord::GetRational(CImiURational& out, i32 index) const
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    out = m_elements[static_cast<size_t>(index)];
    return TRUE;
}

BOOL CImiVarExifGpsCoord::SetRational(const CImiURational& value, i32 index)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_elements[static_cast<size_t>(index)] = value;
    return TRUE;
}

void CImiVarExifGpsCoord::CopyFrom(const CImiVarExifGpsCoord& other)
{
    m_elements = other.m_elements;
}

// With 48, 30 and 36 the seconds give 0.6 minutes, 30.6 minutes give 0.51, and the result is
// 48.51. An incomplete value gives 0.0, the same as a real zero, so a caller that must tell them
// apart tests IsValid first.
double CImiVarExifGpsCoord::ToDegrees() const
{
    if (!IsValid())
        return 0.0;
    return ((m_elements[2].ToDouble() / 60) + m_elements[1].ToDouble()) / 60 + m_elements[0].ToDouble();
}

BOOL CImiVarExifGpsCoord::SetDegMinSec(u32 deg, u32 min, double sec)
{
    // NaN would slip through the comparisons, so isfinite has to catch it. A refusal leaves the
    // old fractions in place.
    if (deg > kMaxDegrees || min > kMaxMinutes || !std::isfinite(sec) || sec < 0 || sec > kMaxSeconds)
        return FALSE;
    m_elements = {CImiURational(deg, 1), CImiURational(min, 1), URationalFromDouble(sec, kStoredDecimals)};
    return TRUE;
}

BOOL CImiVarExifGpsCoord::SetDegMin(u32 deg, double min)
{
    if (deg > kMaxDegrees || !std::isfinite(min) || min < 0 || min > kMaxMinutes)
        return FALSE;
    // Seconds become 0/1, which makes ToString show decimal minutes. 30.6 minutes are stored as
    // 30600/1000.
    m_elements = {CImiURational(deg, 1), URationalFromDouble(min, kStoredDecimals), CImiURational(0, 1)};
    return TRUE;
}

BOOL CImiVarExifGpsCoord::SetDegrees(double deg)
{
    if (!std::isfinite(deg) || deg < 0 || deg > kMaxDegrees)
        return FALSE;
    // 48.51 splits into 48 and about 30.6 minutes; exactly 180 passes with zero minutes.
    const double whole = std::floor(deg);
    return SetDegMin(static_cast<u32>(whole), (deg - whole) * 60);
}
