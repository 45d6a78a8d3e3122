/*
 * Converts text between UTF-8, cp1252 and UTF-16. Input bytes are decoded one sequence at a time
 * by Utf8SequenceLength, and a byte that starts no valid sequence goes through the cp1252 table
 * instead. In the other direction ForEachCodePoint joins surrogate pairs and hands whole code
 * points to the encoder. Both converters build a local result and move it into out at the end.
 * ToValidUtf8 chains the two to repair mixed text.
 */
#include "CodePage.h"

#include <array>

namespace {

// cp1252's 0x80-0x9F; the five unassigned bytes map to the same code point, as Windows does.
constexpr std::array<char16_t, 32> kCp1252High{{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
}};

char16_t Cp1252ToUnicode(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? kCp1252High[byte - 0x80] : static_cast<char16_t>(byte);
}

// Sets out only when it returns true. U+0080 to U+009F are absent from the direct ranges because
// cp1252 uses those bytes for other characters: U+20AC is found at table index 0 and gives byte
// 0x80.
bool UnicodeToCp1252(char32_t code, char& out)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
    {
        out = static_cast<char>(code);
        return true;
    }
    for (size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == code)
        {
            out = static_cast<char>(0x80 + i);
            return true;
        }
    return false;
}

// Length of the valid UTF-8 sequence at p (at most avail bytes), 0 when invalid.
size_t Utf8SequenceLength(const unsigned char* p, size_t avail, char32_t& code)
{
    // Reads p[0] without looking at avail, so callers must have at least one byte left.
    const unsigned char b0 = p[0];
    if (b0 < 0x80)
    {
        code = b0;
        return 1;
    }
    size_t length;
    char32_t minimum;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; bytes
    // above 0xF4 would lead past U+10FFFF.
    if (b0 >= 0xC2 && b0 <= 0xDF)
    {
        length = 2;
        code = b0 & 0x1F;
        minimum = 0x80;
    }
    else if (b0 >= 0xE0 && b0 <= 0xEF)
    {
        length = 3;
        code = b0 & 0x0F;
        minimum = 0x800;
    }
    else if (b0 >= 0xF0 && b0 <= 0xF4)
    {
        length = 4;
        code = b0 & 0x07;
        minimum = 0x10000;
    }
    else
        return 0;
    if (avail < length)
        return 0;
    for (size_t i = 1; i < length; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (p[i] & 0x3F);
    }
    // The minimum rejects overlong forms, such as E0 80 80, which decodes to 0 where three bytes
    // must give at least 0x800. Surrogates are not characters and are invalid in UTF-8.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

void AppendUtf16(CStringW& out, char32_t code)
{
    if (code < 0x10000)
        out += static_cast<char16_t>(code);
    else
    {
        // The 20 bits left after the subtraction are split into two halves of ten: U+1F600 leaves
        // 0xF600, giving 0xD83D and 0xDE00.
        code -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code >> 10));
        out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
}

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        // The lead byte takes the high bits and each following byte six more: U+00E9 becomes C3
        // A9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

unsigned Resolve(unsigned codePage) { return codePage == CP_ACP ? GetACP() : codePage; }

// Walks UTF-16 text by code points; a lone surrogate comes out as U+FFFD.
template <typename Visit>
void ForEachCodePoint(const CStringW& wide, Visit visit)
{
    for (size_t i = 0; i < wide.size(); ++i)
    {
        char32_t code = wide[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF)
        {
            // Both halves are consumed here, hence the extra step of i; the loop's own step covers
            // just one unit.
            code = 0x10000 + ((code - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        }
        else if (code >= 0xD800 && code <= 0xDFFF)
            code = 0xFFFD;
        visit(code);
    }
}

} // namespace

bool IsValidUtf8(const char* data, size_t length)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    for (size_t i = 0; i < length;)
    {
        char32_t code;
        const size_t n = Utf8SequenceLength(p + i, length - i, code);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

bool MultiByteToWide(unsigned codePage, const char* data, size_t length, CStringW& out)
{
    const unsigned page = Resolve(codePage);
    if (page != CP_UTF8 && page != CP_WINDOWS_1252)
        return false;
    CStringW result;
    // Enough for the whole result: a byte gives at most one UTF-16 unit, and a four-byte sequence
    // gives two.
    result.reserve(length);
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    for (size_t i = 0; i < length;)
    {
        char32_t code;
        // For cp1252 n stays 0, so the fallback branch below decodes each byte of the text.
        const size_t n = page == CP_UTF8 ? Utf8SequenceLength(p + i, length - i, code) : 0;
        if (n == 0)
        {
            // One byte is consumed and decoding starts afresh at the next, so a valid sequence
            // right after a stray byte is still recognised.
            result += Cp1252ToUnicode(p[i]);
            ++i;
        }
        else
        {
            AppendUtf16(result, code);
            i += n;
        }
    }
    out = std::move(result);
    return true;
}

bool WideToMultiByte(unsigned codePage, const CStringW& wide, std::string& out)
{
    const unsigned page = Resolve(codePage);
    if (page != CP_UTF8 && page != CP_WINDOWS_1252)
        return false;
    std::string result;
    result.reserve(wide.size());
    ForEachCodePoint(wide, [&](char32_t code) {
        if (page == CP_UTF8)
            AppendUtf8(result, code);
        else
        {
            char byte;
            // byte is read only when the conversion succeeded and so has set it.
            result += UnicodeToCp1252(code, byte) ? byte : '?';
        }
    });
    out = std::move(result);
    return true;
}

std::string ToValidUtf8(const char* data, size_t length)
{
    if (IsValidUtf8(data, length))
        return std::string(data, length);
    CStringW wide;
    // The results can go unchecked because CP_UTF8 is a page both converters accept. A lone byte
    // E9 becomes U+00E9 here and C3 A9 below.
    MultiByteToWide(CP_UTF8, data, length, wide);
    std::string utf8;
    WideToMultiByte(CP_UTF8, wide, utf8);
    return utf8;
}
