#pragma once
// The maker-note part of the EXIF catalogue: one builder per camera maker, run in
// subgroup order by BuildExifMakerNoteSubgroups. The long value-text lists are in
// MakerNoteLongTexts.h, generated from Exiv2's print functions.
#include "WinTypes.h"

class CTagsRegistryServer;

using AddTagsFn = void (*)(CTagsRegistryServer& r);

// Adds subgroup id under the current group, pushes it, lets addTags fill it (null: no tags) and pops it.
void AddMakerNoteSubgroup(CTagsRegistryServer& r, u32 id, const char* name, AddTagsFn addTags);

void AddCanonSubgroups(CTagsRegistryServer& r);      // 12 to 17
void AddFujifilmSubgroups(CTagsRegistryServer& r);   // 18
void AddMinoltaSubgroups(CTagsRegistryServer& r);    // 19 to 23
void AddNikonSubgroups(CTagsRegistryServer& r);      // 24 to 27
void AddOlympusSubgroups(CTagsRegistryServer& r);    // 28 to 45
void AddPanasonicSubgroups(CTagsRegistryServer& r);  // 46, 47
void AddPentaxSubgroups(CTagsRegistryServer& r);     // 48
void AddSigmaSubgroups(CTagsRegistryServer& r);      // 49
void AddSonySubgroups(CTagsRegistryServer& r);       // 50
