/*
 * Checks the EXIF display formatters and text parsers in two ways: as plain functions, and through
 * the registry tags bound to them. Except for the null-value test, each test walks a constant
 * table of inputs, in which a null expected text stands for a refusal. MakeValue turns a row's
 * numbers into a value by way of little-endian bytes, and RawNumbers turns a parsed value back
 * into comparable text the same way. The direct tests need no registry; those on
 * ExifFormatterBindings take it from the catalogue fixture.
 */
#include "CatalogueFixture.h"

#include "ExifFormatters.h"
#include "ImiVar.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// MakeValue uses this to halve the element count and RawNumbers to place the slash, so a further
// fraction type has to be added here for both.
bool IsFraction(u16 type)
{
    return type == IMI_TYPE_URATIONAL || type == IMI_TYPE_SRATIONAL;
}

// Bytes per number of the raw form: a fraction is two numbers.
size_t NumberWidth(u16 type)
{
    // The default covers both fraction types, whose two numbers take 4 bytes each, so {1, 125}
    // becomes 8 bytes. It also takes in types not listed, so a row with another 1- or 2-byte type
    // needs a case here first.
    switch (type)
    {
    case IMI_TYPE_BYTE:
    case IMI_TYPE_ASCII:
    case IMI_TYPE_UNDEFINED:
        return 1;
    case IMI_TYPE_USHORT:
        return 2;
    default:
        return 4;
    }
}

// A value of the type's class read from its raw little-endian form: one number
// per element, a numerator and a denominator per fraction.
CImiPtr<CImiVar> MakeValue(u16 type, std::initializer_list<int64_t> numbers)
{
    std::vector<BYTE> raw;
    for (int64_t n : numbers)
    {
        // The cast keeps the low 32 bits, so a negative number turns into its two's complement
        // form: -2 becomes 0xFFFFFFFE, which a signed type reads back as -2. With int64_t one list
        // type can hold both -2 and 4294967295.
        const auto bits = static_cast<uint32_t>(n);
        for (size_t b = 0; b < NumberWidth(type); ++b)
            raw.push_back(static_cast<BYTE>(bits >> (8 * b)));
    }
    const bool isFraction = IsFraction(type);
    // An empty list returns the new value without a read, which gives the rows named "empty" a
    // value that exists but was given no elements.
    if (raw.empty())
        return CreateValueOfType(CImiType(type));
    // ReadRaw is passed elements, not numbers: {14, 1, 30, 1, 5, 1} is 24 bytes but 3 fractions.
    // The division drops an odd number at the end, so a fraction row has to list complete pairs.
    const auto count = static_cast<i32>(isFraction ? numbers.size() / 2 : numbers.size());
    CImiPtr<CImiVar> value = CreateValueOfType(CImiType(type));
    if (!value || !value->ReadRaw(raw.data(), static_cast<i32>(raw.size()), count, IMI_LITTLE_ENDIAN))
        return nullptr;
    return value;
}

// Falls back to a fixed marker when there is no value or ToString reports failure, so a
// before-and-after comparison works even for values without a text.
std::string Text(const CImiPtr<CImiVar>& value)
{
    CString text;
    if (!value || !value->ToString(text, 0))
        return "<no text>";
    return text.Str();
}

// Writes the value out as bytes and regroups them into decimal numbers, so a test can check the
// exact numerators and denominators. The value must not be null. Numbers are shown unsigned, and a
// value with no raw bytes gives an empty string.
std::string RawNumbers(const CImiPtr<CImiVar>& value)
{
    std::vector<BYTE> raw(static_cast<size_t>(value->GetRawSize()));
    if (!raw.empty() && !value->WriteRaw(raw.data(), static_cast<i32>(raw.size()), IMI_LITTLE_ENDIAN))
        return "<no raw>";
    std::string text;
    const bool isFraction = IsFraction(value->GetType().GetCode());
    const size_t width = NumberWidth(value->GetType().GetCode());
    for (size_t at = 0; at < raw.size(); at += width)
    {
        uint32_t n = 0;
        for (size_t b = 0; b < width; ++b)
            n |= static_cast<uint32_t>(raw[at + b]) << (8 * b);
        // at / width is the number's position, so in a fraction the odd positions are denominators
        // and get a slash. For 14, 1, 30, 1 the separators are a slash, a blank and a slash. The
        // first number finds text empty and gets none.
        if (!text.empty())
            text += isFraction && (at / width) % 2 == 1 ? "/" : " ";
        text += std::to_string(n);
    }
    return text;
}

// One formatter call with its input and outcome. The initializer_list does not own its numbers:
// their arrays last as long as the table because the rows are aggregate-initialised in place. A
// constructor taking the list would leave it pointing at arrays that are gone.
struct DisplayCase
{
    const char* name;
    TagToDisplayFn format;
    u16 type;
    std::initializer_list<int64_t> numbers;
    const char* expected; // null: the formatter refuses the value
};

// Several rows sit on a rounding edge. ShutterSpeed is a base-2 exponent: 7 gives 1/2^7 = 1/128 s.
// For 0.5, 2^0.5 = 1.41 would round to 1/1, so 0.7 s is expected; 0.6 gives 1.52 and rounds to
// 1/2. Aperture 5 is 2^(5/2) = 5.66, shown as f/5.7. Rounding a time stamp to tenths has to carry,
// so 59.96 s ends as 14:31:00.0. Two rows expect 4294967296 for 4294967295, which is the nearest
// single-precision value.
const DisplayCase kDisplayCases[] = {
    {"ExposureTime 1/125", FormatExposureTime, IMI_TYPE_URATIONAL, {1, 125}, "1/125 sec"},
    {"ExposureTime 10/1250", FormatExposureTime, IMI_TYPE_URATIONAL, {10, 1250}, "1/125 sec"},
    {"ExposureTime 1/4 is below the threshold", FormatExposureTime, IMI_TYPE_URATIONAL, {1, 4}, "1/4 sec"},
    {"ExposureTime 1/60", FormatExposureTime, IMI_TYPE_URATIONAL, {1, 60}, "1/60 sec"},
    {"ExposureTime 3/10", FormatExposureTime, IMI_TYPE_URATIONAL, {3, 10}, "0.30 sec"},
    {"ExposureTime 1/3", FormatExposureTime, IMI_TYPE_URATIONAL, {1, 3}, "0.33 sec"},
    {"ExposureTime 1/1", FormatExposureTime, IMI_TYPE_URATIONAL, {1, 1}, "1.00 sec"},
    {"ExposureTime 2/1", FormatExposureTime, IMI_TYPE_URATIONAL, {2, 1}, "2.00 sec"},
    {"ExposureTime 0/1", FormatExposureTime, IMI_TYPE_URATIONAL, {0, 1}, "0.00 sec"},
    {"ExposureTime 0/0", FormatExposureTime, IMI_TYPE_URATIONAL, {0, 0}, "0.00 sec"},
    {"ExposureTime 0/5", FormatExposureTime, IMI_TYPE_URATIONAL, {0, 5}, "0.00 sec"},
    {"ExposureTime shortest", FormatExposureTime, IMI_TYPE_URATIONAL, {1, 4294967295}, "1/4294967296 sec"},
    {"ExposureTime uses the first element", FormatExposureTime, IMI_TYPE_URATIONAL, {1, 8, 5, 1}, "1/8 sec"},
    {"ExposureTime infinite", FormatExposureTime, IMI_TYPE_URATIONAL, {1, 0}, nullptr},
    {"ExposureTime empty", FormatExposureTime, IMI_TYPE_URATIONAL, {}, nullptr},
    {"ExposureTime signed", FormatExposureTime, IMI_TYPE_SRATIONAL, {1, 125}, nullptr},
    {"FNumber 28/10", FormatFNumber, IMI_TYPE_URATIONAL, {28, 10}, "f/2.8"},
    {"FNumber 56/10", FormatFNumber, IMI_TYPE_URATIONAL, {56, 10}, "f/5.6"},
    {"FNumber signed", FormatFNumber, IMI_TYPE_SRATIONAL, {28, 10}, nullptr},
    {"FNumber infinite", FormatFNumber, IMI_TYPE_URATIONAL, {28, 0}, nullptr},
    {"ExifVersion 0220", FormatVersionText, IMI_TYPE_UNDEFINED, {0x30, 0x32, 0x32, 0x30}, "0220"},
    {"ExifVersion ends at a zero", FormatVersionText, IMI_TYPE_UNDEFINED, {0x30, 0x32, 0x00, 0x31}, "02"},
    {"ExifVersion empty", FormatVersionText, IMI_TYPE_UNDEFINED, {}, nullptr},
    {"ExifVersion as bytes", FormatVersionText, IMI_TYPE_BYTE, {0x30, 0x32, 0x32, 0x30}, nullptr},
    {"GpsVersionId 2.2.0.0", FormatGpsVersionId, IMI_TYPE_BYTE, {2, 2, 0, 0}, "2.2.0.0"},
    {"GpsVersionId 255", FormatGpsVersionId, IMI_TYPE_BYTE, {255, 0, 1, 10}, "255.0.1.10"},
    {"GpsVersionId three", FormatGpsVersionId, IMI_TYPE_BYTE, {2, 2, 0}, nullptr},
    {"GpsVersionId five", FormatGpsVersionId, IMI_TYPE_BYTE, {2, 2, 0, 0, 0}, nullptr},
    {"GpsVersionId undefined", FormatGpsVersionId, IMI_TYPE_UNDEFINED, {2, 2, 0, 0}, nullptr},
    {"Components YCbCr", FormatComponentsConfiguration, IMI_TYPE_UNDEFINED, {1, 2, 3, 0}, "YCbCr"},
    {"Components RGB", FormatComponentsConfiguration, IMI_TYPE_UNDEFINED, {4, 5, 6, 0}, "RGB"},
    {"Components unknown code", FormatComponentsConfiguration, IMI_TYPE_UNDEFINED, {7}, "?"},
    {"Components none", FormatComponentsConfiguration, IMI_TYPE_UNDEFINED, {0, 0, 0, 0}, ""},
    {"Components as bytes", FormatComponentsConfiguration, IMI_TYPE_BYTE, {1, 2, 3, 0}, nullptr},
    {"ShutterSpeed 7", FormatShutterSpeed, IMI_TYPE_SRATIONAL, {7, 1}, "1/128 s"},
    {"ShutterSpeed 0", FormatShutterSpeed, IMI_TYPE_SRATIONAL, {0, 1}, "1.0 s"},
    {"ShutterSpeed -1", FormatShutterSpeed, IMI_TYPE_SRATIONAL, {-1, 1}, "2.0 s"},
    {"ShutterSpeed -3", FormatShutterSpeed, IMI_TYPE_SRATIONAL, {-3, 1}, "8.0 s"},
    {"ShutterSpeed Tv 0.5 is 0.7 s, not 1/1 s", FormatShutterSpeed, IMI_TYPE_SRATIONAL, {1, 2}, "0.7 s"},
    {"ShutterSpeed Tv 0.6 rounds to 1/2", FormatShutterSpeed, IMI_TYPE_SRATIONAL, {6, 10}, "1/2 s"},
    {"ShutterSpeed infinite", FormatShutterSpeed, IMI_TYPE_SRATIONAL, {1, 0}, nullptr},
    {"ShutterSpeed far too long", FormatShutterSpeed, IMI_TYPE_SRATIONAL, {-2147483647 - 1, 1}, nullptr},
    {"ShutterSpeed unsigned", FormatShutterSpeed, IMI_TYPE_URATIONAL, {7, 1}, nullptr},
    {"Aperture 4", FormatApexAperture, IMI_TYPE_URATIONAL, {4, 1}, "f/4.0"},
    {"Aperture 0", FormatApexAperture, IMI_TYPE_URATIONAL, {0, 1}, "f/1.0"},
    {"Aperture 5", FormatApexAperture, IMI_TYPE_URATIONAL, {5, 1}, "f/5.7"},
    {"Aperture huge", FormatApexAperture, IMI_TYPE_URATIONAL, {4294967295, 1}, nullptr},
    {"ExposureBias -2/3", FormatExposureBias, IMI_TYPE_SRATIONAL, {-2, 3}, "-0.7 EV"},
    {"ExposureBias -1/3", FormatExposureBias, IMI_TYPE_SRATIONAL, {-1, 3}, "-0.3 EV"},
    {"ExposureBias 1/3", FormatExposureBias, IMI_TYPE_SRATIONAL, {1, 3}, "0.3 EV"},
    {"ExposureBias 4/3", FormatExposureBias, IMI_TYPE_SRATIONAL, {4, 3}, "1.3 EV"},
    {"ExposureBias 0/1", FormatExposureBias, IMI_TYPE_SRATIONAL, {0, 1}, "0.0 EV"},
    {"ExposureBias -1/30 shows no minus zero", FormatExposureBias, IMI_TYPE_SRATIONAL, {-1, 30}, "0.0 EV"},
    {"ExposureBias unsigned", FormatExposureBias, IMI_TYPE_URATIONAL, {1, 3}, nullptr},
    {"FocalLength 35/1", FormatFocalLength, IMI_TYPE_URATIONAL, {35, 1}, "35.00 mm"},
    {"FocalLength 183/10", FormatFocalLength, IMI_TYPE_URATIONAL, {183, 10}, "18.30 mm"},
    {"FocalLength infinite", FormatFocalLength, IMI_TYPE_URATIONAL, {35, 0}, nullptr},
    {"Altitude 12345/100", FormatGpsAltitude, IMI_TYPE_URATIONAL, {12345, 100}, "123.45 m"},
    {"Altitude 0/1", FormatGpsAltitude, IMI_TYPE_URATIONAL, {0, 1}, "0.00 m"},
    {"Altitude signed", FormatGpsAltitude, IMI_TYPE_SRATIONAL, {12345, 100}, nullptr},
    {"TimeStamp 14:30:05", FormatGpsTimeStamp, IMI_TYPE_URATIONAL, {14, 1, 30, 1, 5, 1}, "14:30:05"},
    {"TimeStamp tenths", FormatGpsTimeStamp, IMI_TYPE_URATIONAL, {14, 1, 30, 1, 55, 10}, "14:30:05.5"},
    {"TimeStamp carries minutes", FormatGpsTimeStamp, IMI_TYPE_URATIONAL, {0, 1, 90, 1, 0, 1}, "01:30:00"},
    {"TimeStamp past a day", FormatGpsTimeStamp, IMI_TYPE_URATIONAL, {25, 1, 0, 1, 0, 1}, "25:00:00"},
    {"TimeStamp hundredths", FormatGpsTimeStamp, IMI_TYPE_URATIONAL, {7, 1, 5, 1, 325, 100}, "07:05:03.3"},
    {"TimeStamp 59.96 s is not 60.0 s", FormatGpsTimeStamp, IMI_TYPE_URATIONAL, {14, 1, 30, 1, 5996, 100},
     "14:31:00.0"},
    {"TimeStamp 23:59:59.99 carries into the hour", FormatGpsTimeStamp, IMI_TYPE_URATIONAL,
     {23, 1, 59, 1, 5999, 100}, "24:00:00.0"},
    {"TimeStamp two elements", FormatGpsTimeStamp, IMI_TYPE_URATIONAL, {14, 1, 30, 1}, nullptr},
    {"TimeStamp four elements", FormatGpsTimeStamp, IMI_TYPE_URATIONAL, {14, 1, 30, 1, 5, 1, 0, 1}, nullptr},
    {"TimeStamp infinite", FormatGpsTimeStamp, IMI_TYPE_URATIONAL, {14, 0, 30, 1, 5, 1}, nullptr},
    {"TimeStamp largest", FormatGpsTimeStamp, IMI_TYPE_URATIONAL, {4294967295, 1, 0, 1, 0, 1},
     "4294967296:00:00"},
};

// One parser call on a new value of the given type. Rows with a type the parser does not take,
// such as SRATIONAL for an altitude, check that it refuses by type although the text itself is
// fine.
struct ParseCase
{
    const char* name;
    TagFromTextFn parse;
    u16 type;
    const char* text;
    const char* expected; // the raw numbers afterwards; null: refused
};

// Version numbers are character codes: "0230" gives 48 50 51 48. An altitude is stored in
// hundredths, so 123.456 becomes 12345.6 and rounds to 12346/100, while 0.005 is half a unit and
// goes down to 0/100. A time stamp keeps hours and minutes over 1 and seconds over 100, so 5.25 s
// is 525/100. Empty tokens are skipped, which makes "12::30:15" three tokens, but a fourth token,
// left-over characters or an hour beyond 32 bits refuse the whole text.
const ParseCase kParseCases[] = {
    {"Version 0230", ParseVersionText, IMI_TYPE_UNDEFINED, "0230", "48 50 51 48"},
    {"Version too short", ParseVersionText, IMI_TYPE_UNDEFINED, "230", nullptr},
    {"Version too long", ParseVersionText, IMI_TYPE_UNDEFINED, "02300", nullptr},
    {"Version empty", ParseVersionText, IMI_TYPE_UNDEFINED, "", nullptr},
    {"Version into bytes", ParseVersionText, IMI_TYPE_BYTE, "0230", nullptr},
    {"Altitude half a hundredth rounds down", ParseGpsAltitude, IMI_TYPE_URATIONAL, "0.005", "0/100"},
    {"Altitude 0.006", ParseGpsAltitude, IMI_TYPE_URATIONAL, "0.006", "1/100"},
    {"Altitude 123.456", ParseGpsAltitude, IMI_TYPE_URATIONAL, "123.456", "12346/100"},
    {"Altitude with blanks and a unit", ParseGpsAltitude, IMI_TYPE_URATIONAL, "  12 m", "1200/100"},
    {"Altitude no number", ParseGpsAltitude, IMI_TYPE_URATIONAL, "high", nullptr},
    {"Altitude empty", ParseGpsAltitude, IMI_TYPE_URATIONAL, "", nullptr},
    {"Altitude negative", ParseGpsAltitude, IMI_TYPE_URATIONAL, "-5", nullptr},
    {"Altitude infinite", ParseGpsAltitude, IMI_TYPE_URATIONAL, "inf", nullptr},
    {"Altitude not a number", ParseGpsAltitude, IMI_TYPE_URATIONAL, "nan", nullptr},
    {"Altitude beyond hundredths", ParseGpsAltitude, IMI_TYPE_URATIONAL, "1e300", nullptr},
    {"Altitude signed value", ParseGpsAltitude, IMI_TYPE_SRATIONAL, "12", nullptr},
    {"TimeStamp hundredths of seconds", ParseGpsTimeStamp, IMI_TYPE_URATIONAL, "14:30:05.25",
     "14/1 30/1 525/100"},
    {"TimeStamp short numbers", ParseGpsTimeStamp, IMI_TYPE_URATIONAL, "7:5:3", "7/1 5/1 300/100"},
    {"TimeStamp doubled colons", ParseGpsTimeStamp, IMI_TYPE_URATIONAL, "12::30:15", "12/1 30/1 1500/100"},
    {"TimeStamp fourth token refused", ParseGpsTimeStamp, IMI_TYPE_URATIONAL, "14:30:05:99", nullptr},
    {"TimeStamp partial token refused", ParseGpsTimeStamp, IMI_TYPE_URATIONAL, "14:30:05x", nullptr},
    {"Altitude other unit refused", ParseGpsAltitude, IMI_TYPE_URATIONAL, "12 ft", nullptr},
    {"Altitude fraction refused", ParseGpsAltitude, IMI_TYPE_URATIONAL, "12345/100", nullptr},
    {"TimeStamp two tokens", ParseGpsTimeStamp, IMI_TYPE_URATIONAL, "14:30", nullptr},
    {"TimeStamp not numbers", ParseGpsTimeStamp, IMI_TYPE_URATIONAL, "a:b:c", nullptr},
    {"TimeStamp empty", ParseGpsTimeStamp, IMI_TYPE_URATIONAL, "", nullptr},
    {"TimeStamp fractional hour refused", ParseGpsTimeStamp, IMI_TYPE_URATIONAL, "14.5:00:00", nullptr},
    {"TimeStamp fractional minute refused", ParseGpsTimeStamp, IMI_TYPE_URATIONAL, "14:30.5:00", nullptr},
    {"TimeStamp negative refused", ParseGpsTimeStamp, IMI_TYPE_URATIONAL, "-1:00:00", nullptr},
    {"TimeStamp huge hour refused", ParseGpsTimeStamp, IMI_TYPE_URATIONAL, "99999999999:00:00", nullptr},
    {"TimeStamp signed value", ParseGpsTimeStamp, IMI_TYPE_SRATIONAL, "14:30:05", nullptr},
};

} // namespace

TEST(ExifFormatters, DisplayTheirValues)
{
    for (const DisplayCase& c : kDisplayCases)
    {
        SCOPED_TRACE(c.name);
        CImiPtr<CImiVar> value = MakeValue(c.type, c.numbers);
        // A null value would make the formatter refuse, so without this check a row that expects a
        // refusal could pass for the wrong reason.
        ASSERT_NE(value, nullptr);
        const std::string before = Text(value);
        // Starts with text so that the formatter has to assign its result. "Components none"
        // succeeds with an empty string, and would pass on an untouched empty CString.
        CString out("unchanged");
        const int ok = c.format(value, out);
        EXPECT_EQ(ok != 0, c.expected != nullptr);
        if (c.expected)
        {
            EXPECT_EQ(out, c.expected);
        }
        EXPECT_EQ(Text(value), before) << "a formatter leaves its value alone";
    }
}

// Compares the stored numbers and not a text, so a wrong denominator shows even when the quotient
// is right: 5/1 and 500/100 are the same number of seconds, but only the second is expected.
TEST(ExifFormatters, ParseTheirTexts)
{
    for (const ParseCase& c : kParseCases)
    {
        SCOPED_TRACE(c.name);
        // What the tag node hands in: a new value of the tag's class.
        CImiPtr<CImiVar> value = CreateValueOfType(CImiType(c.type));
        ASSERT_NE(value, nullptr);
        const int ok = c.parse(value, CString(c.text));
        EXPECT_EQ(ok != 0, c.expected != nullptr);
        if (c.expected)
        {
            EXPECT_EQ(RawNumbers(value), c.expected);
        }
    }
}

TEST(ExifFormatters, RefuseANullValue)
{
    // The formatters in the list share this string, so one check after the loop shows that none of
    // them wrote to it.
    CString out("unchanged");
    for (TagToDisplayFn format : {FormatExposureTime, FormatFNumber, FormatVersionText, FormatGpsVersionId,
                                  FormatComponentsConfiguration, FormatShutterSpeed, FormatApexAperture,
                                  FormatExposureBias, FormatFocalLength, FormatGpsAltitude, FormatGpsTimeStamp})
        EXPECT_EQ(format(nullptr, out), 0);
    EXPECT_EQ(out, "unchanged");
    for (TagFromTextFn parse : {ParseVersionText, ParseGpsAltitude, ParseGpsTimeStamp})
    {
        // The text below has the three-token form that the time stamp parser takes, so its refusal
        // comes from the null value.
        CImiPtr<CImiVar> none;
        EXPECT_EQ(parse(none, CString("12:00:00")), 0);
    }
}

// Follows a text through parse, format and parse again, and requires both parsed values to hold
// the same raw numbers. The input need not be in shown form: "7:5:3" is shown as "07:05:03", yet
// both parse to 7/1 5/1 300/100.
TEST(ExifFormatters, ParsedTextsFormatBackTheSame)
{
    struct RoundTrip
    {
        TagFromTextFn parse;
        TagToDisplayFn format;
        u16 type;
        const char* text;
        const char* shown;
    };
    const RoundTrip kRoundTrips[] = {
        {ParseVersionText, FormatVersionText, IMI_TYPE_UNDEFINED, "0230", "0230"},
        {ParseVersionText, FormatVersionText, IMI_TYPE_UNDEFINED, "0100", "0100"},
        {ParseVersionText, FormatVersionText, IMI_TYPE_UNDEFINED, "a1B~", "a1B~"},
        {ParseGpsTimeStamp, FormatGpsTimeStamp, IMI_TYPE_URATIONAL, "07:05:03", "07:05:03"},
        {ParseGpsTimeStamp, FormatGpsTimeStamp, IMI_TYPE_URATIONAL, "23:59:59", "23:59:59"},
        {ParseGpsTimeStamp, FormatGpsTimeStamp, IMI_TYPE_URATIONAL, "00:00:00", "00:00:00"},
        {ParseGpsTimeStamp, FormatGpsTimeStamp, IMI_TYPE_URATIONAL, "12:34:56.5", "12:34:56.5"},
        {ParseGpsTimeStamp, FormatGpsTimeStamp, IMI_TYPE_URATIONAL, "7:5:3", "07:05:03"},
        {ParseGpsAltitude, FormatGpsAltitude, IMI_TYPE_URATIONAL, "123.45", "123.45 m"},
        {ParseGpsAltitude, FormatGpsAltitude, IMI_TYPE_URATIONAL, "0.01", "0.01 m"},
        {ParseGpsAltitude, FormatGpsAltitude, IMI_TYPE_URATIONAL, "8848", "8848.00 m"},
    };
    for (const RoundTrip& trip : kRoundTrips)
    {
        SCOPED_TRACE(trip.text);
        CImiPtr<CImiVar> value = CreateValueOfType(CImiType(trip.type));
        ASSERT_NE(trip.parse(value, CString(trip.text)), 0);
        CString shown;
        ASSERT_NE(trip.format(value, shown), 0);
        EXPECT_EQ(shown, trip.shown);
        // What is shown parses to the same value again.
        CImiPtr<CImiVar> again = CreateValueOfType(CImiType(trip.type));
        // Cuts the unit off at the first blank: "123.45 m" becomes "123.45". Without a blank, find
        // returns npos and substr takes the whole string, so versions and time stamps pass through
        // unchanged.
        const std::string shownNumber = std::string(shown.Str()).substr(0, shown.Str().find(' '));
        ASSERT_NE(trip.parse(again, CString(shownNumber.c_str())), 0);
        EXPECT_EQ(RawNumbers(again), RawNumbers(value));
    }
}

namespace {

using ExifFormatterBindings = CatalogueTest;

// One tag with the two texts it gives for a value, display from ToDisplay and text from ToText.
// They agree where the formatter also serves as the to-text form, as with 123.45 m for the
// altitude. Elsewhere they differ: an FNumber of 28/10 displays as f/2.8, but its text is the
// reduced fraction 14/5.
struct BindingCase
{
    const char* path;
    u16 type;
    std::initializer_list<int64_t> numbers;
    const char* display;
    const char* text;
};

// Each of the fourteen tags shows its value through its formatter; the to-text form is the
// formatter's where the tag has one, else the value's own.
const BindingCase kBindings[] = {
    {"/Exif/Photo/ExposureTime", IMI_TYPE_URATIONAL, {1, 125}, "1/125 sec", "1/125"},
    {"/Exif/Photo/FNumber", IMI_TYPE_URATIONAL, {28, 10}, "f/2.8", "14/5"},
    {"/Exif/Photo/ExifVersion", IMI_TYPE_UNDEFINED, {0x30, 0x32, 0x32, 0x30}, "0220", "0220"},
    {"/Exif/Photo/ComponentsConfiguration", IMI_TYPE_UNDEFINED, {1, 2, 3, 0}, "YCbCr", " 1  2  3  0"},
    {"/Exif/Photo/ShutterSpeed", IMI_TYPE_SRATIONAL, {7, 1}, "1/128 s", "7/1"},
    {"/Exif/Photo/Aperture", IMI_TYPE_URATIONAL, {4, 1}, "f/4.0", "4/1"},
    {"/Exif/Photo/ExposureBias", IMI_TYPE_SRATIONAL, {-2, 3}, "-0.7 EV", "-2/3"},
    {"/Exif/Photo/MaxAperture", IMI_TYPE_URATIONAL, {5, 1}, "f/5.7", "5/1"},
    {"/Exif/Photo/FocalLength", IMI_TYPE_URATIONAL, {35, 1}, "35.00 mm", "35/1"},
    {"/Exif/Photo/FlashpixVersion", IMI_TYPE_UNDEFINED, {0x30, 0x31, 0x30, 0x30}, "0100", "0100"},
    {"/Exif/Iop/InteroperabilityVersion", IMI_TYPE_UNDEFINED, {0x30, 0x31, 0x30, 0x30}, "0100", "0100"},
    {"/Exif/Gps/VersionID", IMI_TYPE_BYTE, {2, 2, 0, 0}, "2.2.0.0", "2.2.0.0"},
    {"/Exif/Gps/Altitude", IMI_TYPE_URATIONAL, {12345, 100}, "123.45 m", "123.45 m"},
    {"/Exif/Gps/TimeStamp", IMI_TYPE_URATIONAL, {14, 1, 30, 1, 5, 1}, "14:30:05", "14:30:05"},
};

} // namespace

// A formatter bound to the wrong tag, or missing from one, shows up here while the direct tests
// still pass.
TEST_F(ExifFormatterBindings, TheFourteenTagsShowThroughTheirFormatters)
{
    for (const BindingCase& c : kBindings)
    {
        SCOPED_TRACE(c.path);
        CTagsRegNodeTag* tag = Registry().FindTagByPath(c.path);
        ASSERT_NE(tag, nullptr);
        CImiPtr<CImiVar> value = MakeValue(c.type, c.numbers);
        ASSERT_NE(value, nullptr);
        CString display;
        EXPECT_NE(tag->ToDisplay(value, display), 0);
        EXPECT_EQ(display, c.display);
        CString text;
        EXPECT_NE(tag->ToText(value, text), 0);
        EXPECT_EQ(text, c.text);
    }
}

// ParseText starts from a null pointer here, so the tag has to supply the value that its parser
// fills. The rows repeat some of the direct cases to show that the parser is bound and that its
// refusal reaches the caller.
TEST_F(ExifFormatterBindings, TagsParseThroughTheirParsers)
{
    struct TagParse
    {
        const char* path;
        const char* text;
        const char* expected; // raw numbers; null: refused
    };
    constexpr TagParse kParses[] = {
        {"/Exif/Photo/ExifVersion", "0230", "48 50 51 48"},
        {"/Exif/Photo/ExifVersion", "230", nullptr},
        {"/Exif/Iop/InteroperabilityVersion", "0100", "48 49 48 48"},
        {"/Exif/Gps/Altitude", "123.456", "12346/100"},
        {"/Exif/Gps/TimeStamp", "7:5:3", "7/1 5/1 300/100"},
        {"/Exif/Gps/TimeStamp", "14:30", nullptr},
    };
    for (const TagParse& c : kParses)
    {
        // Two of the paths occur twice, so the text is needed to tell the rows apart.
        SCOPED_TRACE(std::string(c.path) + " " + c.text);
        CTagsRegNodeTag* tag = Registry().FindTagByPath(c.path);
        ASSERT_NE(tag, nullptr);
        CImiPtr<CImiVar> value;
        const int ok = tag->ParseText(value, CString(c.text));
        EXPECT_EQ(ok != 0, c.expected != nullptr);
        if (c.expected)
        {
            EXPECT_EQ(RawNumbers(value), c.expected);
        }
    }
}

// The rows fail in two ways. Four carry a type that the tag's formatter refuses, such as a signed
// 28/10 for FNumber, which would show as f/2.8 if it were unsigned. The other two have the right
// type but too few elements: three bytes for VersionID and one fraction for TimeStamp.
TEST_F(ExifFormatterBindings, AValueOfTheWrongClassShowsUndefinedAndNeverCrashes)
{
    // What the tag node gives back on failure; the library then shows "<undefined>".
    const struct
    {
        const char* path;
        u16 type;
        std::initializer_list<int64_t> numbers;
    } kWrongValues[] = {
        {"/Exif/Photo/FNumber", IMI_TYPE_SRATIONAL, {28, 10}},
        {"/Exif/Photo/ExposureTime", IMI_TYPE_USHORT, {125}},
        {"/Exif/Photo/ExifVersion", IMI_TYPE_ASCII, {0x30}},
        {"/Exif/Gps/VersionID", IMI_TYPE_BYTE, {2, 2, 0}},
        {"/Exif/Gps/TimeStamp", IMI_TYPE_URATIONAL, {14, 1}},
        {"/Exif/Photo/ShutterSpeed", IMI_TYPE_URATIONAL, {7, 1}},
    };
    for (const auto& c : kWrongValues)
    {
        SCOPED_TRACE(c.path);
        CTagsRegNodeTag* tag = Registry().FindTagByPath(c.path);
        CImiPtr<CImiVar> value = MakeValue(c.type, c.numbers);
        ASSERT_NE(value, nullptr);
        CString display("unchanged");
        EXPECT_EQ(tag->ToDisplay(value, display), 0);
    }
}
