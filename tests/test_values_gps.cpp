/*
 * Checks the coordinate value that holds degrees, minutes and seconds as three unsigned fractions.
 * A test builds a value from raw bytes with FromRaw, or fills it by text or setters, then looks at
 * the stored fractions through ElementsOf and at the shown text through TextOf. Comparing
 * fractions and not decimal results tells 2430/100 from 24300/1000. Refusal tests begin with a
 * known value, so that a partly done write would show.
 */
#include "ImiVarGpsCoord.h"
#include "ImiVarRational.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// The loop ends when GetRational refuses the index after the last element, so an empty value gives
// an empty list.
std::vector<CImiURational> ElementsOf(const CImiVarExifGpsCoord& v)
{
    std::vector<CImiURational> out;
    CImiURational f;
    for (i32 i = 0; v.GetRational(f, i); ++i)
        out.push_back(f);
    return out;
}

// Lays out each fraction as eight bytes, numerator first and low byte first, to match the byte
// order 1 given to ReadRaw: 2430 becomes 7E 09 00 00. A failed read is reported with EXPECT
// because ASSERT cannot be used in a function that returns a value.
CImiVarExifGpsCoord FromRaw(std::vector<CImiURational> fractions)
{
    std::vector<BYTE> raw(fractions.size() * 8);
    for (size_t i = 0; i < fractions.size(); ++i)
        for (int b = 0; b < 4; ++b)
        {
            raw[i * 8 + b] = static_cast<BYTE>(fractions[i].numerator >> (8 * b));
            raw[i * 8 + 4 + b] = static_cast<BYTE>(fractions[i].denominator >> (8 * b));
        }
    CImiVarExifGpsCoord v;
    EXPECT_TRUE(v.ReadRaw(raw.data(), static_cast<i32>(raw.size()), static_cast<i32>(fractions.size()), 1));
    return v;
}

CString TextOf(const CImiVarExifGpsCoord& v)
{
    CString text;
    EXPECT_TRUE(v.ToString(text, 0));
    return text;
}

// The seconds are 3/1, while the parser stores thousandths. Even the refused "1 2 3 4" would leave
// a trace if its first three numbers were taken, as 3000/1000.
const std::vector<CImiURational> kUntouched{{1, 1}, {2, 1}, {3, 1}};

} // namespace

TEST(CImiVarExifGpsCoord, ReadingKeepsTheFractionsAndShowsThemReduced)
{
    const CImiVarExifGpsCoord v = FromRaw({{48, 1}, {51, 1}, {2430, 100}});
    // Reading must not reduce 2430/100; only the text does so.
    EXPECT_EQ(ElementsOf(v), (std::vector<CImiURational>{{48, 1}, {51, 1}, {2430, 100}}));
    EXPECT_EQ(TextOf(v), "48\xc2\xb0 51' 24.300000\"");
    // With zero seconds the text takes the shorter form of degrees and decimal minutes.
    EXPECT_EQ(TextOf(FromRaw({{48, 1}, {30, 1}, {0, 1}})), "48\xc2\xb0 30.000000'");
    EXPECT_EQ(TextOf(FromRaw({{48, 1}, {30500, 1000}, {0, 1}})), "48\xc2\xb0 30.500000'");
    // 4800/100 and 5100/100 reduce to whole numbers, so the form with seconds still applies.
    EXPECT_EQ(TextOf(FromRaw({{4800, 100}, {5100, 100}, {2430, 100}})), "48\xc2\xb0 51' 24.300000\"");
}

TEST(CImiVarExifGpsCoord, FractionalDegreesShowInDecimalMinutesNotTruncated)
{
    // 48.5 degrees stored as 4850/100 reduces to 97/2; its numerator alone would read 97 degrees.
    EXPECT_EQ(TextOf(FromRaw({{4850, 100}, {0, 1}, {0, 1}})), "48\xc2\xb0 30.000000'");
    // Fractional minutes together with seconds: 30.5' + 15" = 30.75'.
    EXPECT_EQ(TextOf(FromRaw({{48, 1}, {3050, 100}, {15, 1}})), "48\xc2\xb0 30.750000'");
    // 0.456789 degrees times 60 is 27.40734 minutes.
    EXPECT_EQ(TextOf(FromRaw({{123456789, 1000000}, {0, 1}, {0, 1}})), "123\xc2\xb0 27.407340'");
}

TEST(CImiVarExifGpsCoord, AValueWithoutThreeElementsHasNoText)
{
    // A refused ToString must leave the caller's string as it was, which the check for "kept"
    // proves after all three calls.
    CString text("kept");
    EXPECT_FALSE(CImiVarExifGpsCoord().ToString(text, 0));
    EXPECT_FALSE(FromRaw({{1, 1}, {2, 1}}).ToString(text, 0));
    // Three elements are not enough: a zero denominator leaves no number to show.
    EXPECT_FALSE(FromRaw({{1, 0}, {2, 1}, {3, 1}}).ToString(text, 0));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(CImiVarExifGpsCoord().IsValid());
    EXPECT_TRUE(CImiVarExifGpsCoord(0, 1).IsValid());
}

TEST(CImiVarExifGpsCoord, ParsesTheThreeWrittenForms)
{
    // Seconds, or the minutes when no seconds are given, are stored in thousandths: 24.3 becomes
    // 24300/1000, and 48.5 degrees becomes 48 and 30000/1000. A number followed by another keeps
    // only its whole part, so 10.9 20.9 30 gives 10, 20 and 30. The degree sign is accepted both
    // as UTF-8 (C2 B0) and as the single byte B0.
    const struct
    {
        const char* text;
        std::vector<CImiURational> expected;
    } cases[] = {
        {"48 51 24.3", {{48, 1}, {51, 1}, {24300, 1000}}},
        {"48.5", {{48, 1}, {30000, 1000}, {0, 1}}},
        {"48\xc2\xb0 30'", {{48, 1}, {30000, 1000}, {0, 1}}},
        {"48\xb0 30'", {{48, 1}, {30000, 1000}, {0, 1}}},
        {"48\xc2\xb0 51' 24.300000\"", {{48, 1}, {51, 1}, {24300, 1000}}},
        {"180 60 60", {{180, 1}, {60, 1}, {60000, 1000}}},
        {"0", {{0, 1}, {0, 1000}, {0, 1}}},
        {"10.9 20.9 30", {{10, 1}, {20, 1}, {30000, 1000}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        CImiVarExifGpsCoord v;
        ASSERT_TRUE(v.FromString(c.text, 0));
        EXPECT_EQ(ElementsOf(v), c.expected);
    }
}

TEST(CImiVarExifGpsCoord, RefusesOutOfRangeNegativeAndNonFiniteNumbers)
{
    // "-0.5" needs its own case because its whole part is 0, which carries no sign. Fractions
    // written with a slash and a fourth number are refused too.
    for (const char* bad : {"181", "48 61", "10 20 60.5", "48 51 -5", "-48", "-0.5", "48 -30", "nan", "inf",
                            "48 inf", "1e30", "48 51 1e300", "", "   ", "abc", "\xff\xfe", "180.0001", "48 30 abc",
                            "48/1 51/1 2430/100", "1 2 3 4"})
    {
        SCOPED_TRACE(bad);
        CImiVarExifGpsCoord v = FromRaw(kUntouched);
        EXPECT_FALSE(v.FromString(bad, 0));
        EXPECT_EQ(ElementsOf(v), kUntouched);
    }
    // The explicit length 5 keeps the NUL and the two characters after it in the string. A parser
    // stopping at the NUL would see a valid "48".
    CImiVarExifGpsCoord v = FromRaw(kUntouched);
    EXPECT_FALSE(v.FromString(CString("48\0 1", 5), 0));
    EXPECT_EQ(ElementsOf(v), kUntouched);
}

TEST(CImiVarExifGpsCoord, SettersCheckTheirInclusiveLimits)
{
    CImiVarExifGpsCoord v = FromRaw(kUntouched);
    // 180, 60 and 60 are themselves allowed; the refusals below must leave exactly this value in
    // place.
    EXPECT_TRUE(v.SetDegMinSec(180, 60, 60));
    EXPECT_EQ(ElementsOf(v), (std::vector<CImiURational>{{180, 1}, {60, 1}, {60000, 1000}}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(v.SetDegMinSec(181, 0, 0));
    EXPECT_FALSE(v.SetDegMinSec(0, 61, 0));
    // One thousandth above the limit is the smallest excess the stored seconds can express.
    EXPECT_FALSE(v.SetDegMinSec(0, 0, 60.001));
    EXPECT_FALSE(v.SetDegMinSec(48, 51, -5));
    // Every ordered comparison with NaN is false, so a plain test for "greater than the limit"
    // would let it through.
    EXPECT_FALSE(v.SetDegMinSec(48, 51, nan));
    EXPECT_FALSE(v.SetDegMin(48, -0.1));
    EXPECT_FALSE(v.SetDegMin(48, inf));
    EXPECT_FALSE(v.SetDegMin(181, 0));
    EXPECT_FALSE(v.SetDegrees(-1));
    EXPECT_FALSE(v.SetDegrees(180.5));
    EXPECT_FALSE(v.SetDegrees(nan));
    EXPECT_EQ(ElementsOf(v), (std::vector<CImiURational>{{180, 1}, {60, 1}, {60000, 1000}}));
    // 0.25 degrees is 15 minutes, stored as 15000/1000 with zero seconds.
    ASSERT_TRUE(v.SetDegrees(12.25));
    EXPECT_EQ(ElementsOf(v), (std::vector<CImiURational>{{12, 1}, {15000, 1000}, {0, 1}}));
    // 1.0005 minutes is 1000.5 thousandths; the stored numerator is 1000, so the half thousandth
    // is lost.
    ASSERT_TRUE(v.SetDegMin(7, 1.0005));
    EXPECT_EQ(ElementsOf(v), (std::vector<CImiURational>{{7, 1}, {1000, 1000}, {0, 1}}));
}

TEST(CImiVarExifGpsCoord, DegreesAndCompare)
{
    EXPECT_DOUBLE_EQ(FromRaw({{48, 1}, {30, 1}, {0, 1}}).ToDegrees(), 48.5);
    // 10 + 30/60 + 36/3600 is 10.51.
    EXPECT_DOUBLE_EQ(FromRaw({{10, 1}, {30, 1}, {36, 1}}).ToDegrees(), 10.51);
    EXPECT_EQ(CImiVarExifGpsCoord().ToDegrees(), 0.0);
    const CImiVarExifGpsCoord ten = FromRaw({{10, 1}, {0, 1}, {0, 1}});
    const CImiVarExifGpsCoord twenty = FromRaw({{20, 1}, {0, 1}, {0, 1}});
    EXPECT_EQ(ten.Compare(twenty), -1);
    EXPECT_EQ(twenty.Compare(ten), 1);
    // 600/60 equals 10/1, so the comparison goes by value and not by the stored numbers.
    EXPECT_EQ(ten.Compare(FromRaw({{600, 60}, {0, 1}, {0, 1}})), 0);
    EXPECT_EQ(ten.Compare(CImiVarRational(3, 10, 1)), 1);
    // An empty value sorts before a filled one, and two empty values are equal.
    EXPECT_EQ(CImiVarExifGpsCoord().Compare(ten), -1);
    EXPECT_EQ(CImiVarExifGpsCoord().Compare(CImiVarExifGpsCoord()), 0);
}

TEST(CImiVarExifGpsCoord, RawFormAndItsFailures)
{
    // Byte order 2 puts the high byte first: 48/1, 30/1 and 0/1 at eight bytes each make 24 bytes.
    const BYTE big[] = {0, 0, 0, 48, 0, 0, 0, 1, 0, 0, 0, 30, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1};
    CImiVarExifGpsCoord v;
    ASSERT_TRUE(v.ReadRaw(big, 24, 3, 2));
    EXPECT_EQ(ElementsOf(v), (std::vector<CImiURational>{{48, 1}, {30, 1}, {0, 1}}));
    BYTE out[24] = {};
    ASSERT_TRUE(v.WriteRaw(out, 24, 2));
    EXPECT_EQ(std::vector<BYTE>(out, out + 24), std::vector<BYTE>(big, big + 24));
    // 23 is one byte short of three fractions, for writing and for reading; the refused reads keep
    // the earlier elements.
    EXPECT_FALSE(v.WriteRaw(out, 23, 2));
    EXPECT_FALSE(v.ReadRaw(big, 23, 3, 2));
    EXPECT_FALSE(v.ReadRaw(nullptr, 24, 3, 2));
    EXPECT_EQ(ElementsOf(v), (std::vector<CImiURational>{{48, 1}, {30, 1}, {0, 1}}));
    u32 out32 = 0;
    EXPECT_FALSE(v.GetULong(&out32, 0));
    EXPECT_FALSE(v.SetULong(1, 0));
}

TEST(CImiVarExifGpsCoord, CopiesAreIndependent)
{
    CImiVarExifGpsCoord original = FromRaw({{48, 1}, {30, 1}, {0, 1}});
    CImiPtr<CImiVarExifGpsCoord> existing;
    existing.CreateInstance();
    // Both pointers hold the same object, so a change made through one is seen through the other.
    CImiPtr<CImiVar> holder(existing);
    original.CopyTo(holder);
    // The target already has the right class, so CopyTo fills that object and does not replace it.
    EXPECT_EQ(holder.Get(), existing.Get());
    existing->SetDegrees(1);
    EXPECT_EQ(ElementsOf(original), (std::vector<CImiURational>{{48, 1}, {30, 1}, {0, 1}}));
    // A target of another class cannot take the fractions as a coordinate, so CopyTo puts a new
    // object into the pointer.
    CImiPtr<CImiVar> rational(new CImiVarRational(3, 1, 1));
    original.CopyTo(rational);
    EXPECT_TRUE(rational->IsA(&CImiVarExifGpsCoord::ClassInfo));
}
