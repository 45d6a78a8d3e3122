#include "TagTables.h"

#include "ImiVar.h"
#include "TagsRegistryServer.h"

// One row per IIM dataset ("set" is its number); counts are lengths in octets.
void BuildIptcTagTable()
{
    CTagsRegistryServer& r = *CTagsRegistryServer::GetInstance();
    r.SetCurrentGroup(r.FindNodeByPath("/"));

    r.PushGroup(r.AddGroup(IMI_GROUP_IPTC, "Iptc", nullptr));

    r.PushGroup(r.AddGroup(1, "Envelope", nullptr));
    //       set  name                   type                flags               min   max     description
    r.AddTag(1,   "FileName",            IMI_TYPE_ASCII,     0,                  0,    0,      nullptr);
    r.AddTag(0,   "ModelVersion",        IMI_TYPE_USHORT,    IMI_TAG_MANDATORY,  2,    2,      nullptr);
    r.AddTag(5,   "Destination",         IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    1024,   nullptr);
    r.AddTag(20,  "FileFormat",          IMI_TYPE_USHORT,    IMI_TAG_MANDATORY,  2,    2,      nullptr);
    r.AddTag(22,  "FileVersion",         IMI_TYPE_USHORT,    IMI_TAG_MANDATORY,  2,    2,      nullptr);
    r.AddTag(30,  "ServiceIdentifier",   IMI_TYPE_ASCII,     IMI_TAG_MANDATORY,  0,    10,     nullptr);
    r.AddTag(40,  "EnvelopeNumber",      IMI_TYPE_ASCII,     IMI_TAG_MANDATORY,  8,    8,      nullptr);
    r.AddTag(50,  "ProductID",           IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    32,     nullptr);
    r.AddTag(60,  "EnvelopePriority",    IMI_TYPE_ASCII,     0,                  1,    1,      nullptr);
    r.AddTag(70,  "DateSent",            IMI_TYPE_IPTCDATE,  IMI_TAG_MANDATORY,  8,    8,      nullptr);
    r.AddTag(80,  "TimeSent",            IMI_TYPE_IPTCTIME,  0,                  11,   11,     nullptr);
    r.AddTag(90,  "CodedCharacterSet",   IMI_TYPE_UNDEFINED, 0,                  0,    32,     nullptr);
    r.AddTag(100, "UNO",                 IMI_TYPE_ASCII,     0,                  14,   80,     nullptr);
    r.AddTag(120, "ARMIdentifier",       IMI_TYPE_USHORT,    0,                  2,    2,      nullptr);
    r.AddTag(122, "ARMVersion",          IMI_TYPE_USHORT,    0,                  2,    2,      nullptr);
    r.PopGroup();

    r.PushGroup(r.AddGroup(2, "Application", nullptr));
    //       set  name                   type                flags               min   max     description
    r.AddTag(0,   "RecordVersion",       IMI_TYPE_USHORT,    IMI_TAG_MANDATORY,  2,    2,      nullptr);
    r.AddTag(3,   "ObjectType",          IMI_TYPE_ASCII,     0,                  3,    67,     nullptr);
    r.AddTag(4,   "ObjectAttribute",     IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 4,    68,     nullptr);
    r.AddTag(5,   "ObjectName",          IMI_TYPE_ASCII,     0,                  0,    64,     nullptr);
    r.AddTag(7,   "EditStatus",          IMI_TYPE_ASCII,     0,                  0,    64,     nullptr);
    r.AddTag(8,   "EditorialUpdate",     IMI_TYPE_ASCII,     0,                  2,    2,      nullptr);
    r.AddTag(10,  "Urgency",             IMI_TYPE_ASCII,     0,                  1,    1,      nullptr);
    r.AddTag(12,  "Subject",             IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 13,   236,    nullptr);
    r.AddTag(15,  "Category",            IMI_TYPE_ASCII,     0,                  0,    3,      nullptr);
    r.AddTag(20,  "SuppCategory",        IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    32,     nullptr);
    r.AddTag(22,  "FixtureIdentifier",   IMI_TYPE_ASCII,     0,                  0,    32,     nullptr);
    r.AddTag(25,  "Keywords",            IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    64,     nullptr);
    r.AddTag(26,  "LocationCode",        IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 3,    3,      nullptr);
    r.AddTag(27,  "LocationName",        IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    64,     nullptr);
    r.AddTag(30,  "ReleaseDate",         IMI_TYPE_IPTCDATE,  0,                  8,    8,      nullptr);
    r.AddTag(35,  "ReleaseTime",         IMI_TYPE_IPTCTIME,  0,                  11,   11,     nullptr);
    r.AddTag(37,  "ExpirationDate",      IMI_TYPE_IPTCDATE,  0,                  8,    8,      nullptr);
    r.AddTag(38,  "ExpirationTime",      IMI_TYPE_IPTCTIME,  0,                  11,   11,     nullptr);
    r.AddTag(40,  "SpecialInstructions", IMI_TYPE_ASCII,     0,                  0,    256,    nullptr);
    r.AddTag(42,  "ActionAdvised",       IMI_TYPE_ASCII,     0,                  2,    2,      nullptr);
    r.AddTag(45,  "ReferenceService",    IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    10,     nullptr);
    r.AddTag(47,  "ReferenceDate",       IMI_TYPE_IPTCDATE,  IMI_TAG_REPEATABLE, 8,    8,      nullptr);
    r.AddTag(50,  "ReferenceNumber",     IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 8,    8,      nullptr);
    r.AddTag(55,  "DateCreated",         IMI_TYPE_IPTCDATE,  0,                  8,    8,      nullptr);
    r.AddTag(60,  "TimeCreated",         IMI_TYPE_IPTCTIME,  0,                  11,   11,     nullptr);
    r.AddTag(62,  "DigitizationDate",    IMI_TYPE_IPTCDATE,  0,                  8,    8,      nullptr);
    r.AddTag(63,  "DigitizationTime",    IMI_TYPE_IPTCTIME,  0,                  11,   11,     nullptr);
    r.AddTag(65,  "Program",             IMI_TYPE_ASCII,     0,                  0,    32,     nullptr);
    r.AddTag(70,  "ProgramVersion",      IMI_TYPE_ASCII,     0,                  0,    10,     nullptr);
    r.AddTag(75,  "ObjectCycle",         IMI_TYPE_ASCII,     0,                  1,    1,      nullptr);
    r.AddTag(80,  "Byline",              IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    32,     nullptr);
    r.AddTag(85,  "BylineTitle",         IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    32,     nullptr);
    r.AddTag(90,  "City",                IMI_TYPE_ASCII,     0,                  0,    32,     nullptr);
    r.AddTag(92,  "SubLocation",         IMI_TYPE_ASCII,     0,                  0,    32,     nullptr);
    r.AddTag(95,  "ProvinceState",       IMI_TYPE_ASCII,     0,                  0,    32,     nullptr);
    r.AddTag(100, "CountryCode",         IMI_TYPE_ASCII,     0,                  3,    3,      nullptr);
    r.AddTag(101, "CountryName",         IMI_TYPE_ASCII,     0,                  0,    64,     nullptr);
    r.AddTag(103, "TransmissionRef",     IMI_TYPE_ASCII,     0,                  0,    32,     nullptr);
    r.AddTag(105, "Headline",            IMI_TYPE_ASCII,     0,                  0,    256,    "A publishable entry providing a synopsis of the contents of the object data.");
    r.AddTag(110, "Credit",              IMI_TYPE_ASCII,     0,                  0,    32,     nullptr);
    r.AddTag(115, "Source",              IMI_TYPE_ASCII,     0,                  0,    32,     nullptr);
    r.AddTag(116, "Copyright",           IMI_TYPE_ASCII,     0,                  0,    128,    nullptr);
    r.AddTag(118, "Contact",             IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    128,    nullptr);
    r.AddTag(120, "Caption",             IMI_TYPE_ASCII,     0,                  0,    2000,   "A textual description of the object data.");
    r.AddTag(122, "Writer",              IMI_TYPE_ASCII,     IMI_TAG_REPEATABLE, 0,    32,     nullptr);
    r.AddTag(125, "RasterizedCaption",   IMI_TYPE_UNDEFINED, 0,                  7360, 7360,   nullptr);
    r.AddTag(130, "ImageType",           IMI_TYPE_ASCII,     0,                  2,    2,      nullptr);
    r.AddTag(131, "ImageOrientation",    IMI_TYPE_ASCII,     0,                  1,    1,      nullptr);
    r.AddTag(135, "Language",            IMI_TYPE_ASCII,     0,                  2,    3,      nullptr);
    r.AddTag(150, "AudioType",           IMI_TYPE_ASCII,     0,                  2,    2,      nullptr);
    r.AddTag(151, "AudioRate",           IMI_TYPE_ASCII,     0,                  6,    6,      nullptr);
    r.AddTag(152, "AudioResolution",     IMI_TYPE_ASCII,     0,                  2,    2,      nullptr);
    r.AddTag(153, "AudioDuration",       IMI_TYPE_ASCII,     0,                  6,    6,      nullptr);
    r.AddTag(154, "AudioOutcue",         IMI_TYPE_ASCII,     0,                  0,    64,     nullptr);
    r.AddTag(200, "PreviewFormat",       IMI_TYPE_USHORT,    0,                  2,    2,      nullptr);
    r.AddTag(201, "PreviewVersion",      IMI_TYPE_USHORT,    0,                  2,    2,      nullptr);
    r.AddTag(202, "PreviewData",         IMI_TYPE_UNDEFINED, 0,                  0,    256000, nullptr);
    r.PopGroup();

    r.PopGroup();
}
