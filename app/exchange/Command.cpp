#include "Command.h"

#include "CommandLineError.h"
#include "ImiImage.h"
#include "PathUtils.h"

void Command::AddUnavailable(const std::vector<CString>& paths)
{
    for (const CString& path : paths)
        m_unavailable.Add(path);
}

void Command::SaveImport(CImiPtr<CImiImage>& image, const std::vector<CString>& refused)
{
    AddUnavailable(refused);
    image->AllowLeavingOutAddedTags(true);
    ReplaceFileThroughTemp(image, &m_unavailable);
}

CCommandLineError FileError(const CString& path, HRESULT hr)
{
    return CCommandLineError("Error", path, GetSystemErrorText(static_cast<u32>(hr)));
}

void ReplaceFileThroughTemp(CImiPtr<CImiImage>& image, CUnavailableTags* leftOut)
{
    const CString path = image->GetFileIo().GetPath();
    // The commands always keep the old file in the trash, whatever the
    // program's recycle switch says; a failed trash keeps it in place.
    const HRESULT hr = image->WriteMetadataReplacing(true);
    if (leftOut)
        leftOut->AddLeftOut(*image);
    image = nullptr;
    if (FAILED(hr))
        throw FileError(path, hr);
}
