/*
 * Maps a whole open file and owns the view, with a null pointer and size 0 standing for "nothing
 * mapped". Moving hands the view over and empties the source, so it is unmapped once.
 */
#include "FileMapping.h"

#include <cerrno>
#include <sys/mman.h>
#include <utility>

CFileMapping::CFileMapping(CFileMapping&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

CFileMapping& CFileMapping::operator=(CFileMapping&& other) noexcept
{
    if (this != &other)
    {
        Unmap();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

CFileMapping::~CFileMapping()
{
    Unmap();
}

HRESULT CFileMapping::Map(int fd, FileAccess access)
{
    u64 size = 0;
    const HRESULT hr = GetFileSizeOf(fd, &size);
    if (FAILED(hr))
        return hr;
    if (size == 0)
        return HResultFromErrno(EINVAL);
    // Keeps the cast to u32 below exact: 4294967295 bytes pass, while 4294967296 would become 0.
    if (size > kMaxMappedFileSize)
        return HResultFromErrno(EFBIG);

    const bool writable = access == FileAccess::ReadWrite;
    // With MAP_SHARED, changes made through the view reach the file.
    void* view = mmap(nullptr, static_cast<size_t>(size), writable ? PROT_READ | PROT_WRITE : PROT_READ,
                      writable ? MAP_SHARED : MAP_PRIVATE, fd, 0);
    if (view == MAP_FAILED)
        return HResultFromErrno(errno);
    // The old view goes only now, so a failed Map() leaves it usable.
    Unmap();
    m_data = static_cast<BYTE*>(view);
    m_size = static_cast<u32>(size);
    return S_OK;
}

void CFileMapping::Unmap()
{
    if (m_data != nullptr)
        munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
}
