/*
 * Turns text entered for a tag into a value or an error message. Both entry points take the same
 * path, and the first failure ends it: checks on the raw text, the parse, then checks on the
 * parsed value. They differ in the parse: one lets the tag make the value, the other reads the
 * text into a clone of an existing value.
 */
#include "TagTextCheck.h"

#include "ImiVarRational.h"
#include "TagsRegNode.h"

#include <cstring>

namespace {

bool IsTextType(u32 type)
{
    return type == IMI_TYPE_ASCII;
}

bool IsNumberType(u32 type)
{
    switch (type)
    {
    case IMI_TYPE_BYTE:
    case IMI_TYPE_USHORT:
    case IMI_TYPE_ULONG:
    case IMI_TYPE_URATIONAL:
    case IMI_TYPE_SLONG:
    case IMI_TYPE_SRATIONAL: return true;
    default: return false;
    }
}

bool IsUnsignedType(u32 type)
{
    // Meaningful just for number types: text types give true as well, so the caller tests
    // IsNumberType first.
    return type != IMI_TYPE_SLONG && type != IMI_TYPE_SRATIONAL;
}

// Separators and punctuation a number may hold come from the tag's own text form.
bool IsNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == ' ' || c == '\t' || c == '+' || c == '-';
}

// Checks that need no parse: length and control characters of texts, signs of unsigned numbers.
CString CheckBeforeParse(const CTagsRegNodeTag& tag, const CString& text)
{
    CString error;
    const u32 type = tag.GetType();
    if (IsTextType(type))
    {
        // A maximum of 0 means no limit. With a maximum of 20, a text of length 20 passes and one
        // of 21 is refused.
        if (tag.GetMaxCount() > 0 && static_cast<u32>(text.GetLength()) > tag.GetMaxCount())
        {
            error.Format("The text has %d characters; this tag holds at most %u.", text.GetLength(),
                         tag.GetMaxCount());
            return error;
        }
        for (int i = 0; i < text.GetLength(); ++i)
        {
            // Without the unsigned cast, bytes from 0x80 up could be negative where char is
            // signed, and would be refused as control characters.
            const auto c = static_cast<unsigned char>(text.GetAt(i));
            // Files hold line breaks and tabs in descriptions; other controls are no text.
            const bool spacing = c == '\n' || c == '\r' || c == '\t';
            if ((c < 0x20 || c == 0x7F) && !spacing)
            {
                error = "The text holds a control character, which this tag cannot hold.";
                return error;
            }
        }
    }
    // A minus sign anywhere in the text is enough, so "5-3" is refused as well as "-5".
    if (IsNumberType(type) && IsUnsignedType(type) && strchr(text, '-'))
        error = "This tag holds no negative numbers.";
    return error;
}

// Checks of the parsed value: no characters beyond a number and the unit of the tag's
// own text form, no fraction over 0.
CString CheckAfterParse(const CTagsRegNodeTag& tag, const CString& text, const CImiPtr<CImiVar>& value)
{
    CString error;
    const u32 type = tag.GetType();
    if (!IsNumberType(type))
        return error;
    // Characters found in the tag's own rendering of the value are accepted too. If 50 is rendered
    // as "50 mm", the m in "50 mm" passes, while the x in "50x" is refused even when the parse
    // took the 50. Only the presence of a character is compared, not its place.
    CString ownText;
    tag.ToText(value, ownText);
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const char c = text.GetAt(i);
        if (!IsNumberCharacter(c) && !strchr(ownText, c))
        {
            error.Format("\"%s\" is not a number.", text.GetString());
            return error;
        }
    }
    for (i32 i = 0; i < value->GetCount(); ++i)
    {
        bool zero = false;
        if (auto* u = value->IsA(&CImiVarRational::ClassInfo) ? static_cast<CImiVarRational*>(value.Get()) : nullptr)
        {
            CImiURational fraction;
            // An element that GetRational cannot deliver does not count as a zero denominator.
            // Values of other classes leave the flag false.
            zero = u->GetRational(fraction, i) && fraction.denominator == 0;
        }
        else if (auto* s = value->IsA(&CImiVarSRational::ClassInfo) ? static_cast<CImiVarSRational*>(value.Get())
                                                                   : nullptr)
        {
            CImiSRational fraction;
            zero = s->GetRational(fraction, i) && fraction.denominator == 0;
        }
        if (zero)
        {
            error = "A fraction cannot have 0 as its denominator.";
            return error;
        }
    }
    return error;
}

CTagTextResult Refused(const CString& error)
{
    CTagTextResult result;
    result.error = error;
    return result;
}

CTagTextResult Checked(const CTagsRegNodeTag& tag, const CString& text, CImiPtr<CImiVar> value)
{
    // The value moves into the result only once the checks pass; a refusal carries the message
    // alone.
    const CString error = CheckAfterParse(tag, text, value);
    if (!error.IsEmpty())
        return Refused(error);
    CTagTextResult result;
    result.value = std::move(value);
    return result;
}

CString NotAValue(const CString& text)
{
    CString error;
    error.Format("\"%s\" is not a value of this tag.", text.GetString());
    return error;
}

} // namespace

CTagTextResult ParseTagText(const CTagsRegNodeTag& tag, const CString& text)
{
    const CString error = CheckBeforeParse(tag, text);
    if (!error.IsEmpty())
        return Refused(error);
    CImiPtr<CImiVar> value;
    // A parse that reports success but leaves no value is refused as well, because the later
    // checks dereference it.
    if (!tag.ParseText(value, text) || !value)
        return Refused(NotAValue(text));
    return Checked(tag, text, std::move(value));
}

CTagTextResult ParseTagTextInto(const CTagsRegNodeTag& tag, const CImiVar& value, const CString& text)
{
    const CString error = CheckBeforeParse(tag, text);
    if (!error.IsEmpty())
        return Refused(error);
    // Parsing goes into a copy, so the caller's value stays unchanged whether the text is accepted
    // or refused.
    CImiPtr<CImiVar> copy = value.Clone();
    if (!copy || !copy->FromString(text, 0))
        return Refused(NotAValue(text));
    return Checked(tag, text, std::move(copy));
}
