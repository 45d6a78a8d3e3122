#pragma once
// The maker-note rows of the EXIF catalogue, one list per subgroup, each defined
// in its maker's file and registered through the EXIF subgroup table. The long
// value-text lists are in MakerNoteLongTexts.h, generated from Exiv2's print
// functions; lists several makers share are in MakerNoteValueTexts.h.
#include "TagRow.h"

extern const TagRowList kCanonMnTags;
extern const TagRowList kCanonCsTags;
extern const TagRowList kCanonSiTags;
extern const TagRowList kCanonCfTags;
extern const TagRowList kCanonPiTags;
extern const TagRowList kCanonPaiTags;
extern const TagRowList kFujifilmMnTags;
extern const TagRowList kMinoltaMnTags;
extern const TagRowList kMinolta5dCsTags;
extern const TagRowList kMinolta7dCsTags;
extern const TagRowList kMinoltaNewCsTags;
extern const TagRowList kNikon1MnTags;
extern const TagRowList kNikon2MnTags;
extern const TagRowList kNikon3MnTags;
extern const TagRowList kOlympusMnTags;
extern const TagRowList kOlympusCsTags;
extern const TagRowList kOlympusEqTags;
extern const TagRowList kOlympusRdTags;
extern const TagRowList kOlympusRd2Tags;
extern const TagRowList kOlympusIpTags;
extern const TagRowList kOlympusFiTags;
extern const TagRowList kOlympusFe1Tags;
extern const TagRowList kOlympusRiTags;
extern const TagRowList kPanasonicMnTags;
extern const TagRowList kPanasonicRawTags;
extern const TagRowList kPentaxMnTags;
extern const TagRowList kSigmaMnTags;
extern const TagRowList kSonyMnTags;
