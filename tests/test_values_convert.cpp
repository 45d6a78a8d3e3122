/*
 * Converts metadata values to other type codes and compares the results as text. A table covers
 * integers, fractions and text, with refused conversions marked by a placeholder. A second test
 * checks which class the result has and that writing to it leaves the source unchanged.
 */
#include "ImiVarConvert.h"
#include "ImiVarGpsCoord.h"
#include "ImiVarInteger.h"
#include "ImiVarRational.h"
#include "ImiVarText.h"

#include <gtest/gtest.h>

namespace {

CString TextOf(const CImiPtr<CImiVar>& value)
{
    CString text;
    if (!value || !value->ToString(text, 0))
        return CString("<none>");
    return text;
}

// The value is created with its final element count and then filled from index 0. Element is named
// by the caller, so the literals take the width of the source type.
template <class T, typename Element>
CImiPtr<CImiVar> Integers(std::initializer_list<Element> elements)
{
    CImiPtr<T> value(new T(static_cast<i32>(elements.size()), 0));
    i32 i = 0;
    for (const Element e : elements)
        value->SetAt(e, i++);
    return value;
}

} // namespace

TEST(ConvertValueToType, KeepsNumbersTheTargetHoldsAndReadsSameWidthSignsAsTheirBits)
{
    struct Case
    {
        const char* name;
        CImiPtr<CImiVar> value;
        u16 type;
        const char* text;  // "<none>": no conversion
    };
    // Between types of equal width the bits are kept: 16-bit -1 is 0xFFFF, so 65535; 65534 - 65536
    // gives -2; 8-bit -25 is 231, shown as E7. Between integer widths the number itself must fit,
    // so 70000 is refused for a short and -1 for an unsigned long. Integers become fractions over
    // 1, but fractions do not become integers, not even 2/1.
    const Case cases[] = {
        {"short into long", Integers<CImiVarShort, u16>({1, 65535}), IMI_TYPE_ULONG, "1 65535"},
        {"sshort -1 as short bits", Integers<CImiVarSShort, i16>({-1, 2}), IMI_TYPE_USHORT, "65535 2"},
        {"short 65534 as sshort bits", Integers<CImiVarShort, u16>({65534}), IMI_TYPE_SSHORT, "-2"},
        {"sbyte -25 as byte bits", Integers<CImiVarSByte, i8>({-25}), IMI_TYPE_BYTE, "E7"},
        {"byte into undefined", Integers<CImiVarByte, u8>({0x30, 0x32}), IMI_TYPE_UNDEFINED, "30 32"},
        {"sshort -1 into long", Integers<CImiVarSShort, i16>({-1}), IMI_TYPE_ULONG, "<none>"},
        {"long 70000 into short", Integers<CImiVarLong, u32>({70000}), IMI_TYPE_USHORT, "<none>"},
        {"slong into sshort", Integers<CImiVarSLong, i32>({-300}), IMI_TYPE_SSHORT, "-300"},
        {"short into fraction", Integers<CImiVarShort, u16>({35}), IMI_TYPE_URATIONAL, "35/1"},
        {"sshort into signed fraction", Integers<CImiVarSShort, i16>({-2}), IMI_TYPE_SRATIONAL, "-2/1"},
        {"fraction into signed", new CImiVarRational(1, 2, 1), IMI_TYPE_SRATIONAL, "2/1"},
        {"signed fraction into fraction", new CImiVarSRational(1, 1, 3), IMI_TYPE_URATIONAL, "1/3"},
        {"fraction into integer", new CImiVarRational(1, 2, 1), IMI_TYPE_USHORT, "<none>"},
        {"text", new CImiVarAscii("12", 0), IMI_TYPE_USHORT, "<none>"},
        {"no elements", new CImiVarShort(), IMI_TYPE_ULONG, "<none>"},
        {"into text", Integers<CImiVarShort, u16>({1}), IMI_TYPE_ASCII, "<none>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CImiPtr<CImiVar> converted = ConvertValueToType(*c.value, c.type);
        EXPECT_EQ(TextOf(converted), c.text);
        // Refused rows leave a null pointer, which has no type to ask for.
        if (converted)
        {
            EXPECT_EQ(converted->GetType().GetCode(), c.type);
        }
    }
}

TEST(ConvertValueToType, GivesThePlainClassAndLeavesTheSourceAlone)
{
    CImiPtr<CImiVar> coordinate(new CImiVarExifGpsCoord(48, 1));
    const CImiPtr<CImiVar> fractions = ConvertValueToType(*coordinate, IMI_TYPE_SRATIONAL);
    ASSERT_TRUE(fractions);
    EXPECT_TRUE(fractions->IsA(&CImiVarSRational::ClassInfo));
    // The coordinate built from 48 and 1 holds three elements, and each one is carried over.
    EXPECT_EQ(TextOf(fractions), "48/1 48/1 48/1");

    CImiPtr<CImiVar> source = Integers<CImiVarSShort, i16>({-2});
    const CImiPtr<CImiVar> bits = ConvertValueToType(*source, IMI_TYPE_USHORT);
    ASSERT_TRUE(bits);
    EXPECT_TRUE(bits->IsA(&CImiVarShort::ClassInfo));
    // Overwrites the converted value; if it shared storage with the source, the source would no
    // longer read -2.
    bits->SetULong(7, 0);
    EXPECT_EQ(TextOf(source), "-2");
}
