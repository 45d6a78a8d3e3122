// Work 13 (clear EXIF) over copies of the fixture JPEGs as the program runs it:
// the work driver's thread walks the selection through the channel and the
// per-file work opens, clears and replaces each file on this thread. In the
// same run Exiv2 clears copies of the same files in place, the replacement
// helper alone rewrites a third set unchanged, and the work runs once more
// without fsync to show what waiting for the disk costs; prints the rates.
//
//     bench_work [count]     1000 copies by default
#include "BackgroundThreads.h"
#include "BenchFiles.h"
#include "BenchUi.h"
#include "FileReplacement.h"
#include "ImiLibrary.h"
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
            return runner->OnWorkItem(static_cast<int>(wParam), static_cast<i32>(lParam));
        case WM_WORK_END:
            runner->OnWorkEnd(MakeHResult(static_cast<u32>(wParam)), static_cast<i32>(lParam));
            ended = true;
            return 0;
        default:
            return E_NOTIMPL;
        }
    }

    CWorkRunner* runner = nullptr;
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
    int Sync(int) override { return 0; }
};

double ClearThroughTheWork(const std::vector<std::string>& paths, CCountingProgress& progress, IFileOperations& ops)
{
    const COptionsBlock options{0, 0, 1, 1, 0, 0, 0, 1};
    const CExportTemplate exportTemplate;
    CBenchUi ui;
    CBenchHost host(paths);
    CWorkRunner runner(host, progress, progress, options, exportTemplate, ops);
    host.runner = &runner;
    CBackgroundWork work(ui.channel);
    const double start = NowSeconds();
    work.Start(&host, &host, WORK_CLEAR_EXIF);
    ui.RunUntil(host.ended);
    work.StopPumping();
    return NowSeconds() - start;
}

double ClearWithExiv2(const std::vector<std::string>& paths, size_t& cleared)
{
    const double start = NowSeconds();
    for (const std::string& path : paths)
    {
        try
        {
            Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path);
            image->readMetadata();
            image->clearExifData();
            image->writeMetadata();
            ++cleared;
        }
        catch (const Exiv2::AnyError&)
        {
        }
    }
    return NowSeconds() - start;
}

double RewriteThroughTheReplacement(const std::vector<std::string>& paths, size_t& replaced)
{
    const double start = NowSeconds();
    for (const std::string& path : paths)
    {
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        CFileReplacement replacement(path.c_str());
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
    const CBenchFiles workFiles = CBenchFiles::CopiesOfFixtures(VELLUMAR_FIXTURES "/images", count);
    const CBenchFiles exiv2Files = CBenchFiles::CopiesOfFixtures(VELLUMAR_FIXTURES "/images", count);
    const CBenchFiles replacedFiles = CBenchFiles::CopiesOfFixtures(VELLUMAR_FIXTURES "/images", count);
    const CBenchFiles unsyncedFiles = CBenchFiles::CopiesOfFixtures(VELLUMAR_FIXTURES "/images", count);
    if (workFiles.IsEmpty() || exiv2Files.IsEmpty() || replacedFiles.IsEmpty() || unsyncedFiles.IsEmpty())
    {
        std::fprintf(stderr, "bench_work: no files\n");
        return 1;
    }
    CCountingProgress progress;
    const double work = ClearThroughTheWork(workFiles.Paths(), progress, SystemFileOperations());
    CCountingProgress unsyncedProgress;
    CUnsyncedOperations unsynced;
    const double unsyncedWork = ClearThroughTheWork(unsyncedFiles.Paths(), unsyncedProgress, unsynced);
    size_t cleared = 0;
    const double exiv2 = ClearWithExiv2(exiv2Files.Paths(), cleared);
    size_t replaced = 0;
    const double replacement = RewriteThroughTheReplacement(replacedFiles.Paths(), replaced);

    PrintComparison("work 13, clear EXIF", workFiles.Paths().size(), work, exiv2);
    std::printf("  cleared: %zu by the work (%zu failed), %zu by Exiv2\n", progress.succeeded, progress.failed,
                cleared);
    std::printf("  the replacement helper alone (same bytes, temporary file, fsync, rename): %.1f files/s\n",
                static_cast<double>(replaced) / replacement);
    std::printf("  the work without fsync (where the time goes; never the program's way): %.1f files/s, ratio %.2f\n",
                static_cast<double>(unsyncedProgress.succeeded) / unsyncedWork, unsyncedWork / exiv2);
    return 0;
}
