// One table over every value class: raw bytes read and written back in both
// byte orders, text shown and parsed back, independent copies, and hostile
// input refused with the value unchanged.
#include "ImiVarDateTime.h"
#include "ImiVarGpsCoord.h"
#include "ImiVarInteger.h"
#include "ImiVarRational.h"
#include "ImiVarText.h"
#include "ImiVarXmp.h"
#include "ScopedDateLocale.h"

#include <exiv2/value.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Decides how much of the text round trip a row goes through. Exact also compares raw bytes,
// SameValue stops at the text and Compare, and None skips the text tests. The UNICODE and JIS
// comment rows use None as well.
enum class TextBack
{
    Exact,      // the parsed text gives the same raw bytes
    SameValue,  // the same value in another form (a reduced fraction): same text, Compare 0
    None,       // no text parse (file times, XMP lists)
};

// The rows are filled by position, so a new member belongs at the end with a default, as
// rawWritten has; elsewhere it would shift the rows. Values are given as functions, so each check
// works on a newly made object and a mutation cannot leak into another test.
struct ValueCase
{
    // Also becomes part of the test's name after other characters are replaced by underscores, so
    // names must remain distinct after that.
    const char* name;
    // A value of the class as a file gives it: its raw little-endian bytes and count.
    CImiPtr<CImiVar> (*make)();
    // Empty means that the class has no raw form at all. The raw tests branch on this, and make()
    // must then return a value that is already filled.
    Bytes little;
    Bytes big;  // the same value in big-endian order (empty: the class has no multi-byte elements)
    // Counts elements and not bytes: the Short row has 6 bytes and count 3, the Rational row 16
    // bytes and count 2. For text classes the two are the same.
    i32 count;
    TextBack textBack;
    // A value to parse text into, as the factory gives it for the tag.
    CImiPtr<CImiVar> (*fresh)();
    // A change that makes the value differ.
    void (*mutate)(CImiVar& value);
    // Texts the class must refuse, leaving the value unchanged.
    std::vector<CString> hostile;
    // False for a class that reads raw bytes but writes none (XMP text).
    bool rawWritten = true;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

// A template without arguments, so each instance has the plain function type that make and fresh
// expect.
template <class T>
CImiPtr<CImiVar> Empty()
{
    CImiPtr<T> value;
    value.CreateInstance();
    return value;
}

// The count is a template parameter and not an argument, since the table stores pointers to
// functions that take none. The elements start as 0.
template <class T, i32 N>
CImiPtr<CImiVar> WithCount()
{
    return CImiPtr<CImiVar>(new T(N, 0));
}

// The length comes from the string and not from a terminator, so zero bytes inside survive.
// Callers with such bytes must pass the length themselves, as in the 13 bytes of the ASCII
// comment: an 8-byte prefix and "Hello".
Bytes Str(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// The zero is appended as a character, because a literal containing one would end there when
// turned into a CString.
CString WithNul(const char* before, const char* after)
{
    CString text(before);
    text += '\0';
    text += after;
    return text;
}

// Used by the mutate functions. A parse that fails is reported here, which explains the later
// complaint that a value did not change.
void ParseInto(CImiVar& v, const char* text)
{
    EXPECT_TRUE(v.FromString(text, 0)) << text;
}

// Hostile texts every number or date class refuses.
std::vector<CString> CommonHostile(std::vector<CString> more)
{
    // Covers blank text, separators without numbers, bytes that are not valid UTF-8 and embedded
    // zeros. In the last one a parser that stopped at the zero would read a valid 1, so refusing
    // it proves that the full length is examined.
    std::vector<CString> texts{"", " ", "\t\n", ",,,", "abc", "\xff\xfe\x80", "\xc3", WithNul("", "1"),
                               WithNul("1", " 2")};
    texts.insert(texts.end(), more.begin(), more.end());
    return texts;
}

const std::vector<CString> kUnsignedHostile{"-1", "99999999999999999999999", "-0x5"};

std::vector<ValueCase> Cases()
{
    // Marks a row without a value to parse into. Such a row must use TextBack::None, because the
    // text check calls fresh without testing it, while the hostile text test does look for null.
    CImiPtr<CImiVar> (*noFresh)() = nullptr;
    // Raw bytes sit at the edges of each type: the second SLong is -2147483648, and the second
    // SByte and third SByte are 127 and -128. The GPS row holds 48/1, 51/1 and 2430/100 (0x097E is
    // 2430), so 24.3 in its last part; the decimal row holds 4850/100, so 48.5 in its first.
    // Single-byte and text classes leave the big-endian bytes empty. Hostile numbers mostly lie
    // just past a limit, such as 65536 for Short or 32768 for SShort.
    return {
        {"Byte", Empty<CImiVarByte>, {0x00, 0x10, 0xAB, 0xFF}, {}, 4, TextBack::Exact, Empty<CImiVarByte>,
         [](CImiVar& v) { v.SetULong(0x42, 0); }, CommonHostile({"-1", "100", "FFFFFFFFFFFFFFFFFFFF", "g"})},
        {"Short", Empty<CImiVarShort>, {0x01, 0x00, 0xFF, 0xFF, 0x34, 0x12}, {0x00, 0x01, 0xFF, 0xFF, 0x12, 0x34}, 3,
         TextBack::Exact, Empty<CImiVarShort>, [](CImiVar& v) { v.SetULong(7, 0); },
         CommonHostile({"-1", "65536", "99999999999999999999"})},
        {"Long", Empty<CImiVarLong>, {0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF},
         {0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}, 2, TextBack::Exact, Empty<CImiVarLong>,
         [](CImiVar& v) { v.SetULong(7, 0); }, CommonHostile({"-1", "4294967296", "99999999999999999999"})},
        {"SLong", Empty<CImiVarSLong>, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80},
         {0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00}, 2, TextBack::Exact, Empty<CImiVarSLong>,
         [](CImiVar& v) { v.SetULong(7, 0); }, CommonHostile({"2147483648", "-2147483649", "--1"})},
        {"SByte", Empty<CImiVarSByte>, {0x00, 0x7F, 0x80, 0xFE}, {}, 4, TextBack::Exact, Empty<CImiVarSByte>,
         [](CImiVar& v) { v.SetULong(7, 0); }, CommonHostile({"128", "-129", "0x100", "--1"})},
        {"SShort", Empty<CImiVarSShort>, {0x00, 0x00, 0xFE, 0xFF, 0x00, 0x80, 0xFF, 0x7F},
         {0x00, 0x00, 0xFF, 0xFE, 0x80, 0x00, 0x7F, 0xFF}, 4, TextBack::Exact, Empty<CImiVarSShort>,
         [](CImiVar& v) { v.SetULong(7, 0); }, CommonHostile({"32768", "-32769", "65534", "--1"})},
        {"Undefined", Empty<CImiVarUndefined>, {0x30, 0x32, 0x33, 0x30}, {}, 4, TextBack::Exact,
         WithCount<CImiVarUndefined, 4>, [](CImiVar& v) { v.SetULong(1, 0); }, CommonHostile({"-1", "100"})},
        {"Rational", Empty<CImiVarRational>, {1, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0},
         {0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2}, 2, TextBack::Exact, Empty<CImiVarRational>,
         [](CImiVar& v) { ParseInto(v, "9/9"); }, CommonHostile({"3", "-1/2", "1/-2", "4294967296/1", "<infinite>"})},
        {"Rational unreduced", Empty<CImiVarRational>, {4, 0, 0, 0, 8, 0, 0, 0}, {0, 0, 0, 4, 0, 0, 0, 8}, 1,
         TextBack::SameValue, Empty<CImiVarRational>, [](CImiVar& v) { ParseInto(v, "9/9"); }, {}},
        {"SRational", Empty<CImiVarSRational>, {0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 0, 0x80, 1, 0, 0, 0},
         {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 3, 0x80, 0, 0, 0, 0, 0, 0, 1}, 2, TextBack::Exact, Empty<CImiVarSRational>,
         [](CImiVar& v) { ParseInto(v, "9/9"); }, CommonHostile({"3", "2147483648/1", "1/2147483648"})},
        {"GpsCoord", Empty<CImiVarExifGpsCoord>,
         {48, 0, 0, 0, 1, 0, 0, 0, 51, 0, 0, 0, 1, 0, 0, 0, 0x7E, 0x09, 0, 0, 100, 0, 0, 0},
         {0, 0, 0, 48, 0, 0, 0, 1, 0, 0, 0, 51, 0, 0, 0, 1, 0, 0, 0x09, 0x7E, 0, 0, 0, 100}, 3, TextBack::SameValue,
         Empty<CImiVarExifGpsCoord>, [](CImiVar& v) { ParseInto(v, "1 2 3"); },
         CommonHostile({"-48", "48 -1", "181", "48 61", "10 20 60.5", "nan", "inf", "1e30", "48 1e400"})},
        {"GpsCoord decimal", Empty<CImiVarExifGpsCoord>,
         {0xF2, 0x12, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
         {0, 0, 0x12, 0xF2, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}, 3, TextBack::SameValue,
         Empty<CImiVarExifGpsCoord>, [](CImiVar& v) { ParseInto(v, "1 2 3"); }, {}},
        {"Ascii", Empty<CImiVarAscii>, Str("Canon EOS 5D"), {}, 12, TextBack::Exact, Empty<CImiVarAscii>,
         [](CImiVar& v) { ParseInto(v, "other"); }, {"", WithNul("a", "b")}},
        {"Ascii cp1252", Empty<CImiVarAscii>, Str("caf\xe9"), {}, 4, TextBack::Exact, Empty<CImiVarAscii>,
         [](CImiVar& v) { ParseInto(v, "other"); }, {}},
        {"ExifComment ASCII", Empty<CImiVarExifComment>, Str(std::string("ASCII\0\0\0Hello", 13)), {}, 13,
         TextBack::Exact, Empty<CImiVarExifComment>, [](CImiVar& v) { ParseInto(v, "other"); },
         {"", WithNul("a", "b")}},
        {"ExifComment UNICODE", Empty<CImiVarExifComment>, Str(std::string("UNICODE\0H\0\xe9\0", 12)), {}, 12,
         TextBack::None, Empty<CImiVarExifComment>, [](CImiVar& v) { ParseInto(v, "other"); }, {}},
        {"ExifComment JIS", Empty<CImiVarExifComment>, Str(std::string("JIS\0\0\0\0\0\x1b\x24\x42", 11)), {}, 11,
         TextBack::None, Empty<CImiVarExifComment>, [](CImiVar& v) { ParseInto(v, "other"); }, {}},
        {"ExifDateTime", Empty<CImiVarExifDateTime>, Str("2010:09:07 14:03:05"), {}, 19, TextBack::Exact,
         Empty<CImiVarExifDateTime>, [](CImiVar& v) { ParseInto(v, "2001-02-03 04:05:06"); },
         CommonHostile({"-07.09.2010", "32.01.2010", "07.09.2010 25:00:00", "+ x", "+ -1 / 00:00:00", "07.09.2010 x",
                        "99999999999.1.1"})},
        {"IptcDate", Empty<CImiVarIptcDate>, Str("20100907"), {}, 8, TextBack::Exact, Empty<CImiVarIptcDate>,
         [](CImiVar& v) { ParseInto(v, "2001-02-03"); },
         CommonHostile({"-07.09.2010", "32.01.2010", "14:03:05", "07.09.99999"})},
        {"IptcTime", Empty<CImiVarIptcTime>, Str("143005+0200"), {}, 11, TextBack::Exact, Empty<CImiVarIptcTime>,
         [](CImiVar& v) { ParseInto(v, "01:02:03 - 04:00"); },
         CommonHostile({"-14:30:05", "25:00:00", "14:30:05 + 24:00", "14:30:05 + 99999999999:00", "07.09.2010"})},
        {"XmpText", Empty<CImiVarXmpText>, Str("dc:rights text"), {}, 14, TextBack::SameValue, Empty<CImiVarXmpText>,
         [](CImiVar& v) { ParseInto(v, "other"); }, {"", WithNul("a", "b")}, false},
        {"SysDateTime", []() { return CImiPtr<CImiVar>(new CImiVarSysDateTime(COleDateTime(2010, 9, 7, 1, 2, 3))); },
         {}, {}, 0, TextBack::None, noFresh,
         [](CImiVar& v) { static_cast<CImiVarSysDateTime&>(v).SetDateTime(COleDateTime(2001, 1, 1, 0, 0, 0)); },
         CommonHostile({"07.09.2010 14:03:05"})},
    };
}

// Makes a new value and fills it from the given bytes. A refused read is recorded as a failure,
// yet the value is still returned.
CImiPtr<CImiVar> Read(const ValueCase& c, const Bytes& raw, i32 byteOrder)
{
    CImiPtr<CImiVar> v = c.make();
    // A row without raw bytes keeps what make() put into the value, as with the system date.
    if (!raw.empty())
    {
        EXPECT_TRUE(v->ReadRaw(raw.data(), static_cast<i32>(raw.size()), c.count, byteOrder));
    }
    return v;
}

CImiPtr<CImiVar> Sample(const ValueCase& c)
{
    return Read(c, c.little, IMI_LITTLE_ENDIAN);
}

// The buffer has exactly the size that GetRawSize reports, so a wrong size shows up as a refused
// write or as a difference in length.
Bytes RawOf(const CImiVar& v, i32 byteOrder)
{
    Bytes out(static_cast<size_t>(v.GetRawSize()));
    EXPECT_TRUE(v.WriteRaw(out.data(), static_cast<i32>(out.size()), byteOrder));
    return out;
}

CString TextOf(const CImiVar& v)
{
    CString text;
    EXPECT_TRUE(v.ToString(text, 0));
    return text;
}

// What a value is, for before-and-after checks: its text and, where it has one, its raw form.
std::string Snapshot(const CImiVar& v)
{
    // Stays in place when ToString fails, so values without text can still be compared.
    CString text("(no text)");
    v.ToString(text, 0);
    std::string shot = text.Str();
    // One spare byte keeps the buffer from being empty, so WriteRaw gets a real pointer even when
    // the raw size is 0. The byte is zero in each snapshot and does not disturb the comparison.
    Bytes raw(static_cast<size_t>(v.GetRawSize()) + 1);
    if (v.WriteRaw(raw.data(), static_cast<i32>(raw.size()), 1))
        shot += "|" + std::string(raw.begin(), raw.end());
    // The element count is included so that a change in count is noticed even if text and bytes
    // agree.
    return shot + "|" + std::to_string(v.GetCount());
}

// Googletest builds a new fixture for each test, so each one starts with the day-first date
// locale. Hostile dates such as 32.01.2010 are written for that order.
class ValueRoundTrip : public ::testing::TestWithParam<ValueCase>
{
protected:
    ScopedDateLocale m_locale{DayFirstLocale()};
};

} // namespace

TEST_P(ValueRoundTrip, RawReadThenWrittenIsByteExactInBothOrders)
{
    const ValueCase& c = GetParam();
    // Without a raw form both calls must fail, even with a buffer that is large enough.
    if (c.little.empty())
    {
        BYTE buffer[16] = {};
        CImiPtr<CImiVar> v = c.make();
        EXPECT_FALSE(v->ReadRaw(buffer, 16, 1, 1));
        EXPECT_FALSE(v->WriteRaw(buffer, 16, 1));
        return;
    }
    // Where the row gives no big-endian bytes, the little-endian ones have to serve for both
    // orders.
    const Bytes& big = c.big.empty() ? c.little : c.big;
    CImiPtr<CImiVar> fromBig = Read(c, big, IMI_BIG_ENDIAN);
    // Both orders hold the same value.
    EXPECT_EQ(Snapshot(*fromBig), Snapshot(*Sample(c)));
    // Such a class reports a raw size of 0, and writing into zero bytes succeeds without touching
    // the buffer. The marker 0x55 would reveal a stray write.
    if (!c.rawWritten)
    {
        BYTE untouched[1] = {0x55};
        EXPECT_EQ(Sample(c)->GetRawSize(), 0);
        EXPECT_TRUE(Sample(c)->WriteRaw(untouched, 0, 1));
        EXPECT_EQ(untouched[0], 0x55);
        return;
    }
    EXPECT_EQ(RawOf(*Sample(c), IMI_LITTLE_ENDIAN), c.little);
    EXPECT_EQ(RawOf(*fromBig, IMI_BIG_ENDIAN), big);
    // Read in one order and written in the other. Code that ignored the byte order both ways would
    // pass the same-order check above but fail this one.
    EXPECT_EQ(RawOf(*fromBig, IMI_LITTLE_ENDIAN), c.little);
}

namespace {

// Shows the sample, parses the text into a fresh value and checks it is the same value.
void ExpectTextReadsBack(const ValueCase& c)
{
    // The text is made and parsed under whatever date locale is active at the call, so callers set
    // the locale first.
    CImiPtr<CImiVar> v = Sample(c);
    const CString text = TextOf(*v);
    CImiPtr<CImiVar> back = c.fresh();
    ASSERT_TRUE(back->FromString(text, 0)) << text.GetString();
    EXPECT_EQ(TextOf(*back), text);
    // Compared from both sides, because a Compare that answers 1 for a mismatch does so in either
    // direction.
    EXPECT_EQ(back->Compare(*v), 0);
    EXPECT_EQ(v->Compare(*back), 0);
    // Skipped for reduced forms: 4/8 is shown as 1/2 and parsed as 1/2, the same value in
    // different bytes.
    if (c.textBack == TextBack::Exact)
    {
        EXPECT_EQ(RawOf(*back, IMI_LITTLE_ENDIAN), c.little);
    }
}

} // namespace

TEST_P(ValueRoundTrip, TextShownThenParsedGivesTheSameValue)
{
    if (GetParam().textBack != TextBack::None)
        ExpectTextReadsBack(GetParam());
}

TEST_P(ValueRoundTrip, TextRoundTripsInBothInjectedLocales)
{
    if (GetParam().textBack == TextBack::None)
        return;
    // The list holds functions and not locales, so each locale is created inside the loop and gone
    // before the next one starts.
    for (CUserDateLocale (*make)() : {DayFirstLocale, MonthFirstLocale})
    {
        // Sits on top of the fixture's locale for one pass. A failed ASSERT in the helper leaves
        // just the helper, so the second locale is still tried.
        ScopedDateLocale locale(make());
        SCOPED_TRACE(GetUserDateLocale().GetDatePattern());
        ExpectTextReadsBack(GetParam());
    }
}

TEST_P(ValueRoundTrip, CloneGivesAnIndependentCopyOfTheSameClass)
{
    const ValueCase& c = GetParam();
    CImiPtr<CImiVar> v = Sample(c);
    const std::string before = Snapshot(*v);
    CImiPtr<CImiVar> clone = v->Clone();
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.Get(), v.Get());
    // The returned pointer is the sole owner: a higher count would mean a leaked or shared
    // reference.
    EXPECT_EQ(clone->GetRefCount(), 1u);
    EXPECT_EQ(clone->GetClassId(), v->GetClassId());
    EXPECT_EQ(Snapshot(*clone), before);
    // The clone must really change first. Otherwise the last check, that the original stayed the
    // same, would prove nothing.
    c.mutate(*clone);
    EXPECT_NE(Snapshot(*clone), before);
    EXPECT_EQ(Snapshot(*v), before);
}

TEST_P(ValueRoundTrip, CopyToFillsATargetOfTheSameClassInPlace)
{
    const ValueCase& c = GetParam();
    CImiPtr<CImiVar> v = Sample(c);
    const std::string before = Snapshot(*v);
    CImiPtr<CImiVar> target = c.make();
    // A second pointer to the same object. If CopyTo swapped in a new object, this one would still
    // show the old contents.
    CImiPtr<CImiVar> otherHolder = target;
    v->CopyTo(target);
    EXPECT_EQ(target.Get(), otherHolder.Get());
    EXPECT_EQ(Snapshot(*otherHolder), before);
    c.mutate(*target);
    EXPECT_EQ(Snapshot(*v), before);
    // Null and other classes receive a clone.
    CImiPtr<CImiVar> none;
    v->CopyTo(none);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->GetClassId(), v->GetClassId());
    EXPECT_EQ(Snapshot(*none), before);
    // Picks a class that differs from the source: Short for a Long and Long for the rest. The
    // casts give both branches one pointer type.
    CImiPtr<CImiVar> other(v->IsA(&CImiVarLong::ClassInfo) ? static_cast<CImiVar*>(new CImiVarShort(1, 1))
                                                           : static_cast<CImiVar*>(new CImiVarLong(1, 1)));
    v->CopyTo(other);
    EXPECT_EQ(other->GetClassId(), v->GetClassId());
}

TEST_P(ValueRoundTrip, HostileTextIsRefusedAndTheValueKept)
{
    const ValueCase& c = GetParam();
    // Byte and Undefined refuse "100" because their text is hexadecimal and 0x100 is 256. SShort
    // refuses "65534" although those bits would mean -2: the number itself has to fit.
    for (const CString& text : c.hostile)
    {
        // PrintToString escapes control and zero bytes, so that the failing text stays readable in
        // the output.
        SCOPED_TRACE(testing::PrintToString(text.Str()));
        // Made anew for each text, so one wrongly accepted text does not spoil the checks for the
        // next.
        CImiPtr<CImiVar> v = Sample(c);
        const std::string before = Snapshot(*v);
        EXPECT_FALSE(v->FromString(text, 0));
        EXPECT_EQ(Snapshot(*v), before);
        // A value as the factory makes it for a tag with a minimum count fails the same way.
        if (c.fresh)
        {
            CImiPtr<CImiVar> fresh = c.fresh();
            const std::string freshBefore = Snapshot(*fresh);
            EXPECT_FALSE(fresh->FromString(text, 0));
            EXPECT_EQ(Snapshot(*fresh), freshBefore);
        }
    }
}

TEST_P(ValueRoundTrip, RawBuffersOfWrongSizeAreRefusedAndTheValueKept)
{
    const ValueCase& c = GetParam();
    if (c.little.empty())
        return;
    CImiPtr<CImiVar> v = Sample(c);
    const std::string before = Snapshot(*v);
    const Bytes& raw = c.little;
    // The null pointer comes with a correct size and count, so the pointer alone has to cause the
    // refusal. The next two calls likewise change just the size.
    EXPECT_FALSE(v->ReadRaw(nullptr, static_cast<i32>(raw.size()), c.count, 1));
    EXPECT_FALSE(v->ReadRaw(raw.data(), static_cast<i32>(raw.size()) - 1, c.count, 1));
    EXPECT_FALSE(v->ReadRaw(raw.data(), -1, c.count, 1));
    EXPECT_EQ(Snapshot(*v), before);
    // A raw size of 0 would make the subtraction below wrap around to a huge vector size.
    if (v->GetRawSize() > 0)
    {
        Bytes small(static_cast<size_t>(v->GetRawSize()) - 1);
        EXPECT_FALSE(v->WriteRaw(small.data(), static_cast<i32>(small.size()), 1));
        EXPECT_FALSE(v->WriteRaw(nullptr, v->GetRawSize(), 1));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryValueClass, ValueRoundTrip, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ValueCase>& param) {
                             // Googletest accepts letters, digits and underscores in these names,
                             // so "Rational unreduced" becomes "Rational_unreduced". The cast
                             // matters because isalnum is undefined for negative char values.
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The XMP list reads an Exiv2 value rather than bytes, so it has its own round trip.
TEST(ValueRoundTripXmpArray, ReadsAnExiv2ListAndCopiesIndependently)
{
    // Each read on an XMP bag appends an item, so the bag holds "Bob" and then "Al".
    Exiv2::Value::AutoPtr bag = Exiv2::Value::create(Exiv2::xmpBag);
    bag->read("Bob");
    bag->read("Al");
    CImiVarXmpArray v;
    // The pointer leads to the Exiv2 value object itself and not to a byte buffer, and is cast
    // just to fit the common signature. The bag still owns the object.
    ASSERT_TRUE(v.ReadRaw(reinterpret_cast<const BYTE*>(bag.get()), 6, 2, 1));
    EXPECT_EQ(TextOf(v), "Bob; Al");
    CImiPtr<CImiVar> clone = v.Clone();
    // The clone gets a new first item, and the original's text must not follow.
    static_cast<CImiVarXmpArray*>(clone.Get())->SetItem("Carol", 0);
    EXPECT_EQ(TextOf(v), "Bob; Al");
    CImiPtr<CImiVarXmpArray> target;
    target.CreateInstance();
    // CopyTo takes a reference to a base-class pointer, which the typed pointer cannot bind to.
    // Both share one object, so the equal addresses below show that it was filled in place.
    CImiPtr<CImiVar> holder(target);
    v.CopyTo(holder);
    EXPECT_EQ(holder.Get(), target.Get());
    EXPECT_EQ(TextOf(*target), "Bob; Al");
}
