/*
 * Checks four date and time value classes through their raw bytes, their text, their setters and
 * Compare. The Exif class holds either a date or a shift, and its CopyTo applies a shift to the
 * date already in the target. The IPTC classes hold a date and a time with zone; the system class
 * can be shown but not read or written. Most tests run under a day-first locale held by the
 * fixture, and tests for refused input start from a known value and check that it survives.
 */
#include "ImiVarDateTime.h"
#include "ImiVarInteger.h"
#include "ImiVarText.h"
#include "ScopedDateLocale.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A negative count stands for the length of raw. Tests pass another count to make it disagree with
// the size. Taking a std::string lets raw hold null bytes.
template <class T>
bool Read(T& v, const std::string& raw, i32 count = -1)
{
    return v.ReadRaw(reinterpret_cast<const BYTE*>(raw.data()), static_cast<i32>(raw.size()),
                     count < 0 ? static_cast<i32>(raw.size()) : count, 1);
}

// Returns four '#' guard characters along with the raw bytes, which is why expected strings end in
// "####". A write past GetRawSize() would change them.
template <class T>
std::string RawOf(const T& v)
{
    std::string out(static_cast<size_t>(v.GetRawSize()) + 4, '#');
    EXPECT_TRUE(v.WriteRaw(reinterpret_cast<BYTE*>(&out[0]), v.GetRawSize(), 1));
    return out;
}

template <class T>
CString TextOf(const T& v)
{
    CString text;
    EXPECT_TRUE(v.ToString(text, 0));
    return text;
}

COleDateTime DateOf(const CImiVarExifDateTime& v)
{
    COleDateTime date;
    v.GetDateTime(date);
    return date;
}

CImiVarExifDateTime ExifDate(i32 y, i32 mo, i32 d, i32 h, i32 mi, i32 s)
{
    CImiVarExifDateTime v;
    EXPECT_TRUE(v.SetDateTime(COleDateTime(y, mo, d, h, mi, s)));
    return v;
}

// Builds an edit that carries a mode and a span but has been given no date.
CImiVarExifDateTime Shift(char mode, const COleDateTimeSpan& span)
{
    CImiVarExifDateTime v;
    EXPECT_TRUE(v.SetShift(mode, span));
    return v;
}

// The test framework builds a new fixture for each test, so the locale is replaced before the body
// runs and put back when the member is destroyed.
class DateValueTest : public ::testing::Test
{
protected:
    ScopedDateLocale m_locale{DayFirstLocale()};
};

} // namespace

// CImiVarExifDateTime

TEST_F(DateValueTest, ExifDateTimeReadsItsRawForm)
{
    CImiVarExifDateTime v;
    // Twenty bytes: 19 characters and the closing null. The null is accepted on reading but not
    // kept, so count and raw size are 19 and writing leaves it out.
    ASSERT_TRUE(Read(v, std::string("2010:09:07 14:03:05\0", 20)));
    EXPECT_EQ(DateOf(v), COleDateTime(2010, 9, 7, 14, 3, 5));
    EXPECT_TRUE(v.IsValid());
    EXPECT_EQ(v.GetCount(), 19);
    EXPECT_EQ(v.GetRawSize(), 19);
    const std::string written = RawOf(v);
    EXPECT_EQ(written, std::string("2010:09:07 14:03:05####"));
}

TEST_F(DateValueTest, ExifDateTimeRefusesBadRawFormsAndStaysUnchanged)
{
    // The first case is one character short. The last has the same 20 bytes as a null-terminated
    // date, but its null stands in the middle. Hour 24 is refused, as hours end at 23.
    const std::string cases[] = {
        std::string("2010:09:07 14:03:0", 18),
        "2010:13:07 14:03:05",
        "0000:00:00 00:00:00",
        "    :  :     :  :  ",
        "2010:09:07 24:00:00",
        "2010:-9:07 14:03:05",
        "2010/09/07 14:03:05",
        std::string("2010:09:07\0 14:03:05", 20),
    };
    for (const std::string& raw : cases)
    {
        SCOPED_TRACE(raw);
        CImiVarExifDateTime v = ExifDate(2001, 2, 3, 4, 5, 6);
        EXPECT_FALSE(Read(v, raw));
        EXPECT_EQ(DateOf(v), COleDateTime(2001, 2, 3, 4, 5, 6));
        EXPECT_TRUE(v.IsValid());
    }
    CImiVarExifDateTime v = ExifDate(2001, 2, 3, 4, 5, 6);
    // The bytes are a good date in this call and the one with count 20; the count alone, one too
    // low or one too high, causes the refusal.
    EXPECT_FALSE(Read(v, "2010:09:07 14:03:05", 18));
    EXPECT_FALSE(v.ReadRaw(nullptr, 19, 19, 1));
    EXPECT_FALSE(Read(v, "2010:09:07 14:03:05", 20));
    EXPECT_EQ(DateOf(v), COleDateTime(2001, 2, 3, 4, 5, 6));
}

TEST_F(DateValueTest, ExifDateTimeWritesZeroPaddedAndOnlyWhenValid)
{
    EXPECT_EQ(RawOf(ExifDate(999, 1, 2, 3, 4, 5)), "0999:01:02 03:04:05####");
    CImiVarExifDateTime v;
    BYTE buffer[19];
    // One byte less than the 19 needed: the write is refused, not cut short.
    EXPECT_FALSE(ExifDate(2010, 1, 1, 0, 0, 0).WriteRaw(buffer, 18, 1));
    EXPECT_FALSE(v.WriteRaw(nullptr, 19, 1));
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(v.SetDateTime(invalid));
    EXPECT_EQ(DateOf(v), COleDateTime());
}

TEST_F(DateValueTest, ExifDateTimeShowsItsDateOrItsShift)
{
    EXPECT_EQ(TextOf(ExifDate(2010, 9, 7, 14, 3, 5)), "07.09.2010 14:03:05");
    // The mode decides what is shown: with '+' or '-' the text is the shift, with '=' it is the
    // date in the user's form.
    EXPECT_EQ(TextOf(Shift('+', COleDateTimeSpan(0, 1, 30, 0))), "+ 0 / 01:30:00");
    EXPECT_EQ(TextOf(Shift('-', COleDateTimeSpan(2, 3, 4, 0))), "- 2 / 03:04:00");
    CString text;
    ASSERT_TRUE(ExifDate(2010, 9, 7, 14, 3, 5).ToShortString(text));
    EXPECT_EQ(text, "07.09.2010 14:03:05");
}

TEST_F(DateValueTest, ExifDateTimeParsesADateOrAShift)
{
    CImiVarExifDateTime v;
    ASSERT_TRUE(v.FromString("  07.09.2010 14:03:05", 0));
    EXPECT_EQ(DateOf(v), COleDateTime(2010, 9, 7, 14, 3, 5));
    // '=' marks a plain date. FromString sets the mode from the text, so one value can go from
    // date to shift.
    EXPECT_EQ(v.GetMode(), '=');
    ASSERT_TRUE(v.FromString("+ 0 / 01:30:00", 0));
    EXPECT_EQ(v.GetMode(), '+');
    COleDateTimeSpan shift;
    v.GetShift(shift);
    // One hour and 30 minutes: 3600 + 1800 seconds.
    EXPECT_EQ(shift.GetTotalSeconds(), 5400);
    // A shift is an instruction for other dates and not a date to store, so the value does not
    // count as valid while it holds one.
    EXPECT_FALSE(v.IsValid());
    ASSERT_TRUE(v.FromString("  -1/2:3:4", 0));
    EXPECT_EQ(v.GetMode(), '-');
    v.GetShift(shift);
    EXPECT_EQ(shift, COleDateTimeSpan(1, 2, 3, 4));
    // Covers both branches: texts that start with '+' are tried as shifts, the others as dates. A
    // refusal must keep the mode as well as the date.
    for (const char* bad : {"x", "", "   ", "+ x", "+ 0 / 01:30", "+ -1 / 01:00:00", "+ 0 / 01:30:00 x",
                            "32.01.2010", "07.09.2010 x", "\xff\xfe"})
    {
        SCOPED_TRACE(bad);
        CImiVarExifDateTime kept = ExifDate(2001, 2, 3, 4, 5, 6);
        EXPECT_FALSE(kept.FromString(bad, 0));
        EXPECT_EQ(DateOf(kept), COleDateTime(2001, 2, 3, 4, 5, 6));
        EXPECT_EQ(kept.GetMode(), '=');
    }
    CImiVarExifDateTime kept = ExifDate(2001, 2, 3, 4, 5, 6);
    // Thirteen characters: a readable date, a null, a blank and 'x'. What follows the null must
    // still cause a refusal.
    EXPECT_FALSE(kept.FromString(CString("07.09.2010\0 x", 13), 0));
    EXPECT_EQ(DateOf(kept), COleDateTime(2001, 2, 3, 4, 5, 6));
}

TEST_F(DateValueTest, ExifDateTimeSetShiftAcceptsOnlyShiftModes)
{
    CImiVarExifDateTime v;
    EXPECT_FALSE(v.SetShift('x', COleDateTimeSpan(1, 0, 0, 0)));
    // '=' is a mode the class uses, but it belongs to a plain date, so SetShift refuses it just
    // like an unknown character.
    EXPECT_FALSE(v.SetShift('=', COleDateTimeSpan(1, 0, 0, 0)));
    COleDateTimeSpan bad;
    bad.SetStatus(COleDateTimeSpan::invalid);
    EXPECT_FALSE(v.SetShift('+', bad));
    EXPECT_EQ(v.GetMode(), '=');
}

// One edit, the date a file holds before it, and the date expected afterwards.
struct ApplyCase
{
    char mode;
    COleDateTimeSpan shift;
    COleDateTime file;
    COleDateTime expected;
};

TEST_F(DateValueTest, ExifDateTimeCopyToAppliesTheEditToEachFilesOwnDate)
{
    // The rows cross a year end, reach 29 February in the leap year 2012, and step back one second
    // from 1 March 2010 to 28 February 23:59:59.
    const ApplyCase cases[] = {
        {'-', COleDateTimeSpan(1, 0, 0, 0), COleDateTime(2010, 9, 7, 12, 0, 0), COleDateTime(2010, 9, 6, 12, 0, 0)},
        {'+', COleDateTimeSpan(0, 1, 0, 0), COleDateTime(2010, 12, 31, 23, 30, 0), COleDateTime(2011, 1, 1, 0, 30, 0)},
        {'+', COleDateTimeSpan(1, 0, 0, 0), COleDateTime(2012, 2, 28, 0, 0, 0), COleDateTime(2012, 2, 29, 0, 0, 0)},
        {'-', COleDateTimeSpan(0, 0, 0, 1), COleDateTime(2010, 3, 1, 0, 0, 0), COleDateTime(2010, 2, 28, 23, 59, 59)},
        // A shift beyond the range leaves the file's date as it was.
        {'+', COleDateTimeSpan(2, 0, 0, 0), COleDateTime(9999, 12, 31, 0, 0, 0), COleDateTime(9999, 12, 31, 0, 0, 0)},
    };
    for (const ApplyCase& c : cases)
    {
        SCOPED_TRACE(c.file.Format("%Y-%m-%d %H:%M:%S").GetString());
        const CImiVarExifDateTime edit = Shift(c.mode, c.shift);
        CImiPtr<CImiVarExifDateTime> file;
        file.CreateInstance();
        file->SetDateTime(c.file);
        // Leaves a span of 5 days in the target; the second SetDateTime puts the mode back to '='.
        // The checks below can then tell that CopyTo used the edit's span and left the target's
        // own one alone.
        file->SetShift('+', COleDateTimeSpan(5, 0, 0, 0));
        file->SetDateTime(c.file);
        // target and file point to the same object, so the result of CopyTo can be read through
        // file as long as the object is not replaced.
        CImiPtr<CImiVar> target(file);
        edit.CopyTo(target);
        EXPECT_EQ(target.Get(), file.Get());
        EXPECT_EQ(DateOf(*file), c.expected);
        EXPECT_EQ(file->GetMode(), '=');
        COleDateTimeSpan ownShift;
        file->GetShift(ownShift);
        EXPECT_EQ(ownShift, COleDateTimeSpan(5, 0, 0, 0));
    }
    CImiPtr<CImiVarExifDateTime> file;
    file.CreateInstance();
    CImiPtr<CImiVar> target(file);
    // An edit with mode '=' is no shift: its date simply replaces the one in the target.
    ExifDate(2010, 9, 7, 1, 2, 3).CopyTo(target);
    EXPECT_EQ(DateOf(*file), COleDateTime(2010, 9, 7, 1, 2, 3));
}

TEST_F(DateValueTest, ExifDateTimeShiftOnAMissingOrInvalidDateChangesNothing)
{
    const CImiVarExifDateTime edit = Shift('+', COleDateTimeSpan(0, 1, 0, 0));
    // Null target: it takes the edit itself, which is not valid and so is never written.
    CImiPtr<CImiVar> none;
    edit.CopyTo(none);
    ASSERT_TRUE(none && none->IsA(&CImiVarExifDateTime::ClassInfo));
    EXPECT_EQ(static_cast<CImiVarExifDateTime*>(none.Get())->GetMode(), '+');
    EXPECT_FALSE(none->IsValid());
    BYTE buffer[19];
    // Asks IsValid first, the order a writer has to follow: for a shift it is false and WriteRaw
    // is not reached.
    EXPECT_FALSE(none->IsValid() && none->WriteRaw(buffer, 19, 1));
    // A value of another class stays.
    CImiPtr<CImiVar> ascii(new CImiVarAscii("0000:00:00 00:00:00", 0));
    CImiVar* before = ascii.Get();
    edit.CopyTo(ascii);
    EXPECT_EQ(ascii.Get(), before);
    // The text has the shape of an Exif date, yet a shift does not turn it into one.
    EXPECT_STREQ(static_cast<CImiVarAscii*>(ascii.Get())->GetText(), "0000:00:00 00:00:00");
    // The edit with '=' replaces a value of another class (the plain rule).
    CImiPtr<CImiVar> other(new CImiVarLong(1, 1));
    ExifDate(2010, 1, 1, 0, 0, 0).CopyTo(other);
    EXPECT_TRUE(other->IsA(&CImiVarExifDateTime::ClassInfo));
}

TEST_F(DateValueTest, ExifDateTimeComparesByDatesOnly)
{
    EXPECT_EQ(ExifDate(2010, 1, 1, 0, 0, 0).Compare(ExifDate(2010, 1, 1, 0, 0, 1)), -1);
    EXPECT_EQ(ExifDate(2011, 1, 1, 0, 0, 0).Compare(ExifDate(2010, 1, 1, 0, 0, 1)), 1);
    EXPECT_EQ(ExifDate(2010, 1, 1, 0, 0, 0).Compare(ExifDate(2010, 1, 1, 0, 0, 0)), 0);
    // Another class compares as 0 here, whereas the IPTC and system classes below answer 1.
    EXPECT_EQ(ExifDate(2010, 1, 1, 0, 0, 0).Compare(CImiVarAscii("x", 0)), 0);
    u32 out = 0;
    EXPECT_FALSE(ExifDate(2010, 1, 1, 0, 0, 0).GetULong(&out, 0));
}

// CImiVarIptcDate

TEST_F(DateValueTest, IptcDateRawFormIsExactlyEightDigits)
{
    CImiVarIptcDate v;
    ASSERT_TRUE(Read(v, "20100907"));
    EXPECT_EQ(RawOf(v), "20100907####");
    EXPECT_EQ(TextOf(v), "07.09.2010");
    // Besides wrong lengths and month 13, "2010-907" has the right eight characters but contains a
    // sign, and eight zeros name no real day.
    for (const std::string& bad : {std::string("201009071"), std::string("2010090"), std::string("20101307"),
                                   std::string("2010-907"), std::string("abcdefgh"), std::string("00000000")})
    {
        SCOPED_TRACE(bad);
        CImiVarIptcDate kept;
        // This overload returns 0 for success and 1 for a bad date, the reverse of the bool
        // returned by the COleDateTime overload.
        ASSERT_EQ(kept.SetDate(2001, 2, 3), 0);
        EXPECT_FALSE(Read(kept, bad));
        EXPECT_EQ(RawOf(kept), "20010203####");
    }
    EXPECT_EQ(v.SetDate(2010, 2, 30), 1);
    EXPECT_EQ(RawOf(v), "20100907####");
    // The date counts as one element although it takes eight raw bytes; the Exif class counts its
    // characters instead.
    EXPECT_EQ(v.GetCount(), 1);
    EXPECT_EQ(v.GetRawSize(), 8);
    EXPECT_TRUE(v.IsValid());
}

TEST_F(DateValueTest, IptcDateParsesTheUsersDateForm)
{
    CImiVarIptcDate v;
    ASSERT_TRUE(v.FromString("07.09.2010", 0));
    EXPECT_EQ(RawOf(v), "20100907####");
    // The ISO form is accepted as well, even though the locale in force is day first.
    ASSERT_TRUE(v.FromString("2011-01-02", 0));
    EXPECT_EQ(RawOf(v), "20110102####");
    // The value is not reset between the cases, so it must hold 2 January 2011 through every
    // refusal. A time alone is no date, and September has no day 31.
    for (const char* bad : {"", "x", "14:03:05", "31.09.2010", "-1.1.2010"})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(v.FromString(bad, 0));
        EXPECT_EQ(RawOf(v), "20110102####");
    }
    ASSERT_TRUE(v.SetDate(COleDateTime(2012, 3, 4, 5, 6, 7)));
    COleDateTime date;
    v.GetDate(date);
    // The time of day, 05:06:07, is dropped.
    EXPECT_EQ(date, COleDateTime(2012, 3, 4, 0, 0, 0));
}

TEST_F(DateValueTest, IptcDateComparesWithIptcDatesOnly)
{
    CImiVarIptcDate a;
    CImiVarIptcDate b;
    a.SetDate(2010, 1, 1);
    b.SetDate(2010, 1, 2);
    EXPECT_EQ(a.Compare(b), -1);
    EXPECT_EQ(b.Compare(a), 1);
    EXPECT_EQ(a.Compare(a), 0);
    EXPECT_EQ(a.Compare(CImiVarSysDateTime(COleDateTime(2010, 1, 1, 0, 0, 0))), 1);
}

// CImiVarIptcTime

TEST_F(DateValueTest, IptcTimeRawFormWithItsZone)
{
    CImiVarIptcTime v;
    // A new value has no zone yet and so is not valid; reading the raw form supplies one.
    EXPECT_FALSE(v.IsValid());
    ASSERT_TRUE(Read(v, "143005+0200"));
    EXPECT_TRUE(v.IsValid());
    EXPECT_EQ(RawOf(v), "143005+0200####");
    EXPECT_EQ(TextOf(v), "14:30:05 + 02:00");
    ASSERT_TRUE(Read(v, "000000-1130"));
    EXPECT_EQ(TextOf(v), "00:00:00 - 11:30");
    EXPECT_EQ(RawOf(v), "000000-1130####");
    // The raw form is exactly 11 characters: six digits, a sign and four digits. The zone is
    // checked like a clock time, so +2400 and +0260 are refused, as is any other character in the
    // place of the sign.
    for (const std::string& bad : {std::string("143005+020"), std::string("143005+02000"), std::string("243005+0200"),
                                   std::string("143005x0200"), std::string("143005+2400"), std::string("143005+0260"),
                                   std::string("14-005+0200"), std::string("ab3005+0200")})
    {
        SCOPED_TRACE(bad);
        CImiVarIptcTime kept;
        ASSERT_TRUE(Read(kept, "010203+0000"));
        EXPECT_FALSE(Read(kept, bad));
        EXPECT_EQ(RawOf(kept), "010203+0000####");
    }
}

TEST_F(DateValueTest, IptcTimeParsesItsOwnTextFormWithTheZone)
{
    CImiVarIptcTime v;
    ASSERT_TRUE(Read(v, "143005+0200"));
    CString text = TextOf(v);
    CImiVarIptcTime back;
    ASSERT_TRUE(back.FromString(text, 0));
    EXPECT_EQ(RawOf(back), "143005+0200####");
    ASSERT_TRUE(back.FromString("09:08:07 - 05:30", 0));
    EXPECT_EQ(RawOf(back), "090807-0530####");
    // The blanks around the sign, which ToString writes, are optional on reading.
    ASSERT_TRUE(back.FromString("10:00:00+01:00", 0));
    EXPECT_EQ(RawOf(back), "100000+0100####");
    // Without a zone the zone stays, or is +00:00 for a value that had none.
    ASSERT_TRUE(back.FromString("11:12:13", 0));
    EXPECT_EQ(RawOf(back), "111213+0100####");
    CImiVarIptcTime fresh;
    // Seconds may be missing and then count as 0.
    ASSERT_TRUE(fresh.FromString("11:12", 0));
    EXPECT_TRUE(fresh.IsValid());
    EXPECT_EQ(RawOf(fresh), "111200+0000####");
    // A sign needs a zone after it, and a zone needs a time before it. Neither the time nor the
    // zone of the earlier value may change.
    for (const char* bad : {"", "x", "25:00:00", "11:12:13 + 24:00", "11:12:13 + 02:60", "07.09.2010",
                            "11:12:13 + ", "+ 02:00"})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(back.FromString(bad, 0));
        EXPECT_EQ(RawOf(back), "111213+0100####");
    }
}

TEST_F(DateValueTest, IptcTimeSettersAndCompare)
{
    CImiVarIptcTime v;
    EXPECT_EQ(v.SetTime(12, 0, 0), 0);
    // Returns 1 and leaves the 12:00:00 set just before, as the next check shows.
    EXPECT_EQ(v.SetTime(24, 0, 0), 1);
    COleDateTime time;
    v.GetTime(time);
    // 30 December 1899 is day zero of COleDateTime, so this date means a time of day with no date
    // part.
    EXPECT_EQ(time, COleDateTime(1899, 12, 30, 12, 0, 0));
    ASSERT_TRUE(v.SetTime(COleDateTime(2010, 9, 7, 8, 9, 10)));
    v.GetTime(time);
    EXPECT_EQ(time, COleDateTime(1899, 12, 30, 8, 9, 10));
    CImiVarIptcTime later;
    later.SetTime(9, 0, 0);
    EXPECT_EQ(v.Compare(later), -1);
    EXPECT_EQ(later.Compare(v), 1);
    EXPECT_EQ(v.Compare(CImiVarIptcDate()), 1);
    // A time without a zone is not written.
    BYTE buffer[11];
    // The setters supply no zone, while FromString gives a new value +00:00. The buffer has the
    // full 11 bytes, so size is not what stops the write.
    EXPECT_FALSE(v.WriteRaw(buffer, 11, 1));
}

// CImiVarSysDateTime

TEST_F(DateValueTest, SysDateTimeShowsAFixedFormAndHasNoRawOrTextParse)
{
    CImiVarSysDateTime v(COleDateTime(2010, 9, 7, 14, 3, 5));
    EXPECT_EQ(TextOf(v), "07.09.2010 14:03:05");
    EXPECT_TRUE(v.IsValid());
    EXPECT_EQ(v.GetCount(), 1);
    EXPECT_EQ(v.GetRawSize(), 8);
    BYTE buffer[8];
    // The buffer matches the reported raw size of 8, so the refusal comes from the class and not
    // from a lack of room.
    EXPECT_FALSE(v.WriteRaw(buffer, 8, 1));
    EXPECT_FALSE(v.ReadRaw(buffer, 8, 8, 1));
    // Not even the text that ToString gives is read back; the value stays as built.
    EXPECT_FALSE(v.FromString("07.09.2010 14:03:05", 0));
    EXPECT_EQ(TextOf(v), "07.09.2010 14:03:05");
    CImiVarSysDateTime earlier(COleDateTime(2010, 9, 7, 14, 3, 4));
    EXPECT_EQ(earlier.Compare(v), -1);
    EXPECT_EQ(v.Compare(earlier), 1);
    EXPECT_EQ(v.Compare(CImiVarIptcTime()), 1);
    // A time that could not be converted has no text.
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    CImiVarSysDateTime bad(invalid);
    CString text("kept");
    EXPECT_FALSE(bad.ToString(text, 0));
    EXPECT_EQ(text, "kept");
    // An invalid time sorts before a valid one.
    EXPECT_EQ(bad.Compare(v), -1);
}

// A plain TEST without the fixture, because it sets each locale itself and reads the text back
// under the locale that wrote it.
TEST(DateValueLocales, DatesRoundTripThroughTheirTextInBothLocales)
{
    for (CUserDateLocale (*make)() : {DayFirstLocale, MonthFirstLocale})
    {
        ScopedDateLocale locale(make());
        SCOPED_TRACE(GetUserDateLocale().GetDatePattern());
        // 7 September reads as 9 July if day and month are swapped. Year 150 checks a year with
        // fewer than four digits, and 31 December a date at midnight.
        for (const COleDateTime& dt : {COleDateTime(2010, 9, 7, 14, 3, 5), COleDateTime(1999, 12, 31, 0, 0, 0),
                                       COleDateTime(2000, 1, 1, 12, 0, 59), COleDateTime(150, 6, 7, 23, 59, 59)})
        {
            CImiVarExifDateTime exif;
            ASSERT_TRUE(exif.SetDateTime(dt));
            CImiVarExifDateTime exifBack;
            ASSERT_TRUE(exifBack.FromString(TextOf(exif), 0));
            EXPECT_EQ(DateOf(exifBack), dt);

            CImiVarIptcDate date;
            ASSERT_TRUE(date.SetDate(dt));
            CImiVarIptcDate dateBack;
            ASSERT_TRUE(dateBack.FromString(TextOf(date), 0));
            EXPECT_EQ(RawOf(dateBack), RawOf(date));

            CImiVarIptcTime time;
            // Builds for example "14:03:05 - 03:30". A negative zone with minutes shows a lost
            // sign or lost minutes, which +00:00 would hide.
            ASSERT_TRUE(time.FromString(dt.Format("%H:%M:%S") + " - 03:30", 0));
            CImiVarIptcTime timeBack;
            ASSERT_TRUE(timeBack.FromString(TextOf(time), 0));
            EXPECT_EQ(RawOf(timeBack), RawOf(time));
        }
    }
}
