#include "ImiVar.h"

CImiPtr<CImiVar> CreateValue(u32)
{
    return nullptr;
}

CImiPtr<CImiVar> CreateValueOfType(const CImiType&)
{
    return nullptr;
}
