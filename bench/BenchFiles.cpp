/*
 * Supplies the file lists for a benchmark, either as numbered temporary copies of fixture images
 * or as the files already in a folder, and prints the timings of two libraries side by side. A
 * non-empty temporary folder name marks ownership: the destructor deletes that folder, so the name
 * has to stay empty for a folder that is not ours.
 */
#include "BenchFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

CBenchFiles CBenchFiles::CopiesOfFixtures(const std::string& fixtureFolder, size_t count)
{
    CBenchFiles files;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(fixtureFolder))
        if (entry.is_regular_file() && entry.path().extension() == ".jpg")
            sources.push_back(entry.path());
    // Directory iteration has no specified order; sorting makes each run copy the same sequence.
    std::sort(sources.begin(), sources.end());
    if (sources.empty())
        return files;

    std::string pattern = (fs::temp_directory_path() / "vellumar-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return files;
    // Set before the first copy, so that the destructor removes the folder even if copying throws.
    files.m_temporaryFolder = pattern;
    for (size_t i = 0; i < count; ++i)
    {
        // Sources repeat in turn and the index keeps names unique: a.jpg and b.jpg with count 3
        // give 00000_a.jpg, 00001_b.jpg and 00002_a.jpg.
        const fs::path& source = sources[i % sources.size()];
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "%05zu_", i);
        const fs::path target = fs::path(pattern) / (prefix + source.filename().string());
        fs::copy_file(source, target);
        // A copy can inherit read-only permissions from its fixture; the owner gets write access
        // here.
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::others_read);
        files.m_paths.push_back(target.string());
    }
    return files;
}

CBenchFiles CBenchFiles::FilesOf(const std::string& folder)
{
    CBenchFiles files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            files.m_paths.push_back(entry.path().string());
    std::sort(files.m_paths.begin(), files.m_paths.end());
    return files;
}

CBenchFiles::CBenchFiles(CBenchFiles&& other) noexcept
    : m_paths(std::move(other.m_paths)), m_temporaryFolder(std::move(other.m_temporaryFolder))
{
    // A moved-from string may keep its text, and then both objects would delete the folder.
    other.m_temporaryFolder.clear();
}

CBenchFiles::~CBenchFiles()
{
    if (m_temporaryFolder.empty())
        return;
    std::error_code ignored;
    fs::remove_all(m_temporaryFolder, ignored);
}

// With 100 files, 2 s against 4 s prints 50.0 and 25.0 files/s and a ratio of 0.50; a time of zero
// prints 0 instead of dividing by it.
void PrintComparison(const char* what, size_t files, double ourSeconds, double exiv2Seconds)
{
    const double ours = ourSeconds > 0 ? static_cast<double>(files) / ourSeconds : 0;
    const double exiv2 = exiv2Seconds > 0 ? static_cast<double>(files) / exiv2Seconds : 0;
    std::printf("%s: %zu files\n", what, files);
    std::printf("  Vellumar: %10.1f files/s (%.3f s)\n", ours, ourSeconds);
    std::printf("  Exiv2:    %10.1f files/s (%.3f s)\n", exiv2, exiv2Seconds);
    std::printf("  ratio (Vellumar time / Exiv2 time): %.2f\n", exiv2Seconds > 0 ? ourSeconds / exiv2Seconds : 0);
}
