/*
 * Plays the user in a modal date and time dialog and checks the value it gives back. Each test
 * first hands DriveNextDialog a lambda, then calls ShowModal, which runs that lambda while the
 * dialog is open and returns once a button has closed it. The result is then read from the dialog
 * object, which outlives its window. That result is either a fixed date and time or a forward or
 * backward shift. The last test carries a shift on through an edit buffer into the dates of
 * several files.
 */
#include "DialogTestSupport.h"
#include "EditDateTimeDlg.h"
#include "ImiVarDateTime.h"

#include <wx/datectrl.h>

namespace {

// The tests reach the controls by number alone, so these values must equal the ids that the dialog
// gives its controls.
enum : int
{
    kModeSet = 1029,
    kModeAdd = 1030,
    kModeSubtract = 1031,
    kSetDate = 1032,
    kSetTime = 1033,
    kAddDays = 1034,
    kSubtractDays = 1036,
    kAddTime = 1038,
    kSubtractTime = 1039,
};

// Uses EXPECT_TRUE because GoogleTest's ASSERT macros return without a value and so do not compile
// in a function that returns one.
CImiPtr<CImiVar> Shift(char mode, const COleDateTimeSpan& span)
{
    CImiPtr<CImiVarExifDateTime> value(new CImiVarExifDateTime());
    EXPECT_TRUE(value->SetShift(mode, span));
    return CImiPtr<CImiVar>(value);
}

// Adds nothing to DialogTest; it gives these tests a suite name of their own.
class CEditDateTimeDlgTest : public DialogTest
{
};

} // namespace

TEST_F(CEditDateTimeDlgTest, AnAddShiftOpensInTheAddModeAndOkReturnsIt)
{
    CEditDateTimeDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Edit Date and Time");
    dialog.SetValue(Shift('+', COleDateTimeSpan(1, 2, 30, 0)));
    DriveNextDialog([](wxDialog& shown) {
        EXPECT_TRUE(Control<wxRadioButton>(shown, kModeAdd)->GetValue());
        EXPECT_EQ(TextIn(shown, kAddDays), "1");
        int hour = 0, minute = 0, second = 0;
        Control<wxTimePickerCtrl>(shown, kAddTime)->GetTime(&hour, &minute, &second);
        // Packs the time into one number so that a single check covers all three parts: 2 * 10000
        // + 30 * 100 + 0 = 23000 for 02:30:00.
        EXPECT_EQ(hour * 10000 + minute * 100 + second, 23000);
        EXPECT_TRUE(shown.FindWindow(kAddDays)->IsEnabled());
        EXPECT_FALSE(shown.FindWindow(kSetDate)->IsEnabled());
        EXPECT_FALSE(shown.FindWindow(kSubtractTime)->IsEnabled());
        EXPECT_TRUE(Press(shown, wxID_OK));
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    ASSERT_TRUE(dialog.HasResult());
    CImiPtr<CImiVar> value = dialog.GetValue();
    ASSERT_TRUE(value);
    auto* shift = static_cast<CImiVarExifDateTime*>(value.Get());
    EXPECT_EQ(shift->GetMode(), '+');
    COleDateTimeSpan span;
    shift->GetShift(span);
    // The days and the time of day come back as one span: 86400 + 7200 + 1800 = 95400 seconds.
    EXPECT_EQ(span.GetTotalSeconds(), 86400 + 2 * 3600 + 30 * 60);
}

TEST_F(CEditDateTimeDlgTest, SubtractingNothingGivesAZeroBackwardShift)
{
    CEditDateTimeDlg dialog(nullptr);
    DriveNextDialog([](wxDialog& shown) {
        // Neither the days nor the time is filled in after this click. OK still has to give a
        // value, with the mode '-' and a span of 0 seconds, and not an empty pointer.
        ClickRadio(shown, kModeSubtract);
        EXPECT_TRUE(shown.FindWindow(kSubtractDays)->IsEnabled());
        EXPECT_TRUE(Press(shown, wxID_OK));
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    CImiPtr<CImiVar> value = dialog.GetValue();
    ASSERT_TRUE(value);
    EXPECT_EQ(static_cast<CImiVarExifDateTime*>(value.Get())->GetMode(), '-');
    COleDateTimeSpan span;
    static_cast<CImiVarExifDateTime*>(value.Get())->GetShift(span);
    EXPECT_EQ(span.GetTotalSeconds(), 0);
}

TEST_F(CEditDateTimeDlgTest, TheSetModeGivesTheDateAndTimeOfItsPickers)
{
    CEditDateTimeDlg dialog(nullptr);
    DriveNextDialog([](wxDialog& shown) {
        ClickRadio(shown, kModeSet);
        Control<wxDatePickerCtrl>(shown, kSetDate)->SetValue(wxDateTime(24, wxDateTime::Dec, 2023));
        Control<wxTimePickerCtrl>(shown, kSetTime)->SetTime(18, 5, 9);
        EXPECT_TRUE(Press(shown, wxID_OK));
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    CImiPtr<CImiVar> value = dialog.GetValue();
    ASSERT_TRUE(value);
    // "2023:12:24 18:05:09" is exactly 19 characters and the array has no room for a terminating
    // null, so the string below is built with an explicit length.
    BYTE raw[19] = {};
    ASSERT_TRUE(value->WriteRaw(raw, sizeof raw, IMI_LITTLE_ENDIAN));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), sizeof raw), "2023:12:24 18:05:09");
}

TEST_F(CEditDateTimeDlgTest, ADayCountThatIsNoNumberKeepsTheDialogOpen)
{
    CEditDateTimeDlg dialog(nullptr);
    DriveNextDialog([this](wxDialog& shown) {
        ClickRadio(shown, kModeAdd);
        Type(shown, kAddDays, "x");
        // The refused OK leaves the dialog open with the focus on the faulty field, so the same
        // lambda can correct the number and press OK again.
        EXPECT_FALSE(Press(shown, wxID_OK));
        EXPECT_EQ(m_beeps, 1);
        EXPECT_EQ(wxWindow::FindFocus(), shown.FindWindow(kAddDays));
        Type(shown, kAddDays, "365");
        EXPECT_TRUE(Press(shown, wxID_OK));
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    COleDateTimeSpan span;
    // What GetValue returns lives until the end of this statement, which is long enough for the
    // GetShift call; the raw pointer must not be kept beyond it.
    static_cast<CImiVarExifDateTime*>(dialog.GetValue().Get())->GetShift(span);
    EXPECT_EQ(span.GetDays(), 365);
}

TEST_F(CEditDateTimeDlgTest, CancelGivesNoResult)
{
    CEditDateTimeDlg dialog(nullptr);
    DriveNextDialog([](wxDialog& shown) { Press(shown, wxID_CANCEL); });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(dialog.HasResult());
}

// The edit buffer holds the shift itself; each file's own date moves by it, and a file
// without the date, or with one that is not valid, keeps what it had.
TEST_F(CEditDateTimeDlgTest, AShiftOfOneDayAndAnHourMovesEachFilesOwnDate)
{
    CEditDateTimeDlg dialog(nullptr);
    DriveNextDialog([](wxDialog& shown) {
        ClickRadio(shown, kModeAdd);
        Type(shown, kAddDays, "1");
        Control<wxTimePickerCtrl>(shown, kAddTime)->SetTime(1, 0, 0);
        Press(shown, wxID_OK);
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    const char* path = "/Exif/Photo/DateTimeOriginal";
    CImiMetadata edits;
    ASSERT_TRUE(edits.SetValue(IdOf(path), dialog.GetValue()));

    struct Case
    {
        const char* before;  // null: the file lacks the date
        const char* after;
    };
    // The first two rows make the shift carry over. 2004 is a leap year, so one day after 28
    // February 23:30 is the 29th, and the extra hour leads to 1 March 00:30. In the second row the
    // day crosses into 2024 and the hour crosses midnight.
    const Case cases[] = {
        {"2004:02:28 23:30:00", "2004:03:01 00:30:00"},
        {"2023:12:31 23:00:00", "2024:01:02 00:00:00"},
        {"1999:06:15 08:00:00", "1999:06:16 09:00:00"},
        {nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.before ? c.before : "no date");
        CImiMetadata file;
        // With no date given the file stays empty, so ApplyChanges meets a shift that has nothing
        // to move.
        if (c.before)
        {
            CImiPtr<CImiVar> date = CreateValue(IdOf(path));
            ASSERT_TRUE(date->ReadRaw(reinterpret_cast<const BYTE*>(c.before), 19, 19, IMI_LITTLE_ENDIAN));
            file.AddItem(IdOf(path), date);
        }
        file.ApplyChanges(edits);
        CImiPtr<CImiVar> moved;
        file.GetValue(moved, IdOf(path));
        // Either outcome is accepted here: no value at all, or one that reports itself as not
        // valid.
        if (!c.after)
        {
            // A shift is not a date: nothing would be written for this file.
            EXPECT_TRUE(!moved || !moved->IsValid());
            continue;
        }
        BYTE raw[19] = {};
        ASSERT_TRUE(moved && moved->WriteRaw(raw, sizeof raw, IMI_LITTLE_ENDIAN));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), sizeof raw), c.after);
    }
}
