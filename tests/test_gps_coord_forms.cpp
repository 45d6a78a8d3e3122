/*
 * Checks how CGpsCoordForms holds one GPS coordinate in three notations at once: degrees with
 * minutes and seconds, degrees with decimal minutes, and decimal degrees. Coordinates go in
 * through SetFromValue, which picks the notation to open in and fills the others, or through the
 * fields followed by a conversion. MakeValue then builds a new coordinate from the chosen form, or
 * returns the source's fractions while nothing was edited. The constructor's argument is the
 * largest degree accepted, 90 or 180 here. Refused input must yield no value at all.
 */
#include "GpsCoordForms.h"
#include "GpsCoordSample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

// 3000/100 gives 30 seconds, which is 0.5 minute, so the decimal minutes are 8.5, and 8.5/60 makes
// the degrees 48.141666... The last is compared as text of 15 digits because the fraction never
// ends.
TEST(CGpsCoordForms, ACoordinateWithSecondsOpensInDegreesMinutesSecondsAndFillsTheOtherForms)
{
    CGpsCoordForms forms(90);
    ASSERT_TRUE(forms.SetFromValue(GpsCoordinate({48, 1}, {8, 1}, {3000, 100}).Get()));
    EXPECT_EQ(forms.form, EGpsCoordForm::DegMinSec);
    EXPECT_EQ(forms.degrees, 48u);
    EXPECT_EQ(forms.minutes, 8u);
    EXPECT_DOUBLE_EQ(forms.seconds, 30.0);
    EXPECT_EQ(forms.degreesOfDecMin, 48u);
    EXPECT_DOUBLE_EQ(forms.decimalMinutes, 8.5);
    char shown[32];
    snprintf(shown, sizeof shown, "%.15g", forms.decimalDegrees);
    EXPECT_STREQ(shown, "48.1416666666667");
}

// Zero seconds choose decimal minutes, even though 8500/1000 would also split into 8 minutes and
// 30 seconds. That split is still filled in, and the tolerance allows for rounding when 0.5 minute
// is turned into seconds.
TEST(CGpsCoordForms, ACoordinateWithoutSecondsOpensInDecimalMinutes)
{
    CGpsCoordForms forms(90);
    ASSERT_TRUE(forms.SetFromValue(GpsCoordinate({48, 1}, {8500, 1000}, {0, 1}).Get()));
    EXPECT_EQ(forms.form, EGpsCoordForm::DegDecMin);
    EXPECT_EQ(forms.minutes, 8u);
    EXPECT_NEAR(forms.seconds, 30.0, 1e-9);
}

namespace {

// The value must be a non-null coordinate, since the cast is unchecked. A part that can't be read
// fails the test but doesn't stop it.
std::vector<CImiURational> FractionsOf(const CImiPtr<CImiVar>& value)
{
    std::vector<CImiURational> fractions(3);
    for (i32 i = 0; i < 3; ++i)
        EXPECT_TRUE(static_cast<CImiVarExifGpsCoord*>(value.Get())->GetRational(fractions[i], i));
    return fractions;
}

// Fifteen significant digits hide the rounding of binary doubles, so a sum such as 48.51 + 3/60
// reads "48.56".
std::string Shown(double number)
{
    char text[32];
    snprintf(text, sizeof text, "%.15g", number);
    return text;
}

} // namespace

// A degree or minute with a fraction opens in the form that shows it whole, and a
// value left as it was comes back fraction for fraction.
TEST(CGpsCoordForms, AFractionOfADegreeOrMinuteOpensExactlyAndAnUneditedValueKeepsItsFractions)
{
    struct Case
    {
        std::vector<CImiURational> parts;
        EGpsCoordForm form;
        std::string number;  // the form's last number, as shown
    };
    // The rows run from fractions in the degrees to fractions in the seconds, and smaller parts
    // are folded into the number shown: 48.51 degrees and 3 minutes give 48.56, while 8.55 minutes
    // and 30 seconds give 9.05. In the last row 480/10 and 80/10 are whole numbers, so the value
    // of a part decides the form, not its denominator.
    const Case cases[] = {
        {{{4851234, 100000}, {0, 1}, {0, 1}}, EGpsCoordForm::DecimalDegrees, "48.51234"},
        {{{4851, 100}, {3, 1}, {0, 1}}, EGpsCoordForm::DecimalDegrees, "48.56"},
        {{{48, 1}, {855, 100}, {30, 1}}, EGpsCoordForm::DegDecMin, "9.05"},
        {{{48, 1}, {8500, 1000}, {0, 1}}, EGpsCoordForm::DegDecMin, "8.5"},
        {{{48, 1}, {8, 1}, {3000, 100}}, EGpsCoordForm::DegMinSec, "30"},
        {{{480, 10}, {80, 10}, {1, 3}}, EGpsCoordForm::DegMinSec, "0.333333333333333"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        CGpsCoordForms forms(90);
        const CImiPtr<CImiVar> value = GpsCoordinate(c.parts[0], c.parts[1], c.parts[2]);
        ASSERT_TRUE(forms.SetFromValue(value.Get()));
        EXPECT_EQ(forms.form, c.form);
        const double last = c.form == EGpsCoordForm::DecimalDegrees ? forms.decimalDegrees
                            : c.form == EGpsCoordForm::DegDecMin    ? forms.decimalMinutes
                                                                    : forms.seconds;
        EXPECT_EQ(Shown(last), c.number);
        EXPECT_EQ(forms.degrees, forms.degreesOfDecMin);
        EXPECT_NEAR(forms.decimalDegrees, static_cast<CImiVarExifGpsCoord*>(value.Get())->ToDegrees(), 1e-12);
        const CImiPtr<CImiVar> unchanged = forms.MakeValue();
        ASSERT_TRUE(unchanged);
        // The result must be a separate object, not the source handed back.
        EXPECT_NE(unchanged.Get(), value.Get());
        EXPECT_EQ(FractionsOf(unchanged), c.parts);
        // Once edited, the form's numbers make the value, minutes or seconds to three decimals.
        forms.edited = true;
        const CImiPtr<CImiVar> remade = forms.MakeValue();
        ASSERT_TRUE(remade);
        // Minutes kept to three decimals are off by at most 0.0005, which is about 0.0000083
        // degree and just inside this tolerance.
        EXPECT_NEAR(static_cast<CImiVarExifGpsCoord*>(remade.Get())->ToDegrees(), forms.decimalDegrees, 1e-5);
    }
}

// A zero denominator is refused in the degrees and in the seconds alike, and so is a null pointer.
// The form then stays None, which leaves MakeValue nothing to build from.
TEST(CGpsCoordForms, FractionsOverZeroAndOtherValuesAreNotOpened)
{
    CGpsCoordForms forms(180);
    EXPECT_FALSE(forms.SetFromValue(GpsCoordinate({48, 0}, {8, 1}, {0, 1}).Get()));
    EXPECT_FALSE(forms.SetFromValue(GpsCoordinate({48, 1}, {8, 1}, {5, 0}).Get()));
    EXPECT_FALSE(forms.SetFromValue(nullptr));
    EXPECT_EQ(forms.form, EGpsCoordForm::None);
    EXPECT_FALSE(forms.MakeValue());
}

// Boundaries first: each conversion refuses what no coordinate can be and changes nothing.
TEST(CGpsCoordForms, ConversionsRefuseNegativeNonFiniteAndOutOfRangeInput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        EGpsCoordForm form;
        u32 degrees;
        u32 minutes;
        double number;  // seconds, decimal minutes or decimal degrees
        bool taken;
    };
    // The limit of 90 is inclusive and holds for the whole coordinate, not the degrees alone: 90
    // degrees exactly is taken, 90 degrees and half a second is not, and 89 degrees with 59.5
    // minutes is.
    const Case cases[] = {
        {EGpsCoordForm::DegMinSec, 0, 0, 0.0, true},
        {EGpsCoordForm::DegMinSec, 90, 0, 0.0, true},
        {EGpsCoordForm::DegMinSec, 90, 0, 0.5, false},
        {EGpsCoordForm::DegMinSec, 91, 0, 0.0, false},
        {EGpsCoordForm::DegMinSec, 10, 61, 0.0, false},
        {EGpsCoordForm::DegMinSec, 10, 0, -1.0, false},
        {EGpsCoordForm::DegMinSec, 10, 0, nan, false},
        {EGpsCoordForm::DegMinSec, 10, 0, 60.5, false},
        {EGpsCoordForm::DegDecMin, 89, 0, 59.5, true},
        {EGpsCoordForm::DegDecMin, 90, 0, 0.1, false},
        {EGpsCoordForm::DegDecMin, 10, 0, inf, false},
        {EGpsCoordForm::DegDecMin, 10, 0, -0.1, false},
        {EGpsCoordForm::DecimalDegrees, 0, 0, 90.0, true},
        {EGpsCoordForm::DecimalDegrees, 0, 0, 90.0001, false},
        {EGpsCoordForm::DecimalDegrees, 0, 0, -0.5, false},
        {EGpsCoordForm::DecimalDegrees, 0, 0, nan, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.form) << " " << c.degrees << " " << c.minutes << " "
                                          << c.number);
        CGpsCoordForms forms(90);
        forms.form = c.form;
        forms.degrees = forms.degreesOfDecMin = c.degrees;
        forms.minutes = c.minutes;
        // The same number goes into all three fields, so the result shows that only the chosen
        // form is read. In the row with 90.0 decimal degrees, the seconds and decimal minutes also
        // hold 90, yet the row must be taken.
        forms.seconds = forms.decimalMinutes = forms.decimalDegrees = c.number;
        const CGpsCoordForms before = forms;
        EXPECT_EQ(forms.ConvertChosenForm(), c.taken);
        if (!c.taken)
        {
            // Only the whole numbers are compared, because some rows hold NaN, which is unequal
            // even to itself.
            EXPECT_EQ(forms.degrees, before.degrees);
            EXPECT_EQ(forms.minutes, before.minutes);
        }
        // MakeValue must agree with the conversion, so a refused row gives a null pointer.
        EXPECT_EQ(static_cast<bool>(forms.MakeValue()), c.taken);
    }
}

// 0.2945 degree is 17.67 minutes, and 0.67 minute is 40.2 seconds. After the one conversion only
// the form changes, so each pass builds the value from a different set of fields.
TEST(CGpsCoordForms, DecimalDegreesMakeTheSameCoordinateInEveryForm)
{
    CGpsCoordForms forms(180);
    forms.form = EGpsCoordForm::DecimalDegrees;
    forms.decimalDegrees = 2.2945;
    ASSERT_TRUE(forms.FromDecimalDegrees());
    EXPECT_EQ(forms.degrees, 2u);
    EXPECT_EQ(forms.minutes, 17u);
    EXPECT_NEAR(forms.seconds, 40.2, 1e-9);
    for (EGpsCoordForm form : {EGpsCoordForm::DegMinSec, EGpsCoordForm::DegDecMin, EGpsCoordForm::DecimalDegrees})
    {
        forms.form = form;
        CImiPtr<CImiVar> value = forms.MakeValue();
        ASSERT_TRUE(value);
        EXPECT_NEAR(static_cast<CImiVarExifGpsCoord*>(value.Get())->ToDegrees(), 2.2945, 1e-6);
    }
}
