/*
 * Orders values of different classes against each other, null included, for sorting.
 * CompareValuesForSort gives both operands a Kind; unequal kinds are decided by the order of the
 * enum, and equal kinds are unpacked by a helper into lists, text, degrees or a DateKey and
 * compared there. The helpers cast on the strength of the Kind alone, so KindOf and the helpers
 * have to change together. The Compare methods of the values are not used; those of the number
 * arrays look at the first element only.
 */
#include "ImiVarOrder.h"

#include "ImiVarDateTime.h"
#include "ImiVarGpsCoord.h"
#include "ImiVarInteger.h"
#include "ImiVarRational.h"
#include "ImiVarText.h"
#include "ImiVarXmp.h"

#include <cmath>
#include <vector>

namespace {

// The order of the entries is the sort order between kinds, from null first to unrecognised
// classes last.
enum class Kind
{
    Null,
    Integer,
    Fraction,
    GpsCoord,
    Text,
    XmpList,
    Date,
    Other,
};

Kind KindOf(const CImiVar* v)
{
    if (!v)
        return Kind::Null;
    if (v->IsA(&CImiVarByte::ClassInfo) || v->IsA(&CImiVarSByte::ClassInfo) || v->IsA(&CImiVarShort::ClassInfo) ||
        v->IsA(&CImiVarSShort::ClassInfo) || v->IsA(&CImiVarLong::ClassInfo) || v->IsA(&CImiVarSLong::ClassInfo) ||
        v->IsA(&CImiVarUndefined::ClassInfo))
        return Kind::Integer;
    if (v->IsA(&CImiVarRational::ClassInfo) || v->IsA(&CImiVarSRational::ClassInfo))
        return Kind::Fraction;
    if (v->IsA(&CImiVarExifGpsCoord::ClassInfo))
        return Kind::GpsCoord;
    if (v->IsA(&CImiVarAscii::ClassInfo) || v->IsA(&CImiVarXmpText::ClassInfo) ||
        v->IsA(&CImiVarExifComment::ClassInfo))
        return Kind::Text;
    if (v->IsA(&CImiVarXmpArray::ClassInfo))
        return Kind::XmpList;
    if (v->IsA(&CImiVarExifDateTime::ClassInfo) || v->IsA(&CImiVarIptcDate::ClassInfo) ||
        v->IsA(&CImiVarIptcTime::ClassInfo) || v->IsA(&CImiVarSysDateTime::ClassInfo))
        return Kind::Date;
    return Kind::Other;
}

// Needs nothing but operator<, so it serves bool, where false comes first, as well as DateKey.
template <typename T>
i32 Order(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// NaN sorts after every number, so doubles are totally ordered.
i32 OrderDoubles(double a, double b)
{
    // The flags are compared as bools: one NaN goes last, and two NaNs tie.
    if (std::isnan(a) || std::isnan(b))
        return Order(std::isnan(a), std::isnan(b));
    return Order(a, b);
}

// The first unequal pair decides; if one list is the start of the other, the shorter comes first,
// so 1, 2 precedes 1, 2, 0.
template <typename T, typename CompareElements>
i32 OrderLists(const std::vector<T>& a, const std::vector<T>& b, CompareElements compare)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (const i32 order = compare(a[i], b[i]))
            return order;
    return Order(a.size(), b.size());
}

std::vector<i64> IntegersOf(const CImiVar& v)
{
    // GetULong hands out bare bits, and the type code tells how to read them: FFFFFFFF becomes -1
    // or 4294967295. In i64 both fit, so signed and unsigned arrays compare by number.
    const bool isSigned = IsSignedIntegerType(v.GetType().GetCode());
    std::vector<i64> numbers;
    u32 bits = 0;
    for (i32 i = 0; v.GetULong(&bits, i); ++i)
        numbers.push_back(isSigned ? i64{static_cast<i32>(bits)} : i64{bits});
    return numbers;
}

std::vector<double> FractionsOf(const CImiVar& v)
{
    std::vector<double> numbers;
    if (const auto* u = v.IsA(&CImiVarRational::ClassInfo) ? static_cast<const CImiVarRational*>(&v) : nullptr)
    {
        CImiURational f;
        for (i32 i = 0; u->GetRational(f, i); ++i)
            numbers.push_back(f.ToDouble());
    }
    else
    {
        const auto& s = static_cast<const CImiVarSRational&>(v);
        CImiSRational f;
        for (i32 i = 0; s.GetRational(f, i); ++i)
            numbers.push_back(f.ToDouble());
    }
    return numbers;
}

CString TextOf(const CImiVar& v)
{
    CString text;
    // The result is not tested; a value that fails without writing text compares as an empty
    // string.
    v.ToString(text, 0);
    return text;
}

std::vector<CString> ItemsOf(const CImiVarXmpArray& v)
{
    std::vector<CString> items;
    for (i32 i = 0; i < v.GetCount(); ++i)
        items.push_back(v.GetItem(i));
    return items;
}

// A point in time: its validity, its seconds, and for a shift edit its mode and span.
struct DateKey
{
    i32 group = 0;  // 0 not valid, 1 a point in time, 2 a shift
    i64 seconds = 0;
    i32 mode = 0;

    // The group decides first, so invalid dates precede points in time and those precede shifts.
    // Points keep mode 0, which leaves the seconds to decide among them.
    bool operator<(const DateKey& other) const
    {
        if (group != other.group)
            return group < other.group;
        if (mode != other.mode)
            return mode < other.mode;
        return seconds < other.seconds;
    }
};

DateKey PointKey(const COleDateTime& date)
{
    DateKey key;
    if (date.GetStatus() == COleDateTime::valid)
    {
        key.group = 1;
        key.seconds = date.GetTotalSeconds();
    }
    return key;
}

DateKey DateKeyOf(const CImiVar& v)
{
    COleDateTime date;
    if (v.IsA(&CImiVarExifDateTime::ClassInfo))
    {
        const auto& exif = static_cast<const CImiVarExifDateTime&>(v);
        // Any mode but '=' is a shift, whose length is its span; shifts are grouped by the numeric
        // value of the mode character.
        if (exif.GetMode() != '=')
        {
            COleDateTimeSpan shift;
            exif.GetShift(shift);
            DateKey key;
            key.group = 2;
            key.mode = exif.GetMode();
            key.seconds = shift.GetTotalSeconds();
            return key;
        }
        // The results of the getters are not tested here; PointKey reads the status of the date
        // instead.
        exif.GetDateTime(date);
    }
    else if (v.IsA(&CImiVarIptcDate::ClassInfo))
        static_cast<const CImiVarIptcDate&>(v).GetDate(date);
    else if (v.IsA(&CImiVarIptcTime::ClassInfo))
        static_cast<const CImiVarIptcTime&>(v).GetTime(date);
    else
        static_cast<const CImiVarSysDateTime&>(v).GetDateTime(date);
    return PointKey(date);
}

} // namespace

i32 CompareValuesForSort(const CImiVar* a, const CImiVar* b)
{
    const Kind kindA = KindOf(a);
    const Kind kindB = KindOf(b);
    // From here on both operands have one kind, so null meets only null and falls to the default,
    // a tie.
    if (kindA != kindB)
        return Order(kindA, kindB);
    switch (kindA)
    {
    case Kind::Integer: return OrderLists(IntegersOf(*a), IntegersOf(*b), Order<i64>);
    case Kind::Fraction: return OrderLists(FractionsOf(*a), FractionsOf(*b), OrderDoubles);
    case Kind::GpsCoord:
    {
        const auto& ga = static_cast<const CImiVarExifGpsCoord&>(*a);
        const auto& gb = static_cast<const CImiVarExifGpsCoord&>(*b);
        if (!ga.IsValid() || !gb.IsValid())
            return Order(ga.IsValid(), gb.IsValid());
        // Two infinite positions tie here, as they are compared directly and not by their
        // difference.
        return OrderDoubles(ga.ToDegrees(), gb.ToDegrees());
    }
    case Kind::Text: return CompareTextNoCase(TextOf(*a), TextOf(*b));
    case Kind::XmpList:
        return OrderLists(ItemsOf(static_cast<const CImiVarXmpArray&>(*a)),
                          ItemsOf(static_cast<const CImiVarXmpArray&>(*b)), CompareTextNoCase);
    case Kind::Date: return Order(DateKeyOf(*a), DateKeyOf(*b));
    default: return 0;
    }
}
