/*
 * Converts dates and date shifts to text and back, either by the user's locale through
 * COleDateTime or by fixed layouts through small hand-written scanners. The parsers returning BOOL
 * build their result in a local object and assign it only after the last check, so a failed call
 * leaves the caller's value alone. ReadDigits does the number reading for both TextToDateShift and
 * ScanDateFields, and ParseExifDateTime rests on the latter.
 */
#include "ImiDateText.h"

#include "CFormat.h"
#include "ImiVarArray.h"

namespace {

constexpr const char* kExifDateTimeFormat = "%4d:%2d:%2d %2d:%2d:%2d";
constexpr i32 kExifDateTimeFields = 6;
constexpr int kMaxDayDigits = 7;
constexpr int kMaxTimeDigits = 2;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// White space, then 1 to maxDigits decimal digits.
bool ReadDigits(const char*& p, int maxDigits, i32& out)
{
    // Works on a copy, so p stays where it was when no digit follows.
    const char* q = p;
    while (IsSpace(*q))
        ++q;
    i32 value = 0;
    int digits = 0;
    while (digits < maxDigits && IsDigit(*q))
    {
        value = value * 10 + (*q++ - '0');
        ++digits;
    }
    if (digits == 0)
        return false;
    out = value;
    p = q;
    return true;
}

bool Expect(const char*& p, char c)
{
    while (IsSpace(*p))
        ++p;
    if (*p != c)
        return false;
    ++p;
    return true;
}

} // namespace

BOOL DateTimeToText(const COleDateTime* dt, CString* out)
{
    if (!dt || !out || dt->GetStatus() != COleDateTime::valid)
        return FALSE;
    *out = dt->Format(0u, LANG_USER_DEFAULT);
    return TRUE;
}

BOOL DateShiftToText(const COleDateTimeSpan* span, char sign, CString* out)
{
    if (!span || !out)
        return TRUE;
    if (sign == '+')
        *out = span->Format("+ %D / %H:%M:%S");
    else if (sign == '-')
        *out = span->Format("- %D / %H:%M:%S");
    return TRUE;
}

BOOL TextToDateTime(const CString& text, COleDateTime* out)
{
    if (!out || HasNul(text))
        return FALSE;
    COleDateTime parsed;
    if (!parsed.ParseDateTime(text.GetString(), 0, LANG_USER_DEFAULT))
        return FALSE;
    *out = parsed;
    return TRUE;
}

// Reads a sign, days, a slash and a time: "+ 3 / 12:30:00" gives '+', 3 days, 12 hours and 30
// minutes. White space may precede each number and the slash, but a colon must directly follow its
// number.
BOOL TextToDateShift(const CString& text, COleDateTimeSpan* out, char* sign)
{
    if (!out || !sign || HasNul(text))
        return FALSE;
    const char* p = text.GetString();
    while (IsSpace(*p))
        ++p;
    const char mode = *p;
    if (mode != '+' && mode != '-')
        return FALSE;
    ++p;
    i32 days = 0;
    i32 hours = 0;
    i32 minutes = 0;
    i32 seconds = 0;
    // The chain stops at the first mismatch, so once p++ has stepped over the terminating NUL
    // nothing more is read.
    if (!ReadDigits(p, kMaxDayDigits, days) || !Expect(p, '/') || !ReadDigits(p, kMaxTimeDigits, hours) ||
        *p++ != ':' || !ReadDigits(p, kMaxTimeDigits, minutes) || *p++ != ':' ||
        !ReadDigits(p, kMaxTimeDigits, seconds))
        return FALSE;
    while (IsSpace(*p))
        ++p;
    if (*p != '\0')
        return FALSE;
    const COleDateTimeSpan span(days, hours, minutes, seconds);
    if (span.GetStatus() != COleDateTimeSpan::valid)
        return FALSE;
    *out = span;
    *sign = mode;
    return TRUE;
}

BOOL ParseExifDateTime(const CString& text, COleDateTime* out)
{
    if (!out || HasNul(text))
        return FALSE;
    i32 f[kExifDateTimeFields] = {};
    // All six fields are required, but the widths are maxima, so "2024:1:2 3:4:5" passes too; text
    // after the seconds is ignored.
    if (ScanDateFields(text.GetString(), kExifDateTimeFormat, f) != kExifDateTimeFields)
        return FALSE;
    COleDateTime parsed;
    if (parsed.SetDateTime(f[0], f[1], f[2], f[3], f[4], f[5]) != 0)
        return FALSE;
    *out = parsed;
    return TRUE;
}

BOOL FormatExifDateTime(const COleDateTime& dt, CString* out)
{
    if (!out || dt.GetStatus() != COleDateTime::valid)
        return FALSE;
    out->Format("%04d:%02d:%02d %02d:%02d:%02d", dt.GetYear(), dt.GetMonth(), dt.GetDay(), dt.GetHour(),
                dt.GetMinute(), dt.GetSecond());
    return TRUE;
}

// A small sscanf: returns how many fields were stored before the first mismatch, and those stay
// written. The array needs room for each conversion in the format. "%4d%2d%2d" on "20240102"
// stores 2024, 1 and 2.
i32 ScanDateFields(const char* text, const char* format, i32* fields)
{
    if (!text || !format || !fields)
        return 0;
    const char* p = text;
    i32 stored = 0;
    for (const char* f = format; *f; ++f)
    {
        if (IsSpace(*f))
        {
            while (IsSpace(*p))
                ++p;
            continue;
        }
        if (*f != '%')
        {
            if (*p != *f)
                break;
            ++p;
            continue;
        }
        int width = 0;
        while (IsDigit(f[1]))
            width = width * 10 + (*++f - '0');
        if (f[1] == 'c')
        {
            ++f;
            if (*p == '\0')
                break;
            // Takes the character as it stands, white space included, whereas %d skips leading
            // white space.
            fields[stored++] = static_cast<unsigned char>(*p++);
            continue;
        }
        // Nine digits at most keep the value, up to 999999999, within an i32. A %d without a width
        // counts as width 0 and ends the scan.
        if (f[1] != 'd' || width < 1 || width > 9 || !ReadDigits(p, width, fields[stored]))
            break;
        ++f;
        ++stored;
    }
    return stored;
}
