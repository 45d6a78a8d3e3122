#pragma once
// CImiBaseIo: what every I/O object of the library can do; CImiIoCloser closes
// one at the end of a scope.
#include "HResult.h"
#include "ImiResult.h"
#include "WinTypes.h"

// Mode bits of Open: a reader passes IMI_IO_READ; IMI_IO_WRITE asks for writing.
constexpr u32 IMI_IO_READ = 1;
constexpr u32 IMI_IO_WRITE = 2;

class CImiBaseIo
{
public:
    CImiBaseIo() = default;
    CImiBaseIo(const CImiBaseIo&) = delete;
    CImiBaseIo& operator=(const CImiBaseIo&) = delete;
    virtual ~CImiBaseIo() = default;

    virtual HRESULT Open(u32 mode) = 0;
    // The result reports what closing found (a failed close of a written file).
    virtual HRESULT Close() = 0;
    // Non-zero while open.
    virtual u32 IsOpen() const = 0;
};

// Closes an I/O object, when it is open, as the scope ends.
class CImiIoCloser
{
public:
    explicit CImiIoCloser(CImiBaseIo* io) : m_io(io) {}
    CImiIoCloser(const CImiIoCloser&) = delete;
    CImiIoCloser& operator=(const CImiIoCloser&) = delete;
    virtual ~CImiIoCloser()
    {
        if (m_io != nullptr && m_io->IsOpen())
            m_io->Close();
    }

private:
    CImiBaseIo* m_io;
};
