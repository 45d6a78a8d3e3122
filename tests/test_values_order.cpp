/*
 * Checks the order that CompareValuesForSort gives to values of different classes, including
 * nulls, empty values, zero denominators and invalid dates. Small factories wrap each value in an
 * owning pointer to the base class, so that one vector can hold them all. The first test checks
 * pairs and triples of a fixed mixed list against the laws of a strict weak order, the second
 * sorts shuffled copies of that list, and the third pins which of two chosen values comes first.
 * The tests look at the sign of the result and not at its size.
 */
#include "ImiVarDateTime.h"
#include "ImiVarGpsCoord.h"
#include "ImiVarInteger.h"
#include "ImiVarOrder.h"
#include "ImiVarRational.h"
#include "ImiVarText.h"
#include "ImiVarXmp.h"

#include <algorithm>
#include <exiv2/value.hpp>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Gives 1 - 0 = 1 for 7, 0 - 1 = -1 for -7 and 0 for 0. Results of any size become comparable this
// way, and the negation in the symmetry check cannot overflow as it would for the smallest i32.
int Sign(i32 v)
{
    return (v > 0) - (v < 0);
}

// One element holding n/d as given, so Rational(1, 2) and Rational(2, 4) differ in storage and can
// test comparison by quotient.
CImiPtr<CImiVar> Rational(u32 n, u32 d)
{
    return CImiPtr<CImiVar>(new CImiVarRational(1, n, d));
}

CImiPtr<CImiVar> SRational(i32 n, i32 d)
{
    return CImiPtr<CImiVar>(new CImiVarSRational(1, n, d));
}

// Sets indexes 0 to 2 as whole numbers over 1, so Gps(10, 0, 1) holds 10/1, 0/1 and 1/1.
CImiPtr<CImiVar> Gps(u32 d, u32 m, u32 s)
{
    auto* v = new CImiVarExifGpsCoord(0, 1);
    v->SetRational(CImiURational(d, 1), 0);
    v->SetRational(CImiURational(m, 1), 1);
    v->SetRational(CImiURational(s, 1), 2);
    return CImiPtr<CImiVar>(v);
}

CImiPtr<CImiVar> Exif(i32 y, i32 mo, i32 d)
{
    auto* v = new CImiVarExifDateTime;
    v->SetDateTime(COleDateTime(y, mo, d, 0, 0, 0));
    return CImiPtr<CImiVar>(v);
}

// The same class as Exif() makes, but holding a shift of whole days with its mode character
// instead of a date. Both forms have to find a place in one order.
CImiPtr<CImiVar> ExifShift(char mode, i32 days)
{
    auto* v = new CImiVarExifDateTime;
    v->SetShift(mode, COleDateTimeSpan(days, 0, 0, 0));
    return CImiPtr<CImiVar>(v);
}

CImiPtr<CImiVar> Sys(const COleDateTime& dt)
{
    return CImiPtr<CImiVar>(new CImiVarSysDateTime(dt));
}

CImiPtr<CImiVar> IptcTime(i32 h)
{
    auto* v = new CImiVarIptcTime;
    v->SetTime(h, 0, 0);
    return CImiPtr<CImiVar>(v);
}

CImiPtr<CImiVar> IptcDate(i32 y)
{
    auto* v = new CImiVarIptcDate;
    v->SetDate(y, 1, 1);
    return CImiPtr<CImiVar>(v);
}

CImiPtr<CImiVar> Comment(const char* text)
{
    auto* v = new CImiVarExifComment;
    v->SetText(text);
    return CImiPtr<CImiVar>(v);
}

// For an XMP array, Exiv2's read appends one item per call, so the loop keeps the order of the
// arguments. With no items the bag stays empty and the result is an empty list. The bag is
// destroyed on return, after the value has been filled from it.
CImiPtr<CImiVar> List(std::initializer_list<const char*> items)
{
    Exiv2::Value::AutoPtr bag = Exiv2::Value::create(Exiv2::xmpBag);
    for (const char* item : items)
        bag->read(item);
    auto* v = new CImiVarXmpArray;
    v->ReadValue(*bag);
    return CImiPtr<CImiVar>(v);
}

// Values of every class, with the edge cases that break Compare as an order.
std::vector<CImiPtr<CImiVar>> MixedValues()
{
    // A default COleDateTime counts as valid, so the status has to be set by hand to get an
    // invalid date.
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // Built on the stack because it needs a second step after construction. Clone() below supplies
    // the heap object that the list's pointer can own.
    CImiVarLong twoElements(2, 5);
    twoElements.SetAt(9, 1);
    // Neighbours are chosen to collide: the number 5 in several integer classes, 1/2 beside 2/4
    // and a signed 1/2, and "abc" beside "ABC". Without such ties, the transitivity of equivalence
    // would hardly be tested. The two nulls are counted on by the sorting test, which expects them
    // in the first two places.
    return {
        nullptr,
        nullptr,
        CImiPtr<CImiVar>(new CImiVarLong),
        CImiPtr<CImiVar>(new CImiVarLong(1, 3)),
        CImiPtr<CImiVar>(new CImiVarLong(1, 4000000000u)),
        twoElements.Clone(),
        CImiPtr<CImiVar>(new CImiVarLong(1, 5)),
        CImiPtr<CImiVar>(new CImiVarShort(1, 5)),
        CImiPtr<CImiVar>(new CImiVarByte(1, 5)),
        CImiPtr<CImiVar>(new CImiVarUndefined(1, 200)),
        CImiPtr<CImiVar>(new CImiVarSLong(1, -1)),
        CImiPtr<CImiVar>(new CImiVarSLong(1, 5)),
        CImiPtr<CImiVar>(new CImiVarSLong),
        CImiPtr<CImiVar>(new CImiVarSShort(1, -2)),
        CImiPtr<CImiVar>(new CImiVarSByte(1, -128)),
        Rational(1, 2),
        Rational(2, 4),
        Rational(1, 3),
        Rational(1, 0),
        Rational(0, 0),
        Rational(7, 0),
        SRational(-1, 2),
        SRational(1, 2),
        SRational(-1, 0),
        CImiPtr<CImiVar>(new CImiVarRational),
        Gps(10, 0, 0),
        Gps(20, 0, 0),
        CImiPtr<CImiVar>(new CImiVarExifGpsCoord),
        CImiPtr<CImiVar>(new CImiVarAscii("abc", 0)),
        CImiPtr<CImiVar>(new CImiVarAscii("ABC", 0)),
        CImiPtr<CImiVar>(new CImiVarAscii("abd", 0)),
        CImiPtr<CImiVar>(new CImiVarAscii),
        CImiPtr<CImiVar>(new CImiVarAscii("caf\xe9", 0)),
        CImiPtr<CImiVar>(new CImiVarXmpText("abc", 0)),
        Comment("ABD"),
        List({"a", "b"}),
        List({"a"}),
        List({"B"}),
        CImiPtr<CImiVar>(new CImiVarXmpArray),
        Exif(2010, 1, 1),
        Exif(2009, 1, 1),
        ExifShift('+', 1),
        ExifShift('-', 1),
        Sys(COleDateTime(2010, 1, 1, 0, 0, 0)),
        Sys(invalid),
        IptcDate(2011),
        IptcTime(5),
        CImiPtr<CImiVar>(new CImiVarIptcTime),
    };
}

} // namespace

// A comparison that breaks one of these laws makes std::sort undefined, so they are checked
// directly on pairs and triples and not just through a sorted result.
TEST(CompareValuesForSort, IsAStrictWeakOrderOverMixedValues)
{
    const std::vector<CImiPtr<CImiVar>> values = MixedValues();
    const size_t n = values.size();
    // Each pair is compared once and its sign kept. With 48 values that is 2304 comparisons, while
    // the triple loop below makes 110592 steps and just reads the table.
    std::vector<std::vector<int>> order(n, std::vector<int>(n));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            order[i][j] = Sign(CompareValuesForSort(values[i].Get(), values[j].Get()));
    for (size_t i = 0; i < n; ++i)
    {
        EXPECT_EQ(order[i][i], 0) << i;
        for (size_t j = 0; j < n; ++j)
        {
            // Swapping the arguments must flip the sign. ASSERT ends the test at the first
            // failure, since one bad rule could otherwise report thousands of triples.
            ASSERT_EQ(order[i][j], -order[j][i]) << i << " " << j;
            for (size_t k = 0; k < n; ++k)
            {
                // Less is transitive, and so is equivalence.
                if (order[i][j] < 0 && order[j][k] < 0)
                {
                    ASSERT_LT(order[i][k], 0) << i << " " << j << " " << k;
                }
                // Since 1/2 ties with 2/4, whatever ties with 2/4 must also tie with 1/2. A
                // comparison that treats unlike classes as equal would fail here.
                if (order[i][j] == 0 && order[j][k] == 0)
                {
                    ASSERT_EQ(order[i][k], 0) << i << " " << j << " " << k;
                }
            }
        }
    }
}

TEST(CompareValuesForSort, SortsMixedValuesWithStdSort)
{
    std::vector<CImiPtr<CImiVar>> values = MixedValues();
    // The fixed seed makes a failing shuffle repeatable with the same standard library. Each round
    // shuffles the result of the round before.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round)
    {
        std::shuffle(values.begin(), values.end(), random);
        // Get() hands raw pointers over, so the null entries reach the comparison as null and are
        // not dereferenced here.
        std::sort(values.begin(), values.end(), [](const CImiPtr<CImiVar>& a, const CImiPtr<CImiVar>& b) {
            return CompareValuesForSort(a.Get(), b.Get()) < 0;
        });
        // Checking neighbours is enough, because transitivity carries the order over longer
        // distances. Ties are allowed, so the test is "not greater".
        for (size_t i = 1; i < values.size(); ++i)
            ASSERT_LE(CompareValuesForSort(values[i - 1].Get(), values[i].Get()), 0);
        EXPECT_FALSE(values[0]);
        EXPECT_FALSE(values[1]);
    }
}

TEST(CompareValuesForSort, OrdersByValueWithinEachKind)
{
    // Both lambdas take the owning pointer by reference, so nullptr and temporaries convert to it
    // and live until the whole expression ends.
    const auto less = [](const CImiPtr<CImiVar>& a, const CImiPtr<CImiVar>& b) {
        return CompareValuesForSort(a.Get(), b.Get()) < 0;
    };
    const auto same = [](const CImiPtr<CImiVar>& a, const CImiPtr<CImiVar>& b) {
        return CompareValuesForSort(a.Get(), b.Get()) == 0;
    };
    EXPECT_TRUE(less(nullptr, CImiPtr<CImiVar>(new CImiVarLong)));
    EXPECT_TRUE(less(CImiPtr<CImiVar>(new CImiVarLong(1, 3)), CImiPtr<CImiVar>(new CImiVarShort(1, 5))));
    // The bits of -1 read as unsigned are 4294967295, which would put it after 0. The sign has to
    // be honoured across the two classes.
    EXPECT_TRUE(less(CImiPtr<CImiVar>(new CImiVarSLong(1, -1)), CImiPtr<CImiVar>(new CImiVarLong(1, 0))));
    EXPECT_TRUE(same(CImiPtr<CImiVar>(new CImiVarSLong(1, 5)), CImiPtr<CImiVar>(new CImiVarLong(1, 5))));
    // A signed short of a maker note sorts by its sign, not its bits.
    EXPECT_TRUE(less(CImiPtr<CImiVar>(new CImiVarSShort(1, -2)), CImiPtr<CImiVar>(new CImiVarShort(1, 0))));
    EXPECT_TRUE(less(CImiPtr<CImiVar>(new CImiVarSByte(1, -1)), CImiPtr<CImiVar>(new CImiVarSShort(1, 0))));
    // 4000000000 does not fit a signed 32-bit number. Cast to one it would be -294967296 and sort
    // before 5.
    EXPECT_TRUE(less(CImiPtr<CImiVar>(new CImiVarLong(1, 5)), CImiPtr<CImiVar>(new CImiVarLong(1, 4000000000u))));
    EXPECT_TRUE(less(Rational(1, 3), SRational(1, 2)));
    EXPECT_TRUE(less(SRational(-1, 2), Rational(0, 1)));
    EXPECT_TRUE(same(Rational(1, 2), Rational(2, 4)));
    // A nonzero numerator over zero counts as infinite and comes after finite quotients, here
    // 1000.
    EXPECT_TRUE(less(Rational(1000, 1), Rational(1, 0)));
    EXPECT_TRUE(less(Gps(10, 0, 0), Gps(10, 0, 1)));
    EXPECT_TRUE(same(CImiPtr<CImiVar>(new CImiVarAscii("abc", 0)), CImiPtr<CImiVar>(new CImiVarAscii("ABC", 0))));
    // Case is ignored between text classes too. By character code "ABD" would come first, as 'A'
    // is 65 and 'a' is 97.
    EXPECT_TRUE(less(CImiPtr<CImiVar>(new CImiVarAscii("abc", 0)), Comment("ABD")));
    // When one list is the beginning of the other, the shorter one comes first.
    EXPECT_TRUE(less(List({"a"}), List({"a", "b"})));
    EXPECT_TRUE(less(Exif(2009, 1, 1), Exif(2010, 1, 1)));
    EXPECT_TRUE(less(IptcTime(5), IptcTime(6)));
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // Year 100 is the earliest that COleDateTime can hold, so an invalid date has to sort before
    // the whole valid range.
    EXPECT_TRUE(less(Sys(invalid), Sys(COleDateTime(100, 1, 1, 0, 0, 0))));
    // Kinds come in a fixed order: integers, fractions, coordinates, texts, lists, dates.
    EXPECT_TRUE(less(CImiPtr<CImiVar>(new CImiVarLong(1, 4000000000u)), Rational(0, 1)));
    // These pairs set a large value of one kind against a zero, empty or early value of the next.
    // An infinite fraction still precedes the coordinate 0, so the kind decides before the value
    // is looked at.
    EXPECT_TRUE(less(Rational(1, 0), Gps(0, 0, 0)));
    EXPECT_TRUE(less(Gps(180, 0, 0), CImiPtr<CImiVar>(new CImiVarAscii)));
    EXPECT_TRUE(less(CImiPtr<CImiVar>(new CImiVarAscii("zzz", 0)), List({})));
    EXPECT_TRUE(less(List({"zzz"}), Exif(100, 1, 1)));
}
