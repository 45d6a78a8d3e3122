// The maker notes of real camera files, read with Exiv2 as the image reader does,
// against the catalogue's subgroups and value texts.
#include "ExifGroupMap.h"
#include "ImiLibrary.h"
#include "ImiVar.h"
#include "TagIds.h"

#include <exiv2/exiv2.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kImages = std::string(VELLUMAR_FIXTURES) + "/images/";
const std::string kBadFiles = std::string(VELLUMAR_FIXTURES) + "/bad/";

bool IsMakerNoteSubgroup(u32 subgroup)
{
    return subgroup >= 12 && subgroup <= 50;
}

std::unique_ptr<Exiv2::Image> OpenImage(const std::string& path)
{
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    std::unique_ptr<Exiv2::Image> image(Exiv2::ImageFactory::open(path).release());
    image->readMetadata();
    return image;
}

// A value of the datum's tag made as the image reader makes it; null when its bytes do not fit.
CImiPtr<CImiVar> ReadValue(const Exiv2::Exifdatum& datum, u32 tagId)
{
    const long size = datum.size();
    if (size <= 0)
        return nullptr;
    std::vector<BYTE> raw(static_cast<size_t>(size));
    datum.copy(raw.data(), Exiv2::littleEndian);
    CImiPtr<CImiVar> value = CreateValue(tagId);
    if (!value || !value->ReadRaw(raw.data(), static_cast<i32>(size), static_cast<i32>(datum.count()),
                                  IMI_LITTLE_ENDIAN))
        return nullptr;
    return value;
}

// Exiv2 prints "(value)", "Unknown (...)" or nothing where the catalogue has no text.
bool Agree(const std::string& ours, const std::string& exiv2)
{
    const bool exiv2HasNoText = exiv2.empty() || exiv2[0] == '(' || exiv2.compare(0, 8, "Unknown ") == 0;
    return ours == exiv2 || (ours == "<undefined>" && exiv2HasNoText);
}

struct MakerFile
{
    const char* file;
    std::set<u32> subgroups;  // the catalogue subgroups with tags that the file fills
};

const std::vector<MakerFile>& MakerFiles()
{
    static const std::vector<MakerFile> files = {
        {"exiv2-canon-eos-300d.jpg", {12, 13, 14, 16}},
        {"exiv2-canon-powershot-s40.jpg", {12, 13, 14}},
        {"exiv2-canon-powershot-s40.crw", {12, 13, 14}},
        {"exiv2-fujifilm-finepix-s2pro.jpg", {18}},
        {"KonicaMinoltaDYNAX5D.exv", {19, 20}},
        {"glider.exv", {24}},
        {"exiv2-nikon-e950.jpg", {25}},
        {"exiv2-nikon-d70.jpg", {26}},
        {"imagemagick.pgf", {26}},
        {"exiv2-olympus-c8080wz.jpg", {28}},
        {"exiv2-panasonic-dmc-fz5.jpg", {46}},
        {"RAW_PENTAX_K30.exv", {48}},
        {"exiv2-sigma-d10.jpg", {49}},
        {"exiv2-sony-dsc-w7.jpg", {50}},
    };
    return files;
}

} // namespace

class MakerNoteFixtures : public ::testing::Test
{
protected:
    CImiLibrary m_library;
};

TEST_F(MakerNoteFixtures, EachMakersTagsReadIntoTheirCatalogueSubgroups)
{
    for (const MakerFile& maker : MakerFiles())
    {
        SCOPED_TRACE(maker.file);
        const std::unique_ptr<Exiv2::Image> image = OpenImage(kImages + maker.file);
        std::set<u32> filled;
        size_t datums = 0, known = 0;
        for (const Exiv2::Exifdatum& datum : image->exifData())
        {
            const u32 subgroup = ExifSubgroupOfGroupName(datum.groupName());
            if (!Exiv2::ExifTags::isMakerGroup(datum.groupName()) || !maker.subgroups.count(subgroup))
                continue;
            ++datums;
            EXPECT_TRUE(IsMakerNoteSubgroup(subgroup)) << datum.key();
            const CTagsRegNodeTag* tag = m_library.FindTagById(MakeTagId(IMI_GROUP_EXIF, subgroup, datum.tag()));
            if (!tag)
                continue;
            ++known;
            filled.insert(subgroup);
            EXPECT_EQ(tag->GetParent()->GetId(), subgroup);
        }
        EXPECT_EQ(filled, maker.subgroups);
        // Exiv2 0.27 knows many tags the catalogue lacks; they stay in the subgroup and are
        // shown through Exiv2's tables.
        std::cout << maker.file << ": " << known << " of " << datums << " maker-note values are catalogue tags\n";
        EXPECT_GE(known, 9u);
    }
}

// The display text of an enumerated value is Exiv2's print of it for most values.
TEST_F(MakerNoteFixtures, DisplayTextsMostlyAgreeWithExiv2)
{
    // 16 today: Canon's "n/a" lens and counted AF points, two wordings, Nikon's shooting mode
    // without bits, Pentax values beyond the lists or packed over several bytes.
    constexpr size_t kAllowedDisagreements = 18;
    size_t compared = 0;
    std::vector<std::string> disagreements;
    for (const MakerFile& maker : MakerFiles())
    {
        const std::unique_ptr<Exiv2::Image> image = OpenImage(kImages + maker.file);
        for (const Exiv2::Exifdatum& datum : image->exifData())
        {
            const u32 subgroup = ExifSubgroupOfGroupName(datum.groupName());
            if (!IsMakerNoteSubgroup(subgroup))
                continue;
            const u32 tagId = MakeTagId(IMI_GROUP_EXIF, subgroup, datum.tag());
            const CTagsRegNodeTag* tag = m_library.FindTagById(tagId);
            if (!tag || !tag->IsA(&CTagsRegNodeEnum::ClassInfo))
                continue;
            CString text;
            m_library.ValueToText(text, tagId, ReadValue(datum, tagId));
            const std::string printed = datum.print(&image->exifData());
            ++compared;
            if (!Agree(text.Str(), printed))
                disagreements.push_back(std::string(maker.file) + " " + datum.key() + " [" + datum.toString() +
                                        "]: \"" + text.Str() + "\", Exiv2 \"" + printed + "\"");
        }
    }
    for (const std::string& line : disagreements)
        std::cout << line << "\n";
    std::cout << disagreements.size() << " of " << compared << " enumerated values disagree\n";
    EXPECT_GE(compared, 100u);
    EXPECT_LE(disagreements.size(), kAllowedDisagreements);
}

// Out-of-range, mistyped and empty values show "<undefined>" or their plain text.
TEST_F(MakerNoteFixtures, UnexpectedValuesShowUndefinedOrPlainText)
{
    struct Case
    {
        u32 tagId;
        u16 type;
        std::vector<BYTE> raw;
        i32 count;
        const char* text;
    };
    const Case kCases[] = {
        {0x020D0001, IMI_TYPE_USHORT, {9, 0}, 1, "<undefined>"},                  // CanonCS Macro 9
        {0x020D001D, IMI_TYPE_USHORT, {0x08, 0x40}, 1, "<undefined>"},            // FlashDetails 16392
        {0x020D001D, IMI_TYPE_USHORT, {0x00, 0x40}, 1, "External flash"},         // FlashDetails 16384
        {0x020D000D, IMI_TYPE_USHORT, {0xFF, 0xFF}, 1, "Low"},                    // Contrast -1
        {0x0217002F, IMI_TYPE_ULONG, {1, 0, 0, 0}, 1, "Left zone"},               // WideFocusZone 1
        {0x0217002F, IMI_TYPE_ULONG, {2, 0, 0, 0}, 1, "<undefined>"},             // WideFocusZone 2
        {0x02300023, IMI_TYPE_USHORT, {70, 0}, 1, "Lisbon"},                      // Hometown
        {0x02300024, IMI_TYPE_USHORT, {70, 0}, 1, "Lisbon"},                      // Destination
        {0x02300023, IMI_TYPE_USHORT, {71, 0}, 1, "<undefined>"},
        {0x02300034, IMI_TYPE_UNDEFINED, {0, 1, 2, 3}, 4, "Single-frame"},        // DriveMode: first byte
        {0x02300034, IMI_TYPE_UNDEFINED, {9, 1, 2, 3}, 4, "<undefined>"},
        {0x021A0012, IMI_TYPE_UNDEFINED, {0xFE}, 1, "-0.3 EV"},                   // Nikon FlashComp
        {0x020D0016, IMI_TYPE_USHORT, {0xFF, 0xFF}, 1, "<undefined>"},            // LensType 65535
    };
    for (const Case& c : kCases)
    {
        CImiPtr<CImiVar> value = CreateValueOfType(c.type);
        ASSERT_TRUE(value);
        ASSERT_TRUE(value->ReadRaw(c.raw.data(), static_cast<i32>(c.raw.size()), c.count, IMI_LITTLE_ENDIAN));
        CString text;
        m_library.ValueToText(text, c.tagId, value);
        EXPECT_EQ(text, c.text) << std::hex << c.tagId;
    }

    // A value of the tag's class without elements, and a value of another class, show their plain text.
    for (const u16 type : {IMI_TYPE_USHORT, IMI_TYPE_URATIONAL, IMI_TYPE_ASCII})
    {
        CImiPtr<CImiVar> value = CreateValueOfType(type);
        ASSERT_TRUE(value);
        CString plain, text;
        if (!value->ToShortString(plain))
            plain = "<undefined>";
        m_library.ValueToText(text, 0x020D0001, value);
        EXPECT_EQ(text, plain) << type;
    }
    CImiPtr<CImiVar> fraction = CreateValueOfType(IMI_TYPE_URATIONAL);
    ASSERT_TRUE(fraction->FromString("3/2", 0));
    CString plain, text;
    ASSERT_TRUE(fraction->ToShortString(plain));
    m_library.ValueToText(text, 0x020D0001, fraction);
    EXPECT_EQ(text, plain);
}

// Every maker-note value of the hostile files displays without a crash.
TEST_F(MakerNoteFixtures, HostileFilesDisplayWithoutCrashing)
{
    size_t shown = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kBadFiles))
    {
        std::unique_ptr<Exiv2::Image> image;
        try
        {
            image = OpenImage(entry.path().string());
        }
        catch (const std::exception&)
        {
            continue;
        }
        for (const Exiv2::Exifdatum& datum : image->exifData())
        {
            const u32 subgroup = ExifSubgroupOfGroupName(datum.groupName());
            if (!IsMakerNoteSubgroup(subgroup))
                continue;
            const u32 tagId = MakeTagId(IMI_GROUP_EXIF, subgroup, datum.tag());
            CString text;
            m_library.ValueToText(text, tagId, ReadValue(datum, tagId));
            EXPECT_FALSE(text.IsEmpty() && m_library.FindTagById(tagId) &&
                         m_library.FindTagById(tagId)->IsA(&CTagsRegNodeEnum::ClassInfo))
                << entry.path() << " " << datum.key();
            ++shown;
        }
    }
    std::cout << shown << " maker-note values of hostile files shown\n";
}

// Named maker-note tags are described by Exiv2 when the library starts; unnamed ones keep "Unknown".
TEST_F(MakerNoteFixtures, NamedTagsTakeExiv2sDescriptions)
{
    CString text;
    m_library.TagDescription(text, 0x020C00B5);  // CanonMN 0x00b5
    EXPECT_EQ(text, "Unknown");
    m_library.TagDescription(text, 0x02329001);  // SonyMN 0x9001
    EXPECT_EQ(text, "Unknown");

    m_library.TagDescription(text, 0x021A0007);  // Nikon3MN Focus
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_EQ(text.Str(), Exiv2::ExifKey(0x0007, "Nikon3").tagDesc());
    m_library.TagDescription(text, 0x02300023);  // PentaxMN Hometown
    EXPECT_EQ(text.Str(), Exiv2::ExifKey(0x0023, "Pentax").tagDesc());
}
