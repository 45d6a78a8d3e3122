#pragma once
// Which file a path names, and file operations that refuse to replace a file
// that is no longer the one a work read.
#include "CString.h"
#include "FileOperations.h"

#include <cstdint>
#include <functional>

// The file a path names at one moment: its device, inode, size and last change.
struct CFileIdentity
{
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t changedNs = 0;

    bool operator==(const CFileIdentity& other) const;
    bool operator!=(const CFileIdentity& other) const { return !(*this == other); }
};

// The identity of the file at path (links followed); 0 or an errno value.
int GetFileIdentity(IFileOperations& ops, const char* path, CFileIdentity* out);

// Passes every call to ops, except that the first call that links, trashes
// or renames over target first checks that target is still the file identity
// describes (a file deleted meanwhile fails with ENOENT, one replaced or
// changed by another program with ESTALE) and that the temporary file made
// last passes validate (EBADMSG otherwise). A file that fails is not touched.
class CGuardedFileOperations : public CForwardingFileOperations
{
public:
    // validate: true when the new content may take target's place; null accepts any.
    using Validator = std::function<bool(const CString& temporaryPath)>;
    CGuardedFileOperations(IFileOperations& ops, const CString& target, const CFileIdentity& identity,
                           Validator validate = nullptr);

    int CreateTemporary(CString* path, int suffixLength, int* fd) override;
    int Link(const char* existing, const char* newPath) override;
    int Trash(const char* path) override;
    int Rename(const char* from, const char* to) override;

private:
    int CheckTarget(const char* path);

    CString m_target;
    CFileIdentity m_identity;
    Validator m_validate;
    CString m_temporary;
    bool m_checked = false;
};
