#pragma once
// COptionsFileResult: the outcome of reading or writing one of the options'
// files (an export template, a 35mm table): success, or the message for the user.
#include "CString.h"
#include "CodePage.h"

struct COptionsFileResult
{
    // Empty on success.
    CString error;

    explicit operator bool() const { return error.IsEmpty(); }
};

// The message before, the file's path in quotes, then after.
inline COptionsFileResult FileRefusal(const char* before, const CString& path, const CString& after)
{
    const std::string shown = ToValidUtf8(path.GetString(), static_cast<size_t>(path.GetLength()));
    return {CString(before) + "\"" + CString(shown) + "\"" + after};
}
