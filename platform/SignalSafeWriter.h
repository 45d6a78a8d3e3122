#pragma once
// Text written from a signal handler: a fixed buffer over a descriptor, our own
// number formatting, write(2) only. Nothing here allocates or takes a lock.
#include <cstddef>
#include <cstdint>

class CSignalSafeWriter
{
public:
    static constexpr size_t kCapacity = 8192;
    // Pending text beyond this is written out before more is added.
    static constexpr size_t kFlushThreshold = 7168;

    explicit CSignalSafeWriter(int fd) : m_fd(fd) {}
    CSignalSafeWriter(const CSignalSafeWriter&) = delete;
    CSignalSafeWriter& operator=(const CSignalSafeWriter&) = delete;
    ~CSignalSafeWriter() { Flush(); }

    CSignalSafeWriter& Text(const char* text);
    CSignalSafeWriter& Text(const char* text, size_t length);
    CSignalSafeWriter& Char(char c);
    // Zero-padded lower-case hexadecimal of at least minDigits digits.
    CSignalSafeWriter& Hex(uint64_t value, int minDigits);
    // Decimal, zero-padded to minDigits (0 for none).
    CSignalSafeWriter& Unsigned(uint64_t value, int minDigits = 0);
    CSignalSafeWriter& Signed(int64_t value);
    // Decimal left-aligned in a field of width characters.
    CSignalSafeWriter& UnsignedLeft(uint64_t value, int width);

    // Writes the pending bytes; false once any write has failed.
    bool Flush();
    bool HasFailed() const { return m_failed; }

private:
    void MakeRoom(size_t length);

    int m_fd;
    bool m_failed = false;
    size_t m_length = 0;
    char m_buffer[kCapacity];
};

// Writes every byte with write(2), retrying after interruptions; false when a write fails.
bool WriteAllSignalSafe(int fd, const void* data, size_t size);

// Reads a small file whole into out, at most capacity bytes; false when it
// cannot be opened or read.
bool ReadFileSignalSafe(const char* path, char* out, size_t capacity, size_t* length);

// Formats value in base 10 or 16 into out (no terminator); returns the digit count.
size_t FormatUnsigned(uint64_t value, unsigned base, int minDigits, char* out, size_t capacity);
