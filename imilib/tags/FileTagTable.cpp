/*
 * Registers the catalogue entries that describe the image file itself, such as its path, size and
 * dates, in a Main group inside a File group. Every row is read-only. The build function starts
 * from the root group, and its pushes and pops balance.
 */
#include "TagTables.h"

#include "ImiVar.h"
#include "TagRow.h"
#include "TagsRegistryServer.h"

namespace {

constexpr TagRow kFileMainRows[] = {
    // tag  name              type                  flags             min  max  description
    {1,     "FilePath",       IMI_TYPE_ASCII,       IMI_TAG_READONLY, 0,   0,   nullptr},
    {2,     "FileName",       IMI_TYPE_ASCII,       IMI_TAG_READONLY, 0,   0,   nullptr},
    {3,     "FileLocation",   IMI_TYPE_ASCII,       IMI_TAG_READONLY, 0,   0,   nullptr},
    {4,     "FileExtension",  IMI_TYPE_ASCII,       IMI_TAG_READONLY, 0,   0,   nullptr},
    {5,     "FileSize",       IMI_TYPE_ULONG,       IMI_TAG_READONLY, 0,   0,   nullptr},
    {6,     "DateCreation",   IMI_TYPE_SYSDATETIME, IMI_TAG_READONLY, 0,   0,   nullptr},
    {7,     "DateLastAccess", IMI_TYPE_SYSDATETIME, IMI_TAG_READONLY, 0,   0,   nullptr},
    {8,     "DateLastWrite",  IMI_TYPE_SYSDATETIME, IMI_TAG_READONLY, 0,   0,   nullptr},
    {9,     "FileOSType",     IMI_TYPE_ASCII,       IMI_TAG_READONLY, 0,   0,   nullptr},
};

} // namespace

void BuildFileTagTable()
{
    CTagsRegistryServer& r = *CTagsRegistryServer::GetInstance();
    // The registry is one shared instance whose current group may have been moved by earlier
    // calls, so the position is reset to the root before groups are added.
    r.SetCurrentGroup(r.FindNodeByPath("/"));

    r.PushGroup(r.AddGroup(IMI_GROUP_FILE, "File", "File"));
    r.PushGroup(r.AddGroup(1, "Main", "File main info"));
    AddTagRows(r, kFileMainRows);
    r.PopGroup();
    r.PopGroup();
}
