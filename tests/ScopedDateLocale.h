#pragma once
// Puts a date locale in place for one test and restores the one before.
#include "UserDateLocale.h"

class ScopedDateLocale
{
public:
    explicit ScopedDateLocale(const CUserDateLocale& locale) : m_previous(SetUserDateLocale(locale)) {}
    ~ScopedDateLocale() { SetUserDateLocale(m_previous); }
    ScopedDateLocale(const ScopedDateLocale&) = delete;
    ScopedDateLocale& operator=(const ScopedDateLocale&) = delete;

private:
    CUserDateLocale m_previous;
};

// A day-first locale with a 24-hour clock, as de_DE gives it.
inline CUserDateLocale DayFirstLocale()
{
    return CUserDateLocale("%d.%m.%Y", "%T", "", "");
}

// A month-first locale with a 12-hour clock and a two-digit year, as en_US-like locales give it.
inline CUserDateLocale MonthFirstLocale()
{
    return CUserDateLocale("%m/%d/%y", "%r", "AM", "PM", "%I:%M:%S %p");
}
