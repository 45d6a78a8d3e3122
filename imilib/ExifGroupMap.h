#pragma once
// The catalogue's EXIF subgroup numbers against Exiv2 0.27's group names.
// Subgroups 1-50 are the catalogue's; Exiv2 groups it lacks have fixed
// numbers from 51 up and are shown through Exiv2's tables; an edit never
// offers their tags, an import writes them back.
#include "WinTypes.h"

#include <string>

constexpr u32 kFirstExiv2OnlySubgroup = 51;

// The catalogue subgroup of an Exiv2 group name, 0 for a name not in the table.
u32 ExifSubgroupOfGroupName(const std::string& groupName);

// The Exiv2 group name that a subgroup is written to and looked up in; null when none.
const char* ExifGroupNameOfSubgroup(u32 subgroup);

// Whether the subgroup is one of the catalogue's, whose tags the edits offer.
bool IsWritableExifSubgroup(u32 subgroup);
