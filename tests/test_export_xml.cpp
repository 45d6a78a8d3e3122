/*
 * Runs SaveMetadataDocument and LoadMetadataDocument on real files in a temporary folder and
 * checks the results from the outside. Before each test the fixture fills a tag registry, which
 * has to be in place because sets hold numeric tag ids while documents name tags by path. Export
 * tests save a set to a.xml and read it back, mostly through libxml2 directly; import tests write
 * b.xml by hand and load it into a set. The outcome is then judged by the texts left in the set,
 * the modified flags, and the list of refused paths. A small text-backed value class stands behind
 * most items, so expected values can be written as plain strings.
 */
#include "ImiMetadataXml.h"
#include "ImiVarInteger.h"
#include "TagsRegistryServer.h"
#include "TempFolder.h"
#include "tags/TagTables.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A text value of any type code; "!" is a text its parser refuses.
class CText : public CImiVar
{
    IMI_DECLARE_CLASS();

public:
    // The type code is only passed to the base class. The content is held as text whatever the
    // code says, so a test can give an item any type without building matching binary data.
    CText(u16 type, const CString& text) : CImiVar(type), m_text(text) {}

    const CString& Get() const { return m_text; }

    BOOL IsValid() const override { return TRUE; }
    CImiPtr<CImiVar> Clone() const override { return new CText(GetType(), m_text); }
    void CopyTo(CImiPtr<CImiVar>& target) const override { target = Clone(); }
    // The terminating zero is counted, so a five-letter text gives 6 and an empty one gives 1. The
    // count elements expected in exported documents rest on this.
    i32 GetCount() const override { return m_text.GetLength() + 1; }
    i32 GetRawSize() const override { return m_text.GetLength() + 1; }
    // Any two values compare as equal, so tests have to compare the texts from ToString instead.
    i32 Compare(const CImiVar&) const override { return 0; }
    // Number and raw access always fail, leaving text as the one way to get content in or out of
    // this class.
    BOOL GetULong(u32*, i32) const override { return FALSE; }
    BOOL SetULong(u32, i32) override { return FALSE; }
    BOOL ReadRaw(const BYTE*, i32, i32, i32) override { return FALSE; }
    BOOL WriteRaw(BYTE*, i32, i32) const override { return FALSE; }
    BOOL ToString(CString& out, i32) const override
    {
        out = m_text;
        return TRUE;
    }
    BOOL FromString(const CString& text, i32) override
    {
        // The refusal comes before the assignment, so a refused text leaves the old one in place.
        if (text == "!")
            return FALSE;
        m_text = text;
        return TRUE;
    }
    BOOL ToShortString(CString& out) const override { return ToString(out, 0); }

private:
    CString m_text;
};

IMI_IMPLEMENT_CLASS(CText, CImiVar)

int ParseAsText(CImiPtr<CImiVar>& value, const CString& text)
{
    // Parses into a fresh value and hands it over only on success, so a refused text leaves the
    // caller's value untouched. The result is of ASCII type even for a tag registered with another
    // type.
    CImiPtr<CImiVar> parsed = new CText(IMI_TYPE_ASCII, CString());
    if (!parsed->FromString(text, 0))
        return 0;
    value = parsed;
    return 1;
}

// Ids are packed as group, subgroup and a 16-bit tag number, matching the numbers given to
// AddGroup and AddTag in SetUp: group 2, subgroup 1 and tag 0x010F make 0x0201010F. Changing a
// number there means changing it here as well.
constexpr u32 kMake = 0x0201010F;
constexpr u32 kStripOffsets = 0x02010111;
constexpr u32 kExposureTime = 0x0202829A;
constexpr u32 kKeywords = 0x03020019;
constexpr u32 kCaption = 0x03020078;
constexpr u32 kFilePath = 0x01010001;

class MetadataDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry has to exist before BuildFileTagTable runs, since that call takes no
        // argument and the tests rely on it for /File/Main/FilePath.
        m_registry = std::make_unique<CTagsRegistryServer>();
        BuildFileTagTable();
        CTagsRegistryServer& r = *m_registry;
        // Returns to the root so that the groups below are added directly under it. Each PushGroup
        // makes the new group the place where following tags go, and needs its own PopGroup; a
        // missing one would nest Iptc inside Exif and change the paths.
        r.SetCurrentGroup(r.FindNodeByPath("/"));
        r.PushGroup(r.AddGroup(2, "Exif", nullptr));
        r.PushGroup(r.AddGroup(1, "Image", nullptr));
        Textual(r.AddTag(0x010F, "Make", IMI_TYPE_ASCII, 0, 0, 0, nullptr));
        // Registered as a number but given the text parser, so the text 8 would be readable. When
        // an import leaves this tag out, the cause is the system flag and not an unreadable value.
        Textual(r.AddTag(0x0111, "StripOffsets", IMI_TYPE_ULONG, IMI_TAG_SYSTEM, 0, 0, nullptr));
        r.PopGroup();
        r.PushGroup(r.AddGroup(2, "Photo", nullptr));
        // A number tag: its records parse as fractions.
        r.AddTag(0x829A, "ExposureTime", IMI_TYPE_URATIONAL, 0, 1, 1, nullptr);
        r.PopGroup();
        r.PopGroup();
        r.PushGroup(r.AddGroup(3, "Iptc", nullptr));
        r.PushGroup(r.AddGroup(1, "Envelope", nullptr));
        // Gets no text parser: the encoding test adds its value directly as bytes to tell the
        // import which character set the target uses.
        r.AddTag(90, "CodedCharacterSet", IMI_TYPE_UNDEFINED, 0, 0, 32, nullptr);
        r.PopGroup();
        r.PushGroup(r.AddGroup(2, "Application", nullptr));
        // The repeatable flag is the difference the occurrence tests depend on. Caption below
        // lacks it, so repeated Caption properties land on one item while repeated Keywords fill
        // successive ones.
        Textual(r.AddTag(0x0019, "Keywords", IMI_TYPE_ASCII, IMI_TAG_REPEATABLE, 0, 64, nullptr));
        Textual(r.AddTag(0x0078, "Caption", IMI_TYPE_ASCII, 0, 0, 2000, nullptr));
        r.PopGroup();
        r.PopGroup();
    }

    static void Textual(CTagsRegNodeTag* tag) { tag->SetTagFormatters(nullptr, ParseAsText, nullptr); }

    static CImiPtr<CImiVar> Text(const char* text) { return new CText(IMI_TYPE_ASCII, text); }

    static std::vector<CString> TextsOf(CImiMetadata& set, u32 tagId)
    {
        std::vector<CString> texts;
        for (CImiMetadata::Position at = set.FindItem(tagId); at; at = set.FindItem(tagId, at))
        {
            const CImiPtr<CImiVar>& value = set.GetAt(at).GetValue();
            CString text("<none>");
            if (value)
                value->ToString(text, 0);
            texts.push_back(text);
        }
        return texts;
    }

    std::string Path(const char* name) const { return m_folder.PathOf(name); }

    static std::string ReadFile(const std::string& path)
    {
        // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an
        // empty string, so the callers assert that the save succeeded first.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void WriteFile(const std::string& path, const std::string& text)
    {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before a test loads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string Document(const std::string& sections)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ExifExport>" + sections + "</ExifExport>\n";
    }

    static std::string Property(const char* path, const char* type, const char* count, const char* value)
    {
        // A null argument leaves the element out, while an empty string writes an empty element;
        // the import tests tell the two apart. Nothing is escaped, so a value such as &x; goes
        // into the document as an entity reference.
        std::string text = std::string("<Property Tag=\"") + path + "\">";
        if (type)
            text += std::string("<type>") + type + "</type>";
        if (count)
            text += std::string("<count>") + count + "</count>";
        if (value)
            text += std::string("<Value>") + value + "</Value>";
        return text + "</Property>";
    }

    CTempFolder m_folder;

private:
    // Lives as long as the fixture, so sets and values created inside a test body are destroyed
    // before the registry goes.
    std::unique_ptr<CTagsRegistryServer> m_registry;
};

// Freeing the document frees its whole tree. Node pointers from the helpers below belong to it, so
// the XmlDocPtr must outlive them.
struct XmlDocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

XmlDocPtr Parse(const std::string& path)
{
    // Without a recovery option libxml2 returns null for text that is not well formed, so a test's
    // check for a non-null document also proves that the export is valid XML.
    return XmlDocPtr(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

std::string Attribute(xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "<none>";
    xmlFree(value);
    return text;
}

std::vector<xmlNode*> Elements(xmlNode* parent)
{
    // Text nodes, including whitespace used for layout, are skipped, so an index into the result
    // counts elements alone.
    std::vector<xmlNode*> elements;
    for (xmlNode* child = parent->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            elements.push_back(child);
    return elements;
}

// Also used on attributes through a cast, which works because xmlAttr begins with the same fields
// as xmlNode, up to and including the name.
std::string Name(xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

std::string Content(xmlNode* node)
{
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

TEST_F(MetadataDocument, WithoutASetHasTheRootAndThreeEmptySections)
{
    ASSERT_EQ(SaveMetadataDocument(Path("a.xml").c_str(), nullptr, nullptr), S_OK);

    XmlDocPtr doc = Parse(Path("a.xml"));
    ASSERT_TRUE(doc);
    xmlNode* root = xmlDocGetRootElement(doc.get());
    EXPECT_EQ(Name(root), "ExifExport");
    std::vector<std::string> attributes;
    // Walks the attribute list in document order, so the comparison below fixes the order of the
    // attributes as well as their values.
    for (xmlAttr* attribute = root->properties; attribute; attribute = attribute->next)
        attributes.push_back(Name(reinterpret_cast<xmlNode*>(attribute)) + "=" +
                             Attribute(root, reinterpret_cast<const char*>(attribute->name)));
    EXPECT_EQ(attributes, (std::vector<std::string>{"ver=2.0", "program=Vellumar", "ProgramVersion=2.0",
                                                    "Firm=Ferncroft"}));
    const std::vector<xmlNode*> sections = Elements(root);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(Name(sections[0]), "FileInfo");
    EXPECT_EQ(Name(sections[1]), "ExifInfo");
    EXPECT_EQ(Name(sections[2]), "IptcInfo");
    for (xmlNode* section : sections)
        EXPECT_TRUE(Elements(section).empty());
}

TEST_F(MetadataDocument, PropertyHoldsPathTypeCountAndValueInOrder)
{
    CImiPtr<CImiMetadata> set = new CImiMetadata();
    set->AddItem(kMake, Text("Canon"));
    ASSERT_EQ(SaveMetadataDocument(Path("a.xml").c_str(), set.Get(), nullptr), S_OK);

    XmlDocPtr doc = Parse(Path("a.xml"));
    ASSERT_TRUE(doc);
    // Index 1 is ExifInfo: the three sections are written in the order FileInfo, ExifInfo,
    // IptcInfo, even when some are empty.
    const std::vector<xmlNode*> exif = Elements(Elements(xmlDocGetRootElement(doc.get()))[1]);
    ASSERT_EQ(exif.size(), 1u);
    EXPECT_EQ(Name(exif[0]), "Property");
    EXPECT_EQ(Attribute(exif[0], "Tag"), "/Exif/Image/Make");
    const std::vector<xmlNode*> children = Elements(exif[0]);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(Name(children[0]) + "=" + Content(children[0]), "type=ascii");
    EXPECT_EQ(Name(children[1]) + "=" + Content(children[1]), "count=6");
    EXPECT_EQ(Name(children[2]) + "=" + Content(children[2]), "Value=Canon");
}

// An IPTC text comes in as the set's texts are encoded: cp1252 without a
// CodedCharacterSet naming UTF-8, so a camera's Latin-1 byte comes back as it was.
TEST_F(MetadataDocument, MarkupCharactersAndStrayBytesSurviveExportAndImport)
{
    struct Case
    {
        const char* stored;
        const char* imported;
        // Null where cp1252 cannot hold the text: refused.
        const char* importedAsCp1252;
    };
    // The rows cover markup characters, the sequence ]]> that may not stand unescaped in text,
    // valid UTF-8, stray single bytes and a control character. In the fifth row E9 becomes C3 A9
    // and 80 becomes the euro sign, E2 82 AC; without UTF-8 both return to their single bytes. The
    // literals in the last row are split because a hex escape would otherwise swallow the
    // following b.
    const Case cases[] = {
        {"AT&T <x> & more", "AT&T <x> & more", "AT&T <x> & more"},
        {"\"quoted\" and 'single'", "\"quoted\" and 'single'", "\"quoted\" and 'single'"},
        {"]]> end", "]]> end", "]]> end"},
        {"caf\xC3\xA9", "caf\xC3\xA9", "caf\xE9"},
        // A Latin-1 byte from a camera is read as cp1252, so the document stays UTF-8.
        {"caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},
        // Control characters that XML 1.0 cannot carry are replaced, so the document still parses.
        {"a\x01" "b", "a\xEF\xBF\xBD" "b", nullptr},
    };
    const u32 characterSet = MakeTagId(IMI_GROUP_IPTC, 1, 90);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        CImiPtr<CImiMetadata> set = new CImiMetadata();
        set->AddItem(kCaption, Text(c.stored));
        ASSERT_EQ(SaveMetadataDocument(Path("a.xml").c_str(), set.Get(), nullptr), S_OK);

        // The same exported file is loaded twice into new sets, so any difference comes from the
        // character set the target declares.
        for (const bool utf8 : {true, false})
        {
            CImiMetadata imported;
            if (utf8)
            {
                // ESC % G is the ISO 2022 sequence that announces UTF-8. It is added before the
                // load because the import looks in the target set to decide how to encode texts.
                CImiPtr<CImiVarUndefined> escapeUtf8 = new CImiVarUndefined(3, 0);
                std::memcpy(escapeUtf8->GetData(), "\x1B%G", 3);
                imported.AddItem(characterSet, escapeUtf8);
            }
            std::vector<CString> refused;
            ASSERT_EQ(LoadMetadataDocument(Path("a.xml").c_str(), imported, &refused), S_OK);
            const char* expected = utf8 ? c.imported : c.importedAsCp1252;
            if (!expected)
            {
                // The replacement character U+FFFD does not exist in cp1252. The value is then
                // dropped and its path reported, but the load as a whole still returns S_OK.
                EXPECT_TRUE(TextsOf(imported, kCaption).empty());
                EXPECT_EQ(refused, std::vector<CString>{"/Iptc/Application/Caption"});
                continue;
            }
            EXPECT_EQ(TextsOf(imported, kCaption), std::vector<CString>{expected});
            EXPECT_TRUE(imported.GetAt(imported.FindItem(kCaption)).IsModified());
        }
    }
}

TEST_F(MetadataDocument, SystemTagIsNeitherExportedNorImported)
{
    CImiPtr<CImiMetadata> set = new CImiMetadata();
    set->AddItem(kStripOffsets, Text("8"));
    ASSERT_EQ(SaveMetadataDocument(Path("a.xml").c_str(), set.Get(), nullptr), S_OK);
    EXPECT_EQ(ReadFile(Path("a.xml")).find("StripOffsets"), std::string::npos);

    // Written by hand, because an export would never contain the tag and the import side could not
    // be tested with it.
    WriteFile(Path("b.xml"), Document("<ExifInfo>" + Property("/Exif/Image/StripOffsets", "ulong", "1", "8") +
                                      "</ExifInfo>"));
    CImiMetadata imported;
    ASSERT_EQ(LoadMetadataDocument(Path("b.xml").c_str(), imported), S_OK);
    EXPECT_EQ(imported.GetCount(0), 0u);
}

TEST_F(MetadataDocument, FileValuesAreExportedButNeverImported)
{
    CImiPtr<CImiMetadata> set = new CImiMetadata();
    set->AddItem(kFilePath, Text("/photos/a.jpg"));
    ASSERT_EQ(SaveMetadataDocument(Path("a.xml").c_str(), set.Get(), nullptr), S_OK);
    EXPECT_NE(ReadFile(Path("a.xml")).find("/File/Main/FilePath"), std::string::npos);

    // The file tag is placed in ExifInfo, a section that is otherwise imported, so the result
    // rests on the tag itself and not on where it stands.
    WriteFile(Path("b.xml"), Document("<ExifInfo>" + Property("/File/Main/FilePath", "ascii", "1", "x") +
                                      "</ExifInfo>"));
    CImiMetadata imported;
    ASSERT_EQ(LoadMetadataDocument(Path("b.xml").c_str(), imported), S_OK);
    EXPECT_EQ(imported.GetCount(0), 0u);
}

TEST_F(MetadataDocument, PropertyIsImportedOnlyWithANumericCountAndAKnownTypeName)
{
    struct Case
    {
        const char* type;
        const char* count;
        bool imported;
    };
    // Type names must match exactly, including case, but need not match the tag: ushort is
    // accepted for an ASCII tag. The count only has to be a number, so 0 passes, as does 12 after
    // a leading space, while an empty or missing count drops the property.
    const Case cases[] = {
        {"ascii", "6", true},      {"invalid6", "0", true}, {"ushort", " 12", true},
        {"ascii", "x", false},     {"ascii", "", false},    {"ascii", nullptr, false},
        {"text", "1", false},      {"ASCII", "1", false},   {"", "1", false},
        {nullptr, "1", false},
    };
    for (const Case& c : cases)
    {
        // Null pointers are replaced first, since a std::string cannot be built from one.
        SCOPED_TRACE(std::string(c.type ? c.type : "(none)") + "/" + (c.count ? c.count : "(none)"));
        WriteFile(Path("b.xml"),
                  Document("<ExifInfo>" + Property("/Exif/Image/Make", c.type, c.count, "Nikon") + "</ExifInfo>"));
        CImiMetadata imported;
        ASSERT_EQ(LoadMetadataDocument(Path("b.xml").c_str(), imported), S_OK);
        EXPECT_EQ(imported.GetCount(0), c.imported ? 1u : 0u);
    }
}

TEST_F(MetadataDocument, UnknownPathsAndRefusedValuesArePassedOver)
{
    // Five properties, of which one is imported: an unregistered path, the path of a group, a
    // property with no Tag attribute, a readable fraction, and an unreadable one for the same tag.
    WriteFile(Path("b.xml"), Document("<ExifInfo>" + Property("/Exif/Image/Nothing", "ascii", "1", "a") +
                                      Property("/Exif/Image", "ascii", "1", "a") +
                                      "<Property><type>ascii</type><count>1</count><Value>a</Value></Property>" +
                                      Property("/Exif/Photo/ExposureTime", "urational", "1", "1/8") +
                                      // Neither the tag's parser nor its class reads it.
                                      Property("/Exif/Photo/ExposureTime", "urational", "1", "!") +
                                      "</ExifInfo>"));
    CImiMetadata imported;
    std::vector<CString> refused;
    ASSERT_EQ(LoadMetadataDocument(Path("b.xml").c_str(), imported, &refused), S_OK);
    EXPECT_EQ(imported.GetCount(0), 1u);
    // The refused ! came after 1/8 and left it in place, so a failed parse does not clear an item
    // that is already there.
    EXPECT_EQ(TextsOf(imported, kExposureTime), std::vector<CString>{"1/8"});
    // Three paths for four failures: the property without a Tag attribute has no path to report
    // and is passed over silently.
    EXPECT_EQ(refused, (std::vector<CString>{"/Exif/Image/Nothing", "/Exif/Image", "/Exif/Photo/ExposureTime"}));
}

TEST_F(MetadataDocument, MissingValueIsAnEmptyText)
{
    // Leaving out the Value element is not treated like a missing type or count: the property is
    // still applied, as an empty text.
    WriteFile(Path("b.xml"), Document("<IptcInfo>" + Property("/Iptc/Application/Caption", "ascii", "1", nullptr) +
                                      "</IptcInfo>"));
    CImiMetadata imported;
    ASSERT_EQ(LoadMetadataDocument(Path("b.xml").c_str(), imported), S_OK);
    EXPECT_EQ(TextsOf(imported, kCaption), std::vector<CString>{""});
}

TEST_F(MetadataDocument, LaterChildOfTheSameNameWins)
{
    // The first type, x, is no known name and would drop the property if it counted; the later
    // ascii replaces it, just as two replaces one.
    WriteFile(Path("b.xml"), Document("<IptcInfo><Property Tag=\"/Iptc/Application/Caption\"><type>x</type>"
                                      "<type>ascii</type><count>1</count><Value>one</Value><Value>two</Value>"
                                      "</Property></IptcInfo>"));
    CImiMetadata imported;
    ASSERT_EQ(LoadMetadataDocument(Path("b.xml").c_str(), imported), S_OK);
    EXPECT_EQ(TextsOf(imported, kCaption), std::vector<CString>{"two"});
}

TEST_F(MetadataDocument, SeveralSectionsApplyInDocumentOrder)
{
    // Make is not repeatable, so the sections do not pile up several items; one item remains,
    // holding the text from the last ExifInfo.
    WriteFile(Path("b.xml"), Document("<FileInfo>" + Property("/Exif/Image/Make", "ascii", "1", "file") +
                                      "</FileInfo><ExifInfo>" + Property("/Exif/Image/Make", "ascii", "1", "first") +
                                      "</ExifInfo><Other>" + Property("/Exif/Image/Make", "ascii", "1", "other") +
                                      "</Other><ExifInfo>" + Property("/Exif/Image/Make", "ascii", "1", "second") +
                                      "</ExifInfo>"));
    CImiMetadata imported;
    imported.AddItem(kMake, Text("old"));
    // Clears the flags after filling the set, so a flag found later can only come from the import.
    imported.SetAllModified(0);
    ASSERT_EQ(LoadMetadataDocument(Path("b.xml").c_str(), imported), S_OK);
    EXPECT_EQ(TextsOf(imported, kMake), std::vector<CString>{"second"});
    EXPECT_TRUE(imported.GetAt(imported.FindItem(kMake)).IsModified());
}

TEST_F(MetadataDocument, RootOfAnyNameIsRead)
{
    // Only the root is renamed. The section keeps its usual name, by which it is recognised.
    WriteFile(Path("b.xml"), "<Other><IptcInfo>" + Property("/Iptc/Application/Caption", "ascii", "1", "c") +
                                 "</IptcInfo></Other>");
    CImiMetadata imported;
    ASSERT_EQ(LoadMetadataDocument(Path("b.xml").c_str(), imported), S_OK);
    EXPECT_EQ(TextsOf(imported, kCaption), std::vector<CString>{"c"});
}

TEST_F(MetadataDocument, RepeatableTagKeepsEveryOccurrenceInOrder)
{
    CImiPtr<CImiMetadata> set = new CImiMetadata();
    for (const char* keyword : {"k1", "k2", "k3"})
        set->AddItem(kKeywords, Text(keyword));
    ASSERT_EQ(SaveMetadataDocument(Path("a.xml").c_str(), set.Get(), nullptr), S_OK);

    // Into a set with other keywords: the n-th occurrence replaces the n-th item.
    CImiMetadata other;
    // Two existing items meet three imported ones: k1 replaces x1, k2 replaces x2, and k3, with no
    // third item to replace, is added.
    for (const char* keyword : {"x1", "x2"})
        other.AddItem(kKeywords, Text(keyword));
    other.AddItem(kCaption, Text("caption"));
    other.SetAllModified(0);
    ASSERT_EQ(LoadMetadataDocument(Path("a.xml").c_str(), other), S_OK);
    EXPECT_EQ(TextsOf(other, kKeywords), (std::vector<CString>{"k1", "k2", "k3"}));
    for (CImiMetadata::Position at = other.FindItem(kKeywords); at; at = other.FindItem(kKeywords, at))
        EXPECT_TRUE(other.GetAt(at).IsModified());
    // The import marks just the items it touches; a tag the document does not mention keeps its
    // cleared flag.
    EXPECT_FALSE(other.GetAt(other.FindItem(kCaption)).IsModified());

    // Into an empty set: three items in order.
    CImiMetadata empty;
    ASSERT_EQ(LoadMetadataDocument(Path("a.xml").c_str(), empty), S_OK);
    EXPECT_EQ(TextsOf(empty, kKeywords), (std::vector<CString>{"k1", "k2", "k3"}));
}

TEST_F(MetadataDocument, RepeatableTagImportKeepsLaterItemsItDoesNotName)
{
    // One occurrence against two items: n1 replaces k1, and k2 is neither removed nor marked, so
    // an import does not shorten a list of repeated items.
    WriteFile(Path("b.xml"), Document("<IptcInfo>" + Property("/Iptc/Application/Keywords", "ascii", "3", "n1") +
                                      "</IptcInfo>"));
    CImiMetadata set;
    for (const char* keyword : {"k1", "k2"})
        set.AddItem(kKeywords, Text(keyword));
    set.SetAllModified(0);
    ASSERT_EQ(LoadMetadataDocument(Path("b.xml").c_str(), set), S_OK);
    EXPECT_EQ(TextsOf(set, kKeywords), (std::vector<CString>{"n1", "k2"}));
    // The inner FindItem gives the first keyword and the outer one continues from there, so the
    // flag checked is that of k2.
    EXPECT_FALSE(set.GetAt(set.FindItem(kKeywords, set.FindItem(kKeywords))).IsModified());
}

TEST_F(MetadataDocument, NonRepeatableTagSentTwiceEndsInTheFirstItem)
{
    WriteFile(Path("b.xml"), Document("<IptcInfo>" + Property("/Iptc/Application/Caption", "ascii", "1", "one") +
                                      Property("/Iptc/Application/Caption", "ascii", "1", "two") + "</IptcInfo>"));
    CImiMetadata set;
    // Two items of a non-repeatable tag can exist in a set. Both properties go to the first, which
    // changes from a to one to two, and b is left alone.
    set.AddItem(kCaption, Text("a"));
    set.AddItem(kCaption, Text("b"));
    ASSERT_EQ(LoadMetadataDocument(Path("b.xml").c_str(), set), S_OK);
    EXPECT_EQ(TextsOf(set, kCaption), (std::vector<CString>{"two", "b"}));
}

TEST_F(MetadataDocument, TemplateListsItsTagsInItsOrderWithEmptyValuesForMissingOnes)
{
    CImiPtr<CImiMetadata> set = new CImiMetadata();
    set->AddItem(kFilePath, Text("/photos/a.jpg"));
    set->AddItem(kMake, Text("Canon"));
    set->AddItem(kExposureTime, Text("1/8"));
    set->AddItem(kKeywords, Text("k1"));
    set->AddItem(kKeywords, Text("k2"));
    // The template holds a tag the set lacks (Caption), a system tag, and an id that is not
    // registered; the last two must not appear. Make is in the set but not in the template, so it
    // is left out too.
    const std::vector<u32> ids{kFilePath, kCaption, kExposureTime, kStripOffsets, kKeywords, 0x02019999};
    ASSERT_EQ(SaveMetadataDocument(Path("a.xml").c_str(), set.Get(), &ids), S_OK);

    XmlDocPtr doc = Parse(Path("a.xml"));
    ASSERT_TRUE(doc);
    // Flattens the document into one line per property, so a single comparison covers section,
    // order, path and children.
    std::vector<std::string> listed;
    for (xmlNode* section : Elements(xmlDocGetRootElement(doc.get())))
        for (xmlNode* property : Elements(section))
        {
            std::string text = Name(section) + " " + Attribute(property, "Tag");
            for (xmlNode* child : Elements(property))
                text += " " + Name(child) + "=" + Content(child);
            listed.push_back(text);
        }
    // Properties are sorted into their sections first and follow the template within each, so
    // ExposureTime precedes Caption here, yet Caption precedes Keywords despite its higher id.
    // Counts include the terminating zero: /photos/a.jpg has 13 characters and gives 14. The
    // missing Caption gets its registered type, a count of 0 and an empty Value.
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "FileInfo /File/Main/FilePath type=ascii count=14 Value=/photos/a.jpg",
                          // A value names its own type, so one the file holds in another type imports as it is.
                          "ExifInfo /Exif/Photo/ExposureTime type=ascii count=4 Value=1/8",
                          "IptcInfo /Iptc/Application/Caption type=ascii count=0 Value=",
                          "IptcInfo /Iptc/Application/Keywords type=ascii count=3 Value=k1",
                          "IptcInfo /Iptc/Application/Keywords type=ascii count=3 Value=k2",
                      }));
    // The missing template tag now has an item without a value.
    CImiMetadata::Position caption = set->FindItem(kCaption);
    ASSERT_TRUE(caption);
    // Saving with a template adds to the caller's set, but the added item is unmarked, so it does
    // not look like an edit.
    EXPECT_FALSE(set->GetAt(caption).GetValue());
    EXPECT_FALSE(set->GetAt(caption).IsModified());
}

TEST_F(MetadataDocument, SaveFailureIsReported)
{
    CImiPtr<CImiMetadata> set = new CImiMetadata();
    set->AddItem(kMake, Text("Canon"));
    // The subfolder is never created, so the file cannot be opened.
    EXPECT_LT(SaveMetadataDocument(Path("missing/a.xml").c_str(), set.Get(), nullptr), 0);
    // On Linux this device opens normally and fails each write as if the disk were full, so the
    // error appears while writing and has to be carried back from there.
    EXPECT_LT(SaveMetadataDocument("/dev/full", set.Get(), nullptr), 0);
    EXPECT_LT(SaveMetadataDocument("", set.Get(), nullptr), 0);
}

TEST_F(MetadataDocument, DocumentThatCannotBeParsedChangesNothing)
{
    CImiMetadata set;
    set.AddItem(kMake, Text("Canon"));
    set.SetAllModified(0);
    // The text stops after a complete property with the outer elements still open. An import that
    // applied properties while reading would already have changed Make before meeting the error.
    WriteFile(Path("broken.xml"), "<ExifExport><ExifInfo>" + Property("/Exif/Image/Make", "ascii", "1", "x"));
    EXPECT_EQ(LoadMetadataDocument(Path("broken.xml").c_str(), set), E_IMI_XML_PARSE);
    // A file that does not exist gives the same code as one that is malformed, so callers cannot
    // tell the two apart by the result.
    EXPECT_EQ(LoadMetadataDocument(Path("absent.xml").c_str(), set), E_IMI_XML_PARSE);
    EXPECT_EQ(TextsOf(set, kMake), std::vector<CString>{"Canon"});
    EXPECT_FALSE(set.GetAt(set.FindItem(kMake)).IsModified());
}

TEST_F(MetadataDocument, ExternalEntitiesAreNotFetched)
{
    WriteFile(Path("secret.txt"), "secret");
    // Declares an entity that points to a local file and uses it as the caption; a parser that
    // loads external entities would put the file's content into the value.
    WriteFile(Path("b.xml"), "<?xml version=\"1.0\"?>\n<!DOCTYPE ExifExport [<!ENTITY x SYSTEM \"file://" +
                                 Path("secret.txt") + "\">]>\n<ExifExport><IptcInfo>" +
                                 Property("/Iptc/Application/Caption", "ascii", "1", "&x;") +
                                 "</IptcInfo></ExifExport>");
    CImiMetadata set;
    // The result is not checked, since both refusing the document and loading it without the
    // entity's text are acceptable. What counts is that no caption holds the file's content.
    LoadMetadataDocument(Path("b.xml").c_str(), set);
    for (const CString& text : TextsOf(set, kCaption))
        EXPECT_EQ(text.Find("secret"), -1);
}

} // namespace
