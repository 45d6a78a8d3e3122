/*
 * Copies the crash report and the dump to a chosen folder and reads the report's text.
 */
#include "CrashFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

bool SaveCrashFiles(const std::string& tempFolder, const std::string& destination, std::string* error)
{
    for (const char* name : {kCrashReportName, kCrashDumpName})
    {
        const fs::path source = fs::path(tempFolder) / name;
        const fs::path target = fs::path(destination) / name;
        std::error_code failure;
        // Choosing the temporary folder itself counts as success, because a file cannot be copied
        // onto itself.
        if (fs::equivalent(source, target, failure))
            continue;
        if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, failure))
        {
            *error = source.string() + ": " + failure.message();
            // The report is copied first, so it may already be in place when the dump fails.
            return false;
        }
    }
    return true;
}

std::string ReadCrashReport(const std::string& tempFolder)
{
    std::ifstream in(fs::path(tempFolder) / kCrashReportName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
