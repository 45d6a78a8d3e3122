#pragma once
// The settings page's check boxes and the switches they exchange: words 1 to 6
// of COptionsBlock; words 7 and 8 are on no page.
#include "SettingsRecords.h"

#include <array>

struct CSettingsSwitchRow
{
    int controlId;
    const char* text;
    const char* groupBox;
    u32 COptionsBlock::*word;
};

// In the page's order; rows of one group box follow each other.
extern const std::array<CSettingsSwitchRow, 6> kSettingsSwitches;

// Whether the switch shows as checked. A word other than 0, 1 or 2 is no state a
// check box had: it is first set to 0.
bool TakeSwitchForDisplay(u32& word);
inline u32 SwitchFromCheck(bool checked) { return checked ? 1 : 0; }
