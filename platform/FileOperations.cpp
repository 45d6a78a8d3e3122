/*
 * Carries out the steps of replacing a file as direct system calls, with GIO for the trash, and
 * turns each outcome into 0 or an errno value. One stateless object serves every caller of
 * SystemFileOperations. WriteAll works through the interface rather than calling write itself, so
 * a substituted IFileOperations sees each attempt, and it reports failures as HRESULTs.
 */
#include "FileOperations.h"

#include "GioSupport.h"
#include "WinTypes.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Fits calls that return 0 on success and set errno otherwise; errno is read before another call
// can change it.
int ResultOf(int rc)
{
    return rc == 0 ? 0 : errno;
}

class CSystemFileOperations final : public IFileOperations
{
public:
    int CreateTemporary(CString* path, int suffixLength, int* fd) override
    {
        // mkostemps writes the chosen letters over the X's in its argument, so it works on a copy,
        // and path keeps the template on failure.
        std::string name = path->Str();
        const int made = mkostemps(name.data(), suffixLength, O_CLOEXEC);
        if (made < 0)
            return errno;
        *path = CString(std::move(name));
        *fd = made;
        return 0;
    }

    int Write(int fd, const void* data, size_t size, size_t* written) override
    {
        const ssize_t n = write(fd, data, size);
        if (n < 0)
            return errno;
        *written = static_cast<size_t>(n);
        return 0;
    }

    int Stat(const char* path, struct stat* out) override { return ResultOf(stat(path, out)); }
    // AT_EACCESS checks with the effective ids, the ones a real write would use, instead of the
    // real ids.
    int MayWrite(const char* path) override { return ResultOf(faccessat(AT_FDCWD, path, W_OK, AT_EACCESS)); }
    int ChangeOwner(int fd, uid_t owner, gid_t group) override { return ResultOf(fchown(fd, owner, group)); }
    int ChangeMode(int fd, mode_t mode) override { return ResultOf(fchmod(fd, mode)); }
    int Sync(int fd) override { return ResultOf(fsync(fd)); }

    int Close(int fd) override
    {
        // Linux releases the descriptor even when close() is interrupted.
        return close(fd) == 0 || errno == EINTR ? 0 : errno;
    }

    int Link(const char* existing, const char* newPath) override { return ResultOf(link(existing, newPath)); }

    int Trash(const char* path) override
    {
        CGFilePtr file(g_file_new_for_path(path));
        GError* raw = nullptr;
        if (g_file_trash(file.get(), nullptr, &raw))
            return 0;
        CGErrorPtr error(raw);
        return ErrnoFromGError(error.get());
    }

    int Rename(const char* from, const char* to) override { return ResultOf(rename(from, to)); }
    int Unlink(const char* path) override { return ResultOf(unlink(path)); }
};

} // namespace

IFileOperations& SystemFileOperations()
{
    static CSystemFileOperations operations;
    return operations;
}

HRESULT WriteAll(IFileOperations& ops, int fd, const void* data, size_t size)
{
    const auto* next = static_cast<const BYTE*>(data);
    while (size > 0)
    {
        size_t written = 0;
        const int err = ops.Write(fd, next, size, &written);
        if (err == EINTR)
            continue;
        if (err != 0)
            return HResultFromErrno(err);
        // Taking nothing without an error would loop forever, and a count above size would wrap
        // the unsigned subtraction below.
        if (written == 0 || written > size)
            return HResultFromErrno(ENOSPC);
        next += written;
        size -= written;
    }
    return S_OK;
}
