/*
 * Saves in steps, open, write, sync, close and rename, where a failure skips the later ones but
 * not the close, and the first error is the one returned.
 */
#include "FileSave.h"

#include "FileOperations.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr char kTemporarySuffix[] = ".tmp";
constexpr mode_t kNewFileMode = 0666;

} // namespace

HRESULT SaveFileContent(const CString& path, const void* data, size_t size)
{
    IFileOperations& ops = SystemFileOperations();
    const CString temporary = path + kTemporarySuffix;
    // O_TRUNC drops whatever an interrupted save left under the temporary name.
    const int fd = open(temporary.GetString(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
    if (fd < 0)
        return HResultFromErrno(errno);
    HRESULT hr = WriteAll(ops, fd, data, size);
    if (SUCCEEDED(hr))
    {
        // Synced before the rename, so the old file gives way only to content already pushed to
        // disk.
        const int err = ops.Sync(fd);
        if (err != 0)
            hr = HResultFromErrno(err);
    }
    const int closeErr = ops.Close(fd);
    if (SUCCEEDED(hr) && closeErr != 0)
        hr = HResultFromErrno(closeErr);
    if (SUCCEEDED(hr))
    {
        const int err = ops.Rename(temporary, path);
        if (err != 0)
            hr = HResultFromErrno(err);
    }
    if (FAILED(hr))
        ops.Unlink(temporary);
    return hr;
}
