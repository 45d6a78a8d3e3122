#include "Command.h"

#include "CommandLineError.h"
#include "ImiImage.h"
#include "PathUtils.h"

void Command::AddUnavailable(const std::vector<CString>& paths)
{
    for (const CString& path : paths)
        m_unavailable.Add(path);
}

CCommandLineError FileError(const CString& path, HRESULT hr)
{
    return CCommandLineError("Error", path, GetSystemErrorText(static_cast<u32>(hr)));
}

void ReplaceFileThroughTemp(CImiPtr<CImiImage>& image)
{
    const CString path = image->GetFileIo().GetPath();
    // The commands always keep the old file in the trash, whatever the
    // program's recycle switch says; a failed trash keeps it in place.
    const HRESULT hr = image->WriteMetadataReplacing(true);
    image = nullptr;
    if (FAILED(hr))
        throw FileError(path, hr);
}
