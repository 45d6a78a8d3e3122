#pragma once
// The XMP values: CImiVarXmpText for a simple property and CImiVarXmpArray for
// a list (bag, sequence, alternative). Display values only: their type codes
// are not valid, so nothing writes them into a file.
#include "ImiVar.h"
#include "ImiVarText.h"

#include <vector>

namespace Exiv2 {
class Value;
}

class CImiVarXmpText : public CImiVarCopyable<CImiVarXmpText, CImiVarTextBase>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarXmpText() : CImiVarCopyable(IMI_TYPE_XMPTEXT) {}
    CImiVarXmpText(i32 count, char c) : CImiVarCopyable(IMI_TYPE_XMPTEXT, count, c) {}
    CImiVarXmpText(const char* data, i32 length) : CImiVarCopyable(IMI_TYPE_XMPTEXT, data, length) {}

    // Always false.
    BOOL IsValid() const override;
    // Always 0.
    i32 GetRawSize() const override;
    // Texts of two XMP texts without regard to case; any other value gives 0.
    i32 Compare(const CImiVar& other) const override;
    // Writes nothing; false only for a null buffer.
    BOOL WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const override;

    void CopyFrom(const CImiVarXmpText& other) { m_text = other.m_text; }
};

class CImiVarXmpArray : public CImiVarCopyable<CImiVarXmpArray>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarXmpArray() : CImiVarCopyable(IMI_TYPE_XMPARRAY) {}

    // Always false.
    BOOL IsValid() const override;
    i32 GetCount() const override;
    i32 GetRawSize() const override;
    // Always 0.
    i32 Compare(const CImiVar& other) const override;
    BOOL GetULong(u32* out, i32 index) const override;
    BOOL SetULong(u32 value, i32 index) override;
    // data is the address of an Exiv2::Value (see ReadValue); false only when it is null.
    BOOL ReadRaw(const BYTE* data, i32 size, i32 count, i32 byteOrder) override;
    BOOL WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const override;
    // The items joined by "; "; maxItems is not used.
    BOOL ToString(CString& out, i32 maxItems) const override;
    // Lists are not parsed from text: nothing changes, true.
    BOOL FromString(const CString& text, i32 maxItems) override;
    BOOL ToShortString(CString& out) const override;

    // The empty text when index is outside the items.
    CString GetItem(i32 index) const;
    BOOL SetItem(const CString& text, i32 index);
    void CopyFrom(const CImiVarXmpArray& other) { m_items = other.m_items; }
    // Item i becomes the text of the value's item i (a language alternative: x-default
    // first); the list grows as needed. False, unchanged, when Exiv2 fails.
    BOOL ReadValue(const Exiv2::Value& value);

private:
    std::vector<CString> m_items;
};
