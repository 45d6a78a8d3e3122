#pragma once
// The file operations that replacing a file is made of, behind one interface so
// that tests can make any step fail.
#include "CString.h"
#include "HResult.h"

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

class IFileOperations
{
public:
    virtual ~IFileOperations() = default;

    // Each returns 0 or an errno value.

    // Creates a new file from a mkstemps template (in: the template, out: the name made).
    virtual int CreateTemporary(CString* path, int suffixLength, int* fd) = 0;
    // One write(2): *written receives the count of bytes taken, which may be short.
    virtual int Write(int fd, const void* data, size_t size, size_t* written) = 0;
    virtual int Stat(const char* path, struct stat* out) = 0;
    virtual int ChangeOwner(int fd, uid_t owner, gid_t group) = 0;
    virtual int ChangeMode(int fd, mode_t mode) = 0;
    virtual int Sync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Link(const char* existing, const char* newPath) = 0;
    // Moves a file to the desktop trash.
    virtual int Trash(const char* path) = 0;
    virtual int Rename(const char* from, const char* to) = 0;
    virtual int Unlink(const char* path) = 0;
};

// The real operations of this system.
IFileOperations& SystemFileOperations();

// Writes every byte through ops, retrying after interruptions; a write that takes
// nothing is an error (ENOSPC).
HRESULT WriteAll(IFileOperations& ops, int fd, const void* data, size_t size);
