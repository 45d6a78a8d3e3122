/*
 * Compares a name's tail with each listed extension, so "a.JPG" and a bare ".jpg" both pass.
 */
#include "ImageFileExtensions.h"

bool HasImageFileExtension(const CString& name)
{
    for (const char* extension : ImageFileExtensions)
    {
        const CString entry(extension);
        const CString tail = name.GetLength() > entry.GetLength() ? name.Right(entry.GetLength()) : name;
        if (tail.CompareNoCase(entry) == 0)
            return true;
    }
    return false;
}
