#pragma once
// CImiStreamFileIo: a file written (or read) sequentially through a descriptor.
#include "CString.h"
#include "File.h"
#include "ImiBaseIo.h"

class CImiStreamFileIo : public CImiBaseIo
{
public:
    // The path is kept as given.
    explicit CImiStreamFileIo(const CString& path);
    ~CImiStreamFileIo() override;

    // IMI_IO_WRITE: create the file or truncate it for writing; otherwise open the
    // existing file for reading. Only regular files; E_IMI_ALREADY_OPEN when open.
    HRESULT Open(u32 mode) override;
    // The close error of a written file counts: its data may not have reached the disk.
    HRESULT Close() override;
    u32 IsOpen() const override { return m_file.IsValid() ? 1 : 0; }

    // Writes every byte at the file position; a short write is an error.
    HRESULT WriteBlock(const void* buffer, u32 length);
    HRESULT WriteByte(u8 value);
    HRESULT WriteWord(u16 value, i32 byteOrder);
    HRESULT WriteLong(u32 value, i32 byteOrder);

private:
    CString m_path;
    CFileDescriptor m_file;
};
