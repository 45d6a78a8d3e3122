// Reads a folder the way the file list does (open the image, read every value,
// close it) and, over the same files in the same run, times Exiv2's open and
// readMetadata alone; prints both rates and their ratio.
//
//     bench_read [folder]     without a folder: 1000 copies of the fixture JPEGs
#include "BenchFiles.h"
#include "BenchRead.h"
#include "ImiLibrary.h"

#include <algorithm>
#include <cstdio>
#include <exiv2/exiv2.hpp>

namespace {

constexpr size_t kDefaultCopies = 1000;
constexpr int kRounds = 5;

size_t ReadWithExiv2(const std::vector<std::string>& paths)
{
    size_t datums = 0;
    for (const std::string& path : paths)
    {
        try
        {
            Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path);
            image->readMetadata();
            datums += image->exifData().count() + image->iptcData().count() + image->xmpData().count();
        }
        catch (const Exiv2::AnyError&)
        {
        }
    }
    return datums;
}

} // namespace

int main(int argc, char** argv)
{
    const CImiLibrary library;
    const CBenchFiles files = argc > 1 ? CBenchFiles::FilesOf(argv[1])
                                       : CBenchFiles::CopiesOfFixtures(VELLUMAR_FIXTURES "/images", kDefaultCopies);
    if (files.IsEmpty())
    {
        std::fprintf(stderr, "bench_read: no files\n");
        return 1;
    }

    // One pass of each fills the page cache; then the best of the rounds counts.
    size_t values = ReadWithLibrary(library, files.Paths());
    size_t datums = ReadWithExiv2(files.Paths());
    double ours = 1e30;
    double exiv2 = 1e30;
    for (int round = 0; round < kRounds; ++round)
    {
        double start = NowSeconds();
        values = ReadWithLibrary(library, files.Paths());
        ours = std::min(ours, NowSeconds() - start);
        start = NowSeconds();
        datums = ReadWithExiv2(files.Paths());
        exiv2 = std::min(exiv2, NowSeconds() - start);
    }
    PrintComparison("read", files.Paths().size(), ours, exiv2);
    std::printf("  values read: %zu, Exiv2 datums: %zu\n", values, datums);
    return 0;
}
