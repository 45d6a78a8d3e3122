#include "TagTables.h"

#include "TagsRegistryServer.h"

namespace {

void AddSubgroup(CTagsRegistryServer& registry, u32 id, const char* name)
{
    registry.PushGroup(registry.AddGroup(id, name, nullptr));
    registry.PopGroup();
}

} // namespace

void BuildExifMakerNoteSubgroups()
{
    CTagsRegistryServer& registry = *CTagsRegistryServer::GetInstance();
    AddSubgroup(registry, 12, "CanonMN");
    AddSubgroup(registry, 13, "CanonCS");
    AddSubgroup(registry, 14, "CanonSI");
    AddSubgroup(registry, 15, "CanonCF");
    AddSubgroup(registry, 16, "CanonPI");
    AddSubgroup(registry, 17, "CanonPaI");
    AddSubgroup(registry, 18, "FujifilmMN");
    AddSubgroup(registry, 19, "MinoltaMN");
    AddSubgroup(registry, 20, "Minolta5DCS");
    AddSubgroup(registry, 21, "Minolta7DCS");
    AddSubgroup(registry, 22, "MinoltaOldCS");
    AddSubgroup(registry, 23, "MinoltaNewCS");
    AddSubgroup(registry, 24, "Nikon1MN");
    AddSubgroup(registry, 25, "Nikon2MN");
    AddSubgroup(registry, 26, "Nikon3MN");
    AddSubgroup(registry, 27, "Nikon Preview");
    AddSubgroup(registry, 28, "OlympusMN");
    AddSubgroup(registry, 29, "Olympus2MN");
    AddSubgroup(registry, 30, "OlympusCsMN");
    AddSubgroup(registry, 31, "OlympusEqMN");
    AddSubgroup(registry, 32, "OlympusRdMN");
    AddSubgroup(registry, 33, "OlimpusRd2MN");
    AddSubgroup(registry, 34, "OlympusIpMN");
    AddSubgroup(registry, 35, "OlympusFiMN");
    AddSubgroup(registry, 36, "OlympusFe1MN");
    AddSubgroup(registry, 37, "OlympusFe2MN");
    AddSubgroup(registry, 38, "OlympusFe3MN");
    AddSubgroup(registry, 39, "OlympusFe4MN");
    AddSubgroup(registry, 40, "OlympusFe5MN");
    AddSubgroup(registry, 41, "OlympusFe6MN");
    AddSubgroup(registry, 42, "OlympusFe7MN");
    AddSubgroup(registry, 43, "OlympusFe8MN");
    AddSubgroup(registry, 44, "OlympusFe9MN");
    AddSubgroup(registry, 45, "OlympusRiMN");
    AddSubgroup(registry, 46, "PanasonicMN");
    AddSubgroup(registry, 47, "PanasonicRawMN");
    AddSubgroup(registry, 48, "PentaxMN");
    AddSubgroup(registry, 49, "SigmaMN");
    AddSubgroup(registry, 50, "SonyMN");
}
