#pragma once
// The type codes against Exiv2's type ids: 13 pairs, searched in order.
#include "ImiVar.h"

#include <exiv2/types.hpp>

BOOL TypeFromExiv2(Exiv2::TypeId typeId, CImiType* out);
BOOL TypeToExiv2(u16 code, Exiv2::TypeId* out);
