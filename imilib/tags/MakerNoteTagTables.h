#pragma once
// The maker-note part of the EXIF catalogue: one builder per camera maker, run in
// subgroup order by BuildExifMakerNoteSubgroups, and the long value-text lists
// (MakerNoteLongTexts.cpp, generated from Exiv2's print functions).
#include "WinTypes.h"

class CTagsRegistryServer;
class CTagsRegNodeEnum;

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

// The long lists, each appended to the tag just added.
void AddCanonModelIdTexts(CTagsRegNodeEnum* tag);
void AddCanonEasyModeTexts(CTagsRegNodeEnum* tag);
void AddCanonLensTypeTexts(CTagsRegNodeEnum* tag);
void AddFujifilmPictureModeTexts(CTagsRegNodeEnum* tag);
void AddMinoltaLensIdTexts(CTagsRegNodeEnum* tag);
void AddOlympusSceneModeTexts(CTagsRegNodeEnum* tag);
void AddPanasonicShootingModeTexts(CTagsRegNodeEnum* tag);  // also SceneMode
void AddPentaxModelIdTexts(CTagsRegNodeEnum* tag);
void AddPentaxIsoTexts(CTagsRegNodeEnum* tag);
void AddPentaxCityTexts(CTagsRegNodeEnum* tag);  // Hometown and Destination
void AddPentaxPictureModeTexts(CTagsRegNodeEnum* tag);
void AddPentaxLensTypeTexts(CTagsRegNodeEnum* tag);
