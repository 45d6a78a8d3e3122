#pragma once
// COleDateTime and COleDateTimeSpan: a point in time and a span, kept as whole
// seconds (from 1899-12-30 00:00:00 for a point) with a status, in the ranges
// of the ATL types they stand for (years 100 to 9999).
#include "CString.h"
#include "WinTypes.h"

#include <ctime>

using LCID = u32;
constexpr LCID LANG_USER_DEFAULT = 0x0400;

// Flags of the locale forms of COleDateTime::Format and ParseDateTime.
enum : u32
{
    VAR_TIMEVALUEONLY = 0x1,
    VAR_DATEVALUEONLY = 0x2,
};

class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus
    {
        valid = 0,
        invalid = 1,
        null = 2,
    };

    // The largest span in days that stays valid.
    static constexpr i64 kMaxDays = 3615897;

    COleDateTimeSpan() = default;
    COleDateTimeSpan(i32 days, i32 hours, i32 minutes, i32 seconds);
    static COleDateTimeSpan FromSeconds(i64 seconds);

    void SetDateTimeSpan(i32 days, i32 hours, i32 minutes, i32 seconds);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    i64 GetTotalSeconds() const { return m_seconds; }
    // Whole days, then the rest as hours (-23 to 23), minutes and seconds, each with the span's sign.
    i32 GetDays() const;
    i32 GetHours() const;
    i32 GetMinutes() const;
    i32 GetSeconds() const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;

    bool operator==(const COleDateTimeSpan& other) const { return m_seconds == other.m_seconds; }
    bool operator!=(const COleDateTimeSpan& other) const { return m_seconds != other.m_seconds; }
    bool operator<(const COleDateTimeSpan& other) const { return m_seconds < other.m_seconds; }
    bool operator>(const COleDateTimeSpan& other) const { return m_seconds > other.m_seconds; }
    bool operator<=(const COleDateTimeSpan& other) const { return m_seconds <= other.m_seconds; }
    bool operator>=(const COleDateTimeSpan& other) const { return m_seconds >= other.m_seconds; }

    // %D days, %H hours, %M minutes and %S seconds (the last three as two digits), %% a percent sign.
    CString Format(const char* format) const;

private:
    i64 m_seconds = 0;
    DateTimeSpanStatus m_status = valid;
};

class COleDateTime
{
public:
    enum DateTimeStatus
    {
        error = -1,
        valid = 0,
        invalid = 1,
        null = 2,
    };

    // 1899-12-30 00:00:00, valid.
    COleDateTime() = default;
    COleDateTime(i32 year, i32 month, i32 day, i32 hour, i32 minute, i32 second);
    // The local time of a time_t; invalid when it cannot be converted.
    explicit COleDateTime(time_t time);

    static bool IsValidDate(i32 year, i32 month, i32 day);
    static bool IsValidTime(i32 hour, i32 minute, i32 second);

    // 0 when the arguments form a valid date-time, else 1 and the status becomes invalid.
    i32 SetDateTime(i32 year, i32 month, i32 day, i32 hour, i32 minute, i32 second);
    i32 SetDate(i32 year, i32 month, i32 day);
    // A time of day on 1899-12-30.
    i32 SetTime(i32 hour, i32 minute, i32 second);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // The calendar fields; -1 unless the status is valid.
    i32 GetYear() const;
    i32 GetMonth() const;
    i32 GetDay() const;
    i32 GetHour() const;
    i32 GetMinute() const;
    i32 GetSecond() const;
    // Seconds from 1899-12-30 00:00:00 (negative before it).
    i64 GetTotalSeconds() const { return m_seconds; }

    // Results outside the range, or of an operand that is not valid, are invalid.
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTimeSpan operator-(const COleDateTime& other) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }

    bool operator==(const COleDateTime& other) const { return m_seconds == other.m_seconds; }
    bool operator!=(const COleDateTime& other) const { return m_seconds != other.m_seconds; }
    bool operator<(const COleDateTime& other) const { return m_seconds < other.m_seconds; }
    bool operator>(const COleDateTime& other) const { return m_seconds > other.m_seconds; }
    bool operator<=(const COleDateTime& other) const { return m_seconds <= other.m_seconds; }
    bool operator>=(const COleDateTime& other) const { return m_seconds >= other.m_seconds; }

    // strftime subset: %Y (four digits), %m %d %H %M %S (two digits), %%. A value
    // that is not valid gives "Invalid DateTime", a null one the empty text.
    CString Format(const char* format) const;
    // The user's locale form (UserDateLocale.h): date and time for flags 0, or one of them.
    CString Format(u32 flags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    // Reads the user's locale form, or ISO 8601 "YYYY-MM-DD HH:MM:SS", seconds optional.
    // VAR_DATEVALUEONLY needs a date and drops the time; VAR_TIMEVALUEONLY needs a
    // time and puts it on 1899-12-30. On failure the value is unchanged.
    bool ParseDateTime(const char* text, u32 flags = 0, LCID lcid = LANG_USER_DEFAULT);

private:
    i64 m_seconds = 0;
    DateTimeStatus m_status = valid;
};
