// Exports then imports N fixture copies in each exchange format, through the
// calls the commands make: per image (a file beside each image, then one
// chosen file applied to every image and written back) and one file for all
// images (then each section applied to its listed image). Prints files per
// second of each export and import.
//
//     bench_exchange [count]     copies of the fixture JPEGs, 1000 by default
#include "BenchFiles.h"
#include "ExcelExchange.h"
#include "ImiImage.h"
#include "ImiLibrary.h"
#include "RecordApplier.h"
#include "SilentExchangeSink.h"
#include "TextExchange.h"
#include "XmlExchange.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr size_t kDefaultCount = 1000;
// A sheet holds 65,536 rows: about 300 of the fixture images fit in one workbook.
constexpr size_t kImagesPerWorkbook = 200;

// The progress dialog and message boxes of a run nobody watches.
class CSilentSink : public CSilentExchangeSink
{
public:
    void ShowMessage(const CString& text, const CString&) override { std::fprintf(stderr, "%s\n", text.GetString()); }
};

// Runs step over every file as the work driver does (open, read, step); the files done.
size_t ForEachImage(const CImiLibrary& library, const std::vector<CString>& files,
                    const std::function<HRESULT(CImiImage&, CImiMetadata&)>& step)
{
    size_t done = 0;
    for (const CString& path : files)
    {
        CImiPtr<CImiImage> image;
        library.OpenImage(image, path);
        if (!image || FAILED(image->ReadMetadata()))
            continue;
        CImiPtr<CImiMetadata> metadata;
        image->GetMetadata(&metadata);
        if (SUCCEEDED(step(*image, *metadata)))
            ++done;
    }
    return done;
}

void Report(const char* what, size_t files, double seconds, size_t done)
{
    std::printf("  %-34s %8.1f files/s  (%zu of %zu files)\n", what, static_cast<double>(files) / seconds, done, files);
}

template <typename Run>
void Time(const char* what, size_t files, Run run)
{
    const double start = NowSeconds();
    const size_t done = run();
    Report(what, files, NowSeconds() - start, done);
}

}  // namespace

int main(int argc, char** argv)
{
    const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : kDefaultCount;
    const CImiLibrary library;
    const CBenchFiles copies = CBenchFiles::CopiesOfFixtures(VELLUMAR_FIXTURES "/images", count);
    if (copies.IsEmpty())
    {
        std::fprintf(stderr, "bench_exchange: no files\n");
        return 1;
    }
    std::vector<CString> files;
    for (const std::string& path : copies.Paths())
        files.emplace_back(path);
    const size_t n = files.size();
    const ExchangeOptions options{nullptr, false};
    CSilentSink sink;
    CUnavailableTags unavailable;
    const CString single = files.front() + ".exchange";
    const CString first = files.front();

    std::printf("bench_exchange: %zu files\n", n);
    std::printf("text file\n");
    Time("export, a file beside each image", n, [&] {
        return ForEachImage(library, files, [&](CImiImage& image, CImiMetadata& metadata) {
            return ExportImageText(image.GetFileIo().GetPath(), metadata, options);
        });
    });
    Time("import one file into each image", n, [&] {
        return ForEachImage(library, files, [&](CImiImage& image, CImiMetadata& metadata) {
            std::vector<CString> tags;
            std::vector<CString> values;
            const HRESULT hr = ImportTextIntoMetadata(first + ".txt", metadata, tags, values, unavailable);
            return FAILED(hr) ? hr : image.WriteMetadataReplacing(false);
        });
    });
    Time("export, one file for all", n, [&] { return ExportSingleText(files, single, options, sink) == S_OK ? n : 0; });
    Time("import, each section to its image", n,
         [&] { return ImportSingleText(single, files, options, sink, unavailable) == S_OK ? n : 0; });

    std::printf("workbook\n");
    Time("export, a workbook beside each image", n, [&] {
        return ForEachImage(library, files, [&](CImiImage& image, CImiMetadata& metadata) {
            return ExportImageWorkbook(image.GetFileIo().GetPath(), metadata, options, sink);
        });
    });
    Time("import one workbook into each image", n, [&] {
        std::vector<CString> tags;
        std::vector<CString> values;
        if (FAILED(ReadWorkbookForImport(first + ".xls", sink, tags, values)))
            return size_t{0};
        return ForEachImage(library, files, [&](CImiImage& image, CImiMetadata& metadata) {
            ApplyImportedPairs(metadata, tags, values, unavailable);
            return image.WriteMetadataReplacing(false);
        });
    });
    const std::vector<CString> sheetFiles(files.begin(), files.begin() + std::min(n, kImagesPerWorkbook));
    const size_t m = sheetFiles.size();
    Time("export, one workbook for all", m,
         [&] { return ExportSingleWorkbook(sheetFiles, single + ".xls", options, sink) == S_OK ? m : 0; });
    Time("import, each section to its image", m,
         [&] { return ImportSingleWorkbook(single + ".xls", sheetFiles, options, sink, unavailable) == S_OK ? m : 0; });

    std::printf("XML document\n");
    Time("export, one document for all", n,
         [&] { return ExportSingleXml(files, single + ".xml", options, sink) == S_OK ? n : 0; });
    Time("import, each section to its image", n,
         [&] { return ImportSingleXml(single + ".xml", files, options, sink, unavailable) == S_OK ? n : 0; });
    return 0;
}
