/*
 * Writes the bytes to a temporary file, sets its mode, syncs and closes it, then renames it over
 * the target. The first error stays in hr and skips the later steps except Close and Unlink.
 */
#include "AtomicFileWrite.h"

#include "Path.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kModeBits = 07777;
// Counts the characters of ".tmp", which follow the X's in the name template.
constexpr int kSuffixLength = 4;

mode_t CurrentUmask()
{
    // umask can only be read by setting it; put it back at once.
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

HRESULT WriteFileAtomically(const CString& path, const std::string& bytes, IFileOperations& ops)
{
    struct stat existing{};
    const bool exists = ops.Stat(path, &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return HResultFromErrno(EISDIR);
    // With umask 022 a new file gets 0666 & ~022 = 0644.
    const mode_t mode = exists ? (existing.st_mode & kModeBits) : (kNewFileMode & ~CurrentUmask());

    // A rename cannot cross file systems, so the temporary shares the target's folder.
    CString temporary = PathJoin(PathFolderOf(path), "IMIXXXXXX.tmp");
    int fd = -1;
    int err = ops.CreateTemporary(&temporary, kSuffixLength, &fd);
    if (err != 0)
        return HResultFromErrno(err);

    HRESULT hr = WriteAll(ops, fd, bytes.data(), bytes.size());
    if (SUCCEEDED(hr))
    {
        // Sync must precede the rename, or a crash could leave the new name on incomplete data.
        err = ops.ChangeMode(fd, mode);
        if (err == 0)
            err = ops.Sync(fd);
        if (err != 0)
            hr = HResultFromErrno(err);
    }
    err = ops.Close(fd);
    if (SUCCEEDED(hr) && err != 0)
        hr = HResultFromErrno(err);
    if (SUCCEEDED(hr))
    {
        err = ops.Rename(temporary, path);
        if (err != 0)
            hr = HResultFromErrno(err);
    }
    if (FAILED(hr))
        ops.Unlink(temporary);
    return hr;
}
