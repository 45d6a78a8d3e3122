#pragma once
// Reading files the way the file list does, for the benchmarks that compare against it.
#include <string>
#include <vector>

class CImiLibrary;

// Opens each file, reads every value and closes it; the number of values read.
size_t ReadWithLibrary(const CImiLibrary& library, const std::vector<std::string>& paths);
