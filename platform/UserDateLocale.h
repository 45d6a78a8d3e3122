#pragma once
// The user's date and time patterns, which COleDateTime's locale forms use.
// Built once from LC_TIME; tests inject their own. Two-digit years are always
// written with four digits, and a time always carries its seconds, so that a
// formatted text parses back to the same value.
#include "WinTypes.h"

#include <string>
#include <vector>

struct CDateTimeFields
{
    i32 year = 1899;
    i32 month = 12;
    i32 day = 30;
    i32 hour = 0;
    i32 minute = 0;
    i32 second = 0;
};

class CUserDateLocale
{
public:
    enum class Parts
    {
        DateAndTime,
        DateOnly,
        TimeOnly,
    };

    // Patterns in strftime notation as LC_TIME gives them (D_FMT, T_FMT, T_FMT_AMPM for %r).
    // A pattern this class cannot read (month names, missing fields) is replaced by ISO 8601.
    CUserDateLocale(const std::string& datePattern, const std::string& timePattern, const std::string& amText = "AM",
                    const std::string& pmText = "PM", const std::string& ampmPattern = "%I:%M:%S %p");

    // "%Y-%m-%d" and "%H:%M:%S".
    static CUserDateLocale Iso();
    // From LC_TIME of the environment (LC_ALL, LC_TIME, LANG); C and POSIX give ISO 8601.
    static CUserDateLocale FromEnvironment();

    // The patterns in use, such as "%d.%m.%Y" and "%I:%M:%S %p".
    std::string GetDatePattern() const;
    std::string GetTimePattern() const;

    std::string FormatDate(const CDateTimeFields& fields) const;
    std::string FormatTime(const CDateTimeFields& fields) const;
    // The date, a blank and the time.
    std::string FormatDateTime(const CDateTimeFields& fields) const;

    // Reads a whole text (blanks around it allowed) in this locale's form or in ISO 8601,
    // seconds optional, trying the parts of prefer first. found tells what the text held;
    // fields it lacked keep 1899-12-30 and 00:00:00. Only valid dates and times match.
    bool Parse(const char* text, Parts prefer, CDateTimeFields& out, Parts& found) const;

private:
    enum class Kind : u8
    {
        Literal,
        Gap,  // one or more blanks between the date and the time
        Year,
        Month,
        Day,
        Hour24,
        Hour12,
        Minute,
        Second,
        AmPm,
    };
    struct Element
    {
        Kind kind = Kind::Literal;
        bool spacePadded = false;
        // The literal before the seconds and the seconds may both be left out when parsing.
        bool optional = false;
        std::string text;
    };
    using Pattern = std::vector<Element>;

    static bool ReadPattern(const std::string& source, const std::string& ampmPattern, bool wantDate,
                            Pattern& out);
    static std::string PatternText(const Pattern& pattern);
    bool AmPmUsable() const;
    std::string FormatPattern(const Pattern& pattern, const CDateTimeFields& fields) const;
    bool MatchSequence(const std::vector<const Pattern*>& parts, const char* text, CDateTimeFields& out) const;

    Pattern m_date;
    Pattern m_time;
    std::string m_am;
    std::string m_pm;
};

// The pattern object of the run; built from the environment on first use.
const CUserDateLocale& GetUserDateLocale();
// Replaces it (tests; not thread-safe, and references from GetUserDateLocale
// become invalid) and returns the one before.
CUserDateLocale SetUserDateLocale(const CUserDateLocale& locale);
