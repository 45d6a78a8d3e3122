#pragma once
// The text forms shared by the array values (integers, bytes, fractions) and
// the number readers behind their parsing. Internal to the library.
#include "CString.h"
#include "WinTypes.h"

#include <algorithm>
#include <string>
#include <vector>

// Separators of the array parse form.
constexpr const char* kArraySeparators = " ,\t\n";

// The tokens of text between runs of separator characters, like strtok.
std::vector<std::string> SplitTokens(const CString& text, const char* separators);

// True when the text holds a NUL byte; number texts with one are refused.
bool HasNul(const CString& text);

enum class NumberSyntax
{
    Unsigned,  // %u: '+' and decimal digits
    Signed,    // %i: a sign, then 0x hexadecimal, 0 octal or decimal
    Hex,       // %x: '+', an optional 0x and hexadecimal digits
};

// Reads an integer at cursor as the scanf conversion of syntax does (white space
// first, then the longest number), but refuses a '-' where the syntax has no
// sign and any number outside [min, max]. On success the cursor moves past it;
// on failure neither cursor nor out changes.
bool ReadBoundedInteger(const char*& cursor, NumberSyntax syntax, i64 min, i64 max, i64& out);

// The array text form: elements 0 to n - 1 (n = count, or maxItems when smaller
// and above 0), a blank after each but the value's last, and " ..." when cut.
// appendElement(out, index) appends one element.
template <typename AppendElement>
void FormatArrayText(CString& out, i32 count, i32 maxItems, AppendElement appendElement)
{
    out.Empty();
    const i32 n = maxItems <= 0 ? count : std::min(maxItems, count);
    for (i32 i = 0; i < n; ++i)
    {
        appendElement(out, i);
        if (i < count - 1)
            out += ' ';
    }
    if (n < count)
        out += " ...";
}

// The array parse form: parseToken(token, index) for the tokens in order; it
// consumes its whole token or fails. The result is the number of tokens, or 0
// when one does not parse or more than maxItems (when above 0) are given: a parse
// that stops early would report a value the text does not hold.
template <typename ParseToken>
i32 ParseArrayTokens(const CString& text, i32 maxItems, ParseToken parseToken)
{
    const std::vector<std::string> tokens = SplitTokens(text, kArraySeparators);
    if (maxItems > 0 && tokens.size() > static_cast<size_t>(maxItems))
        return 0;
    i32 parsed = 0;
    for (const std::string& token : tokens)
    {
        if (!parseToken(token, parsed))
            return 0;
        ++parsed;
    }
    return parsed;
}
