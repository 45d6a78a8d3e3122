/*
 * Runs the C library's number formatting and parsing under a fixed locale. The printf and scanf
 * wrappers switch the calling thread with CLocaleScope for the length of the call, while
 * ReadDouble hands the same locale object straight to strtod_l. ReadInteger does its own digit
 * loop in unsigned arithmetic. The readers work on a local pointer and move the caller's cursor
 * once a number has been found.
 */
#include "CFormat.h"

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace {

locale_t CLocale()
{
    // Created on the first call and kept for the life of the process, since threads may have it
    // selected at any time.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Switches the calling thread to the C locale for its lifetime.
class CLocaleScope
{
public:
    CLocaleScope() : m_previous(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::string VFormatC(const char* format, va_list args)
{
    CLocaleScope scope;
    // Measuring uses up a va_list, so the first pass runs on a copy and args stays fresh for a
    // second pass.
    va_list copy;
    va_copy(copy, args);
    char small[256];
    const int needed = vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (needed < 0)
        return {};
    // A length of 255 still fits with its NUL; 256 needs the second pass into a buffer of 257.
    if (static_cast<size_t>(needed) < sizeof small)
        return std::string(small, static_cast<size_t>(needed));
    std::vector<char> large(static_cast<size_t>(needed) + 1);
    vsnprintf(large.data(), large.size(), format, args);
    return std::string(large.data(), static_cast<size_t>(needed));
}

std::string FormatC(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = VFormatC(format, args);
    va_end(args);
    return text;
}

int ScanC(const char* text, const char* format, ...)
{
    CLocaleScope scope;
    va_list args;
    va_start(args, format);
    const int fields = vsscanf(text, format, args);
    va_end(args);
    return fields;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void SkipSpaces(const char*& cursor)
{
    while (IsSpace(*cursor))
        ++cursor;
}

bool ReadInteger(const char*& cursor, IntegerSyntax syntax, uint32_t& out, int maxWidth)
{
    const char* p = cursor;
    SkipSpaces(p);
    const char* const limit = maxWidth > 0 ? p + maxWidth : nullptr;
    auto available = [&](const char* q) { return *q != '\0' && (limit == nullptr || q < limit); };

    bool negative = false;
    if (available(p) && (*p == '+' || *p == '-'))
    {
        negative = *p == '-';
        ++p;
    }

    int base = 10;
    const char* digits = p;
    // For "0x1F" the digits start at p + 2. For "0x" alone base stays 10, the "0" is read and the
    // cursor stops at the 'x'.
    if (syntax != IntegerSyntax::Decimal && available(p) && *p == '0' && available(p + 1) &&
        (p[1] == 'x' || p[1] == 'X'))
    {
        // "0x" without a hexadecimal digit reads as the number 0, as glibc does.
        if (available(p + 2) && IsDigitOfBase(p[2], 16))
        {
            base = 16;
            digits = p + 2;
        }
    }
    else if (syntax == IntegerSyntax::Hex)
        base = 16;
    else if (syntax == IntegerSyntax::Auto && available(p) && *p == '0')
        base = 8;

    uint32_t value = 0;
    const char* q = digits;
    while (available(q) && IsDigitOfBase(*q, base))
    {
        // Unsigned wrap-around drops the high bits: 4294967297 gives 1.
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(HexDigitValue(*q));
        ++q;
    }
    if (q == digits)
        return false;
    // Subtracting from 0u gives two's complement without signed overflow: "-1" gives 0xFFFFFFFF.
    out = negative ? 0u - value : value;
    cursor = q;
    return true;
}

bool ReadDouble(const char*& cursor, double& out)
{
    char* end = nullptr;
    const double value = strtod_l(cursor, &end, CLocale());
    if (end == cursor)
        return false;
    out = value;
    cursor = end;
    return true;
}
