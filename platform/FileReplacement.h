#pragma once
// Replaces a file through a temporary file in the same folder, so that the file
// is never missing and never half written:
//
//     CFileReplacement replacement(path);
//     replacement.CreateTemporary();
//     ... write the new content with Write, or through GetTemporaryPath() ...
//     replacement.Commit(toRecycleBin);
//
// Until Commit succeeds the original stays as it is; a replacement that is not
// committed removes its temporary file. Prepare may come first, on another
// thread, so that Commit has only the file names left to change.
#include "CString.h"
#include "FileOperations.h"
#include "HResult.h"

#include <cstddef>

class CFileReplacement
{
public:
    explicit CFileReplacement(const CString& targetPath, IFileOperations& ops = SystemFileOperations());
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;
    ~CFileReplacement();

    // Makes the empty temporary file "IMIxxxxxx.tmp" in the target's folder.
    HRESULT CreateTemporary();
    // Empty until CreateTemporary succeeds.
    const CString& GetTemporaryPath() const { return m_temporaryPath; }
    // Appends to the temporary file; a short write is an error.
    HRESULT Write(const void* data, size_t size);

    // Refuses (E_ACCESSDENIED) an original that is read-only or that this process may
    // not write. Otherwise gives the temporary file the original's mode (and owner
    // where allowed), syncs and closes it. On a failure the temporary file is removed.
    HRESULT Prepare();

    // Prepares the temporary file unless that was done and puts it in the
    // original's place. With toRecycleBin the original goes to the trash first;
    // when that fails the original stays (E_TRASH_FAILED). Without it one atomic
    // rename replaces the original. On any failure the original keeps its content
    // and the temporary file is removed; only when the original is already in the
    // trash and can be neither replaced nor brought back does the temporary file
    // stay, holding the new content.
    HRESULT Commit(bool toRecycleBin);

    // Removes the temporary file.
    void Discard();

private:
    HRESULT Fail(int err);
    int PrepareTemporary();
    HRESULT TrashAndRename();

    CString m_targetPath;
    IFileOperations& m_ops;
    CString m_temporaryPath;
    int m_fd = -1;
    bool m_prepared = false;
    bool m_keepTemporary = false;
};
