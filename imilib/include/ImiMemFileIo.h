#pragma once
// CImiMemFileIo: a memory I/O whose buffer is a view of a whole file; it also
// answers the path questions and the file's times.
#include "CString.h"
#include "File.h"
#include "FileMapping.h"
#include "FileTime.h"
#include "ImiMemIo.h"

class CImiMemFileIo : public CImiMemIo
{
public:
    explicit CImiMemFileIo(const CString& path);
    ~CImiMemFileIo() override;

    // A bare name (no "/") is completed with the current folder.
    void SetPath(const CString& path);

    // Maps the whole existing regular file: read-only with IMI_IO_READ, shared and
    // writable with IMI_IO_WRITE. Never creates the file. Fails with
    // E_IMI_ALREADY_OPEN when open, the system error of open or mmap (an empty
    // file cannot be mapped), 0x8007010B for a folder, 0x80070057 for a FIFO or
    // device, 0x800700DF for a file of 4 GiB or more. Nothing is held after a failure.
    HRESULT Open(u32 mode) override;
    HRESULT Close() override;

    const CString& GetPath() const { return m_path; }
    // The path up to and including its last "/"; empty without one.
    void GetFolder(CString* out) const;
    // The path after its last "/"; the whole path without one.
    void GetFileName(CString* out) const;
    // The file name's text after its last "."; empty without one.
    void GetExtension(CString* out) const;

    // The times of the open file; all zero (and a failure) when they cannot be read.
    HRESULT GetCreationTime(FILETIME* out) const;
    HRESULT GetLastWriteTime(FILETIME* out) const;
    HRESULT GetLastAccessTime(FILETIME* out) const;
    // All three at once.
    HRESULT ReadTimes(CFileTimes* out) const;

private:
    void Release();

    CString m_path;
    CFileDescriptor m_file;
    CFileMapping m_mapping;
};
