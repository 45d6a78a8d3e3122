#include "ExifGroupMap.h"

#include <array>
#include <cstring>

namespace {

struct GroupRow
{
    u32 subgroup;
    const char* groupName;
};

// Read by name, so several Exiv2 groups may share a subgroup; the first row of a
// subgroup gives the name it is written to.
constexpr std::array<GroupRow, 108> kGroups{{
    {1, "Image"},          {2, "Photo"},         {3, "GPSInfo"},        {4, "Iop"},
    {5, "Thumbnail"},      {6, "Image2"},        {7, "SubImage1"},      {8, "SubImage2"},
    {9, "SubImage3"},      {10, "SubImage4"},    {11, "MakerNote"},     {12, "Canon"},
    {13, "CanonCs"},       {14, "CanonSi"},      {15, "CanonCf"},       {16, "CanonPi"},
    {17, "CanonPa"},       {18, "Fujifilm"},     {19, "Minolta"},       {20, "MinoltaCs5D"},
    {21, "MinoltaCs7D"},   {22, "MinoltaCsOld"}, {23, "MinoltaCsNew"},  {24, "Nikon1"},
    {25, "Nikon2"},        {26, "Nikon3"},       {27, "NikonPreview"},  {28, "Olympus"},
    {29, "Olympus2"},      {30, "OlympusCs"},    {31, "OlympusEq"},     {32, "OlympusRd"},
    {33, "OlympusRd2"},    {34, "OlympusIp"},    {35, "OlympusFi"},     {36, "OlympusFe1"},
    {37, "OlympusFe2"},    {38, "OlympusFe3"},   {39, "OlympusFe4"},    {40, "OlympusFe5"},
    {41, "OlympusFe6"},    {42, "OlympusFe7"},   {43, "OlympusFe8"},    {44, "OlympusFe9"},
    {45, "OlympusRi"},     {46, "Panasonic"},    {47, "PanasonicRaw"},  {48, "Pentax"},
    {48, "PentaxDng"},     {49, "Sigma"},        {50, "Sony1"},         {50, "Sony2"},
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
    for (const GroupRow& row : kGroups)
        if (groupName == row.groupName)
            return row.subgroup;
    return 0;
}

const char* ExifGroupNameOfSubgroup(u32 subgroup)
{
    for (const GroupRow& row : kGroups)
        if (row.subgroup == subgroup)
            return row.groupName;
    return nullptr;
}

bool IsWritableExifSubgroup(u32 subgroup)
{
    return subgroup >= 1 && subgroup < kFirstExiv2OnlySubgroup;
}
