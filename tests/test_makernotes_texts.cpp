/*
 * Compares the value texts of the catalogue's enum tags with fixed rows and with what Exiv2 prints
 * for the same tag and value. EntriesOf reads a list in registration order, repeats included, and
 * LookUp asks for the text shown for one value; Exiv2Print makes a value for one tag and has Exiv2
 * print it. Long lists are described by LongLists: rows at their ends are fixed there, and the
 * rest is checked against Exiv2. Short lists are held to chosen rows and to a share of agreement
 * with Exiv2.
 */
#include "MakerNoteCatalogue.h"

#include "CString.h"
#include "ExifGroupMap.h"
#include "ImiVar.h"

#include <exiv2/exiv2.hpp>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Entry
{
    u32 value;
    std::string text;
    // Lets whole lists be compared with ==, so order and repeated values count too.
    bool operator==(const Entry& other) const { return value == other.value && text == other.text; }
};

std::vector<Entry> EntriesOf(const CTagsRegNodeEnum* tag)
{
    std::vector<Entry> entries;
    // GetNextValue moves position on by itself, hence the empty third part; a null position ends
    // the walk, and an empty list gives no entries.
    for (POSITION position = tag->GetFirstValuePosition(); position;)
    {
        u32 value = 0;
        CString text;
        tag->GetNextValue(position, value, text);
        entries.push_back({value, text.Str()});
    }
    return entries;
}

std::string LookUp(const CTagsRegNodeEnum* tag, u32 value)
{
    CString text;
    // For a value registered more than once this gives the last text, as
    // CanonLensValuesOfSeveralLensesShowTheLastOne expects. The marker keeps a failed lookup apart
    // from an empty text.
    return tag->LookupValueText(value, text) ? text.Str() : "<none>";
}

struct Exiv2Output
{
    std::string printed;
    std::string plain;  // the probe value's own text
};

// Exiv2's print of one value of a tag; packedBytes > 0 spreads the value big-endian over that many elements.
Exiv2Output Exiv2Print(const Exiv2::ExifKey& key, Exiv2::TypeId type, int packedBytes, u32 value)
{
    std::unique_ptr<Exiv2::Value> probe(Exiv2::Value::create(type).release());
    std::ostringstream text;
    if (packedBytes == 0)
        text << value;
    // Writes the elements as decimal numbers from the highest byte down: 0x8F2 over 2 elements
    // becomes "8 242", 0x300 over 3 becomes "0 3 0". With packedBytes 0 the loop does not run, as
    // i starts at -1.
    for (int i = packedBytes - 1; i >= 0; --i)
        text << ((value >> (8 * i)) & 0xFF) << (i ? " " : "");
    probe->read(text.str());
    // print gets no Exif data here, so a text that depends on other tags, such as a lens told
    // apart by focal length, cannot be worked out.
    return {Exiv2::Exifdatum(key, probe.get()).print(), probe->toString()};
}

// Exiv2 prints "(value)" or "Unknown ..." for a value it has no name for.
bool Exiv2HasAName(const Exiv2Output& output)
{
    return !output.printed.empty() && output.printed[0] != '(' && output.printed.compare(0, 7, "Unknown") != 0;
}

struct ValueRange
{
    u32 first;
    u32 last;
};

struct LongListCase
{
    const char* path;
    // Not always the tag of the same name: SceneMode of PanasonicMN is checked against
    // ShootingMode, and Destination of PentaxMN against Hometown, as the lists are shared.
    const char* exiv2Key;
    Exiv2::TypeId probeType;
    int packedBytes;
    std::vector<ValueRange> ranges;
    std::vector<Entry> firstRows;
    // The rows registered last, which need not hold the highest values: PictureMode of PentaxMN
    // ends with 0x1 though its range goes up to 0x100001.
    std::vector<Entry> lastRows;
    bool rangeIsSmall;  // small enough to ask Exiv2 about every value of it
};

const std::vector<LongListCase>& LongLists()
{
    // Built once, on the first call. The ranges leave out gaps where no row may lie: ModelID of
    // PentaxMN has 13 by itself and then nothing before 76070. ModelID of CanonMN is the one list
    // not marked small, since its first range alone spans over a billion values.
    static const std::vector<LongListCase> cases = {
        {"/Exif/CanonMN/ModelID", "Exif.Canon.ModelID", Exiv2::unsignedLong, 0,
         {{0x01010000, 0x4007D778}, {0x80000001, 0x80000236}},
         {{0x01010000, "PowerShot A30"}, {0x01040000, "PowerShot S300 / Digital IXUS 300 / IXY Digital 300"}},
         {{0x80000236, "EOS Digital Rebel XTi / 400D / Kiss Digital X"}}, false},
        {"/Exif/CanonCS/EasyMode", "Exif.CanonCs.EasyMode", Exiv2::unsignedShort, 0, {{0, 28}},
         {{0, "Full auto"}, {1, "Manual"}}, {{28, "Still image"}}, true},
        {"/Exif/CanonCS/LensType", "Exif.CanonCs.LensType", Exiv2::unsignedShort, 0, {{1, 247}},
         {{1, "Canon EF 50mm f/1.8"}, {2, "Canon EF 28mm f/2.8"}}, {{247, "Canon EF 14mm f/2.8L II USM"}}, true},
        {"/Exif/FujifilmMN/PictureMode", "Exif.Fujifilm.PictureMode", Exiv2::unsignedShort, 0, {{0, 768}},
         {{0, "Auto"}, {1, "Portrait"}}, {{768, "Manual"}}, true},
        {"/Exif/MinoltaMN/LensID", "Exif.Minolta.LensID", Exiv2::unsignedLong, 0, {{0, 45741}},
         {{0, "AF28-85mm F3.5-4.5"}, {1, "AF80-200mm F2.8G"}}, {{45741, "AF200mm F2.8G x2 | TOKINA 300mm F2.8 x2"}},
         true},
        {"/Exif/OlympusCsMN/SceneMode", "Exif.OlympusCs.SceneMode", Exiv2::unsignedShort, 0, {{0, 50}},
         {{0, "Standard"}, {6, "Auto"}}, {{50, "Shooting Guide"}}, true},
        {"/Exif/PanasonicMN/ShootingMode", "Exif.Panasonic.ShootingMode", Exiv2::unsignedShort, 0, {{0, 37}},
         {{0, "Off"}, {1, "Normal"}}, {{37, "Intelligent auto"}}, true},
        {"/Exif/PanasonicMN/SceneMode", "Exif.Panasonic.ShootingMode", Exiv2::unsignedShort, 0, {{0, 37}},
         {{0, "Off"}, {1, "Normal"}}, {{37, "Intelligent auto"}}, true},
        {"/Exif/PentaxMN/ModelID", "Exif.Pentax.ModelID", Exiv2::unsignedLong, 0, {{13, 13}, {76070, 77080}},
         {{13, "Optio 330/430"}, {76070, "Optio 230"}}, {{77080, "Optio M50"}}, true},
        {"/Exif/PentaxMN/ISO", "Exif.Pentax.ISO", Exiv2::unsignedShort, 0, {{3, 3200}},
         {{3, "50"}, {4, "64"}}, {{3200, "3200"}}, true},
        {"/Exif/PentaxMN/Hometown", "Exif.Pentax.Hometown", Exiv2::unsignedShort, 0, {{0, 70}},
         {{0, "Pago Pago"}, {1, "Honolulu"}}, {{70, "Lisbon"}}, true},
        {"/Exif/PentaxMN/Destination", "Exif.Pentax.Hometown", Exiv2::unsignedShort, 0, {{0, 70}},
         {{0, "Pago Pago"}, {1, "Honolulu"}}, {{70, "Lisbon"}}, true},
        {"/Exif/PentaxMN/PictureMode", "Exif.Pentax.PictureMode", Exiv2::undefined, 3, {{0, 0x100001}},
         {{0x0, "Program"}, {0x300, "MTF Program"}}, {{0x1, "Program"}}, true},
        {"/Exif/PentaxMN/LensType", "Exif.Pentax.LensType", Exiv2::unsignedByte, 2, {{0, 2290}},
         {{0x0, "M-42 or No Lens"}, {0x100, "K,M Lens"}}, {{0x8F2, "smc PENTAX-DA* 16-50mm F2.8 ED AL [IF] SDM"}},
         true},
    };
    return cases;
}

bool InRanges(const LongListCase& list, u32 value)
{
    // Both ends belong to a range, so {13, 13} holds the value 13 alone.
    for (const ValueRange& range : list.ranges)
        if (value >= range.first && value <= range.last)
            return true;
    return false;
}

bool IsFixed(const LongListCase& list, u32 value)
{
    // Takes pointers so that the row vectors are not copied. Only the value is compared: every row
    // with a fixed value counts as fixed, whatever its text.
    for (const auto* rows : {&list.firstRows, &list.lastRows})
        for (const Entry& row : *rows)
            if (row.value == value)
                return true;
    return false;
}

} // namespace

TEST_F(MakerNoteCatalogueTest, LongListsKeepTheirFixedRowsAtTheEnds)
{
    for (const LongListCase& list : LongLists())
    {
        SCOPED_TRACE(list.path);
        const CTagsRegNodeEnum* tag = EnumTag(list.path);
        ASSERT_NE(tag, nullptr);
        const std::vector<Entry> entries = EntriesOf(tag);
        // Guards the indexing below, which would run past a list that is too short, and asks for
        // at least one row between the fixed ones.
        ASSERT_GT(entries.size(), list.firstRows.size() + list.lastRows.size());
        for (size_t i = 0; i < list.firstRows.size(); ++i)
            EXPECT_EQ(entries[i], list.firstRows[i]) << i;
        for (size_t i = 0; i < list.lastRows.size(); ++i)
            EXPECT_EQ(entries[entries.size() - list.lastRows.size() + i], list.lastRows[i]) << i;
        for (const Entry& entry : entries)
        {
            EXPECT_TRUE(InRanges(list, entry.value)) << entry.value;
            EXPECT_FALSE(entry.text.empty()) << entry.value;
        }
    }
}

TEST_F(MakerNoteCatalogueTest, LongListTextsAreExiv2sPrintOutput)
{
    for (const LongListCase& list : LongLists())
    {
        SCOPED_TRACE(list.path);
        const std::vector<Entry> entries = EntriesOf(EnumTag(list.path));
        std::map<u32, int> registrations;
        for (const Entry& entry : entries)
            ++registrations[entry.value];
        for (const Entry& entry : entries)
        {
            // The fixed rows are compared word for word in LongListsKeepTheirFixedRowsAtTheEnds,
            // so every row with such a value is skipped here.
            if (IsFixed(list, entry.value))
                continue;
            const Exiv2Output output =
                Exiv2Print(Exiv2::ExifKey(list.exiv2Key), list.probeType, list.packedBytes, entry.value);
            // A value of several lenses prints as its own number unless focal lengths and
            // aperture are recorded beside it.
            if (output.printed == output.plain)
                continue;
            // Exiv2 gives one text for a value, so a second row with another text could not agree
            // as well.
            EXPECT_EQ(registrations[entry.value], 1) << entry.value;
            EXPECT_EQ(output.printed, entry.text) << entry.value;
        }
    }
}

TEST_F(MakerNoteCatalogueTest, LongListsHoldEveryValueExiv2NamesInTheirRange)
{
    for (const LongListCase& list : LongLists())
    {
        if (!list.rangeIsSmall)
            continue;
        SCOPED_TRACE(list.path);
        std::map<u32, int> registered;
        for (const Entry& entry : EntriesOf(EnumTag(list.path)))
            ++registered[entry.value];
        // Asks about every value, 1,048,578 of them for PictureMode of PentaxMN. A range must end
        // below 0xFFFFFFFF, or ++value would wrap to 0 and the loop would not end.
        for (const ValueRange& range : list.ranges)
            for (u32 value = range.first; value <= range.last; ++value)
            {
                const Exiv2Output output =
                    Exiv2Print(Exiv2::ExifKey(list.exiv2Key), list.probeType, list.packedBytes, value);
                // A Canon lens value of several lenses prints as its own number; it is registered too.
                const bool expected = Exiv2HasAName(output) || IsFixed(list, value);
                // Fails both on a named value that is not registered and on a registered one
                // without a name. count on a map is 0 or 1, so repeated rows make no difference. A
                // print of the bare number passes Exiv2HasAName.
                EXPECT_EQ(registered.count(value) == 1, expected) << value << " " << output.printed;
            }
    }
}

TEST_F(MakerNoteCatalogueTest, SharedListsHoldTheSameTexts)
{
    EXPECT_EQ(EntriesOf(EnumTag("/Exif/PentaxMN/Destination")), EntriesOf(EnumTag("/Exif/PentaxMN/Hometown")));
    EXPECT_EQ(EntriesOf(EnumTag("/Exif/PanasonicMN/SceneMode")), EntriesOf(EnumTag("/Exif/PanasonicMN/ShootingMode")));
    EXPECT_EQ(EntriesOf(EnumTag("/Exif/Nikon3MN/FlashBracketComp")), EntriesOf(EnumTag("/Exif/Nikon3MN/FlashComp")));
}

TEST_F(MakerNoteCatalogueTest, CanonLensValuesOfSeveralLensesShowTheLastOne)
{
    const CTagsRegNodeEnum* lensType = EnumTag("/Exif/CanonCS/LensType");
    std::map<u32, std::vector<std::string>> lenses;
    // Rows are gathered in registration order, so names.back() below is the one registered last.
    for (const Entry& entry : EntriesOf(lensType))
        lenses[entry.value].push_back(entry.text);
    size_t shared = 0;
    for (const auto& [value, names] : lenses)
    {
        shared += names.size() > 1;
        EXPECT_EQ(LookUp(lensType, value), names.back()) << value;
    }
    EXPECT_GE(shared, 19u);
    for (u32 value : {4u, 6u, 8u})
        EXPECT_GT(lenses[value].size(), 1u) << value;
}

TEST_F(MakerNoteCatalogueTest, TellingRowsOfTheShortLists)
{
    struct TextCase
    {
        const char* path;
        u32 value;
        const char* text;
    };
    // Lookups are exact: FlashDetails has texts for 16384 and 8, but none for their sum 16392.
    // Values are unsigned as registered: 65535 is -1 in 16 bits, 0xFFC0 is -64, and 254 is -2 as a
    // signed byte. WideFocusZone has three rows for 1, and the last, Left zone, is shown.
    const TextCase kCases[] = {
        {"/Exif/MinoltaNewCS/WideFocusZone", 1, "Left zone"},
        {"/Exif/MinoltaNewCS/WideFocusZone", 2, "<none>"},
        {"/Exif/MinoltaNewCS/FlashMetering", 1, "Pre-flash TTL"},
        {"/Exif/CanonCS/FocusMode", 3, "Manual focus"},
        {"/Exif/CanonCS/FocusMode", 6, "Manual focus"},
        {"/Exif/CanonCS/Contrast", 65535, "Low"},
        {"/Exif/CanonCS/Saturation", 65535, "Low"},
        {"/Exif/CanonCS/Sharpness", 65535, "Low"},
        {"/Exif/CanonCS/FlashDetails", 16384, "External flash"},
        {"/Exif/CanonCS/FlashDetails", 8, "E-TTL"},
        {"/Exif/CanonCS/FlashDetails", 16392, "<none>"},
        {"/Exif/CanonCS/ISOSpeed", 0x4C80, "3200"},
        {"/Exif/CanonSI/FlashBias", 0xFFC0, "-2 EV"},
        {"/Exif/PentaxMN/Size", 1, "FulL"},
        {"/Exif/PentaxMN/AFPoint", 65534, "Fixed Center"},
        {"/Exif/PentaxMN/DriveMode", 0, "Single-frame"},
        {"/Exif/PentaxMN/DriveMode", 0x1000000, "Continuous"},
        {"/Exif/Nikon3MN/ShootingMode", 4, "PC contro"},
        {"/Exif/Nikon3MN/FlashComp", 254, "-0.3 EV"},
        {"/Exif/Nikon3MN/AutoBracketRelease ", 2, "Manual release"},
        {"/Exif/OlympusRdMN/EditStatus", 8, "Edited (Portrait)"},
        {"/Exif/PanasonicMN/Macro", 0x101, "Tele-macro"},
        {"/Exif/FujifilmMN/WhiteBalance", 0xD98, "Custom"},
    };
    for (const TextCase& c : kCases)
    {
        const CTagsRegNodeEnum* tag = EnumTag(c.path);
        ASSERT_NE(tag, nullptr) << c.path;
        EXPECT_EQ(LookUp(tag, c.value), c.text) << c.path << " " << c.value;
    }
}

TEST_F(MakerNoteCatalogueTest, RepeatedValuesStayOnTheChoiceList)
{
    // The walk gives all three rows with the value 1, though a lookup shows only the last. There
    // is no row for 2 or 3.
    const std::vector<Entry> expected = {{0, "No zone"},
                                         {1, "Center zone (horizontal orientation)"},
                                         {1, "Center zone (vertical orientation)"},
                                         {1, "Left zone"},
                                         {4, "Right zone"}};
    EXPECT_EQ(EntriesOf(EnumTag("/Exif/MinoltaNewCS/WideFocusZone")), expected);
}

// Most short lists say what Exiv2 says for the same tag and value; a shifted or
// misplaced list would not.
TEST_F(MakerNoteCatalogueTest, ShortListsMostlyAgreeWithExiv2)
{
    // Reviewed: Exiv2 0.27 prints these differently.
    const std::set<std::string> printedOtherwise = {
        "Exif.CanonSi.AFPointUsed",   // the number of points, then the points
        "Exif.Fujifilm.FilmMode",     // newer film names
        "Exif.Nikon3.ShootingMode",   // the bits, of a ushort
        "Exif.Nikon3.RetouchHistory", // the number
        "Exif.OlympusCs.FocusMode",   // from two elements
        "Exif.Panasonic.SelfTimer",   // "10 s"
        "Exif.Pentax.DriveMode",      // from four bytes
        "Exif.Pentax.ImageProcessing",
    };
    size_t pairs = 0, agreeing = 0;
    for (u32 subgroupId = 12; subgroupId <= 50; ++subgroupId)
    {
        const CTagsRegNodeContainer* subgroup = Subgroup(subgroupId);
        const char* exiv2Group = ExifGroupNameOfSubgroup(subgroupId);
        for (size_t i = 0; i < subgroup->GetChildCount(); ++i)
        {
            const CTagsRegNode* node = subgroup->GetChildAt(i);
            if (!node->IsA(&CTagsRegNodeEnum::ClassInfo))
                continue;
            const auto* tag = static_cast<const CTagsRegNodeEnum*>(node);
            if (IsLongList(CTagsRegistryServer::TagIdOfNode(tag)))
                continue;
            const std::vector<Entry> entries = EntriesOf(tag);
            const Exiv2::ExifKey key(static_cast<uint16_t>(tag->GetId()), exiv2Group);
            // The cast works only while the catalogue numbers its types as Exiv2 does.
            const Exiv2::TypeId type = static_cast<Exiv2::TypeId>(tag->GetType());
            size_t agreeingHere = 0;
            for (const Entry& entry : entries)
            {
                // A value too large for one element of the tag's type is not printed, but it still
                // counts in entries.size() and so as a disagreement. For a byte tag 255 is printed
                // and 256 is not.
                const bool fitsElement = tag->GetType() == IMI_TYPE_USHORT ? entry.value <= 0xFFFF
                                         : tag->GetType() == IMI_TYPE_ULONG ? true
                                                                            : entry.value <= 0xFF;
                if (fitsElement && Exiv2Print(key, type, 0, entry.value).printed == entry.text)
                    ++agreeingHere;
            }
            pairs += entries.size();
            agreeing += agreeingHere;
            // Lists of one or two rows, and those in printedOtherwise, are counted in the totals
            // only.
            if (entries.size() >= 3 && printedOtherwise.count(key.key()) == 0)
            {
                // At least half, written without division: of 5 rows 3 must agree, as 2 * 2 is
                // less than 5.
                EXPECT_GE(agreeingHere * 2, entries.size()) << key.key();
            }
        }
    }
    // Four rows in five must agree over all short lists: of the 1021 texts that kSubgroups counts,
    // at least 817.
    EXPECT_GE(agreeing * 10, pairs * 8) << agreeing << " of " << pairs;
}
