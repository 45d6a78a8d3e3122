/*
 * Lists the Sigma maker-note tags as constant rows without value texts or formatters, so
 * AddTagRows turns each of them into a plain ASCII tag.
 */
#include "MakerNoteTagTables.h"

#include "ImiVar.h"

namespace {

// SigmaMN
constexpr TagRow kSigmaMnRows[] = {
    // tag   name              type            flags  min  max  description
    {0x0002, "SerialNumber",   IMI_TYPE_ASCII, 0,     0,   0,   nullptr},
    {0x0003, "DriveMode",      IMI_TYPE_ASCII, 0,     0,   0,   nullptr},
    {0x0004, "ResolutionMode", IMI_TYPE_ASCII, 0,     0,   0,   nullptr},
    {0x0005, "AutofocusMode",  IMI_TYPE_ASCII, 0,     0,   0,   nullptr},
    {0x0006, "FocusSetting",   IMI_TYPE_ASCII, 0,     0,   0,   nullptr},
    {0x0007, "WhiteBalance",   IMI_TYPE_ASCII, 0,     0,   0,   nullptr},
    {0x000A, "LensRange",      IMI_TYPE_ASCII, 0,     0,   0,   nullptr},
    {0x000B, "ColorSpace",     IMI_TYPE_ASCII, 0,     0,   0,   nullptr},
    {0x0015, "AdjustmentMode", IMI_TYPE_ASCII, 0,     0,   0,   nullptr},
    {0x0017, "Firmware",       IMI_TYPE_ASCII, 0,     0,   0,   nullptr},
    {0x0018, "Software",       IMI_TYPE_ASCII, 0,     0,   0,   nullptr},
    {0x0019, "AutoBracket",    IMI_TYPE_ASCII, 0,     0,   0,   nullptr},
};

} // namespace

// Wraps the array with its length, which the constructor template deduces as 12, so a new row is
// counted without another edit. The list keeps a pointer into the array, and both last for the
// whole run.
const TagRowList kSigmaMnTags{kSigmaMnRows};
