/*
 * Gives shared objects a reference count that deletes them when it reaches zero, and a run-time
 * type check that climbs the chain of class records.
 */
#include "ImiRefCounted.h"

const CImiClassInfo CImiRefCounted::ClassInfo("IMILib::CImiRefCounted", nullptr);

const CImiClassInfo* CImiRefCounted::GetClassId() const
{
    return &ClassInfo;
}

void CImiRefCounted::Release()
{
    if (--m_refCount == 0)
        delete this;
}

bool CImiRefCounted::IsKindOf(const CImiClassInfo* record) const
{
    for (const CImiClassInfo* r = GetClassId(); r != nullptr; r = r->GetBase())
        if (r == record)
            return true;
    return false;
}
