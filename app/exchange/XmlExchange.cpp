#include "XmlExchange.h"

#include "AppMessages.h"
#include "AtomicFileWrite.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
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
constexpr XmlSection kSections[] = {
    {"FileInfo", IMI_GROUP_FILE},
    {"ExifInfo", IMI_GROUP_EXIF},
    {"IptcInfo", IMI_GROUP_IPTC},
};

struct XmlFree
{
    void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlTextPtr = std::unique_ptr<xmlChar, XmlFree>;

XmlDocPtr NewExportDocument()
{
    XmlDocPtr doc(xmlNewDoc(Xml("1.0")));
    xmlNode* root = xmlNewNode(nullptr, Xml("ExifExport"));
    xmlNewProp(root, Xml("ver"), Xml("2.0"));
    xmlNewProp(root, Xml("program"), Xml("Vellumar"));
    xmlNewProp(root, Xml("ProgramVersion"), Xml("2.0"));
    xmlNewProp(root, Xml("Firm"), Xml("Ferncroft"));
    xmlDocSetRootElement(doc.get(), root);
    return doc;
}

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
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &bytes, &size, "UTF-8", 1);
    if (!bytes)
        return E_CANNOT_OPEN_FILE;
    const XmlTextPtr owner(bytes);
    const std::string text(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    return FAILED(WriteFileAtomically(path, text)) ? E_CANNOT_OPEN_FILE : S_OK;
}

void ReadSection(xmlNode* section, ExchangeRecords& records)
{
    const CImiLibrary* library = CImiLibrary::GetInstance();
    for (xmlNode* property = section->children; property; property = property->next)
    {
        if (!IsXmlElement(property, "Property"))
            continue;
        const XmlTextPtr tag(xmlGetProp(property, Xml("Tag")));
        if (!tag)
            continue;
        const CString path(reinterpret_cast<const char*>(tag.get()));
        if (!library->FindTagByPath(path))
            continue;
        for (xmlNode* value = property->children; value; value = value->next)
        {
            if (!IsXmlElement(value, "Value"))
                continue;
            const CString text = XmlNodeText(value);
            if (!text.IsEmpty())
                records.push_back({path, text});
        }
    }
}

bool IsSectionName(const xmlNode* node)
{
    for (const XmlSection& section : kSections)
        if (IsXmlElement(node, section.name))
            return true;
    return false;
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

HRESULT ReadXmlRecords(const CString& path, ExchangeRecords* records)
{
    std::string bytes;
    const HRESULT hr = ReadWholeFile(path, &bytes);
    if (FAILED(hr))
        return hr;
    // Entities are declared in the document type declaration; the export document has none.
    if (bytes.size() > static_cast<size_t>(INT_MAX) || bytes.find("<!DOCTYPE") != std::string::npos)
        return E_IMI_XML_PARSE;
    const XmlDocPtr doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc || doc->intSubset || doc->extSubset)
        return E_IMI_XML_PARSE;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root)
        return E_IMI_XML_PARSE;
    ExchangeRecords result;
    for (xmlNode* child = root->children; child; child = child->next)
        if (IsSectionName(child))
            ReadSection(child, result);
    *records = std::move(result);
    return S_OK;
}

HRESULT ImportSingleXml(const CString& exchangePath, const std::vector<CString>& listedPaths,
                        const ExchangeOptions& options, IExchangeSink& sink, CUnavailableTags& unavailable)
{
    ExchangeRecords records;
    HRESULT hr = ReadXmlRecords(exchangePath, &records);
    if (FAILED(hr))
        return hr;
    hr = ImportSingleFile(records, listedPaths, options, sink, unavailable);
    sink.OnWorkEnd(hr, WORK_IMPORT_CSV);
    return hr;
}
