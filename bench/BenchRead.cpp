/*
 * Opens the files one after another and walks the metadata of each from first to last, fetching
 * every value. A file that cannot be opened or read is skipped and adds nothing to the sum.
 */
#include "BenchRead.h"

#include "ImiImage.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"

size_t ReadWithLibrary(const CImiLibrary& library, const std::vector<std::string>& paths)
{
    size_t values = 0;
    for (const std::string& path : paths)
    {
        CImiPtr<CImiImage> image;
        library.OpenImage(image, path.c_str());
        if (!image || FAILED(image->ReadMetadata()))
            continue;
        CImiPtr<CImiMetadata> metadata;
        image->GetMetadata(&metadata);
        // An entry without a value is passed over; an empty value, with a count of 0, still adds
        // one.
        for (CImiMetadata::Position at = metadata->GetFirstPosition(0); at; metadata->GetNextPosition(at, 0))
            if (metadata->GetAt(at).GetValue())
                values += static_cast<size_t>(metadata->GetAt(at).GetValue()->GetCount() >= 0);
        image->Close();
    }
    return values;
}
