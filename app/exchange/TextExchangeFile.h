#pragma once
// The text exchange file: one record per line, "tag path", "value text" and
// CR LF, in the ANSI code page, with no header. A double quote inside a text is
// doubled and a line break stays inside the quotes, so every value survives;
// a line that does not read in that form (files of the program's earlier
// versions held values unquoted) is read by the line rules:
//   cut the text into lines at CR LF, skip empty lines, split each line at its
//   first comma, and trim white space, then double quotes, then white space
//   from both ends of both texts.
#include "CString.h"
#include "ExchangeRecords.h"
#include "HResult.h"

#include <string>

std::string FormatTextRecord(const ExchangeRecord& record);
// The block's records, each as a line.
std::string FormatTextBlock(const ExchangeRecords& block);

// Every record of the text in file order, File lines included. A quoted
// record's texts are kept exactly as quoted.
ExchangeRecords ParseTextRecords(const std::string& text);

// The records a per-image import applies: those whose tag text contains
// "/Exif/", then, independently, "/Iptc/" (a tag text with both gives two).
ExchangeRecords SelectExifAndIptcRecords(const ExchangeRecords& records);

// The whole file; E_CANNOT_OPEN_FILE when it cannot be opened or read.
HRESULT ReadWholeFile(const char* path, std::string* out);
