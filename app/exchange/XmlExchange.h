#pragma once
// The one-file form of the metadata export document: the root "ExifExport"
// and, per image, its "FileInfo", "ExifInfo" and "IptcInfo" sections.
#include "CString.h"
#include "ExchangeRecords.h"
#include "ExchangeSink.h"
#include "HResult.h"

#include <memory>
#include <vector>

class CUnavailableTags;
struct _xmlDoc;
struct _xmlNode;

// The sections of the files, in order, into exchangePath (work 3), written once
// at the end through a temporary file; E_CANNOT_OPEN_FILE when that fails.
HRESULT ExportSingleXml(const std::vector<CString>& files, const CString& exchangePath,
                        const ExchangeOptions& options, IExchangeSink& sink);

// One image's part of the document: the path its "FileInfo" section's
// "/File/Main/FilePath" names and the "ExifInfo" and "IptcInfo" sections after
// it, up to the next "FileInfo"; sections before the first are passed over.
struct XmlImageSections
{
    CString path;
    std::vector<_xmlNode*> sections;
};

struct XmlExchangeDocument
{
    std::shared_ptr<_xmlDoc> doc;  // owns the sections' nodes
    std::vector<XmlImageSections> images;
};

// The images of the document under any root.
// The parser reaches no network and expands no entity: a document with a
// document type declaration (where entities live) is refused.
// E_CANNOT_OPEN_FILE when the file cannot be read, E_IMI_XML_PARSE when it is
// not such a document.
HRESULT ReadXmlImages(const CString& path, XmlExchangeDocument* document);

// Applies each image's sections to the listed file its FilePath names (work 8),
// as the per-image document's import applies them (type and count read), the
// values no parse reads listed in unavailable. ReadXmlImages' failures return
// before any work starts.
HRESULT ImportSingleXml(const CString& exchangePath, const std::vector<CString>& listedPaths,
                        const ExchangeOptions& options, IExchangeSink& sink, CUnavailableTags& unavailable);
