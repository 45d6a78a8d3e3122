/*
 * Checks how ReadInteger, ReadDouble and ScanC turn text into numbers. The two readers move the
 * caller's cursor past what they consumed and put failure in the return value, with the cursor
 * left where it was. The integer rows share one table and one loop.
 */
#include "CFormat.h"

#include <gtest/gtest.h>

namespace {

struct IntegerCase
{
    const char* text;
    IntegerSyntax syntax;
    // Zero sets no limit, while 2 makes "1234" stop after 12.
    int width;
    bool parses;
    // Negative input is expected in two's complement, so "-3" gives 0xFFFFFFFD. Rows that do not
    // parse have this field and the next ignored.
    uint32_t value;
    // Skipped leading blanks count too: "  12abc" gives 4, two blanks and two digits.
    int consumed;
};

constexpr IntegerCase kIntegerCases[] = {
    {"", IntegerSyntax::Decimal, 0, false, 0, 0},
    {"   ", IntegerSyntax::Decimal, 0, false, 0, 0},
    {"abc", IntegerSyntax::Decimal, 0, false, 0, 0},
    {"-", IntegerSyntax::Decimal, 0, false, 0, 0},
    {"0", IntegerSyntax::Decimal, 0, true, 0, 1},
    {"  12abc", IntegerSyntax::Decimal, 0, true, 12, 4},
    {"-1", IntegerSyntax::Decimal, 0, true, 0xFFFFFFFFu, 2},
    {"+7", IntegerSyntax::Decimal, 0, true, 7, 2},
    {"4294967295", IntegerSyntax::Decimal, 0, true, 4294967295u, 10},
    {"4294967296", IntegerSyntax::Decimal, 0, true, 0, 10},                  // wraps, defined
    {"99999999999999999999999", IntegerSyntax::Decimal, 0, true, 4135583743u, 23},
    {"0x1F", IntegerSyntax::Decimal, 0, true, 0, 1},
    {"0x1F", IntegerSyntax::Auto, 0, true, 31, 4},
    {"010", IntegerSyntax::Auto, 0, true, 8, 3},
    {"08", IntegerSyntax::Auto, 0, true, 0, 1},
    {"-3", IntegerSyntax::Auto, 0, true, 0xFFFFFFFDu, 2},
    {"0x", IntegerSyntax::Auto, 0, true, 0, 1},
    {"10f", IntegerSyntax::Hex, 0, true, 0x10F, 3},
    {"0x10fz", IntegerSyntax::Hex, 0, true, 0x10F, 5},
    {"1234", IntegerSyntax::Decimal, 2, true, 12, 2},
    {" 5:", IntegerSyntax::Decimal, 2, true, 5, 2},
};

} // namespace

TEST(ReadInteger, ReadsAsScanfWithDefinedOverflow)
{
    for (const IntegerCase& c : kIntegerCases)
    {
        SCOPED_TRACE(c.text);
        const char* cursor = c.text;
        // A marker that no row expects, so a failed read that still wrote to value would show.
        uint32_t value = 0xDEADBEEF;
        EXPECT_EQ(ReadInteger(cursor, c.syntax, value, c.width), c.parses);
        if (c.parses)
        {
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(cursor - c.text, c.consumed);
        }
        else
        {
            EXPECT_EQ(value, 0xDEADBEEF);
            EXPECT_EQ(cursor, c.text);
        }
    }
}

TEST(ReadDouble, ReadsInTheCLocaleAndLeavesTheCursorOnFailure)
{
    // The comma has to end the number, leaving ",rest" for the caller.
    const char* text = "24.5,rest";
    double value = 0;
    ASSERT_TRUE(ReadDouble(text, value));
    EXPECT_DOUBLE_EQ(value, 24.5);
    EXPECT_STREQ(text, ",rest");

    const char* bad = "x1";
    EXPECT_FALSE(ReadDouble(bad, value));
    EXPECT_STREQ(bad, "x1");
}

TEST(ScanC, ReadsFloatsWithADecimalPoint)
{
    double a = 0, b = 0;
    EXPECT_EQ(ScanC("1.5 2.25", "%lf %lf", &a, &b), 2);
    EXPECT_DOUBLE_EQ(a, 1.5);
    EXPECT_DOUBLE_EQ(b, 2.25);
}
