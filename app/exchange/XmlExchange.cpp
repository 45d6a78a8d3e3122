/*
 * Writes the metadata of many images into one XML document and applies such a document back to
 * image files. Export grows a single libxml2 tree in memory, image by image, and saves it after
 * the last. Import parses the file, groups the root's flat children into images, and hands each
 * image on as a path plus a function that applies its nodes. Those nodes are raw pointers into the
 * tree, so the document has to outlive the functions using them.
 */
#include "XmlExchange.h"

#include "AppMessages.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "ImiMetadataXml.h"
#include "RecordApplier.h"
#include "SingleFileExport.h"
#include "SingleFileImport.h"
#include "TagIds.h"
#include "TextExchangeFile.h"
#include "ImiResult.h"
#include "XmlDocument.h"

#include <climits>
#include <libxml/parser.h>

namespace {

struct XmlSection
{
    const char* name;
    u16 group;
};
// The order matters to ReadXmlImages, which starts a new image at each FileInfo: that section has
// to come before the image's other two.
constexpr XmlSection kSections[] = {
    {"FileInfo", IMI_GROUP_FILE},
    {"ExifInfo", IMI_GROUP_EXIF},
    {"IptcInfo", IMI_GROUP_IPTC},
};

// Strings from xmlGetProp come from libxml2's allocator and go back through xmlFree, not delete.
struct XmlFree
{
    void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlTextPtr = std::unique_ptr<xmlChar, XmlFree>;

XmlDocPtr NewExportDocument()
{
    XmlDocPtr doc(xmlNewDoc(Xml("1.0")));
    if (doc)
        AddMetadataDocumentRoot(doc.get());
    return doc;
}

// The sections become direct children of the root, with no element around each image: two images
// give FileInfo, ExifInfo, IptcInfo, FileInfo, ExifInfo, IptcInfo.
void AddImageSections(xmlDoc* doc, CImiMetadata& metadata, const ExchangeOptions& options)
{
    xmlNode* root = xmlDocGetRootElement(doc);
    for (const XmlSection& section : kSections)
    {
        xmlNode* element = xmlNewChild(root, nullptr, Xml(section.name), nullptr);
        if (options.templateIds)
            metadata.ExportGroupXmlSelected(doc, element, *options.templateIds, section.group);
        else
            metadata.ExportGroupXml(doc, element, section.group);
    }
}

HRESULT SaveDocument(xmlDoc* doc, const CString& path)
{
    return FAILED(SaveXmlDocument(doc, path)) ? E_CANNOT_OPEN_FILE : S_OK;
}

// The value of the section's "/File/Main/FilePath" property; empty when it has none.
CString FilePathOf(xmlNode* section)
{
    for (xmlNode* property = section->children; property; property = property->next)
    {
        if (!IsXmlElement(property, "Property"))
            continue;
        const XmlTextPtr tag(xmlGetProp(property, Xml("Tag")));
        if (!tag || !IsFilePathRecord(CString(reinterpret_cast<const char*>(tag.get()))))
            continue;
        // The first Value wins; a matching property without one lets the search go on to the next
        // property.
        for (xmlNode* value = property->children; value; value = value->next)
            if (IsXmlElement(value, "Value"))
                return XmlNodeText(value);
    }
    return CString();
}

}  // namespace

HRESULT ExportSingleXml(const std::vector<CString>& files, const CString& exchangePath,
                        const ExchangeOptions& options, IExchangeSink& sink)
{
    const XmlDocPtr doc = NewExportDocument();
    ForEachExportedImage(files, WORK_EXPORT_XML, sink, [&](const CString&, CImiMetadata& metadata) {
        AddImageSections(doc.get(), metadata, options);
        sink.SetStatusText("Export to a single file");
    });
    const HRESULT hr = SaveDocument(doc.get(), exchangePath);
    sink.OnWorkEnd(hr, WORK_EXPORT_XML);
    return hr;
}

HRESULT ReadXmlImages(const CString& path, XmlExchangeDocument* document)
{
    std::string bytes;
    const HRESULT hr = ReadWholeFile(path, &bytes);
    if (FAILED(hr))
        return hr;
    // Entities are declared in the document type declaration; the export document has none.
    if (bytes.size() > static_cast<size_t>(INT_MAX) || bytes.find("<!DOCTYPE") != std::string::npos)
        return E_IMI_XML_PARSE;
    XmlDocPtr parsed(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // The search above compares raw bytes and does not match a declaration written in UTF-16, for
    // example, so the parsed tree is checked too.
    if (!parsed || parsed->intSubset || parsed->extSubset)
        return E_IMI_XML_PARSE;
    xmlNode* root = xmlDocGetRootElement(parsed.get());
    if (!root)
        return E_IMI_XML_PARSE;
    std::vector<XmlImageSections> result;
    for (xmlNode* child = root->children; child; child = child->next)
    {
        // A FileInfo without a path still opens an image, with an empty path, so the sections
        // after it are not added to the previous image.
        if (IsXmlElement(child, "FileInfo"))
            result.push_back({FilePathOf(child), {}});
        else if (!result.empty() && (IsXmlElement(child, "ExifInfo") || IsXmlElement(child, "IptcInfo")))
            result.back().sections.push_back(child);
    }
    // The output is set only here, so a failed read leaves it untouched. The shared pointer takes
    // over the same tree, which keeps the node pointers in result valid.
    document->doc = std::shared_ptr<xmlDoc>(parsed.release(), XmlDocFree());
    document->images = std::move(result);
    return S_OK;
}

HRESULT ImportSingleXml(const CString& exchangePath, const std::vector<CString>& listedPaths,
                        const ExchangeOptions& options, IExchangeSink& sink, CUnavailableTags& unavailable)
{
    XmlExchangeDocument document;
    HRESULT hr = ReadXmlImages(exchangePath, &document);
    if (FAILED(hr))
        return hr;
    std::vector<ImportSectionSource> sections;
    for (const XmlImageSections& image : document.images)
    {
        ImportSectionSource section{image.path, {}};
        // The lambda copies the pointers, not the nodes; document stays in scope until
        // ImportSections has returned.
        if (!image.sections.empty())
            section.apply = [nodes = image.sections](CImiMetadata& metadata, CUnavailableTags& failed) {
                std::vector<CString> refused;
                for (xmlNode* node : nodes)
                    ImportMetadataSection(metadata, node, &refused);
                for (const CString& path : refused)
                    failed.Add(path);
            };
        sections.push_back(std::move(section));
    }
    hr = ImportSections(sections, listedPaths, options, sink, unavailable);
    sink.OnWorkEnd(hr, WORK_IMPORT_CSV);
    return hr;
}
