#pragma once
// The records that all three exchange formats carry: a tag path and a value
// text, one image's block of them, and the reading rules they share.
#include "CString.h"
#include "ImiPtr.h"
#include "WinTypes.h"

#include <vector>

class CImiMetadata;

struct ExchangeRecord
{
    CString tag;
    CString value;
};
using ExchangeRecords = std::vector<ExchangeRecord>;

// One image's block. Without a template: the File, Exif and Iptc items in that
// order and in the set's order, leaving out items without a value, System tags
// and values without text; an EXIF tag the registry lacks goes under its exchange
// path (CImiLibrary::ExchangePathOf) with its plain text. With templateIds: one
// record per template tag the registry has that is neither System nor XMP, with
// an empty value when the image has none; a Repeatable tag gives one record per
// occurrence. XMP is never written. Each value's text reads back through the
// record import as the value itself wherever a text can (RecordTextOf).
ExchangeRecords CollectBlockRecords(CImiMetadata& metadata, const std::vector<u32>* templateIds);

// The metadata set of the image at path, read anew; null when the file cannot be
// opened or read, as every export skips such a file.
CImiPtr<CImiMetadata> ReadMetadataForExport(const CString& path);

// The record kinds, by what the tag text contains anywhere.
bool IsFilePathRecord(const CString& tag);
bool IsExifRecord(const CString& tag);
bool IsIptcRecord(const CString& tag);

// White space, then double quotes, then white space again, off both ends.
CString TrimRecordText(const CString& text);
