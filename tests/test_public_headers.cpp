#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

const std::filesystem::path kSource(VELLUMAR_SOURCE_DIR);

// The delimiter ('<' or '"') and the name of an include line; false for other lines.
bool ParseInclude(const std::string& line, char& delimiter, std::string& name)
{
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return false;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return false;
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '<' && line[at] != '"'))
        return false;
    delimiter = line[at];
    const size_t end = line.find(delimiter == '<' ? '>' : '"', at + 1);
    if (end == std::string::npos)
        return false;
    name = line.substr(at + 1, end - at - 1);
    return true;
}

} // namespace

// The line between the library's interface and its inside: a public header
// includes only public headers, the platform layer's and the standard library's,
// so no Exiv2 or libxml2 header reaches the application through it.
TEST(ImilibPublicHeaders, IncludeNeitherExiv2NorLibxml2NorInternalHeaders)
{
    size_t headers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "imilib/include"))
    {
        if (entry.path().extension() != ".h")
            continue;
        ++headers;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line))
        {
            char delimiter = 0;
            std::string name;
            if (!ParseInclude(line, delimiter, name))
                continue;
            SCOPED_TRACE(entry.path().filename().string() + ": " + line);
            if (delimiter == '<')
            {
                EXPECT_NE(name.rfind("exiv2/", 0), 0u);
                EXPECT_NE(name.rfind("libxml/", 0), 0u);
            }
            else
            {
                EXPECT_TRUE(std::filesystem::exists(kSource / "imilib/include" / name) ||
                            std::filesystem::exists(kSource / "platform" / name));
            }
        }
    }
    EXPECT_GT(headers, 0u);
}
