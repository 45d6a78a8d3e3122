#include "Exiv2Image.h"

#include "Exiv2Setup.h"

#include <algorithm>
#include <array>
#include <climits>
#include <exiv2/exiv2.hpp>

namespace {

// The formats behind .tif .tiff .jpg .jpeg .nef .crw .cr2 .mrw .png .pef .arw .sr2
// .dng .jp2 .raf .orf .psd .rw2 .pgf .sp2 .raw .exv (the TIFF-based raw formats
// are Exiv2's tiff type).
constexpr std::array<int, 13> kAcceptedTypes{{
    Exiv2::ImageType::jpeg, Exiv2::ImageType::exv, Exiv2::ImageType::crw, Exiv2::ImageType::tiff,
    Exiv2::ImageType::mrw,  Exiv2::ImageType::png, Exiv2::ImageType::cr2, Exiv2::ImageType::raf,
    Exiv2::ImageType::orf,  Exiv2::ImageType::psd, Exiv2::ImageType::jp2, Exiv2::ImageType::rw2,
    Exiv2::ImageType::pgf,
}};

} // namespace

bool IsAcceptedExiv2ImageType(int imageType)
{
    return std::find(kAcceptedTypes.begin(), kAcceptedTypes.end(), imageType) != kAcceptedTypes.end();
}

HRESULT OpenExiv2Image(const BYTE* data, size_t size, Exiv2ImagePtr* out)
{
    if (!data || size == 0 || size > static_cast<size_t>(LONG_MAX))
        return E_IMI_NOT_OPEN;
    EnsureExiv2Initialized();
    const auto length = static_cast<long>(size);
    try
    {
        // The type is checked before Exiv2 builds a reader for it.
        if (!IsAcceptedExiv2ImageType(Exiv2::ImageFactory::getType(data, length)))
            return E_IMI_UNKNOWN_IMAGE;
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(data, length);
        if (!image.get() || !IsAcceptedExiv2ImageType(image->imageType()))
            return E_IMI_UNKNOWN_IMAGE;
        out->reset(image.release());
        return S_OK;
    }
    catch (const Exiv2::AnyError& error)
    {
        return error.code() == Exiv2::kerMemoryContainsUnknownImageType ? E_IMI_UNKNOWN_IMAGE : E_IMI_NOT_OPEN;
    }
    catch (const std::exception&)
    {
        return E_IMI_NOT_OPEN;
    }
}

HRESULT WriteErrorCode(int exiv2Code)
{
    if (exiv2Code == Exiv2::kerWritingImageFormatUnsupported || exiv2Code == Exiv2::kerInvalidSettingForImage)
        return E_IMI_WRITE_NOT_SUPPORTED;
    return E_IMI_WRITE_FAILED;
}
