// The value texts of the standard EXIF tags against Exiv2's printed form of the
// same values, over the sample images.
#include "CatalogueFixture.h"

#include "ImiVar.h"

#include <exiv2/exiv2.hpp>

#include <cctype>
#include <dirent.h>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using ExifValueTextsOnSamples = CatalogueTest;

struct Exiv2GroupRow
{
    const char* exiv2Group;
    u32 subgroup;
};

constexpr Exiv2GroupRow kStandardGroups[] = {
    {"Image", 1}, {"Photo", 2}, {"GPSInfo", 3}, {"Iop", 4}, {"Thumbnail", 5},
};

struct SameMeaningRow
{
    const char* tagName;
    const char* ours;
    const char* exiv2;
};

// Reviewed: the catalogue's wording and Exiv2's say the same.
constexpr SameMeaningRow kSameMeaning[] = {
    {"Orientation", "Horizontal (normal)", "top, left"},
    {"Orientation", "Rotate 90 CW", "right, top"},
    {"FileSource", "DSC", "Digital still camera"},
    {"ExposureProgram", "Normal program", "Auto"},
    {"Flash", "Off", "No, compulsory"},
    {"Flash", "On", "Yes, compulsory"},
    {"Flash", "Auto, Did not fire", "No, auto"},
    {"Flash", "Auto, Fired, Return detected", "Yes, auto, return light detected"},
    {"SpeedRef", "Kilometers per hour", "km/h"},
};

// The samples give 11 real disagreements: LightSource 0 is "Auto" in the catalogue and
// "Unknown" in Exiv2 (10 images), and Flash 80 has no text in the catalogue (1 image).
constexpr size_t kAllowedDisagreements = 12;

// Lower-case letters and digits only, so "No Flash" meets "No flash" and
// "CenterWeightedAverage" meets "Center weighted average".
std::string Letters(const std::string& text)
{
    std::string letters;
    for (char c : text)
    {
        if (std::isalnum(static_cast<unsigned char>(c)))
            letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return letters;
}

bool Agrees(const char* tagName, const std::string& ours, const std::string& exiv2)
{
    const std::string a = Letters(ours);
    const std::string b = Letters(exiv2);
    // One wording may shorten the other: "inches" and "inch", "Auto exposure" and "Auto".
    if (!a.empty() && !b.empty() && (a.compare(0, b.size(), b) == 0 || b.compare(0, a.size(), a) == 0))
        return true;
    for (const SameMeaningRow& row : kSameMeaning)
    {
        if (ours == row.ours && exiv2 == row.exiv2 && std::string(tagName) == row.tagName)
            return true;
    }
    return false;
}

std::vector<std::string> SampleImages()
{
    std::vector<std::string> paths;
    const std::string folder = std::string(VELLUMAR_FIXTURES) + "/images";
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (dirent* entry = readdir(dir))
        {
            if (entry->d_name[0] != '.')
                paths.push_back(folder + "/" + entry->d_name);
        }
        closedir(dir);
    }
    return paths;
}

// The tag's display of the datum's value, handed over as the image reader does:
// a new value of the tag, read from the datum's little-endian bytes.
std::string OurDisplay(CTagsRegNodeTag* tag, u32 id, const Exiv2::Exifdatum& datum)
{
    CImiPtr<CImiVar> value = CreateValue(id);
    if (!value)
        return "<no value>";
    std::vector<Exiv2::byte> raw(datum.size());
    datum.copy(raw.data(), Exiv2::littleEndian);
    if (!value->ReadRaw(raw.data(), static_cast<i32>(raw.size()), static_cast<i32>(datum.count()),
                        IMI_LITTLE_ENDIAN))
        return "<no value>";
    CString text;
    if (!tag->ToDisplay(value, text))
        return "<undefined>";
    return text.Str();
}

} // namespace

TEST_F(ExifValueTextsOnSamples, AgreeWithExiv2ForMostValues)
{
    std::map<std::string, u32> subgroups;
    for (const Exiv2GroupRow& row : kStandardGroups)
        subgroups[row.exiv2Group] = row.subgroup;

    // Exiv2's warnings about damaged samples are no finding of this test.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    size_t compared = 0;
    size_t disagreements = 0;
    for (const std::string& path : SampleImages())
    {
        Exiv2::Image::AutoPtr image;
        try
        {
            image = Exiv2::ImageFactory::open(path);
            image->readMetadata();
        }
        catch (const Exiv2::AnyError&)
        {
            continue;
        }
        const Exiv2::ExifData& exif = image->exifData();
        for (const Exiv2::Exifdatum& datum : exif)
        {
            const auto subgroup = subgroups.find(datum.groupName());
            if (subgroup == subgroups.end() || datum.count() == 0)
                continue;
            const u32 id = MakeTagId(IMI_GROUP_EXIF, subgroup->second, datum.tag());
            CTagsRegNodeTag* tag = Registry().FindTagById(id);
            // Only values stored with the type the catalogue registers.
            if (!AsEnum(tag) || static_cast<u32>(datum.typeId()) != tag->GetType())
                continue;
            const std::string ours = OurDisplay(tag, id, datum);
            const std::string exiv2 = datum.print(&exif);
            ++compared;
            if (Agrees(tag->GetName(), ours, exiv2))
                continue;
            ++disagreements;
            std::cout << path.substr(path.rfind('/') + 1) << " " << datum.key() << " " << datum.toString()
                      << ": \"" << ours << "\", Exiv2 \"" << exiv2 << "\"\n";
        }
    }
    std::cout << compared << " values compared, " << disagreements << " disagree\n";
    EXPECT_GT(compared, 200u) << "the samples hold the usual standard tags";
    EXPECT_LE(disagreements, kAllowedDisagreements);
}
