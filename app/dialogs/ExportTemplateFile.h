#pragma once
// The export template file: text, lines ended by CR LF: "//" and the comment,
// then one tag path per line in template order.
#include "OptionsFileResult.h"
#include "WinTypes.h"

#include <string>
#include <vector>

class CTagsRegistryServer;

// Larger files are no template: a template of every tag is far smaller.
constexpr u64 kMaxExportTemplateFileBytes = 4u << 20;

struct CExportTemplateFileContent
{
    CString comment;
    std::vector<u32> tagIds;
};

// The file's bytes. A line break in the comment becomes a blank, so that the
// comment stays on its line; ids the registry lacks have no path and are left out.
// A tag whose path does not name it again (a name with a "/") is written with
// its number in place of its name.
std::string FormatExportTemplate(const CTagsRegistryServer& registry, const CExportTemplateFileContent& content);

// Reads the file's lines (CR, LF or both end a line; empty lines do not count;
// blanks count, as a tag's name may end in one). A first line that begins with "//" is the comment; every
// other line must be the path of a tag the registry knows, and a path may come
// twice. A file that is empty, too large, not text or that names anything but
// known tags is refused with its message; out is written only on success.
COptionsFileResult ParseExportTemplate(const CTagsRegistryServer& registry, const CString& path,
                                       const std::string& bytes, CExportTemplateFileContent& out);
COptionsFileResult ReadExportTemplateFile(const CTagsRegistryServer& registry, const CString& path,
                                          CExportTemplateFileContent& out);
// Writes the file whole; a failed write keeps any earlier file.
COptionsFileResult WriteExportTemplateFile(const CTagsRegistryServer& registry, const CString& path,
                                           const CExportTemplateFileContent& content);
