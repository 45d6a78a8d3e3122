/*
 * Checks the bounds, byte order and position rules of CImiMemIo on a small buffer in memory. The
 * fixture gives each of its tests a fresh, open io over known bytes, so expected values can be
 * worked out from the offsets. Tests set a position, call one operation and then compare the
 * result code, the data and Tell, since a refused call must leave data and position alone. The
 * later tests cover opening and closing, sub-ranges that share the buffer, and the two scope
 * helpers that restore a position or close an io.
 */
#include "ImiMemIo.h"

#include <array>
#include <gtest/gtest.h>
#include <numeric>

namespace {

// A 100-byte buffer holding 0, 1, 2, ... 99, opened for reading and writing.
class CImiMemIoTest : public ::testing::Test
{
protected:
    // Each byte equals its own index until a test writes, so a value read tells where it came
    // from.
    void SetUp() override
    {
        std::iota(m_bytes.begin(), m_bytes.end(), 0);
        ASSERT_EQ(m_io.Open(IMI_IO_READ | IMI_IO_WRITE), S_OK);
    }

    // Must stay declared before m_io, whose initialiser takes this buffer's address and size.
    // Members are destroyed in reverse order, so the buffer also outlives the io that points into
    // it.
    std::array<BYTE, 100> m_bytes{};
    CImiMemIo m_io{m_bytes.data(), static_cast<u32>(m_bytes.size())};
};

} // namespace

// Offsets are unsigned, so no seek goes backwards from the current position or the end, and from
// the end only 0 succeeds. The start of 10 makes an unchanged position distinct from both 0 and
// 100. 10 + 0xFFFFFFF6 is exactly 2^32, which a 32-bit sum would take for position 0.
TEST_F(CImiMemIoTest, SeekStaysWithinTheBuffer)
{
    struct Case
    {
        u32 start;
        u32 offset;
        u32 origin;
        HRESULT expected;
        u32 position;  // after the call
    };
    constexpr Case kCases[] = {
        {10, 0, IMI_SEEK_BEGIN, S_OK, 0},
        {10, 100, IMI_SEEK_BEGIN, S_OK, 100},  // the end itself is a position
        {10, 101, IMI_SEEK_BEGIN, E_IMI_SEEK_RANGE, 10},
        {10, 90, IMI_SEEK_CURRENT, S_OK, 100},
        {10, 91, IMI_SEEK_CURRENT, E_IMI_SEEK_RANGE, 10},
        {10, 0xFFFFFFF6u, IMI_SEEK_CURRENT, E_IMI_SEEK_RANGE, 10},  // would wrap to 0
        {10, 0, IMI_SEEK_END, S_OK, 100},
        {10, 1, IMI_SEEK_END, E_IMI_SEEK_RANGE, 10},
        {10, 0xFFFFFFFFu, IMI_SEEK_END, E_IMI_SEEK_RANGE, 10},
        {10, 50, 5, S_OK, 0},  // an unknown origin goes to the beginning
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.offset << " from origin " << c.origin);
        ASSERT_EQ(m_io.SetPosition(c.start), S_OK);
        EXPECT_EQ(m_io.Seek(c.offset, c.origin), c.expected);
        EXPECT_EQ(m_io.Tell(), c.position);
    }
}

// The range ends at the origin plus the length, and the answer is 1 if that end is at most 100.
// From position 60 a length of 40 ends at 100 and fits, while 41 does not. 60 + 0xFFFFFFFF would
// wrap to 59 and seem to fit, so the sum needs more than 32 bits.
TEST_F(CImiMemIoTest, CanAccessTestsTheEndOfTheRange)
{
    struct Case
    {
        u32 position;
        u32 length;
        u32 origin;
        u32 expected;
    };
    constexpr Case kCases[] = {
        {0, 100, IMI_SEEK_BEGIN, 1},
        {0, 101, IMI_SEEK_BEGIN, 0},
        {60, 40, IMI_SEEK_CURRENT, 1},
        {60, 41, IMI_SEEK_CURRENT, 0},
        {60, 0xFFFFFFFFu, IMI_SEEK_CURRENT, 0},  // wraps in 32 bits
        {60, 0, IMI_SEEK_END, 1},
        {60, 1, IMI_SEEK_END, 0},
        {60, 0xFFFFFFFFu, 7, 1},  // unknown origin: the range ends at 0
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.length << " from " << c.position << " origin " << c.origin);
        ASSERT_EQ(m_io.SetPosition(c.position), S_OK);
        EXPECT_EQ(m_io.CanAccess(c.length, c.origin), c.expected);
    }
}

TEST_F(CImiMemIoTest, SetPositionRefusesPastTheEnd)
{
    EXPECT_EQ(m_io.SetPosition(100), S_OK);
    EXPECT_EQ(m_io.SetPosition(101), E_IMI_SEEK_RANGE);
    EXPECT_EQ(m_io.Tell(), 100u);
}

TEST_F(CImiMemIoTest, AReadAtTheEndFailsAndLeavesThePosition)
{
    ASSERT_EQ(m_io.Seek(100, IMI_SEEK_BEGIN), S_OK);
    // A marker value: it must still be there after the refused read.
    u8 byte = 0xEE;
    EXPECT_EQ(m_io.ReadByte(&byte, 1), E_IMI_SEEK_RANGE);
    EXPECT_EQ(byte, 0xEE);
    EXPECT_EQ(m_io.Tell(), 100u);
}

// Order code 1 reads the low byte first and code 2 the high byte first. The last argument tells
// whether the position moves on.
TEST_F(CImiMemIoTest, ReadsInEitherByteOrder)
{
    ASSERT_EQ(m_io.WriteByte(0x12, 1), S_OK);
    // Written without moving. The buffer now starts 12 34, which gives 0x3412 with code 1 and
    // 0x1234 with code 2.
    ASSERT_EQ(m_io.WriteByte(0x34, 0), S_OK);
    ASSERT_EQ(m_io.SetPosition(0), S_OK);
    u16 word = 0;
    EXPECT_EQ(m_io.ReadWord(&word, 1, 0), S_OK);
    EXPECT_EQ(word, 0x3412);
    EXPECT_EQ(m_io.ReadWord(&word, 2, 0), S_OK);
    EXPECT_EQ(word, 0x1234);
    EXPECT_EQ(m_io.ReadWord(&word, 0, 1), S_OK);  // any other code reads as stored
    EXPECT_EQ(word, 0x3412);
    EXPECT_EQ(m_io.Tell(), 2u);

    u32 value = 0;
    // Bytes 2 to 5 hold 02 03 04 05, so low byte first gives 0x05040302. The next read takes bytes
    // 6 to 9 high byte first.
    EXPECT_EQ(m_io.ReadLong(&value, 1, 1), S_OK);
    EXPECT_EQ(value, 0x05040302u);
    EXPECT_EQ(m_io.ReadLong(&value, 2, 1), S_OK);
    EXPECT_EQ(value, 0x06070809u);
    EXPECT_EQ(m_io.Tell(), 10u);
}

TEST_F(CImiMemIoTest, WritesInEitherByteOrder)
{
    ASSERT_EQ(m_io.WriteWord(0xA1B2, 2, 1), S_OK);
    ASSERT_EQ(m_io.WriteLong(0x01020304u, 1, 1), S_OK);
    ASSERT_EQ(m_io.WriteLong(0x01020304u, 2, 1), S_OK);
    // The word with its high byte first, then the same long low byte first and high byte first: 2
    // + 4 + 4 = 10 bytes.
    const std::array<BYTE, 10> expected{0xA1, 0xB2, 0x04, 0x03, 0x02, 0x01, 0x01, 0x02, 0x03, 0x04};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), m_bytes.begin()));
    EXPECT_EQ(m_io.Tell(), 10u);
}

TEST_F(CImiMemIoTest, BlocksMoveOnlyWhenAsked)
{
    std::array<BYTE, 4> block{};
    ASSERT_EQ(m_io.SetPosition(20), S_OK);
    EXPECT_EQ(m_io.ReadBlock(block.data(), 4, 0), S_OK);
    EXPECT_EQ(block, (std::array<BYTE, 4>{20, 21, 22, 23}));
    EXPECT_EQ(m_io.Tell(), 20u);
    EXPECT_EQ(m_io.ReadBlock(block.data(), 4, 1), S_OK);
    EXPECT_EQ(m_io.Tell(), 24u);
    const std::array<BYTE, 3> source{7, 8, 9};
    // Writes at 24, where the second read ended, and so leaves the position at 27.
    EXPECT_EQ(m_io.WriteBlock(source.data(), 3, 1), S_OK);
    EXPECT_EQ(m_bytes[24], 7);
    EXPECT_EQ(m_bytes[26], 9);
    EXPECT_EQ(m_io.Tell(), 27u);
}

// A transfer is done whole or not at all. At position 98 two bytes remain, so a word fits, but a
// long or a block of three must not copy even those two.
TEST_F(CImiMemIoTest, TransfersPastTheEndTouchNothing)
{
    ASSERT_EQ(m_io.SetPosition(98), S_OK);
    const std::array<BYTE, 100> before = m_bytes;
    u16 word = 0;
    u32 value = 0xCAFE;
    std::array<BYTE, 3> block{1, 1, 1};
    EXPECT_EQ(m_io.ReadWord(&word, 1, 1), S_OK);  // 98 and 99
    EXPECT_EQ(m_io.ReadWord(&word, 1, 1), E_IMI_SEEK_RANGE);
    ASSERT_EQ(m_io.SetPosition(98), S_OK);
    EXPECT_EQ(m_io.ReadLong(&value, 1, 1), E_IMI_SEEK_RANGE);
    EXPECT_EQ(value, 0xCAFEu);
    EXPECT_EQ(m_io.ReadBlock(block.data(), 3, 1), E_IMI_SEEK_RANGE);
    EXPECT_EQ(block, (std::array<BYTE, 3>{1, 1, 1}));
    EXPECT_EQ(m_io.WriteLong(0, 1, 1), E_IMI_SEEK_RANGE);
    EXPECT_EQ(m_io.WriteBlock(block.data(), 3, 1), E_IMI_SEEK_RANGE);
    // 98 + 0xFFFFFFFF wraps to 97 in 32 bits and would then pass for a range inside the buffer.
    EXPECT_EQ(m_io.ReadBlock(block.data(), 0xFFFFFFFFu, 1), E_IMI_SEEK_RANGE);
    EXPECT_EQ(m_io.Tell(), 98u);
    EXPECT_EQ(m_bytes, before);
}

// Gives an address inside the buffer without copying, or null if fewer bytes remain than asked
// for. At 90 a request for 10 just fits and 11 does not, and the refused request does not move the
// position.
TEST_F(CImiMemIoTest, GetPointerGivesTheBytesWhenTheyRemain)
{
    ASSERT_EQ(m_io.SetPosition(90), S_OK);
    EXPECT_EQ(m_io.GetPointer(10, 0), m_bytes.data() + 90);
    EXPECT_EQ(m_io.Tell(), 90u);
    EXPECT_EQ(m_io.GetPointer(11, 1), nullptr);
    EXPECT_EQ(m_io.Tell(), 90u);
    EXPECT_EQ(m_io.GetPointer(4, 1), m_bytes.data() + 90);
    EXPECT_EQ(m_io.Tell(), 94u);
}

TEST_F(CImiMemIoTest, OpenTwiceFails)
{
    EXPECT_EQ(m_io.Open(IMI_IO_READ), E_IMI_ALREADY_OPEN);
    EXPECT_TRUE(m_io.IsOpen());
}

// A null pointer and a size of 0 are each enough to make Open fail.
TEST(CImiMemIo, OpenWithoutABufferFails)
{
    BYTE byte = 0;
    CImiMemIo empty(&byte, 0);
    EXPECT_EQ(empty.Open(IMI_IO_READ), E_IMI_NO_BUFFER);
    CImiMemIo none(nullptr, 10);
    EXPECT_EQ(none.Open(IMI_IO_READ), E_IMI_NO_BUFFER);
    EXPECT_FALSE(none.IsOpen());
}

// After Close the io has no pointer or size left, so unlike CImiMemFileIo it can't be opened
// again. Reads then fail as out of range, because the size is 0.
TEST_F(CImiMemIoTest, CloseForgetsTheBuffer)
{
    ASSERT_EQ(m_io.SetPosition(5), S_OK);
    EXPECT_EQ(m_io.Close(), S_OK);
    EXPECT_FALSE(m_io.IsOpen());
    EXPECT_EQ(m_io.GetBuffer(), nullptr);
    EXPECT_EQ(m_io.GetSize(), 0u);
    EXPECT_EQ(m_io.Tell(), 0u);
    EXPECT_EQ(m_io.Open(IMI_IO_READ), E_IMI_NO_BUFFER);
    u8 byte = 0;
    EXPECT_EQ(m_io.ReadByte(&byte, 1), E_IMI_SEEK_RANGE);
}

TEST_F(CImiMemIoTest, SubRangeSharesPartOfTheBuffer)
{
    ASSERT_EQ(m_io.SetPosition(10), S_OK);
    CImiMemIo rest(nullptr, 0);
    // IMI_IO_ALL as the offset means from the current position, and as the length it means up to
    // the end: 10 and 90 here.
    ASSERT_EQ(m_io.SubRange(rest, IMI_IO_ALL, IMI_IO_ALL), S_OK);
    EXPECT_TRUE(rest.IsOpen());
    EXPECT_EQ(rest.GetSize(), 90u);
    EXPECT_EQ(rest.GetBuffer(), m_bytes.data() + 10);
    EXPECT_EQ(rest.Tell(), 0u);

    CImiMemIo part(nullptr, 0);
    ASSERT_EQ(m_io.SubRange(part, 40, 5), S_OK);
    u8 byte = 0;
    EXPECT_EQ(part.ReadByte(&byte, 1), S_OK);
    EXPECT_EQ(byte, 40);
    EXPECT_EQ(part.WriteByte(0xAB, 1), S_OK);
    // The part has its own position. Its first read moved that to 1, so the write lands at 40 + 1
    // in the shared buffer.
    EXPECT_EQ(m_bytes[41], 0xAB);
}

// A sub-range must start before the end, so offset 100 is refused even with length 0, although
// Seek accepts that position. A length of 0 at offset 50 is in range but leaves an empty buffer,
// hence the other code. The target stays closed in each case.
TEST_F(CImiMemIoTest, SubRangeOutsideTheBufferFails)
{
    struct Case
    {
        u32 offset;
        u32 length;
        HRESULT expected;
    };
    constexpr Case kCases[] = {
        {100, 0, E_IMI_SEEK_RANGE},
        {100, IMI_IO_ALL, E_IMI_SEEK_RANGE},
        {90, 11, E_IMI_SEEK_RANGE},
        {1, 0xFFFFFFFEu, E_IMI_SEEK_RANGE},  // wraps in 32 bits
        {50, 0, E_IMI_NO_BUFFER},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.offset << "+" << c.length);
        CImiMemIo out(nullptr, 0);
        EXPECT_EQ(m_io.SubRange(out, c.offset, c.length), c.expected);
        EXPECT_FALSE(out.IsOpen());
        EXPECT_EQ(out.GetBuffer(), nullptr);
    }
}

// The target must be closed beforehand; otherwise it keeps its own buffer and size.
TEST_F(CImiMemIoTest, SubRangeIntoAnOpenIoLeavesIt)
{
    BYTE other[4] = {};
    CImiMemIo out(other, 4);
    ASSERT_EQ(out.Open(IMI_IO_READ), S_OK);
    EXPECT_EQ(m_io.SubRange(out, 0, 10), E_IMI_ALREADY_OPEN);
    EXPECT_EQ(out.GetBuffer(), other);
    EXPECT_EQ(out.GetSize(), 4u);
}

TEST_F(CImiMemIoTest, TheStateSaverPutsThePositionBack)
{
    ASSERT_EQ(m_io.SetPosition(30), S_OK);
    {
        // Remembers position 30 now and sets it again when the scope ends.
        CImiIoStateSaver saver(&m_io);
        ASSERT_EQ(m_io.Seek(0, IMI_SEEK_END), S_OK);
    }
    EXPECT_EQ(m_io.Tell(), 30u);
    // A null io is accepted, and the saver then has nothing to restore.
    CImiIoStateSaver nothing(nullptr);
}

TEST_F(CImiMemIoTest, TheCloserClosesAnOpenIo)
{
    {
        // Closes the io in its destructor, at the end of this scope.
        CImiIoCloser closer(&m_io);
    }
    EXPECT_FALSE(m_io.IsOpen());
    CImiIoCloser again(&m_io);  // closed already: nothing to do
}
