/*
 * Takes a snapshot of which file a path names and uses it to stop a replacement when the target
 * has changed since. CGuardedFileOperations remembers the latest temporary file, and Link, Trash
 * and Rename go through CheckTarget before they are passed on. Once a check has passed, later
 * calls are forwarded unchecked.
 */
#include "FileIdentity.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

bool CFileIdentity::operator==(const CFileIdentity& other) const
{
    return device == other.device && inode == other.inode && size == other.size && changedNs == other.changedNs;
}

// Fills out only after the file has been found and is regular, so a failure leaves it unchanged.
int GetFileIdentity(IFileOperations& ops, const char* path, CFileIdentity* out)
{
    struct stat status{};
    const int err = ops.Stat(path, &status);
    if (err != 0)
        return err;
    if (!S_ISREG(status.st_mode))
        return EINVAL;
    out->device = static_cast<uint64_t>(status.st_dev);
    out->inode = static_cast<uint64_t>(status.st_ino);
    out->size = static_cast<int64_t>(status.st_size);
    // The change time moves with every write and rename, even one that keeps the modification time.
    out->changedNs = static_cast<int64_t>(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    return 0;
}

CGuardedFileOperations::CGuardedFileOperations(IFileOperations& ops, const CString& target,
                                               const CFileIdentity& identity, Validator validate)
    : CForwardingFileOperations(ops), m_target(target), m_identity(identity), m_validate(std::move(validate))
{
}

// Returns 0 for paths other than the target. The identity is compared before the validator runs,
// so a changed target is reported as ESTALE even if the new content is bad too.
int CGuardedFileOperations::CheckTarget(const char* path)
{
    // Once: the replacement's own link and trash calls change the target after the first.
    if (m_checked || m_target != path)
        return 0;
    CFileIdentity now;
    const int err = GetFileIdentity(Next(), path, &now);
    if (err == ENOENT)
        return ENOENT;
    // Other failures to identify the target, such as a directory now in its place, also count as a
    // changed file.
    if (err != 0 || now != m_identity)
        return ESTALE;
    if (m_validate && !m_validate(m_temporary))
        return EBADMSG;
    // Set only after both tests pass, so a refused operation is checked again when repeated.
    m_checked = true;
    return 0;
}

int CGuardedFileOperations::CreateTemporary(CString* path, int suffixLength, int* fd)
{
    const int err = Next().CreateTemporary(path, suffixLength, fd);
    // Kept only on success; this is the path the validator is given later.
    if (err == 0)
        m_temporary = *path;
    return err;
}

int CGuardedFileOperations::Link(const char* existing, const char* newPath)
{
    const int err = CheckTarget(existing);
    return err != 0 ? err : Next().Link(existing, newPath);
}

int CGuardedFileOperations::Trash(const char* path)
{
    const int err = CheckTarget(path);
    return err != 0 ? err : Next().Trash(path);
}

// Checks the destination, since that is the file a rename replaces; Link and Trash check the file
// they act on.
int CGuardedFileOperations::Rename(const char* from, const char* to)
{
    const int err = CheckTarget(to);
    return err != 0 ? err : Next().Rename(from, to);
}

