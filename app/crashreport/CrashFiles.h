#pragma once
// The two files a crash leaves in the temporary folder, and saving them elsewhere.
#include <string>

constexpr const char* kCrashReportName = "errlog.txt";
constexpr const char* kCrashDumpName = "crash.dmp";

// Copies both files from tempFolder into destination, replacing files of the
// same names there. On failure, error names the file and the reason.
bool SaveCrashFiles(const std::string& tempFolder, const std::string& destination, std::string* error);

// The report's text, or empty when it cannot be read.
std::string ReadCrashReport(const std::string& tempFolder);
