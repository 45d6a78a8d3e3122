/*
 * Formats text and numbers into a fixed buffer and hands it to write, without heap memory or
 * stdio, for use inside a signal handler. The formatting methods all end in Text, which calls
 * MakeRoom before it copies. A write failure is remembered and shows only in Flush's result, so
 * callers should end with Flush and check it.
 */
#include "SignalSafeWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// Digits are produced lowest first and then turned round: 255 in base 16 with minDigits 4 collects
// "ff00" and yields "00ff". The base must be 2 to 16 and minDigits not negative. No terminating
// NUL is written; the count is returned.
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
    // When space is short the high digits are lost: 12345 with capacity 3 gives "345".
    if (count > capacity)
        count = capacity;
    for (size_t i = 0; i < count; ++i)
        out[i] = reversed[count - 1 - i];
    return count;
}

// write may take only part of the data or be interrupted, so it is repeated until nothing is left.
bool WriteAllSignalSafe(int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t written = write(fd, bytes, size);
        if (written > 0)
        {
            bytes += written;
            size -= static_cast<size_t>(written);
        }
        else if (!(written < 0 && errno == EINTR))
            return false;
    }
    return true;
}

bool ReadFileSignalSafe(const char* path, char* out, size_t capacity, size_t* length)
{
    *length = 0;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = true;
    // A file longer than capacity is cut and still counts as success. After a read error, length
    // tells how much arrived before it.
    while (*length < capacity)
    {
        const ssize_t got = read(fd, out + *length, capacity - *length);
        if (got > 0)
            *length += static_cast<size_t>(got);
        else if (!(got < 0 && errno == EINTR))
        {
            ok = got == 0;
            break;
        }
    }
    close(fd);
    return ok;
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
        // Either the whole rest fits, or MakeRoom has just emptied the buffer, so long text goes
        // out in buffer-sized pieces.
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
    // Pads on the right: 42 with width 5 gets three spaces. A longer number is not cut.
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
    if (!m_failed && m_length > 0)
        m_failed = !WriteAllSignalSafe(m_fd, m_buffer, m_length);
    // Emptied after a failure too, so later text still finds room, though it is no longer written.
    m_length = 0;
    return !m_failed;
}
