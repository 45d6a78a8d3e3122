/*
 * Checks saving the titles and descriptions of a tag library to an XML file, loading them again,
 * and choosing the path of that file. The fixture gives each test its own library and temporary
 * folder. Tests either save one library and load the file into a second, fresh one, or write the
 * XML by hand and load it. The rest covers input that must change nothing and saves that must fail
 * without leaving traces.
 */
#include "ImiLibrary.h"
#include "TagTextsFile.h"
#include "TagsRegNodeIterator.h"
#include "TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Binary mode hands the bytes over unchanged. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // caller loads it.
    std::ofstream(path, std::ios::binary) << text;
}

// The root element matters: under any other name, such as notags in a test below, the entries are
// not applied.
std::string TagsFile(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tags>\n" + entries + "</tags>\n";
}

class TagTextsTest : public ::testing::Test
{
protected:
    CImiLibrary m_library;
    CTempFolder m_folder;
};

} // namespace

TEST_F(TagTextsTest, SaveListsEveryNodeWithFlagsOnPlainTagsOnly)
{
    // Tags are added to the pushed group until PopGroup. The enum tag makes sure that at least one
    // tag with value texts takes part in the counts below.
    m_library.PushGroup(m_library.FindNodeByPath("/File/Main"));
    m_library.AddEnumTag(20, "EnumProbe", 3, 0, 1, 1, nullptr);
    m_library.PopGroup();

    const std::string path = m_folder.PathOf("vellumar.tags");
    ASSERT_TRUE(m_library.SaveTagTexts(path.c_str()));
    const std::string text = ReadFile(path);
    // Groups and subgroups are listed under their short keys, padded to eight digits: /File is 1
    // and /File/Main is 0x0101.
    EXPECT_NE(text.find("<tag id=\"0x00000001\">"), std::string::npos);
    EXPECT_NE(text.find("<tag id=\"0x00000101\">"), std::string::npos);
    EXPECT_NE(text.find("<name>/File/Main/FileSize</name>"), std::string::npos);
    EXPECT_NE(text.find("<flag>|ReadOnly</flag>"), std::string::npos);

    size_t tags = 0;
    size_t flags = 0;
    // The blank in the search text keeps the root element <tags> out of the count. Resuming at at
    // + 1 finds each entry once.
    for (size_t at = text.find("<tag "); at != std::string::npos; at = text.find("<tag ", at + 1))
        ++tags;
    for (size_t at = text.find("<flag>"); at != std::string::npos; at = text.find("<flag>", at + 1))
        ++flags;
    size_t nodes = 0;
    size_t plainTags = 0;
    // Filtering by the base class visits groups, subgroups and tags alike, which gives the number
    // of entries the file must have.
    for (CTagsRegNodeIterator it(m_library.GetRoot(), &CTagsRegNode::ClassInfo); it.IsValid(); it.Next())
    {
        ++nodes;
        plainTags += it.Current()->IsA(&CTagsRegNodeTag::ClassInfo) ? 1 : 0;
    }
    EXPECT_EQ(tags, nodes);
    EXPECT_EQ(flags, plainTags);  // not on groups, subgroups or tags with value texts

}

TEST_F(TagTextsTest, SaveThenLoadCarriesTitlesAndEscapedTexts)
{
    CTagsRegNode* size = m_library.FindNodeByPath("/File/Main/FileSize");
    size->SetTitle("Size & <bytes>");
    // The literal is split because a hexadecimal escape takes every hex digit that follows: \xDFe
    // would be read as one escape.
    size->SetDescription("Gr\xF6\xDF" "e");  // Latin-1 bytes become valid UTF-8 in the file
    const std::string path = m_folder.PathOf("a.tags");
    ASSERT_TRUE(m_library.SaveTagTexts(path.c_str()));

    // A second library, so the texts found in it can only have come from the file.
    CImiLibrary fresh;
    ASSERT_TRUE(fresh.LoadTagTexts(path.c_str()));
    CString title;
    fresh.TagTitle(title, 0x01010005);
    EXPECT_EQ(title, "Size & <bytes>");
    CString description;
    fresh.TagDescription(description, 0x01010005);
    EXPECT_EQ(description, "Gr\xC3\xB6\xC3\x9F" "e");
}

TEST_F(TagTextsTest, LoadAppliesOnlyTitledEntriesOfTagIds)
{
    const std::string path = m_folder.PathOf("b.tags");
    // Each entry tries one rule. An id needs the prefix 0x in lower case, so 0X01010002 and
    // 01010003 are passed over. An empty title leaves the tag's title as it was, and of two titles
    // the last one counts. An entry for a group, one without an id and an element of another name
    // change nothing.
    WriteFile(path, TagsFile("<tag id=\"0x01010001\"><title>Path</title><description></description></tag>\n"
                             "<tag id=\"0x0101000A\"><title>Too far</title></tag>\n"
                             "<tag id=\"0x0101000a\"><title>Absent</title></tag>\n"
                             "<tag id=\"0x0101000B\"><title>Upper</title></tag>\n"
                             "<tag id=\"0X01010002\"><title>Skipped</title></tag>\n"
                             "<tag id=\"01010003\"><title>Skipped</title></tag>\n"
                             "<tag id=\"0x01010004\"><title></title><description>ignored</description></tag>\n"
                             "<tag id=\"0x01010006\"><title>First</title><title>Second</title></tag>\n"
                             "<tag id=\"0x00000001\"><title>Group</title></tag>\n"
                             "<tag><title>No id</title></tag>\n"
                             "<other id=\"0x01010007\"><title>Other element</title></other>\n"));
    // Tag 11 is 0x0B, so the probe gets the id 0x0101000B. It is added before the load so that the
    // entry has a node to land on.
    m_library.PushGroup(m_library.FindNodeByPath("/File/Main"));
    m_library.AddTag(11, "Probe", 2, 0, 0, 0, "probe description");
    m_library.PopGroup();

    ASSERT_TRUE(m_library.LoadTagTexts(path.c_str()));
    auto titleOf = [&](u32 id) {
        CString text;
        m_library.TagTitle(text, id);
        return std::string(text.Str());
    };
    auto descriptionOf = [&](u32 id) {
        CString text;
        m_library.TagDescription(text, id);
        return std::string(text.Str());
    };
    EXPECT_EQ(titleOf(0x01010001), "Path");
    EXPECT_EQ(descriptionOf(0x01010001), "");
    EXPECT_EQ(titleOf(0x0101000B), "Upper");  // upper-case hexadecimal digits read
    EXPECT_EQ(descriptionOf(0x0101000B), "");  // a non-empty title replaces the description too
    // TagTitle falls back to the tag's name when no title is set, so reading the name here means
    // that the entry was not applied.
    EXPECT_EQ(titleOf(0x01010002), "FileName");
    EXPECT_EQ(titleOf(0x01010003), "FileLocation");
    EXPECT_EQ(titleOf(0x01010004), "FileExtension");
    EXPECT_EQ(titleOf(0x01010006), "Second");
    EXPECT_EQ(titleOf(0x01010007), "DateLastAccess");
    // GetTitle reads the stored title without that fallback, so an untouched node gives an empty
    // string.
    EXPECT_EQ(m_library.FindNodeByPath("/File")->GetTitle(), "");
}

TEST_F(TagTextsTest, BrokenOrForeignFilesLoadNothing)
{
    struct Case
    {
        const char* content;
        BOOL result;
    };
    // The return value tells whether the file could be parsed, not whether anything was applied:
    // the last case is well-formed XML with a foreign root and gives TRUE.
    const Case cases[] = {
        {"", FALSE},
        {"<tags><tag id=\"0x01010001\"><title>x</title>", FALSE},
        {"\xFF\xFE garbage", FALSE},
        {"<?xml version=\"1.0\"?><notags><tag id=\"0x01010001\"><title>x</title></tag></notags>", TRUE},
    };
    // The library is shared by the cases, so a title wrongly set by one of them would also fail
    // those after it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.content);
        const std::string path = m_folder.PathOf("c.tags");
        WriteFile(path, c.content);
        EXPECT_EQ(m_library.LoadTagTexts(path.c_str()), c.result);
        EXPECT_EQ(m_library.FindNodeByPath("/File/Main/FilePath")->GetTitle(), "");
    }
    EXPECT_FALSE(m_library.LoadTagTexts(m_folder.PathOf("missing.tags").c_str()));
}

TEST_F(TagTextsTest, FailedSaveKeepsTheOldFile)
{
    // The folders of the path do not exist, and the save fails instead of creating them.
    EXPECT_FALSE(m_library.SaveTagTexts(m_folder.PathOf("no/such/folder/x.tags").c_str()));
    // A folder in the way of the rename: the old content stays and nothing is left behind.
    const std::string path = m_folder.PathOf("d.tags");
    std::filesystem::create_directory(path);
    EXPECT_FALSE(m_library.SaveTagTexts(path.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // The empty prefix matches every name, so this shows that neither a temporary file nor the
    // folder of the first attempt is there.
    EXPECT_EQ(m_folder.NamesStartingWith(""), std::vector<std::string>{"d.tags"});
}

TEST(TagTextsPathFor, BesideTheExecutableOrInTheUserFolder)
{
    CTempFolder folder;
    // The extension is swapped for .tags, or added where there is none: tool.bin gives tool.tags.
    EXPECT_EQ(TagTextsPathFor(CString(folder.PathOf("vellumar").c_str()), "/cfg"),
              CString(folder.PathOf("vellumar.tags").c_str()));
    EXPECT_EQ(TagTextsPathFor(CString(folder.PathOf("tool.bin").c_str()), "/cfg"),
              CString(folder.PathOf("tool.tags").c_str()));
    // The executable's folder does not exist here, so the file goes to the user folder given as
    // second argument.
    EXPECT_EQ(TagTextsPathFor("/no/such/folder/vellumar", "/home/u/.config/Ferncroft"),
              "/home/u/.config/Ferncroft/vellumar.tags");
}

TEST_F(TagTextsTest, ControlCharactersDoNotSpoilTheFile)
{
    CTagsRegNode* size = m_library.FindNodeByPath("/File/Main/FileSize");
    // The explicit lengths let the strings carry control bytes; without the 3 below, the second
    // would end at its null byte.
    size->SetTitle(CString("Size\x01", 5));
    size->SetDescription(CString("a\0b", 3));
    const std::string path = m_folder.PathOf("e.tags");
    ASSERT_TRUE(m_library.SaveTagTexts(path.c_str()));

    CImiLibrary fresh;
    ASSERT_TRUE(fresh.LoadTagTexts(path.c_str()));
    CString title;
    fresh.TagTitle(title, 0x01010005);
    // XML 1.0 cannot hold these control characters, so each comes back as U+FFFD, which is EF BF
    // BD in UTF-8.
    EXPECT_EQ(title, "Size\xEF\xBF\xBD");
    CString description;
    fresh.TagDescription(description, 0x01010005);
    EXPECT_EQ(description, "a\xEF\xBF\xBD" "b");
}
