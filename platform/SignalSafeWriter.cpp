#include "SignalSafeWriter.h"

#include <cerrno>
#include <unistd.h>

size_t FormatUnsigned(uint64_t value, unsigned base, int minDigits, char* out, size_t capacity)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    char reversed[64];
    size_t count = 0;
    do
    {
        reversed[count++] = kDigits[value % base];
        value /= base;
    } while (value != 0 && count < sizeof reversed);
    while (count < static_cast<size_t>(minDigits) && count < sizeof reversed)
        reversed[count++] = '0';
    if (count > capacity)
        count = capacity;
    for (size_t i = 0; i < count; ++i)
        out[i] = reversed[count - 1 - i];
    return count;
}

CSignalSafeWriter& CSignalSafeWriter::Text(const char* text)
{
    size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return Text(text, length);
}

CSignalSafeWriter& CSignalSafeWriter::Text(const char* text, size_t length)
{
    while (length > 0)
    {
        MakeRoom(length);
        const size_t part = length < kCapacity - m_length ? length : kCapacity - m_length;
        for (size_t i = 0; i < part; ++i)
            m_buffer[m_length + i] = text[i];
        m_length += part;
        text += part;
        length -= part;
    }
    return *this;
}

CSignalSafeWriter& CSignalSafeWriter::Char(char c)
{
    return Text(&c, 1);
}

CSignalSafeWriter& CSignalSafeWriter::Hex(uint64_t value, int minDigits)
{
    char digits[64];
    return Text(digits, FormatUnsigned(value, 16, minDigits, digits, sizeof digits));
}

CSignalSafeWriter& CSignalSafeWriter::Unsigned(uint64_t value, int minDigits)
{
    char digits[64];
    return Text(digits, FormatUnsigned(value, 10, minDigits, digits, sizeof digits));
}

CSignalSafeWriter& CSignalSafeWriter::Signed(int64_t value)
{
    if (value < 0)
    {
        Char('-');
        // Negated in unsigned arithmetic: INT64_MIN has no positive counterpart.
        return Unsigned(0 - static_cast<uint64_t>(value));
    }
    return Unsigned(static_cast<uint64_t>(value));
}

CSignalSafeWriter& CSignalSafeWriter::UnsignedLeft(uint64_t value, int width)
{
    char digits[64];
    const size_t count = FormatUnsigned(value, 10, 0, digits, sizeof digits);
    Text(digits, count);
    for (size_t i = count; i < static_cast<size_t>(width); ++i)
        Char(' ');
    return *this;
}

void CSignalSafeWriter::MakeRoom(size_t length)
{
    if (m_length > kFlushThreshold || m_length + length > kCapacity)
        Flush();
}

bool CSignalSafeWriter::Flush()
{
    size_t written = 0;
    while (written < m_length && !m_failed)
    {
        const ssize_t result = write(m_fd, m_buffer + written, m_length - written);
        if (result > 0)
            written += static_cast<size_t>(result);
        else if (result < 0 && errno == EINTR)
            continue;
        else
            m_failed = true;
    }
    m_length = 0;
    return !m_failed;
}
