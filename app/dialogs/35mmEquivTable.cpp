#include "35mmEquivTable.h"

#include "CFormat.h"
#include "XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>

namespace {

// A maker or model that XML text cannot carry as it is (control characters,
// bytes that are not UTF-8) is written as its XML form, which readers of the
// plain format take, and its exact bytes in this attribute, so the camera
// still matches the file it came from after a reload.
constexpr char kBytesAttribute[] = "bytes";

std::string HexOf(const CString& text)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(static_cast<size_t>(text.GetLength()) * 2);
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const auto byte = static_cast<unsigned char>(text.GetAt(i));
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

bool BytesOfHex(const char* hex, CString& out)
{
    std::string bytes;
    for (; hex[0] != '\0'; hex += 2)
    {
        const int high = HexDigitValue(hex[0]);
        const int low = high < 0 ? -1 : HexDigitValue(hex[1]);
        if (low < 0)
            return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    out = CString(bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

// The element's text with entities replaced; false when it has no content.
// The exact bytes are taken instead only while the text is still their XML
// form: a text edited by hand wins over stale bytes.
bool ElementText(xmlDoc* document, const xmlNode* element, CString& out)
{
    xmlChar* content = xmlNodeListGetString(document, element->children, 1);
    if (!content)
        return false;
    out = CString(reinterpret_cast<const char*>(content));
    xmlFree(content);
    xmlChar* hex = xmlGetNoNsProp(element, Xml(kBytesAttribute));
    CString bytes;
    if (hex && BytesOfHex(reinterpret_cast<const char*>(hex), bytes) && ToXmlText(bytes) == out.Str())
        out = bytes;
    xmlFree(hex);
    return true;
}

void AddTextElement(xmlNode* parent, const char* name, const CString& text)
{
    const std::string xmlText = ToXmlText(text);
    xmlNode* element = xmlNewTextChild(parent, nullptr, Xml(name), Xml(xmlText.c_str()));
    if (xmlText != text.Str())
        xmlNewProp(element, Xml(kBytesAttribute), Xml(HexOf(text).c_str()));
}

void ReadItem(xmlDoc* document, const xmlNode* itemNode, C35mmEquivItem& item)
{
    for (const xmlNode* child = itemNode->children; child; child = child->next)
    {
        CString text;
        if (child->type != XML_ELEMENT_NODE || !ElementText(document, child, text))
            continue;
        if (IsXmlElement(child, "maker"))
            item.maker = text;
        else if (IsXmlElement(child, "model"))
            item.model = text;
        else if (IsXmlElement(child, "factor"))
        {
            const char* cursor = text.GetString();
            double factor = 0.0;
            if (ReadDouble(cursor, factor))
                item.factor = factor;
        }
    }
}

} // namespace

void C35mmEquivTable::Add(const CString& maker, const CString& model, double factor)
{
    m_items.emplace_back(maker, model, factor);
}

void C35mmEquivTable::AddItem(const C35mmEquivItem& item)
{
    m_items.push_back(item);
}

i32 C35mmEquivTable::Find(const CString& maker, const CString& model) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].maker == maker && m_items[i].model == model)
            return static_cast<i32>(i);
    return -1;
}

void C35mmEquivTable::RemoveAt(int index)
{
    if (index >= 0 && index < GetCount())
        m_items.erase(m_items.begin() + index);
}

BOOL C35mmEquivTable::Load(const CString& path)
{
    // Parsed into a copy: a file that cannot be read must not empty the table,
    // which would then be saved over the file at close.
    std::vector<C35mmEquivItem> items;
    {
        XmlDocPtr document(xmlReadFile(path.GetString(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR |
                                                                       XML_PARSE_NOWARNING));
        if (!document)
            return FALSE;
        if (const xmlNode* root = xmlDocGetRootElement(document.get()))
            for (const xmlNode* node = root->children; node; node = node->next)
            {
                if (!IsXmlElement(node, "eflitem"))
                    continue;
                C35mmEquivItem item;
                ReadItem(document.get(), node, item);
                if (!item.maker.IsEmpty() && !item.model.IsEmpty())
                    items.push_back(item);
            }
    }
    m_items = std::move(items);
    return TRUE;
}

BOOL C35mmEquivTable::Save(const CString& path) const
{
    XmlDocPtr document(xmlNewDoc(Xml("1.0")));
    xmlNode* root = xmlNewNode(nullptr, Xml("efls"));
    xmlDocSetRootElement(document.get(), root);
    for (const C35mmEquivItem& item : m_items)
    {
        xmlNode* node = xmlNewChild(root, nullptr, Xml("eflitem"), nullptr);
        AddTextElement(node, "maker", item.maker);
        AddTextElement(node, "model", item.model);
        xmlNewTextChild(node, nullptr, Xml("factor"), Xml(FormatC("%lf", item.factor).c_str()));
    }
    return SUCCEEDED(SaveXmlDocument(document.get(), path)) ? TRUE : FALSE;
}
