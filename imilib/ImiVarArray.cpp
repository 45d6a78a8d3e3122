/*
 * Cuts list text into tokens and reads bounded integers from text. SplitTokens yields no empty
 * tokens. ReadBoundedInteger moves the caller's cursor and sets the result only on success, so
 * after a failure the caller still stands at the start of the number.
 */
#include "ImiVarArray.h"

#include "CFormat.h"

#include <cstring>

namespace {

// Numbers longer than this are out of every element's range.
constexpr u64 kOverflowLimit = u64{1} << 40;

} // namespace

std::vector<std::string> SplitTokens(const CString& text, const char* separators)
{
    std::vector<std::string> tokens;
    const std::string& s = text.Str();
    size_t i = 0;
    while (i < s.size())
    {
        // strchr would match a NUL against the end of separators, so NUL is tested first and stays
        // part of a token.
        while (i < s.size() && s[i] != '\0' && strchr(separators, s[i]))
            ++i;
        const size_t start = i;
        while (i < s.size() && (s[i] == '\0' || !strchr(separators, s[i])))
            ++i;
        if (i > start)
            tokens.emplace_back(s, start, i - start);
    }
    return tokens;
}

bool HasNul(const CString& text)
{
    return text.Str().find('\0') != std::string::npos;
}

bool ReadBoundedInteger(const char*& cursor, NumberSyntax syntax, i64 min, i64 max, i64& out)
{
    const char* p = cursor;
    SkipSpaces(p);
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        if (*p == '-' && syntax != NumberSyntax::Signed)
            return false;
        negative = *p == '-';
        ++p;
    }
    int base = syntax == NumberSyntax::Hex ? 16 : 10;
    // With Signed syntax "0x1F" gives 31 and "010" gives 8. For "0x" without a digit the read
    // takes the 0 and stops at the x.
    if (syntax != NumberSyntax::Unsigned && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && IsDigitOfBase(p[2], 16))
    {
        base = 16;
        p += 2;
    }
    else if (syntax == NumberSyntax::Signed && p[0] == '0')
        base = 8;

    const char* digits = p;
    u64 magnitude = 0;
    bool overflow = false;
    while (IsDigitOfBase(*p, base))
    {
        // Testing before the multiplication keeps magnitude below 2^44, so the u64 cannot wrap
        // however many digits follow.
        if (magnitude >= kOverflowLimit)
            overflow = true;
        else
            magnitude = magnitude * static_cast<u64>(base) + static_cast<u64>(HexDigitValue(*p));
        ++p;
    }
    if (p == digits || overflow)
        return false;
    const i64 value = negative ? -static_cast<i64>(magnitude) : static_cast<i64>(magnitude);
    if (value < min || value > max)
        return false;
    out = value;
    cursor = p;
    return true;
}
