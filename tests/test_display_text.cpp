#include "DisplayText.h"

#include <gtest/gtest.h>

TEST(DisplayText, KeepsUtf8AndReadsOtherBytesAsCp1252)
{
    struct Case
    {
        std::string bytes;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"", L""},
        {"plain.jpg", L"plain.jpg"},
        {"caf\xC3\xA9.jpg", L"caf\u00E9.jpg"},
        {"caf\xE9.jpg", L"caf\u00E9.jpg"},
        {"\x80 \x9F \xFF", L"\u20AC \u0178 \u00FF"},
        // Valid sequences stay valid next to stray bytes.
        {"\xC3\xA9\xE9\xE2\x82\xAC", L"\u00E9\u00E9\u20AC"},
        // A sequence cut short is read byte by byte.
        {"a\xE2\x82", L"a\u00E2\u201A"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const wxString shown = ToDisplayText(CString(c.bytes.data(), static_cast<int>(c.bytes.size())));
        EXPECT_EQ(shown, wxString(c.shown));
        EXPECT_EQ(shown.Find(wxUniChar(0xFFFD)), wxNOT_FOUND);
    }
}
