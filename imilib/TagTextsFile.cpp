/*
 * Saves the titles and descriptions of the tag registry to an XML file and loads edited ones back
 * into it. Saving walks the tree and writes one flat entry per node; loading finds each node again
 * by the numeric id of its entry. Names and flags are written but not read back, so just titles
 * and descriptions can be changed through the file.
 */
#include "TagTextsFile.h"

#include "CFormat.h"
#include "Path.h"
#include "TagsRegNodeIterator.h"
#include "TagsRegistryServer.h"
#include "XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <unistd.h>

namespace {

// Each word brings its own leading bar: mandatory and read-only give "|Mandatory|ReadOnly", no
// known flag gives an empty text.
CString FlagText(u32 flags)
{
    CString text;
    if (flags & IMI_TAG_MANDATORY)
        text += "|Mandatory";
    if (flags & IMI_TAG_REPEATABLE)
        text += "|Repeatable";
    if (flags & IMI_TAG_READONLY)
        text += "|ReadOnly";
    if (flags & IMI_TAG_SYSTEM)
        text += "|System";
    return text;
}

bool ReadHexId(const xmlChar* attribute, u32& id)
{
    const auto* text = reinterpret_cast<const char*>(attribute);
    // The null test covers an entry without the attribute. The second character is read only after
    // the first matched, so an empty text is not read past its end. An upper-case "0X" is refused.
    if (!text || text[0] != '0' || text[1] != 'x')
        return false;
    const char* cursor = text;
    return ReadInteger(cursor, IntegerSyntax::Hex, id);
}

} // namespace

CString TagTextsPathFor(const CString& executablePath, const CString& userConfigFolder)
{
    CString name = PathNameOf(executablePath);
    const int dot = name.ReverseFind('.');
    // A dot at position 0 is part of the name: "viewer.exe" becomes "viewer.tags", but ".viewer"
    // becomes ".viewer.tags".
    if (dot > 0)
        name.Truncate(dot);
    name += ".tags";
    const CString folder = PathFolderOf(executablePath);
    // The file goes beside the program if that folder can be written to; otherwise, or when the
    // path has no folder, it goes to the user's folder.
    if (!folder.IsEmpty() && access(folder, W_OK) == 0)
        return PathJoin(folder, name);
    return PathJoin(userConfigFolder, name);
}

BOOL CTagsRegistryServer::SaveTagTexts(const char* path) const
{
    if (!path || !*path)
        return FALSE;
    XmlDocPtr doc(xmlNewDoc(Xml("1.0")));
    xmlNode* root = xmlNewNode(nullptr, Xml("tags"));
    // From here the document owns the root and the nodes added below it, so freeing the document
    // frees them all.
    xmlDocSetRootElement(doc.get(), root);

    for (CTagsRegNodeIterator it(GetRoot(), &CTagsRegNode::ClassInfo); it.IsValid(); it.Next())
    {
        const CTagsRegNode* node = it.Current();
        CString nodePath;
        NodePath(nodePath, node);
        xmlNode* entry = xmlNewChild(root, nullptr, Xml("tag"), nullptr);
        // The id comes from looking the path up again, so it belongs to the node that the written
        // name leads to, and is 0 if it leads nowhere.
        xmlNewProp(entry, Xml("id"), Xml(FormatC("0x%08x", TagIdFromPath(nodePath)).c_str()));
        // xmlNewTextChild escapes characters such as & in the content, which xmlNewChild would
        // leave to the caller.
        xmlNewTextChild(entry, nullptr, Xml("name"), Xml(ToXmlText(nodePath).c_str()));
        xmlNewTextChild(entry, nullptr, Xml("title"), Xml(ToXmlText(node->GetTitle()).c_str()));
        xmlNewTextChild(entry, nullptr, Xml("description"), Xml(ToXmlText(node->GetDescription()).c_str()));
        if (node->IsA(&CTagsRegNodeTag::ClassInfo))
        {
            const u32 flags = static_cast<const CTagsRegNodeTag*>(node)->GetFlags();
            xmlNewTextChild(entry, nullptr, Xml("flag"), Xml(FlagText(flags).GetString()));
        }
    }

    return SUCCEEDED(SaveXmlDocument(doc.get(), path)) ? TRUE : FALSE;
}

BOOL CTagsRegistryServer::LoadTagTexts(const char* path)
{
    if (!path)
        return FALSE;
    XmlDocPtr doc(xmlReadFile(path, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc)
        return FALSE;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    // A well-formed file with another root, or none, changes nothing and still counts as loaded;
    // FALSE is for a file that cannot be read or parsed.
    if (!root || xmlStrcmp(root->name, Xml("tags")) != 0)
        return TRUE;

    for (xmlNode* entry = root->children; entry; entry = entry->next)
    {
        if (entry->type != XML_ELEMENT_NODE || xmlStrcmp(entry->name, Xml("tag")) != 0)
            continue;
        // xmlGetProp returns a copy that must be freed, which has to wait until ReadHexId is done
        // with it.
        xmlChar* idText = xmlGetProp(entry, Xml("id"));
        u32 id = 0;
        const bool hasId = ReadHexId(idText, id);
        xmlFree(idText);
        if (!hasId)
            continue;

        CString title;
        CString description;
        for (xmlNode* child = entry->children; child; child = child->next)
        {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            if (xmlStrcmp(child->name, Xml("title")) == 0)
                title = XmlNodeText(child);
            else if (xmlStrcmp(child->name, Xml("description")) == 0)
                description = XmlNodeText(child);
        }
        // The top byte is the first id, the next byte the second and the low 16 bits the third:
        // 0x02059003 gives 2, 5 and 0x9003.
        CTagsRegNode* node = FindNodeByIds(3, id >> 24, (id >> 16) & 0xFFu, id & 0xFFFFu);
        // Without a title the entry is ignored, description included. With a title but no
        // description, the node's description is cleared.
        if (node && !title.IsEmpty())
        {
            node->SetTitle(title);
            node->SetDescription(description);
        }
    }
    return TRUE;
}
