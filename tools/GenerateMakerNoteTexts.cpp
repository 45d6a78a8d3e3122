// Writes the long value-text lists of the maker-note catalogue (lens, camera-model,
// scene-mode and city names, ISO speeds) as ValueText arrays, from the print
// functions of the Exiv2 library it is linked with:
//
//     generate_makernote_texts <output.h> <output.cpp>
//
// Each list probes Exiv2's print function of the same tag over a value range and
// keeps every value that prints as a name. A few rows are fixed here and hold over
// what Exiv2 prints. The output is committed; rerun this only to refresh it. The
// Canon lens list probes focal lengths and apertures and takes about ten minutes.
#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace {

struct ValueRange
{
    uint32_t first;
    uint32_t last;
};

// A row whose text is fixed, whatever Exiv2 prints for its value.
struct FixedRow
{
    uint32_t value;
    const char* text;
};

struct LongList
{
    const char* array;     // the generated array
    const char* group;     // Exiv2's group name
    uint16_t tag;
    Exiv2::TypeId probeType;
    int packedBytes;       // 0: the value is one element; n: packed big-endian into n elements
    std::vector<ValueRange> ranges;
    std::vector<FixedRow> firstRows;  // registered first, in this order
    std::vector<FixedRow> lastRows;   // registered last, in this order
    bool hexValues;        // write the values in hexadecimal
    bool probeLensFocalLengths;  // values that print as their own number name several lenses
};

struct Entry
{
    uint32_t value;
    std::string text;
};

const std::vector<LongList>& Lists()
{
    static const std::vector<LongList> lists = {
        {"kCanonModelIdTexts", "Canon", 0x0010, Exiv2::unsignedLong, 0,
         {{0x01010000, 0x4007D778}, {0x80000001, 0x80000236}},
         {{0x01010000, "PowerShot A30"}, {0x01040000, "PowerShot S300 / Digital IXUS 300 / IXY Digital 300"}},
         {{0x80000236, "EOS Digital Rebel XTi / 400D / Kiss Digital X"}}, true, false},
        {"kCanonEasyModeTexts", "CanonCs", 0x000B, Exiv2::unsignedShort, 0, {{0, 28}},
         {{0, "Full auto"}, {1, "Manual"}}, {{28, "Still image"}}, false, false},
        {"kCanonLensTypeTexts", "CanonCs", 0x0016, Exiv2::unsignedShort, 0, {{1, 247}},
         {{1, "Canon EF 50mm f/1.8"}, {2, "Canon EF 28mm f/2.8"}}, {{247, "Canon EF 14mm f/2.8L II USM"}}, false,
         true},
        {"kFujifilmPictureModeTexts", "Fujifilm", 0x1031, Exiv2::unsignedShort, 0, {{0, 768}},
         {{0, "Auto"}, {1, "Portrait"}}, {{768, "Manual"}}, false, false},
        {"kMinoltaLensIdTexts", "Minolta", 0x010C, Exiv2::unsignedLong, 0, {{0, 45741}},
         {{0, "AF28-85mm F3.5-4.5"}, {1, "AF80-200mm F2.8G"}}, {{45741, "AF200mm F2.8G x2 | TOKINA 300mm F2.8 x2"}},
         false, false},
        {"kOlympusSceneModeTexts", "OlympusCs", 0x0509, Exiv2::unsignedShort, 0, {{0, 50}},
         {{0, "Standard"}, {6, "Auto"}}, {{50, "Shooting Guide"}}, false, false},
        {"kPanasonicShootingModeTexts", "Panasonic", 0x001F, Exiv2::unsignedShort, 0, {{0, 37}},
         {{0, "Off"}, {1, "Normal"}}, {{37, "Intelligent auto"}}, false, false},
        // The model codes do not fit the tag's ushort; Exiv2 prints them from a ulong.
        {"kPentaxModelIdTexts", "Pentax", 0x0005, Exiv2::unsignedLong, 0, {{13, 13}, {76070, 77080}},
         {{13, "Optio 330/430"}, {76070, "Optio 230"}}, {{77080, "Optio M50"}}, false, false},
        {"kPentaxIsoTexts", "Pentax", 0x0014, Exiv2::unsignedShort, 0, {{3, 3200}},
         {{3, "50"}, {4, "64"}}, {{3200, "3200"}}, false, false},
        {"kPentaxCityTexts", "Pentax", 0x0023, Exiv2::unsignedShort, 0, {{0, 70}},
         {{0, "Pago Pago"}, {1, "Honolulu"}}, {{70, "Lisbon"}}, false, false},
        {"kPentaxPictureModeTexts", "Pentax", 0x0033, Exiv2::undefined, 3, {{0, 0x100001}},
         {{0x0, "Program"}, {0x300, "MTF Program"}}, {{0x1, "Program"}}, true, false},
        {"kPentaxLensTypeTexts", "Pentax", 0x003F, Exiv2::unsignedByte, 2, {{0, 2290}},
         {{0x0, "M-42 or No Lens"}, {0x100, "K,M Lens"}}, {{0x8F2, "smc PENTAX-DA* 16-50mm F2.8 ED AL [IF] SDM"}},
         true, false},
    };
    return lists;
}

const Exiv2::TagInfo* FindTagInfo(const char* group, uint16_t tag)
{
    for (const Exiv2::TagInfo* info = Exiv2::ExifTags::tagList(group); info && info->tag_ != 0xFFFF; ++info)
        if (info->tag_ == tag)
            return info;
    return nullptr;
}

// One value of the list's probe type, set to each value in turn.
class ProbeValue
{
public:
    explicit ProbeValue(const LongList& list) : m_list(list), m_value(Exiv2::Value::create(list.probeType).release())
    {
    }

    const Exiv2::Value& Set(uint32_t value)
    {
        if (auto* ulong = dynamic_cast<Exiv2::ULongValue*>(m_value.get()))
            ulong->value_.assign(1, value);
        else if (auto* ushort = dynamic_cast<Exiv2::UShortValue*>(m_value.get()))
            ushort->value_.assign(1, static_cast<uint16_t>(value));
        else
        {
            std::ostringstream text;
            for (int i = m_list.packedBytes - 1; i >= 0; --i)
                text << ((value >> (8 * i)) & 0xFF) << (i ? " " : "");
            m_value->read(text.str());
        }
        return *m_value;
    }

private:
    const LongList& m_list;
    std::unique_ptr<Exiv2::Value> m_value;
};

// A print that names something: not empty, not "(value)", not "Unknown ...". A Canon lens
// value of several lenses prints as its own number (ISO speeds rightly do).
bool IsName(const std::string& printed, const Exiv2::Value& value, bool plainIsShared)
{
    return !printed.empty() && printed[0] != '(' && printed.compare(0, 7, "Unknown") != 0 &&
           !(plainIsShared && printed == value.toString());
}

std::string Print(const Exiv2::TagInfo& info, const Exiv2::Value& value, const Exiv2::ExifData* metadata)
{
    static std::ostringstream out;
    out.str(std::string());
    out.clear();
    info.printFct_(out, value, metadata);
    return out.str();
}

// Exiv2 names one of several lenses of a value only from the focal lengths and the
// largest aperture recorded beside it. Asking with every focal range, then with the
// ranges that lens names show at every aperture, finds each lens it can tell apart.
class LensProbe
{
public:
    explicit LensProbe(const Exiv2::TagInfo& info) : m_info(info)
    {
        m_lens.value_ = {0, 0, 1};  // long end, short end, focal units
        m_metadata["Exif.CanonCs.Lens"] = m_lens;
    }

    // Every lens Exiv2 names for value from the focal lengths alone.
    std::vector<std::string> ByFocalLengths(const Exiv2::Value& value)
    {
        constexpr uint16_t kLongestFocalLength = 1200;
        std::vector<std::string> names;
        for (uint16_t shortEnd = 1; shortEnd <= kLongestFocalLength; ++shortEnd)
            for (uint16_t longEnd = shortEnd; longEnd <= kLongestFocalLength; ++longEnd)
                AddName(names, value, {shortEnd, longEnd}, nullptr);
        return names;
    }

    // More lenses of value, asked with the focal ranges of known names at every aperture.
    void ByApertures(std::vector<std::string>& names, const Exiv2::Value& value,
                     const std::vector<std::string>& knownNames)
    {
        std::vector<FocalRange> ranges;
        for (const std::string& name : knownNames)
            AddFocalRange(ranges, name);
        for (size_t tried = 0; tried < ranges.size(); ++tried)
            for (uint16_t aperture = 0; aperture <= 0xFF; ++aperture)
            {
                const size_t before = names.size();
                AddName(names, value, ranges[tried], &aperture);
                for (size_t i = before; i < names.size(); ++i)
                    AddFocalRange(ranges, names[i]);
            }
    }

private:
    struct FocalRange
    {
        uint16_t shortEnd;
        uint16_t longEnd;
        bool operator==(const FocalRange& other) const
        {
            return shortEnd == other.shortEnd && longEnd == other.longEnd;
        }
    };

    void AddName(std::vector<std::string>& names, const Exiv2::Value& value, FocalRange range,
                 const uint16_t* aperture)
    {
        m_lens.value_[0] = range.longEnd;
        m_lens.value_[1] = range.shortEnd;
        m_metadata["Exif.CanonCs.Lens"].setValue(&m_lens);
        const auto maxAperture = m_metadata.findKey(Exiv2::ExifKey("Exif.CanonCs.MaxAperture"));
        if (maxAperture != m_metadata.end())
            m_metadata.erase(maxAperture);
        if (aperture)
        {
            Exiv2::UShortValue apertureValue;
            apertureValue.value_ = {*aperture};
            m_metadata["Exif.CanonCs.MaxAperture"] = apertureValue;
        }
        const std::string printed = Print(m_info, value, &m_metadata);
        if (IsName(printed, value, true) && std::find(names.begin(), names.end(), printed) == names.end())
            names.push_back(printed);
    }

    // The "18-55mm" or "50mm" of a lens name.
    static void AddFocalRange(std::vector<FocalRange>& ranges, const std::string& name)
    {
        for (size_t mm = name.find("mm"); mm != std::string::npos; mm = name.find("mm", mm + 2))
        {
            size_t begin = mm;
            while (begin > 0 && (std::isdigit(static_cast<unsigned char>(name[begin - 1])) || name[begin - 1] == '-'))
                --begin;
            const std::string text = name.substr(begin, mm - begin);
            const size_t dash = text.find('-');
            if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])))
                continue;
            const int shortEnd = std::atoi(text.c_str());
            const int longEnd = dash == std::string::npos ? shortEnd : std::atoi(text.c_str() + dash + 1);
            if (shortEnd <= 0 || longEnd < shortEnd || longEnd > 0xFFFF)
                continue;
            const FocalRange range{static_cast<uint16_t>(shortEnd), static_cast<uint16_t>(longEnd)};
            if (std::find(ranges.begin(), ranges.end(), range) == ranges.end())
                ranges.push_back(range);
        }
    }

    const Exiv2::TagInfo& m_info;
    Exiv2::ExifData m_metadata;
    Exiv2::UShortValue m_lens;
};

std::vector<Entry> ProbeList(const LongList& list)
{
    const Exiv2::TagInfo* info = FindTagInfo(list.group, list.tag);
    if (!info || !info->printFct_)
    {
        std::cerr << "no print function for " << list.group << " " << list.tag << "\n";
        std::exit(1);
    }
    std::vector<Entry> entries;
    std::vector<uint32_t> sharedValues;  // values that print as their own number: several lenses
    ProbeValue probeValue(list);
    for (const ValueRange& range : list.ranges)
        for (uint64_t v = range.first; v <= range.last; ++v)
        {
            const uint32_t value = static_cast<uint32_t>(v);
            const Exiv2::Value& probe = probeValue.Set(value);
            const std::string printed = Print(*info, probe, nullptr);
            if (IsName(printed, probe, list.probeLensFocalLengths))
                entries.push_back({value, printed});
            else if (list.probeLensFocalLengths && printed == probe.toString())
                sharedValues.push_back(value);
        }
    if (sharedValues.empty())
        return entries;

    LensProbe lensProbe(*info);
    std::vector<std::vector<std::string>> lenses;
    std::vector<std::string> knownNames;
    for (const Entry& entry : entries)
        knownNames.push_back(entry.text);
    for (const uint32_t value : sharedValues)
    {
        lenses.push_back(lensProbe.ByFocalLengths(probeValue.Set(value)));
        knownNames.insert(knownNames.end(), lenses.back().begin(), lenses.back().end());
    }
    for (size_t i = 0; i < sharedValues.size(); ++i)
    {
        lensProbe.ByApertures(lenses[i], probeValue.Set(sharedValues[i]), knownNames);
        for (const std::string& name : lenses[i])
            entries.push_back({sharedValues[i], name});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.value < b.value; });
    return entries;
}

// Fixed rows replace what Exiv2 prints for their values and take their places at the ends.
std::vector<Entry> Arrange(const LongList& list, const std::vector<Entry>& probed)
{
    auto isFixed = [&list](uint32_t value) {
        for (const auto* rows : {&list.firstRows, &list.lastRows})
            for (const FixedRow& row : *rows)
                if (row.value == value)
                    return true;
        return false;
    };
    std::vector<Entry> arranged;
    for (const FixedRow& row : list.firstRows)
        arranged.push_back({row.value, row.text});
    for (const Entry& entry : probed)
        if (!isFixed(entry.value))
            arranged.push_back(entry);
    for (const FixedRow& row : list.lastRows)
        arranged.push_back({row.value, row.text});
    return arranged;
}

std::string CLiteral(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (u < 0x20 || u == 0x7F)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", u);
            out += escaped;
        }
        else
            out += c;
    }
    return out + "\"";
}

std::string ValueLiteral(const LongList& list, uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, list.hexValues ? "0x%X" : "%u", value);
    return text;
}

std::string ListComment(const LongList& list, size_t count)
{
    std::ostringstream out;
    out << "// Exif." << list.group << " tag 0x" << std::hex << list.tag << std::dec << ", " << count << " texts.\n";
    return out.str();
}

void WriteDeclaration(std::ostream& out, const LongList& list, size_t count)
{
    out << "\n" << ListComment(list, count) << "extern const ValueText " << list.array << "[" << count << "];\n";
}

void WriteArray(std::ostream& out, const LongList& list, const std::vector<Entry>& entries)
{
    out << "\n" << ListComment(list, entries.size()) << "const ValueText " << list.array << "[] = {\n";
    for (const Entry& entry : entries)
        out << "    {" << ValueLiteral(list, entry.value) << ", " << CLiteral(entry.text) << "},\n";
    out << "};\n";
}

bool WriteFile(const char* path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file)
        std::cerr << "cannot write " << path << "\n";
    return static_cast<bool>(file);
}

// Exiv2 takes lens names of the user's own from ~/.exiv2 (the home of the passwd entry,
// not $HOME); such names must not end up in the catalogue.
bool HasUserLensNames()
{
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir && access((std::string(user->pw_dir) + "/.exiv2").c_str(), F_OK) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: " << argv[0] << " <output.h> <output.cpp>\n";
        return 2;
    }
    if (HasUserLensNames())
    {
        std::cerr << "move ~/.exiv2 away first: its lens names would replace Exiv2's own\n";
        return 1;
    }
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    std::ostringstream banner;
    banner << "// Generated by tools/GenerateMakerNoteTexts.cpp from the print functions of Exiv2 "
           << Exiv2::version() << ". Do not edit; rerun the generator.\n";
    // The header names each array with its length, so the rows that use one know its size.
    std::ostringstream header;
    header << banner.str() << "#pragma once\n#include \"TagRow.h\"\n";
    std::ostringstream source;
    source << banner.str() << "#include \"MakerNoteLongTexts.h\"\n";
    for (const LongList& list : Lists())
    {
        std::cerr << list.array << "...\n";
        const std::vector<Entry> entries = Arrange(list, ProbeList(list));
        WriteDeclaration(header, list, entries.size());
        WriteArray(source, list, entries);
    }
    return WriteFile(argv[1], header.str()) && WriteFile(argv[2], source.str()) ? 0 : 1;
}
