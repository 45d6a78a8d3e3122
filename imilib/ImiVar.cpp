/*
 * Keeps a text that belongs to one exact state of a value, and maps type codes to names, element
 * sizes and Exiv2 ids. SetFilePrint stores the text beside the type code and raw bytes the value
 * has at that moment. GetFilePrint hands it out only while both still match, so code that edits
 * the value need not clear it. The type lookups read constant tables and keep no state.
 */
#include "ImiVar.h"
#include "ImiVarExiv2.h"

#include <array>
#include <cstring>
#include <vector>

IMI_IMPLEMENT_CLASS(CImiVar, CImiRefCounted)

struct CImiVar::FilePrint
{
    u16 type;
    std::vector<BYTE> raw;
    CString text;
};

namespace {

// The value's raw form; false when it has none.
bool RawBytesOf(const CImiVar& value, std::vector<BYTE>& out)
{
    const i32 size = value.GetRawSize();
    if (size <= 0)
        return false;
    out.resize(static_cast<size_t>(size));
    return value.WriteRaw(out.data(), size, IMI_LITTLE_ENDIAN) != FALSE;
}

} // namespace

void CImiVar::SetFilePrint(const CString& text)
{
    FilePrint print{m_type.GetCode(), {}, text};
    // A value without a raw form could not be recognised later, so an earlier text is dropped too.
    if (RawBytesOf(*this, print.raw))
        m_filePrint = std::make_shared<const FilePrint>(std::move(print));
    else
        m_filePrint.reset();
}

bool CImiVar::GetFilePrint(CString& out) const
{
    std::vector<BYTE> raw;
    // The raw bytes are built again only when a text exists and the type code still matches. On a
    // mismatch out is left untouched.
    if (!m_filePrint || m_filePrint->type != m_type.GetCode() || !RawBytesOf(*this, raw) || raw != m_filePrint->raw)
        return false;
    out = m_filePrint->text;
    return true;
}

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
    {"sbyte", 1},
    {"undefined", 1},
    {"sshort", 2},
    {"slong", 4},
    {"srational", 8},
    {"iptcdate", 8},
    {"iptctime", 11},
    {"sysdatetime", 8},
}};

struct TypeAlias
{
    const char* name;
    u16 code;
};

// Older names of codes 6 and 8, still read.
constexpr std::array<TypeAlias, 2> kTypeAliases{{
    {"invalid6", IMI_TYPE_SBYTE},
    {"invalid8", IMI_TYPE_SSHORT},
}};

} // namespace

bool IsValidTypeCode(u16 code)
{
    // Code 0 has a row and a name but size 0, so it counts as invalid. Codes from 14 up fail the
    // bound test before the table is indexed.
    return code < kTypeTable.size() && kTypeTable[code].size > 0;
}

u32 GetTypeSize(u16 code)
{
    return IsValidTypeCode(code) ? kTypeTable[code].size : 0;
}

bool IsSignedIntegerType(u16 code)
{
    return code == IMI_TYPE_SBYTE || code == IMI_TYPE_SSHORT || code == IMI_TYPE_SLONG;
}

const char* CImiType::GetName() const
{
    return m_code < kTypeTable.size() ? kTypeTable[m_code].name : "";
}

// Current names are tried before the aliases, and case matters. The text "invalid0" succeeds with
// code 0, so TRUE does not mean that IsValidTypeCode accepts the result.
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
    for (const TypeAlias& alias : kTypeAliases)
        if (strcmp(alias.name, text) == 0)
        {
            *out = CImiType(alias.code);
            return TRUE;
        }
    return FALSE;
}

namespace {

struct Exiv2TypePair
{
    Exiv2::TypeId exiv2;
    u16 code;
};

// The table has no pair for sysdatetime, code 13, so TypeToExiv2 returns FALSE for it.
constexpr std::array<Exiv2TypePair, 13> kExiv2Types{{
    {Exiv2::invalidTypeId, 0},
    {Exiv2::unsignedByte, 1},
    {Exiv2::asciiString, 2},
    {Exiv2::unsignedShort, 3},
    {Exiv2::unsignedLong, 4},
    {Exiv2::unsignedRational, 5},
    {Exiv2::signedByte, 6},
    {Exiv2::undefined, 7},
    {Exiv2::signedShort, 8},
    {Exiv2::signedLong, 9},
    {Exiv2::signedRational, 10},
    {Exiv2::date, 11},
    {Exiv2::time, 12},
}};

} // namespace

BOOL TypeFromExiv2(Exiv2::TypeId typeId, CImiType* out)
{
    for (const Exiv2TypePair& pair : kExiv2Types)
        if (pair.exiv2 == typeId)
        {
            // A null out is allowed: the caller then learns just whether a pair exists.
            if (out)
                *out = CImiType(pair.code);
            return TRUE;
        }
    return FALSE;
}

BOOL TypeToExiv2(u16 code, Exiv2::TypeId* out)
{
    for (const Exiv2TypePair& pair : kExiv2Types)
        if (pair.code == code)
        {
            if (out)
                *out = pair.exiv2;
            return TRUE;
        }
    return FALSE;
}
