// Changes one tag in N files through the file replacement (a temporary file in
// the folder that takes the original's place) and, in the same run, lets Exiv2
// write the same change into copies of the same files; prints both rates and
// their ratio. A third run writes the rebuilt files to a scratch target instead,
// which shows what the replacement itself (a new file, fsync, rename) costs.
//
//     bench_write [count]     copies of the fixture JPEGs, 200 by default
#include "BenchFiles.h"
#include "ImiImage.h"
#include "ImiLibrary.h"
#include "ImiVarText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exiv2/exiv2.hpp>

namespace {

constexpr size_t kDefaultCount = 200;
constexpr int kRounds = 3;
constexpr const char* kArtist = "Vellumar bench";

// Sets the Artist tag of every file and writes it with write; the files written.
template <typename Write>
size_t WriteArtist(const CImiLibrary& library, const std::vector<std::string>& paths, Write write)
{
    const u32 artistId = library.TagIdFromPath("/Exif/Image/Artist");
    size_t written = 0;
    for (const std::string& path : paths)
    {
        CImiPtr<CImiImage> image;
        library.OpenImage(image, path.c_str());
        if (!image || FAILED(image->ReadMetadata()))
            continue;
        CImiPtr<CImiMetadata> metadata;
        image->GetMetadata(&metadata);
        metadata->SetValue(artistId, new CImiVarAscii(kArtist, 0));
        if (SUCCEEDED(write(*image)))
            ++written;
    }
    return written;
}

size_t WriteWithLibrary(const CImiLibrary& library, const std::vector<std::string>& paths)
{
    return WriteArtist(library, paths, [](CImiImage& image) { return image.WriteMetadataReplacing(false); });
}

size_t WriteWithoutReplacement(const CImiLibrary& library, const std::vector<std::string>& paths,
                               const std::string& scratch)
{
    return WriteArtist(library, paths,
                       [&scratch](CImiImage& image) { return image.WriteMetadata(scratch.c_str()); });
}

size_t WriteWithExiv2(const std::vector<std::string>& paths)
{
    size_t written = 0;
    for (const std::string& path : paths)
    {
        try
        {
            Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path);
            image->readMetadata();
            image->exifData()["Exif.Image.Artist"] = kArtist;
            image->writeMetadata();
            ++written;
        }
        catch (const Exiv2::AnyError&)
        {
        }
    }
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : kDefaultCount;
    const CImiLibrary library;
    const CBenchFiles ourFiles = CBenchFiles::CopiesOfFixtures(VELLUMAR_FIXTURES "/images", count);
    const CBenchFiles exiv2Files = CBenchFiles::CopiesOfFixtures(VELLUMAR_FIXTURES "/images", count);
    if (ourFiles.IsEmpty() || exiv2Files.IsEmpty())
    {
        std::fprintf(stderr, "bench_write: no files\n");
        return 1;
    }

    const std::string scratch = ourFiles.Paths().front() + ".scratch";
    double ours = 1e30;
    double exiv2 = 1e30;
    double rebuildOnly = 1e30;
    size_t ourWritten = 0;
    size_t exiv2Written = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        double start = NowSeconds();
        ourWritten = WriteWithLibrary(library, ourFiles.Paths());
        ours = std::min(ours, NowSeconds() - start);
        start = NowSeconds();
        exiv2Written = WriteWithExiv2(exiv2Files.Paths());
        exiv2 = std::min(exiv2, NowSeconds() - start);
        start = NowSeconds();
        WriteWithoutReplacement(library, ourFiles.Paths(), scratch);
        rebuildOnly = std::min(rebuildOnly, NowSeconds() - start);
    }
    std::remove(scratch.c_str());
    PrintComparison("write one tag", ourFiles.Paths().size(), ours, exiv2);
    std::printf("  written: %zu by Vellumar, %zu by Exiv2\n", ourWritten, exiv2Written);
    std::printf("  Vellumar into a scratch target, no replacement: %.1f files/s, ratio %.2f\n",
                static_cast<double>(ourFiles.Paths().size()) / rebuildOnly, rebuildOnly / exiv2);
    return 0;
}
