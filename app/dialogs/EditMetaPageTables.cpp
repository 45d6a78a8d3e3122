/*
 * Holds the rows that tie each edit field of the three property pages to a tag path, and packs
 * each row array with its tab text and length into one CEditMetaPageTable. A row joins the field's
 * control id with the id of its revert control, a browse id, a label, the tag path and the kind of
 * exchange. The rows of kind Browse have a nonzero browse id, and all others have 0. The arrays
 * are private to this unit, so other code reaches them through the tables at the end. No id occurs
 * twice across the three arrays, so an id alone points to one row.
 */
#include "EditMetaPageTables.h"

#include <iterator>

namespace {

// clang-format off
constexpr CEditMetaBindingRow kExifGeneralRows[] = {
//   control revert browse  label                  tag path                          exchange
    {1018,   1031,  0,      "Camera Model",        "/Exif/Image/Model",              EEditExchangeKind::Text},
    {1019,   1032,  0,      "Camera Manufacturer", "/Exif/Image/Make",               EEditExchangeKind::Text},
    {1021,   1034,  0,      "Artist",              "/Exif/Image/Artist",             EEditExchangeKind::Text},
    {1022,   1035,  0,      "Copyright",           "/Exif/Image/Copyright",          EEditExchangeKind::Text},
    {1023,   1036,  0,      "Image Description",   "/Exif/Image/Description",        EEditExchangeKind::Text},
    {1024,   1037,  0,      "Comment",             "/Exif/Photo/UserComment",        EEditExchangeKind::Text},
    {1025,   1038,  1028,   "Date Time",           "/Exif/Image/DateTime",           EEditExchangeKind::Browse},
    {1026,   1039,  1029,   "Date Time Original",  "/Exif/Photo/DateTimeOriginal",   EEditExchangeKind::Browse},
    {1027,   1040,  1030,   "Date Time Digitized", "/Exif/Photo/DateTimeDigitized",  EEditExchangeKind::Browse},
};
// clang-format on

// clang-format off
constexpr CEditMetaBindingRow kExifGpsRows[] = {
//   control revert browse  label           tag path                   exchange
    {1055,   1071,  0,      "LatitudeRef",  "/Exif/Gps/LatitudeRef",   EEditExchangeKind::Enum},
    {1060,   1072,  1066,   "Latitude",     "/Exif/Gps/Latitude",      EEditExchangeKind::Browse},
    {1056,   1073,  0,      "LongitudeRef", "/Exif/Gps/LongitudeRef",  EEditExchangeKind::Enum},
    {1061,   1074,  1065,   "Longitude",    "/Exif/Gps/Longitude",     EEditExchangeKind::Browse},
    {1057,   1075,  0,      "AltitudeRef",  "/Exif/Gps/AltitudeRef",   EEditExchangeKind::Enum},
    {1062,   1076,  0,      "Altitude",     "/Exif/Gps/Altitude",      EEditExchangeKind::Text},
    {1063,   1077,  0,      "Time Stamp",   "/Exif/Gps/TimeStamp",     EEditExchangeKind::Time},
};
// clang-format on

// clang-format off
constexpr CEditMetaBindingRow kIptcGeneralRows[] = {
//   control revert browse  label                   tag path                                  exchange
    {1080,   1090,  0,      "Object Name",          "/Iptc/Application/ObjectName",           EEditExchangeKind::Text},
    {1081,   1091,  0,      "Headline",             "/Iptc/Application/Headline",             EEditExchangeKind::Text},
    {1082,   1092,  0,      "Byline",               "/Iptc/Application/Byline",               EEditExchangeKind::Text},
    {1083,   1093,  0,      "Byline Title",         "/Iptc/Application/BylineTitle",          EEditExchangeKind::Text},
    {1084,   1094,  0,      "Credit",               "/Iptc/Application/Credit",               EEditExchangeKind::Text},
    {1085,   1095,  0,      "Copyright",            "/Iptc/Application/Copyright",            EEditExchangeKind::Text},
    {1086,   1096,  0,      "Writer",               "/Iptc/Application/Writer",               EEditExchangeKind::Text},
    {1087,   1097,  0,      "Source",               "/Iptc/Application/Source",               EEditExchangeKind::Text},
    {1088,   1098,  0,      "Caption",              "/Iptc/Application/Caption",              EEditExchangeKind::MultiLineText},
    {1089,   1099,  0,      "Special Instructions", "/Iptc/Application/SpecialInstructions",  EEditExchangeKind::MultiLineText},
};
// clang-format on

} // namespace

// A const object at namespace scope has internal linkage unless a declaration seen before it says
// extern, so these definitions need the include above to be linkable from other units. std::size
// counts the array, here 9 rows, so a row can be added without touching this line.
const CEditMetaPageTable kExifGeneralPage{"Exif General", kExifGeneralRows, std::size(kExifGeneralRows)};
// The Latitude row has to keep control id 1060, because kLatitudeControlId in the header repeats
// that number by hand.
const CEditMetaPageTable kExifGpsPage{"Exif Gps", kExifGpsRows, std::size(kExifGpsRows)};
// The table stores a bare pointer to its rows. That holds because the arrays have static lifetime,
// so a copy of the table stays valid too.
const CEditMetaPageTable kIptcGeneralPage{"Iptc General", kIptcGeneralRows, std::size(kIptcGeneralRows)};
