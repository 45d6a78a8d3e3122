/*
 * Converts a libxml2 node's text into a CString, empty when there is none.
 */
#include "XmlText.h"

#include "ImiUtils.h"

CString XmlNodeText(xmlNode* node)
{
    xmlChar* content = xmlNodeGetContent(node);
    if (!content)
        return CString();
    CString ansi;
    // The + 1 counts the terminating null: "abc" passes 4.
    Utf8ToAnsi(reinterpret_cast<const char*>(content), static_cast<i32>(xmlStrlen(content)) + 1, &ansi);
    // The caller owns xmlNodeGetContent's buffer.
    xmlFree(content);
    return ansi;
}
