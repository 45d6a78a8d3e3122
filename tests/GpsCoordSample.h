#pragma once
// A GPS coordinate of three given fractions, as a file holds it.
#include "ImiVarGpsCoord.h"

inline CImiPtr<CImiVar> GpsCoordinate(CImiURational degrees, CImiURational minutes, CImiURational seconds)
{
    CImiPtr<CImiVarExifGpsCoord> value(new CImiVarExifGpsCoord(0, 1));
    value->SetRational(degrees, 0);
    value->SetRational(minutes, 1);
    value->SetRational(seconds, 2);
    return CImiPtr<CImiVar>(value);
}
