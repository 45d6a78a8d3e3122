#pragma once
// Byte-order, code-page, path and number helpers shared by the library.
#include "CString.h"
#include "CodePage.h"
#include "WinTypes.h"

#include <vector>

// Byte order: a value is swapped when byteOrder is 2 (big-endian), taken as
// little-endian for any other code.
void Swap16(u16* v);
void Swap32(u32* v);
u16 ReadU16(const void* p, i32 byteOrder);
u32 ReadU32(const void* p, i32 byteOrder);
void WriteU16(void* p, u16 value, i32 byteOrder);
void WriteU32(void* p, u32 value, i32 byteOrder);
// Byte index of value, 0 the lowest; the index counts modulo 4.
u32 GetByteOfLong(u32 value, i32 index);

// Text encodings. The ANSI side is codePage (CP_ACP: UTF-8); lengths of
// multi-byte input count the terminating NUL. False, with out unchanged, when
// a conversion fails.
BOOL AnsiToWide(const CString& ansi, CStringW* out, unsigned codePage = CP_ACP);
BOOL Utf8ToWide(const char* utf8, i32 length, CStringW* out);
// out receives the UTF-8 bytes with the terminating NUL.
BOOL WideToUtf8(const CStringW& wide, std::vector<BYTE>* out);
BOOL WideToAnsi(const CStringW& wide, CString* out, unsigned codePage = CP_ACP);
BOOL AnsiToUtf8(const CString& ansi, std::vector<BYTE>* out, unsigned codePage = CP_ACP);
BOOL Utf8ToAnsi(const char* utf8, i32 length, CString* out, unsigned codePage = CP_ACP);
BOOL Utf8ArrayToAnsi(const std::vector<BYTE>& utf8, CString* out, unsigned codePage = CP_ACP);

// The index of the last character of text that occurs in set, -1 when none.
i32 FindLastOf(const char* text, const char* set);
// The characters after the last '.'; empty without one or when it is the first character.
void GetExtensionOf(CString* out, const CString& name);
double LogBase(double base, double x);
