#include "ImiMetadataXml.h"

#include "CFormat.h"
#include "ImiUtils.h"
#include "ImiVarExiv2.h"
#include "TagsRegistryServer.h"
#include "XmlDocument.h"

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
    CQuietXmlErrors() : m_handler(xmlGenericError), m_context(xmlGenericErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, Ignore);
    }
    ~CQuietXmlErrors() { xmlSetGenericErrorFunc(m_context, m_handler); }
    CQuietXmlErrors(const CQuietXmlErrors&) = delete;
    CQuietXmlErrors& operator=(const CQuietXmlErrors&) = delete;

private:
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

bool IsOfGroup(u32 tagId, u16 group)
{
    if (group == 0)
        return true;
    if (group <= 0xFF)
        return (tagId >> 24) == group;
    return (tagId >> 16) == group;
}

// The raw bytes of a value; false for one without a raw form.
bool RawBytesOf(const CImiVar& value, std::vector<BYTE>& out)
{
    const i32 size = value.GetRawSize();
    if (size < 0)
        return false;
    out.assign(static_cast<size_t>(size), 0);
    return size == 0 || value.WriteRaw(out.data(), size, IMI_LITTLE_ENDIAN);
}

// The same type, count and bytes: what a write of one puts into the file is the other.
bool IsIdentical(const CImiVar& a, const CImiVar& b)
{
    std::vector<BYTE> first;
    std::vector<BYTE> second;
    return a.GetType().GetCode() == b.GetType().GetCode() && a.GetCount() == b.GetCount() &&
           RawBytesOf(a, first) && RawBytesOf(b, second) && first == second;
}

// Identical, or of one class with one text: fractions that are numerically equal,
// a comment's text under another character code.
bool IsSameValue(const CImiVar& a, const CImiVar& b)
{
    if (IsIdentical(a, b))
        return true;
    CString first;
    CString second;
    return a.GetClassId() == b.GetClassId() && a.GetCount() == b.GetCount() && a.ToString(first, 0) &&
           b.ToString(second, 0) && first == second;
}

// A value of the plain class of type parsed from text.
bool ParseAsType(u16 type, const CString& text, CImiPtr<CImiVar>& out)
{
    CImiPtr<CImiVar> value = CreateValueOfType(CImiType(type));
    if (!value || !value->FromString(text, 0))
        return false;
    out = value;
    return true;
}

// The text of an imported value as a value of the tag. The reader keeps an EXIF tag
// that the file holds in another EXIF type in that type and the export names it,
// so such a type is tried first (an "ascii" says nothing: every text reads as one);
// then the tag's own parse, the plain form of its class (which the export writes
// where a formatter's text does not read back), and the plain class of the type.
bool ParseImportedValue(const CTagsRegNodeTag& tag, u32 tagId, u16 type, const CString& text,
                        CImiPtr<CImiVar>& out)
{
    Exiv2::TypeId exifType;
    const bool otherExifType = GroupOfId(tagId) == IMI_GROUP_EXIF && type != tag.GetType() &&
                               type != IMI_TYPE_ASCII && TypeToExiv2(type, &exifType);
    if (otherExifType && ParseAsType(type, text, out))
        return true;
    CImiPtr<CImiVar> value;
    if (tag.ParseText(value, text) && value)
    {
        out = value;
        return true;
    }
    value = CreateValue(tagId);
    if (tag.HasTextParser() && value && value->FromString(text, 0))
    {
        out = value;
        return true;
    }
    return !otherExifType && ParseAsType(type, text, out);
}

// A value's text in the plain class of its type, fractions as stored (neither
// reduced nor shown as infinite); false for a value without a raw form.
bool PlainTextOf(const CImiVar& value, CString& out)
{
    const u16 type = value.GetType().GetCode();
    std::vector<BYTE> raw;
    if (!RawBytesOf(value, raw) || raw.empty())
        return false;
    if (type == IMI_TYPE_URATIONAL || type == IMI_TYPE_SRATIONAL)
    {
        out.Empty();
        for (size_t at = 0; at + 8 <= raw.size(); at += 8)
        {
            if (at > 0)
                out += ' ';
            const u32 numerator = ReadU32(&raw[at], IMI_LITTLE_ENDIAN);
            const u32 denominator = ReadU32(&raw[at + 4], IMI_LITTLE_ENDIAN);
            if (type == IMI_TYPE_SRATIONAL)
                out.AppendFormat("%i/%i", static_cast<i32>(numerator), static_cast<i32>(denominator));
            else
                out.AppendFormat("%u/%u", numerator, denominator);
        }
        return true;
    }
    CImiPtr<CImiVar> plain = CreateValueOfType(value.GetType());
    return plain && plain->ReadRaw(raw.data(), static_cast<i32>(raw.size()), value.GetCount(), IMI_LITTLE_ENDIAN) &&
           plain->ToString(out, 0);
}

// Whether text, as the document carries it, imports as value.
bool ImportsAs(const CTagsRegNodeTag& tag, u32 tagId, const CImiVar& value, const CString& text)
{
    CImiPtr<CImiVar> parsed;
    return ParseImportedValue(tag, tagId, value.GetType().GetCode(), CString(ToXmlText(text)), parsed) &&
           IsIdentical(*parsed, value);
}

// The exported text of a value: the tag's text when it imports back as the same
// value, else the plain form when that does (a formatter without a parse, a
// reduced fraction, a coordinate in seconds), else the tag's text still.
bool ExportTextOf(const CTagsRegNodeTag& tag, u32 tagId, const CImiPtr<CImiVar>& value, CString& out)
{
    if (!value)
        return false;
    const bool formatted = tag.ToText(value, out) != 0;
    if (formatted && ImportsAs(tag, tagId, *value, out))
        return true;
    CString plain;
    if (PlainTextOf(*value, plain) && ImportsAs(tag, tagId, *value, plain))
    {
        out = plain;
        return true;
    }
    return formatted;
}

// The path that names tag. Where another tag of its group has the same name, the
// name would lead an import to that one: the tag is named by its number instead.
CString PathOf(const CTagsRegNodeTag* tag)
{
    CString path;
    CTagsRegistryServer::NodePath(path, tag);
    const u32 tagId = CTagsRegistryServer::TagIdOfNode(tag);
    const CTagsRegistryServer* registry = CTagsRegistryServer::GetInstance();
    const int slash = path.ReverseFind('/');
    if (registry && registry->TagIdFromPath(path) != tagId && slash >= 0)
        path = path.Left(slash) + CString(FormatC("/0x%04x", static_cast<u32>(TagNumberOfId(tagId))));
    return path;
}

xmlNode* AddProperty(xmlNode* parent, const CTagsRegNodeTag* tag, const CImiType& type, i32 count)
{
    const CString path = PathOf(tag);
    xmlNode* property = xmlNewChild(parent, nullptr, Xml(kPropertyElement), nullptr);
    xmlNewProp(property, Xml(kTagAttribute), Xml(ToXmlText(path).c_str()));
    xmlNewTextChild(property, nullptr, Xml("type"), Xml(type.GetName()));
    xmlNewTextChild(property, nullptr, Xml("count"), Xml(FormatC("%u", static_cast<u32>(count)).c_str()));
    return property;
}

void AddValue(xmlNode* property, const CString& text)
{
    xmlNewTextChild(property, nullptr, Xml("Value"), Xml(ToXmlText(text).c_str()));
}

// The count and type texts of an imported "Property": both present, a number and a
// type name, which goes to type.
bool HasValidCountAndType(const CString& count, const CString& typeText, CImiType& type)
{
    if (count.IsEmpty() || typeText.IsEmpty())
        return false;
    const char* cursor = count;
    u32 number = 0;
    return ReadInteger(cursor, IntegerSyntax::Decimal, number) && ParseTypeName(typeText, &type);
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
        if (!tag || (tag->GetFlags() & IMI_TAG_SYSTEM))
            continue;
        xmlNode* property = AddProperty(parent, tag, value->GetType(), value->GetCount());
        CString text;
        if (ExportTextOf(*tag, item.GetTagId(), value, text))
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
                AddProperty(parent, tag, value ? value->GetType() : CImiType(static_cast<u16>(tag->GetType())),
                            value ? value->GetCount() : 0);
            CString text;
            if (!ExportTextOf(*tag, tagId, value, text))
                text.Empty();
            AddValue(property, text);
        }
    }
    return 1;
}

int CImiMetadata::ImportGroupXml(_xmlDoc*, _xmlNode* section)
{
    const CTagsRegistryServer* registry = CTagsRegistryServer::GetInstance();
    if (!registry || !section)
        return 1;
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

        const CTagsRegNodeTag* tag = registry->FindTagByPath(path);
        if (!tag || (tag->GetFlags() & (IMI_TAG_SYSTEM | IMI_TAG_READONLY)))
            continue;
        const u32 tagId = registry->TagIdFromPath(path);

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
        CImiType type;
        if (!HasValidCountAndType(countText, typeText, type))
            continue;

        CImiPtr<CImiVar> value;
        if (!ParseImportedValue(*tag, tagId, type.GetCode(), valueText, value))
            continue;

        // The n-th occurrence goes to the n-th item: of a Repeatable tag, and of an
        // EXIF tag that the set holds more than once (a maker note's tag that two of
        // Exiv2's groups carry). Any other goes to the first item.
        Position target = FindItem(tagId);
        const u32 index = occurrences[tagId]++;
        if ((tag->GetFlags() & IMI_TAG_REPEATABLE) || (GroupOfId(tagId) == IMI_GROUP_EXIF && target &&
                                                       FindItem(tagId, target)))
        {
            Position nth = target;
            for (u32 skipped = 0; nth && skipped < index; ++skipped)
                nth = FindItem(tagId, nth);
            target = nth || (tag->GetFlags() & IMI_TAG_REPEATABLE) ? nth : target;
        }
        if (!target)
        {
            AddItem(tagId, value);
            continue;
        }
        // What the set holds already stays as it is, unflagged: an unchanged
        // document rewrites nothing. That is the case when the document holds the
        // value's own exported text, or a value equal to it.
        CImiMetadataItem& item = GetAt(target);
        const CImiPtr<CImiVar>& held = item.GetValue();
        CString heldText;
        if (held && ((held->GetType().GetCode() == type.GetCode() && ExportTextOf(*tag, tagId, held, heldText) &&
                      CString(ToXmlText(heldText)) == valueText) ||
                     IsSameValue(*held, *value)))
            continue;
        item.SetValueCopy(value);
    }
    return 1;
}

HRESULT SaveMetadataDocument(const char* path, CImiMetadata* metadata, const std::vector<u32>* templateIds)
{
    if (!path || !*path)
        return E_INVALIDARG;
    XmlDocPtr doc(xmlNewDoc(Xml("1.0")));
    if (!doc)
        return E_OUTOFMEMORY;
    xmlNode* root = xmlNewNode(nullptr, Xml("ExifExport"));
    xmlNewProp(root, Xml("ver"), Xml("2.0"));
    xmlNewProp(root, Xml("program"), Xml("Vellumar"));
    xmlNewProp(root, Xml("ProgramVersion"), Xml("2.0"));
    xmlNewProp(root, Xml("Firm"), Xml("Ferncroft"));
    xmlDocSetRootElement(doc.get(), root);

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
    errno = 0;
    if (xmlSaveFormatFileEnc(path, doc.get(), "UTF-8", 1) < 0)
        return errno != 0 ? HResultFromErrno(errno) : E_IMI_WRITE_FAILED;
    return S_OK;
}

HRESULT LoadMetadataDocument(const char* path, CImiMetadata& metadata)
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
            metadata.ImportGroupXml(doc.get(), child);
    return S_OK;
}
