/*
 * Opens CEditGpsCoordDlg with or without a coordinate, works its controls as a user would, and
 * checks the fields, the messages and the value left after OK. DriveNextDialog gets its steps
 * before ShowModal, which blocks until those steps close the dialog. The constructor's number is
 * the largest degree accepted, 90 or 180. The cases also fix which form a coordinate opens in: a
 * fraction in the degrees gives decimal degrees, one in the minutes gives decimal minutes, and
 * whole degrees and minutes give degrees, minutes and seconds.
 */
#include "DialogTestSupport.h"
#include "EditGpsCoordDlg.h"
#include "GpsCoordSample.h"


namespace {

// Ids by which the tests find the dialog's controls. They must match the dialog's own numbers,
// since a lookup by id is the only link between the two.
enum : int
{
    kFormNone = 1029,
    kFormDegMinSec = 1030,
    kFormDegDecMin = 1031,
    kFormDecimalDegrees = 1032,
    kDegrees = 1034,
    kMinutes = 1035,
    kSeconds = 1036,
    kDegreesOfDecMin = 1037,
    kDecimalMinutes = 1038,
    kDecimalDegrees = 1039,
};

class CEditGpsCoordDlgTest : public DialogTest
{
};

} // namespace

TEST_F(CEditGpsCoordDlgTest, ALatitudeOpensInItsFormWithTheOtherFormsInStep)
{
    CEditGpsCoordDlg dialog(nullptr, 90);
    EXPECT_EQ(dialog.GetTitle(), "Edit Coordinates");
    // 3000/100 is 30 seconds, or half a minute, hence 8.5 decimal minutes; 8.5 / 60 is 0.14166...,
    // hence 48.1416666666667 degrees in the third form.
    EXPECT_TRUE(dialog.SetValue(GpsCoordinate({48, 1}, {8, 1}, {3000, 100})));
    DriveNextDialog([](wxDialog& shown) {
        EXPECT_TRUE(Control<wxRadioButton>(shown, kFormDegMinSec)->GetValue());
        EXPECT_EQ(TextIn(shown, kDegrees), "48");
        EXPECT_EQ(TextIn(shown, kMinutes), "8");
        EXPECT_EQ(TextIn(shown, kSeconds), "30");
        EXPECT_EQ(TextIn(shown, kDegreesOfDecMin), "48");
        EXPECT_EQ(TextIn(shown, kDecimalMinutes), "8.5");
        EXPECT_EQ(TextIn(shown, kDecimalDegrees), "48.1416666666667");
        // Only the chosen form takes input; the others show the same place but stay disabled.
        EXPECT_TRUE(shown.FindWindow(kSeconds)->IsEnabled());
        EXPECT_FALSE(shown.FindWindow(kDecimalDegrees)->IsEnabled());
        EXPECT_TRUE(Press(shown, wxID_OK));
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    CImiPtr<CImiVar> value = dialog.GetValue();
    ASSERT_TRUE(value);
    EXPECT_NEAR(static_cast<CImiVarExifGpsCoord*>(value.Get())->ToDegrees(), 48.1416666666667, 1e-9);
}

TEST_F(CEditGpsCoordDlgTest, AFractionOfADegreeOrMinuteOpensExactlyAndOkKeepsTheFilesFractions)
{
    struct Case
    {
        CImiURational degrees, minutes, seconds;
        int form;
        int edit;
        const char* shown;
    };
    // 4851234/100000 degrees is 48.51234. In the second case 855/100 minutes is 8.55, and the 30
    // seconds add 0.5, which gives 9.05.
    const Case cases[] = {
        {{4851234, 100000}, {0, 1}, {0, 1}, kFormDecimalDegrees, kDecimalDegrees, "48.51234"},
        {{48, 1}, {855, 100}, {30, 1}, kFormDegDecMin, kDecimalMinutes, "9.05"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        CEditGpsCoordDlg dialog(nullptr, 90);
        ASSERT_TRUE(dialog.SetValue(GpsCoordinate(c.degrees, c.minutes, c.seconds)));
        DriveNextDialog([&](wxDialog& shown) {
            EXPECT_TRUE(Control<wxRadioButton>(shown, c.form)->GetValue());
            EXPECT_EQ(TextIn(shown, c.edit), c.shown);
            EXPECT_EQ(TextIn(shown, kDegreesOfDecMin), "48");
            EXPECT_TRUE(Press(shown, wxID_OK));
        });
        ASSERT_EQ(dialog.ShowModal(), wxID_OK);
        CImiPtr<CImiVar> value = dialog.GetValue();
        ASSERT_TRUE(value);
        const auto* coord = static_cast<CImiVarExifGpsCoord*>(value.Get());
        CImiURational fractions[3];
        for (i32 i = 0; i < 3; ++i)
            ASSERT_TRUE(coord->GetRational(fractions[i], i));
        // The parts are compared one by one because the sum would hide a rewrite: 48 degrees, 9.05
        // minutes and 0 seconds is the same place, but no longer the file's fractions.
        EXPECT_EQ(fractions[0], c.degrees);
        EXPECT_EQ(fractions[1], c.minutes);
        EXPECT_EQ(fractions[2], c.seconds);
    }
}

TEST_F(CEditGpsCoordDlgTest, AnEditedCoordinateIsMadeFromWhatWasTyped)
{
    CEditGpsCoordDlg dialog(nullptr, 90);
    ASSERT_TRUE(dialog.SetValue(GpsCoordinate({4851234, 100000}, {0, 1}, {0, 1})));
    DriveNextDialog([](wxDialog& shown) {
        // The dialog opens on the same fractions as the first case above, but now a field has been
        // edited, so they must give way to the typed number.
        Type(shown, kDecimalDegrees, "48.5");
        EXPECT_TRUE(Press(shown, wxID_OK));
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    CImiPtr<CImiVar> value = dialog.GetValue();
    ASSERT_TRUE(value);
    EXPECT_NEAR(static_cast<CImiVarExifGpsCoord*>(value.Get())->ToDegrees(), 48.5, 1e-9);
}

TEST_F(CEditGpsCoordDlgTest, AnEmptiedFieldSaysDataIsNullAndKeepsTheDialogOpen)
{
    for (const int edit : {kDegrees, kSeconds})
    {
        SCOPED_TRACE(edit);
        // Both passes run in one fixture, so messages and beeps left by the first would spoil the
        // counts of the second.
        m_messages.clear();
        m_beeps = 0;
        CEditGpsCoordDlg dialog(nullptr, 90);
        dialog.SetValue(GpsCoordinate({48, 1}, {8, 1}, {3000, 100}));
        DriveNextDialog([&](wxDialog& shown) {
            Type(shown, edit, "");
            // The message comes while the field is being emptied, before OK is pressed. OK then
            // reports it again, which makes two, and puts the focus back on the empty field.
            EXPECT_EQ(m_messages, std::vector<std::string>{"Data is NULL."});
            EXPECT_EQ(m_beeps, 1);
            EXPECT_FALSE(Press(shown, wxID_OK));
            EXPECT_EQ(m_messages.size(), 2u);
            EXPECT_EQ(wxWindow::FindFocus(), shown.FindWindow(edit));
            // A refused OK leaves the dialog open, so Cancel is needed for ShowModal to return.
            Press(shown, wxID_CANCEL);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    }
}

TEST_F(CEditGpsCoordDlgTest, TypingInOneFormRewritesTheOthers)
{
    CEditGpsCoordDlg dialog(nullptr, 180);
    DriveNextDialog([](wxDialog& shown) {
        // No coordinate was set, so the form has to be chosen before its edit can be used.
        ClickRadio(shown, kFormDecimalDegrees);
        Type(shown, kDecimalDegrees, "2.2945");
        // 0.2945 degrees times 60 is 17.67 minutes: the minutes field shows the whole 17, the
        // decimal minutes field all of it.
        EXPECT_EQ(TextIn(shown, kDegrees), "2");
        EXPECT_EQ(TextIn(shown, kMinutes), "17");
        EXPECT_EQ(TextIn(shown, kDecimalMinutes), "17.67");
        EXPECT_TRUE(Press(shown, wxID_OK));
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.GetForms().form, EGpsCoordForm::DecimalDegrees);
    EXPECT_TRUE(dialog.GetValue());
}

TEST_F(CEditGpsCoordDlgTest, OutOfRangeNumbersShowTheRangeMessageAndKeepTheDialogOpen)
{
    struct Case
    {
        u32 maxDegrees;
        int form;
        int edit;
        const char* text;
        const char* message;
    };
    // The degrees field reports whole numbers, the seconds and decimal degrees fields six
    // decimals. The first two rows show that the limit follows the constructor's number; the
    // seconds have their own limit of 60.
    const Case cases[] = {
        {180, kFormDegMinSec, kDegrees, "181", "Value:181 should be greater than 0 and less than 180\n"},
        {90, kFormDegMinSec, kDegrees, "91", "Value:91 should be greater than 0 and less than 90\n"},
        {90, kFormDegMinSec, kSeconds, "-5",
         "Value:-5.000000 should be greater than 0.000000 and less than 60.000000\n"},
        {90, kFormDecimalDegrees, kDecimalDegrees, "90.5",
         "Value:90.500000 should be greater than 0.000000 and less than 90.000000\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        m_messages.clear();
        CEditGpsCoordDlg dialog(nullptr, c.maxDegrees);
        DriveNextDialog([&](wxDialog& shown) {
            ClickRadio(shown, c.form);
            Type(shown, c.edit, c.text);
            ASSERT_EQ(m_messages.size(), 1u);
            EXPECT_EQ(m_messages[0], c.message);
            EXPECT_FALSE(Press(shown, wxID_OK));
            EXPECT_EQ(m_messages.size(), 2u);
            EXPECT_EQ(wxWindow::FindFocus(), shown.FindWindow(c.edit));
            Press(shown, wxID_CANCEL);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    }
}

TEST_F(CEditGpsCoordDlgTest, TextThatIsNoNumberOnlyBeepsAndIsRefused)
{
    CEditGpsCoordDlg dialog(nullptr, 90);
    DriveNextDialog([this](wxDialog& shown) {
        ClickRadio(shown, kFormDegDecMin);
        // A C number parser such as strtod accepts "inf", and reads 12 from "12x" before stopping.
        // Neither may pass as minutes; each costs one beep and no message.
        Type(shown, kDecimalMinutes, "inf");
        Type(shown, kDecimalMinutes, "12x");
        EXPECT_TRUE(m_messages.empty());
        EXPECT_EQ(m_beeps, 2);
        EXPECT_FALSE(Press(shown, wxID_OK));
        Press(shown, wxID_CANCEL);
    });
    dialog.ShowModal();
}

// Each number in range, the sum beyond the pole.
TEST_F(CEditGpsCoordDlgTest, ALatitudeBeyondNinetyDegreesIsRefused)
{
    CEditGpsCoordDlg dialog(nullptr, 90);
    DriveNextDialog([this](wxDialog& shown) {
        ClickRadio(shown, kFormDegDecMin);
        Type(shown, kDegreesOfDecMin, "90");
        Type(shown, kDecimalMinutes, "30");
        // Drops whatever the typing reported, so the one message counted below is from OK. 90
        // degrees and 30 minutes make 90.5, which only a check of the whole coordinate can refuse.
        m_messages.clear();
        EXPECT_FALSE(Press(shown, wxID_OK));
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0], "Value:90.500000 should be greater than 0.000000 and less than 90.000000\n");
        Press(shown, wxID_CANCEL);
    });
    dialog.ShowModal();
}

TEST_F(CEditGpsCoordDlgTest, NoneGivesNoValue)
{
    CEditGpsCoordDlg dialog(nullptr, 90);
    // 8500/1000 is 8.5 minutes with no seconds, so the decimal minutes form is picked as soon as
    // the value is set, before the dialog is shown.
    dialog.SetValue(GpsCoordinate({48, 1}, {8500, 1000}, {0, 1}));
    EXPECT_EQ(dialog.GetForms().form, EGpsCoordForm::DegDecMin);
    DriveNextDialog([](wxDialog& shown) {
        ClickRadio(shown, kFormNone);
        EXPECT_FALSE(shown.FindWindow(kDegreesOfDecMin)->IsEnabled());
        Press(shown, wxID_OK);
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    // OK with no coordinate chosen still returns wxID_OK, but the pointer is empty: a caller has
    // to test both.
    EXPECT_FALSE(dialog.GetValue());
}

TEST_F(CEditGpsCoordDlgTest, WritesAPictureOfTheEditor)
{
    CEditGpsCoordDlg dialog(nullptr, 90);
    dialog.SetValue(GpsCoordinate({48, 1}, {51, 1}, {2430, 100}));
    DriveNextDialog([](wxDialog& shown) {
        // The picture goes to the build folder for a person to look at; the test itself checks
        // only that it could be saved.
        EXPECT_TRUE(SaveScreenshot(shown, std::string(VELLUMAR_BUILD_DIR) + "/edit-dialog-coordinates.png"));
        Press(shown, wxID_CANCEL);
    });
    dialog.ShowModal();
}
