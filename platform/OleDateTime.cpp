/*
 * Keeps dates as whole seconds from midnight of 30 December 1899, with a status beside them, and
 * time spans as whole seconds too. Fields become seconds in SetDateTime, which the constructors
 * from fields and time_t, SetDate, SetTime and ParseDateTime go through; FieldsOf turns them back
 * for the getters and for formatting. Arithmetic works on the seconds alone and marks the result
 * invalid if an operand isn't valid or the result leaves the supported range. No time zone is
 * stored: the time_t constructor converts to local time once.
 */
#include "OleDateTime.h"

#include "CFormat.h"
#include "CivilDate.h"
#include "UserDateLocale.h"

namespace {

constexpr i64 kSecondsPerDay = 86400;
constexpr i32 kMinYear = 100;
constexpr i32 kMaxYear = 9999;
constexpr const char* kInvalidText = "Invalid DateTime";

constexpr i64 kEpochDays = DaysFromCivil(1899, 12, 30);
// Negative, since the year 100 lies before day zero.
constexpr i64 kMinSeconds = (DaysFromCivil(kMinYear, 1, 1) - kEpochDays) * kSecondsPerDay;
// The last second of 31 December 9999: the start of the following day less one.
constexpr i64 kMaxSeconds = (DaysFromCivil(kMaxYear, 12, 31) - kEpochDays + 1) * kSecondsPerDay - 1;
constexpr i64 kMaxSpanSeconds = COleDateTimeSpan::kMaxDays * kSecondsPerDay;

bool IsLeapYear(i32 year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be from 1 to 12, as it indexes the table.
i32 DaysInMonth(i32 year, i32 month)
{
    static constexpr i32 kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

CDateTimeFields FieldsOf(i64 seconds)
{
    CDateTimeFields f;
    i64 days = seconds / kSecondsPerDay;
    i64 rest = seconds % kSecondsPerDay;
    // Division rounds towards zero, so a moment before day zero leaves a negative rest and has to
    // borrow a day. For -1 the rest becomes 86399 and the day -1, which is 29 December 1899,
    // 23:59:59.
    if (rest < 0)
    {
        rest += kSecondsPerDay;
        --days;
    }
    CivilFromDays(days + kEpochDays, f.year, f.month, f.day);
    f.hour = static_cast<i32>(rest / 3600);
    f.minute = static_cast<i32>(rest / 60 % 60);
    f.second = static_cast<i32>(rest % 60);
    return f;
}

} // namespace

// COleDateTimeSpan

COleDateTimeSpan::COleDateTimeSpan(i32 days, i32 hours, i32 minutes, i32 seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

// A count beyond the limit in either direction gives an invalid span, and the count isn't stored.
COleDateTimeSpan COleDateTimeSpan::FromSeconds(i64 seconds)
{
    COleDateTimeSpan span;
    if (seconds < -kMaxSpanSeconds || seconds > kMaxSpanSeconds)
        span.m_status = invalid;
    else
        span.m_seconds = seconds;
    return span;
}

void COleDateTimeSpan::SetDateTimeSpan(i32 days, i32 hours, i32 minutes, i32 seconds)
{
    // Widened before multiplying: 30000 days are 2592000000 seconds, too many for 32 bits. The
    // parts may exceed their usual ranges or differ in sign; one day and -1 hours make 82800
    // seconds.
    const i64 total = i64{days} * kSecondsPerDay + i64{hours} * 3600 + i64{minutes} * 60 + seconds;
    *this = FromSeconds(total);
}

i32 COleDateTimeSpan::GetDays() const
{
    return static_cast<i32>(m_seconds / kSecondsPerDay);
}

// The hours left after whole days. The parts share the span's sign: -90000 seconds are -1 days and
// -1 hours.
i32 COleDateTimeSpan::GetHours() const
{
    return static_cast<i32>(m_seconds / 3600 % 24);
}

i32 COleDateTimeSpan::GetMinutes() const
{
    return static_cast<i32>(m_seconds / 60 % 60);
}

i32 COleDateTimeSpan::GetSeconds() const
{
    return static_cast<i32>(m_seconds % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result = FromSeconds(m_seconds + other.m_seconds);
    // FromSeconds judges the sum alone, so an operand's invalid status has to be carried over
    // here.
    if (m_status != valid || other.m_status != valid)
        result.m_status = invalid;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    return *this + -other;
}

// The limits are symmetric, so a negated span stays within them; the status is kept.
COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result = *this;
    result.m_seconds = -m_seconds;
    return result;
}

CString COleDateTimeSpan::Format(const char* format) const
{
    std::string text;
    for (const char* p = format ? format : ""; *p; ++p)
    {
        // A percent sign at the very end is plain text; the test keeps the step below from passing
        // the terminating NUL.
        if (*p != '%' || p[1] == '\0')
        {
            text += *p;
            continue;
        }
        // A span of 93784 seconds with "%D %H:%M:%S" gives "1 02:03:04". An unknown letter is
        // copied along with its percent sign.
        switch (*++p)
        {
        case 'D': text += FormatC("%d", GetDays()); break;
        case 'H': text += FormatC("%02d", GetHours()); break;
        case 'M': text += FormatC("%02d", GetMinutes()); break;
        case 'S': text += FormatC("%02d", GetSeconds()); break;
        case '%': text += '%'; break;
        default:
            text += '%';
            text += *p;
            break;
        }
    }
    return CString(std::move(text));
}

// COleDateTime

COleDateTime::COleDateTime(i32 year, i32 month, i32 day, i32 hour, i32 minute, i32 second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(time_t time)
{
    struct tm local;
    // A time that can't be converted gives an invalid value. A leap second arrives as 60 and is
    // lowered to 59, since SetDateTime would refuse it.
    if (!localtime_r(&time, &local) ||
        SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec > 59 ? 59 : local.tm_sec) != 0)
        m_status = invalid;
}

bool COleDateTime::IsValidDate(i32 year, i32 month, i32 day)
{
    // The month is tested before DaysInMonth is called, which relies on it.
    return year >= kMinYear && year <= kMaxYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

bool COleDateTime::IsValidTime(i32 hour, i32 minute, i32 second)
{
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// Returns 0 on success and 1 on refusal; a refusal changes the status but leaves m_seconds as it
// was.
i32 COleDateTime::SetDateTime(i32 year, i32 month, i32 day, i32 hour, i32 minute, i32 second)
{
    if (!IsValidDate(year, month, day) || !IsValidTime(hour, minute, second))
    {
        m_status = invalid;
        return 1;
    }
    // 1 January 1900, 06:00 is two days after day zero: 172800 + 21600 = 194400.
    m_seconds = (DaysFromCivil(year, month, day) - kEpochDays) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    m_status = valid;
    return 0;
}

i32 COleDateTime::SetDate(i32 year, i32 month, i32 day)
{
    return SetDateTime(year, month, day, 0, 0, 0);
}

// Uses day zero, so that m_seconds is just the time of day, from 0 to 86399.
i32 COleDateTime::SetTime(i32 hour, i32 minute, i32 second)
{
    return SetDateTime(1899, 12, 30, hour, minute, second);
}

// This getter and the five after it return -1 unless the status is valid, and each works out all
// fields anew.
i32 COleDateTime::GetYear() const
{
    return m_status == valid ? FieldsOf(m_seconds).year : -1;
}

i32 COleDateTime::GetMonth() const
{
    return m_status == valid ? FieldsOf(m_seconds).month : -1;
}

i32 COleDateTime::GetDay() const
{
    return m_status == valid ? FieldsOf(m_seconds).day : -1;
}

i32 COleDateTime::GetHour() const
{
    return m_status == valid ? FieldsOf(m_seconds).hour : -1;
}

i32 COleDateTime::GetMinute() const
{
    return m_status == valid ? FieldsOf(m_seconds).minute : -1;
}

i32 COleDateTime::GetSecond() const
{
    return m_status == valid ? FieldsOf(m_seconds).second : -1;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result;
    // The sum is checked before it is stored, so a valid result stays between the years 100 and
    // 9999.
    const i64 seconds = m_seconds + span.GetTotalSeconds();
    if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid || seconds < kMinSeconds ||
        seconds > kMaxSeconds)
        result.m_status = invalid;
    else
        result.m_seconds = seconds;
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return *this + -span;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan span = COleDateTimeSpan::FromSeconds(m_seconds - other.m_seconds);
    if (m_status != valid || other.m_status != valid)
        span.SetStatus(COleDateTimeSpan::invalid);
    return span;
}

CString COleDateTime::Format(const char* format) const
{
    // A null value formats as empty text, an invalid one as a fixed message.
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString(kInvalidText);
    const CDateTimeFields f = FieldsOf(m_seconds);
    std::string text;
    for (const char* p = format ? format : ""; *p; ++p)
    {
        if (*p != '%' || p[1] == '\0')
        {
            text += *p;
            continue;
        }
        // These codes give zero-padded numbers whatever the user's locale; the overload with flags
        // follows the locale.
        switch (*++p)
        {
        case 'Y': text += FormatC("%04d", f.year); break;
        case 'm': text += FormatC("%02d", f.month); break;
        case 'd': text += FormatC("%02d", f.day); break;
        case 'H': text += FormatC("%02d", f.hour); break;
        case 'M': text += FormatC("%02d", f.minute); break;
        case 'S': text += FormatC("%02d", f.second); break;
        case '%': text += '%'; break;
        default:
            text += '%';
            text += *p;
            break;
        }
    }
    return CString(std::move(text));
}

CString COleDateTime::Format(u32 flags, LCID) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString(kInvalidText);
    const CUserDateLocale& locale = GetUserDateLocale();
    const CDateTimeFields f = FieldsOf(m_seconds);
    // Tested first, so the time wins if both flags are set.
    if (flags & VAR_TIMEVALUEONLY)
        return CString(locale.FormatTime(f));
    if (flags & VAR_DATEVALUEONLY)
        return CString(locale.FormatDate(f));
    return CString(locale.FormatDateTime(f));
}

bool COleDateTime::ParseDateTime(const char* text, u32 flags, LCID)
{
    using Parts = CUserDateLocale::Parts;
    // The same precedence as in Format: the time flag wins over the date flag.
    const Parts prefer = (flags & VAR_TIMEVALUEONLY)   ? Parts::TimeOnly
                         : (flags & VAR_DATEVALUEONLY) ? Parts::DateOnly
                                                       : Parts::DateAndTime;
    CDateTimeFields f;
    Parts found = Parts::DateAndTime;
    if (!GetUserDateLocale().Parse(text, prefer, f, found))
        return false;
    // Text that holds just the part not asked for is refused; text with both parts is accepted and
    // trimmed below.
    if ((prefer == Parts::TimeOnly && found == Parts::DateOnly) ||
        (prefer == Parts::DateOnly && found == Parts::TimeOnly))
        return false;
    // A date in the text is replaced by day zero, the same form SetTime produces.
    if (prefer == Parts::TimeOnly)
    {
        f.year = 1899;
        f.month = 12;
        f.day = 30;
    }
    else if (prefer == Parts::DateOnly)
        f.hour = f.minute = f.second = 0;
    // Built aside, so a failure leaves the current value and status untouched.
    COleDateTime parsed;
    if (parsed.SetDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second) != 0)
        return false;
    *this = parsed;
    return true;
}
