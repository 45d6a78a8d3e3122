#pragma once
// Number formatting and scanning that always run in the C locale, whatever the
// user's locale (GTK sets it), and integer readers whose overflow is defined.
#include <cstdarg>
#include <cstdint>
#include <string>

std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormatC(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// vsscanf in the C locale. Only for conversions without integer overflow
// traps (%lf, %c, %s with widths); integers go through ReadInteger.
int ScanC(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

// How ReadInteger reads its digits, after the conversions of scanf.
enum class IntegerSyntax
{
    Decimal,  // %d and %u: optional sign, decimal digits
    Auto,     // %i: optional sign, then 0x hexadecimal, 0 octal or decimal
    Hex,      // %x: optional sign, optional 0x, hexadecimal digits
};

// Reads one integer at cursor as scanf would (leading white space skipped),
// keeping the low 32 bits of the exact value, negated for a '-' sign. maxWidth
// limits the characters read after white space (0: no limit). On success the
// cursor moves past the number; on failure neither cursor nor out changes.
bool ReadInteger(const char*& cursor, IntegerSyntax syntax, uint32_t& out, int maxWidth = 0);

// Reads a floating-point number as %lf does in the C locale.
bool ReadDouble(const char*& cursor, double& out);

// Skips white space as a blank in a scanf format does.
void SkipSpaces(const char*& cursor);

// The value of a hexadecimal digit of either case, -1 for any other character.
int HexDigitValue(char c);

// Whether c is a digit of the base (2 to 16).
inline bool IsDigitOfBase(char c, int base)
{
    const int value = HexDigitValue(c);
    return value >= 0 && value < base;
}
