/*
 * Runs Clone and CopyTo over a table of value classes and checks that class and content survive.
 * Each row supplies a function that makes a value and, where needed, a text to fill it with. The
 * test then copies into a value of the same class, into a null pointer and into a value of another
 * class.
 */
#include "ImiVar.h"
#include "ImiVarDateTime.h"
#include "ImiVarGpsCoord.h"
#include "ImiVarText.h"
#include "ImiVarXmp.h"

#include <gtest/gtest.h>

namespace {

struct CopyCase
{
    const char* what;
    // A function and not a ready value, because the test needs two separate objects per row: the
    // original and a target of the same class.
    CImiPtr<CImiVar> (*make)();
    // Empty means that FromString is skipped and the value keeps what its make function gave it.
    const char* text;  // set through FromString; the copies must show it again
};

// With the code as a template argument, each instance takes no parameters and its address fits
// CopyCase::make.
template <u16 Code>
CImiPtr<CImiVar> OfType()
{
    return CreateValueOfType(CImiType(Code));
}

// For rows that name a class directly instead of going through a type code.
template <class T>
CImiPtr<CImiVar> Make()
{
    return new T();
}

CImiPtr<CImiVar> ExifDateTime()
{
    CImiPtr<CImiVarExifDateTime> value = new CImiVarExifDateTime();
    value->SetDateTime(COleDateTime(2010, 9, 7, 14, 3, 5));
    return value;
}

CImiPtr<CImiVar> SysDateTime()
{
    return new CImiVarSysDateTime(COleDateTime(2010, 9, 7, 14, 3, 5));
}

// Several texts sit at the limit of their type, such as 65535, 4294967295 and -128, so a copy
// through a narrower or differently signed type would show.
const CopyCase kCases[] = {
    {"byte", &OfType<IMI_TYPE_BYTE>, "1 2 3"},
    {"ascii", &OfType<IMI_TYPE_ASCII>, "Vellumar"},
    {"ushort", &OfType<IMI_TYPE_USHORT>, "65535"},
    {"ulong", &OfType<IMI_TYPE_ULONG>, "4294967295"},
    {"urational", &OfType<IMI_TYPE_URATIONAL>, "1/3"},
    {"sbyte", &OfType<IMI_TYPE_SBYTE>, "-128"},
    {"undefined", &OfType<IMI_TYPE_UNDEFINED>, "7 8"},
    {"sshort", &OfType<IMI_TYPE_SSHORT>, "-2"},
    {"slong", &OfType<IMI_TYPE_SLONG>, "-70000"},
    {"srational", &OfType<IMI_TYPE_SRATIONAL>, "-1/2"},
    {"iptcdate", &OfType<IMI_TYPE_IPTCDATE>, "2011-01-02"},
    {"iptctime", &OfType<IMI_TYPE_IPTCTIME>, "14:03:05"},
    {"sysdatetime", &SysDateTime, ""},
    {"xmptext", &OfType<IMI_TYPE_XMPTEXT>, "caption"},
    {"xmparray", &OfType<IMI_TYPE_XMPARRAY>, ""},
    {"exif date", &ExifDateTime, ""},
    {"gps coordinate", &Make<CImiVarExifGpsCoord>, "48 8 30"},
    {"user comment", &Make<CImiVarExifComment>, "a comment"},
};

CString TextOf(const CImiVar& value)
{
    CString text;
    value.ToString(text, 0);
    return text;
}

} // namespace

TEST(CImiVarCopyable, CloneAndCopyToKeepTheClassAndTheContentOfEveryValueClass)
{
    for (const CopyCase& c : kCases)
    {
        SCOPED_TRACE(c.what);
        const CImiPtr<CImiVar> original = c.make();
        ASSERT_TRUE(original);
        if (*c.text != '\0')
        {
            ASSERT_TRUE(original->FromString(c.text, 0));
        }
        const CString text = TextOf(*original);

        const CImiPtr<CImiVar> clone = original->Clone();
        ASSERT_TRUE(clone);
        EXPECT_NE(clone.Get(), original.Get());
        EXPECT_EQ(clone->GetClassId(), original->GetClassId());
        EXPECT_EQ(TextOf(*clone), text);

        // Into a value of the same class: in place.
        CImiPtr<CImiVar> same = c.make();
        // Kept because CopyTo may replace the object its argument points to; the same address
        // afterwards proves a copy in place.
        CImiVar* const sameAddress = same.Get();
        original->CopyTo(same);
        EXPECT_EQ(same.Get(), sameAddress);
        EXPECT_EQ(TextOf(*same), text);

        // Into nothing or another class: a clone takes the place.
        CImiPtr<CImiVar> empty;
        original->CopyTo(empty);
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->GetClassId(), original->GetClassId());
        EXPECT_EQ(TextOf(*empty), text);
        CImiPtr<CImiVar> other = new CImiVarXmpText();
        // In the "xmptext" row the target already has the class of the original, so nothing would
        // be replaced.
        if (other->GetClassId() != original->GetClassId())
        {
            original->CopyTo(other);
            EXPECT_EQ(other->GetClassId(), original->GetClassId());
            EXPECT_EQ(TextOf(*other), text);
        }
    }
}
