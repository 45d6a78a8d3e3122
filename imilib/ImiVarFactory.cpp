#include "ImiVar.h"
#include "ImiVarDateTime.h"
#include "ImiVarGpsCoord.h"
#include "ImiVarInteger.h"
#include "ImiVarRational.h"
#include "ImiVarText.h"
#include "ImiVarXmp.h"
#include "TagsRegistryServer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Tags whose values have a class of their own rather than the plain one of their type.
constexpr std::array<u32, 3> kExifDateTimeTags{
    0x02010132,  // /Exif/Image/DateTime
    0x02029003,  // /Exif/Photo/DateTimeOriginal
    0x02029004,  // /Exif/Photo/DateTimeDigitized
};
constexpr std::array<u32, 4> kGpsCoordTags{
    0x02030002,  // /Exif/Gps/Latitude
    0x02030004,  // /Exif/Gps/Longitude
    0x02030014,  // /Exif/Gps/DestLatitude
    0x02030016,  // /Exif/Gps/DestLongitude
};
constexpr u32 kUserCommentTag = 0x02029286;  // /Exif/Photo/UserComment

template <size_t N>
bool Contains(const std::array<u32, N>& ids, u32 id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

template <class T, typename... Args>
CImiPtr<CImiVar> Make(Args... args)
{
    return CImiPtr<CImiVar>(new T(args...));
}

} // namespace

CImiPtr<CImiVar> CreateValue(u32 tagId)
{
    if (!IsTagId(tagId))
        return nullptr;
    const CTagsRegistryServer* registry = CTagsRegistryServer::GetInstance();
    const CTagsRegNodeTag* tag = registry ? registry->FindTagById(tagId) : nullptr;
    if (!tag)
        return nullptr;
    u32 minCount = tag->GetMinCount();
    // IPTC counts are octets: a dataset of one 16-bit number has the count 2.
    if (GroupOfId(tagId) == IMI_GROUP_IPTC && GetTypeSize(static_cast<u16>(tag->GetType())) > 1)
        minCount /= GetTypeSize(static_cast<u16>(tag->GetType()));
    const i32 m = static_cast<i32>(std::min<u32>(minCount, std::numeric_limits<i32>::max()));
    switch (tag->GetType())
    {
    case IMI_TYPE_BYTE: return Make<CImiVarByte>(m, u8{0});
    case IMI_TYPE_ASCII:
        if (Contains(kExifDateTimeTags, tagId))
            return Make<CImiVarExifDateTime>();
        return Make<CImiVarAscii>(m, '\0');
    case IMI_TYPE_USHORT: return Make<CImiVarShort>(m, u16{0});
    case IMI_TYPE_ULONG: return Make<CImiVarLong>(m, u32{0});
    case IMI_TYPE_URATIONAL:
        if (Contains(kGpsCoordTags, tagId))
            return Make<CImiVarExifGpsCoord>();
        return Make<CImiVarRational>(m, 0u, 1u);
    case IMI_TYPE_SBYTE: return Make<CImiVarSByte>(m, i8{0});
    case IMI_TYPE_UNDEFINED:
        if (tagId == kUserCommentTag)
            return Make<CImiVarExifComment>();
        return Make<CImiVarUndefined>(m, u8{0});
    case IMI_TYPE_SSHORT: return Make<CImiVarSShort>(m, i16{0});
    case IMI_TYPE_SLONG: return Make<CImiVarSLong>(m, 0);
    case IMI_TYPE_SRATIONAL: return Make<CImiVarSRational>(m, 0, 1);
    case IMI_TYPE_IPTCDATE: return Make<CImiVarIptcDate>();
    case IMI_TYPE_IPTCTIME: return Make<CImiVarIptcTime>();
    case IMI_TYPE_SYSDATETIME: return Make<CImiVarSysDateTime>();
    case IMI_TYPE_XMPTEXT: return Make<CImiVarXmpText>();
    case IMI_TYPE_XMPARRAY: return Make<CImiVarXmpArray>();
    default: return nullptr;
    }
}

CImiPtr<CImiVar> CreateValueOfType(const CImiType& type)
{
    switch (type.GetCode())
    {
    case IMI_TYPE_BYTE: return Make<CImiVarByte>();
    case IMI_TYPE_ASCII: return Make<CImiVarAscii>();
    case IMI_TYPE_USHORT: return Make<CImiVarShort>();
    case IMI_TYPE_ULONG: return Make<CImiVarLong>();
    case IMI_TYPE_URATIONAL: return Make<CImiVarRational>();
    case IMI_TYPE_SBYTE: return Make<CImiVarSByte>();
    case IMI_TYPE_UNDEFINED: return Make<CImiVarUndefined>();
    case IMI_TYPE_SSHORT: return Make<CImiVarSShort>();
    case IMI_TYPE_SLONG: return Make<CImiVarSLong>();
    case IMI_TYPE_SRATIONAL: return Make<CImiVarSRational>();
    case IMI_TYPE_IPTCDATE: return Make<CImiVarIptcDate>();
    case IMI_TYPE_IPTCTIME: return Make<CImiVarIptcTime>();
    case IMI_TYPE_SYSDATETIME: return Make<CImiVarSysDateTime>();
    case IMI_TYPE_XMPTEXT: return Make<CImiVarXmpText>();
    case IMI_TYPE_XMPARRAY: return Make<CImiVarXmpArray>();
    default: return nullptr;
    }
}
