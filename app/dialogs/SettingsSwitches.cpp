/*
 * Holds the table that ties each settings check box to its word of the options block, and the rule
 * for showing a stored word as a check mark.
 */
#include "SettingsSwitches.h"

// Columns: control id, text, group box, the word it exchanges.
const std::array<CSettingsSwitchRow, 6> kSettingsSwitches = {{
    {1041, "Move original image to Recycle Bin", "Updating", &COptionsBlock::recycleReplacedFiles},
    {1050, "Create Exif thumbnail (if not exist)", "Updating", &COptionsBlock::createThumbnail},
    {1042, "Resize thumbnail to fit window", "Image preview", &COptionsBlock::fitPreview},
    {1043, "Show non-Exif thumbnail", "Image preview", &COptionsBlock::previewFromImage},
    {1044, "Show system and unknown tags", "Property view", &COptionsBlock::showSystemTags},
    {1081, "Export/Import  to/from single file", "Export and import Exif", &COptionsBlock::oneFileExchange},
}};

bool TakeSwitchForDisplay(u32& word)
{
    // A stored 2 shows as checked and stays 2 here; a 3 becomes 0 and shows unchecked.
    if (word > 2)
        word = 0;
    return word != 0;
}
