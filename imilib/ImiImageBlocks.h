#pragma once
// Conversions between Exiv2's EXIF and IPTC containers and the items of a
// metadata set. Exiv2 errors inside one datum or item skip it; none escapes.
#include "ImiMetadata.h"

#include <exiv2/exif.hpp>
#include <exiv2/iptc.hpp>
#include <exiv2/xmp_exiv2.hpp>
#include <memory>

// The catalogue subgroup of an Exiv2 IFD id (Exifdatum::ifdId); 0 for none.
u32 ExifSubgroupOfIfdId(int ifdId);

// Appends one item, not flagged, per datum that converts, in Exiv2's order.
// EXIF tags the registry lacks, or that the file holds in another type than the
// registry's, take the library type of their Exiv2 type. A lens tag that Exiv2 prints
// otherwise from the whole file than from its value alone keeps that print (SetFilePrint).
void ReadExifItems(const Exiv2::ExifData& data, CImiMetadata& metadata);
// IPTC datasets the registry lacks are dropped.
void ReadIptcItems(const Exiv2::IptcData& data, CImiMetadata& metadata);
// Every property becomes an item with its name as the item's text, a list (bag,
// sequence, alternative) as a list with every item. A property of a schema outside the
// catalogue has kUnknownXmpProperty of the XMP group's subgroup 0 and "prefix:name" as its
// text; one that its schema's name set lacks has the schema's kUnknownXmpProperty.
void ReadXmpItems(const Exiv2::XmpData& data, CImiMetadata& metadata);

// The tag number of the XMP properties that the catalogue's name sets lack.
constexpr u32 kUnknownXmpProperty = 0xFFFF;

// The Exiv2 key of an EXIF tag id; null when there is none.
std::unique_ptr<Exiv2::ExifKey> MakeExifKey(u32 tagId);

// Puts the flagged items of the group into Exiv2's data: a flagged item with a
// value sets or adds its tag, one without a value erases it. Items of tags the
// registry marks System or ReadOnly are not written, nor IPTC datasets it lacks;
// EXIF tags it lacks are, of any group Exiv2 has. The n-th item of an EXIF tag goes to the
// n-th datum of its tag and subgroup (a maker note's tag that two of Exiv2's groups
// carry), as the reader made them; the n-th item of a Repeatable IPTC dataset to
// the n-th datum with its key; any other item to the first. A flagged IPTC item of
// a type that is not written (a record version) goes to unwritten when given.
void WriteExifItems(CImiMetadata& metadata, Exiv2::ExifData& data);
void WriteIptcItems(CImiMetadata& metadata, Exiv2::IptcData& data, std::vector<u32>* unwritten = nullptr);
