/*
 * Checks the type codes, the class records and the two ways of creating an empty value. Table rows
 * pair a code, Exiv2 id, class or tag id with what it must give, and SCOPED_TRACE names the row
 * that failed. CreateValueOfType picks a class from the type code alone, while CreateValue needs a
 * tag registry, can pick a more special class and fills in the tag's minimum count. Registry tests
 * run on the ValueRegistryTest fixture; the last test needs that no registry exists. Several
 * outputs start at unlikely values, such as 99, to expose a wrong or missing write.
 */
#include "ImiVar.h"
#include "ImiVarDateTime.h"
#include "ImiVarExiv2.h"
#include "ImiVarGpsCoord.h"
#include "ImiVarInteger.h"
#include "ImiVarRational.h"
#include "ImiVarText.h"
#include "ImiVarXmp.h"
#include "ValueRegistryFixture.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

struct TypeRow
{
    u16 code;
    bool valid;
    u32 size;
    const char* name;
};

// Validity and name are separate matters: code 0 has a name but is not valid, and 15 and 16 are
// not valid type codes although the XMP classes report them. Codes without a name must give an
// empty string, which EXPECT_STREQ tells apart from null.
constexpr TypeRow kTypeRows[] = {
    {0, false, 0, "invalid0"}, {1, true, 1, "byte"},       {2, true, 1, "ascii"},       {3, true, 2, "ushort"},
    {4, true, 4, "ulong"},     {5, true, 8, "urational"},  {6, true, 1, "sbyte"},      {7, true, 1, "undefined"},
    {8, true, 2, "sshort"},    {9, true, 4, "slong"},      {10, true, 8, "srational"},  {11, true, 8, "iptcdate"},
    {12, true, 11, "iptctime"}, {13, true, 8, "sysdatetime"}, {14, false, 0, ""},        {15, false, 0, ""},
    {16, false, 0, ""},
};

} // namespace

TEST(CImiType, TableGivesValiditySizeAndName)
{
    for (const TypeRow& row : kTypeRows)
    {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(IsValidTypeCode(row.code), row.valid);
        EXPECT_EQ(CImiType(row.code).IsValid(), row.valid);
        EXPECT_EQ(GetTypeSize(row.code), row.size);
        EXPECT_STREQ(CImiType(row.code).GetName(), row.name);
    }
    EXPECT_EQ(CImiType().GetCode(), 0);
}

TEST(CImiType, ParseTypeNameMatchesExactlyAndLeavesOutUnchangedOnFailure)
{
    CImiType type;
    ASSERT_TRUE(ParseTypeName("ulong", &type));
    EXPECT_EQ(type.GetCode(), 4);
    ASSERT_TRUE(ParseTypeName("sshort", &type));
    EXPECT_EQ(type.GetCode(), 8);
    // The older names of the signed byte and short codes still read.
    ASSERT_TRUE(ParseTypeName("invalid6", &type));
    EXPECT_EQ(type.GetCode(), 6);
    ASSERT_TRUE(ParseTypeName("invalid8", &type));
    EXPECT_EQ(type.GetCode(), 8);
    for (const char* bad : {"ULong", "xmptext", "", " ulong", "ulong "})
    {
        SCOPED_TRACE(bad);
        // Starts at 9 so that a failed parse that still wrote to the type would be seen. Case and
        // blanks matter in the match, and xmptext is no type name although a class has the code
        // 15.
        CImiType kept(9);
        EXPECT_FALSE(ParseTypeName(bad, &kept));
        EXPECT_EQ(kept.GetCode(), 9);
    }
    EXPECT_FALSE(ParseTypeName(nullptr, &type));
}

TEST(CImiType, Exiv2TypeIdsMatchExiv2Values)
{
    // The numbers Exiv2 0.27 gives its type ids.
    static_assert(Exiv2::unsignedByte == 1 && Exiv2::asciiString == 2 && Exiv2::unsignedShort == 3 &&
                  Exiv2::unsignedLong == 4 && Exiv2::unsignedRational == 5 && Exiv2::signedByte == 6 &&
                  Exiv2::undefined == 7 && Exiv2::signedShort == 8 && Exiv2::signedLong == 9 &&
                  Exiv2::signedRational == 10 && Exiv2::date == 0x10001 && Exiv2::time == 0x10002 &&
                  Exiv2::invalidTypeId == 0x1FFFE);
    // Codes 1 to 10 equal the Exiv2 numbers, but date and time do not fit 16 bits: a plain cast
    // would turn 0x10001 into 1, the byte type. The invalid id converts to 0 with success, even
    // though code 0 is not valid.
    const struct
    {
        Exiv2::TypeId exiv2;
        u16 code;
    } pairs[] = {
        {Exiv2::invalidTypeId, 0}, {Exiv2::unsignedByte, 1},     {Exiv2::asciiString, 2},
        {Exiv2::unsignedShort, 3}, {Exiv2::unsignedLong, 4},     {Exiv2::unsignedRational, 5},
        {Exiv2::signedByte, 6},    {Exiv2::undefined, 7},        {Exiv2::signedShort, 8},
        {Exiv2::signedLong, 9},    {Exiv2::signedRational, 10},  {Exiv2::date, 11},
        {Exiv2::time, 12},
    };
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE(pair.code);
        // Both outputs start at values no row expects, so a conversion that returns true without
        // writing fails here.
        CImiType type(99);
        ASSERT_TRUE(TypeFromExiv2(pair.exiv2, &type));
        EXPECT_EQ(type.GetCode(), pair.code);
        Exiv2::TypeId id = Exiv2::lastTypeId;
        ASSERT_TRUE(TypeToExiv2(pair.code, &id));
        EXPECT_EQ(id, pair.exiv2);
    }
}

TEST(CImiType, Exiv2TypesWithoutACodeAreRefused)
{
    for (Exiv2::TypeId id : {Exiv2::tiffFloat, Exiv2::tiffDouble, Exiv2::tiffIfd, Exiv2::unsignedLongLong,
                             Exiv2::signedLongLong, Exiv2::tiffIfd8, Exiv2::string, Exiv2::comment, Exiv2::xmpText,
                             Exiv2::xmpBag, Exiv2::langAlt})
    {
        SCOPED_TRACE(static_cast<int>(id));
        CImiType type(99);
        EXPECT_FALSE(TypeFromExiv2(id, &type));
        EXPECT_EQ(type.GetCode(), 99);
    }
    // Code 13 is a valid type, yet it has no Exiv2 counterpart, so a valid code does not guarantee
    // a conversion.
    for (u16 code : {13, 14, 15, 16, 100})
    {
        Exiv2::TypeId id = Exiv2::lastTypeId;
        EXPECT_FALSE(TypeToExiv2(code, &id)) << code;
        EXPECT_EQ(id, Exiv2::lastTypeId);
    }
    // The signed short and byte of maker notes map to valid codes with classes of their own.
    for (Exiv2::TypeId id : {Exiv2::signedShort, Exiv2::signedByte})
    {
        CImiType type;
        ASSERT_TRUE(TypeFromExiv2(id, &type));
        EXPECT_EQ(type.GetCode(), static_cast<u16>(id));
        EXPECT_TRUE(type.IsValid());
        EXPECT_TRUE(CreateValueOfType(type));
    }
}

namespace {

struct ClassRow
{
    const char* name;
    const CImiClassInfo* record;
    CImiPtr<CImiVar> (*make)();
    u16 code;
};

// Creates the value through a pointer to its own class and returns it as a pointer to the base. No
// extra reference may remain from that conversion, as the caller expects a count of 1.
template <class T>
CImiPtr<CImiVar> MakeEmpty()
{
    CImiPtr<T> value;
    value.CreateInstance();
    return value;
}

// Codes 2, 5 and 7 appear twice, because a special class shares the type of a general one. The
// names include the namespace, as GetName is expected to return them.
const ClassRow kClassRows[] = {
    {"IMILib::CImiVarByte", &CImiVarByte::ClassInfo, MakeEmpty<CImiVarByte>, 1},
    {"IMILib::CImiVarAscii", &CImiVarAscii::ClassInfo, MakeEmpty<CImiVarAscii>, 2},
    {"IMILib::CImiVarExifDateTime", &CImiVarExifDateTime::ClassInfo, MakeEmpty<CImiVarExifDateTime>, 2},
    {"IMILib::CImiVarShort", &CImiVarShort::ClassInfo, MakeEmpty<CImiVarShort>, 3},
    {"IMILib::CImiVarSByte", &CImiVarSByte::ClassInfo, MakeEmpty<CImiVarSByte>, 6},
    {"IMILib::CImiVarSShort", &CImiVarSShort::ClassInfo, MakeEmpty<CImiVarSShort>, 8},
    {"IMILib::CImiVarLong", &CImiVarLong::ClassInfo, MakeEmpty<CImiVarLong>, 4},
    {"IMILib::CImiVarRational", &CImiVarRational::ClassInfo, MakeEmpty<CImiVarRational>, 5},
    {"IMILib::CImiVarExifGpsCoord", &CImiVarExifGpsCoord::ClassInfo, MakeEmpty<CImiVarExifGpsCoord>, 5},
    {"IMILib::CImiVarUndefined", &CImiVarUndefined::ClassInfo, MakeEmpty<CImiVarUndefined>, 7},
    {"IMILib::CImiVarExifComment", &CImiVarExifComment::ClassInfo, MakeEmpty<CImiVarExifComment>, 7},
    {"IMILib::CImiVarSLong", &CImiVarSLong::ClassInfo, MakeEmpty<CImiVarSLong>, 9},
    {"IMILib::CImiVarSRational", &CImiVarSRational::ClassInfo, MakeEmpty<CImiVarSRational>, 10},
    {"IMILib::CImiVarIptcDate", &CImiVarIptcDate::ClassInfo, MakeEmpty<CImiVarIptcDate>, 11},
    {"IMILib::CImiVarIptcTime", &CImiVarIptcTime::ClassInfo, MakeEmpty<CImiVarIptcTime>, 12},
    {"IMILib::CImiVarSysDateTime", &CImiVarSysDateTime::ClassInfo, MakeEmpty<CImiVarSysDateTime>, 13},
    {"IMILib::CImiVarXmpText", &CImiVarXmpText::ClassInfo, MakeEmpty<CImiVarXmpText>, 15},
    {"IMILib::CImiVarXmpArray", &CImiVarXmpArray::ClassInfo, MakeEmpty<CImiVarXmpArray>, 16},
};

} // namespace

TEST(CImiVarClasses, EveryValueClassHasItsRecordDirectlyUnderCImiVar)
{
    for (const ClassRow& row : kClassRows)
    {
        SCOPED_TRACE(row.name);
        CImiPtr<CImiVar> value = row.make();
        ASSERT_TRUE(value);
        EXPECT_EQ(value->GetRefCount(), 1u);
        EXPECT_EQ(value->GetClassId(), row.record);
        EXPECT_STREQ(row.record->GetName(), row.name);
        // IsA wants the exact class, while IsKindOf also accepts a base. Each class in the table
        // sits directly under CImiVar, so IsKindOf passes for it and for CImiRefCounted further
        // up, but IsA fails.
        EXPECT_EQ(row.record->GetBase(), &CImiVar::ClassInfo);
        EXPECT_TRUE(value->IsKindOf(&CImiVar::ClassInfo));
        EXPECT_TRUE(value->IsKindOf(&CImiRefCounted::ClassInfo));
        EXPECT_FALSE(value->IsA(&CImiVar::ClassInfo));
        EXPECT_EQ(value->GetType().GetCode(), row.code);
    }
}

// The type code cannot replace a class check: an Exif date and a plain ASCII value both report 2
// but are unrelated classes, so a cast has to be decided by IsA.
TEST(CImiVarClasses, ClassesSharingATypeCodeAreNoKindOfEachOther)
{
    CImiVarExifDateTime date;
    EXPECT_FALSE(date.IsA(&CImiVarAscii::ClassInfo));
    EXPECT_FALSE(date.IsKindOf(&CImiVarAscii::ClassInfo));
    CImiVarExifGpsCoord coord;
    EXPECT_FALSE(coord.IsKindOf(&CImiVarRational::ClassInfo));
    CImiVarExifComment comment;
    EXPECT_FALSE(comment.IsKindOf(&CImiVarUndefined::ClassInfo));
    CImiVarXmpText xmp;
    EXPECT_FALSE(xmp.IsKindOf(&CImiVarAscii::ClassInfo));
}

// Where classes share a code, the general one is chosen: 2 gives CImiVarAscii, 5 CImiVarRational
// and 7 CImiVarUndefined. The Exif date, GPS and comment classes cannot be reached from the code
// alone.
TEST(CreateValueOfType, GivesTheFirstClassOfEachCodeEmpty)
{
    const struct
    {
        u16 code;
        const CImiClassInfo* record;
    } rows[] = {
        {1, &CImiVarByte::ClassInfo},       {2, &CImiVarAscii::ClassInfo},        {3, &CImiVarShort::ClassInfo},
        {4, &CImiVarLong::ClassInfo},       {5, &CImiVarRational::ClassInfo},     {6, &CImiVarSByte::ClassInfo},
        {7, &CImiVarUndefined::ClassInfo},  {8, &CImiVarSShort::ClassInfo},       {9, &CImiVarSLong::ClassInfo},      {10, &CImiVarSRational::ClassInfo},   {11, &CImiVarIptcDate::ClassInfo},
        {12, &CImiVarIptcTime::ClassInfo},  {13, &CImiVarSysDateTime::ClassInfo}, {15, &CImiVarXmpText::ClassInfo},
        {16, &CImiVarXmpArray::ClassInfo},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.code);
        CImiPtr<CImiVar> value = CreateValueOfType(CImiType(row.code));
        ASSERT_TRUE(value);
        EXPECT_TRUE(value->IsA(row.record));
        EXPECT_EQ(value->GetRefCount(), 1u);
    }
    // Codes without a class give a null pointer, so callers must test the result before using it.
    for (u16 code : {0, 14, 17, 0xFFFF})
        EXPECT_FALSE(CreateValueOfType(CImiType(code))) << code;
    EXPECT_EQ(CreateValueOfType(CImiType(4))->GetCount(), 0);
}

TEST_F(ValueRegistryTest, CreateValueGivesTheSpecialClassesByTagId)
{
    using namespace value_tags;
    // The tag id decides what the type code cannot: latitude and altitude both give values of type
    // 5, but only latitude gets the GPS class. In the same way kUserComment and kMakerNote part
    // within type 7.
    const struct
    {
        u32 id;
        const CImiClassInfo* record;
    } rows[] = {
        {kDateTime, &CImiVarExifDateTime::ClassInfo},    {kDateTimeOriginal, &CImiVarExifDateTime::ClassInfo},
        {kDateTimeDigitized, &CImiVarExifDateTime::ClassInfo}, {kLatitude, &CImiVarExifGpsCoord::ClassInfo},
        {kLongitude, &CImiVarExifGpsCoord::ClassInfo},   {kDestLatitude, &CImiVarExifGpsCoord::ClassInfo},
        {kDestLongitude, &CImiVarExifGpsCoord::ClassInfo}, {kUserComment, &CImiVarExifComment::ClassInfo},
        {kMake, &CImiVarAscii::ClassInfo},               {kAltitude, &CImiVarRational::ClassInfo},
        {kMakerNote, &CImiVarUndefined::ClassInfo},      {kOrientation, &CImiVarShort::ClassInfo},
        {kImageWidth, &CImiVarLong::ClassInfo},          {kSLongTag, &CImiVarSLong::ClassInfo},
        {kShutterSpeed, &CImiVarSRational::ClassInfo},   {kVersionId, &CImiVarByte::ClassInfo},
        {kDateCreated, &CImiVarIptcDate::ClassInfo},     {kTimeCreated, &CImiVarIptcTime::ClassInfo},
        {kFileDate, &CImiVarSysDateTime::ClassInfo},     {kXmpText, &CImiVarXmpText::ClassInfo},
        {kXmpList, &CImiVarXmpArray::ClassInfo},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << std::hex << row.id);
        CImiPtr<CImiVar> value = CreateValue(row.id);
        ASSERT_TRUE(value);
        EXPECT_TRUE(value->IsA(row.record));
        EXPECT_EQ(value->GetRefCount(), 1u);
    }
}

TEST_F(ValueRegistryTest, CreateValueFillsTheMinimumCount)
{
    using namespace value_tags;
    CImiPtr<CImiVar> version = CreateValue(kVersionId);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->GetCount(), 4);
    u32 element = 99;
    EXPECT_TRUE(version->GetULong(&element, 3));
    EXPECT_EQ(element, 0u);

    CImiPtr<CImiVar> timeStamp = CreateValue(kTimeStamp);
    ASSERT_TRUE(timeStamp && timeStamp->IsA(&CImiVarRational::ClassInfo));
    CString text;
    // Three elements fill the minimum, and each starts as 0/1, so the denominator is never 0 in a
    // filled value.
    ASSERT_TRUE(timeStamp->ToString(text, 0));
    EXPECT_EQ(text, "0/1 0/1 0/1");

    CImiPtr<CImiVar> dateStamp = CreateValue(kDateStamp);
    ASSERT_TRUE(dateStamp);
    // The 11 NULs count as length, which makes the value valid while its text is empty. An empty
    // text is therefore no sign of an invalid value.
    EXPECT_EQ(dateStamp->GetCount(), 11);
    EXPECT_TRUE(dateStamp->IsValid());
    EXPECT_STREQ(static_cast<CImiVarAscii*>(dateStamp.Get())->GetText(), "");

    // IPTC counts octets: the one 16-bit number of RecordVersion has the count 2.
    CImiPtr<CImiVar> recordVersion = CreateValue(kRecordVersion);
    ASSERT_TRUE(recordVersion && recordVersion->IsA(&CImiVarShort::ClassInfo));
    // Taking the 2 as an element count would give two numbers and 4 raw bytes.
    EXPECT_EQ(recordVersion->GetCount(), 1);
    ASSERT_TRUE(recordVersion->FromString("4", 0));
    EXPECT_EQ(recordVersion->GetRawSize(), 2);

    CImiPtr<CImiVar> version2 = CreateValue(kExifVersion);
    EXPECT_EQ(version2->GetCount(), 4);
    EXPECT_EQ(CreateValue(kSLongTag)->GetCount(), 2);

    // Without a minimum the value starts empty and is not valid.
    CImiPtr<CImiVar> offsets = CreateValue(kStripOffsets);
    EXPECT_EQ(offsets->GetCount(), 0);
    EXPECT_FALSE(offsets->IsValid());
    CImiPtr<CImiVar> latitude = CreateValue(kLatitude);
    EXPECT_EQ(latitude->GetCount(), 0);
    EXPECT_FALSE(latitude->IsValid());
    CImiPtr<CImiVar> date = CreateValue(kDateTime);
    EXPECT_EQ(static_cast<CImiVarExifDateTime*>(date.Get())->GetMode(), '=');
}

TEST_F(ValueRegistryTest, CreateValueGivesNullForWhatIsNoTag)
{
    using namespace value_tags;
    EXPECT_FALSE(CreateValue(0));
    EXPECT_FALSE(CreateValue(0xFFFF));
    EXPECT_FALSE(CreateValue(0x0203));
    EXPECT_FALSE(CreateValue(0x02030000 | 0x7777));  // not registered
    EXPECT_FALSE(CreateValue(0x05010001));            // no such group
    // Null thus covers both an unknown id and a tag whose type has no class, and the caller cannot
    // tell which.
    EXPECT_FALSE(CreateValue(kInvalidTypeTag));       // type 14 has no class
}

// Uses plain TEST, as the fixture would supply a registry. The assertion comes first and ends the
// test if an instance is still around, because kMake could then resolve to a real tag and the null
// check would no longer show what happens without a registry.
TEST(CreateValue, GivesNullWithoutARegistry)
{
    ASSERT_EQ(CTagsRegistryServer::GetInstance(), nullptr);
    EXPECT_FALSE(CreateValue(value_tags::kMake));
}
