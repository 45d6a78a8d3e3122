#pragma once
// The order in which the file list sorts values. Compare of the value classes
// follows each class's own rules, which do not order mixed kinds consistently;
// this is a strict weak order over every value, for std::sort.
#include "ImiVar.h"

// Negative, 0 or positive as a sorts before, with or after b. Null sorts first;
// then by kind (integers, fractions, GPS coordinates, texts, XMP lists, dates),
// then by value: integers (signed or not) and fractions by their numbers element
// after element, texts without regard to case, dates by point in time with
// invalid dates first.
i32 CompareValuesForSort(const CImiVar* a, const CImiVar* b);
