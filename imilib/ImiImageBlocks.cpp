#include "ImiImageBlocks.h"

#include "ExifGroupMap.h"
#include "ImiVarExiv2.h"
#include "ImiVarXmp.h"
#include "TagsRegistryServer.h"
#include "tags/XmpPropertyNameSet.h"

#include <algorithm>
#include <array>
#include <exiv2/tags.hpp>
#include <exiv2/value.hpp>
#include <limits>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kIfdIdLimit = 256;

// Exiv2's IFD ids against the catalogue's subgroups, built once from Exiv2's group list.
const std::array<u8, kIfdIdLimit>& SubgroupByIfdId()
{
    static const std::array<u8, kIfdIdLimit> table = [] {
        std::array<u8, kIfdIdLimit> subgroups{};
        for (const Exiv2::GroupInfo* group = Exiv2::ExifTags::groupList(); group && group->groupName_; ++group)
        {
            // The list ends with a pseudo group "(Last IFD item)".
            if (group->groupName_[0] == '(' || group->ifdId_ < 0 || group->ifdId_ >= kIfdIdLimit)
                break;
            subgroups[static_cast<size_t>(group->ifdId_)] = static_cast<u8>(ExifSubgroupOfGroupName(group->groupName_));
        }
        return subgroups;
    }();
    return table;
}

const CTagsRegNodeTag* TagNodeOf(u32 tagId)
{
    const CTagsRegistryServer* registry = CTagsRegistryServer::GetInstance();
    return registry ? registry->FindTagById(tagId) : nullptr;
}

// The value of an item as an Exiv2 value of typeId; null when it does not convert.
Exiv2::Value::AutoPtr ToExiv2Value(const CImiVar& value, Exiv2::TypeId typeId)
{
    const i32 size = value.GetRawSize();
    if (size < 0)
        return Exiv2::Value::AutoPtr();
    std::vector<BYTE> raw(static_cast<size_t>(size) + 1);
    if (!value.WriteRaw(raw.data(), size, IMI_LITTLE_ENDIAN))
        return Exiv2::Value::AutoPtr();
    // EXIF counts an ASCII value with its terminating NUL, which the raw form of a
    // text leaves out; without it, fields that Exiv2 packs together (Make and
    // Model in a CRW) run into each other.
    const long length = typeId == Exiv2::asciiString ? size + 1 : size;
    Exiv2::Value::AutoPtr exiv2Value = Exiv2::Value::create(typeId);
    if (exiv2Value->read(raw.data(), length, Exiv2::littleEndian) != 0)
        return Exiv2::Value::AutoPtr();
    return exiv2Value;
}

// Whether an item with a value is to be written: flagged, valid and of a tag that
// may be written, which an EXIF tag the catalogue lacks is (an import restores it).
bool IsWritable(const CImiMetadataItem& item)
{
    const CImiPtr<CImiVar>& value = item.GetValue();
    if (!item.IsModified() || !value || !value->IsValid())
        return false;
    const CTagsRegNodeTag* tag = TagNodeOf(item.GetTagId());
    if (!tag)
        return GroupOfId(item.GetTagId()) == IMI_GROUP_EXIF;
    return !(tag->GetFlags() & (IMI_TAG_SYSTEM | IMI_TAG_READONLY));
}

// The n-th datum of the subgroup's tag in Exiv2's order, which the reader made the
// n-th item with its id (several Exiv2 groups may share a subgroup); end when there
// are fewer.
Exiv2::ExifData::iterator FindExifDatum(Exiv2::ExifData& data, u16 tag, u32 subgroup, u32 n)
{
    for (auto it = data.begin(); it != data.end(); ++it)
        if (it->tag() == tag && ExifSubgroupOfIfdId(it->ifdId()) == subgroup && n-- == 0)
            return it;
    return data.end();
}

// Whether the data holds a Pentax maker note in a DNG's private data, which Exiv2
// reads as PentaxDng.
bool HoldsPentaxDngPrivateData(const Exiv2::ExifData& data)
{
    static const std::string pentax("PENTAX \0", 8);
    const auto datum = data.findKey(Exiv2::ExifKey("Exif.Image.DNGPrivateData"));
    if (datum == data.end() || datum->size() < static_cast<long>(pentax.size()))
        return false;
    std::vector<BYTE> bytes(static_cast<size_t>(datum->size()));
    datum->copy(bytes.data(), Exiv2::littleEndian);
    return std::equal(pentax.begin(), pentax.end(), bytes.begin());
}

// The Exiv2 group that a new datum of the subgroup goes into: the group of a datum
// of the subgroup that the data holds, so that an item goes back to the maker note
// it was read from (several Exiv2 groups may share a subgroup); else PentaxDng for a
// Pentax tag beside a Pentax DNG's private data, as Exiv2 reads such a file; else
// the subgroup's own group.
std::string GroupOfNewDatum(const Exiv2::ExifData& data, u32 subgroup, const Exiv2::ExifKey& ownKey)
{
    for (const Exiv2::Exifdatum& datum : data)
        if (ExifSubgroupOfIfdId(datum.ifdId()) == subgroup)
            return datum.groupName();
    if (subgroup == ExifSubgroupOfGroupName("PentaxDng") && HoldsPentaxDngPrivateData(data))
        return "PentaxDng";
    return ownKey.groupName();
}

// The IPTC value type of a type code; false for codes that are not written.
bool IptcTypeOf(u16 code, Exiv2::TypeId* out)
{
    switch (code)
    {
    case IMI_TYPE_ASCII:
        *out = Exiv2::string;
        return true;
    case IMI_TYPE_IPTCDATE:
        *out = Exiv2::date;
        return true;
    case IMI_TYPE_IPTCTIME:
        *out = Exiv2::time;
        return true;
    default:
        return false;
    }
}

// The index of the n-th datum with key, or -1.
long NthIptcDatum(const Exiv2::IptcData& data, const Exiv2::IptcKey& key, u32 n)
{
    long index = 0;
    for (auto it = data.begin(); it != data.end(); ++it, ++index)
        if (it->tag() == key.tag() && it->record() == key.record() && n-- == 0)
            return index;
    return -1;
}

// Exiv2 tells some lenses only from several tags of the maker note (Nikon's lens data,
// Sony's and Canon's lens ids with focal lengths); the tag's own value texts cannot.
bool IsLensDatum(const Exiv2::Exifdatum& datum)
{
    // Exiv2 makes the name anew for every datum: each thread remembers the answer per IFD and tag.
    thread_local std::unordered_map<u32, bool> known;
    const u32 key = (static_cast<u32>(datum.ifdId()) << 16) | datum.tag();
    const auto found = known.find(key);
    if (found != known.end())
        return found->second;
    const bool lens = datum.tagName().find("Lens") != std::string::npos;
    known.emplace(key, lens);
    return lens;
}

// Exiv2's print of the datum from the whole file, kept with the value where it says more
// than the datum's own print.
void KeepWholeFilePrint(const Exiv2::Exifdatum& datum, const Exiv2::ExifData& data, CImiVar& value)
{
    // Exiv2's lens prints look up its configuration file through getpwuid, which
    // is not safe on several threads at once.
    static std::mutex printing;
    const std::lock_guard<std::mutex> lock(printing);
    const std::string whole = datum.print(&data);
    if (!whole.empty() && whole != datum.print(nullptr))
        value.SetFilePrint(CString(whole));
}

} // namespace

u32 ExifSubgroupOfIfdId(int ifdId)
{
    if (ifdId < 0 || ifdId >= kIfdIdLimit)
        return 0;
    return SubgroupByIfdId()[static_cast<size_t>(ifdId)];
}

void ReadExifItems(const Exiv2::ExifData& data, CImiMetadata& metadata)
{
    std::vector<BYTE> raw;
    for (const Exiv2::Exifdatum& datum : data)
    {
        try
        {
            const long size = datum.size();
            const u32 subgroup = ExifSubgroupOfIfdId(datum.ifdId());
            if (size <= 0 || subgroup == 0)
                continue;
            raw.resize(static_cast<size_t>(size));
            datum.copy(raw.data(), Exiv2::littleEndian);
            const u32 tagId = MakeTagId(IMI_GROUP_EXIF, subgroup, datum.tag());
            const auto count = static_cast<i32>(datum.count());
            CImiType fileType;
            const bool typeKnown = TypeFromExiv2(datum.typeId(), &fileType);
            CImiPtr<CImiVar> value = CreateValue(tagId);
            // A file may hold a tag in another type than the catalogue's (a SHORT
            // PixelXDimension, a LONG NewSubfileType, an SSHORT under a SHORT row, an
            // undated DateTime): it is kept in the file's type, its sign included.
            if (typeKnown && (!value || value->GetType().GetCode() != fileType.GetCode()))
                if (CImiPtr<CImiVar> inFileType = CreateValueOfType(fileType))
                    value = inFileType;
            if (!value || !value->ReadRaw(raw.data(), static_cast<i32>(size), count, IMI_LITTLE_ENDIAN))
            {
                value = typeKnown ? CreateValueOfType(fileType) : nullptr;
                if (!value || !value->ReadRaw(raw.data(), static_cast<i32>(size), count, IMI_LITTLE_ENDIAN))
                    continue;
            }
            if (IsLensDatum(datum))
                KeepWholeFilePrint(datum, data, *value);
            metadata.AddItem(tagId, value).SetModified(0);
        }
        catch (const std::exception&)
        {
        }
    }
}

void ReadIptcItems(const Exiv2::IptcData& data, CImiMetadata& metadata)
{
    std::vector<BYTE> raw;
    for (const Exiv2::Iptcdatum& datum : data)
    {
        try
        {
            const long size = datum.size();
            if (size <= 0)
                continue;
            const u32 tagId = MakeTagId(IMI_GROUP_IPTC, datum.record(), datum.tag());
            CImiPtr<CImiVar> value = CreateValue(tagId);
            if (!value)
                continue;
            raw.resize(static_cast<size_t>(size));
            datum.copy(raw.data(), Exiv2::littleEndian);
            if (!value->ReadRaw(raw.data(), static_cast<i32>(size), static_cast<i32>(datum.count()),
                                IMI_LITTLE_ENDIAN))
                continue;
            metadata.AddItem(tagId, value).SetModified(0);
        }
        catch (const std::exception&)
        {
        }
    }
}

void ReadXmpItems(const Exiv2::XmpData& data, CImiMetadata& metadata)
{
    for (const Exiv2::Xmpdatum& datum : data)
    {
        try
        {
            const std::string name = datum.tagName();
            const std::string prefix = datum.groupName();
            const u32 schema = XmpSchemaOfPrefix(prefix.c_str());
            // A schema outside the catalogue is subgroup 0 of the XMP group.
            u32 tagId = MakeTagId(IMI_GROUP_XMP, 0, kUnknownXmpProperty);
            if (schema)
            {
                const XmpPropertyNameSet* names = GetXmpPropertyNameSet(schema);
                u16 index = 0;
                tagId = MakeTagId(IMI_GROUP_XMP, schema,
                                  names && names->Lookup(name.c_str(), &index) ? index : kUnknownXmpProperty);
            }
            const Exiv2::Value& exiv2Value = datum.value();
            // A list is read as a list, whatever the catalogue says: a bag under a text row
            // would otherwise show no more than its first characters.
            const bool isList = dynamic_cast<const Exiv2::XmpArrayValue*>(&exiv2Value) ||
                                dynamic_cast<const Exiv2::LangAltValue*>(&exiv2Value);
            const u16 fileType = isList ? IMI_TYPE_XMPARRAY : IMI_TYPE_XMPTEXT;
            CImiPtr<CImiVar> value = schema ? CreateValue(tagId) : nullptr;
            if (!value || (isList && value->GetType().GetCode() != IMI_TYPE_XMPARRAY))
                value = CreateValueOfType(fileType);
            if (!value)
                continue;
            if (value->GetType().GetCode() == IMI_TYPE_XMPARRAY)
            {
                // A list reads its items from the Exiv2 value itself; it is kept even when that fails.
                static_cast<CImiVarXmpArray*>(value.Get())->ReadValue(exiv2Value);
            }
            else
            {
                // The text itself: a struct's toString() is its type="Struct" marker.
                const auto* simple = dynamic_cast<const Exiv2::XmpTextValue*>(&exiv2Value);
                const std::string text = simple ? simple->value_ : exiv2Value.toString();
                const auto length = static_cast<i32>(std::min<size_t>(text.size(), std::numeric_limits<i32>::max()));
                if (!value->ReadRaw(reinterpret_cast<const BYTE*>(text.data()), length, length, IMI_LITTLE_ENDIAN))
                    continue;
            }
            CImiMetadataItem& item = metadata.AddItem(tagId, value);
            item.SetModified(0);
            // Without a schema of the catalogue, only the prefix tells whose property it is.
            item.SetText(CString(schema ? name : prefix + ":" + name));
        }
        catch (const std::exception&)
        {
        }
    }
}

std::unique_ptr<Exiv2::ExifKey> MakeExifKey(u32 tagId)
{
    const auto subgroup = static_cast<u32>(SubgroupOfId(tagId));
    const char* groupName = ExifGroupNameOfSubgroup(subgroup);
    if (GroupOfId(tagId) != IMI_GROUP_EXIF || !groupName)
        return nullptr;
    try
    {
        return std::make_unique<Exiv2::ExifKey>(static_cast<u16>(TagNumberOfId(tagId)), groupName);
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

void WriteExifItems(CImiMetadata& metadata, Exiv2::ExifData& data)
{
    // The occurrence that each id has reached in the set's order.
    std::unordered_map<u32, u32> occurrences;
    for (CImiMetadata::Position at = metadata.GetFirstPosition(IMI_GROUP_EXIF); at;
         metadata.GetNextPosition(at, IMI_GROUP_EXIF))
    {
        const CImiMetadataItem& item = metadata.GetAt(at);
        const u32 tagId = item.GetTagId();
        const auto subgroup = static_cast<u32>(SubgroupOfId(tagId));
        const u32 occurrence = occurrences[tagId]++;
        try
        {
            const std::unique_ptr<Exiv2::ExifKey> key = MakeExifKey(tagId);
            if (!key)
                continue;
            if (item.GetValue())
            {
                Exiv2::TypeId typeId;
                if (!IsWritable(item) || !TypeToExiv2(item.GetValue()->GetType().GetCode(), &typeId))
                    continue;
                const Exiv2::Value::AutoPtr value = ToExiv2Value(*item.GetValue(), typeId);
                if (!value.get())
                    continue;
                // Items beyond the datums the file has end in the first one.
                auto datum = FindExifDatum(data, key->tag(), subgroup, occurrence);
                if (datum == data.end())
                    datum = FindExifDatum(data, key->tag(), subgroup, 0);
                if (datum != data.end())
                    datum->setValue(value.get());
                else
                    data.add(Exiv2::ExifKey(key->tag(), GroupOfNewDatum(data, subgroup, *key)), value.get());
            }
            else if (item.IsModified())
            {
                const auto datum = FindExifDatum(data, key->tag(), subgroup, occurrence);
                if (datum != data.end())
                    data.erase(datum);
            }
        }
        catch (const std::exception&)
        {
        }
    }
}

void WriteIptcItems(CImiMetadata& metadata, Exiv2::IptcData& data, std::vector<u32>* unwritten)
{
    // Datums to erase, by index; erased last, from the end, so the indexes hold meanwhile.
    std::set<long> erased;
    // The occurrence that each Repeatable dataset has reached in the set's order.
    std::unordered_map<u32, u32> occurrences;
    for (CImiMetadata::Position at = metadata.GetFirstPosition(IMI_GROUP_IPTC); at;
         metadata.GetNextPosition(at, IMI_GROUP_IPTC))
    {
        const CImiMetadataItem& item = metadata.GetAt(at);
        const u32 tagId = item.GetTagId();
        const CTagsRegNodeTag* tag = TagNodeOf(tagId);
        const bool repeatable = tag && (tag->GetFlags() & IMI_TAG_REPEATABLE);
        const u32 occurrence = repeatable ? occurrences[tagId]++ : 0;
        if (!item.IsModified())
            continue;
        try
        {
            const Exiv2::IptcKey key(static_cast<u16>(TagNumberOfId(tagId)), static_cast<u16>(SubgroupOfId(tagId)));
            const long index = NthIptcDatum(data, key, occurrence);
            if (item.GetValue())
            {
                Exiv2::TypeId typeId;
                if (!IsWritable(item))
                    continue;
                if (!IptcTypeOf(item.GetValue()->GetType().GetCode(), &typeId))
                {
                    if (unwritten)
                        unwritten->push_back(tagId);
                    continue;
                }
                const Exiv2::Value::AutoPtr value = ToExiv2Value(*item.GetValue(), typeId);
                if (!value.get())
                    continue;
                if (index >= 0)
                    (data.begin() + index)->setValue(value.get());
                else
                    data.add(key, value.get());
            }
            else if (index >= 0)
                erased.insert(index);
        }
        catch (const std::exception&)
        {
        }
    }
    for (auto it = erased.rbegin(); it != erased.rend(); ++it)
        data.erase(data.begin() + *it);
}
