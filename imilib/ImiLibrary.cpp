/*
 * Describes metadata tags by id and renders their values, and turns a tag id into an exchange path
 * and back. For names and descriptions the registry's node comes first, then Exiv2's own tables,
 * and names and titles end in a placeholder text when both have nothing. The constructor sets up
 * Exiv2, builds the catalogue and then fills its empty descriptions from Exiv2, so the lookups
 * work on a finished tree. The current instance is published through one file-level pointer that
 * does not own it.
 */
#include "ImiLibrary.h"

#include "CFormat.h"
#include "ExifGroupMap.h"
#include "Exiv2Setup.h"
#include "ImiImage.h"
#include "ImiVar.h"
#include "ImiVarConvert.h"
#include "ImiVarExiv2.h"
#include "TagsRegNodeIterator.h"
#include "tags/ExifSubgroups.h"
#include "tags/TagTables.h"
#include "tags/XmpPropertyNameSet.h"

#include <cstdlib>
#include <exiv2/exiv2.hpp>
#include <sstream>
#include <vector>

namespace {

// The instance constructed last, or null. It is set before the catalogue is built, so code that
// runs during the build can already reach the library.
CImiLibrary* g_library = nullptr;

constexpr const char* kUndefinedText = "<undefined>";
constexpr const char* kUnknownXmpTitle = "XMP_UNKOWN_TAG";

CString UnknownTagText(u32 id)
{
    CString text;
    text.Format("Unknown tag [%08x]", id);
    return text;
}

// Which text to ask for. EXIF gives its label for both Name and Title, and XMP answers for
// Description alone.
enum class Exiv2Text
{
    Name,
    Title,
    Description,
};

// Exiv2's text for an EXIF, IPTC or XMP id; empty when Exiv2 has none.
CString Exiv2TagText(u32 id, Exiv2Text kind)
{
    // A group or subgroup key carries no tag number to look up.
    if (!IsTagId(id))
        return CString();
    const auto tag = static_cast<uint16_t>(TagNumberOfId(id));
    const auto subgroup = static_cast<uint16_t>(SubgroupOfId(id));
    try
    {
        if (GroupOfId(id) == IMI_GROUP_EXIF)
        {
            const char* groupName = ExifGroupNameOfSubgroup(subgroup);
            if (!groupName)
                return CString();
            const Exiv2::ExifKey key(tag, groupName);
            return CString(kind == Exiv2Text::Description ? key.tagDesc() : key.tagLabel());
        }
        if (GroupOfId(id) == IMI_GROUP_XMP && kind == Exiv2Text::Description)
        {
            const char* prefix = nullptr;
            const char* name = nullptr;
            if (!XmpPropertyOfTagId(id, &prefix, &name))
                return CString();
            return CString(Exiv2::XmpProperties::propertyDesc(Exiv2::XmpKey(prefix, name)));
        }
        if (GroupOfId(id) == IMI_GROUP_IPTC)
        {
            switch (kind)
            {
            case Exiv2Text::Name:
                return CString(Exiv2::IptcDataSets::dataSetName(tag, subgroup));
            case Exiv2Text::Title:
                return CString(Exiv2::IptcDataSets::dataSetTitle(tag, subgroup));
            case Exiv2Text::Description:
                return CString(Exiv2::IptcDataSets::dataSetDesc(tag, subgroup));
            }
        }
    }
    catch (const Exiv2::AnyError&)
    {
    }
    // Reached when Exiv2 threw or the group has no text of this kind; callers take empty as
    // "nothing known".
    return CString();
}

// Exiv2's printed form of an EXIF value whose tag the registry lacks.
CString Exiv2PrintedValue(u32 id, const CImiVar& value)
{
    const char* groupName = ExifGroupNameOfSubgroup(static_cast<u32>(SubgroupOfId(id)));
    const i32 size = value.GetRawSize();
    Exiv2::TypeId typeId;
    if (!groupName || size <= 0 || !TypeToExiv2(value.GetType().GetCode(), &typeId))
        return CString();
    std::vector<BYTE> raw(static_cast<size_t>(size));
    // Written and read back in the same byte order; the two must stay equal or multi-byte numbers
    // would come out swapped.
    if (!value.WriteRaw(raw.data(), size, IMI_LITTLE_ENDIAN))
        return CString();
    try
    {
        Exiv2::Value::AutoPtr exivValue = Exiv2::Value::create(typeId);
        if (exivValue->read(raw.data(), size, Exiv2::littleEndian) != 0)
            return CString();
        const Exiv2::ExifKey key(static_cast<uint16_t>(TagNumberOfId(id)), groupName);
        const Exiv2::Exifdatum datum(key, exivValue.get());
        std::ostringstream printed;
        // The null stands for the file's other metadata, so a print that depends on further tags
        // has just this value to go by.
        datum.write(printed, nullptr);
        return CString(printed.str());
    }
    catch (const Exiv2::AnyError&)
    {
    }
    catch (const std::exception&)
    {
    }
    return CString();
}

// A value of another type than the tag's, converted where it can be, so that the tag's
// formatter or value texts apply to it (a ShutterSpeed stored as an unsigned fraction).
// The tag's plain display shows the value as the file holds it, sign included.
CImiPtr<CImiVar> InTagType(const CTagsRegNodeTag& tag, const CImiPtr<CImiVar>& value)
{
    const u32 type = tag.GetType();
    if (value->GetType().GetCode() == type || !tag.HasOwnDisplay())
        return value;
    CImiPtr<CImiVar> converted = ConvertValueToType(*value, static_cast<u16>(type));
    // A failed conversion hands back the original value, so the result is never null for a
    // non-null input.
    return converted ? converted : value;
}

// Tags the catalogue gives no description take Exiv2's for the same tag.
void DescribeFromExiv2(CTagsRegNodeContainer* root)
{
    for (CTagsRegNodeIterator it(root, &CTagsRegNodeTag::ClassInfo); it.IsValid(); it.Next())
    {
        CTagsRegNode* tag = it.Current();
        if (!tag->GetDescription().IsEmpty())
            continue;
        const u32 id = CTagsRegistryServer::TagIdOfNode(tag);
        const CString description = Exiv2TagText(id, Exiv2Text::Description);
        // Exiv2 answers with this placeholder for an IPTC dataset it lacks; storing it would pass
        // for a real description.
        if (description != "Unknown dataset")
            tag->SetDescription(description);
    }
}

// The registry's name of an EXIF subgroup, else Exiv2's name of its group; null for none.
const char* SubgroupPathName(u32 subgroup)
{
    for (const ExifSubgroup& catalogued : ExifCatalogueSubgroups())
        if (catalogued.id == subgroup)
            return catalogued.name;
    return ExifGroupNameOfSubgroup(subgroup);
}

// Inverse of SubgroupPathName. Both search the catalogue before Exiv2's groups, and that order
// must match for a written path to resolve to the same subgroup.
u32 SubgroupOfPathName(const std::string& name)
{
    for (const ExifSubgroup& catalogued : ExifCatalogueSubgroups())
        if (name == catalogued.name)
            return catalogued.id;
    return ExifSubgroupOfGroupName(name);
}

// Exiv2's name of the tag when no other tag of its group has it; empty otherwise.
std::string UniqueExiv2TagName(const char* group, u16 tag)
{
    // The key's constructor throws for a group Exiv2 does not know. For a tag it does not know,
    // the name is the number in hex, such as 0x00ab.
    const std::string name = Exiv2::ExifKey(tag, group).tagName();
    // Exiv2 closes its tag lists with an entry numbered 0xffff, which is not a tag.
    for (const Exiv2::TagInfo* info = Exiv2::ExifTags::tagList(group); info && info->tag_ != 0xffff; ++info)
        if (info->tag_ != tag && name == info->name_)
            return std::string();
    return name;
}

} // namespace

CImiLibrary::CImiLibrary()
{
    EnsureExiv2Initialized();
    g_library = this;
    try
    {
        BuildTagCatalogue();
        DescribeFromExiv2(GetRoot());
    }
    catch (...)
    {
        // A constructor that throws gets no destructor call, so the pointer would be left dangling
        // without this reset.
        g_library = nullptr;
        throw;
    }
}

CImiLibrary::~CImiLibrary()
{
    // A newer instance may have taken the pointer over; destroying an older one must not
    // unregister it.
    if (g_library == this)
        g_library = nullptr;
}

CImiLibrary* CImiLibrary::GetInstance()
{
    return g_library;
}

// The id's form sets the depth of the search: a tag id is matched by group, subgroup and number, a
// group key by the first two, anything else by group alone.
CTagsRegNode* CImiLibrary::TagNodeById(u32 id) const
{
    const auto group = static_cast<u32>(GroupOfId(id));
    const auto subgroup = static_cast<u32>(SubgroupOfId(id));
    if (IsTagId(id))
        return FindNodeByIds(3, group, subgroup, static_cast<u32>(TagNumberOfId(id)));
    if (IsGroupKey(id))
        return FindNodeByIds(2, group, subgroup);
    return FindNodeByIds(1, group);
}

BOOL CImiLibrary::IsKnownTag(u32 id) const
{
    if (TagNodeById(id))
        return TRUE;
    // XMP names are open-ended, so a property outside the catalogue still counts as known.
    if (GroupOfId(id) == IMI_GROUP_XMP)
        return TRUE;
    const CString name = Exiv2TagText(id, Exiv2Text::Name);
    // For an IPTC dataset it lacks, Exiv2 makes up a name from the number in hex, which does not
    // count as knowing it.
    return !name.IsEmpty() && name.Left(2).CompareNoCase("0x") != 0;
}

void CImiLibrary::TagName(CString& out, u32 id) const
{
    const CTagsRegNode* node = TagNodeById(id);
    out = node ? CString(node->GetName()) : Exiv2TagText(id, Exiv2Text::Name);
    if (out.IsEmpty())
        out = UnknownTagText(id);
}

void CImiLibrary::TagTitle(CString& out, u32 id) const
{
    if (const CTagsRegNode* node = TagNodeById(id))
        out = node->GetTitle().IsEmpty() ? CString(node->GetName()) : node->GetTitle();
    else if (GroupOfId(id) == IMI_GROUP_XMP)
        out = kUnknownXmpTitle;
    else
        out = Exiv2TagText(id, Exiv2Text::Title);
    if (out.IsEmpty())
        out = UnknownTagText(id);
}

void CImiLibrary::TagDescription(CString& out, u32 id) const
{
    const CTagsRegNode* node = TagNodeById(id);
    // Unlike name and title, a description may stay empty; no placeholder is put in.
    out = node ? node->GetDescription() : Exiv2TagText(id, Exiv2Text::Description);
}

u32 CImiLibrary::TagType(u32 id) const
{
    const CTagsRegNodeTag* tag = FindTagById(id);
    return tag ? tag->GetType() : 0;
}

u32 CImiLibrary::TagFlags(u32 id) const
{
    const CTagsRegNodeTag* tag = FindTagById(id);
    // Callers see the low 16 bits; higher flag bits of the node are held back.
    return tag ? (tag->GetFlags() & 0xFFFFu) : 0;
}

// Tries the sources from most to least specific: the print kept when the file was read, the tag's
// own display, Exiv2's print for an uncatalogued EXIF tag, and last the value's plain text.
void CImiLibrary::ValueToText(CString& out, u32 tagId, CImiPtr<CImiVar> value) const
{
    if (!value)
    {
        out = kUndefinedText;
        return;
    }
    // This print drew on the whole file, as for a lens name, and could not be rebuilt from the
    // value alone, so it must be tested first.
    if (value->GetFilePrint(out))
        return;
    if (const CTagsRegNodeTag* tag = FindTagById(tagId))
    {
        if (!tag->ToDisplay(InTagType(*tag, value), out))
            out = kUndefinedText;
        return;
    }
    out.Empty();
    if (GroupOfId(tagId) == IMI_GROUP_EXIF)
        out = Exiv2PrintedValue(tagId, *value);
    if (out.IsEmpty())
        value->ToString(out, 0);
}

void CImiLibrary::OpenImage(CImiPtr<CImiImage>& out, const char* path) const
{
    out = nullptr;
    CImiPtr<CImiImage> image = new CImiImage();
    // The caller's pointer was cleared above and is set on success alone, so a failed open leaves
    // it null.
    if (SUCCEEDED(image->Open(path)))
        out = image;
}

// Gives a path that TagIdOfExchangePath can resolve again. An uncatalogued EXIF tag gets Exiv2's
// name where that is unambiguous, else its number; other uncatalogued ids get an empty string.
CString CImiLibrary::ExchangePathOf(u32 tagId) const
{
    if (const CTagsRegNodeTag* tag = FindTagById(tagId))
        return ReadablePathOf(tag);
    const auto subgroup = static_cast<u32>(SubgroupOfId(tagId));
    const char* group = ExifGroupNameOfSubgroup(subgroup);
    if (GroupOfId(tagId) != IMI_GROUP_EXIF || !group)
        return CString();
    const auto tag = static_cast<u16>(TagNumberOfId(tagId));
    const CString subgroupPath = CString("/Exif/") + SubgroupPathName(subgroup);
    try
    {
        const std::string name = UniqueExiv2TagName(group, tag);
        const CString path = subgroupPath + "/" + CString(name);
        // A slash in the name would shift the split at the last slash when the path is read back,
        // and a path the registry already holds would resolve to the catalogued tag instead.
        if (!name.empty() && name.find('/') == std::string::npos && !FindNodeByPath(path))
            return path;
    }
    catch (const std::exception&)
    {
    }
    // Four hex digits at least: tag 0xab ends in "/0x00ab".
    return subgroupPath + CString(FormatC("/0x%04x", static_cast<u32>(tag)));
}

u32 CImiLibrary::TagIdOfExchangePath(const char* path) const
{
    // A path that leads to a node which is not a tag gives 0.
    if (const u32 id = TagIdFromPath(path))
        return FindTagById(id) ? id : 0;
    const std::string text(path ? path : "");
    const std::string exif = "/Exif/";
    const size_t slash = text.rfind('/');
    // The last slash must lie beyond the prefix with a subgroup name between them.
    // "/Exif/Abc/0x00ab" has it at 9, past the prefix's 6 characters, leaving "Abc"; "/Exif/Abc"
    // has it at 5 and is refused.
    if (text.compare(0, exif.size(), exif) != 0 || slash <= exif.size())
        return 0;
    const u32 subgroup = SubgroupOfPathName(text.substr(exif.size(), slash - exif.size()));
    const char* group = ExifGroupNameOfSubgroup(subgroup);
    const std::string name = text.substr(slash + 1);
    if (!group || name.empty())
        return 0;
    u32 tag = 0;
    if (name.compare(0, 2, "0x") == 0)
    {
        char* end = nullptr;
        const unsigned long number = std::strtoul(name.c_str() + 2, &end, 16);
        // A bare "0x" parses as zero without an error, hence the length test. Trailing characters
        // and numbers beyond 16 bits are refused too.
        if (*end != '\0' || name.size() == 2 || number > 0xFFFF)
            return 0;
        tag = static_cast<u32>(number);
    }
    else
    {
        try
        {
            tag = Exiv2::ExifKey(std::string("Exif.") + group + "." + name).tag();
        }
        catch (const std::exception&)
        {
            return 0;
        }
        // A name shared by several tags of the group comes back empty here and is refused, since
        // Exiv2 would have picked one of them arbitrarily for the caller.
        if (UniqueExiv2TagName(group, static_cast<u16>(tag)) != name)
            return 0;
    }
    const u32 id = MakeTagId(IMI_GROUP_EXIF, subgroup, tag);
    // A catalogued tag is reached by its registry path alone, so this spelling of it yields 0.
    return FindTagById(id) ? 0 : id;
}
