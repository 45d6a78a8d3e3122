#pragma once
// The file set of a benchmark: every file of a folder, or copies of the fixture
// JPEGs made in a temporary folder that goes with the set.
#include <chrono>
#include <string>
#include <vector>

class CBenchFiles
{
public:
    // Copies of the fixture JPEGs, count files in all, in a new temporary folder.
    static CBenchFiles CopiesOfFixtures(const std::string& fixtureFolder, size_t count);
    // The regular files of folder, as they are.
    static CBenchFiles FilesOf(const std::string& folder);

    CBenchFiles(CBenchFiles&& other) noexcept;
    CBenchFiles(const CBenchFiles&) = delete;
    CBenchFiles& operator=(const CBenchFiles&) = delete;
    ~CBenchFiles();

    const std::vector<std::string>& Paths() const { return m_paths; }
    bool IsEmpty() const { return m_paths.empty(); }

private:
    CBenchFiles() = default;

    std::vector<std::string> m_paths;
    std::string m_temporaryFolder;
};

// Seconds since an arbitrary start.
inline double NowSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Prints the files per second of both runs and their ratio, ours over Exiv2's time.
void PrintComparison(const char* what, size_t files, double ourSeconds, double exiv2Seconds);
