#include "ExifGroupMap.h"

#include "ExifSubgroups.h"

#include <array>
#include <cstring>

namespace {

struct GroupRow
{
    u32 subgroup;
    const char* groupName;
};

// The Exiv2 groups beyond those of the catalogue's subgroups (ExifCatalogueSubgroups,
// which also names the group each subgroup is written to). Read by name, so an
// Exiv2 group may share a catalogue subgroup, whose own group is the one written.
constexpr std::array<GroupRow, 58> kExtraGroups{{
    {48, "PentaxDng"},     {50, "Sony2"},
    // Exiv2 0.27 groups the catalogue lacks; the numbers stay fixed because settings store tag ids.
    {51, "Image3"},        {52, "MpfInfo"},      {53, "SubImage5"},     {54, "SubImage6"},
    {55, "SubImage7"},     {56, "SubImage8"},    {57, "SubImage9"},     {58, "SubThumb1"},
    {59, "CanonTi"},       {60, "CanonFi"},      {61, "CanonPr"},       {62, "Casio"},
    {63, "Casio2"},        {64, "NikonVr"},      {65, "NikonPc"},       {66, "NikonWt"},
    {67, "NikonIi"},       {68, "NikonAf"},      {69, "NikonAf2"},      {70, "NikonAf22"},
    {71, "NikonAFT"},      {72, "NikonFi"},      {73, "NikonMe"},       {74, "NikonFl1"},
    {75, "NikonFl2"},      {76, "NikonFl3"},     {77, "NikonSiD80"},    {78, "NikonSiD40"},
    {79, "NikonSiD300a"},  {80, "NikonSiD300b"}, {81, "NikonSi02xx"},   {82, "NikonSi01xx"},
    {83, "NikonCb1"},      {84, "NikonCb2"},     {85, "NikonCb2a"},     {86, "NikonCb2b"},
    {87, "NikonCb3"},      {88, "NikonCb4"},     {89, "NikonLd1"},      {90, "NikonLd2"},
    {91, "NikonLd3"},      {92, "NikonLd4"},     {93, "Samsung2"},      {94, "SamsungPreview"},
    {95, "SamsungPictureWizard"}, {96, "SonyMinolta"}, {97, "Sony1Cs"}, {98, "Sony1Cs2"},
    {99, "Sony1MltCs7D"},  {100, "Sony1MltCsOld"}, {101, "Sony1MltCsNew"}, {102, "Sony1MltCsA100"},
    {103, "Sony2Cs"},      {104, "Sony2Cs2"},    {105, "Sony2Fp"},      {106, "Sony2010e"},
}};

} // namespace

u32 ExifSubgroupOfGroupName(const std::string& groupName)
{
    for (const ExifSubgroup& subgroup : ExifCatalogueSubgroups())
        if (groupName == subgroup.exiv2Group)
            return subgroup.id;
    for (const GroupRow& row : kExtraGroups)
        if (groupName == row.groupName)
            return row.subgroup;
    return 0;
}

const char* ExifGroupNameOfSubgroup(u32 subgroup)
{
    for (const ExifSubgroup& catalogued : ExifCatalogueSubgroups())
        if (catalogued.id == subgroup)
            return catalogued.exiv2Group;
    for (const GroupRow& row : kExtraGroups)
        if (row.subgroup == subgroup)
            return row.groupName;
    return nullptr;
}

bool IsWritableExifSubgroup(u32 subgroup)
{
    return subgroup >= 1 && subgroup < kFirstExiv2OnlySubgroup;
}
