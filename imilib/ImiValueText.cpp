#include "ImiValueText.h"

#include "ExifGroupMap.h"
#include "ImiUtils.h"
#include "ImiVar.h"
#include "ImiVarExiv2.h"
#include "TagIds.h"
#include "TagsRegNode.h"
#include "XmlDocument.h"

#include <cctype>
#include <exiv2/tags.hpp>
#include <string>
#include <vector>

namespace {

// The raw bytes of a value; false for one without a raw form.
bool RawBytesOf(const CImiVar& value, std::vector<BYTE>& out)
{
    const i32 size = value.GetRawSize();
    if (size < 0)
        return false;
    out.assign(static_cast<size_t>(size), 0);
    return size == 0 || value.WriteRaw(out.data(), size, IMI_LITTLE_ENDIAN);
}

// The same type, count and bytes: what a write of one puts into the file is the other.
bool IsIdentical(const CImiVar& a, const CImiVar& b)
{
    std::vector<BYTE> first;
    std::vector<BYTE> second;
    return a.GetType().GetCode() == b.GetType().GetCode() && a.GetCount() == b.GetCount() &&
           RawBytesOf(a, first) && RawBytesOf(b, second) && first == second;
}

// A value of the plain class of type parsed from text.
bool ParseAsType(u16 type, const CString& text, CImiPtr<CImiVar>& out)
{
    CImiPtr<CImiVar> value = CreateValueOfType(CImiType(type));
    if (!value || !value->FromString(text, 0))
        return false;
    out = value;
    return true;
}

// The tag's own parse, then the plain form of its class (which an export writes
// where a formatter's text does not read back).
bool ParseAsTag(const CTagsRegNodeTag& tag, u32 tagId, const CString& text, CImiPtr<CImiVar>& out)
{
    CImiPtr<CImiVar> value;
    if (tag.ParseText(value, text) && value)
    {
        out = value;
        return true;
    }
    value = CreateValue(tagId);
    if (tag.HasTextParser() && value && value->FromString(text, 0))
    {
        out = value;
        return true;
    }
    return false;
}

// The type a text shows: bytes where every token is one or two hex digits and
// one has a letter, rationals where every token is "a/b", integers where every
// token is a whole number (short where each fits in one), signed where a token
// is negative; IMI_TYPE_INVALID for any other text.
// Whether every token is one or two hex digits: the plain form of bytes.
bool IsByteText(const CString& text)
{
    bool any = false;
    int digits = 0;
    for (const char* at = text.GetString();; ++at)
    {
        const auto ch = static_cast<unsigned char>(*at);
        if (std::isxdigit(ch))
        {
            if (++digits > 2)
                return false;
            continue;
        }
        if (ch != '\0' && !std::isspace(ch))
            return false;
        any = any || digits > 0;
        digits = 0;
        if (ch == '\0')
            return any;
    }
}

u16 TypeShown(const CString& text)
{
    const std::string letters = text.Str();
    if (IsByteText(text) && letters.find_first_of("ABCDEFabcdef") != std::string::npos)
        return IMI_TYPE_BYTE;
    const char* at = text.GetString();
    bool any = false;
    bool fractions = false;
    bool integers = false;
    bool negative = false;
    bool wide = false;
    while (*at)
    {
        if (std::isspace(static_cast<unsigned char>(*at)))
        {
            ++at;
            continue;
        }
        for (int part = 0; part < 2; ++part)
        {
            const bool minus = *at == '-';
            if (minus)
                ++at;
            if (!std::isdigit(static_cast<unsigned char>(*at)))
                return IMI_TYPE_INVALID;
            unsigned long long number = 0;
            while (std::isdigit(static_cast<unsigned char>(*at)) && number <= 0xFFFFFFFFull)
                number = number * 10 + static_cast<unsigned>(*at++ - '0');
            negative = negative || minus;
            wide = wide || number > (minus ? 0x8000u : 0xFFFFu);
            if (part == 1 || *at != '/')
            {
                (part == 0 ? integers : fractions) = true;
                break;
            }
            ++at;
        }
        if (*at && !std::isspace(static_cast<unsigned char>(*at)))
            return IMI_TYPE_INVALID;
        any = true;
    }
    if (!any || (fractions && integers))
        return IMI_TYPE_INVALID;
    if (fractions)
        return negative ? IMI_TYPE_SRATIONAL : IMI_TYPE_URATIONAL;
    if (negative)
        return wide ? IMI_TYPE_SLONG : IMI_TYPE_SSHORT;
    return wide ? IMI_TYPE_ULONG : IMI_TYPE_USHORT;
}

// A value's text in the plain class of its type, fractions as stored (neither
// reduced nor shown as infinite); false for a value without a raw form.
bool PlainTextOf(const CImiVar& value, CString& out)
{
    const u16 type = value.GetType().GetCode();
    std::vector<BYTE> raw;
    if (!RawBytesOf(value, raw) || raw.empty())
        return false;
    if (type == IMI_TYPE_URATIONAL || type == IMI_TYPE_SRATIONAL)
    {
        out.Empty();
        for (size_t at = 0; at + 8 <= raw.size(); at += 8)
        {
            if (at > 0)
                out += ' ';
            const u32 numerator = ReadU32(&raw[at], IMI_LITTLE_ENDIAN);
            const u32 denominator = ReadU32(&raw[at + 4], IMI_LITTLE_ENDIAN);
            if (type == IMI_TYPE_SRATIONAL)
                out.AppendFormat("%i/%i", static_cast<i32>(numerator), static_cast<i32>(denominator));
            else
                out.AppendFormat("%u/%u", numerator, denominator);
        }
        return true;
    }
    CImiPtr<CImiVar> plain = CreateValueOfType(value.GetType());
    return plain && plain->ReadRaw(raw.data(), static_cast<i32>(raw.size()), value.GetCount(), IMI_LITTLE_ENDIAN) &&
           plain->ToString(out, 0);
}

// How a text reads back as a value.
enum class ReadBack
{
    Refused,
    Other,
    Identical,
};

using ReadBackFn = ReadBack (*)(const CTagsRegNodeTag& tag, u32 tagId, const CImiVar& value, const CString& text);

ReadBack RecordReadBack(const CTagsRegNodeTag& tag, u32 tagId, const CImiVar& value, const CString& text)
{
    CImiPtr<CImiVar> parsed;
    if (!ParseRecordText(tag, tagId, text, parsed))
        return ReadBack::Refused;
    return IsIdentical(*parsed, value) ? ReadBack::Identical : ReadBack::Other;
}

ReadBack DocumentReadBack(const CTagsRegNodeTag& tag, u32 tagId, const CImiVar& value, const CString& text)
{
    CImiPtr<CImiVar> parsed;
    if (!ParseDocumentText(tag, tagId, value.GetType().GetCode(), CString(ToXmlText(text)), parsed))
        return ReadBack::Refused;
    return IsIdentical(*parsed, value) ? ReadBack::Identical : ReadBack::Other;
}

// The tag's text when it reads back as the same value, else the plain form when
// that does (a formatter without a parse, a reduced fraction, a coordinate in
// seconds, a value stored in another type than the tag's), else the tag's text;
// with plainForRefused, the plain form of a value stored in another type than
// the tag's where no parse reads the tag's text and one reads the plain form
// (bytes under a short row, which a record without a type can give back only
// as numbers of another type).
bool TextReadingBack(const CTagsRegNodeTag& tag, u32 tagId, const CImiPtr<CImiVar>& value, ReadBackFn readBack,
                     bool plainForRefused, CString& out)
{
    if (!value)
        return false;
    const bool formatted = tag.ToText(value, out) != 0;
    const ReadBack formattedBack = formatted ? readBack(tag, tagId, *value, out) : ReadBack::Refused;
    if (formattedBack == ReadBack::Identical)
        return true;
    CString plain;
    if (!PlainTextOf(*value, plain))
        return formatted;
    const ReadBack plainBack = readBack(tag, tagId, *value, plain);
    if (plainBack == ReadBack::Identical || (plainForRefused && value->GetType().GetCode() != tag.GetType() && plainBack == ReadBack::Other &&
                                       formattedBack == ReadBack::Refused))
    {
        out = plain;
        return true;
    }
    return formatted;
}

} // namespace

bool RecordTextOf(const CTagsRegNodeTag& tag, u32 tagId, const CImiPtr<CImiVar>& value, CString& out)
{
    return TextReadingBack(tag, tagId, value, RecordReadBack, true, out);
}

bool ParseRecordText(const CTagsRegNodeTag& tag, u32 tagId, const CString& text, CImiPtr<CImiVar>& out)
{
    if (ParseAsTag(tag, tagId, text, out) || ParseAsType(static_cast<u16>(tag.GetType()), text, out))
        return true;
    const u16 shown = TypeShown(text);
    return shown != IMI_TYPE_INVALID && ParseAsType(shown, text, out);
}

bool DocumentTextOf(const CTagsRegNodeTag& tag, u32 tagId, const CImiPtr<CImiVar>& value, CString& out)
{
    return TextReadingBack(tag, tagId, value, DocumentReadBack, false, out);
}

// The reader keeps an EXIF tag that the file holds in another EXIF type in that
// type and the document names it, so such a type is tried first (an "ascii" says
// nothing: every text reads as one); then the tag's parse and the plain class of
// the type.
bool ParseDocumentText(const CTagsRegNodeTag& tag, u32 tagId, u16 type, const CString& text, CImiPtr<CImiVar>& out)
{
    Exiv2::TypeId exifType;
    const bool otherExifType = GroupOfId(tagId) == IMI_GROUP_EXIF && type != tag.GetType() &&
                               type != IMI_TYPE_ASCII && TypeToExiv2(type, &exifType);
    if (otherExifType && ParseAsType(type, text, out))
        return true;
    if (ParseAsTag(tag, tagId, text, out))
        return true;
    return !otherExifType && ParseAsType(type, text, out);
}

bool PlainValueTextOf(const CImiPtr<CImiVar>& value, CString& out)
{
    CImiPtr<CImiVar> parsed;
    return value && PlainTextOf(*value, out) && ParseAsType(value->GetType().GetCode(), out, parsed) &&
           IsIdentical(*parsed, *value);
}

bool ParseUncataloguedText(u32 tagId, u16 type, const CString& text, CImiPtr<CImiVar>& out)
{
    if (type == 0)
    {
        const char* group = ExifGroupNameOfSubgroup(static_cast<u32>(SubgroupOfId(tagId)));
        CImiType exiv2Type;
        try
        {
            if (!group)
                return false;
            const Exiv2::ExifKey key(static_cast<u16>(TagNumberOfId(tagId)), group);
            // A tag Exiv2 knows by its number only has no type there, and its text
            // does not tell one (bytes and numbers look alike).
            if (key.tagName().compare(0, 2, "0x") == 0 || !TypeFromExiv2(key.defaultTypeId(), &exiv2Type))
                return false;
        }
        catch (const std::exception&)
        {
            return false;
        }
        type = exiv2Type.GetCode();
    }
    return ParseAsType(type, text, out);
}

bool IsSameValue(const CImiVar& a, const CImiVar& b)
{
    if (IsIdentical(a, b))
        return true;
    CString first;
    CString second;
    return a.GetClassId() == b.GetClassId() && a.GetCount() == b.GetCount() && a.ToString(first, 0) &&
           b.ToString(second, 0) && first == second;
}
