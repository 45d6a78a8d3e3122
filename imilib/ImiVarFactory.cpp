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

template <class T, typename... Args>
CImiPtr<CImiVar> Make(Args... args)
{
    return CImiPtr<CImiVar>(new T(args...));
}

// Tags whose values have a class of their own rather than the plain one of their type.
struct SpecialClassRow
{
    u32 tagId;
    u16 type;  // the tag's type the class stands for
    CImiPtr<CImiVar> (*make)();
};

constexpr std::array<SpecialClassRow, 8> kSpecialClasses{{
    {0x02010132, IMI_TYPE_ASCII, &Make<CImiVarExifDateTime>},  // /Exif/Image/DateTime
    {0x02029003, IMI_TYPE_ASCII, &Make<CImiVarExifDateTime>},  // /Exif/Photo/DateTimeOriginal
    {0x02029004, IMI_TYPE_ASCII, &Make<CImiVarExifDateTime>},  // /Exif/Photo/DateTimeDigitized
    {0x02030002, IMI_TYPE_URATIONAL, &Make<CImiVarExifGpsCoord>},  // /Exif/Gps/Latitude
    {0x02030004, IMI_TYPE_URATIONAL, &Make<CImiVarExifGpsCoord>},  // /Exif/Gps/Longitude
    {0x02030014, IMI_TYPE_URATIONAL, &Make<CImiVarExifGpsCoord>},  // /Exif/Gps/DestLatitude
    {0x02030016, IMI_TYPE_URATIONAL, &Make<CImiVarExifGpsCoord>},  // /Exif/Gps/DestLongitude
    {0x02029286, IMI_TYPE_UNDEFINED, &Make<CImiVarExifComment>},  // /Exif/Photo/UserComment
}};

// A value of the plain class for the type code with count zero elements; null
// for codes without a class.
CImiPtr<CImiVar> MakeOfType(u32 code, i32 count)
{
    switch (code)
    {
    case IMI_TYPE_BYTE: return Make<CImiVarByte>(count, u8{0});
    case IMI_TYPE_ASCII: return Make<CImiVarAscii>(count, '\0');
    case IMI_TYPE_USHORT: return Make<CImiVarShort>(count, u16{0});
    case IMI_TYPE_ULONG: return Make<CImiVarLong>(count, u32{0});
    case IMI_TYPE_URATIONAL: return Make<CImiVarRational>(count, 0u, 1u);
    case IMI_TYPE_SBYTE: return Make<CImiVarSByte>(count, i8{0});
    case IMI_TYPE_UNDEFINED: return Make<CImiVarUndefined>(count, u8{0});
    case IMI_TYPE_SSHORT: return Make<CImiVarSShort>(count, i16{0});
    case IMI_TYPE_SLONG: return Make<CImiVarSLong>(count, 0);
    case IMI_TYPE_SRATIONAL: return Make<CImiVarSRational>(count, 0, 1);
    case IMI_TYPE_IPTCDATE: return Make<CImiVarIptcDate>();
    case IMI_TYPE_IPTCTIME: return Make<CImiVarIptcTime>();
    case IMI_TYPE_SYSDATETIME: return Make<CImiVarSysDateTime>();
    case IMI_TYPE_XMPTEXT: return Make<CImiVarXmpText>();
    case IMI_TYPE_XMPARRAY: return Make<CImiVarXmpArray>();
    default: return nullptr;
    }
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
    for (const SpecialClassRow& row : kSpecialClasses)
        if (row.tagId == tagId && row.type == tag->GetType())
            return row.make();
    u32 minCount = tag->GetMinCount();
    // IPTC counts are octets: a dataset of one 16-bit number has the count 2.
    if (GroupOfId(tagId) == IMI_GROUP_IPTC && GetTypeSize(static_cast<u16>(tag->GetType())) > 1)
        minCount /= GetTypeSize(static_cast<u16>(tag->GetType()));
    return MakeOfType(tag->GetType(), static_cast<i32>(std::min<u32>(minCount, std::numeric_limits<i32>::max())));
}

CImiPtr<CImiVar> CreateValueOfType(const CImiType& type)
{
    return MakeOfType(type.GetCode(), 0);
}
