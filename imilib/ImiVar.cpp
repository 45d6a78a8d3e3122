#include "ImiVar.h"

#include <array>
#include <cstring>

IMI_IMPLEMENT_CLASS(CImiVar, CImiRefCounted)

namespace {

struct TypeRow
{
    const char* name;
    u32 size;
};

// Indexed by type code 0-13.
constexpr std::array<TypeRow, 14> kTypeTable{{
    {"invalid0", 0},
    {"byte", 1},
    {"ascii", 1},
    {"ushort", 2},
    {"ulong", 4},
    {"urational", 8},
    {"invalid6", 0},
    {"undefined", 1},
    {"invalid8", 0},
    {"slong", 4},
    {"srational", 8},
    {"iptcdate", 8},
    {"iptctime", 11},
    {"sysdatetime", 8},
}};

} // namespace

bool IsValidTypeCode(u16 code)
{
    return code < kTypeTable.size() && kTypeTable[code].size > 0;
}

u32 GetTypeSize(u16 code)
{
    return IsValidTypeCode(code) ? kTypeTable[code].size : 0;
}

const char* CImiType::GetName() const
{
    return m_code < kTypeTable.size() ? kTypeTable[m_code].name : "";
}

BOOL ParseTypeName(const char* text, CImiType* out)
{
    if (!text || !out)
        return FALSE;
    for (u16 code = 0; code < kTypeTable.size(); ++code)
        if (strcmp(kTypeTable[code].name, text) == 0)
        {
            *out = CImiType(code);
            return TRUE;
        }
    return FALSE;
}
