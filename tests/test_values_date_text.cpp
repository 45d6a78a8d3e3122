/*
 * Checks the functions that turn dates and date shifts into text and back. Shifts have a fixed
 * form with sign, days and time; ordinary dates follow the user's locale, which the test pins to
 * day first; Exif dates have their own colon-separated form. Outputs are preset to known values,
 * so the tests can see that a refused input leaves them alone. The last test covers the field
 * scanner by itself.
 */
#include "ImiDateText.h"
#include "ScopedDateLocale.h"

#include <gtest/gtest.h>

TEST(DateShiftText, WritesBothSignsAndLeavesOtherSignsAlone)
{
    const COleDateTimeSpan span(2, 3, 4, 0);
    CString out("kept");
    EXPECT_TRUE(DateShiftToText(&span, '-', &out));
    EXPECT_EQ(out, "- 2 / 03:04:00");
    EXPECT_TRUE(DateShiftToText(&span, '+', &out));
    EXPECT_EQ(out, "+ 2 / 03:04:00");
    out = "kept";
    // '=' counts as success yet writes nothing, so a true result alone does not mean that the text
    // was set.
    EXPECT_TRUE(DateShiftToText(&span, '=', &out));
    EXPECT_EQ(out, "kept");
}

TEST(DateShiftText, ReadsBackWhatItWrites)
{
    // The zero span matters for the sign: "- 0 / 00:00:00" must still come back with '-'.
    for (const COleDateTimeSpan& span : {COleDateTimeSpan(2, 3, 4, 0), COleDateTimeSpan(0, 0, 0, 0),
                                         COleDateTimeSpan(100, 23, 59, 59), COleDateTimeSpan(0, 1, 30, 0)})
        for (char sign : {'+', '-'})
        {
            CString text;
            DateShiftToText(&span, sign, &text);
            SCOPED_TRACE(text.GetString());
            COleDateTimeSpan back;
            char backSign = 0;
            ASSERT_TRUE(TextToDateShift(text, &back, &backSign));
            EXPECT_EQ(back, span);
            EXPECT_EQ(backSign, sign);
        }
}

TEST(DateShiftText, ReadsLooseSpacingAndRefusesOtherForms)
{
    // Blanks may surround the sign, the days and the slash and may follow a colon, but "1 :2" is
    // refused. Time fields take up to two digits without a range check, so 99:99:99 is accepted
    // and amounts to 4 days 04:40:39. A second sign, a third digit, trailing text or a day count
    // of 9999999 is refused.
    const struct
    {
        const char* text;
        bool ok;
        char sign;
        COleDateTimeSpan span;
    } cases[] = {
        {"+5/1:2:3", true, '+', COleDateTimeSpan(5, 1, 2, 3)},
        {"  -  7  /  1: 2: 3  ", true, '-', COleDateTimeSpan(7, 1, 2, 3)},
        {"+0/99:99:99", true, '+', COleDateTimeSpan(0, 99, 99, 99)},
        {"+5 1:2:3", false, 0, {}},
        {"5/1:2:3", false, 0, {}},
        {"x5/1:2:3", false, 0, {}},
        {"+-5/1:2:3", false, 0, {}},
        {"+5/-1:2:3", false, 0, {}},
        {"+5/1:2", false, 0, {}},
        {"+5/1 :2:3", false, 0, {}},
        {"+5/123:2:3", false, 0, {}},
        {"+5/1:2:3 extra", false, 0, {}},
        {"+99999999/1:2:3", false, 0, {}},
        {"+9999999/1:2:3", false, 0, {}},
        {"", false, 0, {}},
        {"+", false, 0, {}},
        {"\xff\xfe", false, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        COleDateTimeSpan span(1, 1, 1, 1);
        char sign = '?';
        EXPECT_EQ(TextToDateShift(c.text, &span, &sign), c.ok);
        if (c.ok)
        {
            EXPECT_EQ(span, c.span);
            EXPECT_EQ(sign, c.sign);
        }
        else
        {
            EXPECT_EQ(span, COleDateTimeSpan(1, 1, 1, 1));
            EXPECT_EQ(sign, '?');
        }
    }
    COleDateTimeSpan span;
    char sign = '?';
    // The length 9 takes in the null after the eight visible characters, so the parser must judge
    // the whole string and not stop at the null.
    EXPECT_FALSE(TextToDateShift(CString("+5/1:2:3\0", 9), &span, &sign));
}

TEST(DateTimeText, UsesTheUsersLocaleBothWays)
{
    ScopedDateLocale locale(DayFirstLocale());
    const COleDateTime dt(2010, 9, 7, 14, 3, 5);
    CString text;
    ASSERT_TRUE(DateTimeToText(&dt, &text));
    EXPECT_EQ(text, "07.09.2010 14:03:05");
    COleDateTime back;
    ASSERT_TRUE(TextToDateTime(text, &back));
    EXPECT_EQ(back, dt);
    COleDateTime kept(2001, 2, 3, 4, 5, 6);
    EXPECT_FALSE(TextToDateTime("nonsense", &kept));
    // Fifteen characters: a full date, a null and "junk". Read as a C string it would pass as a
    // date.
    EXPECT_FALSE(TextToDateTime(CString("07.09.2010\0junk", 15), &kept));
    EXPECT_EQ(kept, COleDateTime(2001, 2, 3, 4, 5, 6));
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    text = "kept";
    EXPECT_FALSE(DateTimeToText(&invalid, &text));
    EXPECT_EQ(text, "kept");
}

TEST(ExifDateTimeText, ParsesAndFormatsTheExifForm)
{
    COleDateTime dt;
    ASSERT_TRUE(ParseExifDateTime("2010:09:07 14:03:05", &dt));
    EXPECT_EQ(dt, COleDateTime(2010, 9, 7, 14, 3, 5));
    // Unlike the raw reader of CImiVarExifDateTime, this parser takes one-digit fields and ignores
    // what follows the seconds.
    ASSERT_TRUE(ParseExifDateTime("2010:9:7 4:3:5 trailing", &dt));
    EXPECT_EQ(dt, COleDateTime(2010, 9, 7, 4, 3, 5));
    for (const char* bad : {"2010:09:07", "2010:13:07 14:03:05", "0000:00:00 00:00:00", "2010:-9:07 14:03:05",
                            "2010-09-07 14:03:05", "", "    :  :     :  :  "})
    {
        SCOPED_TRACE(bad);
        COleDateTime kept(2001, 2, 3, 4, 5, 6);
        EXPECT_FALSE(ParseExifDateTime(bad, &kept));
        EXPECT_EQ(kept, COleDateTime(2001, 2, 3, 4, 5, 6));
    }
    CString text;
    // Year 205 is padded to four digits, which keeps the text at 19 characters.
    ASSERT_TRUE(FormatExifDateTime(COleDateTime(205, 1, 2, 3, 4, 5), &text));
    EXPECT_EQ(text, "0205:01:02 03:04:05");
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    text = "kept";
    EXPECT_FALSE(FormatExifDateTime(invalid, &text));
    EXPECT_EQ(text, "kept");
}

TEST(ScanDateFields, ReadsFieldsLikeScanfWithoutSigns)
{
    i32 f[6] = {};
    // The result is the number of fields filled: 14, 30, 5, the character code of '+', 2 and 0.
    EXPECT_EQ(ScanDateFields("143005+0200", "%2d%2d%2d%1c%2d%2d", f), 6);
    EXPECT_EQ(f[0], 14);
    EXPECT_EQ(f[3], '+');
    EXPECT_EQ(f[5], 0);
    EXPECT_EQ(ScanDateFields("20100907", "%4d%2d%2d", f), 3);
    EXPECT_EQ(f[0], 2010);
    // The '-' is not taken as a sign, so the second field fails and the count stays at 1.
    EXPECT_EQ(ScanDateFields("2010-9", "%4d%2d", f), 1);
    // Empty text gives 0, where sscanf would return EOF.
    EXPECT_EQ(ScanDateFields("", "%4d", f), 0);
    // A leading blank is skipped without using up the width: both digits are still read.
    EXPECT_EQ(ScanDateFields(" 12", "%2d", f), 1);
    EXPECT_EQ(f[0], 12);
}
