/*
 * Turns a GError into an errno value by searching a small table, with EIO for a null error, a
 * foreign domain or an unlisted code.
 */
#include "GioSupport.h"

#include <array>
#include <cerrno>

namespace {

struct GioErrorMapping
{
    gint gioCode;
    int errnoValue;
};

constexpr std::array<GioErrorMapping, 8> kGioErrors{{
    {G_IO_ERROR_NOT_FOUND, ENOENT},
    {G_IO_ERROR_PERMISSION_DENIED, EACCES},
    {G_IO_ERROR_NOT_SUPPORTED, EOPNOTSUPP},
    {G_IO_ERROR_NO_SPACE, ENOSPC},
    {G_IO_ERROR_IS_DIRECTORY, EISDIR},
    {G_IO_ERROR_READ_ONLY, EROFS},
    {G_IO_ERROR_BUSY, EBUSY},
    {G_IO_ERROR_FILENAME_TOO_LONG, ENAMETOOLONG},
}};

} // namespace

int ErrnoFromGError(const GError* error)
{
    // Codes are unique only within their domain, so the domain is checked first.
    if (error != nullptr && error->domain == G_IO_ERROR)
        for (const auto& row : kGioErrors)
            if (row.gioCode == error->code)
                return row.errnoValue;
    return EIO;
}
