/*
 * Tests COleDateTime and COleDateTimeSpan in two halves. The first checks the value itself:
 * accepted ranges, the count of seconds from 1899-12-30, field extraction, arithmetic, status and
 * strftime-like output. The second half installs a date locale through a scoped object, since
 * Format and ParseDateTime take none as an argument, and checks that written texts can be read
 * back. Tables hold the cases, and a trace names the one that failed.
 */
#include "OleDateTime.h"
#include "ScopedDateLocale.h"

#include <gtest/gtest.h>

namespace {

struct DateCase
{
    i32 year, month, day, hour, minute, second;
    bool valid;
};

// Valid rows include both ends of the range, years 100 and 9999, and the epoch. The leap rows
// cover the century rule: 2000 is divisible by 400 and has a 29 February, 1900 and 2100 are
// divisible only by 100 and have none. Most refused rows put one field just past its limit, such
// as hour 24 or month 13, so a missing check on that field shows.
constexpr DateCase kDateCases[] = {
    {2010, 9, 7, 14, 3, 5, true},
    {100, 1, 1, 0, 0, 0, true},
    {9999, 12, 31, 23, 59, 59, true},
    {1899, 12, 30, 0, 0, 0, true},
    {2000, 2, 29, 12, 0, 0, true},
    {2004, 2, 29, 0, 0, 0, true},
    {1900, 2, 29, 0, 0, 0, false},
    {2100, 2, 29, 0, 0, 0, false},
    {2010, 4, 31, 0, 0, 0, false},
    {99, 12, 31, 23, 59, 59, false},
    {10000, 1, 1, 0, 0, 0, false},
    {2010, 0, 1, 0, 0, 0, false},
    {2010, 13, 1, 0, 0, 0, false},
    {2010, 1, 0, 0, 0, 0, false},
    {2010, 1, 32, 0, 0, 0, false},
    {2010, 1, 1, 24, 0, 0, false},
    {2010, 1, 1, 0, 60, 0, false},
    {2010, 1, 1, 0, 0, 60, false},
    {2010, 1, 1, -1, 0, 0, false},
    {-2010, 1, 1, 0, 0, 0, false},
};

// Without a time this gives midnight, which the date-only comparisons below rely on.
COleDateTime Make(i32 y, i32 mo, i32 d, i32 h = 0, i32 mi = 0, i32 s = 0)
{
    return COleDateTime(y, mo, d, h, mi, s);
}

void ExpectFields(const COleDateTime& dt, i32 y, i32 mo, i32 d, i32 h, i32 mi, i32 s)
{
    EXPECT_EQ(dt.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(dt.GetYear(), y);
    EXPECT_EQ(dt.GetMonth(), mo);
    EXPECT_EQ(dt.GetDay(), d);
    EXPECT_EQ(dt.GetHour(), h);
    EXPECT_EQ(dt.GetMinute(), mi);
    EXPECT_EQ(dt.GetSecond(), s);
}

} // namespace

TEST(COleDateTime, DefaultIsTheEpochAndValid)
{
    COleDateTime dt;
    EXPECT_EQ(dt.GetTotalSeconds(), 0);
    ExpectFields(dt, 1899, 12, 30, 0, 0, 0);
}

TEST(COleDateTime, SetDateTimeAcceptsOnlyTheRangeAndRealMonthLengths)
{
    for (const DateCase& c : kDateCases)
    {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                                        << c.minute << ":" << c.second);
        COleDateTime dt;
        // The setters return 0 when they accept the values and 1 when they refuse them.
        EXPECT_EQ(dt.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), c.valid ? 0 : 1);
        if (c.valid)
            ExpectFields(dt, c.year, c.month, c.day, c.hour, c.minute, c.second);
        else
        {
            EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
            // On an invalid value the year getter answers -1, which cannot be a real year here.
            EXPECT_EQ(dt.GetYear(), -1);
        }
    }
}

TEST(COleDateTime, CountsDaysLikeOleDates)
{
    // OLE automation dates: 1900-01-01 is day 2, 2000-01-01 is day 36526, 1800-01-01 is day -36522.
    EXPECT_EQ(Make(1900, 1, 1).GetTotalSeconds(), 2 * 86400);
    // The product is 3155846400, beyond a 32-bit int, so the factor is widened before multiplying.
    EXPECT_EQ(Make(2000, 1, 1).GetTotalSeconds(), i64{36526} * 86400);
    EXPECT_EQ(Make(1800, 1, 1).GetTotalSeconds(), i64{-36522} * 86400);
    // A time on the epoch day counts upwards from zero.
    EXPECT_EQ(Make(1899, 12, 30, 6, 0, 0).GetTotalSeconds(), 6 * 3600);
}

TEST(COleDateTime, FieldsRoundTripOverTheWholeRange)
{
    // The first dates lie before the epoch and have negative totals, so the start value must be
    // below them all.
    i64 previous = INT64_MIN;
    for (i32 year = 100; year <= 9999; year += 7)
        for (i32 month = 1; month <= 12; month += 5)
        {
            // Stays between 1 and 28, so the day exists in every month. Year 100, month 1 gives 1
            // + 101 % 28 = 18, with the time 04:04:40.
            const i32 day = 1 + (year + month) % 28;
            const COleDateTime dt = Make(year, month, day, year % 24, month * 4, year % 60);
            ASSERT_EQ(dt.GetYear(), year);
            ASSERT_EQ(dt.GetMonth(), month);
            ASSERT_EQ(dt.GetDay(), day);
            ASSERT_EQ(dt.GetHour(), year % 24);
            ASSERT_EQ(dt.GetSecond(), year % 60);
            // The dates are visited in rising order, so the totals must rise strictly; this
            // catches a day count that repeats or jumps back.
            ASSERT_GT(dt.GetTotalSeconds(), previous);
            previous = dt.GetTotalSeconds();
        }
}

TEST(COleDateTime, SetDateAndSetTimeFillTheOtherPart)
{
    COleDateTime dt = Make(2010, 9, 7, 14, 3, 5);
    EXPECT_EQ(dt.SetDate(2011, 1, 2), 0);
    // SetDate does not keep the old time: 14:03:05 becomes midnight. SetTime likewise drops the
    // date and goes back to the epoch day.
    ExpectFields(dt, 2011, 1, 2, 0, 0, 0);
    EXPECT_EQ(dt.SetTime(14, 30, 5), 0);
    ExpectFields(dt, 1899, 12, 30, 14, 30, 5);
    EXPECT_EQ(dt.SetTime(25, 0, 0), 1);
    EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTime, AddsAndSubtractsSpansAcrossMonthsYearsAndLeapDays)
{
    ExpectFields(Make(2010, 12, 31, 23, 0, 0) + COleDateTimeSpan(0, 1, 30, 0), 2011, 1, 1, 0, 30, 0);
    // 2012 is a leap year, so one day before 1 March is 29 February.
    ExpectFields(Make(2012, 3, 1, 12, 0, 0) - COleDateTimeSpan(1, 0, 0, 0), 2012, 2, 29, 12, 0, 0);
    ExpectFields(Make(2010, 9, 7, 12, 0, 0) - COleDateTimeSpan(1, 0, 0, 0), 2010, 9, 6, 12, 0, 0);
    // The total is -1 second here. The day has to be rounded down to -1 with 86399 seconds left;
    // rounding towards zero would give 30 December again.
    ExpectFields(Make(1899, 12, 30) - COleDateTimeSpan(0, 0, 0, 1), 1899, 12, 29, 23, 59, 59);
    COleDateTime dt = Make(2010, 1, 1);
    dt += COleDateTimeSpan(365, 0, 0, 0);
    ExpectFields(dt, 2011, 1, 1, 0, 0, 0);
    dt -= COleDateTimeSpan(0, 0, 0, 1);
    ExpectFields(dt, 2010, 12, 31, 23, 59, 59);
    EXPECT_EQ((Make(2010, 9, 8) - Make(2010, 9, 7, 12, 0, 0)).GetTotalSeconds(), 12 * 3600);
}

TEST(COleDateTime, ArithmeticOutsideTheRangeOrOnInvalidValuesIsInvalid)
{
    // One second beyond either end of the range already makes the result invalid, instead of
    // wrapping or stopping at the limit.
    EXPECT_EQ((Make(9999, 12, 31, 23, 59, 59) + COleDateTimeSpan(0, 0, 0, 1)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((Make(100, 1, 1) - COleDateTimeSpan(0, 0, 0, 1)).GetStatus(), COleDateTime::invalid);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // An invalid operand on either side carries over to the result, and for a difference of two
    // dates into the status of the span.
    EXPECT_EQ((invalid + COleDateTimeSpan(1, 0, 0, 0)).GetStatus(), COleDateTime::invalid);
    COleDateTimeSpan badSpan;
    badSpan.SetStatus(COleDateTimeSpan::invalid);
    EXPECT_EQ((Make(2010, 1, 1) + badSpan).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((invalid - Make(2010, 1, 1)).GetStatus(), COleDateTimeSpan::invalid);
}

TEST(COleDateTime, ComparesByPointInTime)
{
    EXPECT_LT(Make(2010, 9, 7), Make(2010, 9, 7, 0, 0, 1));
    EXPECT_GT(Make(2011, 1, 1), Make(2010, 12, 31, 23, 59, 59));
    EXPECT_EQ(Make(2010, 9, 7, 1, 2, 3), Make(2010, 9, 7, 1, 2, 3));
    EXPECT_NE(Make(2010, 9, 7), Make(2010, 9, 8));
}

TEST(COleDateTime, FormatsTheStrftimeSubsetWithFourDigitYears)
{
    const COleDateTime dt = Make(2010, 9, 7, 14, 3, 5);
    EXPECT_EQ(dt.Format("%Y:%m:%d %H:%M:%S"), "2010:09:07 14:03:05");
    EXPECT_EQ(dt.Format("%Y%m%d"), "20100907");
    EXPECT_EQ(dt.Format("%d.%m.%Y %H:%M:%S"), "07.09.2010 14:03:05");
    // A doubled percent sign gives one, and an unknown letter is passed through together with its
    // percent sign.
    EXPECT_EQ(dt.Format("100%% %q"), "100% %q");
    // The year is padded to four digits, so year 100 does not come out as three.
    EXPECT_EQ(Make(100, 1, 2).Format("%Y:%m:%d"), "0100:01:02");
}

TEST(COleDateTime, FormatsInvalidAndNullValuesAsFixedTexts)
{
    COleDateTime dt;
    dt.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(dt.Format("%Y"), "Invalid DateTime");
    // The suffix selects the form that takes flags; a plain 0 could also be read as a null
    // pointer.
    EXPECT_EQ(dt.Format(0u), "Invalid DateTime");
    dt.SetStatus(COleDateTime::null);
    EXPECT_EQ(dt.Format("%Y"), "");
    EXPECT_EQ(dt.Format(VAR_DATEVALUEONLY), "");
}

TEST(COleDateTime, ConvertsATimeTToLocalTime)
{
    // The tests run with TZ=UTC.
    ExpectFields(COleDateTime(time_t{0}), 1970, 1, 1, 0, 0, 0);
    // This is 14859 days of 86400 seconds and 50585 more, and 50585 is 14 * 3600 + 3 * 60 + 5.
    ExpectFields(COleDateTime(time_t{1283868185}), 2010, 9, 7, 14, 3, 5);
}

TEST(COleDateTimeSpan, SplitsIntoDaysHoursMinutesSeconds)
{
    const COleDateTimeSpan span(2, 3, 4, 5);
    EXPECT_EQ(span.GetStatus(), COleDateTimeSpan::valid);
    EXPECT_EQ(span.GetTotalSeconds(), 2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    EXPECT_EQ(span.GetDays(), 2);
    EXPECT_EQ(span.GetHours(), 3);
    EXPECT_EQ(span.GetMinutes(), 4);
    EXPECT_EQ(span.GetSeconds(), 5);
    // Parts may exceed their usual limits and are carried on: 25 h, 61 min and 61 s are 93721
    // seconds, which is one day and 7321 seconds, or 2:02:01.
    const COleDateTimeSpan carried(0, 25, 61, 61);
    EXPECT_EQ(carried.GetDays(), 1);
    EXPECT_EQ(carried.GetHours(), 2);
    EXPECT_EQ(carried.GetMinutes(), 2);
    EXPECT_EQ(carried.GetSeconds(), 1);
    const COleDateTimeSpan negative = -span;
    // A negative span has its sign on each part, so it splits into -2 days and -3 hours, not into
    // -3 days and 20 hours.
    EXPECT_EQ(negative.GetDays(), -2);
    EXPECT_EQ(negative.GetHours(), -3);
}

TEST(COleDateTimeSpan, FormatsDaysAndTwoDigitTimes)
{
    EXPECT_EQ(COleDateTimeSpan(2, 3, 4, 0).Format("- %D / %H:%M:%S"), "- 2 / 03:04:00");
    EXPECT_EQ(COleDateTimeSpan(0, 1, 30, 0).Format("+ %D / %H:%M:%S"), "+ 0 / 01:30:00");
    EXPECT_EQ(COleDateTimeSpan(0, 2, 0, 0).Format("%H:%M"), "02:00");
    // %D is written without padding and may have more than two digits; the other parts have two.
    EXPECT_EQ(COleDateTimeSpan(100, 23, 59, 59).Format("%D %H %M %S %%"), "100 23 59 59 %");
}

TEST(COleDateTimeSpan, SpansBeyondTheRangeAreInvalid)
{
    EXPECT_EQ(COleDateTimeSpan(COleDateTimeSpan::kMaxDays, 0, 0, 0).GetStatus(), COleDateTimeSpan::valid);
    // The limit itself is still valid, and one second more is not.
    EXPECT_EQ(COleDateTimeSpan(COleDateTimeSpan::kMaxDays, 0, 0, 1).GetStatus(), COleDateTimeSpan::invalid);
    // Summing these parts in 32 bits would wrap around and could land inside the range again.
    EXPECT_EQ(COleDateTimeSpan(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ(COleDateTimeSpan::FromSeconds(INT64_MIN / 2).GetStatus(), COleDateTimeSpan::invalid);
}

TEST(COleDateTimeSpan, AddsAndCompares)
{
    const COleDateTimeSpan sum = COleDateTimeSpan(1, 12, 0, 0) + COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_EQ(sum, COleDateTimeSpan(2, 0, 0, 0));
    // Subtracting the larger span gives a negative one, which is valid.
    EXPECT_EQ(sum - COleDateTimeSpan(2, 0, 0, 1), COleDateTimeSpan::FromSeconds(-1));
    EXPECT_LT(COleDateTimeSpan(0, 0, 0, 1), COleDateTimeSpan(0, 0, 1, 0));
}

// Locale forms

TEST(COleDateTimeLocale, FormatsBothPartsOrOneOfThem)
{
    ScopedDateLocale locale(CUserDateLocale::Iso());
    const COleDateTime dt = Make(2010, 9, 7, 14, 3, 5);
    EXPECT_EQ(dt.Format(0u), "2010-09-07 14:03:05");
    EXPECT_EQ(dt.Format(VAR_DATEVALUEONLY), "2010-09-07");
    EXPECT_EQ(dt.Format(VAR_TIMEVALUEONLY), "14:03:05");
    // Midnight is written out, so a date without a time still gives both parts.
    EXPECT_EQ(Make(2010, 9, 7).Format(0u), "2010-09-07 00:00:00");
    EXPECT_EQ(COleDateTime().Format(0u), "1899-12-30 00:00:00");
}

struct LocaleCase
{
    const char* name;
    // A function instead of a finished locale, so that the locale is made while the test runs and
    // not while the static table is set up.
    CUserDateLocale (*make)();
    const char* dateTime;
    const char* date;
    const char* time;
};

const LocaleCase kLocaleCases[] = {
    {"day-first", DayFirstLocale, "07.09.2010 14:03:05", "07.09.2010", "14:03:05"},
    {"month-first", MonthFirstLocale, "09/07/2010 02:03:05 PM", "09/07/2010", "02:03:05 PM"},
};

TEST(COleDateTimeLocale, FormatsInEachInjectedLocale)
{
    const COleDateTime dt = Make(2010, 9, 7, 14, 3, 5);
    for (const LocaleCase& c : kLocaleCases)
    {
        SCOPED_TRACE(c.name);
        ScopedDateLocale locale(c.make());
        EXPECT_EQ(dt.Format(0u), c.dateTime);
        EXPECT_EQ(dt.Format(VAR_DATEVALUEONLY), c.date);
        EXPECT_EQ(dt.Format(VAR_TIMEVALUEONLY), c.time);
    }
}

TEST(COleDateTimeLocale, FormatThenParseGivesTheSameValueInEachLocale)
{
    for (const LocaleCase& c : kLocaleCases)
    {
        SCOPED_TRACE(c.name);
        ScopedDateLocale locale(c.make());
        // The first years need zeros or just fill four digits; those around 1930 and 2030 would
        // move by a century if a full year were treated as a two-digit one. The hours surround
        // midnight and noon, where a 12-hour clock goes wrong most easily.
        for (i32 year : {100, 999, 1000, 1929, 1930, 1999, 2000, 2029, 2030, 9999})
            for (i32 hour : {0, 1, 11, 12, 13, 23})
            {
                const COleDateTime dt = Make(year, 1 + year % 12, 1 + year % 28, hour, 59, 7);
                SCOPED_TRACE(dt.Format("%Y-%m-%d %H:%M:%S").GetString());
                // Year 1 is below the range, so this starts invalid, and a parse that reports
                // success without storing a value is noticed.
                COleDateTime back(1, 1, 1, 0, 0, 0);
                ASSERT_TRUE(back.ParseDateTime(dt.Format(0u), 0));
                EXPECT_EQ(back, dt);
                ASSERT_TRUE(back.ParseDateTime(dt.Format(VAR_DATEVALUEONLY), VAR_DATEVALUEONLY));
                // Parsing only the date gives midnight, and parsing only the time gives the epoch
                // day.
                EXPECT_EQ(back, Make(dt.GetYear(), dt.GetMonth(), dt.GetDay()));
                ASSERT_TRUE(back.ParseDateTime(dt.Format(VAR_TIMEVALUEONLY), VAR_TIMEVALUEONLY));
                EXPECT_EQ(back, Make(1899, 12, 30, hour, 59, 7));
            }
    }
}

struct ParseCase
{
    const char* text;
    u32 flags;
    bool ok;
    // For a row with ok false these are not read; such a row is compared with the value set before
    // parsing.
    i32 year, month, day, hour, minute, second;
};

TEST(COleDateTimeLocale, ParsesTheLocaleFormIsoAndShortForms)
{
    ScopedDateLocale locale(DayFirstLocale());
    // Accepted rows show the tolerance: extra spaces, missing zeros, missing seconds, the ISO form
    // beside the local one, and two-digit years, where 10 becomes 2010 and 75 becomes 1975. A flag
    // discards the other part but fails when the wanted part is absent. Refused rows hold
    // impossible dates, signs, trailing text, a number too large for an integer and bytes above
    // 0x7f.
    const ParseCase cases[] = {
        {"07.09.2010 14:03:05", 0, true, 2010, 9, 7, 14, 3, 5},
        {"  07.09.2010   14:03:05  ", 0, true, 2010, 9, 7, 14, 3, 5},
        {"7.9.2010 4:3:5", 0, true, 2010, 9, 7, 4, 3, 5},
        {"07.09.2010 14:03", 0, true, 2010, 9, 7, 14, 3, 0},
        {"07.09.2010", 0, true, 2010, 9, 7, 0, 0, 0},
        {"14:03:05", 0, true, 1899, 12, 30, 14, 3, 5},
        {"2010-09-07 14:03:05", 0, true, 2010, 9, 7, 14, 3, 5},
        {"2010-09-07", 0, true, 2010, 9, 7, 0, 0, 0},
        {"07.09.10", 0, true, 2010, 9, 7, 0, 0, 0},
        {"07.09.75", 0, true, 1975, 9, 7, 0, 0, 0},
        {"07.09.2010 14:03:05", VAR_DATEVALUEONLY, true, 2010, 9, 7, 0, 0, 0},
        {"07.09.2010 14:03:05", VAR_TIMEVALUEONLY, true, 1899, 12, 30, 14, 3, 5},
        {"07.09.2010", VAR_TIMEVALUEONLY, false, 0, 0, 0, 0, 0, 0},
        {"14:03:05", VAR_DATEVALUEONLY, false, 0, 0, 0, 0, 0, 0},
        {"", 0, false, 0, 0, 0, 0, 0, 0},
        {"   ", 0, false, 0, 0, 0, 0, 0, 0},
        {"abc", 0, false, 0, 0, 0, 0, 0, 0},
        {"32.01.2010", 0, false, 0, 0, 0, 0, 0, 0},
        {"29.02.2011", 0, false, 0, 0, 0, 0, 0, 0},
        {"07.09.2010 24:00:00", 0, false, 0, 0, 0, 0, 0, 0},
        {"07.09.2010 14:03:05 x", 0, false, 0, 0, 0, 0, 0, 0},
        {"07.09.2010 14:03:", 0, false, 0, 0, 0, 0, 0, 0},
        {"-07.09.2010", 0, false, 0, 0, 0, 0, 0, 0},
        {"07.-9.2010", 0, false, 0, 0, 0, 0, 0, 0},
        {"07.09.0099", 0, false, 0, 0, 0, 0, 0, 0},
        {"07.09.99999", 0, false, 0, 0, 0, 0, 0, 0},
        {"999999999999999999999.1.2010", 0, false, 0, 0, 0, 0, 0, 0},
        {"\xff\xfe\x80", 0, false, 0, 0, 0, 0, 0, 0},
        {"07.09.2010\xc3", 0, false, 0, 0, 0, 0, 0, 0},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A value unlike every expected result. A failed parse must leave it untouched, so callers
        // keep their old date.
        COleDateTime dt = Make(2001, 2, 3, 4, 5, 6);
        EXPECT_EQ(dt.ParseDateTime(c.text, c.flags), c.ok);
        if (c.ok)
            ExpectFields(dt, c.year, c.month, c.day, c.hour, c.minute, c.second);
        else
            ExpectFields(dt, 2001, 2, 3, 4, 5, 6);
    }
    COleDateTime dt = Make(2001, 2, 3);
    EXPECT_FALSE(dt.ParseDateTime(nullptr));
    ExpectFields(dt, 2001, 2, 3, 0, 0, 0);
}

TEST(COleDateTimeLocale, ParsesTwelveHourTimes)
{
    ScopedDateLocale locale(MonthFirstLocale());
    // 12 AM is hour 0 and 12:30 pm stays 12:30, while 2:03 PM becomes 14:03. Without a marker the
    // hour is taken as written, so 14:03:05 is accepted, but 13 together with PM is refused.
    // 13/07/2010 fails because month 13 is not retried as a day.
    const ParseCase cases[] = {
        {"09/07/2010 12:00:00 AM", 0, true, 2010, 9, 7, 0, 0, 0},
        {"09/07/2010 12:30:00 pm", 0, true, 2010, 9, 7, 12, 30, 0},
        {"09/07/2010 2:03 PM", 0, true, 2010, 9, 7, 14, 3, 0},
        {"09/07/2010 14:03:05", 0, true, 2010, 9, 7, 14, 3, 5},
        {"09/07/2010 13:00:00 PM", 0, false, 0, 0, 0, 0, 0, 0},
        {"09/07/2010 02:03:05", 0, true, 2010, 9, 7, 2, 3, 5},
        {"13/07/2010", 0, false, 0, 0, 0, 0, 0, 0},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        COleDateTime dt = Make(2001, 2, 3, 4, 5, 6);
        EXPECT_EQ(dt.ParseDateTime(c.text, c.flags), c.ok);
        if (c.ok)
            ExpectFields(dt, c.year, c.month, c.day, c.hour, c.minute, c.second);
        else
            ExpectFields(dt, 2001, 2, 3, 4, 5, 6);
    }
}

TEST(COleDateTimeLocale, TheFlagsDecideBetweenLookalikeDateAndTimeForms)
{
    // Finnish-like patterns: both parts use dots.
    ScopedDateLocale locale(CUserDateLocale("%d.%m.%Y", "%H.%M.%S", "", ""));
    COleDateTime dt;
    ASSERT_TRUE(dt.ParseDateTime("01.02.03", VAR_TIMEVALUEONLY));
    // With the time flag the three numbers are 01:02:03. Without a flag the next call tries the
    // date first and reads 1 February 2003.
    ExpectFields(dt, 1899, 12, 30, 1, 2, 3);
    ASSERT_TRUE(dt.ParseDateTime("01.02.03", 0));
    ExpectFields(dt, 2003, 2, 1, 0, 0, 0);
    // As a date this would need month 30, so the text is taken as a time instead.
    ASSERT_TRUE(dt.ParseDateTime("14.30.05", 0));
    ExpectFields(dt, 1899, 12, 30, 14, 30, 5);
    const COleDateTime round = Make(2003, 2, 1, 1, 2, 3);
    ASSERT_TRUE(dt.ParseDateTime(round.Format(VAR_TIMEVALUEONLY), VAR_TIMEVALUEONLY));
    ExpectFields(dt, 1899, 12, 30, 1, 2, 3);
    // With both parts present the order decides: the first group is the date, the second the time.
    ASSERT_TRUE(dt.ParseDateTime(round.Format(0u), 0));
    EXPECT_EQ(dt, round);
}
