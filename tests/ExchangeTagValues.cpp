/*
 * Reads an image's EXIF and IPTC values through Exiv2 in a form that can be compared, and rewrites
 * files by two routes, Exiv2's and the library's, so that values taken before and after can be set
 * side by side. The tag ids to look up come from the library's export records, while the values
 * come from Exiv2 alone. Both routes change the file in place and leave their intermediate
 * document beside it, so they need a path that may be overwritten.
 */
#include "ExchangeTagValues.h"

#include "ExchangeRecords.h"
#include "ExifGroupMap.h"
#include "Exiv2Listing.h"
#include "ImiImage.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "TagIds.h"

#include <algorithm>

namespace {

// Rationals are reduced by Euclid's algorithm on the absolute values, in 64 bits so that negating
// the smallest 32-bit number cannot overflow. For -50/100 the divisor is 50 and the text is
// "-1/2". 0/0 has divisor 0 and stays as it is, which also avoids a division by zero. Signs stay
// where they were: 1/-2 does not become -1/2.
std::string ComparableText(const Exiv2::Value& value)
{
    const Exiv2::TypeId type = value.typeId();
    if (type != Exiv2::unsignedRational && type != Exiv2::signedRational)
        return value.toString();
    std::string text;
    for (long i = 0; i < value.count(); ++i)
    {
        const Exiv2::Rational r = value.toRational(i);
        long long n = r.first;
        long long d = r.second;
        long long a = n < 0 ? -n : n;
        long long b = d < 0 ? -d : d;
        while (b != 0)
        {
            const long long t = a % b;
            a = b;
            b = t;
        }
        if (a > 1)
        {
            n /= a;
            d /= a;
        }
        text += (i ? " " : "") + std::to_string(n) + "/" + std::to_string(d);
    }
    return text;
}

// A subgroup without an Exiv2 group name matches no datum.
bool IsExiv2Datum(u32 tagId, const Exiv2::Exifdatum& datum)
{
    const char* group = ExifGroupNameOfSubgroup(static_cast<u32>(SubgroupOfId(tagId)));
    return group && datum.groupName() == group && datum.tag() == TagNumberOfId(tagId);
}

} // namespace

TagValues Exiv2ValuesOf(const std::string& path, const std::vector<u32>& tagIds)
{
    TagValues values;
    Exiv2::Image::AutoPtr image = Exiv2Read(path);
    for (u32 tagId : tagIds)
    {
        // Makes the entry even when no datum matches, so a tag absent from the file compares as an
        // empty list.
        std::vector<std::string>& list = values[tagId];
        if (GroupOfId(tagId) == IMI_GROUP_EXIF)
        {
            for (const Exiv2::Exifdatum& datum : image->exifData())
                if (IsExiv2Datum(tagId, datum))
                    list.push_back(ComparableText(datum.value()));
        }
        else
            for (const Exiv2::Iptcdatum& datum : image->iptcData())
                if (datum.record() == static_cast<uint16_t>(SubgroupOfId(tagId)) &&
                    datum.tag() == static_cast<uint16_t>(TagNumberOfId(tagId)))
                    list.push_back(ComparableText(datum.value()));
    }
    return values;
}

namespace {

// Serves EXIF and IPTC datums alike; a single unsigned fraction 50/100 gives "Rational 1 1/2".
template <typename Datum>
std::string FormOf(const Datum& datum)
{
    return std::string(datum.typeName() ? datum.typeName() : "?") + " " + std::to_string(datum.count()) + " " +
           ComparableText(datum.value());
}

} // namespace

KeyDatums Exiv2DatumsOf(const std::string& path)
{
    KeyDatums datums;
    Exiv2::Image::AutoPtr image = Exiv2Read(path);
    for (const Exiv2::Exifdatum& datum : image->exifData())
        datums[datum.key()].push_back(FormOf(datum));
    for (const Exiv2::Iptcdatum& datum : image->iptcData())
        datums[datum.key()].push_back(FormOf(datum));
    return datums;
}

// The .exv file is written before the image loses its blocks. The second half reads both files
// anew, so only what survived the .exv file can come back; a failure there still gives true.
bool TakeExiv2Road(const std::string& path)
{
    const std::string exvPath = path + ".exv";
    try
    {
        Exiv2::Image::AutoPtr image = Exiv2Read(path);
        Exiv2::Image::AutoPtr exv = Exiv2::ImageFactory::create(Exiv2::ImageType::exv, exvPath);
        exv->setExifData(image->exifData());
        exv->setIptcData(image->iptcData());
        exv->writeMetadata();
        image->clearExifData();
        image->clearIptcData();
        image->writeMetadata();
    }
    catch (const std::exception&)
    {
        return false;
    }
    // What Exiv2 cannot insert stays deleted: that is what its road loses.
    try
    {
        Exiv2::Image::AutoPtr exv = Exiv2Read(exvPath);
        Exiv2::Image::AutoPtr image = Exiv2Read(path);
        image->setExifData(exv->exifData());
        image->setIptcData(exv->iptcData());
        image->writeMetadata();
    }
    catch (const std::exception&)
    {
    }
    return true;
}

// Metadata that cannot be read gives an empty list. A repeated tag keeps the place of its first
// record.
std::vector<u32> ExportedTagIds(const std::string& path)
{
    std::vector<u32> ids;
    const CImiPtr<CImiMetadata> metadata = ReadMetadataForExport(CString(path));
    if (!metadata)
        return ids;
    for (const ExchangeRecord& record : CollectBlockRecords(*metadata, nullptr))
    {
        const u32 id = CImiLibrary::GetInstance()->TagIdOfExchangePath(record.tag);
        if ((GroupOfId(id) == IMI_GROUP_EXIF || GroupOfId(id) == IMI_GROUP_IPTC) &&
            std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

namespace {

// Null when the image cannot be opened or its metadata cannot be read, so callers need only one
// check.
CImiPtr<CImiImage> OpenAndRead(const std::string& path)
{
    CImiPtr<CImiImage> image;
    CImiLibrary::GetInstance()->OpenImage(image, path.c_str());
    if (image && FAILED(image->ReadMetadata()))
        return nullptr;
    return image;
}

} // namespace

bool ClearExifAndIptc(const std::string& path)
{
    CImiPtr<CImiImage> image = OpenAndRead(path);
    if (!image || FAILED(image->ClearExif()) || FAILED(image->ClearIptc()))
        return false;
    image->SetMetadata(nullptr);
    return SUCCEEDED(image->WriteMetadataReplacing(false));
}

HRESULT TakeLibraryXmlRoad(const std::string& path)
{
    const std::string document = path + ".xml";
    {
        // The scope ends this image pointer before the same file is cleared and then opened again
        // for the import.
        CImiPtr<CImiImage> image = OpenAndRead(path);
        if (!image || FAILED(image->ExportMetadataXml(document.c_str())))
            return E_FAIL;
    }
    if (!ClearExifAndIptc(path))
        return E_FAIL;
    CImiPtr<CImiImage> image = OpenAndRead(path);
    if (!image || FAILED(image->ImportMetadataXml(document.c_str())))
        return E_FAIL;
    return image->WriteMetadataReplacing(false);
}
