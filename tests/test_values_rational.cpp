/*
 * Checks fractions on two levels: the plain numerator and denominator pairs with their reduction
 * and floating-point conversions, and the value classes that hold lists of such pairs. The helpers
 * build a value from a vector of pairs and read it back, so that expected contents can be written
 * as plain numbers. Reading back shows the fractions as stored, while the text form shows reduced
 * copies. Zero denominators are legal throughout, and a refused read or parse must leave the old
 * elements in place.
 */
#include "ImiVarInteger.h"
#include "ImiVarRational.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Reads upward from index 0 until GetRational refuses an index, so an empty value gives an empty
// vector. The fractions come out unreduced, which lets the tests tell 4/8 from 1/2.
std::vector<CImiURational> ElementsOf(const CImiVarRational& v)
{
    std::vector<CImiURational> out;
    CImiURational f;
    // The false return past the last element is what ends the loop.
    for (i32 i = 0; v.GetRational(f, i); ++i)
        out.push_back(f);
    return out;
}

std::vector<CImiSRational> ElementsOf(const CImiVarSRational& v)
{
    std::vector<CImiSRational> out;
    CImiSRational f;
    for (i32 i = 0; v.GetRational(f, i); ++i)
        out.push_back(f);
    return out;
}

// Starts with as many 0/1 elements as there are fractions and overwrites each in turn, so the
// count is fixed before the first SetRational. An empty vector gives a value without elements.
CImiVarRational MakeRational(std::vector<CImiURational> fractions)
{
    CImiVarRational v(static_cast<i32>(fractions.size()), 0, 1);
    for (size_t i = 0; i < fractions.size(); ++i)
        v.SetRational(fractions[i], static_cast<i32>(i));
    return v;
}

CImiVarSRational MakeSRational(std::vector<CImiSRational> fractions)
{
    CImiVarSRational v(static_cast<i32>(fractions.size()), 0, 1);
    for (size_t i = 0; i < fractions.size(); ++i)
        v.SetRational(fractions[i], static_cast<i32>(i));
    return v;
}

// A failed ToString is recorded as a test failure, but the text is still returned and the calling
// test goes on.
template <class T>
CString TextOf(const T& v)
{
    CString text;
    EXPECT_TRUE(v.ToString(text, 0));
    return text;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

} // namespace

TEST(CImiURational, ReducesByTheGreatestCommonDivisor)
{
    // 12/18 has the divisor 6 and becomes 2/3, and 0/5 has the divisor 5 and becomes 0/1. A zero
    // denominator is left alone: 3/0 does not become 1/0, and 0/0, whose divisor is 0, must not
    // lead to a division by zero. The last case needs the full unsigned range.
    const struct
    {
        CImiURational in, out;
    } cases[] = {
        {{4, 8}, {1, 2}}, {{0, 5}, {0, 1}}, {{3, 0}, {3, 0}}, {{0, 0}, {0, 0}},
        {{12, 18}, {2, 3}}, {{7, 7}, {1, 1}}, {{4294967295u, 4294967295u}, {1, 1}},
    };
    for (const auto& c : cases)
    {
        // Reduce() works in place, so it gets a copy and the failure message can still show the
        // input.
        CImiURational f = c.in;
        f.Reduce();
        EXPECT_EQ(f, c.out) << c.in.numerator << "/" << c.in.denominator;
    }
}

TEST(CImiSRational, ReducesOnMagnitudesKeepingEachSign)
{
    // The divisor comes from the magnitudes and both signs survive, so -4/-8 becomes -1/-2 and not
    // 1/2. The magnitude of -2147483648 does not fit an i32, which is why that value appears three
    // times. It is spelled -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const struct
    {
        CImiSRational in, out;
    } cases[] = {
        {{-6, 4}, {-3, 2}},
        {{3, -6}, {1, -2}},
        {{-4, -8}, {-1, -2}},
        {{-2147483647 - 1, 1}, {-2147483647 - 1, 1}},
        {{-2147483647 - 1, -2147483647 - 1}, {-1, -1}},
        {{-2147483647 - 1, 2}, {-1073741824, 1}},
        {{5, 0}, {5, 0}},
        {{0, -7}, {0, -1}},
    };
    for (const auto& c : cases)
    {
        CImiSRational f = c.in;
        f.Reduce();
        EXPECT_EQ(f, c.out) << c.in.numerator << "/" << c.in.denominator;
    }
}

TEST(CImiRationalConversions, QuotientsAsFloatingPoint)
{
    // 0/0 counts as 0 and not as NaN, while another numerator over zero gives an infinity with the
    // numerator's sign.
    EXPECT_EQ(CImiURational(0, 0).ToDouble(), 0.0);
    EXPECT_EQ(CImiURational(1, 0).ToDouble(), std::numeric_limits<double>::infinity());
    // Quarters are exact in binary, so comparing for strict equality is justified here.
    EXPECT_EQ(CImiURational(1, 4).ToFloat(), 0.25f);
    EXPECT_EQ(CImiSRational(-1, 0).ToDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(CImiSRational(-1, 4).ToDouble(), -0.25);
    EXPECT_EQ(CImiSRational(1, -4).ToFloat(), -0.25f);
    EXPECT_EQ(CImiSRational(0, 0).ToFloat(), 0.0f);
}

TEST(CImiRationalConversions, FromFloatScalesByTensAndReduces)
{
    EXPECT_EQ(URationalFromFloat(0.25f), CImiURational(1, 4));
    EXPECT_EQ(URationalFromFloat(2.0f), CImiURational(2, 1));
    // The float nearest to 0.3 is not exactly 3/10, so scaling by ten has to stop at a nearly
    // whole number. Waiting for an exact one would give a far larger denominator.
    EXPECT_EQ(URationalFromFloat(0.3f), CImiURational(3, 10));
    EXPECT_EQ(URationalFromFloat(0.0f), CImiURational(0, 1));
    // One step of ten gives 28/10, which reduces to 14/5.
    EXPECT_EQ(URationalFromFloat(2.8f), CImiURational(14, 5));
    EXPECT_EQ(CImiSRational::FromFloat(-0.5f), CImiSRational(-1, 2));
    EXPECT_EQ(CImiSRational::FromFloat(1.25f), CImiSRational(5, 4));
}

TEST(CImiRationalConversions, FromFloatEndsAndStaysInRangeForExtremeInput)
{
    // The list covers values too small to show up, values that fit u32 but not i32 (3e9), values
    // beyond both, and non-finite input. Scaling by tens until the number is whole could run on or
    // overflow for many of these.
    const float extremes[] = {1e-30f, -1e-30f, 1e-7f, 3e9f, 5e9f, 1e30f, -1e30f, 3.4e38f, -3.4e38f,
                              kInf, -kInf, kNaN, std::numeric_limits<float>::denorm_min()};
    for (float value : extremes)
    {
        SCOPED_TRACE(value);
        const CImiURational u = URationalFromFloat(value);
        EXPECT_LE(u.denominator, 1000000000u);
        const CImiSRational s = CImiSRational::FromFloat(value);
        EXPECT_LE(s.denominator, 1000000000);
        // Zero is allowed as a denominator because infinities come back as 1/0 or -1/0.
        EXPECT_GE(s.denominator, 0);
        // Negative input has no unsigned counterpart, so for it just the bound on the denominator
        // is checked.
        if (std::isfinite(value) && value >= 0)
        {
            // Near the value (below the whole threshold 1e-6 it is 0), not the low bits of a huge number.
            const double expected = std::min<double>(value, 4294967295.0);
            // The tolerance is relative for large numbers and absolute for small ones. 1e-30 may
            // become 0, while 3e9 may be off by about 3000, which leaves room for float precision.
            EXPECT_NEAR(u.ToDouble(), expected, expected * 1e-6 + 1e-6);
        }
        if (std::isfinite(value))
        {
            // Out-of-range input is expected to stop at the nearest limit, so -1e30 is measured
            // against -2147483648.
            const double expected = std::clamp<double>(value, -2147483648.0, 2147483647.0);
            EXPECT_NEAR(s.ToDouble(), expected, std::fabs(expected) * 1e-6 + 1e-6);
        }
    }
    // An infinity stays infinite as 1/0, whereas the finite 1e30 saturates at the largest
    // numerator over 1. NaN becomes 0/1.
    EXPECT_EQ(URationalFromFloat(kInf), CImiURational(1, 0));
    EXPECT_EQ(URationalFromFloat(kNaN), CImiURational(0, 1));
    EXPECT_EQ(URationalFromFloat(1e30f), CImiURational(4294967295u, 1));
    EXPECT_EQ(CImiSRational::FromFloat(-kInf), CImiSRational(-1, 0));
    EXPECT_EQ(CImiSRational::FromFloat(kNaN), CImiSRational(0, 1));
    EXPECT_EQ(CImiSRational::FromFloat(-1e30f), CImiSRational(-2147483647 - 1, 1));
    EXPECT_EQ(URationalFromFloat(1e-30f), CImiURational(0, 1));
}

TEST(CImiRationalConversions, FromDoubleRoundsHalfDownWithoutReducing)
{
    // The second argument is the number of decimal digits, which fixes the denominator. 0.25 * 10
    // = 2.5 lies halfway and goes down to 2, while 2.6 goes to 3.
    EXPECT_EQ(URationalFromDouble(0.25, 1), CImiURational(2, 10));
    EXPECT_EQ(URationalFromDouble(0.26, 1), CImiURational(3, 10));
    EXPECT_EQ(URationalFromDouble(48.5, 0), CImiURational(48, 1));
    // 24300/1000 stays unreduced, so the denominator still tells how many digits were asked for.
    EXPECT_EQ(URationalFromDouble(24.3, 3), CImiURational(24300, 1000));
    EXPECT_EQ(URationalFromDouble(123.456, 2), CImiURational(12346, 100));
    // A negative digit count acts like 0 and gives the denominator 1.
    EXPECT_EQ(URationalFromDouble(5, -3), CImiURational(5, 1));
}

TEST(CImiRationalConversions, FromDoubleStaysInRange)
{
    // Twelve digits would need a denominator of 10^12, which exceeds 32 bits. It is held at 10^9,
    // and 1.5 then gives 1500000000 over that.
    EXPECT_EQ(URationalFromDouble(1.5, 12), CImiURational(1500000000, 1000000000));
    EXPECT_EQ(URationalFromDouble(1e20, 2), CImiURational(4294967295u, 100));
    // Unlike the conversion from float, infinity saturates the numerator here and keeps the
    // requested denominator. NaN gives 0 over it.
    EXPECT_EQ(URationalFromDouble(std::numeric_limits<double>::infinity(), 1), CImiURational(4294967295u, 10));
    EXPECT_EQ(URationalFromDouble(std::nan(""), 3), CImiURational(0, 1000));
    EXPECT_EQ(URationalFromDouble(42949672.95, 2), CImiURational(4294967295u, 100));
    // Scaled by 100 this is 4294967295.6. Rounding up would pass the largest u32 by one and wrap
    // to 0, so the result has to stay at the limit.
    EXPECT_EQ(URationalFromDouble(42949672.956, 2), CImiURational(4294967295u, 100));
}

TEST(CImiVarRational, ShowsReducedCopiesAndKeepsTheStoredFractions)
{
    const CImiVarRational v = MakeRational({{0, 5}, {4, 8}, {3, 0}});
    // The text reduces each fraction on a copy and writes <infinite> for 3/0. The next check shows
    // that 0/5 and 4/8 are still stored as given.
    EXPECT_EQ(TextOf(v), "0/1 1/2 <infinite>");
    EXPECT_EQ(ElementsOf(v), (std::vector<CImiURational>{{0, 5}, {4, 8}, {3, 0}}));
    EXPECT_EQ(TextOf(MakeSRational({{-6, 4}})), "-3/2");
    EXPECT_EQ(TextOf(MakeSRational({{-2147483647 - 1, 1}})), "-2147483648/1");
    EXPECT_EQ(TextOf(MakeSRational({{3, -6}})), "1/-2");
    // A value without elements has no text: ToString returns false and leaves the caller's string
    // as it was.
    CString text("kept");
    EXPECT_FALSE(CImiVarRational().ToString(text, 0));
    EXPECT_EQ(text, "kept");
}

TEST(CImiVarRational, CompareByQuotientOfTheSameClassOnly)
{
    EXPECT_EQ(MakeRational({{1, 2}}).Compare(MakeRational({{2, 4}})), 0);
    EXPECT_EQ(MakeRational({{1, 3}}).Compare(MakeRational({{1, 2}})), -1);
    EXPECT_EQ(MakeRational({{1, 2}}).Compare(MakeRational({{1, 3}})), 1);
    // Another class gives 1 whichever side it is on, so this Compare is not an ordering across
    // classes and cannot drive a sort of mixed values.
    EXPECT_EQ(MakeRational({{1, 2}}).Compare(MakeSRational({{1, 2}})), 1);
    EXPECT_EQ(MakeSRational({{1, 2}}).Compare(MakeRational({{1, 2}})), 1);
    EXPECT_EQ(MakeSRational({{-1, 2}}).Compare(MakeSRational({{1, 2}})), -1);
    EXPECT_EQ(MakeRational({{1, 2}}).Compare(CImiVarLong(1, 0)), 1);
    // Two infinite quotients do not compare equal here: 1/0 against 2/0 gives 1.
    EXPECT_EQ(MakeRational({{1, 0}}).Compare(MakeRational({{2, 0}})), 1);
    EXPECT_EQ(CImiVarRational().Compare(MakeRational({{1, 2}})), -1);
    EXPECT_EQ(CImiVarRational().Compare(CImiVarRational()), 0);
}

TEST(CImiVarRational, RawFormInBothByteOrders)
{
    const BYTE big[] = {0, 0, 0, 1, 0, 0, 0, 2};
    CImiVarRational v;
    // The last argument is the byte order, 2 for big-endian and 1 for little-endian. Reading in
    // one and writing in the other shows that the stored numbers do not depend on the order they
    // came in.
    ASSERT_TRUE(v.ReadRaw(big, 8, 1, 2));
    EXPECT_EQ(ElementsOf(v), (std::vector<CImiURational>{{1, 2}}));
    BYTE out[8] = {};
    ASSERT_TRUE(v.WriteRaw(out, 8, 1));
    EXPECT_EQ(std::vector<BYTE>(out, out + 8), (std::vector<BYTE>{1, 0, 0, 0, 2, 0, 0, 0}));
    const BYTE negative[] = {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0};
    CImiVarSRational s;
    ASSERT_TRUE(s.ReadRaw(negative, 8, 1, 1));
    EXPECT_EQ(ElementsOf(s), (std::vector<CImiSRational>{{-1, 2}}));
    // One fraction takes 8 bytes. A short buffer, a null pointer and a negative count are each
    // refused, and the check below finds the earlier -1/2 still in place.
    EXPECT_FALSE(s.ReadRaw(negative, 7, 1, 1));
    EXPECT_FALSE(s.ReadRaw(nullptr, 8, 1, 1));
    EXPECT_FALSE(s.ReadRaw(negative, 8, -1, 1));
    EXPECT_EQ(ElementsOf(s), (std::vector<CImiSRational>{{-1, 2}}));
    EXPECT_FALSE(s.WriteRaw(out, 7, 1));
    // The integer accessors refuse a fraction instead of converting it.
    EXPECT_FALSE(s.GetULong(nullptr, 0));
    EXPECT_FALSE(s.SetULong(1, 0));
}

TEST(CImiVarRational, ParsesFractionTokensAsTyped)
{
    CImiVarRational v;
    ASSERT_TRUE(v.FromString("1/2", 0));
    EXPECT_EQ(ElementsOf(v), (std::vector<CImiURational>{{1, 2}}));
    ASSERT_TRUE(v.FromString("4/8, 5/0", 0));
    EXPECT_EQ(ElementsOf(v), (std::vector<CImiURational>{{4, 8}, {5, 0}}));
    // One bad token rejects the whole text, as in "1/2 3", and a blank inside a fraction splits it
    // into two bad tokens. 4294967296 is one past the u32 range. "<infinite>" is what ToString
    // writes for a zero denominator, so that text does not parse back.
    for (const char* bad : {"3", "1/", "/2", "-1/2", "1/-2", "4294967296/1", "x/y", "", "<infinite>", "1 /2", "1/2 3", "1/2x", "3/4/5"})
    {
        SCOPED_TRACE(bad);
        CImiVarRational kept = MakeRational({{7, 9}});
        EXPECT_FALSE(kept.FromString(bad, 0));
        EXPECT_EQ(ElementsOf(kept), (std::vector<CImiURational>{{7, 9}}));
    }
    // A value created with three 0/1 elements must keep all three after a failed parse, and not be
    // emptied or cut short.
    CImiVarRational withMinimum(3, 0, 1);
    EXPECT_FALSE(withMinimum.FromString("nothing", 0));
    EXPECT_EQ(ElementsOf(withMinimum), (std::vector<CImiURational>{{0, 1}, {0, 1}, {0, 1}}));
}

TEST(CImiVarSRational, ParsesSignedFractionsInEachBase)
{
    CImiVarSRational v;
    // Each number picks its base by prefix: 0x10 is 16 and -010 is octal, so -8. The last pair
    // uses both ends of the i32 range.
    ASSERT_TRUE(v.FromString("-1/3 0x10/-010 2147483647/-2147483648", 0));
    EXPECT_EQ(ElementsOf(v),
              (std::vector<CImiSRational>{{-1, 3}, {16, -8}, {2147483647, -2147483647 - 1}}));
    CImiVarSRational kept = MakeSRational({{1, 1}});
    EXPECT_FALSE(kept.FromString("2147483648/1", 0));
    EXPECT_EQ(ElementsOf(kept), (std::vector<CImiSRational>{{1, 1}}));
}

TEST(CImiVarRational, CloneAndCopyToGiveIndependentCopies)
{
    CImiVarRational original = MakeRational({{1, 2}});
    // The target has another count and other numbers but the same class, so CopyTo should fill
    // this object and not replace it. Comparing the pointer before and after proves that.
    CImiPtr<CImiVar> target(new CImiVarRational(2, 3, 4));
    CImiVar* before = target.Get();
    original.CopyTo(target);
    ASSERT_EQ(target.Get(), before);
    // Changing the copy and then reading the original shows that they share no storage.
    static_cast<CImiVarRational*>(target.Get())->SetRational({9, 9}, 0);
    EXPECT_EQ(ElementsOf(original), (std::vector<CImiURational>{{1, 2}}));
    CImiPtr<CImiVar> clone = original.Clone();
    ASSERT_TRUE(clone->IsA(&CImiVarRational::ClassInfo));
    EXPECT_EQ(ElementsOf(*static_cast<CImiVarRational*>(clone.Get())), (std::vector<CImiURational>{{1, 2}}));
    // An object of another class cannot take the fractions in place, so the pointer ends up on a
    // new object of the source's class.
    CImiPtr<CImiVar> wrongClass(new CImiVarSRational(1, 1, 1));
    original.CopyTo(wrongClass);
    EXPECT_TRUE(wrongClass->IsA(&CImiVarRational::ClassInfo));
}
