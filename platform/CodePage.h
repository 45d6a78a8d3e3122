#pragma once
// Code-page conversions. The ANSI code page is UTF-8; bytes that are not valid
// UTF-8 (often Latin-1/cp1252 text from cameras) are decoded as cp1252, never
// replaced by U+FFFD, so no text is lost on its way to XML or the screen.
#include "CString.h"

#include <cstddef>
#include <string>

constexpr unsigned CP_ACP = 0;
constexpr unsigned CP_UTF8 = 65001;
constexpr unsigned CP_WINDOWS_1252 = 1252;

// The code page that CP_ACP stands for.
constexpr unsigned GetACP() { return CP_UTF8; }

bool IsValidUtf8(const char* data, size_t length);

// length bytes in codePage (CP_ACP, CP_UTF8 or CP_WINDOWS_1252) to UTF-16;
// false, with out unchanged, for any other code page.
bool MultiByteToWide(unsigned codePage, const char* data, size_t length, CStringW& out);

// UTF-16 to codePage. Lone surrogates become U+FFFD in UTF-8; characters that
// cp1252 lacks become '?'. False, with out unchanged, for an unknown code page.
bool WideToMultiByte(unsigned codePage, const CStringW& wide, std::string& out);

// The text as valid UTF-8: valid sequences are kept, other bytes read as cp1252.
std::string ToValidUtf8(const char* data, size_t length);
inline std::string ToValidUtf8(const std::string& text) { return ToValidUtf8(text.data(), text.size()); }
