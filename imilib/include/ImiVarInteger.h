#pragma once
// The integer and byte values: arrays of the TIFF types BYTE, SBYTE, SHORT,
// SSHORT, LONG, SLONG and UNDEFINED. One design, shared through CImiVarIntegerArray.
#include "ImiVar.h"

#include <vector>

template <class Derived, typename Element>
class CImiVarIntegerArray : public CImiVarCopyable<Derived>
{
public:
    BOOL IsValid() const override;
    i32 GetCount() const override;
    i32 GetRawSize() const override;
    // By element 0 as a 32-bit number (signed for the signed classes, which order only
    // among their own type); a value without elements sorts first.
    i32 Compare(const CImiVar& other) const override;
    BOOL GetULong(u32* out, i32 index) const override;
    BOOL SetULong(u32 value, i32 index) override;
    BOOL ReadRaw(const BYTE* data, i32 size, i32 count, i32 byteOrder) override;
    BOOL WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const override;
    BOOL ToString(CString& out, i32 maxItems) const override;
    // True when at least one number was read; numbers outside the element's range stop the parse.
    BOOL FromString(const CString& text, i32 maxItems) override;
    BOOL ToShortString(CString& out) const override;

    // Element index; index must be below the count.
    Element GetAt(i32 index) const { return m_elements[static_cast<size_t>(index)]; }
    BOOL SetAt(Element value, i32 index);
    void CopyFrom(const Derived& other);
    // count copies of value; none when count is 0 or below.
    void Fill(i32 count, Element value);

protected:
    CImiVarIntegerArray();
    CImiVarIntegerArray(i32 count, Element value);

    std::vector<Element> m_elements;
};

class CImiVarByte : public CImiVarIntegerArray<CImiVarByte, u8>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarByte() = default;
    CImiVarByte(i32 count, u8 value) : CImiVarIntegerArray(count, value) {}
    // As SetData.
    CImiVarByte(const BYTE* data, i32 size);

    BYTE* GetData() { return m_elements.data(); }
    const BYTE* GetData() const { return m_elements.data(); }
    // size elements: a copy of data, or zeros when data is null.
    void SetData(const BYTE* data, i32 size);
};

class CImiVarShort : public CImiVarIntegerArray<CImiVarShort, u16>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarShort() = default;
    CImiVarShort(i32 count, u16 value) : CImiVarIntegerArray(count, value) {}
};

class CImiVarLong : public CImiVarIntegerArray<CImiVarLong, u32>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarLong() = default;
    CImiVarLong(i32 count, u32 value) : CImiVarIntegerArray(count, value) {}
};

class CImiVarSByte : public CImiVarIntegerArray<CImiVarSByte, i8>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarSByte() = default;
    CImiVarSByte(i32 count, i8 value) : CImiVarIntegerArray(count, value) {}
};

class CImiVarSShort : public CImiVarIntegerArray<CImiVarSShort, i16>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarSShort() = default;
    CImiVarSShort(i32 count, i16 value) : CImiVarIntegerArray(count, value) {}
};

class CImiVarSLong : public CImiVarIntegerArray<CImiVarSLong, i32>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarSLong() = default;
    CImiVarSLong(i32 count, i32 value) : CImiVarIntegerArray(count, value) {}
};

// Its text parse never changes the number of elements.
class CImiVarUndefined : public CImiVarIntegerArray<CImiVarUndefined, u8>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarUndefined() = default;
    CImiVarUndefined(i32 count, u8 value) : CImiVarIntegerArray(count, value) {}

    BYTE* GetData() { return m_elements.data(); }
    const BYTE* GetData() const { return m_elements.data(); }
    // size elements: a copy of data, or zeros when data is null.
    void SetData(const BYTE* data, i32 size);
};
