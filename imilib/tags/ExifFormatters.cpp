/*
 * Turns EXIF values into the texts shown for them and, for three kinds of value, reads edited text
 * back. A format function first narrows the value to the one class it takes; those that print a
 * single fraction go through FirstQuotient, which yields a finite number or stops them. The text
 * reaches out only after these checks, so a return of 0 leaves out as it was. The parse functions
 * check the whole text before they change the value in place, so a refused text leaves the old
 * value standing.
 */
#include "ExifFormatters.h"

#include "CFormat.h"
#include "ImiVarInteger.h"
#include "ImiVarRational.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Start of the text that "%.01f EV" gives for a small negative bias such as -0.04; the blank is
// the one before EV.
constexpr const char* kNegativeZeroBias = "-0.0 ";

// The result points at the object that value holds and does not keep it alive. A null value gives
// null just as another class does, so callers need one test.
template <class T>
T* ExactlyA(const CImiPtr<CImiVar>& value)
{
    return value && value->IsA(&T::ClassInfo) ? static_cast<T*>(value.Get()) : nullptr;
}

// The quotient of the first fraction as a float or a double, as the formats take it;
// false when there is no fraction or the quotient is not finite.
template <class Number, class Fractions>
bool FirstQuotient(const Fractions* values, Number& out)
{
    using Fraction = std::conditional_t<std::is_same_v<Fractions, CImiVarRational>, CImiURational, CImiSRational>;
    // Unsigned for CImiVarRational and signed otherwise, so a negative exposure bias or time value
    // keeps its sign.
    Fraction first;
    if (!values || !values->GetRational(first, 0))
        return false;
    Number quotient;
    if constexpr (std::is_same_v<Number, float>)
        quotient = first.ToFloat();
    else
        quotient = first.ToDouble();
    // Without this test infinity or NaN would be printed as text.
    if (!std::isfinite(quotient))
        return false;
    out = quotient;
    return true;
}

// One number as "%lf" reads it, then blanks and unit (null: none) and blanks and
// nothing more; refused when negative, not finite or beyond what a fraction of
// hundredths can hold.
bool ReadHundredths(const char* text, const char* unit, double& out)
{
    const char* cursor = text;
    double number = 0;
    if (!ReadDouble(cursor, number))
        return false;
    const auto skipBlanks = [&cursor] {
        while (*cursor == ' ')
            ++cursor;
    };
    skipBlanks();
    // With the unit "m", the texts "12.5", "12.5m" and "12.5 m" pass; "12.5 mm" leaves an "m"
    // behind and fails the test for the end of the text.
    if (unit && std::strncmp(cursor, unit, std::strlen(unit)) == 0)
        cursor += std::strlen(unit);
    skipBlanks();
    if (*cursor != '\0')
        return false;
    // The limit is 2^32 - 0.5, so the hundredths still round to a 32-bit number: 42949672.95 gives
    // 4294967295 and passes, 42949672.96 gives 4294967296 and is refused.
    if (!std::isfinite(number) || number < 0 || number * 100.0 >= 4294967295.5)
        return false;
    out = number;
    return true;
}

// The tokens between runs of ':', as strtok gives them.
std::vector<std::string> SplitAtColons(const CString& text)
{
    std::vector<std::string> tokens;
    std::string token;
    for (const char* p = text; *p; ++p)
    {
        if (*p == ':')
        {
            // Empty tokens are dropped: "12::30" yields two tokens and ":1:2:3" yields three.
            if (!token.empty())
                tokens.push_back(token);
            token.clear();
        }
        else
            token += *p;
    }
    if (!token.empty())
        tokens.push_back(token);
    return tokens;
}

} // namespace

int FormatExposureTime(CImiPtr<CImiVar> value, CString& out)
{
    float t = 0;
    if (!FirstQuotient(ExactlyA<CImiVarRational>(value), t))
        return 0;
    // The nearest float to 0.25001, widened.
    constexpr double kQuarterSecond = 0.25001001358032227;
    // For 0.004 s the sum is about 250.5, cut to "1/250 sec"; 0.25 s is still below the limit and
    // gives "1/4 sec". Zero must not reach the division and prints as "0.00 sec".
    if (t > 0 && static_cast<double>(t) < kQuarterSecond)
    {
        // 1/t stays below 2^33 for any fraction of 32-bit numbers.
        const long long denominator = static_cast<long long>(1.0 / static_cast<double>(t) + 0.5);
        out.Format("1/%lld sec", denominator);
    }
    else
        out.Format("%.2f sec", static_cast<double>(t));
    return 1;
}

int FormatFNumber(CImiPtr<CImiVar> value, CString& out)
{
    float f = 0;
    if (!FirstQuotient(ExactlyA<CImiVarRational>(value), f))
        return 0;
    out.Format("f/%.1f", static_cast<double>(f));
    return 1;
}

int FormatVersionText(CImiPtr<CImiVar> value, CString& out)
{
    const CImiVarUndefined* bytes = ExactlyA<CImiVarUndefined>(value);
    if (!bytes || bytes->GetCount() < 1)
        return 0;
    const BYTE* data = bytes->GetData();
    i32 length = 0;
    // The bytes need not end in a zero, so the count bounds the scan too. A zero in first place
    // gives an empty text and still returns 1.
    while (length < bytes->GetCount() && data[length] != 0)
        ++length;
    out = CString(reinterpret_cast<const char*>(data), length);
    return 1;
}

int ParseVersionText(CImiPtr<CImiVar>& value, const CString& text)
{
    CImiVarUndefined* bytes = ExactlyA<CImiVarUndefined>(value);
    constexpr int kVersionLength = 4;
    if (!bytes || text.GetLength() != kVersionLength)
        return 0;
    // Stored without a closing zero; FormatVersionText stops at the count instead.
    bytes->SetData(reinterpret_cast<const BYTE*>(static_cast<const char*>(text)), kVersionLength);
    return 1;
}

int FormatGpsVersionId(CImiPtr<CImiVar> value, CString& out)
{
    const CImiVarByte* bytes = ExactlyA<CImiVarByte>(value);
    if (!bytes || bytes->GetCount() != 4)
        return 0;
    out.Format("%u.%u.%u.%u", bytes->GetAt(0), bytes->GetAt(1), bytes->GetAt(2), bytes->GetAt(3));
    return 1;
}

int FormatComponentsConfiguration(CImiPtr<CImiVar> value, CString& out)
{
    const CImiVarUndefined* bytes = ExactlyA<CImiVarUndefined>(value);
    if (!bytes || bytes->GetCount() < 1)
        return 0;
    constexpr const char* kComponents[] = {"", "Y", "Cb", "Cr", "R", "G", "B"};
    CString text;
    for (i32 i = 0; i < bytes->GetCount(); ++i)
    {
        const BYTE code = bytes->GetAt(i);
        // The bytes 1, 2, 3, 0 give "YCbCr"; 7 lies past the table and gives "?".
        text += code < std::size(kComponents) ? kComponents[code] : "?";
    }
    out = text;
    return 1;
}

int FormatShutterSpeed(CImiPtr<CImiVar> value, CString& out)
{
    double tv = 0;
    if (!FirstQuotient(ExactlyA<CImiVarSRational>(value), tv))
        return 0;
    // 2 to the power tv is the reciprocal of the time in seconds: 8 gives 256 and "1/256 s", -2
    // gives 0.25 and "4.0 s". Extreme exponents end in infinity or zero and are refused below,
    // before the division.
    const double t = std::exp(tv * std::log(2.0));
    if (!std::isfinite(t) || t <= 0)
        return 0;
    // Below 1.5 the reciprocal would read 1/1 for times up to 0.7 s.
    if (t >= 1.5)
        out.Format("1/%.0f s", t);
    else
        out.Format("%.1f s", 1.0 / t);
    return 1;
}

int FormatApexAperture(CImiPtr<CImiVar> value, CString& out)
{
    double av = 0;
    if (!FirstQuotient(ExactlyA<CImiVarRational>(value), av))
        return 0;
    // 2 to the power av / 2: 6 gives "f/8.0", 5 gives 5.657 and so "f/5.7".
    const double f = std::exp(av * std::log(2.0) * 0.5);
    if (!std::isfinite(f))
        return 0;
    out.Format("f/%.1f", f);
    return 1;
}

int FormatExposureBias(CImiPtr<CImiVar> value, CString& out)
{
    float bias = 0;
    if (!FirstQuotient(ExactlyA<CImiVarSRational>(value), bias))
        return 0;
    std::string text = FormatC("%.01f EV", static_cast<double>(bias));
    // A bias that rounds to zero shows without a sign.
    if (text.compare(0, std::strlen(kNegativeZeroBias), kNegativeZeroBias) == 0)
        text.erase(0, 1);
    out = CString(text);
    return 1;
}

int FormatFocalLength(CImiPtr<CImiVar> value, CString& out)
{
    double length = 0;
    if (!FirstQuotient(ExactlyA<CImiVarRational>(value), length))
        return 0;
    out.Format("%.2f mm", length);
    return 1;
}

int FormatGpsAltitude(CImiPtr<CImiVar> value, CString& out)
{
    float altitude = 0;
    if (!FirstQuotient(ExactlyA<CImiVarRational>(value), altitude))
        return 0;
    out.Format("%.2f m", static_cast<double>(altitude));
    return 1;
}

int ParseGpsAltitude(CImiPtr<CImiVar>& value, const CString& text)
{
    CImiVarRational* altitude = ExactlyA<CImiVarRational>(value);
    double metres = 0;
    if (!altitude || !ReadHundredths(text, "m", metres))
        return 0;
    altitude->Fill(1, 0, 1);
    altitude->SetRational(URationalFromDouble(metres, 2), 0);
    return 1;
}

int FormatGpsTimeStamp(CImiPtr<CImiVar> value, CString& out)
{
    const CImiVarRational* stamp = ExactlyA<CImiVarRational>(value);
    if (!stamp || stamp->GetCount() != 3)
        return 0;
    float parts[3] = {};
    for (i32 i = 0; i < 3; ++i)
    {
        CImiURational part;
        stamp->GetRational(part, i);
        parts[i] = part.ToFloat();
    }
    // An infinite or NaN part carries into the sum, so testing the total covers all three.
    const float total = parts[0] * 3600.0f + parts[1] * 60.0f + parts[2];
    if (!std::isfinite(total))
        return 0;
    const bool whole = std::floor(total) == total;
    // Split a total already rounded to what is shown, so 59.96 s carries into the next minute.
    const double tenths = std::round(static_cast<double>(total) * 10.0);
    // For 12, 30 and 15.5 the total is 450155 tenths: 12 hours leave 18155, 30 minutes leave 155,
    // which is 15.5 s. Hours are not wrapped at 24.
    const long long hours = static_cast<long long>(tenths / 36000.0);
    const long long minutes = static_cast<long long>((tenths - static_cast<double>(hours) * 36000.0) / 600.0);
    const double seconds = (tenths - static_cast<double>(hours) * 36000.0 - static_cast<double>(minutes) * 600.0) / 10.0;
    if (whole)
        out.Format("%02lld:%02lld:%02.0f", hours, minutes, seconds);
    else
        out.Format("%02lld:%02lld:%04.1f", hours, minutes, seconds);
    return 1;
}

int ParseGpsTimeStamp(CImiPtr<CImiVar>& value, const CString& text)
{
    CImiVarRational* stamp = ExactlyA<CImiVarRational>(value);
    if (!stamp)
        return 0;
    const std::vector<std::string> tokens = SplitAtColons(text);
    if (tokens.size() != 3)
        return 0;
    double numbers[3] = {};
    for (size_t i = 0; i < 3; ++i)
    {
        // No unit is accepted here, so "12h:30:15" is refused.
        if (!ReadHundredths(tokens[i].c_str(), nullptr, numbers[i]))
            return 0;
    }
    // Hours and minutes are whole numbers; a fraction of them is refused, not dropped.
    if (std::floor(numbers[0]) != numbers[0] || std::floor(numbers[1]) != numbers[1])
        return 0;
    stamp->Fill(3, 0, 1);
    // The cast fits because ReadHundredths keeps numbers below 42949673. "12:30:15.25" becomes
    // 12/1, 30/1 and 1525 hundredths; hours above 23 and minutes above 59 are accepted.
    stamp->SetRational(CImiURational(static_cast<u32>(numbers[0]), 1), 0);
    stamp->SetRational(CImiURational(static_cast<u32>(numbers[1]), 1), 1);
    stamp->SetRational(URationalFromDouble(numbers[2], 2), 2);
    return 1;
}
