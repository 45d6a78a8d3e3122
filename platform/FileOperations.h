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
    // Whether this process may write the file by its permissions (EACCES when not).
    virtual int MayWrite(const char* path) = 0;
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

// Passes every operation to another; a filter overrides only the ones it changes.
class CForwardingFileOperations : public IFileOperations
{
public:
    explicit CForwardingFileOperations(IFileOperations& next) : m_next(next) {}

    int CreateTemporary(CString* path, int suffixLength, int* fd) override
    {
        return m_next.CreateTemporary(path, suffixLength, fd);
    }
    int Write(int fd, const void* data, size_t size, size_t* written) override
    {
        return m_next.Write(fd, data, size, written);
    }
    int Stat(const char* path, struct stat* out) override { return m_next.Stat(path, out); }
    int MayWrite(const char* path) override { return m_next.MayWrite(path); }
    int ChangeOwner(int fd, uid_t owner, gid_t group) override { return m_next.ChangeOwner(fd, owner, group); }
    int ChangeMode(int fd, mode_t mode) override { return m_next.ChangeMode(fd, mode); }
    int Sync(int fd) override { return m_next.Sync(fd); }
    int Close(int fd) override { return m_next.Close(fd); }
    int Link(const char* existing, const char* newPath) override { return m_next.Link(existing, newPath); }
    int Trash(const char* path) override { return m_next.Trash(path); }
    int Rename(const char* from, const char* to) override { return m_next.Rename(from, to); }
    int Unlink(const char* path) override { return m_next.Unlink(path); }

protected:
    IFileOperations& Next() { return m_next; }

private:
    IFileOperations& m_next;
};

// Writes every byte through ops, retrying after interruptions; a write that takes
// nothing is an error (ENOSPC).
HRESULT WriteAll(IFileOperations& ops, int fd, const void* data, size_t size);
