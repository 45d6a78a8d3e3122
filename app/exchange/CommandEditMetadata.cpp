#include "CommandEditMetadata.h"

#include "CFormat.h"
#include "CommandLineError.h"
#include "ImiImage.h"
#include "ImiVarRational.h"
#include "RecordApplier.h"

#include <cmath>

namespace {

// The two numbers of "n/d"; false when there are fewer than two parts or
// either reads as 0.
bool ReadFractionParts(const CString& text, double* ratio)
{
    std::vector<CString> parts;
    for (int start = 0; start <= text.GetLength() && parts.size() < 2;)
    {
        int slash = text.Find('/', start);
        if (slash < 0)
            slash = text.GetLength();
        if (slash > start)
            parts.push_back(text.Mid(start, slash - start));
        start = slash + 1;
    }
    if (parts.size() < 2)
        return false;
    i32 terms[2] = {0, 0};
    for (size_t i = 0; i < 2; ++i)
    {
        const char* cursor = parts[i].GetString();
        uint32_t value = 0;
        if (ReadInteger(cursor, IntegerSyntax::Decimal, value))
            terms[i] = static_cast<i32>(value);
    }
    if (terms[0] == 0 || terms[1] == 0)
        return false;
    *ratio = static_cast<double>(terms[0]) / static_cast<double>(terms[1]);
    return true;
}

CString FormatApex(const CImiSRational& fraction)
{
    CString text;
    text.Format("%d/%d", fraction.numerator, fraction.denominator);
    return text;
}

// The converter of a name whose text is a fraction to be stored as APEX; null for other names.
using ApexConverter = bool (*)(const CString&, CString*);
ApexConverter ConverterOf(const CString& name)
{
    if (name == "/Exif/Photo/Aperture" || name == "/Exif/Photo/MaxAperture")
        return &ApertureTextToApex;
    if (name == "/Exif/Photo/ShutterSpeed")
        return &ShutterSpeedTextToApex;
    return nullptr;
}

}  // namespace

bool ApertureTextToApex(const CString& text, CString* out)
{
    double fNumber = 0;
    // A negative f-number has no logarithm.
    if (!ReadFractionParts(text, &fNumber) || fNumber < 0)
        return false;
    *out = FormatApex(ApexApertureOfFNumber(fNumber));
    return true;
}

bool ShutterSpeedTextToApex(const CString& text, CString* out)
{
    double seconds = 0;
    if (!ReadFractionParts(text, &seconds) || seconds < 0)
        return false;
    // APEX Tv = -log2 t: 1/250 s gives about 7.97.
    *out = FormatApex(CImiSRational::FromFloat(static_cast<float>(-std::log2(seconds))));
    return true;
}

CommandEditMetadata::CommandEditMetadata(std::vector<CString> names, std::vector<CString> values)
    : m_names(std::move(names)), m_values(std::move(values))
{
}

void CommandEditMetadata::Execute(CImiPtr<CImiImage>& image)
{
    CImiPtr<CImiMetadata> metadata;
    image->GetMetadata(&metadata);
    if (!metadata)
        throw CCommandLineError("Error", image->GetFileIo().GetPath());
    // Applied to the image's own set, so that only the named tags are written;
    // a throw leaves the file unwritten.
    CRecordApplier applier(*metadata);
    for (size_t i = 0; i < m_names.size() && i < m_values.size(); ++i)
    {
        CString text = m_values[i];
        if (const ApexConverter convert = ConverterOf(m_names[i]))
        {
            CString apex;
            if (!convert(text, &apex))
                throw CCommandLineError("Unable to set value", m_values[i]);
            text = apex;
        }
        if (!applier.Apply(m_names[i], text))
            throw CCommandLineError("Unable to set value", m_values[i]);
    }
    applier.Finish();
    ReplaceFileThroughTemp(image);
}
