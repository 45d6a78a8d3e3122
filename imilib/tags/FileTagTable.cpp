#include "TagTables.h"

#include "ImiVar.h"
#include "TagsRegistryServer.h"

void BuildFileTagTable()
{
    CTagsRegistryServer* registry = CTagsRegistryServer::GetInstance();
    registry->SetCurrentGroup(registry->FindNodeByPath("/"));

    registry->PushGroup(registry->AddGroup(1, "File", "File"));
    registry->PushGroup(registry->AddGroup(1, "Main", "File main info"));
    //              tag  name             type                  flags             min max description
    registry->AddTag(1, "FilePath",       IMI_TYPE_ASCII,       IMI_TAG_READONLY, 0,  0,  nullptr);
    registry->AddTag(2, "FileName",       IMI_TYPE_ASCII,       IMI_TAG_READONLY, 0,  0,  nullptr);
    registry->AddTag(3, "FileLocation",   IMI_TYPE_ASCII,       IMI_TAG_READONLY, 0,  0,  nullptr);
    registry->AddTag(4, "FileExtension",  IMI_TYPE_ASCII,       IMI_TAG_READONLY, 0,  0,  nullptr);
    registry->AddTag(5, "FileSize",       IMI_TYPE_ULONG,       IMI_TAG_READONLY, 0,  0,  nullptr);
    registry->AddTag(6, "DateCreation",   IMI_TYPE_SYSDATETIME, IMI_TAG_READONLY, 0,  0,  nullptr);
    registry->AddTag(7, "DateLastAccess", IMI_TYPE_SYSDATETIME, IMI_TAG_READONLY, 0,  0,  nullptr);
    registry->AddTag(8, "DateLastWrite",  IMI_TYPE_SYSDATETIME, IMI_TAG_READONLY, 0,  0,  nullptr);
    registry->AddTag(9, "FileOSType",     IMI_TYPE_ASCII,       IMI_TAG_READONLY, 0,  0,  nullptr);
    registry->PopGroup();
    registry->PopGroup();
}
