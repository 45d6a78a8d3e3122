/*
 * Translates errno values to Win32 error numbers, wraps those as HRESULTs, and finds the English
 * text for a result code. One errno table serves both directions: Win32ErrorFromErrno searches it
 * by errno, SystemMessageOf by Win32 number. Two smaller tables add texts for further Win32
 * numbers and for results outside that facility. The tables are constant and there is no other
 * state, so calls can come in any order.
 */
#include "HResult.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Several errno values may share one Win32 number, as EACCES and EPERM share 5; such rows carry
// the same text, because the message search stops at the first match.
struct ErrnoMapping
{
    int errnoValue;
    uint32_t win32Error;
    const char* message;
};

// errno → Win32 error, with the text a user sees for it.
constexpr std::array<ErrnoMapping, 26> kErrnoTable{{
    {ENOENT, ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ENOTDIR, ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
    {EACCES, ERROR_ACCESS_DENIED, "Access is denied."},
    {EPERM, ERROR_ACCESS_DENIED, "Access is denied."},
    {EBADF, ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
    {EXDEV, ERROR_NOT_SAME_DEVICE, "The system cannot move the file to a different disk drive."},
    {EROFS, ERROR_WRITE_PROTECT, "The media is write protected."},
    {EBUSY, ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used by another process."},
    {ETXTBSY, ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used by another process."},
    {EEXIST, ERROR_FILE_EXISTS, "The file exists."},
    {EINVAL, ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {EPIPE, ERROR_BROKEN_PIPE, "The pipe has been ended."},
    {ENOSPC, ERROR_DISK_FULL, "There is not enough space on the disk."},
    {EDQUOT, ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY, "The directory is not empty."},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
    {EFBIG, ERROR_FILE_TOO_LARGE, "The file size exceeds the limit allowed and cannot be saved."},
    {EISDIR, ERROR_DIRECTORY, "The directory name is invalid."},
    {EIO, ERROR_IO_DEVICE, "The request could not be performed because of an I/O device error."},
    {ELOOP, ERROR_CANT_RESOLVE_FILENAME, "The name of the file cannot be resolved by the system."},
    {EOPNOTSUPP, ERROR_NOT_SUPPORTED, "The request is not supported."},
    // A file that another program replaced after it was opened.
    {ESTALE, ERROR_FILE_INVALID,
     "The volume for a file has been externally altered so that the opened file is no longer valid."},
    // New content that would not open as what it replaces.
    {EBADMSG, ERROR_FILE_CORRUPT, "The file or directory is corrupted and unreadable."},
}};

// In kExtraMessages win32Error is a bare error number; in kGenericMessages it holds all 32 bits of
// the HRESULT.
struct Win32Message
{
    uint32_t win32Error;
    const char* message;
};

// Numbers without a row in kErrnoTable. The array size is written out, so a new row needs a new
// count: too many rows do not compile, and too few leave a null message at the end.
constexpr std::array<Win32Message, 6> kExtraMessages{{
    {ERROR_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
    {ERROR_WRITE_FAULT, "The system cannot write to the specified device."},
    {ERROR_READ_FAULT, "The system cannot read from the specified device."},
    {ERROR_GEN_FAILURE, "A device attached to the system is not functioning."},
    {ERROR_HANDLE_EOF, "Reached the end of the file."},
    {ERROR_BUSY, "The requested resource is in use."},
}};

// Results outside the Win32 facility: the system's generic ones and the replacement's trash failure.
constexpr std::array<Win32Message, 7> kGenericMessages{{
    {0x80004001u, "Not implemented"},
    {0x80004002u, "No such interface supported"},
    {0x80004003u, "Invalid pointer"},
    {0x80004004u, "Operation aborted"},
    {0x80004005u, "Unspecified error"},
    {0x8000FFFFu, "Catastrophic failure"},
    {0x80040940u, "The old file cannot be moved to the trash; the file was left unchanged."},
}};

} // namespace

// An errno without a row becomes ERROR_GEN_FAILURE, so an unknown failure does not turn into
// success.
uint32_t Win32ErrorFromErrno(int err)
{
    if (err == 0)
        return 0;
    for (const auto& row : kErrnoTable)
        if (row.errnoValue == err)
            return row.win32Error;
    return ERROR_GEN_FAILURE;
}

// ENOENT becomes 2 and then 0x80070002; EACCES and EPERM both come out as E_ACCESSDENIED.
HRESULT HResultFromErrno(int err)
{
    return HRESULT_FROM_WIN32(Win32ErrorFromErrno(err));
}

std::string SystemMessageOf(HRESULT hr)
{
    const auto bits = static_cast<uint32_t>(hr);
    // The upper half 0x8007 marks a Win32 failure. Anything else must match a generic row in full;
    // S_OK has none and gives an empty string.
    if ((bits & 0xFFFF0000u) != 0x80070000u)
    {
        for (const auto& row : kGenericMessages)
            if (row.win32Error == bits)
                return row.message;
        return {};
    }
    // E_INVALIDARG, 0x80070057, leaves 0x57 = 87, which the EINVAL row answers; E_OUTOFMEMORY
    // leaves 14, found in kExtraMessages.
    const uint32_t error = bits & 0xFFFFu;
    for (const auto& row : kErrnoTable)
        if (row.win32Error == error)
            return row.message;
    for (const auto& row : kExtraMessages)
        if (row.win32Error == error)
            return row.message;
    return {};
}
