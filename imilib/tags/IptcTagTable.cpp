/*
 * Describes the datasets of two IPTC IIM records, Envelope and Application, and registers them as
 * two sibling groups inside one Iptc group. A row gives the dataset number, name, type and length
 * limits, plus flags that mark it as mandatory or repeatable. The build function works on the
 * shared registry: it goes to the root, opens Iptc, then opens, fills and closes each record group
 * in turn before closing Iptc. The order of these calls decides which group the rows land in,
 * since the rows themselves don't name their record.
 */
#include "TagTables.h"

#include "ImiVar.h"
#include "TagRow.h"
#include "TagsRegistryServer.h"

namespace {

// One row per IIM dataset ("set" is its number); counts are lengths in octets.
constexpr TagRow kEnvelopeRows[] = {
    // set  name                 type                flags               min  max   description
    {1,     "FileName",          IMI_TYPE_ASCII,     0,                  0,   0,    nullptr},
    {0,     "ModelVersion",      IMI_TYPE_USHORT,    IMI_TAG_MANDATORY,  2,   2,    nullptr},
    {5,     "Destination",       IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,   1024, nullptr},
    {20,    "FileFormat",        IMI_TYPE_USHORT,    IMI_TAG_MANDATORY,  2,   2,    nullptr},
    {22,    "FileVersion",       IMI_TYPE_USHORT,    IMI_TAG_MANDATORY,  2,   2,    nullptr},
    {30,    "ServiceIdentifier", IMI_TYPE_ASCII,     IMI_TAG_MANDATORY,  0,   10,   nullptr},
    {40,    "EnvelopeNumber",    IMI_TYPE_ASCII,     IMI_TAG_MANDATORY,  8,   8,    nullptr},
    {50,    "ProductID",         IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,   32,   nullptr},
    {60,    "EnvelopePriority",  IMI_TYPE_ASCII,     0,                  1,   1,    nullptr},
    {70,    "DateSent",          IMI_TYPE_IPTCDATE,  IMI_TAG_MANDATORY,  8,   8,    nullptr},
    {80,    "TimeSent",          IMI_TYPE_IPTCTIME,  0,                  11,  11,   nullptr},
    {90,    "CodedCharacterSet", IMI_TYPE_UNDEFINED, 0,                  0,   32,   nullptr},
    {100,   "UNO",               IMI_TYPE_ASCII,     0,                  14,  80,   nullptr},
    {120,   "ARMIdentifier",     IMI_TYPE_USHORT,    0,                  2,   2,    nullptr},
    {122,   "ARMVersion",        IMI_TYPE_USHORT,    0,                  2,   2,    nullptr},
};

// Equal limits fix the length: a date has 8 octets, as in 20240131, and a time has 11, as in
// 143000+0100, which is six digits, a sign and a four-digit offset. A minimum of 0 leaves only an
// upper limit, so City may have up to 32 octets. Limits count octets, not characters: a Caption of
// 2000 octets holds just 1000 characters if each takes two. For a repeatable dataset such as
// Keywords, the limit applies to each occurrence, not to their sum. RecordVersion is the only
// mandatory row in this table.
constexpr TagRow kApplicationRows[] = {
    // set  name                   type                flags               min   max     description
    {0,     "RecordVersion",       IMI_TYPE_USHORT,    IMI_TAG_MANDATORY,  2,    2,      nullptr},
    {3,     "ObjectType",          IMI_TYPE_ASCII,     0,                  3,    67,     nullptr},
    {4,     "ObjectAttribute",     IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 4,    68,     nullptr},
    {5,     "ObjectName",          IMI_TYPE_ASCII,     0,                  0,    64,     nullptr},
    {7,     "EditStatus",          IMI_TYPE_ASCII,     0,                  0,    64,     nullptr},
    {8,     "EditorialUpdate",     IMI_TYPE_ASCII,     0,                  2,    2,      nullptr},
    {10,    "Urgency",             IMI_TYPE_ASCII,     0,                  1,    1,      nullptr},
    {12,    "Subject",             IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 13,   236,    nullptr},
    {15,    "Category",            IMI_TYPE_ASCII,     0,                  0,    3,      nullptr},
    {20,    "SuppCategory",        IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    32,     nullptr},
    {22,    "FixtureIdentifier",   IMI_TYPE_ASCII,     0,                  0,    32,     nullptr},
    {25,    "Keywords",            IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    64,     nullptr},
    {26,    "LocationCode",        IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 3,    3,      nullptr},
    {27,    "LocationName",        IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    64,     nullptr},
    {30,    "ReleaseDate",         IMI_TYPE_IPTCDATE,  0,                  8,    8,      nullptr},
    {35,    "ReleaseTime",         IMI_TYPE_IPTCTIME,  0,                  11,   11,     nullptr},
    {37,    "ExpirationDate",      IMI_TYPE_IPTCDATE,  0,                  8,    8,      nullptr},
    {38,    "ExpirationTime",      IMI_TYPE_IPTCTIME,  0,                  11,   11,     nullptr},
    {40,    "SpecialInstructions", IMI_TYPE_ASCII,     0,                  0,    256,    nullptr},
    {42,    "ActionAdvised",       IMI_TYPE_ASCII,     0,                  2,    2,      nullptr},
    {45,    "ReferenceService",    IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    10,     nullptr},
    {47,    "ReferenceDate",       IMI_TYPE_IPTCDATE,  IMI_TAG_REPEATABLE, 8,    8,      nullptr},
    {50,    "ReferenceNumber",     IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 8,    8,      nullptr},
    {55,    "DateCreated",         IMI_TYPE_IPTCDATE,  0,                  8,    8,      nullptr},
    {60,    "TimeCreated",         IMI_TYPE_IPTCTIME,  0,                  11,   11,     nullptr},
    {62,    "DigitizationDate",    IMI_TYPE_IPTCDATE,  0,                  8,    8,      nullptr},
    {63,    "DigitizationTime",    IMI_TYPE_IPTCTIME,  0,                  11,   11,     nullptr},
    {65,    "Program",             IMI_TYPE_ASCII,     0,                  0,    32,     nullptr},
    {70,    "ProgramVersion",      IMI_TYPE_ASCII,     0,                  0,    10,     nullptr},
    {75,    "ObjectCycle",         IMI_TYPE_ASCII,     0,                  1,    1,      nullptr},
    {80,    "Byline",              IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    32,     nullptr},
    {85,    "BylineTitle",         IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    32,     nullptr},
    {90,    "City",                IMI_TYPE_ASCII,     0,                  0,    32,     nullptr},
    {92,    "SubLocation",         IMI_TYPE_ASCII,     0,                  0,    32,     nullptr},
    {95,    "ProvinceState",       IMI_TYPE_ASCII,     0,                  0,    32,     nullptr},
    {100,   "CountryCode",         IMI_TYPE_ASCII,     0,                  3,    3,      nullptr},
    {101,   "CountryName",         IMI_TYPE_ASCII,     0,                  0,    64,     nullptr},
    {103,   "TransmissionRef",     IMI_TYPE_ASCII,     0,                  0,    32,     nullptr},
    {105,   "Headline",            IMI_TYPE_ASCII,     0,                  0,    256,    "A publishable entry providing a synopsis of the contents of the object data."},
    {110,   "Credit",              IMI_TYPE_ASCII,     0,                  0,    32,     nullptr},
    {115,   "Source",              IMI_TYPE_ASCII,     0,                  0,    32,     nullptr},
    {116,   "Copyright",           IMI_TYPE_ASCII,     0,                  0,    128,    nullptr},
    {118,   "Contact",             IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    128,    nullptr},
    {120,   "Caption",             IMI_TYPE_ASCII,     0,                  0,    2000,   "A textual description of the object data."},
    {122,   "Writer",              IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    32,     nullptr},
    {125,   "RasterizedCaption",   IMI_TYPE_UNDEFINED, 0,                  7360, 7360,   nullptr},
    {130,   "ImageType",           IMI_TYPE_ASCII,     0,                  2,    2,      nullptr},
    {131,   "ImageOrientation",    IMI_TYPE_ASCII,     0,                  1,    1,      nullptr},
    {135,   "Language",            IMI_TYPE_ASCII,     0,                  2,    3,      nullptr},
    {150,   "AudioType",           IMI_TYPE_ASCII,     0,                  2,    2,      nullptr},
    {151,   "AudioRate",           IMI_TYPE_ASCII,     0,                  6,    6,      nullptr},
    {152,   "AudioResolution",     IMI_TYPE_ASCII,     0,                  2,    2,      nullptr},
    {153,   "AudioDuration",       IMI_TYPE_ASCII,     0,                  6,    6,      nullptr},
    {154,   "AudioOutcue",         IMI_TYPE_ASCII,     0,                  0,    64,     nullptr},
    {200,   "PreviewFormat",       IMI_TYPE_USHORT,    0,                  2,    2,      nullptr},
    {201,   "PreviewVersion",      IMI_TYPE_USHORT,    0,                  2,    2,      nullptr},
    {202,   "PreviewData",         IMI_TYPE_UNDEFINED, 0,                  0,    256000, nullptr},
};

} // namespace

// Fills the shared registry, so each PushGroup needs its own PopGroup; an unbalanced pair would
// leave the registry's group stack at a different depth for whatever runs next.
void BuildIptcTagTable()
{
    CTagsRegistryServer& r = *CTagsRegistryServer::GetInstance();
    // Start from the root whatever group was current before, so that Iptc becomes a top-level
    // group.
    r.SetCurrentGroup(r.FindNodeByPath("/"));

    r.PushGroup(r.AddGroup(IMI_GROUP_IPTC, "Iptc", nullptr));
    // The group number is the IIM record number, 1 for the envelope and 2 for the application
    // record. Together with the dataset number it identifies a field, so 2:25 is Keywords.
    r.PushGroup(r.AddGroup(1, "Envelope", nullptr));
    AddTagRows(r, kEnvelopeRows);
    // Close Envelope before opening Application; otherwise the second record would be nested
    // inside the first.
    r.PopGroup();
    // Dataset numbers repeat between the records, so the rows must go into the matching group: set
    // 5 is Destination in Envelope but ObjectName here, and set 40 is EnvelopeNumber there but
    // SpecialInstructions here.
    r.PushGroup(r.AddGroup(2, "Application", nullptr));
    AddTagRows(r, kApplicationRows);
    r.PopGroup();
    // This second pop closes Iptc itself and matches the first push.
    r.PopGroup();
}
