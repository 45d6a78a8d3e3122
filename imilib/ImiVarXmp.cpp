/*
 * Values for XMP properties, one holding a single text and one a list of texts. The list is filled
 * straight from an Exiv2 value, whose kind decides how its items are found, and is shown as one
 * line of joined items. Neither type produces raw bytes, and both report themselves as not valid.
 */
#include "ImiVarXmp.h"

#include <exiv2/value.hpp>

#include <exception>
#include <limits>

IMI_IMPLEMENT_CLASS(CImiVarXmpText, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarXmpArray, CImiVar)

namespace {

constexpr i32 kItemRawSize = 4;
constexpr const char* kItemSeparator = "; ";
constexpr const char* kDefaultLanguage = "x-default";

} // namespace

// CImiVarXmpText

BOOL CImiVarXmpText::IsValid() const
{
    return FALSE;
}

i32 CImiVarXmpText::GetRawSize() const
{
    return 0;
}

i32 CImiVarXmpText::Compare(const CImiVar& other) const
{
    if (!other.IsA(&ClassInfo))
        return 0;
    return CompareTextNoCase(m_text, static_cast<const CImiVarXmpText&>(other).m_text);
}

BOOL CImiVarXmpText::WriteRaw(BYTE* buffer, i32, i32) const
{
    // The raw size is 0, so there is nothing to copy and a non-null buffer is enough for success.
    return buffer != nullptr;
}

// CImiVarXmpArray

BOOL CImiVarXmpArray::IsValid() const
{
    return FALSE;
}

i32 CImiVarXmpArray::GetCount() const
{
    return static_cast<i32>(m_items.size());
}

i32 CImiVarXmpArray::GetRawSize() const
{
    return GetCount() * kItemRawSize;
}

i32 CImiVarXmpArray::Compare(const CImiVar&) const
{
    return 0;
}

BOOL CImiVarXmpArray::GetULong(u32*, i32) const
{
    return FALSE;
}

BOOL CImiVarXmpArray::SetULong(u32, i32)
{
    return FALSE;
}

BOOL CImiVarXmpArray::ReadRaw(const BYTE* data, i32, i32, i32)
{
    // The list's joined text can be shorter than four bytes an item, so size is not checked.
    if (!data)
        return FALSE;
    // data is the address of a live Exiv2::Value, not serialized bytes. A caller that passes
    // anything else causes undefined behavior in the casts of ReadValue.
    return ReadValue(*reinterpret_cast<const Exiv2::Value*>(data));
}

BOOL CImiVarXmpArray::ReadValue(const Exiv2::Value& value)
{
    // The work is done on a copy, so a refused count or an exception leaves m_items as it was. The
    // copy starts from the present items: reading two texts into a list of three replaces the
    // first two and keeps the third.
    std::vector<CString> items = m_items;
    auto setItem = [&items](size_t index, const std::string& text) {
        if (index >= items.size())
            items.resize(index + 1);
        items[index] = CString(text);
    };
    try
    {
        if (const auto* langAlt = dynamic_cast<const Exiv2::LangAltValue*>(&value))
        {
            // toString(n) of a language alternative ignores n: read its map.
            size_t index = 0;
            // The default language is put first, so item 0 is the default text whenever there is
            // one. The others follow in the order of the map; without a default, byDefault is the
            // end and the loop skips nothing.
            const auto byDefault = langAlt->value_.find(kDefaultLanguage);
            if (byDefault != langAlt->value_.end())
                setItem(index++, byDefault->second);
            for (auto it = langAlt->value_.begin(); it != langAlt->value_.end(); ++it)
                if (it != byDefault)
                    setItem(index++, it->second);
        }
        else if (const auto* array = dynamic_cast<const Exiv2::XmpArrayValue*>(&value))
        {
            const long count = array->count();
            // GetCount returns an i32, so a count beyond its range is refused.
            if (count < 0 || count > std::numeric_limits<i32>::max())
                return FALSE;
            for (long i = 0; i < count; ++i)
                setItem(static_cast<size_t>(i), array->toString(i));
        }
        else
        {
            // A simple value: its count is a byte count, not a number of items.
            setItem(0, value.toString());
        }
    }
    catch (const std::exception&)
    {
        return FALSE;
    }
    m_items = std::move(items);
    return TRUE;
}

BOOL CImiVarXmpArray::WriteRaw(BYTE*, i32, i32) const
{
    return FALSE;
}

BOOL CImiVarXmpArray::ToString(CString& out, i32) const
{
    out.Empty();
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        // The separator goes between items only: "a" and "b" give "a; b". It is not escaped, so an
        // item that contains it cannot be told from two items.
        if (i > 0)
            out += kItemSeparator;
        out += m_items[i];
    }
    return TRUE;
}

BOOL CImiVarXmpArray::FromString(const CString&, i32)
{
    return TRUE;
}

BOOL CImiVarXmpArray::ToShortString(CString& out) const
{
    return ToString(out, 0);
}

CString CImiVarXmpArray::GetItem(i32 index) const
{
    // An index out of range gives an empty string, which looks the same as an empty item; compare
    // with GetCount to tell them apart.
    if (index < 0 || index >= GetCount())
        return CString();
    return m_items[static_cast<size_t>(index)];
}

BOOL CImiVarXmpArray::SetItem(const CString& text, i32 index)
{
    // Replaces an existing item only; the list grows in ReadValue, not here.
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_items[static_cast<size_t>(index)] = text;
    return TRUE;
}
