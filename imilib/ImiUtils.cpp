/*
 * Provides helpers for byte order, text encodings and small string and number tasks. The ReadU and
 * WriteU functions work byte by byte, so they need no alignment and give the same result on any
 * host. Text conversions between UTF-8 and a code page go through wide strings, and a failed one
 * leaves its output untouched.
 */
#include "ImiUtils.h"

#include <cmath>
#include <cstring>

namespace {

// Drops the terminating NUL that the converted length counted.
template <typename Text>
void DropTerminator(Text& text)
{
    if (!text.empty() && text.back() == 0)
        text.pop_back();
}

} // namespace

void Swap16(u16* v)
{
    *v = static_cast<u16>((*v >> 8) | (*v << 8));
}

void Swap32(u32* v)
{
    const u32 x = *v;
    *v = (x >> 24) | ((x >> 8) & 0xFF00u) | ((x << 8) & 0xFF0000u) | (x << 24);
}

// Byte order 2 is big-endian and any other value counts as little-endian: the bytes 12 34 read as
// 0x1234 or 0x3412.
u16 ReadU16(const void* p, i32 byteOrder)
{
    const auto* b = static_cast<const BYTE*>(p);
    if (byteOrder == 2)
        return static_cast<u16>(b[0] << 8 | b[1]);
    return static_cast<u16>(b[1] << 8 | b[0]);
}

u32 ReadU32(const void* p, i32 byteOrder)
{
    const auto* b = static_cast<const BYTE*>(p);
    if (byteOrder == 2)
        return u32{b[0]} << 24 | u32{b[1]} << 16 | u32{b[2]} << 8 | b[3];
    return u32{b[3]} << 24 | u32{b[2]} << 16 | u32{b[1]} << 8 | b[0];
}

void WriteU16(void* p, u16 value, i32 byteOrder)
{
    auto* b = static_cast<BYTE*>(p);
    const BYTE high = static_cast<BYTE>(value >> 8);
    const BYTE low = static_cast<BYTE>(value);
    b[0] = byteOrder == 2 ? high : low;
    b[1] = byteOrder == 2 ? low : high;
}

void WriteU32(void* p, u32 value, i32 byteOrder)
{
    auto* b = static_cast<BYTE*>(p);
    for (int i = 0; i < 4; ++i)
    {
        // Byte i is counted from the low end, so big-endian order stores it at 3 - i.
        const BYTE byte = static_cast<BYTE>(value >> (8 * i));
        b[byteOrder == 2 ? 3 - i : i] = byte;
    }
}

// Index 0 is the lowest byte, so index 1 of 0x11223344 gives 0x33. The mask keeps the shift below
// 32, and index 4 wraps round to 0.
u32 GetByteOfLong(u32 value, i32 index)
{
    return (value >> ((8 * static_cast<u32>(index)) & 31u)) & 0xFFu;
}

BOOL AnsiToWide(const CString& ansi, CStringW* out, unsigned codePage)
{
    CStringW wide;
    if (!out || !MultiByteToWide(codePage, ansi.Str().data(), ansi.Str().size(), wide))
        return FALSE;
    *out = std::move(wide);
    return TRUE;
}

// The length is in bytes and may count a terminating NUL, of which one is dropped. A length of 0
// fails instead of giving an empty string.
BOOL Utf8ToWide(const char* utf8, i32 length, CStringW* out)
{
    CStringW wide;
    if (!utf8 || !out || length <= 0 || !MultiByteToWide(CP_UTF8, utf8, static_cast<size_t>(length), wide))
        return FALSE;
    DropTerminator(wide);
    *out = std::move(wide);
    return TRUE;
}

BOOL WideToUtf8(const CStringW& wide, std::vector<BYTE>* out)
{
    std::string utf8;
    if (!out || !WideToMultiByte(CP_UTF8, wide, utf8))
        return FALSE;
    out->assign(utf8.begin(), utf8.end());
    // The NUL is part of the array's size, and Utf8ArrayToAnsi relies on the drop in Utf8ToWide to
    // lose it again.
    out->push_back(0);
    return TRUE;
}

BOOL WideToAnsi(const CStringW& wide, CString* out, unsigned codePage)
{
    std::string ansi;
    if (!out || !WideToMultiByte(codePage, wide, ansi))
        return FALSE;
    *out = CString(std::move(ansi));
    return TRUE;
}

BOOL AnsiToUtf8(const CString& ansi, std::vector<BYTE>* out, unsigned codePage)
{
    CStringW wide;
    return AnsiToWide(ansi, &wide, codePage) && WideToUtf8(wide, out);
}

BOOL Utf8ToAnsi(const char* utf8, i32 length, CString* out, unsigned codePage)
{
    CStringW wide;
    return Utf8ToWide(utf8, length, &wide) && WideToAnsi(wide, out, codePage);
}

BOOL Utf8ArrayToAnsi(const std::vector<BYTE>& utf8, CString* out, unsigned codePage)
{
    return Utf8ToAnsi(reinterpret_cast<const char*>(utf8.data()), static_cast<i32>(utf8.size()), out, codePage);
}

i32 FindLastOf(const char* text, const char* set)
{
    if (!text || !set)
        return -1;
    for (i32 i = static_cast<i32>(strlen(text)) - 1; i >= 0; --i)
        if (strchr(set, text[i]) != nullptr)
            return i;
    return -1;
}

void GetExtensionOf(CString* out, const CString& name)
{
    // A dot at index 0 does not start an extension: ".profile" gives an empty string, while
    // "a.tar.gz" gives "gz".
    const int dot = name.ReverseFind('.');
    *out = dot <= 0 ? CString() : name.Mid(dot + 1);
}

double LogBase(double base, double x)
{
    return std::log(x) / std::log(base);
}
