#include "35mmEquivTable.h"

#include "CFormat.h"
#include "XmlText.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// The element's text with entities replaced; false when it has no content.
bool ElementText(xmlDoc* document, const xmlNode* element, CString& out)
{
    xmlChar* text = xmlNodeListGetString(document, element->children, 1);
    if (!text)
        return false;
    out = CString(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return true;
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
        {
            xmlCleanupParser();
            return FALSE;
        }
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
    xmlCleanupParser();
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
        xmlNewTextChild(node, nullptr, Xml("maker"), Xml(ToXmlText(item.maker).c_str()));
        xmlNewTextChild(node, nullptr, Xml("model"), Xml(ToXmlText(item.model).c_str()));
        xmlNewTextChild(node, nullptr, Xml("factor"), Xml(FormatC("%lf", item.factor).c_str()));
    }
    // Written beside the file and moved over it, so a failed write keeps the old file.
    const CString temporary = path + ".tmp";
    const bool saved = xmlSaveFormatFileEnc(temporary.GetString(), document.get(), "UTF-8", 1) >= 0;
    document.reset();
    xmlCleanupParser();
    if (!saved)
    {
        unlink(temporary.GetString());
        return FALSE;
    }
    if (rename(temporary.GetString(), path.GetString()) != 0)
    {
        unlink(temporary.GetString());
        return FALSE;
    }
    return TRUE;
}
