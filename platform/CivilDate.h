#pragma once
// Dates of the proleptic Gregorian calendar as days from 1970-01-01, after
// Howard Hinnant's algorithms: plain arithmetic, safe in a signal handler too.
#include "WinTypes.h"

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar.
constexpr i64 DaysFromCivil(i64 year, i64 month, i64 day)
{
    year -= month <= 2 ? 1 : 0;
    const i64 era = (year >= 0 ? year : year - 399) / 400;
    const i64 yearOfEra = year - era * 400;
    const i64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const i64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The date of a day number.
inline void CivilFromDays(i64 days, i32& year, i32& month, i32& day)
{
    days += 719468;
    const i64 era = (days >= 0 ? days : days - 146096) / 146097;
    const i64 dayOfEra = days - era * 146097;
    const i64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const i64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const i64 mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<i32>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<i32>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<i32>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}
