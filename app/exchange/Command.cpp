#include "Command.h"

#include "CommandLineError.h"
#include "ImiImage.h"

void ReplaceFileThroughTemp(CImiPtr<CImiImage>& image)
{
    const CString path = image->GetFileIo().GetPath();
    // The commands always keep the old file in the trash, whatever the
    // program's recycle switch says; a failed trash keeps it in place.
    const HRESULT hr = image->WriteMetadataReplacing(true);
    image = nullptr;
    if (FAILED(hr))
        throw CCommandLineError("Error", path);
}
