#include "ImiValueFit.h"

#include "CodePage.h"
#include "ImiMetadata.h"
#include "ImiUtils.h"
#include "ImiVar.h"
#include "ImiVarConvert.h"
#include "TagIds.h"
#include "TagsRegNode.h"
#include "TagsRegistryServer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Whether a fraction of the value is n/0 with n not 0 (0/0 is the files' "unknown").
bool HasZeroDenominator(const CImiVar& value)
{
    const u16 type = value.GetType().GetCode();
    const i32 size = value.GetRawSize();
    if ((type != IMI_TYPE_URATIONAL && type != IMI_TYPE_SRATIONAL) || size <= 0)
        return false;
    std::vector<BYTE> raw(static_cast<size_t>(size));
    if (!value.WriteRaw(raw.data(), size, IMI_LITTLE_ENDIAN))
        return false;
    for (size_t at = 0; at + 8 <= raw.size(); at += 8)
        if (ReadU32(&raw[at], IMI_LITTLE_ENDIAN) != 0 && ReadU32(&raw[at + 4], IMI_LITTLE_ENDIAN) == 0)
            return true;
    return false;
}

struct NumberForm
{
    u32 size;
    bool isSigned;
    bool fraction;
};

// How the raw bytes of a type hold its numbers; false for a type of no numbers.
bool NumberFormOf(u16 type, NumberForm& out)
{
    switch (type)
    {
    case IMI_TYPE_BYTE:
    case IMI_TYPE_UNDEFINED: out = {1, false, false}; return true;
    case IMI_TYPE_SBYTE: out = {1, true, false}; return true;
    case IMI_TYPE_USHORT: out = {2, false, false}; return true;
    case IMI_TYPE_SSHORT: out = {2, true, false}; return true;
    case IMI_TYPE_ULONG: out = {4, false, false}; return true;
    case IMI_TYPE_SLONG: out = {4, true, false}; return true;
    case IMI_TYPE_URATIONAL: out = {4, false, true}; return true;
    case IMI_TYPE_SRATIONAL: out = {4, true, true}; return true;
    default: return false;
    }
}

i64 ReadNumber(const BYTE* at, const NumberForm& form)
{
    const u32 bits = form.size == 1 ? *at : form.size == 2 ? ReadU16(at, IMI_LITTLE_ENDIAN) : ReadU32(at, IMI_LITTLE_ENDIAN);
    if (!form.isSigned)
        return bits;
    const u32 sign = u32{1} << (form.size * 8 - 1);
    return bits & sign ? static_cast<i64>(bits) - (i64{sign} << 1) : static_cast<i64>(bits);
}

// Whether the numbers of a value of another type are all numbers of the type,
// integers for integers and fractions for fractions (a width Exiv2 read a tag
// in, such as a short for a long): the value holds nothing the type could not.
bool NumbersFitType(const CImiVar& value, u16 type)
{
    NumberForm source;
    NumberForm target;
    const i32 size = value.GetRawSize();
    if (!NumberFormOf(value.GetType().GetCode(), source) || !NumberFormOf(type, target) ||
        source.fraction != target.fraction || size <= 0)
        return false;
    std::vector<BYTE> raw(static_cast<size_t>(size));
    if (!value.WriteRaw(raw.data(), size, IMI_LITTLE_ENDIAN))
        return false;
    const u32 bits = target.size * 8;
    const i64 min = target.isSigned ? -(i64{1} << (bits - 1)) : 0;
    const i64 max = target.isSigned ? (i64{1} << (bits - 1)) - 1 : (i64{1} << bits) - 1;
    for (size_t at = 0; at + source.size <= raw.size(); at += source.size)
    {
        const i64 number = ReadNumber(&raw[at], source);
        if (number < min || number > max)
            return false;
    }
    return true;
}

// ESC % G: the IPTC character set UTF-8.
bool NamesUtf8(const CImiVar& characterSet)
{
    constexpr BYTE kUtf8[] = {0x1B, 0x25, 0x47};
    const i32 size = characterSet.GetRawSize();
    if (size != static_cast<i32>(sizeof kUtf8))
        return false;
    BYTE raw[sizeof kUtf8] = {};
    return characterSet.WriteRaw(raw, size, IMI_LITTLE_ENDIAN) && std::memcmp(raw, kUtf8, sizeof kUtf8) == 0;
}

bool HasUtf8CharacterSet(const CImiMetadata& set)
{
    const CTagsRegistryServer* registry = CTagsRegistryServer::GetInstance();
    const u32 characterSetId = registry ? registry->TagIdFromPath("/Iptc/Envelope/CodedCharacterSet") : 0;
    CImiPtr<CImiVar> characterSet;
    if (characterSetId)
        set.GetValue(characterSet, characterSetId);
    return characterSet && NamesUtf8(*characterSet);
}

} // namespace

bool FitsTag(const CTagsRegNodeTag& tag, const CImiVar* held, const CImiVar& value, bool typeNamed)
{
    const u16 type = value.GetType().GetCode();
    const u16 tagType = static_cast<u16>(tag.GetType());
    const bool typeHeld = held && held->GetType().GetCode() == type;
    NumberForm form;
    // Into a set that holds none, a record's own type of the tag's kind (numbers for numbers).
    const bool namedNumbers = typeNamed && !held && NumberFormOf(type, form) && NumberFormOf(tagType, form);
    if (type != tagType && !typeHeld && !namedNumbers && !NumbersFitType(value, tagType))
        return false;
    return !HasZeroDenominator(value) || (held && HasZeroDenominator(*held));
}

bool IptcTextInSetEncoding(const CImiMetadata& set, const CString& text, CString& out)
{
    const std::string bytes = text.Str();
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii || !IsValidUtf8(bytes.data(), bytes.size()) || HasUtf8CharacterSet(set))
    {
        out = text;
        return true;
    }
    CStringW wide;
    std::string latin;
    if (!MultiByteToWide(CP_UTF8, bytes.data(), bytes.size(), wide) ||
        !WideToMultiByte(CP_WINDOWS_1252, wide, latin))
        return false;
    // A character cp1252 lacks comes out as '?'.
    CStringW back;
    if (!MultiByteToWide(CP_WINDOWS_1252, latin.data(), latin.size(), back) || back != wide)
        return false;
    out = CString(latin);
    return true;
}

bool StorableValue(const CImiMetadata& set, const CTagsRegNodeTag& tag, u32 tagId, const CImiVar* held,
                   CImiPtr<CImiVar>& value, bool typeNamed)
{
    if (!value || !FitsTag(tag, held, *value, typeNamed))
        return false;
    // A number the file holds in another type than the tag's stays in that type where it can.
    if (held && held->GetType().GetCode() != value->GetType().GetCode() &&
        NumbersFitType(*value, held->GetType().GetCode()))
        if (CImiPtr<CImiVar> converted = ConvertValueToType(*value, held->GetType().GetCode()))
            value = converted;
    if (GroupOfId(tagId) != IMI_GROUP_IPTC || value->GetType().GetCode() != IMI_TYPE_ASCII)
        return true;
    CString text;
    CString encoded;
    if (!value->ToString(text, 0) || !IptcTextInSetEncoding(set, text, encoded))
        return false;
    if (encoded == text)
        return true;
    CImiPtr<CImiVar> reencoded = value->Clone();
    if (!reencoded || !reencoded->FromString(encoded, 0))
        return false;
    value = reencoded;
    return true;
}
