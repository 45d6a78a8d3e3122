// The values of real camera files, through the whole catalogue: every EXIF and
// IPTC datum read as the image reader reads it must write back the same bytes,
// and its text must parse back to the same value, as export and import need.
#include "ExifGroupMap.h"
#include "Exiv2Setup.h"
#include "ImiLibrary.h"
#include "ImiVar.h"
#include "ImiVarExiv2.h"
#include "ImiVarGpsCoord.h"
#include "ImiVarRational.h"
#include "ImiVarText.h"
#include "ImiVarXmp.h"
#include "ScopedDateLocale.h"

#include <dirent.h>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

std::vector<std::string> FixtureImages()
{
    std::vector<std::string> paths;
    const std::string folder = std::string(VELLUMAR_FIXTURES) + "/images";
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                paths.push_back(folder + "/" + entry->d_name);
        closedir(dir);
    }
    return paths;
}

Bytes RawOf(const CImiVar& v)
{
    Bytes out(static_cast<size_t>(v.GetRawSize()) + 1);
    EXPECT_TRUE(v.WriteRaw(out.data(), v.GetRawSize(), IMI_LITTLE_ENDIAN));
    out.pop_back();
    return out;
}

// The type code a datum of this Exiv2 type is stored as; 0 for none.
u16 CodeOfExiv2Type(Exiv2::TypeId typeId)
{
    if (typeId == Exiv2::string)
        return IMI_TYPE_ASCII;
    CImiType type;
    return TypeFromExiv2(typeId, &type) ? type.GetCode() : 0;
}

// An ASCII value is written without its NUL and whatever follows it.
Bytes UpToNul(const Bytes& bytes)
{
    Bytes out;
    for (BYTE b : bytes)
    {
        if (b == 0)
            break;
        out.push_back(b);
    }
    return out;
}

struct Totals
{
    int read = 0;
    // Data whose type in the file is not the catalogue's type for the tag; the
    // image reader and writer deal with those, not the value classes.
    int otherType = 0;
    int rawExact = 0;
    int textBack = 0;
    int xmp = 0;
};

// Reads one datum as the image reader does; then checks its raw and text round trips.
void CheckDatum(u32 id, const Exiv2::Value& datumValue, Exiv2::TypeId typeId, long count, Totals& totals)
{
    Bytes bytes(static_cast<size_t>(datumValue.size()));
    if (bytes.empty() || count > 0x7FFFFFFF)
        return;
    datumValue.copy(bytes.data(), Exiv2::littleEndian);
    CImiPtr<CImiVar> value = CreateValue(id);
    CImiType type;
    if (!value && TypeFromExiv2(typeId, &type))
        value = CreateValueOfType(type);
    if (value && value->GetType().GetCode() != CodeOfExiv2Type(typeId))
    {
        ++totals.otherType;
        return;
    }
    if (!value || !value->ReadRaw(bytes.data(), static_cast<i32>(bytes.size()), static_cast<i32>(count), 1))
        return;
    ++totals.read;
    SCOPED_TRACE(testing::Message() << std::hex << "tag " << id << " class " << value->GetClassId()->GetName());

    const Bytes written = RawOf(*value);
    const bool ascii = value->GetType().GetCode() == IMI_TYPE_ASCII;
    EXPECT_EQ(written, ascii ? UpToNul(bytes) : bytes);
    ++totals.rawExact;

    CString text;
    if (!value->IsValid() || !value->ToString(text, 0) || text.IsEmpty())
        return;
    // What an import does: a new value of the tag, parsed from the exported text.
    CImiPtr<CImiVar> back = CreateValue(id);
    if (!back)
        back = CreateValueOfType(value->GetType());
    // Infinite fractions show no numbers to read back.
    if (text.Find("<infinite>") >= 0)
        return;
    if (!back->FromString(text, 0))
    {
        // The Undefined values of tags without a fixed count take no text.
        if (back->GetCount() == 0 && value->GetType().GetCode() == IMI_TYPE_UNDEFINED)
            return;
        ADD_FAILURE() << "text does not parse back: " << text.GetString();
        return;
    }
    CString again;
    ASSERT_TRUE(back->ToString(again, 0));
    EXPECT_EQ(again, text);
    EXPECT_EQ(back->Compare(*value), 0) << text.GetString();
    // Fractions come back reduced and a comment's text under the ASCII code; the rest byte for byte.
    if (!value->IsA(&CImiVarRational::ClassInfo) && !value->IsA(&CImiVarSRational::ClassInfo) &&
        !value->IsA(&CImiVarExifGpsCoord::ClassInfo) && !value->IsA(&CImiVarExifComment::ClassInfo) &&
        back->GetCount() == value->GetCount())
    {
        EXPECT_EQ(RawOf(*back), written) << text.GetString();
    }
    ++totals.textBack;
}

// An XMP list keeps every item; a simple property its text.
void CheckXmpDatum(const Exiv2::Xmpdatum& datum, Totals& totals)
{
    SCOPED_TRACE(datum.key());
    const Exiv2::Value& value = datum.value();
    const std::string text = value.toString();
    const Exiv2::TypeId typeId = datum.typeId();
    if (typeId == Exiv2::xmpBag || typeId == Exiv2::xmpSeq || typeId == Exiv2::xmpAlt || typeId == Exiv2::langAlt)
    {
        CImiVarXmpArray list;
        ASSERT_TRUE(list.ReadRaw(reinterpret_cast<const BYTE*>(&value), static_cast<i32>(text.size()),
                                 static_cast<i32>(datum.count()), 1));
        EXPECT_EQ(list.GetCount(), static_cast<i32>(value.count()));
        for (long i = 0; typeId != Exiv2::langAlt && i < value.count(); ++i)
        {
            EXPECT_EQ(list.GetItem(static_cast<i32>(i)), value.toString(i).c_str());
        }
        ++totals.xmp;
        return;
    }
    CImiVarXmpText simple;
    ASSERT_TRUE(simple.ReadRaw(reinterpret_cast<const BYTE*>(text.data()), static_cast<i32>(text.size()),
                               static_cast<i32>(datum.count()), 1));
    // The reader passes the datum's count: for a struct or array marker 0, so no text.
    EXPECT_STREQ(simple.GetText(), text.substr(0, static_cast<size_t>(datum.count())).c_str());
    ++totals.xmp;
}

} // namespace

TEST(ValuesOfCameraFiles, ReadWriteAndTextRoundTripsKeepEveryDatum)
{
    EnsureExiv2Initialized();
    CImiLibrary library;
    ScopedDateLocale locale(MonthFirstLocale());
    Totals totals;
    const std::vector<std::string> images = FixtureImages();
    if (images.empty())
        GTEST_SKIP() << "no fixture images";
    for (const std::string& path : images)
    {
        SCOPED_TRACE(path);
        Exiv2::Image::AutoPtr image;
        try
        {
            image = Exiv2::ImageFactory::open(path);
            image->readMetadata();
        }
        catch (const Exiv2::AnyError&)
        {
            continue;
        }
        for (const Exiv2::Exifdatum& datum : image->exifData())
        {
            const u32 subgroup = ExifSubgroupOfGroupName(datum.groupName());
            if (subgroup == 0)
                continue;
            const u32 id = 0x02000000u | (subgroup & 0xFF) << 16 | datum.tag();
            CheckDatum(id, datum.value(), datum.typeId(), datum.count(), totals);
        }
        for (const Exiv2::Iptcdatum& datum : image->iptcData())
        {
            const u32 id = 0x03000000u | (datum.record() & 0xFFu) << 16 | datum.tag();
            CheckDatum(id, datum.value(), datum.typeId(), datum.count(), totals);
        }
        for (const Exiv2::Xmpdatum& datum : image->xmpData())
            CheckXmpDatum(datum, totals);
    }
    RecordProperty("values", totals.read);
    RecordProperty("textBack", totals.textBack);
    RecordProperty("otherType", totals.otherType);
    RecordProperty("xmp", totals.xmp);
    EXPECT_GT(totals.read, 500);
    EXPECT_GT(totals.textBack, 200);
    EXPECT_GT(totals.xmp, 20);
}
