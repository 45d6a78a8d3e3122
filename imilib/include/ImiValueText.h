#pragma once
// Value texts that read back as the value they were written from, for the two
// carriers of (tag, text) pairs: the metadata export document, whose "Property"
// also names the value's type, and the exchange records (text file, workbook),
// which carry the text alone.
#include "CString.h"
#include "ImiPtr.h"
#include "WinTypes.h"

class CImiVar;
class CTagsRegNodeTag;

// The record text of value: the tag's text when it reads back identical through
// ParseRecordText, else the plain text of the value's own type (fractions as
// stored) when that does, else the tag's text; but for a value stored in
// another type than the tag's, the plain text where no parse reads the tag's
// text and one reads the plain text (its numbers come back in another type).
// False without a text.
bool RecordTextOf(const CTagsRegNodeTag& tag, u32 tagId, const CImiPtr<CImiVar>& value, CString& out);

// The value of a record text: the tag's parse, then the plain form of the tag's
// class, then, only when the tag's type refuses the text, the plain class of the
// type the text shows: bytes where every token is one or two hex digits and one
// has a letter, rationals where every token is "a/b", integers where every
// token is a whole number, signed where one is negative. A text that a
// parse reads only in part is refused.
bool ParseRecordText(const CTagsRegNodeTag& tag, u32 tagId, const CString& text, CImiPtr<CImiVar>& out);

// The document's forms: the text that, carried as XML text, imports back as value
// under its own type; and the value of a text the document names type for.
bool DocumentTextOf(const CTagsRegNodeTag& tag, u32 tagId, const CImiPtr<CImiVar>& value, CString& out);
bool ParseDocumentText(const CTagsRegNodeTag& tag, u32 tagId, u16 type, const CString& text,
                       CImiPtr<CImiVar>& out);

// The forms of an EXIF value whose tag the catalogue lacks: its plain text
// (fractions as stored, bytes as numbers), false when that does not read back as
// the value; and the value of such a text in a type, 0 for the type Exiv2 gives
// the tag (false for a tag Exiv2 knows by its number only, which has none).
bool PlainValueTextOf(const CImiPtr<CImiVar>& value, CString& out);
bool ParseUncataloguedText(u32 tagId, u16 type, const CString& text, CImiPtr<CImiVar>& out);

// Whether an imported value is the one held already (which then stays as it is,
// unflagged): the same type, count and bytes, or of one class with one text
// (fractions numerically equal, a comment's text under another character code).
bool IsSameValue(const CImiVar& a, const CImiVar& b);
