/*
 * Registers the maker note subgroups 12 to 50 from one table, each with its tags if it has a list.
 * It chooses no parent group itself, so the caller must have made the intended one current in the
 * registry.
 */
#include "TagTables.h"

#include "MakerNoteTagTables.h"
#include "TagsRegistryServer.h"

namespace {

// One subgroup to register; name is the text handed to AddGroup. The same numbers, names and lists
// also stand in kExifSubgroups in ExifTagTable.cpp, so a change to one table has to be carried
// over to the other to keep them alike.
struct MakerNoteSubgroup
{
    u32 id;
    const char* name;
    const TagRowList* tags;  // null: a subgroup without tags
};

// In subgroup order, the order of registration.
constexpr MakerNoteSubgroup kMakerNoteSubgroups[] = {
    // id name              tags
    {12, "CanonMN",         &kCanonMnTags},
    {13, "CanonCS",         &kCanonCsTags},
    {14, "CanonSI",         &kCanonSiTags},
    {15, "CanonCF",         &kCanonCfTags},
    {16, "CanonPI",         &kCanonPiTags},
    {17, "CanonPaI",        &kCanonPaiTags},
    {18, "FujifilmMN",      &kFujifilmMnTags},
    {19, "MinoltaMN",       &kMinoltaMnTags},
    {20, "Minolta5DCS",     &kMinolta5dCsTags},
    {21, "Minolta7DCS",     &kMinolta7dCsTags},
    {22, "MinoltaOldCS",    nullptr},
    {23, "MinoltaNewCS",    &kMinoltaNewCsTags},
    {24, "Nikon1MN",        &kNikon1MnTags},
    {25, "Nikon2MN",        &kNikon2MnTags},
    {26, "Nikon3MN",        &kNikon3MnTags},
    {27, "Nikon Preview",   nullptr},
    {28, "OlympusMN",       &kOlympusMnTags},
    {29, "Olympus2MN",      nullptr},
    {30, "OlympusCsMN",     &kOlympusCsTags},
    {31, "OlympusEqMN",     &kOlympusEqTags},
    {32, "OlympusRdMN",     &kOlympusRdTags},
    {33, "OlimpusRd2MN",    &kOlympusRd2Tags},
    {34, "OlympusIpMN",     &kOlympusIpTags},
    {35, "OlympusFiMN",     &kOlympusFiTags},
    {36, "OlympusFe1MN",    &kOlympusFe1Tags},
    {37, "OlympusFe2MN",    nullptr},
    {38, "OlympusFe3MN",    nullptr},
    {39, "OlympusFe4MN",    nullptr},
    {40, "OlympusFe5MN",    nullptr},
    {41, "OlympusFe6MN",    nullptr},
    {42, "OlympusFe7MN",    nullptr},
    {43, "OlympusFe8MN",    nullptr},
    {44, "OlympusFe9MN",    nullptr},
    {45, "OlympusRiMN",     &kOlympusRiTags},
    {46, "PanasonicMN",     &kPanasonicMnTags},
    {47, "PanasonicRawMN",  &kPanasonicRawTags},
    {48, "PentaxMN",        &kPentaxMnTags},
    {49, "SigmaMN",         &kSigmaMnTags},
    {50, "SonyMN",          &kSonyMnTags},
};

} // namespace

// The registry keeps the current group between calls, so every push in the loop needs its pop.
void BuildExifMakerNoteSubgroups()
{
    CTagsRegistryServer& r = *CTagsRegistryServer::GetInstance();
    for (const MakerNoteSubgroup& subgroup : kMakerNoteSubgroups)
    {
        r.PushGroup(r.AddGroup(subgroup.id, subgroup.name, nullptr));
        // A subgroup with a null list is still added; only its rows are skipped.
        if (subgroup.tags)
            AddTagRows(r, *subgroup.tags);
        // Without this the next subgroup would be opened inside this one.
        r.PopGroup();
    }
}
