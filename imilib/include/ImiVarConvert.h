#pragma once
// Conversion of a value into another number type, for showing a tag that a file
// stores in another type than the catalogue's through the catalogue's formatter.
#include "ImiVar.h"

// A plain value of type (an integer or fraction code) with value's elements, or null
// when value has no numbers or one does not convert. A number converts when the target
// holds it, or, between a signed and an unsigned type of the same width, as the same bits
// (the SSHORT -1 of a maker note is the catalogue's SHORT 65535). Integers become
// fractions over 1; fractions never become integers.
CImiPtr<CImiVar> ConvertValueToType(const CImiVar& value, u16 type);
