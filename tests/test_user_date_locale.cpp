/*
 * Checks how strftime-style locale patterns are reduced to forms that can be both printed and read
 * back. One table pairs raw patterns with the expected result; a second test formats and parses a
 * date through the same rows, fallback rows included, so a new row is covered twice. The other
 * tests cover blank padding, the choice made from environment variables, and replacing the locale
 * shared by the whole run.
 */
#include "ScopedDateLocale.h"
#include "ScopedEnv.h"
#include "UserDateLocale.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

struct PatternCase
{
    const char* date;
    const char* time;
    // Empty AM and PM texts rule out a 12-hour time: "%I:%M:%S %p" without them gives "%H:%M:%S".
    const char* am;
    const char* pm;
    const char* expectedDate;
    const char* expectedTime;
};

// Date and time fall back separately: "%d.%m" lacks a year and becomes ISO while its time pattern
// stays. Missing seconds are added with the pattern's own separator, so "%H.%M" becomes
// "%H.%M.%S", but a lone "%H" falls back. E and O modifiers are dropped, and literal bytes between
// fields are kept.
const PatternCase kPatternCases[] = {
    // glibc's C locale and en_US: the two-digit year becomes four digits, %r the 12-hour form.
    {"%m/%d/%y", "%H:%M:%S", "AM", "PM", "%m/%d/%Y", "%H:%M:%S"},
    {"%m/%d/%Y", "%r", "AM", "PM", "%m/%d/%Y", "%I:%M:%S %p"},
    {"%d.%m.%Y", "%T", "", "", "%d.%m.%Y", "%H:%M:%S"},
    {"%d/%m/%y", "%T", "", "", "%d/%m/%Y", "%H:%M:%S"},
    {"%D", "%R", "", "", "%m/%d/%Y", "%H:%M:%S"},
    {"%F", "%H.%M", "", "", "%Y-%m-%d", "%H.%M.%S"},
    {"%e/%m/%Y", "%k:%M:%S", "", "", "%e/%m/%Y", "%k:%M:%S"},
    {"%Ey-%Om-%d", "%OH:%OM:%OS", "", "", "%Y-%m-%d", "%H:%M:%S"},
    {"%Y\xe5\xb9\xb4%m\xe6\x9c\x88%d\xe6\x97\xa5", "%H\xe6\x99\x82%M\xe5\x88\x86%S\xe7\xa7\x92", "", "",
     "%Y\xe5\xb9\xb4%m\xe6\x9c\x88%d\xe6\x97\xa5", "%H\xe6\x99\x82%M\xe5\x88\x86%S\xe7\xa7\x92"},
    // What this class cannot read falls back to ISO 8601.
    {"%b %d %Y", "%H:%M:%S", "", "", "%Y-%m-%d", "%H:%M:%S"},
    {"%d.%m", "%H:%M:%S", "", "", "%Y-%m-%d", "%H:%M:%S"},
    {"%d.%m.%Y %H", "%H:%M:%S", "", "", "%Y-%m-%d", "%H:%M:%S"},
    {"%d.%m.%Y", "%H", "", "", "%d.%m.%Y", "%H:%M:%S"},
    {"%d.%m.%Y", "%I:%M:%S %p", "", "", "%d.%m.%Y", "%H:%M:%S"},
    {"%d.%m.%Y", "%I:%M:%S", "AM", "PM", "%d.%m.%Y", "%H:%M:%S"},
    {"%d.%m.%Y", "%r", "AM", "PM", "%d.%m.%Y", "%I:%M:%S %p"},
    {"%d.%m.%Y", "%H:%M:%S %Z", "", "", "%d.%m.%Y", "%H:%M:%S"},
    {"%", "%", "", "", "%Y-%m-%d", "%H:%M:%S"},
};

} // namespace

TEST(CUserDateLocale, ReadsLcTimePatternsAndFallsBackToIso)
{
    for (const PatternCase& c : kPatternCases)
    {
        SCOPED_TRACE(testing::Message() << c.date << " | " << c.time);
        const CUserDateLocale locale(c.date, c.time, c.am, c.pm);
        EXPECT_EQ(locale.GetDatePattern(), c.expectedDate);
        EXPECT_EQ(locale.GetTimePattern(), c.expectedTime);
    }
}

TEST(CUserDateLocale, EveryReadablePatternRoundTrips)
{
    CDateTimeFields fields;
    fields.year = 2010;
    fields.month = 9;
    fields.day = 7;
    fields.hour = 0;
    fields.minute = 3;
    fields.second = 5;
    // Hours 0 and 12 are the edge cases of the 12-hour rows: they print as 12 AM and 12 PM and
    // must come back as 0 and 12.
    for (const PatternCase& c : kPatternCases)
        for (i32 hour : {0, 9, 12, 23})
        {
            SCOPED_TRACE(testing::Message() << c.date << " | " << c.time << " hour " << hour);
            const CUserDateLocale locale(c.date, c.time, c.am, c.pm);
            fields.hour = hour;
            const std::string text = locale.FormatDateTime(fields);
            CDateTimeFields back;
            // Starts as the wrong answer, so the check below proves that Parse set it.
            CUserDateLocale::Parts found = CUserDateLocale::Parts::TimeOnly;
            ASSERT_TRUE(locale.Parse(text.c_str(), CUserDateLocale::Parts::DateAndTime, back, found)) << text;
            EXPECT_EQ(found, CUserDateLocale::Parts::DateAndTime);
            EXPECT_EQ(back.year, 2010);
            EXPECT_EQ(back.month, 9);
            EXPECT_EQ(back.day, 7);
            EXPECT_EQ(back.hour, hour);
            EXPECT_EQ(back.minute, 3);
            EXPECT_EQ(back.second, 5);
        }
}

TEST(CUserDateLocale, PadsSpacePaddedFieldsWithBlanks)
{
    const CUserDateLocale locale("%e/%m/%Y", "%k:%M:%S", "", "");
    CDateTimeFields fields;
    fields.year = 2010;
    fields.month = 9;
    fields.day = 7;
    fields.hour = 4;
    // Day 7 and hour 4 are padded with a blank and month 9 with a zero, hence two blanks between
    // year and hour.
    EXPECT_EQ(locale.FormatDateTime(fields), " 7/09/2010  4:00:00");
}

TEST(CUserDateLocale, CAndPosixEnvironmentsGiveIso)
{
    // LC_ALL outranks LC_TIME and LANG under POSIX. Those two are overridden as well, so the
    // machine's own settings play no part.
    ScopedEnv lcTime("LC_TIME", nullptr);
    ScopedEnv lang("LANG", nullptr);
    // The last name is a locale that should not exist; it must give ISO too.
    for (const char* name : {"C", "POSIX", "C.UTF-8", "C.utf8", "xx_NOWHERE.UTF-8"})
    {
        SCOPED_TRACE(name);
        ScopedEnv all("LC_ALL", name);
        const CUserDateLocale locale = CUserDateLocale::FromEnvironment();
        EXPECT_EQ(locale.GetDatePattern(), "%Y-%m-%d");
        EXPECT_EQ(locale.GetTimePattern(), "%H:%M:%S");
    }
}

TEST(CUserDateLocale, TheRunsLocaleCanBeReplacedAndRestored)
{
    // Compared with the pattern found at the start, not a fixed one, because that depends on the
    // machine.
    const std::string before = GetUserDateLocale().GetDatePattern();
    {
        ScopedDateLocale locale(DayFirstLocale());
        EXPECT_EQ(GetUserDateLocale().GetDatePattern(), "%d.%m.%Y");
    }
    EXPECT_EQ(GetUserDateLocale().GetDatePattern(), before);
}
