#pragma once
// The metadata export document: an XML file with the root "ExifExport" and the
// sections "FileInfo", "ExifInfo" and "IptcInfo", each a list of "Property"
// elements (the tag's path, its type, count and value text).
#include "HResult.h"
#include "ImiMetadata.h"
#include "ImiResult.h"

#include <vector>

// Writes the document of metadata (null: three empty sections) to path, formatted
// UTF-8. With templateIds only those tags are written, in the template's order.
// Each value names its own type and has a text that imports back as the same
// value: the tag's text, or the plain form of its type where that text does not
// read back. The system's error when the file cannot be written.
HRESULT SaveMetadataDocument(const char* path, CImiMetadata* metadata, const std::vector<u32>* templateIds);

// Gives the empty document its root "ExifExport" with the program's attributes;
// the sections go under the root it returns.
_xmlNode* AddMetadataDocumentRoot(_xmlDoc* doc);

// Applies every "ExifInfo" and "IptcInfo" section of the document at path to
// metadata, in document order; a value equal to the item's leaves it as it is,
// unflagged. A text that a parse reads only in part is passed over. E_IMI_XML_PARSE, with metadata unchanged, when
// the file cannot be parsed. With refusedPaths, as ImportMetadataSection.
HRESULT LoadMetadataDocument(const char* path, CImiMetadata& metadata, std::vector<CString>* refusedPaths = nullptr);

// The import of one "ExifInfo" or "IptcInfo" section into metadata, as
// CImiMetadata::ImportGroupXml makes it. An EXIF tag the registry lacks comes in
// by its exchange path (CImiLibrary::TagIdOfExchangePath) in the type the
// document names; pointers and offsets into the file are passed over. A value
// keeps the type the document names where the set holds none and it is of the
// tag's kind (StorableValue with typeNamed). With refusedPaths, the path of each
// tag that neither the registry nor Exiv2's tables know, whose value text no
// parse reads or whose value the tag cannot hold (a count other than the one
// named, StorableValue) is added there once.
void ImportMetadataSection(CImiMetadata& metadata, _xmlNode* section, std::vector<CString>* refusedPaths);
