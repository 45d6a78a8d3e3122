/*
 * Reads and writes bytes, words and longs at a moving position in a memory block that it neither
 * allocates nor frees. Each access first checks its range against the block's size, and writes
 * also check the read-only flag; only then are bytes touched and, if the caller asks, the position
 * moved on. A failed check therefore leaves block and position as they were. The position stays
 * between 0 and the size, where the size itself means the end.
 */
#include "ImiMemIo.h"

#include "ImiUtils.h"

#include <cstring>

// Positions and range ends are summed in 64 bits, so no range wraps past 2^32.

CImiMemIo::CImiMemIo(BYTE* buffer, u32 size) : m_buffer(buffer), m_size(size) {}

CImiMemIo::~CImiMemIo()
{
    // Qualified because only this class's part of the object is left by now; overrides of derived
    // classes no longer apply.
    if (m_open)
        CImiMemIo::Close();
}

HRESULT CImiMemIo::Open(u32 mode)
{
    if (m_open)
        return E_IMI_ALREADY_OPEN;
    // Close drops the buffer, so opening again needs a new SetBuffer first.
    if (m_buffer == nullptr || m_size == 0)
        return E_IMI_NO_BUFFER;
    m_mode = mode;
    m_position = 0;
    m_open = 1;
    return S_OK;
}

HRESULT CImiMemIo::Close()
{
    m_buffer = nullptr;
    m_size = 0;
    m_position = 0;
    m_open = 0;
    m_readOnly = false;
    return S_OK;
}

HRESULT CImiMemIo::Seek(u32 offset, u32 origin)
{
    u64 target = 0;
    if (origin == IMI_SEEK_BEGIN)
        target = offset;
    else if (origin == IMI_SEEK_CURRENT)
        target = u64{m_position} + offset;
    else if (origin == IMI_SEEK_END)
        target = u64{m_size} + offset;
    // Landing exactly on the end is allowed. With size 100 and position 90, moving 10 gives 100,
    // while moving 20 fails and the position stays 90. Offsets are unsigned, so going back takes
    // IMI_SEEK_BEGIN or SetPosition.
    if (target > m_size)
        return E_IMI_SEEK_RANGE;
    m_position = static_cast<u32>(target);
    return S_OK;
}

HRESULT CImiMemIo::SetPosition(u32 position)
{
    if (position > m_size)
        return E_IMI_SEEK_RANGE;
    m_position = position;
    return S_OK;
}

u32 CImiMemIo::CanAccess(u32 length, u32 origin) const
{
    u64 end = 0;
    if (origin == IMI_SEEK_BEGIN)
        end = length;
    else if (origin == IMI_SEEK_CURRENT)
        end = u64{m_position} + length;
    else if (origin == IMI_SEEK_END)
        end = u64{m_size} + length;
    return end <= m_size ? 1 : 0;
}

HRESULT CImiMemIo::TestRange(u32 length) const
{
    return CanAccess(length, IMI_SEEK_CURRENT) ? S_OK : E_IMI_SEEK_RANGE;
}

HRESULT CImiMemIo::TestWritable(u32 length) const
{
    // The range is tested first, so a write past the end of a read-only block reports the range
    // error and not the denied access.
    const HRESULT hr = TestRange(length);
    if (FAILED(hr))
        return hr;
    return m_readOnly ? E_ACCESSDENIED : S_OK;
}

void CImiMemIo::Advance(u32 length, u32 advance)
{
    // Callers have tested the range already, so the sum cannot pass m_size. With advance 0 the
    // call only peeks and the next one sees the same bytes.
    if (advance)
        m_position += length;
}

HRESULT CImiMemIo::ReadByte(u8* out, u32 advance)
{
    return ReadBlock(out, 1, advance);
}

HRESULT CImiMemIo::ReadWord(u16* out, i32 byteOrder, u32 advance)
{
    const HRESULT hr = TestRange(2);
    if (FAILED(hr))
        return hr;
    *out = ReadU16(m_buffer + m_position, byteOrder);
    Advance(2, advance);
    return S_OK;
}

HRESULT CImiMemIo::ReadLong(u32* out, i32 byteOrder, u32 advance)
{
    const HRESULT hr = TestRange(4);
    if (FAILED(hr))
        return hr;
    *out = ReadU32(m_buffer + m_position, byteOrder);
    Advance(4, advance);
    return S_OK;
}

HRESULT CImiMemIo::ReadBlock(void* destination, u32 length, u32 advance)
{
    const HRESULT hr = TestRange(length);
    if (FAILED(hr))
        return hr;
    // An empty block succeeds without touching either pointer, which may be null then.
    if (length > 0)
        std::memcpy(destination, m_buffer + m_position, length);
    Advance(length, advance);
    return S_OK;
}

HRESULT CImiMemIo::WriteByte(u8 value, u32 advance)
{
    return WriteBlock(&value, 1, advance);
}

HRESULT CImiMemIo::WriteWord(u16 value, i32 byteOrder, u32 advance)
{
    const HRESULT hr = TestWritable(2);
    if (FAILED(hr))
        return hr;
    WriteU16(m_buffer + m_position, value, byteOrder);
    Advance(2, advance);
    return S_OK;
}

HRESULT CImiMemIo::WriteLong(u32 value, i32 byteOrder, u32 advance)
{
    const HRESULT hr = TestWritable(4);
    if (FAILED(hr))
        return hr;
    WriteU32(m_buffer + m_position, value, byteOrder);
    Advance(4, advance);
    return S_OK;
}

HRESULT CImiMemIo::WriteBlock(const void* source, u32 length, u32 advance)
{
    const HRESULT hr = TestWritable(length);
    if (FAILED(hr))
        return hr;
    if (length > 0)
        std::memcpy(m_buffer + m_position, source, length);
    Advance(length, advance);
    return S_OK;
}

BYTE* CImiMemIo::GetPointer(u32 length, u32 advance)
{
    // A length of 0 passes the range test even with no buffer, hence the separate null test. The
    // pointer leads into the block itself and is good only as long as the block is.
    if (FAILED(TestRange(length)) || m_buffer == nullptr)
        return nullptr;
    BYTE* p = m_buffer + m_position;
    Advance(length, advance);
    return p;
}

// Opens out as a window on part of this block, sharing its bytes, mode and read-only flag but with
// its own position from 0. This block's memory must outlive the window.
HRESULT CImiMemIo::SubRange(CImiMemIo& out, u32 offset, u32 length) const
{
    // The two defaults work together: at position 40 of 100 bytes, IMI_IO_ALL for both gives
    // offset 40 and length 60.
    if (offset == IMI_IO_ALL)
        offset = m_position;
    // Tested before the subtraction below, which would otherwise wrap for an offset beyond the
    // size.
    if (offset >= m_size)
        return E_IMI_SEEK_RANGE;
    if (length == IMI_IO_ALL)
        length = m_size - offset;
    if (u64{offset} + length > m_size)
        return E_IMI_SEEK_RANGE;
    if (out.m_open)
        return E_IMI_ALREADY_OPEN;
    if (length == 0)
        return E_IMI_NO_BUFFER;
    out.m_buffer = m_buffer + offset;
    out.m_size = length;
    out.m_readOnly = m_readOnly;
    return out.Open(m_mode);
}

// Rewinds the position too, since the old one might lie beyond the new size. It does not change
// whether the stream is open.
void CImiMemIo::SetBuffer(BYTE* buffer, u32 size, bool readOnly)
{
    m_buffer = buffer;
    m_size = size;
    m_position = 0;
    m_readOnly = readOnly;
}

// Remembers the position for the length of a scope and puts it back at the end, so code in between
// may move freely. The stream must outlive the saver; a null stream is accepted and ignored.
CImiIoStateSaver::CImiIoStateSaver(CImiMemIo* io) : m_io(io), m_position(io != nullptr ? io->Tell() : 0) {}

CImiIoStateSaver::~CImiIoStateSaver()
{
    // If the block has become smaller than the saved position meanwhile, SetPosition refuses and
    // the current position stays.
    if (m_io != nullptr)
        m_io->SetPosition(m_position);
    m_io = nullptr;
}
