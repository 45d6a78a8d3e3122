#pragma once
// Whether an imported or edited value may replace what a set holds for its tag:
// a value keeps the tag's type (the catalogue's, or the one the file holds it in)
// and an IPTC text is stored in the encoding the set's texts are in.
#include "CString.h"
#include "ImiPtr.h"
#include "WinTypes.h"

class CImiMetadata;
class CImiVar;
class CTagsRegNodeTag;

// value in the tag's type, in held's (null when the file holds none), in another
// whose numbers are all numbers of the tag's type (a short for a long), or, with
// typeNamed (the record names the value's type, as the XML document does) and no
// held, in any number type for a tag of numbers (bytes and undefined included);
// with no fraction n/0 (n not 0) unless held has one.
bool FitsTag(const CTagsRegNodeTag& tag, const CImiVar* held, const CImiVar& value, bool typeNamed = false);

// text (the library's UTF-8, or bytes that are not UTF-8) in the encoding of the
// set's IPTC texts: UTF-8 where its CodedCharacterSet names UTF-8, else cp1252.
// False where cp1252 lacks one of its characters.
bool IptcTextInSetEncoding(const CImiMetadata& set, const CString& text, CString& out);

// The value an import or edit stores for the tag over held: value itself, its
// numbers in held's type where held is of another type that holds them, an
// IPTC text in the set's encoding. False, value unchanged, where it fits
// neither the tag (FitsTag, typeNamed as there) nor that encoding.
bool StorableValue(const CImiMetadata& set, const CTagsRegNodeTag& tag, u32 tagId, const CImiVar* held,
                   CImiPtr<CImiVar>& value, bool typeNamed = false);
