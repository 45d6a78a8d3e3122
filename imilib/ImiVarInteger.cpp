/*
 * Implements seven integer array values with one template: the Element type sets the width, and
 * IntegerTraits supplies the type code, the text form and the parse rules of each class. Raw
 * bytes, text and single u32 values are all converted to and from m_elements. ReadRaw and
 * FromString build a separate vector and move it in at the end, so a refused input leaves the old
 * elements. The explicit instantiations further down generate the code for the classes and need
 * the traits above them.
 */
#include "ImiVarInteger.h"

#include "ImiUtils.h"
#include "ImiVarArray.h"

#include <algorithm>
#include <cstring>
#include <limits>

IMI_IMPLEMENT_CLASS(CImiVarByte, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarShort, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarLong, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarSByte, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarSShort, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarSLong, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarUndefined, CImiVar)

namespace {

// What each class does differently.
template <u16 Type, bool HexText, NumberSyntax Syntax, bool FixedCount>
struct IntegerTraitsOf
{
    static constexpr u16 kType = Type;
    // Byte and Undefined show hexadecimal, so their parse reads hexadecimal too.
    static constexpr bool kHexText = HexText;
    static constexpr NumberSyntax kSyntax = Syntax;
    // A parse never changes the number of elements.
    static constexpr bool kFixedCount = FixedCount;
};

// Left without a definition, so a class that has no row below fails to compile.
template <class Derived>
struct IntegerTraits;

//                                                  type code           hex text parse syntax       fixed count
template <> struct IntegerTraits<CImiVarByte>      : IntegerTraitsOf<IMI_TYPE_BYTE,      true,  NumberSyntax::Hex,      false> {};
template <> struct IntegerTraits<CImiVarSByte>     : IntegerTraitsOf<IMI_TYPE_SBYTE,     false, NumberSyntax::Signed,   false> {};
template <> struct IntegerTraits<CImiVarShort>     : IntegerTraitsOf<IMI_TYPE_USHORT,    false, NumberSyntax::Unsigned, false> {};
template <> struct IntegerTraits<CImiVarSShort>    : IntegerTraitsOf<IMI_TYPE_SSHORT,    false, NumberSyntax::Signed,   false> {};
template <> struct IntegerTraits<CImiVarLong>      : IntegerTraitsOf<IMI_TYPE_ULONG,     false, NumberSyntax::Unsigned, false> {};
template <> struct IntegerTraits<CImiVarSLong>     : IntegerTraitsOf<IMI_TYPE_SLONG,     false, NumberSyntax::Signed,   false> {};
template <> struct IntegerTraits<CImiVarUndefined> : IntegerTraitsOf<IMI_TYPE_UNDEFINED, true,  NumberSyntax::Hex,      true>  {};

// The width is settled at compile time. Signed elements take the unsigned bits unchanged, so the
// byte FF becomes -1 as an i8; byteOrder plays no part for single bytes.
template <typename Element>
Element ReadElement(const BYTE* p, i32 byteOrder)
{
    if constexpr (sizeof(Element) == 1)
        return static_cast<Element>(*p);
    else if constexpr (sizeof(Element) == 2)
        return static_cast<Element>(ReadU16(p, byteOrder));
    else
        return static_cast<Element>(ReadU32(p, byteOrder));
}

template <typename Element>
void WriteElement(BYTE* p, Element value, i32 byteOrder)
{
    if constexpr (sizeof(Element) == 1)
        *p = static_cast<BYTE>(value);
    else if constexpr (sizeof(Element) == 2)
        WriteU16(p, static_cast<u16>(value), byteOrder);
    else
        WriteU32(p, static_cast<u32>(value), byteOrder);
}

// Compares instead of subtracting, which could overflow for i32 operands.
template <typename Element>
int Order(Element a, Element b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

template <class Derived, typename Element>
CImiVarIntegerArray<Derived, Element>::CImiVarIntegerArray() : CImiVarCopyable<Derived>(IntegerTraits<Derived>::kType)
{
}

template <class Derived, typename Element>
CImiVarIntegerArray<Derived, Element>::CImiVarIntegerArray(i32 count, Element value)
    : CImiVarCopyable<Derived>(IntegerTraits<Derived>::kType)
{
    Fill(count, value);
}

template <class Derived, typename Element>
BOOL CImiVarIntegerArray<Derived, Element>::IsValid() const
{
    // this-> is needed because GetType comes from a base that depends on Derived.
    return !m_elements.empty() && this->GetType().IsValid();
}

template <class Derived, typename Element>
i32 CImiVarIntegerArray<Derived, Element>::GetCount() const
{
    return static_cast<i32>(m_elements.size());
}

template <class Derived, typename Element>
i32 CImiVarIntegerArray<Derived, Element>::GetRawSize() const
{
    return GetCount() * static_cast<i32>(sizeof(Element));
}

// Looks at the first elements only. An empty array comes before a value with a number and ties
// with one that yields none.
template <class Derived, typename Element>
i32 CImiVarIntegerArray<Derived, Element>::Compare(const CImiVar& other) const
{
    constexpr bool isSigned = std::numeric_limits<Element>::is_signed;
    // GetULong delivers -1 as 4294967295, which cannot be told from a large unsigned number, so a
    // signed class compares only with its own type code.
    if (isSigned && other.GetType().GetCode() != IntegerTraits<Derived>::kType)
        return 1;
    u32 theirs = 0;
    if (!other.GetULong(&theirs, 0))
        return m_elements.empty() ? 0 : 1;
    if (m_elements.empty())
        return -1;
    // The cast to i32 undoes the sign extension of GetULong and brings 4294967295 back to -1.
    if constexpr (isSigned)
        return Order(static_cast<i32>(m_elements[0]), static_cast<i32>(theirs));
    else
        return Order(static_cast<u32>(m_elements[0]), theirs);
}

// Signed elements are sign extended to 32 bits. The FALSE past the last index also serves as the
// stop for loops that walk the elements, as IntegersOf does.
template <class Derived, typename Element>
BOOL CImiVarIntegerArray<Derived, Element>::GetULong(u32* out, i32 index) const
{
    if (!out || index < 0 || index >= GetCount())
        return FALSE;
    *out = static_cast<u32>(m_elements[static_cast<size_t>(index)]);
    return TRUE;
}

// Narrows without a range check, unlike FromString: 300 put into a u8 element is kept as 44.
template <class Derived, typename Element>
BOOL CImiVarIntegerArray<Derived, Element>::SetULong(u32 value, i32 index)
{
    return SetAt(static_cast<Element>(value), index);
}

template <class Derived, typename Element>
BOOL CImiVarIntegerArray<Derived, Element>::ReadRaw(const BYTE* data, i32 size, i32 count, i32 byteOrder)
{
    constexpr i64 elementSize = sizeof(Element);
    // Surplus bytes are ignored, and a count of 0 succeeds and empties the value.
    if (!data || count < 0 || i64{size} < i64{count} * elementSize)
        return FALSE;
    std::vector<Element> elements(static_cast<size_t>(count));
    for (i32 i = 0; i < count; ++i)
        elements[static_cast<size_t>(i)] = ReadElement<Element>(data + i * elementSize, byteOrder);
    m_elements = std::move(elements);
    return TRUE;
}

template <class Derived, typename Element>
BOOL CImiVarIntegerArray<Derived, Element>::WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const
{
    if (!buffer || size < GetRawSize())
        return FALSE;
    for (size_t i = 0; i < m_elements.size(); ++i)
        WriteElement<Element>(buffer + i * sizeof(Element), m_elements[i], byteOrder);
    return TRUE;
}

template <class Derived, typename Element>
BOOL CImiVarIntegerArray<Derived, Element>::ToString(CString& out, i32 maxItems) const
{
    if (!IsValid())
        return FALSE;
    FormatArrayText(out, GetCount(), maxItems, [this](CString& text, i32 i) {
        // Small types are widened to int or unsigned for the format, so they print as numbers. %2X
        // pads with a blank, not a zero: 10 becomes " A".
        const Element e = m_elements[static_cast<size_t>(i)];
        if constexpr (std::numeric_limits<Element>::is_signed)
            text.AppendFormat("%i", static_cast<int>(e));
        else if constexpr (IntegerTraits<Derived>::kHexText)
            text.AppendFormat("%2X", static_cast<unsigned>(e));
        else
            text.AppendFormat("%u", static_cast<unsigned>(e));
    });
    return TRUE;
}

template <class Derived, typename Element>
BOOL CImiVarIntegerArray<Derived, Element>::FromString(const CString& text, i32 maxItems)
{
    using Traits = IntegerTraits<Derived>;
    if (HasNul(text))
        return FALSE;
    i32 limit = maxItems;
    // Undefined bytes keep their count, so a block is never cut or padded by a
    // parse; an empty value (a tag without a minimum count) takes every byte given.
    if constexpr (Traits::kFixedCount)
    {
        // With four bytes held, a maxItems of 0 or 10 gives a limit of 4, and 2 gives 2.
        if (GetCount() > 0)
            limit = maxItems <= 0 ? GetCount() : std::min(maxItems, GetCount());
    }
    // Starting from the current elements lets a short text change only the positions it reaches;
    // the others stay, and the count does not shrink.
    std::vector<Element> elements = m_elements;
    const i32 parsed = ParseArrayTokens(text, limit, [&elements](const std::string& token, i32 index) {
        const char* cursor = token.c_str();
        i64 number = 0;
        // The bounds are those of the element, so 256 for a u8 is refused, not wrapped. Characters
        // left after the number reject the token as well.
        if (!ReadBoundedInteger(cursor, Traits::kSyntax, std::numeric_limits<Element>::min(),
                                std::numeric_limits<Element>::max(), number) ||
            *cursor != '\0')
            return false;
        if (static_cast<size_t>(index) >= elements.size())
            elements.resize(static_cast<size_t>(index) + 1);
        elements[static_cast<size_t>(index)] = static_cast<Element>(number);
        return true;
    });
    if (parsed == 0)
        return FALSE;
    m_elements = std::move(elements);
    return TRUE;
}

template <class Derived, typename Element>
BOOL CImiVarIntegerArray<Derived, Element>::ToShortString(CString& out) const
{
    return ToString(out, 16);
}

// Changes existing elements only and never extends the array.
template <class Derived, typename Element>
BOOL CImiVarIntegerArray<Derived, Element>::SetAt(Element value, i32 index)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_elements[static_cast<size_t>(index)] = value;
    return TRUE;
}

template <class Derived, typename Element>
void CImiVarIntegerArray<Derived, Element>::CopyFrom(const Derived& other)
{
    m_elements = static_cast<const CImiVarIntegerArray&>(other).m_elements;
}

template <class Derived, typename Element>
void CImiVarIntegerArray<Derived, Element>::Fill(i32 count, Element value)
{
    m_elements.assign(count > 0 ? static_cast<size_t>(count) : 0, value);
}

// The member bodies are defined in this source file, so a further class needs a line here as well
// as a traits row, or its users fail to link. Byte and Undefined share u8 and differ only through
// Derived.
template class CImiVarIntegerArray<CImiVarByte, u8>;
template class CImiVarIntegerArray<CImiVarShort, u16>;
template class CImiVarIntegerArray<CImiVarLong, u32>;
template class CImiVarIntegerArray<CImiVarSByte, i8>;
template class CImiVarIntegerArray<CImiVarSShort, i16>;
template class CImiVarIntegerArray<CImiVarSLong, i32>;
template class CImiVarIntegerArray<CImiVarUndefined, u8>;

namespace {

// Null data with a positive size asks for that many zero bytes: null and 4 give four zeros.
void SetBytes(std::vector<u8>& elements, const BYTE* data, i32 size)
{
    if (size <= 0)
        elements.clear();
    else if (data)
        elements.assign(data, data + size);
    else
        elements.assign(static_cast<size_t>(size), 0);
}

} // namespace

CImiVarByte::CImiVarByte(const BYTE* data, i32 size)
{
    SetData(data, size);
}

void CImiVarByte::SetData(const BYTE* data, i32 size)
{
    SetBytes(m_elements, data, size);
}

// The size set here is the count that FromString then keeps; a size of 0 lifts that limit again.
void CImiVarUndefined::SetData(const BYTE* data, i32 size)
{
    SetBytes(m_elements, data, size);
}
