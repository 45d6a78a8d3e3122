/*
 * Does its work in Store, apart from Execute: true means the folder was both set and flushed.
 */
#include "CommandStartUpFolder.h"

#include "RegKey.h"

void CommandStartUpFolder::Execute(CImiPtr<CImiImage>&)
{
}

bool CommandStartUpFolder::Store(const CString& storeFile) const
{
    RegKey key;
    if (FAILED(key.Create(storeFile)))
        return false;
    const bool written = SUCCEEDED(key.SetStringValue("cwd", m_folder)) && SUCCEEDED(key.Flush());
    key.Close();
    return written;
}
