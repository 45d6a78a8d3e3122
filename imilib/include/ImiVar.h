#pragma once
// CImiVar: one typed value of a tag, and CImiType, its type code.
#include "CString.h"
#include "ImiPtr.h"
#include "ImiRefCounted.h"

#include <memory>

// Type codes: the TIFF field types 1-10, then the library's own kinds.
enum : u16
{
    IMI_TYPE_INVALID = 0,
    IMI_TYPE_BYTE = 1,
    IMI_TYPE_ASCII = 2,
    IMI_TYPE_USHORT = 3,
    IMI_TYPE_ULONG = 4,
    IMI_TYPE_URATIONAL = 5,
    IMI_TYPE_SBYTE = 6,
    IMI_TYPE_UNDEFINED = 7,
    IMI_TYPE_SSHORT = 8,
    IMI_TYPE_SLONG = 9,
    IMI_TYPE_SRATIONAL = 10,
    IMI_TYPE_IPTCDATE = 11,
    IMI_TYPE_IPTCTIME = 12,
    IMI_TYPE_SYSDATETIME = 13,
    IMI_TYPE_XMPTEXT = 15,
    IMI_TYPE_XMPARRAY = 16,
};

// Byte order codes of Exiv2.
enum : i32
{
    IMI_LITTLE_ENDIAN = 1,
    IMI_BIG_ENDIAN = 2,
};

bool IsValidTypeCode(u16 code);
// The element size of a valid code, else 0.
u32 GetTypeSize(u16 code);
// Whether the code's elements are signed integers (SBYTE, SSHORT, SLONG).
bool IsSignedIntegerType(u16 code);

class CImiType
{
public:
    CImiType() = default;
    CImiType(u16 code) : m_code(code) {}

    u16 GetCode() const { return m_code; }
    operator u16() const { return m_code; }
    bool IsValid() const { return IsValidTypeCode(m_code); }
    // The code's name ("ulong"); empty above 13.
    const char* GetName() const;

private:
    u16 m_code = IMI_TYPE_INVALID;
};

// The first code 0-13 whose name equals text exactly, or an older name of codes 6 and 8
// ("invalid6", "invalid8"); false (out unchanged) when none.
BOOL ParseTypeName(const char* text, CImiType* out);

class CImiVar : public CImiRefCounted
{
    IMI_DECLARE_CLASS();

public:
    CImiVar() = default;
    explicit CImiVar(u16 type) : m_type(type) {}

    const CImiType& GetType() const { return m_type; }

    // Exiv2's print of the datum the value was read from, as the whole file reads it (a
    // lens that Exiv2 tells from several tags of the maker note). Kept with the value's
    // present bytes; clones do not take it.
    void SetFilePrint(const CString& text);
    // The file's print while the value still holds the bytes it had when the print was set.
    bool GetFilePrint(CString& out) const;

    virtual BOOL IsValid() const = 0;
    virtual CImiPtr<CImiVar> Clone() const = 0;
    // Copies into target in place when it is exactly this class, else target = Clone().
    virtual void CopyTo(CImiPtr<CImiVar>& target) const = 0;
    virtual i32 GetCount() const = 0;
    virtual i32 GetRawSize() const = 0;
    virtual i32 Compare(const CImiVar& other) const = 0;
    virtual BOOL GetULong(u32* out, i32 index) const = 0;
    virtual BOOL SetULong(u32 value, i32 index) = 0;
    virtual BOOL ReadRaw(const BYTE* data, i32 size, i32 count, i32 byteOrder) = 0;
    virtual BOOL WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const = 0;
    virtual BOOL ToString(CString& out, i32 maxItems) const = 0;
    virtual BOOL FromString(const CString& text, i32 maxItems) = 0;
    virtual BOOL ToShortString(CString& out) const = 0;

private:
    struct FilePrint;

    CImiType m_type;
    std::shared_ptr<const FilePrint> m_filePrint;
};

// Clone and CopyTo for a value class Derived with a CopyFrom(const Derived&):
// the copy goes into the target in place when the target is exactly Derived.
template <class Derived, class Base = CImiVar>
class CImiVarCopyable : public Base
{
public:
    CImiPtr<CImiVar> Clone() const override
    {
        CImiPtr<Derived> copy;
        copy.CreateInstance();
        copy->CopyFrom(static_cast<const Derived&>(*this));
        return copy;
    }

    void CopyTo(CImiPtr<CImiVar>& target) const override
    {
        if (target && target->IsA(&Derived::ClassInfo))
            static_cast<Derived*>(target.Get())->CopyFrom(static_cast<const Derived&>(*this));
        else
            target = Clone();
    }

protected:
    using Base::Base;
};

// A new empty value for a registered tag, with the tag's minimum count of elements; null otherwise.
CImiPtr<CImiVar> CreateValue(u32 tagId);
// A new default-constructed value of the class for the type code; null for codes without one.
CImiPtr<CImiVar> CreateValueOfType(const CImiType& type);
