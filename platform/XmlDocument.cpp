/*
 * Moves text into and out of libxml2 trees and writes a finished tree to disk. ToXmlText prepares
 * program text for a tree, and XmlNodeText takes the opposite way from UTF-8 through UTF-16 to the
 * ANSI code page. Buffers that libxml2 allocates are released here with xmlFree, after their bytes
 * have been used.
 */
#include "XmlDocument.h"

#include "CodePage.h"
#include "AtomicFileWrite.h"

#include <libxml/xmlsave.h>

std::string ToXmlText(const CString& text)
{
    const std::string utf8 = ToValidUtf8(text.Str());
    std::string out;
    out.reserve(utf8.size());
    for (const char ch : utf8)
    {
        const auto byte = static_cast<unsigned char>(ch);
        // Testing single bytes is enough, because every byte of a multi-byte UTF-8 character is
        // 0x80 or above.
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            out += "\xEF\xBF\xBD";
        else
            out += ch;
    }
    return out;
}

bool IsXmlElement(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, Xml(name)) == 0;
}

HRESULT SaveXmlDocument(xmlDoc* doc, const CString& path)
{
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &text, &size, "UTF-8", 1);
    // libxml2 reports a failed dump only by leaving the pointer null.
    if (!text)
        return E_OUTOFMEMORY;
    const HRESULT hr = WriteFileAtomically(path, std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)));
    xmlFree(text);
    return hr;
}

CString XmlNodeText(xmlNode* node)
{
    xmlChar* content = xmlNodeGetContent(node);
    if (!content)
        return CString();
    CStringW wide;
    std::string ansi;
    const bool converted = MultiByteToWide(CP_UTF8, reinterpret_cast<const char*>(content),
                                           static_cast<size_t>(xmlStrlen(content)), wide) &&
                           WideToMultiByte(GetACP(), wide, ansi);
    xmlFree(content);
    return converted ? CString(std::move(ansi)) : CString();
}
