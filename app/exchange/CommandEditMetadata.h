#pragma once
// CommandEditMetadata: sets tags to values given as texts, in order, then
// writes the file. The aperture and shutter-speed names take a fraction of the
// f-number or exposure time and store its APEX value.
#include "CString.h"
#include "Command.h"

#include <vector>

class CommandEditMetadata : public Command
{
public:
    // names are tag paths, values their texts, parallel.
    CommandEditMetadata(std::vector<CString> names, std::vector<CString> values);

    const std::vector<CString>& Names() const { return m_names; }
    const std::vector<CString>& Values() const { return m_values; }

    // A value that cannot be set throws "Unable to set value" with its text
    // before anything is written.
    void Execute(CImiPtr<CImiImage>& image) override;

private:
    std::vector<CString> m_names;
    std::vector<CString> m_values;
};

// "n/d" (the first two parts between slashes, read as atoi reads them, neither
// 0) to the APEX value as a signed fraction "%d/%d": the aperture value
// 2 log2(n/d) of an f-number, the shutter-speed value -log2(n/d) of an
// exposure time in seconds. False, out unchanged, for any other text.
bool ApertureTextToApex(const CString& text, CString* out);
bool ShutterSpeedTextToApex(const CString& text, CString* out);
