#include "ImiMetadataXml.h"

#include "CFormat.h"
#include "ImiLayoutTags.h"
#include "ImiLibrary.h"
#include "ImiUtils.h"
#include "ImiValueFit.h"
#include "ImiValueText.h"
#include "TagsRegistryServer.h"
#include "XmlDocument.h"

#include <algorithm>
#include <cerrno>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Keeps libxml2's messages about a file it cannot write off stderr for one scope;
// the failure itself is reported through the result.
class CQuietXmlErrors
{
public:
    // The handler and its context belong to libxml2's global state, so both are saved here and the
    // destructor puts them back as a pair.
    CQuietXmlErrors() : m_handler(xmlGenericError), m_context(xmlGenericErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, Ignore);
    }
    ~CQuietXmlErrors() { xmlSetGenericErrorFunc(m_context, m_handler); }
    CQuietXmlErrors(const CQuietXmlErrors&) = delete;
    CQuietXmlErrors& operator=(const CQuietXmlErrors&) = delete;

private:
    // An empty function is needed because a null handler would make libxml2 go back to its default
    // one, which prints to stderr.
    static void Ignore(void*, const char*, ...) {}

    xmlGenericErrorFunc m_handler;
    void* m_context;
};

constexpr const char* kPropertyElement = "Property";
constexpr const char* kTagAttribute = "Tag";

struct Section
{
    u16 group;
    const char* element;
};
// Saving writes the sections in this order, and an element appears even when it has no properties.
constexpr Section kSections[] = {
    {IMI_GROUP_FILE, "FileInfo"},
    {IMI_GROUP_EXIF, "ExifInfo"},
    {IMI_GROUP_IPTC, "IptcInfo"},
};

const CTagsRegNodeTag* TagNodeOf(u32 tagId)
{
    const CTagsRegistryServer* registry = CTagsRegistryServer::GetInstance();
    return registry ? registry->FindTagById(tagId) : nullptr;
}

// Group 0 takes any tag, a value up to 0xFF is compared with the id's top byte and a larger one
// with its top 16 bits. Id 0x02010005 matches both 0x02 and 0x0201.
bool IsOfGroup(u32 tagId, u16 group)
{
    if (group == 0)
        return true;
    if (group <= 0xFF)
        return (tagId >> 24) == group;
    return (tagId >> 16) == group;
}

// The path that names tag and leads an import back to it.
CString PathOf(const CTagsRegNodeTag* tag)
{
    const CTagsRegistryServer* registry = CTagsRegistryServer::GetInstance();
    if (registry)
        return registry->ReadablePathOf(tag);
    CString path;
    CTagsRegistryServer::NodePath(path, tag);
    return path;
}

xmlNode* AddProperty(xmlNode* parent, const CString& path, const CImiType& type, i32 count)
{
    xmlNode* property = xmlNewChild(parent, nullptr, Xml(kPropertyElement), nullptr);
    xmlNewProp(property, Xml(kTagAttribute), Xml(ToXmlText(path).c_str()));
    xmlNewTextChild(property, nullptr, Xml("type"), Xml(type.GetName()));
    xmlNewTextChild(property, nullptr, Xml("count"), Xml(FormatC("%u", static_cast<u32>(count)).c_str()));
    return property;
}

void AddValue(xmlNode* property, const CString& text)
{
    // xmlNewTextChild escapes characters such as & and <, which xmlNewChild would take for markup
    // in its content.
    xmlNewTextChild(property, nullptr, Xml("Value"), Xml(ToXmlText(text).c_str()));
}

// The count and type texts of an imported "Property": both present, a number and a
// type name, which go to count and type.
bool HasValidCountAndType(const CString& countText, const CString& typeText, u32& count, CImiType& type)
{
    if (countText.IsEmpty() || typeText.IsEmpty())
        return false;
    const char* cursor = countText;
    return ReadInteger(cursor, IntegerSyntax::Decimal, count) && ParseTypeName(typeText, &type);
}

// Whether a value of numbers has the count its document names; a text's or a
// byte block's count depends on its form and is not checked.
bool HasNamedCount(const CImiVar& value, u32 count)
{
    switch (value.GetType().GetCode())
    {
    case IMI_TYPE_ASCII:
    case IMI_TYPE_UNDEFINED:
    case IMI_TYPE_IPTCDATE:
    case IMI_TYPE_IPTCTIME:
    case IMI_TYPE_SYSDATETIME: return true;
    default: return static_cast<u32>(value.GetCount()) == count;
    }
}

// Whether an item of the tag holds a value whose document text is text.
bool HoldsDocumentText(CImiMetadata& metadata, const CTagsRegNodeTag& tag, u32 tagId, const CString& text)
{
    CString heldText;
    for (CImiMetadata::Position at = metadata.FindItem(tagId); at; at = metadata.FindItem(tagId, at))
        if (DocumentTextOf(tag, tagId, metadata.GetAt(at).GetValue(), heldText) && CString(ToXmlText(heldText)) == text)
            return true;
    return false;
}

} // namespace

int CImiMetadata::ExportGroupXml(_xmlDoc*, _xmlNode* parent, u16 group)
{
    for (Position at = GetFirstPosition(group); at; GetNextPosition(at, group))
    {
        const CImiMetadataItem& item = GetAt(at);
        const CImiPtr<CImiVar>& value = item.GetValue();
        if (!value)
            continue;
        const CTagsRegNodeTag* tag = TagNodeOf(item.GetTagId());
        CString text;
        if (!tag)
        {
            // An EXIF tag of the file that the catalogue lacks goes by Exiv2's name or number.
            const CImiLibrary* library = CImiLibrary::GetInstance();
            const CString path = library && group == IMI_GROUP_EXIF ? library->ExchangePathOf(item.GetTagId()) : CString();
            if (!path.IsEmpty() && PlainValueTextOf(value, text))
                AddValue(AddProperty(parent, path, value->GetType(), value->GetCount()), text);
            continue;
        }
        if (tag->GetFlags() & IMI_TAG_SYSTEM)
            continue;
        xmlNode* property = AddProperty(parent, PathOf(tag), value->GetType(), value->GetCount());
        if (DocumentTextOf(*tag, item.GetTagId(), value, text))
            AddValue(property, text);
    }
    return 1;
}

int CImiMetadata::ExportGroupXmlSelected(_xmlDoc*, _xmlNode* parent, std::vector<u32> ids, u16 group)
{
    for (const u32 tagId : ids)
    {
        if (!IsOfGroup(tagId, group))
            continue;
        const CTagsRegNodeTag* tag = TagNodeOf(tagId);
        if (!tag || (tag->GetFlags() & IMI_TAG_SYSTEM))
            continue;
        GetOrCreateItem(tagId);
        // Every occurrence of a Repeatable tag, one occurrence of any other.
        const bool allOccurrences = (tag->GetFlags() & IMI_TAG_REPEATABLE) != 0;
        for (Position at = FindItem(tagId); at; at = allOccurrences ? FindItem(tagId, at) : Position())
        {
            const CImiPtr<CImiVar>& value = GetAt(at).GetValue();
            // A value the file holds in another type than the tag's names that type, so it imports as it is.
            xmlNode* property =
                AddProperty(parent, PathOf(tag), value ? value->GetType() : CImiType(static_cast<u16>(tag->GetType())),
                            value ? value->GetCount() : 0);
            CString text;
            if (!DocumentTextOf(*tag, tagId, value, text))
                text.Empty();
            AddValue(property, text);
        }
    }
    return 1;
}

int CImiMetadata::ImportGroupXml(_xmlDoc*, _xmlNode* section)
{
    ImportMetadataSection(*this, section, nullptr);
    return 1;
}

void ImportMetadataSection(CImiMetadata& metadata, _xmlNode* section, std::vector<CString>* refusedPaths)
{
    const CTagsRegistryServer* registry = CTagsRegistryServer::GetInstance();
    if (!registry || !section)
        return;
    // How many occurrences of each tag this section has applied.
    std::unordered_map<u32, u32> occurrences;
    for (xmlNode* element = section->children; element; element = element->next)
    {
        if (!IsXmlElement(element, kPropertyElement))
            continue;
        xmlChar* pathText = xmlGetProp(element, Xml(kTagAttribute));
        if (!pathText)
            continue;
        CString path;
        Utf8ToAnsi(reinterpret_cast<const char*>(pathText), xmlStrlen(pathText) + 1, &path);
        xmlFree(pathText);

        const auto refuse = [&] {
            if (refusedPaths && std::find(refusedPaths->begin(), refusedPaths->end(), path) == refusedPaths->end())
                refusedPaths->push_back(path);
        };
        const CTagsRegNodeTag* tag = registry->FindTagByPath(path);
        // An EXIF tag the catalogue lacks comes back by its exchange path.
        const CImiLibrary* library = CImiLibrary::GetInstance();
        const u32 tagId = tag ? registry->TagIdFromPath(path) : library ? library->TagIdOfExchangePath(path) : 0;
        if (!tagId)
            refuse();
        const u32 flags = tag ? tag->GetFlags() : 0;
        // A pointer or offset into the file is the rebuild's to make.
        if (!tagId || (flags & (IMI_TAG_SYSTEM | IMI_TAG_READONLY)) || IsFileLayoutTag(tagId))
            continue;

        CString valueText;
        CString countText;
        CString typeText;
        for (xmlNode* child = element->children; child; child = child->next)
        {
            if (IsXmlElement(child, "Value"))
                valueText = XmlNodeText(child);
            else if (IsXmlElement(child, "count"))
                countText = XmlNodeText(child);
            else if (IsXmlElement(child, "type"))
                typeText = XmlNodeText(child);
        }
        u32 count = 0;
        CImiType type;
        if (!HasValidCountAndType(countText, typeText, count, type))
            continue;

        CImiPtr<CImiVar> value;
        if (tag ? !ParseDocumentText(*tag, tagId, type.GetCode(), valueText, value)
                : !ParseUncataloguedText(tagId, type.GetCode(), valueText, value))
        {
            // A text no parse reads (a blank comment) that is the held value's own is no change.
            if (!tag || !HoldsDocumentText(metadata, *tag, tagId, valueText))
                refuse();
            continue;
        }
        if (!HasNamedCount(*value, count))
        {
            refuse();
            continue;
        }

        // The n-th occurrence goes to the n-th item: of a Repeatable tag, and of an
        // EXIF tag that the set holds more than once (a maker note's tag that two of
        // Exiv2's groups carry). Any other goes to the first item.
        CImiMetadata::Position target = metadata.FindItem(tagId);
        const u32 index = occurrences[tagId]++;
        if ((flags & IMI_TAG_REPEATABLE) || (GroupOfId(tagId) == IMI_GROUP_EXIF && target &&
                                                       metadata.FindItem(tagId, target)))
        {
            CImiMetadata::Position nth = target;
            for (u32 skipped = 0; nth && skipped < index; ++skipped)
                nth = metadata.FindItem(tagId, nth);
            target = nth || (flags & IMI_TAG_REPEATABLE) ? nth : target;
        }
        // What the set holds already stays as it is, unflagged: an unchanged
        // document rewrites nothing. That is the case when the document holds the
        // value's own exported text, or a value equal to it.
        const CImiPtr<CImiVar> held = target ? metadata.GetAt(target).GetValue() : nullptr;
        CString heldText;
        if (held && ((tag && held->GetType().GetCode() == type.GetCode() && DocumentTextOf(*tag, tagId, held, heldText) &&
                      CString(ToXmlText(heldText)) == valueText) ||
                     IsSameValue(*held, *value)))
            continue;
        // The document names the value's type, which it may keep where it is of the tag's kind.
        if (tag && !StorableValue(metadata, *tag, tagId, held.Get(), value, true))
        {
            refuse();
            continue;
        }
        if (target)
            metadata.GetAt(target).SetValueCopy(value);
        else
            metadata.AddItem(tagId, value);
    }
}

xmlNode* AddMetadataDocumentRoot(xmlDoc* doc)
{
    xmlNode* root = xmlNewNode(nullptr, Xml("ExifExport"));
    xmlNewProp(root, Xml("ver"), Xml("2.0"));
    xmlNewProp(root, Xml("program"), Xml("Vellumar"));
    xmlNewProp(root, Xml("ProgramVersion"), Xml("2.0"));
    xmlNewProp(root, Xml("Firm"), Xml("Ferncroft"));
    // The document owns the root from here on, so freeing the document frees the whole tree.
    xmlDocSetRootElement(doc, root);
    return root;
}

// A null metadata gives a document with empty sections. A non-null templateIds, even an empty
// list, replaces the set's own items as the choice of what to write.
HRESULT SaveMetadataDocument(const char* path, CImiMetadata* metadata, const std::vector<u32>* templateIds)
{
    if (!path || !*path)
        return E_INVALIDARG;
    XmlDocPtr doc(xmlNewDoc(Xml("1.0")));
    if (!doc)
        return E_OUTOFMEMORY;
    xmlNode* root = AddMetadataDocumentRoot(doc.get());

    for (const Section& section : kSections)
    {
        xmlNode* element = xmlNewChild(root, nullptr, Xml(section.element), nullptr);
        if (!metadata)
            continue;
        if (templateIds)
            metadata->ExportGroupXmlSelected(doc.get(), element, *templateIds, section.group);
        else
            metadata->ExportGroupXml(doc.get(), element, section.group);
    }

    const CQuietXmlErrors quiet;
    // Successful calls do not reset errno, so it is cleared first; if it is still 0 after a
    // failure, no system error is known and the general write error is returned.
    errno = 0;
    if (xmlSaveFormatFileEnc(path, doc.get(), "UTF-8", 1) < 0)
        return errno != 0 ? HResultFromErrno(errno) : E_IMI_WRITE_FAILED;
    return S_OK;
}

HRESULT LoadMetadataDocument(const char* path, CImiMetadata& metadata, std::vector<CString>* refusedPaths)
{
    if (!path)
        return E_IMI_XML_PARSE;
    XmlDocPtr doc(xmlReadFile(path, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc)
        return E_IMI_XML_PARSE;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root)
        return S_OK;
    for (xmlNode* child = root->children; child; child = child->next)
        if (IsXmlElement(child, "ExifInfo") || IsXmlElement(child, "IptcInfo"))
            ImportMetadataSection(metadata, child, refusedPaths);
    return S_OK;
}
