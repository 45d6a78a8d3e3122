/*
 * Writes blocks, bytes and integers of either byte order to the file named at construction, which
 * has to be opened first and is closed by the destructor at the latest.
 */
#include "ImiStreamFileIo.h"

#include "ImiUtils.h"

#include <cerrno>

CImiStreamFileIo::CImiStreamFileIo(const CString& path) : m_path(path) {}

CImiStreamFileIo::~CImiStreamFileIo()
{
    m_file.Close();
}

HRESULT CImiStreamFileIo::Open(u32 mode)
{
    if (IsOpen())
        return E_IMI_ALREADY_OPEN;
    // The write bit decides alone, whatever other bits are set.
    if (mode & IMI_IO_WRITE)
        return CreateFileForWriting(m_path, &m_file);
    return OpenRegularFile(m_path, FileAccess::Read, &m_file);
}

HRESULT CImiStreamFileIo::Close()
{
    return m_file.Close();
}

HRESULT CImiStreamFileIo::WriteBlock(const void* buffer, u32 length)
{
    // A write before Open or after Close fails as one on a bad descriptor.
    if (!m_file.IsValid())
        return HResultFromErrno(EBADF);
    return WriteAll(m_file.Get(), buffer, length);
}

HRESULT CImiStreamFileIo::WriteByte(u8 value)
{
    return WriteBlock(&value, 1);
}

HRESULT CImiStreamFileIo::WriteWord(u16 value, i32 byteOrder)
{
    BYTE bytes[2];
    WriteU16(bytes, value, byteOrder);
    return WriteBlock(bytes, sizeof bytes);
}

HRESULT CImiStreamFileIo::WriteLong(u32 value, i32 byteOrder)
{
    BYTE bytes[4];
    WriteU32(bytes, value, byteOrder);
    return WriteBlock(bytes, sizeof bytes);
}
