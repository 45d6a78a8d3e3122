#pragma once
// A view of a whole file in memory, unmapped when its owner goes.
#include "File.h"
#include "HResult.h"
#include "WinTypes.h"

// The largest file that can be mapped: sizes are 32-bit in the library.
constexpr u64 kMaxMappedFileSize = 0xFFFFFFFFu;

class CFileMapping
{
public:
    CFileMapping() = default;
    CFileMapping(CFileMapping&& other) noexcept;
    CFileMapping& operator=(CFileMapping&& other) noexcept;
    CFileMapping(const CFileMapping&) = delete;
    CFileMapping& operator=(const CFileMapping&) = delete;
    ~CFileMapping();

    // Maps the whole of the open file fd: read-only and private for Read, shared
    // for ReadWrite. An empty file cannot be mapped (EINVAL); a file of 4 GiB or
    // more is refused (EFBIG).
    HRESULT Map(int fd, FileAccess access);
    void Unmap();

    bool IsMapped() const { return m_data != nullptr; }
    BYTE* GetData() const { return m_data; }
    u32 GetSize() const { return m_size; }

private:
    BYTE* m_data = nullptr;
    u32 m_size = 0;
};
