/*
 * Checks the number formatter and the buffered writer that sends its text to a file descriptor.
 * The writer tests give it the write end of a pipe, let it go out of scope and then read back what
 * arrived, so order, padding and completeness are seen as bytes; the last one uses a bad
 * descriptor.
 */
#include "SignalSafeWriter.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// The text a writer produced, read back through a pipe.
class CPipeText
{
public:
    CPipeText() { EXPECT_EQ(pipe(m_fds), 0); }
    ~CPipeText()
    {
        close(m_fds[0]);
        if (m_fds[1] >= 0)
            close(m_fds[1]);
    }
    int WriteEnd() const { return m_fds[1]; }
    std::string ReadAll()
    {
        // The write end has to be closed first, or read would wait for more instead of returning
        // 0. The -1 keeps the destructor from closing it again.
        close(m_fds[1]);
        m_fds[1] = -1;
        std::string text;
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(m_fds[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(got));
        return text;
    }

private:
    int m_fds[2] = {-1, -1};
};

} // namespace

TEST(FormatUnsigned, FormatsBoundariesInBothBases)
{
    struct SCase
    {
        uint64_t value;
        unsigned base;
        int minDigits;
        const char* expected;
    };
    constexpr SCase kCases[] = {
        {0, 10, 0, "0"},
        {0, 16, 8, "00000000"},
        {1, 10, 2, "01"},
        {59, 10, 2, "59"},
        {0xC0000005, 16, 8, "c0000005"},
        {0xABC, 16, 2, "abc"},
        {UINT64_MAX, 10, 0, "18446744073709551615"},
        {UINT64_MAX, 16, 16, "ffffffffffffffff"},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(c.expected);
        char out[64];
        // The length is what counts, as the string is built from it and not from a terminator. The
        // minimum pads with zeros and never cuts: 0xABC with 2 digits stays "abc".
        const size_t length = FormatUnsigned(c.value, c.base, c.minDigits, out, sizeof out);
        EXPECT_EQ(std::string(out, length), c.expected);
    }
}

TEST(CSignalSafeWriter, WritesTextAndNumbersInOrder)
{
    CPipeText pipeText;
    {
        // There is no Flush here, so the text reaches the pipe when the block ends and the writer
        // is destroyed.
        CSignalSafeWriter out(pipeText.WriteEnd());
        // INT64_MIN is the edge case: its magnitude, 9223372036854775808, doesn't fit into an
        // int64_t.
        out.Text("code 0x").Hex(0x5, 8).Char(' ').Signed(-42).Char(' ').Signed(INT64_MIN).Char('|');
        out.UnsignedLeft(123, 6).Char('|');
    }
    EXPECT_EQ(pipeText.ReadAll(), "code 0x00000005 -42 -9223372036854775808|123   |");
}

TEST(CSignalSafeWriter, KeepsEveryByteOfTextLongerThanItsBuffer)
{
    // The text must still fit into the pipe, because nobody reads until the writer has finished.
    std::string expected;
    for (size_t i = 0; i < 3 * CSignalSafeWriter::kCapacity + 17; ++i)
        expected += static_cast<char>('a' + i % 26);
    CPipeText pipeText;
    {
        CSignalSafeWriter out(pipeText.WriteEnd());
        out.Text(expected.data(), 1000).Text(expected.data() + 1000, expected.size() - 1000);
        EXPECT_TRUE(out.Flush());
    }
    EXPECT_EQ(pipeText.ReadAll(), expected);
}

TEST(CSignalSafeWriter, ReportsAFailedWrite)
{
    CSignalSafeWriter out(-1);
    out.Text("lost");
    EXPECT_FALSE(out.Flush());
    EXPECT_TRUE(out.HasFailed());
}
