#include "FileReplacement.h"

#include "FileOperations.h"
#include "Path.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

constexpr char kTemporaryName[] = "IMIXXXXXX.tmp";
constexpr int kTemporarySuffixLength = 4;  // ".tmp"
// A second name of the original, kept while it is in the trash and not yet replaced.
constexpr char kBackupSuffix[] = ".bak";

constexpr mode_t kModeBits = 07777;

} // namespace

CFileReplacement::CFileReplacement(const CString& targetPath, IFileOperations& ops)
    : m_targetPath(targetPath), m_ops(ops)
{
}

CFileReplacement::~CFileReplacement()
{
    if (!m_keepTemporary)
        Discard();
}

HRESULT CFileReplacement::CreateTemporary()
{
    Discard();
    CString path = PathJoin(PathFolderOf(m_targetPath), kTemporaryName);
    int fd = -1;
    const int err = m_ops.CreateTemporary(&path, kTemporarySuffixLength, &fd);
    if (err != 0)
        return HResultFromErrno(err);
    m_temporaryPath = path;
    m_fd = fd;
    m_keepTemporary = false;
    return S_OK;
}

HRESULT CFileReplacement::Write(const void* data, size_t size)
{
    if (m_fd < 0)
        return HResultFromErrno(EBADF);
    return WriteAll(m_ops, m_fd, data, size);
}

HRESULT CFileReplacement::Prepare()
{
    if (m_fd < 0)
        return HResultFromErrno(EBADF);
    int err = PrepareTemporary();
    const int closeErr = m_ops.Close(m_fd);
    m_fd = -1;
    if (err == 0)
        err = closeErr;
    if (err != 0)
        return Fail(err);
    m_prepared = true;
    return S_OK;
}

HRESULT CFileReplacement::Commit(bool toRecycleBin)
{
    if (!m_prepared)
    {
        const HRESULT hr = Prepare();
        if (FAILED(hr))
            return hr;
    }
    m_prepared = false;

    if (toRecycleBin)
        return TrashAndRename();

    const int err = m_ops.Rename(m_temporaryPath, m_targetPath);
    if (err != 0)
        return Fail(err);
    m_temporaryPath.Empty();
    return S_OK;
}

void CFileReplacement::Discard()
{
    if (m_fd >= 0)
        m_ops.Close(m_fd);
    m_fd = -1;
    if (!m_temporaryPath.IsEmpty())
        m_ops.Unlink(m_temporaryPath);
    m_temporaryPath.Empty();
    m_prepared = false;
    m_keepTemporary = false;
}

HRESULT CFileReplacement::Fail(int err)
{
    Discard();
    return HResultFromErrno(err);
}

int CFileReplacement::PrepareTemporary()
{
    struct stat original{};
    int err = m_ops.Stat(m_targetPath, &original);
    if (err != 0)
        return err;
    // A rename in a writable folder would replace a file its user may not write: a
    // file without its owner's write bit is read-only, for root as well.
    if ((original.st_mode & S_IWUSR) == 0)
        return EACCES;
    err = m_ops.MayWrite(m_targetPath);
    if (err != 0)
        return err;
    // Only the owner's group or root may give the file away; otherwise it stays ours.
    err = m_ops.ChangeOwner(m_fd, original.st_uid, original.st_gid);
    if (err != 0 && err != EPERM)
        return err;
    // After the owner: chown clears set-id bits.
    err = m_ops.ChangeMode(m_fd, original.st_mode & kModeBits);
    if (err != 0)
        return err;
    return m_ops.Sync(m_fd);
}

HRESULT CFileReplacement::TrashAndRename()
{
    // A hard link keeps the original's content reachable while it is in the trash,
    // so a failed rename can put it back. Without one (links unsupported) the
    // replacement goes on as before.
    const CString backupPath = m_temporaryPath.Left(m_temporaryPath.GetLength() - kTemporarySuffixLength) +
                               kBackupSuffix;
    const bool hasBackup = m_ops.Link(m_targetPath, backupPath) == 0;

    int err = m_ops.Trash(m_targetPath);
    if (err != 0)
    {
        if (hasBackup)
            m_ops.Unlink(backupPath);
        Fail(err);
        return E_TRASH_FAILED;
    }

    err = m_ops.Rename(m_temporaryPath, m_targetPath);
    if (err != 0)
    {
        if (hasBackup && m_ops.Rename(backupPath, m_targetPath) == 0)
            return Fail(err);
        // The original is in the trash: the new content must not be lost as well.
        m_keepTemporary = true;
        return HResultFromErrno(err);
    }
    if (hasBackup)
        m_ops.Unlink(backupPath);
    m_temporaryPath.Empty();
    return S_OK;
}
