#pragma once
// The catalogue's EXIF subgroups: one table feeds both the builder and the map
// between subgroup numbers and Exiv2 group names (ExifGroupMap).
#include "WinTypes.h"

#include <cstddef>

struct TagRowList;

struct ExifSubgroup
{
    u32 id;
    const char* name;        // the subgroup's name in registry paths
    const char* exiv2Group;  // the Exiv2 group its tags are read from and written to
    const TagRowList* tags;  // null: no tags, registered so that its path resolves
};

struct ExifSubgroupList
{
    const ExifSubgroup* subgroups;
    size_t count;

    const ExifSubgroup* begin() const { return subgroups; }
    const ExifSubgroup* end() const { return subgroups + count; }
};

// Every EXIF subgroup of the catalogue, in the order of registration.
ExifSubgroupList ExifCatalogueSubgroups();
