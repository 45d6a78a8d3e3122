#include "DisplayText.h"

#include "CodePage.h"

wxString ToDisplayText(const char* text, size_t length)
{
    // wxString::FromUTF8 gives an empty string for the whole text at the first invalid byte.
    const std::string utf8 = ToValidUtf8(text, length);
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

wxString ToDisplayText(const CString& text)
{
    return ToDisplayText(text.GetString(), static_cast<size_t>(text.GetLength()));
}
