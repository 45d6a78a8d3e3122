/*
 * Lists nine Sony maker-note tags of undefined type, each named by its own number in hex and
 * described as unknown, for AddTagRows to register as plain tags.
 */
#include "MakerNoteTagTables.h"

#include "ImiVar.h"

namespace {

// SonyMN
constexpr TagRow kSonyMnRows[] = {
    // tag   name      type                flags  min  max  description
    {0x2000, "0x2000", IMI_TYPE_UNDEFINED, 0,     0,   0,   "Unknown"},
    {0x9001, "0x9001", IMI_TYPE_UNDEFINED, 0,     0,   0,   "Unknown"},
    {0x9002, "0x9002", IMI_TYPE_UNDEFINED, 0,     0,   0,   "Unknown"},
    {0x9003, "0x9003", IMI_TYPE_UNDEFINED, 0,     0,   0,   "Unknown"},
    {0x9004, "0x9004", IMI_TYPE_UNDEFINED, 0,     0,   0,   "Unknown"},
    {0x9005, "0x9005", IMI_TYPE_UNDEFINED, 0,     0,   0,   "Unknown"},
    {0x9006, "0x9006", IMI_TYPE_UNDEFINED, 0,     0,   0,   "Unknown"},
    {0x9007, "0x9007", IMI_TYPE_UNDEFINED, 0,     0,   0,   "Unknown"},
    {0x9008, "0x9008", IMI_TYPE_UNDEFINED, 0,     0,   0,   "Unknown"},
};

} // namespace

// Keeps a pointer to the nine rows and their count, taken from the array type; row order becomes
// registration order.
const TagRowList kSonyMnTags{kSonyMnRows};
