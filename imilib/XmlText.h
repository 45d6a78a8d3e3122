#pragma once
// The library's side of its XML files: element text as library text.
#include "CString.h"
#include "XmlDocument.h"

// The element's text content, converted from UTF-8 to the ANSI code page.
CString XmlNodeText(xmlNode* node);
