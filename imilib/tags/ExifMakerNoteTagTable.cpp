#include "TagTables.h"

#include "MakerNoteTagTables.h"
#include "TagsRegistryServer.h"

void AddMakerNoteSubgroup(CTagsRegistryServer& r, u32 id, const char* name, AddTagsFn addTags)
{
    r.PushGroup(r.AddGroup(id, name, nullptr));
    if (addTags)
        addTags(r);
    r.PopGroup();
}

void BuildExifMakerNoteSubgroups()
{
    CTagsRegistryServer& r = *CTagsRegistryServer::GetInstance();
    AddCanonSubgroups(r);
    AddFujifilmSubgroups(r);
    AddMinoltaSubgroups(r);
    AddNikonSubgroups(r);
    AddOlympusSubgroups(r);
    AddPanasonicSubgroups(r);
    AddPentaxSubgroups(r);
    AddSigmaSubgroups(r);
    AddSonySubgroups(r);
}
