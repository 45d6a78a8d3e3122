/*
 * Reads a size-limited file into memory and replaces a file through a temporary neighbour, handing
 * the first failed step back as an HRESULT. The reader collects into its own buffer and moves it
 * out at end of file; the writer renames only once the data is written, synced and closed, and
 * unlinks the temporary file after a failure.
 */
#include "TextFileAccess.h"

#include "CString.h"
#include "File.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

HRESULT ReadSmallFile(const CString& path, u64 maxBytes, std::string& out)
{
    CFileDescriptor file;
    HRESULT hr = OpenRegularFile(path.GetString(), FileAccess::Read, &file);
    if (FAILED(hr))
        return hr;
    u64 size = 0;
    hr = GetFileSizeOf(file.Get(), &size);
    if (FAILED(hr))
        return hr;
    // Turns an oversized file away before any block is read; exactly maxBytes still passes.
    if (size > maxBytes)
        return E_OUTOFMEMORY;
    std::string bytes;
    char block[65536];
    for (;;)
    {
        const ssize_t got = read(file.Get(), block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return HResultFromErrno(errno);
        if (got == 0)
            break;
        // The file may grow while it is read.
        if (bytes.size() + static_cast<size_t>(got) > maxBytes)
            return E_OUTOFMEMORY;
        bytes.append(block, static_cast<size_t>(got));
    }
    out = std::move(bytes);
    return S_OK;
}

HRESULT WriteFileWhole(const CString& path, const std::string& bytes)
{
    const CString temporary = path + ".tmp";
    CFileDescriptor file;
    HRESULT hr = CreateFileForWriting(temporary.GetString(), &file);
    if (SUCCEEDED(hr))
        hr = WriteAll(file.Get(), bytes.data(), bytes.size());
    // The sync must precede the rename, or a crash could leave the target's name on data that
    // never reached the disk.
    if (SUCCEEDED(hr) && fsync(file.Get()) != 0)
        hr = HResultFromErrno(errno);
    const HRESULT closed = file.Close();
    // An earlier error is kept over a close error, so the caller gets the first cause.
    if (SUCCEEDED(hr))
        hr = closed;
    if (SUCCEEDED(hr) && rename(temporary.GetString(), path.GetString()) != 0)
        hr = HResultFromErrno(errno);
    if (FAILED(hr))
        unlink(temporary.GetString());
    return hr;
}
