#pragma once
// The small pieces every XML file of the program shares: the document owner,
// text into XML text, element tests and the save.
#include "CString.h"
#include "HResult.h"

#include <libxml/tree.h>
#include <memory>
#include <string>

struct XmlDocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

inline const xmlChar* Xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// Library text as XML text: valid UTF-8 (stray bytes read as cp1252), and the
// control characters XML 1.0 cannot hold (NUL and all others but tab, line feed
// and carriage return) replaced by U+FFFD, so the saved file always parses again.
std::string ToXmlText(const CString& text);

bool IsXmlElement(const xmlNode* node, const char* name);

// The element's text content, converted from UTF-8 to the ANSI code page.
CString XmlNodeText(xmlNode* node);

// Saves the document, indented and in UTF-8, through WriteFileAtomically.
HRESULT SaveXmlDocument(xmlDoc* doc, const CString& path);
