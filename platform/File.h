#pragma once
// Files: an owned descriptor, opening regular files only, whole writes, file times.
#include "CString.h"
#include "FileTime.h"
#include "HResult.h"
#include "WinTypes.h"

#include <cstddef>

// Owns one file descriptor; closes it when it goes.
class CFileDescriptor
{
public:
    CFileDescriptor() = default;
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    CFileDescriptor(CFileDescriptor&& other) noexcept;
    CFileDescriptor& operator=(CFileDescriptor&& other) noexcept;
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    ~CFileDescriptor();

    int Get() const { return m_fd; }
    bool IsValid() const { return m_fd >= 0; }

    // Closes the descriptor; a failing close() is reported (delayed write errors surface here).
    HRESULT Close();
    // Gives the descriptor up without closing it.
    int Release();

private:
    int m_fd = -1;
};

enum class FileAccess
{
    Read,
    ReadWrite,
};

// Opens an existing regular file. Never creates one; a directory, FIFO, socket or
// device is refused (a FIFO is opened without blocking, then refused).
HRESULT OpenRegularFile(const char* path, FileAccess access, CFileDescriptor* out);

// Creates a regular file for writing, or truncates the existing one.
HRESULT CreateFileForWriting(const char* path, CFileDescriptor* out);

HRESULT GetFileSizeOf(int fd, u64* size);

// Writes every byte, retrying after interruptions; a write that stops short is an error.
HRESULT WriteAll(int fd, const void* data, size_t size);

struct CFileTimes
{
    FILETIME creation;    // birth time where the file system keeps one, else the status change
    FILETIME lastAccess;
    FILETIME lastWrite;
};

HRESULT ReadFileTimes(int fd, CFileTimes* out);

// The process's current folder, of any length.
HRESULT GetCurrentFolder(CString* out);
