#pragma once
// Reading one stream of an OLE2 compound file held in memory (major versions 3
// and 4): the FAT with its DIFAT sectors, the directory, and the mini FAT and
// mini stream for streams below the cutoff. Every sector number, chain and size
// is checked against the file, so a damaged file gives false, never a read
// outside it or a read that does not end.
#include <string>

// The stream named name (ASCII, compared without regard to case) among the
// root storage's children; false when bytes are no compound file, are damaged
// or have no such stream.
bool ReadCompoundFileStream(const std::string& bytes, const char* name, std::string* stream);
