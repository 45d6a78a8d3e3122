// The built catalogue, node for node, against a committed dump of it: any change
// to a row, a value text, a formatter or a subgroup number shows up as a diff.
// After a deliberate change, rewrite the dump by running this test with
// VELLUMAR_WRITE_CATALOGUE_DUMP=1 in the environment and commit the new file.
#include "ExifGroupMap.h"
#include "TagsRegistryServer.h"
#include "tags/ExifFormatters.h"
#include "tags/TagTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Built from a compile-time folder, so the test finds the dump from any working directory.
const std::string kDumpPath = std::string(VELLUMAR_TEST_DATA) + "/catalogue-dump.txt";

// The largest subgroup number the group-name map is asked about.
constexpr u32 kLastDumpedSubgroup = 110;

// The address is stored without its type, so that format and parse functions fit in one table and
// can be compared directly.
struct FormatterName
{
    const void* function;
    const char* name;
};

// Every formatter the catalogue may reference; one missing here prints as "?" and fails the comparison.
const FormatterName kFormatterNames[] = {
    {reinterpret_cast<const void*>(&FormatExposureTime), "FormatExposureTime"},
    {reinterpret_cast<const void*>(&FormatFNumber), "FormatFNumber"},
    {reinterpret_cast<const void*>(&FormatVersionText), "FormatVersionText"},
    {reinterpret_cast<const void*>(&ParseVersionText), "ParseVersionText"},
    {reinterpret_cast<const void*>(&FormatGpsVersionId), "FormatGpsVersionId"},
    {reinterpret_cast<const void*>(&FormatComponentsConfiguration), "FormatComponentsConfiguration"},
    {reinterpret_cast<const void*>(&FormatShutterSpeed), "FormatShutterSpeed"},
    {reinterpret_cast<const void*>(&FormatApexAperture), "FormatApexAperture"},
    {reinterpret_cast<const void*>(&FormatExposureBias), "FormatExposureBias"},
    {reinterpret_cast<const void*>(&FormatFocalLength), "FormatFocalLength"},
    {reinterpret_cast<const void*>(&FormatGpsAltitude), "FormatGpsAltitude"},
    {reinterpret_cast<const void*>(&ParseGpsAltitude), "ParseGpsAltitude"},
    {reinterpret_cast<const void*>(&FormatGpsTimeStamp), "FormatGpsTimeStamp"},
    {reinterpret_cast<const void*>(&ParseGpsTimeStamp), "ParseGpsTimeStamp"},
};

const char* NameOfFormatter(const void* function)
{
    // No formatter prints as "-", which keeps it apart from the "?" of a formatter missing from
    // the table.
    if (!function)
        return "-";
    for (const FormatterName& entry : kFormatterNames)
        if (entry.function == function)
            return entry.name;
    return "?";
}

// Quoted, with control characters, quotes and backslashes escaped, so every node stays on one line.
std::string Quoted(const char* text)
{
    std::string out = "\"";
    for (const char* p = text; *p; ++p)
    {
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed,
        // would pass the test for control characters, and UTF-8 text would be escaped. A tab
        // becomes \x09.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\')
            out += '\\', out += *p;
        else if (c < 0x20 || c == 0x7F)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
        else
            out += *p;
    }
    return out + "\"";
}

std::string Hex(u32 value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Writes one line for the node, then its value lines if it has any, then its children in container
// order, depth first. A mere reordering of nodes therefore shows up as a difference too.
void DumpNode(std::ostream& out, const CTagsRegNode* node)
{
    CString path;
    CTagsRegistryServer::NodePath(path, node);
    out << Quoted(path) << " id=" << Hex(node->GetId()) << " tagid=" << Hex(CTagsRegistryServer::TagIdOfNode(node))
        << " class=" << node->GetClassId()->GetName() << " title=" << Quoted(node->GetTitle())
        << " description=" << Quoted(node->GetDescription());

    if (node->IsKindOf(&CTagsRegNodeTag::ClassInfo))
    {
        const auto* tag = static_cast<const CTagsRegNodeTag*>(node);
        out << " type=" << tag->GetType() << " flags=" << Hex(tag->GetFlags()) << " count=" << tag->GetMinCount()
            << ".." << tag->GetMaxCount()
            << " toText=" << NameOfFormatter(reinterpret_cast<const void*>(tag->GetToTextFormatter()))
            << " fromText=" << NameOfFormatter(reinterpret_cast<const void*>(tag->GetFromTextFormatter()))
            << " toDisplay=" << NameOfFormatter(reinterpret_cast<const void*>(tag->GetToDisplayFormatter()));
    }
    if (node->IsA(&CTagsRegNodeEnum::ClassInfo))
    {
        const auto* tag = static_cast<const CTagsRegNodeEnum*>(node);
        // Each branch has to end the node's line itself: this one before the value lines, the
        // alias after its target, and the last one with a bare newline. A new branch must do the
        // same.
        out << " packed=" << tag->GetPackedElements() << " texts=" << tag->GetValueCount() << '\n';
        // GetNextValue moves the position on, so the loop has no step of its own; a zero position
        // ends it.
        for (POSITION position = tag->GetFirstValuePosition(); position;)
        {
            u32 value = 0;
            CString text;
            tag->GetNextValue(position, value, text);
            out << "    " << Hex(value) << ' ' << Quoted(text) << '\n';
        }
    }
    else if (node->IsA(&CTagsRegNodeAlias::ClassInfo))
    {
        CString target;
        // Only the target's path is written. Its content appears at its own place in the tree, so
        // an alias neither repeats a subtree nor leads the recursion in circles.
        CTagsRegistryServer::NodePath(target, static_cast<const CTagsRegNodeAlias*>(node)->GetTarget());
        out << " target=" << Quoted(target) << '\n';
    }
    else
        out << '\n';

    if (node->IsKindOf(&CTagsRegNodeContainer::ClassInfo))
    {
        const auto* container = static_cast<const CTagsRegNodeContainer*>(node);
        for (size_t i = 0; i < container->GetChildCount(); ++i)
            DumpNode(out, container->GetChildAt(i));
    }
}

void DumpExifGroupMap(std::ostream& out)
{
    // Includes the last number, so the map gives 111 lines, and numbers without a group are listed
    // with "-".
    for (u32 subgroup = 0; subgroup <= kLastDumpedSubgroup; ++subgroup)
    {
        const char* name = ExifGroupNameOfSubgroup(subgroup);
        out << "subgroup " << subgroup << " group=" << (name ? Quoted(name) : "-") << " writable="
            << IsWritableExifSubgroup(subgroup);
        // Maps the name back to a number, so the line shows whether the two directions of the map
        // agree.
        if (name)
            out << " back=" << ExifSubgroupOfGroupName(name);
        out << '\n';
    }
    // The Exiv2 groups that share a subgroup with an earlier name, and one unknown name.
    for (const char* name : {"PentaxDng", "Sony2", "NoSuchGroup"})
        out << "group " << Quoted(name) << " subgroup=" << ExifSubgroupOfGroupName(name) << '\n';
}

std::string DumpCatalogue()
{
    // BuildTagCatalogue takes no argument, yet the nodes are read from this registry. It must
    // therefore exist before the build and stay alive until the dump is written.
    CTagsRegistryServer registry;
    BuildTagCatalogue();
    std::ostringstream out;
    DumpNode(out, registry.GetRoot());
    DumpExifGroupMap(out);
    return out.str();
}

// A file that cannot be opened gives an empty string, which the test reports as a missing dump.
// Binary mode keeps line ends as they are stored.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(TagCatalogue, BuildsExactlyTheCommittedDump)
{
    const std::string dump = DumpCatalogue();
    // Only the presence of the variable counts, so a value of 0 also rewrites the dump.
    if (std::getenv("VELLUMAR_WRITE_CATALOGUE_DUMP"))
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the test is marked as skipped. A rewrite compares nothing and should not look
        // like a pass.
        std::ofstream(kDumpPath, std::ios::binary | std::ios::trunc) << dump;
        GTEST_SKIP() << "wrote " << kDumpPath;
    }
    const std::string expected = ReadFile(kDumpPath);
    ASSERT_FALSE(expected.empty()) << "no dump at " << kDumpPath;

    // Compare line by line so a failure names the first node that differs, not a 1 MB string.
    std::istringstream built(dump);
    std::istringstream stored(expected);
    std::string builtLine;
    std::string storedLine;
    for (size_t line = 1;; ++line)
    {
        // Both streams are read in every round, before either result is tested, so they stay on
        // the same line number. If one ends early, its placeholder text is compared with the
        // other's next line and the test fails there.
        const bool hasBuilt = static_cast<bool>(std::getline(built, builtLine));
        const bool hasStored = static_cast<bool>(std::getline(stored, storedLine));
        if (!hasBuilt && !hasStored)
            break;
        ASSERT_EQ(hasStored ? storedLine : "<end of dump>", hasBuilt ? builtLine : "<end of catalogue>")
            << "line " << line << " of " << kDumpPath;
    }
}
