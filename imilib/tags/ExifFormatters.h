#pragma once
// The value formatters of the EXIF catalogue: texts photographers read for
// APEX, rational, version and GPS values, and the parsers of three of them.
// Each callback accepts exactly one value class and returns 0 for any other,
// for a value without the elements it needs and for a non-finite quotient.
#include "CString.h"
#include "ImiPtr.h"

class CImiVar;

// "1/%d sec" below a quarter second, else "%.2f sec" (CImiVarRational).
int FormatExposureTime(CImiPtr<CImiVar> value, CString& out);
// "f/%.1f" (CImiVarRational).
int FormatFNumber(CImiPtr<CImiVar> value, CString& out);
// The bytes as characters up to the first zero byte, as in 0220 (CImiVarUndefined).
int FormatVersionText(CImiPtr<CImiVar> value, CString& out);
// Exactly four characters become the four bytes (CImiVarUndefined).
int ParseVersionText(CImiPtr<CImiVar>& value, const CString& text);
// "%u.%u.%u.%u" of exactly four bytes (CImiVarByte).
int FormatGpsVersionId(CImiPtr<CImiVar> value, CString& out);
// Y, Cb, Cr, R, G, B for the codes 1 to 6, nothing for 0, ? otherwise (CImiVarUndefined).
int FormatComponentsConfiguration(CImiPtr<CImiVar> value, CString& out);
// An APEX time value as "1/%.0f s" or "%.1f s" (CImiVarSRational).
int FormatShutterSpeed(CImiPtr<CImiVar> value, CString& out);
// An APEX aperture value as "f/%.1f" (CImiVarRational).
int FormatApexAperture(CImiPtr<CImiVar> value, CString& out);
// "%.1f EV" (CImiVarSRational).
int FormatExposureBias(CImiPtr<CImiVar> value, CString& out);
// "%.2f mm" (CImiVarRational).
int FormatFocalLength(CImiPtr<CImiVar> value, CString& out);
// "%.2f m" (CImiVarRational).
int FormatGpsAltitude(CImiPtr<CImiVar> value, CString& out);
// One number of metres and nothing but an optional unit "m", stored in hundredths (CImiVarRational).
int ParseGpsAltitude(CImiPtr<CImiVar>& value, const CString& text);
// Hours, minutes and seconds of three fractions as HH:MM:SS or HH:MM:SS.s (CImiVarRational).
int FormatGpsTimeStamp(CImiPtr<CImiVar> value, CString& out);
// "H:M:S", three whole numbers, into whole hours and minutes and seconds in hundredths (CImiVarRational).
int ParseGpsTimeStamp(CImiPtr<CImiVar>& value, const CString& text);
