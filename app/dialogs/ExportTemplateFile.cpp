/*
 * Turns an export template, a comment and a list of tag ids, into text and back. Writing formats
 * the whole text in memory and hands it to WriteFileWhole; reading loads the bytes under a size
 * limit and passes them to ParseExportTemplate. Ids become paths and paths become ids through the
 * registry, so both directions need one that knows the tags. Failures come back as a
 * COptionsFileResult with a message for the user.
 */
#include "ExportTemplateFile.h"

#include "CodePage.h"
#include "PathUtils.h"
#include "TagIds.h"
#include "TagsRegistryServer.h"
#include "TextFileAccess.h"

#include <algorithm>

namespace {

constexpr char kCommentMark[] = "//";
constexpr char kLineEnd[] = "\r\n";
// A refused line is quoted up to this many bytes.
constexpr size_t kQuotedLineBytes = 80;

// Splits at each CR or LF and drops empty pieces, so the gap inside a CR LF pair vanishes:
// "a\r\nb" gives "a", an empty piece at 2, then "b". At the end of the bytes start becomes size +
// 1, which ends the loop.
std::vector<std::string> NonEmptyLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= bytes.size())
    {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        if (end > start)
            lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

std::string FormatExportTemplate(const CTagsRegistryServer& registry, const CExportTemplateFileContent& content)
{
    std::string comment = content.comment.GetString();
    std::replace_if(comment.begin(), comment.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    std::string text = kCommentMark + comment + kLineEnd;
    for (const u32 id : content.tagIds)
    {
        const CTagsRegNodeTag* tag = registry.FindTagById(id);
        if (!tag)
            continue;
        text += registry.ReadablePathOf(tag).GetString();
        text += kLineEnd;
    }
    return text;
}

COptionsFileResult ParseExportTemplate(const CTagsRegistryServer& registry, const CString& path,
                                       const std::string& bytes, CExportTemplateFileContent& out)
{
    if (bytes.find('\0') != std::string::npos)
        return FileRefusal("The file ", path, " is not a text file: it cannot be an export template.");
    const std::vector<std::string> lines = NonEmptyLines(bytes);
    if (lines.empty())
        return FileRefusal("The template file ", path, " is empty.");
    CExportTemplateFileContent content;
    size_t first = 0;
    // Only the first nonempty line can be the comment; a later one starting with the mark is
    // looked up as a path. compare copes with a line of one byte.
    if (lines[0].compare(0, 2, kCommentMark) == 0)
    {
        content.comment = CString(ToValidUtf8(lines[0].substr(2)));
        first = 1;
    }
    for (size_t i = first; i < lines.size(); ++i)
    {
        const u32 id = registry.TagIdFromPath(lines[i].c_str());
        if (!IsTagId(id) || !registry.FindTagById(id))
        {
            // The cut can fall inside a multibyte character, so ToValidUtf8 has to come after it.
            const CString quoted(ToValidUtf8(lines[i].substr(0, kQuotedLineBytes)));
            return FileRefusal("The template file ", path, " was not loaded: the line \"" + quoted +
                                                               "\" names no known tag.");
        }
        content.tagIds.push_back(id);
    }
    out = std::move(content);
    return {};
}

COptionsFileResult ReadExportTemplateFile(const CTagsRegistryServer& registry, const CString& path,
                                          CExportTemplateFileContent& out)
{
    std::string bytes;
    const HRESULT hr = ReadSmallFile(path, kMaxExportTemplateFileBytes, bytes);
    // This code is taken as the sign that the limit was passed. The text repeats
    // kMaxExportTemplateFileBytes by hand, so change both together.
    if (hr == E_OUTOFMEMORY)
        return FileRefusal("The file ", path, " is larger than 4 MB: it cannot be an export template.");
    if (FAILED(hr))
    {
        return FileRefusal("The template file ", path, " cannot be read: " + GetSystemErrorText(static_cast<u32>(hr)));
    }
    return ParseExportTemplate(registry, path, bytes, out);
}

COptionsFileResult WriteExportTemplateFile(const CTagsRegistryServer& registry, const CString& path,
                                           const CExportTemplateFileContent& content)
{
    const HRESULT hr = WriteFileWhole(path, FormatExportTemplate(registry, content));
    if (FAILED(hr))
    {
        return FileRefusal("The template file ", path,
                           " cannot be written: " + GetSystemErrorText(static_cast<u32>(hr)));
    }
    return {};
}
