// Work 13 (clear EXIF) and work 1 (an edit of Artist) over copies of the
// fixture JPEGs as the program runs them: the work driver's pool prepares each
// file (open, read, change, rebuild, synced temporary file) ahead and this
// thread commits each in row order through the channel. In the same run Exiv2
// clears or sets Artist in copies of the same files in place (as `exiv2 -M`
// does), exiftool does the same over its own copies when it is installed
// (libimage-exiftool-perl), the replacement helper alone rewrites a set
// unchanged, and work 13 runs once more without fsync to show what waiting for
// the disk costs; prints the rates and the ratios.
//
//     bench_work [count]     1000 copies by default
#include "BackgroundThreads.h"
#include "BenchFiles.h"
#include "BenchUi.h"
#include "FileReplacement.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "ImiVarText.h"
#include "Path.h"
#include "WorkRunner.h"
#include "WorkSeams.h"

#include <cstdio>
#include <cstdlib>
#include <exiv2/exiv2.hpp>
#include <fstream>
#include <iterator>

namespace {

constexpr size_t kDefaultCount = 1000;

// Every file selected, nothing shown: the list and the frame as a work sees them.
class CBenchHost : public IWorkHost, public IWorkSelection, public IWorkerTarget
{
public:
    // Only a reference is kept, so the list of paths must outlive the host.
    explicit CBenchHost(const std::vector<std::string>& paths) : m_paths(paths) {}

    int GetSelectedCount() const override { return static_cast<int>(m_paths.size()); }
    int GetRowCount() const override { return GetSelectedCount(); }
    bool IsRowSelected(int) const override { return true; }
    int GetNextSelected(int row) const override { return row + 1 < GetSelectedCount() ? row + 1 : -1; }
    CString GetRowPath(int row) const override { return m_paths[static_cast<size_t>(row)].c_str(); }
    CString GetListedFolder() const override { return CString(); }
    void RefreshRow(int, const CImiMetadata*) override {}
    void FinishRow(int) override {}
    bool StopWorkers() override { return true; }
    void StopWork() override {}
    bool StartDriver(WorkId) override { return true; }
    bool IsWorking() const override { return false; }
    void ReleaseCurrentImage() override {}
    void ShowFocusedFile() override {}
    void SetBusy(bool) override {}

    LRESULT OnWorkerMessage(u32 message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_WORK_START:
            runner->OnWorkStart(static_cast<int>(wParam), static_cast<i32>(lParam));
            return 0;
        case WM_WORK_ITEM:
            return runner->OnWorkItem(static_cast<int>(wParam), static_cast<i32>(lParam), driver->TakePrepared());
        case WM_WORK_END:
            runner->OnWorkEnd(MakeHResult(static_cast<u32>(wParam)), static_cast<i32>(lParam));
            ended = true;
            return 0;
        default:
            return E_NOTIMPL;
        }
    }

    CWorkRunner* runner = nullptr;
    CBackgroundWork* driver = nullptr;
    bool ended = false;

private:
    const std::vector<std::string>& m_paths;
};

// Counts the log's result lines.
class CCountingProgress : public IWorkProgress, public IWorkPrompts
{
public:
    void Open(int) override {}
    void Show() override {}
    void StepIt() override {}
    void SetStatusText(const CString&) override {}
    void AppendText(const CString& text) override
    {
        if (text == " ... OK.")
            ++succeeded;
        else if (text == " ... Fail.")
            ++failed;
    }
    void AppendNewLine() override {}
    bool Confirm(const CString&) override { return true; }
    bool ChooseFile(const CFileDialogSpec&, const CString&, CString&) override { return false; }
    void ShowMessage(const CString&, const CString&) override {}

    size_t succeeded = 0;
    size_t failed = 0;
};

// The system's operations without fsync: shows what the work costs besides
// waiting for the disk. The program itself always syncs.
class CUnsyncedOperations : public CForwardingFileOperations
{
public:
    CUnsyncedOperations() : CForwardingFileOperations(SystemFileOperations()) {}
    // Reports success without touching the descriptor, so the caller carries on as after a real
    // sync. The other operations are forwarded to the system's.
    int Sync(int) override { return 0; }
};

// Runs work over paths as the main frame starts it; the seconds.
double RunTheWork(const std::vector<std::string>& paths, WorkId work, CCountingProgress& progress,
                  IFileOperations& ops, const CImiMetadata* editBuffer = nullptr)
{
    const COptionsBlock options{0, 0, 1, 1, 0, 0, 0, 1};
    const CExportTemplate exportTemplate;
    CBenchUi ui;
    CBenchHost host(paths);
    CWorkRunner runner(host, progress, progress, options, exportTemplate, ops);
    runner.Context().editBuffer = editBuffer;
    host.runner = &runner;
    CBackgroundWork driver(ui.channel);
    host.driver = &driver;
    const double start = NowSeconds();
    driver.Start(&host, &host, work, [&](int row) { return runner.PrepareAhead(row, work); });
    ui.RunUntil(host.ended);
    driver.StopPumping();
    return NowSeconds() - start;
}

// Exiv2 changes each file in place, as `exiv2 -M` does.
template <typename Change>
double ChangeWithExiv2(const std::vector<std::string>& paths, size_t& changed, Change change)
{
    const double start = NowSeconds();
    for (const std::string& path : paths)
    {
        try
        {
            Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path);
            image->readMetadata();
            change(*image);
            image->writeMetadata();
            ++changed;
        }
        catch (const Exiv2::AnyError&)
        {
        }
    }
    return NowSeconds() - start;
}

bool HasExiftool()
{
    return std::system("exiftool -ver > /dev/null 2>&1") == 0;
}

// exiftool's batch run of arguments over the folder of paths; the seconds, or 0 when it failed.
double RunExiftool(const std::vector<std::string>& paths, const std::string& arguments)
{
    const std::string folder = PathFolderOf(paths.front().c_str()).GetString();
    const std::string command = "exiftool -q -q -m -overwrite_original " + arguments + " '" + folder + "' > /dev/null";
    const double start = NowSeconds();
    return std::system(command.c_str()) == 0 ? NowSeconds() - start : 0;
}

void PrintRatio(const char* what, double ourSeconds, double theirSeconds)
{
    if (theirSeconds > 0)
        std::printf("  ratio %s: %.2f\n", what, ourSeconds / theirSeconds);
}

// Reading each file is part of the time returned, as it is in the other two runs.
double RewriteThroughTheReplacement(const std::vector<std::string>& paths, size_t& replaced)
{
    const double start = NowSeconds();
    for (const std::string& path : paths)
    {
        std::ifstream in(path, std::ios::binary);
        // The whole file is in memory before the replacement begins, so the same bytes can be
        // written back.
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        CFileReplacement replacement(path.c_str());
        // The steps run in this order and stop at the first failure; a file counts only once its
        // commit has succeeded.
        if (SUCCEEDED(replacement.CreateTemporary()) && SUCCEEDED(replacement.Write(bytes.data(), bytes.size())) &&
            SUCCEEDED(replacement.Commit(false)))
            ++replaced;
    }
    return NowSeconds() - start;
}

} // namespace

int main(int argc, char** argv)
{
    const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : kDefaultCount;
    const CImiLibrary library;
    const bool exiftool = HasExiftool();
    const auto copies = [count] { return CBenchFiles::CopiesOfFixtures(VELLUMAR_FIXTURES "/images", count); };
    const CBenchFiles workFiles = copies();
    const CBenchFiles exiv2Files = copies();
    const CBenchFiles exiftoolFiles = copies();
    const CBenchFiles editFiles = copies();
    const CBenchFiles exiv2EditFiles = copies();
    const CBenchFiles exiftoolEditFiles = copies();
    const CBenchFiles replacedFiles = copies();
    const CBenchFiles unsyncedFiles = copies();
    if (workFiles.IsEmpty())
    {
        std::fprintf(stderr, "bench_work: no files\n");
        return 1;
    }
    const size_t files = workFiles.Paths().size();

    CCountingProgress progress;
    const double work = RunTheWork(workFiles.Paths(), WORK_CLEAR_EXIF, progress, SystemFileOperations());
    size_t cleared = 0;
    const double exiv2 =
        ChangeWithExiv2(exiv2Files.Paths(), cleared, [](Exiv2::Image& image) { image.clearExifData(); });
    const double exiftoolClear = exiftool ? RunExiftool(exiftoolFiles.Paths(), "-exif:all=") : 0;

    CImiPtr<CImiMetadata> artist(new CImiMetadata());
    artist->AddItem(library.TagIdFromPath("/Exif/Image/Artist"), new CImiVarAscii("Bench Artist", 0)).SetModified(1);
    CCountingProgress editProgress;
    const double edit =
        RunTheWork(editFiles.Paths(), WORK_WRITE_METADATA, editProgress, SystemFileOperations(), artist.Get());
    size_t edited = 0;
    const double exiv2Edit = ChangeWithExiv2(exiv2EditFiles.Paths(), edited, [](Exiv2::Image& image) {
        image.exifData()["Exif.Image.Artist"] = std::string("Bench Artist");
    });
    const double exiftoolEdit = exiftool ? RunExiftool(exiftoolEditFiles.Paths(), "'-Artist=Bench Artist'") : 0;

    CCountingProgress unsyncedProgress;
    CUnsyncedOperations unsynced;
    const double unsyncedWork = RunTheWork(unsyncedFiles.Paths(), WORK_CLEAR_EXIF, unsyncedProgress, unsynced);
    size_t replaced = 0;
    const double replacement = RewriteThroughTheReplacement(replacedFiles.Paths(), replaced);

    PrintComparison("work 13, clear EXIF", files, work, exiv2);
    std::printf("  cleared: %zu by the work (%zu failed), %zu by Exiv2\n", progress.succeeded, progress.failed,
                cleared);
    if (exiftool)
    {
        std::printf("  exiftool -exif:all= over the folder: %.1f files/s\n", static_cast<double>(files) / exiftoolClear);
        PrintRatio("exiftool's clear / work 13 (speed-up over exiftool)", exiftoolClear, work);
    }
    PrintComparison("work 1, edit Artist", files, edit, exiv2Edit);
    std::printf("  edited: %zu by the work (%zu failed), %zu by Exiv2\n", editProgress.succeeded, editProgress.failed,
                edited);
    if (exiftool)
    {
        std::printf("  exiftool -Artist= over the folder: %.1f files/s\n", static_cast<double>(files) / exiftoolEdit);
        PrintRatio("exiftool's edit / work 1 (speed-up over exiftool)", exiftoolEdit, edit);
    }
    if (!exiftool)
        std::printf("  exiftool is not installed (apt-get install libimage-exiftool-perl): no exiftool figures\n");
    std::printf("  the replacement helper alone (same bytes, temporary file, fsync, rename): %.1f files/s\n",
                static_cast<double>(replaced) / replacement);
    std::printf("  work 13 without fsync (where the time goes; never the program's way): %.1f files/s\n",
                static_cast<double>(unsyncedProgress.succeeded) / unsyncedWork);
    PrintRatio("work 13 without fsync / Exiv2", unsyncedWork, exiv2);
    return 0;
}
