/*
 * Text values of image metadata: a plain string, and an EXIF comment whose raw form starts with an
 * 8-byte character code. Reading cuts the text at the first NUL, and the shared helpers shorten or
 * reject text for the conversions to and from strings. The comment value also keeps the raw bytes
 * it was read from. While those bytes are held they decide its size and what WriteRaw gives, so
 * each change of its text has to go through ReplaceText, which drops them when they no longer
 * match.
 */
#include "ImiVarText.h"

#include "CodePage.h"
#include "ImiUtils.h"
#include "ImiVarArray.h"

#include <algorithm>
#include <cstring>

IMI_IMPLEMENT_CLASS(CImiVarAscii, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarExifComment, CImiVar)

namespace {

constexpr i32 kPrefixSize = 8;
constexpr BYTE kAsciiPrefix[kPrefixSize] = {'A', 'S', 'C', 'I', 'I', 0, 0, 0};
constexpr BYTE kJisPrefix[kPrefixSize] = {'J', 'I', 'S', 0, 0, 0, 0, 0};
constexpr BYTE kUnicodePrefix[kPrefixSize] = {'U', 'N', 'I', 'C', 'O', 'D', 'E', 0};
constexpr BYTE kUnicodeMixedPrefix[kPrefixSize] = {'U', 'n', 'i', 'c', 'o', 'd', 'e', 0};
// Exiv2 and most cameras write a comment without a character code this way.
constexpr BYTE kUndefinedPrefix[kPrefixSize] = {0, 0, 0, 0, 0, 0, 0, 0};
// Only the five letters are compared for ASCII, so the three bytes after them may hold anything;
// the other codes must match in all eight bytes.
constexpr i32 kAsciiCodeLength = 5;
constexpr const char* kJisText = "Unsupported JIS string";

// The bytes up to the first NUL among the first length.
CString UpToNul(const char* data, size_t length)
{
    const void* nul = memchr(data, 0, length);
    const size_t n = nul ? static_cast<size_t>(static_cast<const char*>(nul) - data) : length;
    return CString(data, static_cast<int>(n));
}

bool IsUtf8Continuation(char c)
{
    // A continuation byte has 10 as its top bits: 0xA9 & 0xC0 is 0x80, while the lead byte 0xC3
    // gives 0xC0.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first maxItems characters of text (all for 0 or more than there are); a cut
// inside a UTF-8 sequence moves back to its start.
CString FirstCharacters(const CString& text, i32 maxItems)
{
    if (maxItems <= 0 || maxItems >= text.GetLength())
        return text;
    i32 n = maxItems;
    // n is below the length here, so GetAt(n) stays in range. With the bytes 61 C3 A9 and maxItems
    // 2, byte 2 is a continuation, n drops to 1 and only the 61 is kept. Text that is not valid
    // UTF-8 is cut at exactly maxItems bytes.
    if (IsValidUtf8(text.Str().data(), text.Str().size()))
        while (n > 0 && IsUtf8Continuation(text.GetAt(n)))
            --n;
    return text.Left(n);
}

// The text a parse gives, or false for an empty one or one with a NUL byte.
bool ParsedText(const CString& text, i32 maxItems, CString& out)
{
    // The whole text is checked, even the part maxItems would cut off, and out stays as it was on
    // failure, so a refused FromString keeps the old value.
    if (text.IsEmpty() || HasNul(text))
        return false;
    out = FirstCharacters(text, maxItems);
    return true;
}

} // namespace

// CImiVarTextBase

CImiVarTextBase::CImiVarTextBase(u16 type, i32 count, char c) : CImiVar(type)
{
    if (count > 0)
        m_text = CString(c, count);
}

CImiVarTextBase::CImiVarTextBase(u16 type, const char* data, i32 length) : CImiVar(type)
{
    // A positive length bounds the scan, so data then needs no terminator; with 0 or less, data
    // must end in a NUL. Null data leaves the text empty.
    if (data)
        m_text = length > 0 ? UpToNul(data, static_cast<size_t>(length)) : CString(data);
}

i32 CImiVarTextBase::GetCount() const
{
    return m_text.GetLength();
}

// The byte is sign-extended before it becomes unsigned: 0xE9 is read as 0xFFFFFFE9. SetULong keeps
// just the low byte, so a value read here can be written back unchanged.
BOOL CImiVarTextBase::GetULong(u32* out, i32 index) const
{
    if (!out || index < 0 || index >= m_text.GetLength())
        return FALSE;
    *out = static_cast<u32>(static_cast<i32>(static_cast<i8>(m_text.GetAt(index))));
    return TRUE;
}

BOOL CImiVarTextBase::SetULong(u32 value, i32 index)
{
    return SetAt(static_cast<char>(value & 0xFF), index);
}

BOOL CImiVarTextBase::ReadRaw(const BYTE* data, i32 size, i32 count, i32)
{
    // size is what the buffer holds and count what belongs to the value. A count of 0 succeeds and
    // gives an empty text.
    if (!data || count < 0 || size < count)
        return FALSE;
    m_text = UpToNul(reinterpret_cast<const char*>(data), static_cast<size_t>(count));
    return TRUE;
}

BOOL CImiVarTextBase::ToString(CString& out, i32 maxItems) const
{
    out = FirstCharacters(m_text, maxItems);
    return TRUE;
}

BOOL CImiVarTextBase::FromString(const CString& text, i32 maxItems)
{
    return ParsedText(text, maxItems, m_text);
}

BOOL CImiVarTextBase::ToShortString(CString& out) const
{
    return ToString(out, 0);
}

BOOL CImiVarTextBase::SetAt(char c, i32 index)
{
    if (index < 0 || index >= m_text.GetLength())
        return FALSE;
    m_text.SetAt(index, c);
    return TRUE;
}

i32 CompareTextNoCase(const CString& a, const CString& b)
{
    const int order = a.CompareNoCase(b.GetString());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// CImiVarAscii

BOOL CImiVarAscii::IsValid() const
{
    return !m_text.IsEmpty();
}

i32 CImiVarAscii::GetRawSize() const
{
    return m_text.GetLength();
}

i32 CImiVarAscii::Compare(const CImiVar& other) const
{
    // A value of another class gives 0, the same as equal text, so 0 alone does not prove a match.
    if (!other.IsA(&ClassInfo))
        return 0;
    return CompareTextNoCase(m_text, static_cast<const CImiVarAscii&>(other).m_text);
}

BOOL CImiVarAscii::WriteRaw(BYTE* buffer, i32 size, i32) const
{
    if (!buffer || size < GetRawSize())
        return FALSE;
    // No terminating NUL is written; GetRawSize does not count one either.
    std::copy(m_text.Str().begin(), m_text.Str().end(), buffer);
    return TRUE;
}

// CImiVarExifComment

BOOL CImiVarExifComment::IsValid() const
{
    return TRUE;
}

i32 CImiVarExifComment::GetCount() const
{
    // Without raw bytes the size is that of what WriteRaw would build: the text "Hi" counts 2 + 8
    // = 10.
    return m_raw.empty() ? m_text.GetLength() + kPrefixSize : static_cast<i32>(m_raw.size());
}

i32 CImiVarExifComment::GetRawSize() const
{
    return GetCount();
}

i32 CImiVarExifComment::Compare(const CImiVar& other) const
{
    if (!other.IsA(&ClassInfo))
        return 0;
    return CompareTextNoCase(m_text, static_cast<const CImiVarExifComment&>(other).m_text);
}

BOOL CImiVarExifComment::GetULong(u32*, i32) const
{
    return FALSE;
}

BOOL CImiVarExifComment::SetULong(u32, i32)
{
    return FALSE;
}

BOOL CImiVarExifComment::ReadRaw(const BYTE* data, i32 size, i32 count, i32)
{
    // The character code must be there in full; a body of zero bytes is accepted and gives an
    // empty text.
    if (!data || size < count || size < kPrefixSize || count < kPrefixSize)
        return FALSE;
    const char* body = reinterpret_cast<const char*>(data + kPrefixSize);
    const size_t bodySize = static_cast<size_t>(count - kPrefixSize);
    CString text;
    if (memcmp(data, kAsciiPrefix, kAsciiCodeLength) == 0 || memcmp(data, kUndefinedPrefix, kPrefixSize) == 0)
        text = UpToNul(body, bodySize);
    else if (memcmp(data, kJisPrefix, kPrefixSize) == 0)
        text = kJisText;
    else if (memcmp(data, kUnicodePrefix, kPrefixSize) == 0 || memcmp(data, kUnicodeMixedPrefix, kPrefixSize) == 0)
    {
        CStringW wide;
        // The i + 1 bound leaves out an odd last byte: a body of 5 bytes gives the units at 0 and
        // 2.
        for (size_t i = 0; i + 1 < bodySize; i += 2)
        {
            const char16_t unit = static_cast<char16_t>(ReadU16(body + i, IMI_LITTLE_ENDIAN));
            if (unit == 0)
                break;
            wide += unit;
        }
        if (!WideToAnsi(wide, &text))
            return FALSE;
    }
    else
        return FALSE;
    // The members change only once decoding has succeeded, so a failed read leaves the old
    // comment. The raw copy holds the character code and the bytes after a NUL too, which the text
    // alone would lose.
    m_text = text;
    m_raw.assign(data, data + count);
    return TRUE;
}

BOOL CImiVarExifComment::WriteRaw(BYTE* buffer, i32 size, i32) const
{
    if (!buffer || size < GetRawSize())
        return FALSE;
    // Raw bytes go out as they came in, which is how a JIS comment survives although its text is
    // just a placeholder.
    if (!m_raw.empty())
    {
        std::copy(m_raw.begin(), m_raw.end(), buffer);
        return TRUE;
    }
    std::copy(kAsciiPrefix, kAsciiPrefix + kPrefixSize, buffer);
    std::copy(m_text.Str().begin(), m_text.Str().end(), buffer + kPrefixSize);
    return TRUE;
}

BOOL CImiVarExifComment::ToString(CString& out, i32 maxItems) const
{
    out = FirstCharacters(m_text, maxItems);
    return TRUE;
}

BOOL CImiVarExifComment::FromString(const CString& text, i32 maxItems)
{
    // Parsed into a local, not into m_text, because ReplaceText must still see the old text to
    // know whether the raw bytes are stale.
    CString parsed;
    if (!ParsedText(text, maxItems, parsed))
        return FALSE;
    ReplaceText(parsed);
    return TRUE;
}

BOOL CImiVarExifComment::ToShortString(CString& out) const
{
    return ToString(out, 0);
}

void CImiVarExifComment::SetText(const char* text)
{
    ReplaceText(CString(text));
}

void CImiVarExifComment::CopyFrom(const CImiVarExifComment& other)
{
    // If other has no raw bytes but the same text, ReplaceText keeps the raw bytes held here.
    if (!other.m_raw.empty())
    {
        m_text = other.m_text;
        m_raw = other.m_raw;
    }
    else
        ReplaceText(other.m_text);
}

void CImiVarExifComment::ReplaceText(const CString& text)
{
    // This must run before the assignment below. Setting the same text again, such as the JIS
    // placeholder, keeps the original bytes; a different text drops them, and WriteRaw then builds
    // an ASCII comment.
    if (text != m_text)
        m_raw.clear();
    m_text = text;
}
