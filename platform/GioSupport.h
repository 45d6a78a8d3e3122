#pragma once
// Owners for GIO objects and errors, and GIO's error codes as errno values.
#include <gio/gio.h>

#include <memory>

struct GObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};

struct GErrorFree
{
    void operator()(GError* error) const { g_error_free(error); }
};

using CGFilePtr = std::unique_ptr<GFile, GObjectUnref>;
using CGErrorPtr = std::unique_ptr<GError, GErrorFree>;

// The errno value closest to a GIO error; EIO for the rest.
int ErrnoFromGError(const GError* error);
