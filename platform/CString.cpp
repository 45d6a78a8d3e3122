/*
 * Implements the text class on top of std::string, with int positions and counts at its interface.
 * Negative or oversized counts are clamped or ignored instead of reaching std::string, where an
 * out-of-range position would throw. Null text pointers count as empty text, or as no match in
 * Find and Replace. Formatting goes through VFormatC, and case changes and trimming use the ASCII
 * helpers below, so none of them depends on the locale.
 */
#include "CString.h"

#include "CFormat.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace {

// Bytes from 0x80 up pass through unchanged, which keeps multi-byte UTF-8 characters intact.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsTrimSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Brings a caller's int into 0 to limit. The sign is tested first because a negative value cast to
// size_t would become huge and come out as limit.
size_t Clamp(int value, size_t limit)
{
    if (value < 0)
        return 0;
    return std::min(static_cast<size_t>(value), limit);
}

} // namespace

CString::CString(const char* text) : m_text(text ? text : "") {}

CString::CString(const char* data, int length)
{
    if (data && length > 0)
        m_text.assign(data, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), ch);
}

char CString::GetAt(int index) const
{
    // The comparison is > and not >=, so that the index of the length reaches the terminating NUL
    // through c_str().
    if (index < 0 || static_cast<size_t>(index) > m_text.size())
        return '\0';
    return m_text.c_str()[index];
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && static_cast<size_t>(index) < m_text.size())
        m_text[static_cast<size_t>(index)] = ch;
}

CString& CString::operator=(const char* text)
{
    m_text = text ? text : "";
    return *this;
}

CString& CString::operator+=(const CString& text)
{
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text)
        m_text += text;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_text += ch;
    return *this;
}

void CString::Append(const char* data, int length)
{
    if (data && length > 0)
        m_text.append(data, static_cast<size_t>(length));
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // VFormatC returns a finished string before m_text changes, so an argument may point into this
    // same text, as in s.Format("%s!", s.GetString()).
    m_text = VFormatC(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_text += VFormatC(format, args);
    va_end(args);
}

int CString::Compare(const char* text) const
{
    // The comparison ends at the first NUL byte, unlike operator==, which compares the whole
    // counted length.
    return strcmp(m_text.c_str(), text ? text : "");
}

int CString::CompareNoCase(const char* text) const
{
    // Bytes are compared as unsigned, so those from 0x80 up sort after ASCII. A NUL in both texts
    // ends the loop with 0; a NUL in one of them differs from the other byte and ends it too.
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_text.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text ? text : "");
    for (;; ++a, ++b)
    {
        const int ca = static_cast<unsigned char>(AsciiLower(static_cast<char>(*a)));
        const int cb = static_cast<unsigned char>(AsciiLower(static_cast<char>(*b)));
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

CString CString::Left(int count) const
{
    return CString(m_text.substr(0, Clamp(count, m_text.size())));
}

CString CString::Mid(int first) const
{
    const size_t start = Clamp(first, m_text.size());
    return CString(m_text.substr(start));
}

CString CString::Mid(int first, int count) const
{
    const size_t start = Clamp(first, m_text.size());
    // The count is limited to what is left after start: Mid(2, 10) of "hello" clamps 10 to 3 and
    // gives "llo".
    return CString(m_text.substr(start, Clamp(count, m_text.size() - start)));
}

CString CString::Right(int count) const
{
    const size_t n = Clamp(count, m_text.size());
    return CString(m_text.substr(m_text.size() - n));
}

int CString::Find(char ch, int start) const
{
    // A start equal to the length is allowed and searches an empty rest; an empty search text is
    // found there.
    if (start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    const size_t at = m_text.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* text, int start) const
{
    if (!text || start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    const size_t at = m_text.find(text, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    const size_t at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString& CString::MakeLower()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiLower);
    return *this;
}

CString& CString::MakeUpper()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiUpper);
    return *this;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft()
{
    size_t first = 0;
    while (first < m_text.size() && IsTrimSpace(m_text[first]))
        ++first;
    m_text.erase(0, first);
    return *this;
}

CString& CString::TrimRight()
{
    size_t end = m_text.size();
    while (end > 0 && IsTrimSpace(m_text[end - 1]))
        --end;
    m_text.erase(end);
    return *this;
}

int CString::Replace(const char* oldText, const char* newText)
{
    // An empty search text would match at every position, so it is turned away before the loop.
    if (!oldText || !*oldText)
        return 0;
    // Copies are taken because either argument may point into m_text, which the loop rewrites.
    const std::string from(oldText);
    const std::string to(newText ? newText : "");
    int count = 0;
    // The search resumes behind the inserted text, so replacements are not scanned again and the
    // loop ends even when newText contains oldText: "a" to "aa" turns "aba" into "aabaa" with a
    // count of 2.
    for (size_t at = m_text.find(from); at != std::string::npos; at = m_text.find(from, at + to.size()))
    {
        m_text.replace(at, from.size(), to);
        ++count;
    }
    return count;
}

void CString::Truncate(int length)
{
    // Only shortens; a length beyond the end, or a negative one, leaves the text as it is.
    if (length >= 0 && static_cast<size_t>(length) < m_text.size())
        m_text.resize(static_cast<size_t>(length));
}

CString operator+(const CString& a, const CString& b) { return CString(a.Str() + b.Str()); }
CString operator+(const CString& a, const char* b) { return CString(a.Str() + (b ? b : "")); }
CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.Str()); }
CString operator+(const CString& a, char b) { return CString(a.Str() + b); }
