/*
 * Pins down how CString treats the edges of its input: embedded NULs, null pointers, indexes out
 * of range, empty patterns and bytes outside ASCII. Each test works on its own strings; only the
 * locale test touches process-wide state, and it puts that back.
 */
#include "CString.h"

#include <clocale>
#include <gtest/gtest.h>

TEST(CString, HoldsEmbeddedNulBytes)
{
    const CString text("ab\0cd", 5);
    EXPECT_EQ(text.GetLength(), 5);
    EXPECT_EQ(text.GetAt(2), '\0');
    EXPECT_EQ(text.GetAt(5), '\0');  // the terminator
    EXPECT_EQ(text.Str(), std::string("ab\0cd", 5));
    EXPECT_NE(text, CString("ab"));
}

TEST(CString, NullPointerIsTheEmptyText)
{
    const CString text(static_cast<const char*>(nullptr));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text, "");
}

TEST(CString, FormatUsesTheCLocaleWhateverTheProcessLocale)
{
    const char* previous = setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text the pointer refers to.
    const std::string saved = previous ? previous : "C";
    // A locale with a decimal comma when one is installed; the result must not depend on it.
    setlocale(LC_NUMERIC, "de_DE.UTF-8");
    CString text;
    text.Format("%.2f mm", 24.5);
    setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "24.50 mm");
}

TEST(CString, FormatsLongTexts)
{
    CString text;
    text.Format("%s", std::string(1000, 'x').c_str());
    EXPECT_EQ(text.GetLength(), 1000);
    text.AppendFormat("%d", 42);
    EXPECT_EQ(text.Right(3), "x42");
}

TEST(CString, SubstringsClampOutOfRangeArguments)
{
    const CString text("Hello");
    EXPECT_EQ(text.Left(3), "Hel");
    EXPECT_EQ(text.Left(99), "Hello");
    EXPECT_EQ(text.Left(-1), "");
    EXPECT_EQ(text.Mid(3), "lo");
    EXPECT_EQ(text.Mid(9), "");
    EXPECT_EQ(text.Mid(1, 2), "el");
    // Only one character is left from index 4 of five, so the count of 99 is cut to 1.
    EXPECT_EQ(text.Mid(4, 99), "o");
    EXPECT_EQ(text.Right(2), "lo");
    EXPECT_EQ(text.Right(-5), "");
}

TEST(CString, FindAndReplace)
{
    CString text("a.b.c");
    EXPECT_EQ(text.Find('.'), 1);
    EXPECT_EQ(text.Find('.', 2), 3);
    EXPECT_EQ(text.Find('.', 99), -1);
    EXPECT_EQ(text.ReverseFind('.'), 3);
    EXPECT_EQ(text.Find("b.c"), 2);
    // The inserted dots are not searched again, otherwise the replacement would never end.
    EXPECT_EQ(text.Replace(".", ".."), 2);
    EXPECT_EQ(text, "a..b..c");
    // An empty pattern matches nothing, so the text stays as it is.
    EXPECT_EQ(text.Replace("", "x"), 0);
}

TEST(CString, CaseAndTrimmingAreAsciiOnly)
{
    CString text(" \tCaf\xC3\xA9 ");
    text.Trim();
    EXPECT_EQ(text, "Caf\xC3\xA9");
    // The two bytes of the accented letter are left alone, so the UTF-8 text stays valid.
    text.MakeUpper();
    EXPECT_EQ(text, "CAF\xC3\xA9");
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
}
