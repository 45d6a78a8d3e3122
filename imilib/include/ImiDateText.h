#pragma once
// Dates and date shifts as the user's texts, the EXIF date-time text, and the
// field reader behind the fixed raw date forms.
#include "CString.h"
#include "OleDateTime.h"
#include "WinTypes.h"

// The date and time in the user's locale; false, out unchanged, for a date that is not valid.
BOOL DateTimeToText(const COleDateTime* dt, CString* out);
// "+ %D / %H:%M:%S" for sign '+', "- %D / %H:%M:%S" for '-'; any other sign leaves out unchanged. Always 1.
BOOL DateShiftToText(const COleDateTimeSpan* span, char sign, CString* out);
// A date and time in the user's locale (or ISO 8601); out changes only on success.
BOOL TextToDateTime(const CString& text, COleDateTime* out);
// The form DateShiftToText writes: a sign '+' or '-', days, '/', then hours, minutes
// and seconds of one or two digits each, separated by ':'; blanks may stand between
// the parts. Nothing may follow. out and sign change only on success.
BOOL TextToDateShift(const CString& text, COleDateTimeSpan* out, char* sign);
// "%4d:%2d:%2d %2d:%2d:%2d" (without signs); true when the numbers form a valid date-time.
BOOL ParseExifDateTime(const CString& text, COleDateTime* out);
// "%04d:%02d:%02d %02d:%02d:%02d"; false, out unchanged, for a date that is not valid.
BOOL FormatExifDateTime(const COleDateTime& dt, CString* out);

// Reads text by a scanf-like format of %Nd (white space, then 1 to N decimal digits, no
// sign: N is 1 to 9), %c (one character, as its code), blanks (any white space, also none)
// and other characters (matched exactly). Stops at the first mismatch, like scanf; the
// result is the number of fields stored in fields.
i32 ScanDateFields(const char* text, const char* format, i32* fields);
