#pragma once
// CImiMemIo: a positioned reader and writer over a memory buffer it does not own;
// CImiIoStateSaver puts its position back at the end of a scope.
#include "ImiBaseIo.h"

// Origins of Seek and CanAccess.
constexpr u32 IMI_SEEK_BEGIN = 0;
constexpr u32 IMI_SEEK_CURRENT = 1;
constexpr u32 IMI_SEEK_END = 2;

// SubRange's offset for "the current position" and length for "the rest".
constexpr u32 IMI_IO_ALL = 0xFFFFFFFFu;

// Every transfer tests its range first and fails with E_IMI_SEEK_RANGE, touching
// neither buffer nor position, when the range does not lie within the buffer.
// advance non-zero moves the position past the bytes transferred. Byte order 2
// is big-endian; any other code is little-endian.
class CImiMemIo : public CImiBaseIo
{
public:
    CImiMemIo(BYTE* buffer, u32 size);
    ~CImiMemIo() override;

    // E_IMI_ALREADY_OPEN when open; E_IMI_NO_BUFFER without buffer or bytes.
    HRESULT Open(u32 mode) override;
    // Forgets the buffer: a closed memory I/O cannot be opened again.
    HRESULT Close() override;
    u32 IsOpen() const override { return m_open; }

    HRESULT Seek(u32 offset, u32 origin);
    u32 Tell() const { return m_position; }
    HRESULT SetPosition(u32 position);
    u32 GetSize() const { return m_size; }
    BYTE* GetBuffer() const { return m_buffer; }
    // 1 when length bytes from the origin end within the buffer.
    u32 CanAccess(u32 length, u32 origin) const;

    HRESULT ReadByte(u8* out, u32 advance);
    HRESULT ReadWord(u16* out, i32 byteOrder, u32 advance);
    HRESULT ReadLong(u32* out, i32 byteOrder, u32 advance);
    HRESULT ReadBlock(void* destination, u32 length, u32 advance);

    // The writes fail with E_ACCESSDENIED on a buffer that is a read-only view.
    HRESULT WriteByte(u8 value, u32 advance);
    HRESULT WriteWord(u16 value, i32 byteOrder, u32 advance);
    HRESULT WriteLong(u32 value, i32 byteOrder, u32 advance);
    HRESULT WriteBlock(const void* source, u32 length, u32 advance);

    // The bytes at the position when length of them remain, else null (no move).
    BYTE* GetPointer(u32 length, u32 advance);

    // Opens out, which must be closed, over length bytes from offset of this
    // buffer (IMI_IO_ALL: the position, the rest), sharing the bytes; out is left
    // as it was on failure.
    HRESULT SubRange(CImiMemIo& out, u32 offset, u32 length) const;

protected:
    // The buffer, for a derived class that maps a file into it; the I/O stays closed.
    void SetBuffer(BYTE* buffer, u32 size, bool readOnly);

private:
    HRESULT TestRange(u32 length) const;
    HRESULT TestWritable(u32 length) const;
    void Advance(u32 length, u32 advance);

    BYTE* m_buffer;
    u32 m_size;
    u32 m_position = 0;
    u32 m_mode = 0;
    u32 m_open = 0;
    // A read-only view (a file mapped for reading): writing there would fault.
    bool m_readOnly = false;
};

// Records a memory I/O's position and sets it again when the scope ends.
class CImiIoStateSaver
{
public:
    explicit CImiIoStateSaver(CImiMemIo* io);
    CImiIoStateSaver(const CImiIoStateSaver&) = delete;
    CImiIoStateSaver& operator=(const CImiIoStateSaver&) = delete;
    virtual ~CImiIoStateSaver();

private:
    CImiMemIo* m_io;
    u32 m_position;
};
