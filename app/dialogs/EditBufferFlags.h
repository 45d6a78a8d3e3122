#pragma once
// Whether an edit buffer holds anything for the per-file work to apply.
#include "ImiMetadata.h"

inline bool HasModifiedItems(CImiMetadata& buffer)
{
    for (CImiMetadata::Position at = buffer.GetFirstPosition(0); at; buffer.GetNextPosition(at, 0))
        if (buffer.GetAt(at).IsModified())
            return true;
    return false;
}
