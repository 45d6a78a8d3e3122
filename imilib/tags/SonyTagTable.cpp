#include "MakerNoteTagTables.h"

#include "ImiVar.h"
#include "TagsRegistryServer.h"

namespace {

void AddSonyMnTags(CTagsRegistryServer& r)
{
    //       tag     name      type                flags min max description
    r.AddTag(0x2000, "0x2000", IMI_TYPE_UNDEFINED, 0,    0,  0,  "Unknown");
    r.AddTag(0x9001, "0x9001", IMI_TYPE_UNDEFINED, 0,    0,  0,  "Unknown");
    r.AddTag(0x9002, "0x9002", IMI_TYPE_UNDEFINED, 0,    0,  0,  "Unknown");
    r.AddTag(0x9003, "0x9003", IMI_TYPE_UNDEFINED, 0,    0,  0,  "Unknown");
    r.AddTag(0x9004, "0x9004", IMI_TYPE_UNDEFINED, 0,    0,  0,  "Unknown");
    r.AddTag(0x9005, "0x9005", IMI_TYPE_UNDEFINED, 0,    0,  0,  "Unknown");
    r.AddTag(0x9006, "0x9006", IMI_TYPE_UNDEFINED, 0,    0,  0,  "Unknown");
    r.AddTag(0x9007, "0x9007", IMI_TYPE_UNDEFINED, 0,    0,  0,  "Unknown");
    r.AddTag(0x9008, "0x9008", IMI_TYPE_UNDEFINED, 0,    0,  0,  "Unknown");
}

} // namespace

void AddSonySubgroups(CTagsRegistryServer& r)
{
    AddMakerNoteSubgroup(r, 50, "SonyMN", AddSonyMnTags);
}
