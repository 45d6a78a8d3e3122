#pragma once
// Value-text lists that tags of several camera makers share.
#include "TagRow.h"

inline constexpr ValueText kDidNotFireFired[] = {{0, "Did not fire"}, {1, "Fired"}};
inline constexpr ValueText kOffOn[] = {{0, "Off"}, {1, "On"}};
inline constexpr ValueText kAutoManual[] = {{0, "Auto"}, {1, "Manual"}};
inline constexpr ValueText kNoYes[] = {{0, "No"}, {1, "Yes"}};
