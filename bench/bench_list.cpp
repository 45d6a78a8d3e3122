// Lists a folder the way the file list does and compares the rate with
// reading the same files alone, in one run:
//  - read: open, read every value, close, on one thread (bench_read's figure);
//  - through the channel: the folder reader's thread reports each file through
//    the channel to this thread, which reads it (35mm lookup included) into a
//    row with the five default columns; no window;
//  - in the main window: the program's frame lists the folder chosen in its
//    tree on its own event loop (needs a display: run under xvfb-run).
// The rounds interleave the three, so that a busy machine slows them alike;
// the best round of each counts. In the window, the cost of one call through
// the channel is also timed with empty calls, woken through the program's
// main-loop source and, for comparison, through a posted framework event.
// Then every cell's text is made once, as a first paint does.
//
//     bench_list [folder]     without a folder: 1000 copies of the fixture JPEGs
#include "35mmEquivTable.h"
#include "BackgroundThreads.h"
#include "BenchFiles.h"
#include "BenchFrame.h"
#include "BenchRead.h"
#include "BenchUi.h"
#include "FileListModel.h"
#include "FileListView.h"
#include "FolderListing.h"
#include "ImiLibrary.h"
#include "MainFrame.h"
#include "MainLoopWake.h"
#include "Path.h"
#include "SettingsStore.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <wx/app.h>

namespace {

constexpr size_t kDefaultCopies = 1000;
constexpr int kRounds = 5;
constexpr int kEmptyCalls = 2000;

class CListingTarget : public IWorkerTarget
{
public:
    CListingTarget(CImiLibrary& library, CFileListModel& model) : m_library(library), m_model(model) {}

    LRESULT OnWorkerMessage(u32 message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_FOLDER_READ_ITEM)
        {
            const auto* folder = reinterpret_cast<const CShellFolder*>(wParam);
            std::unique_ptr<CFileEntry> entry =
                m_model.CreateEntry(folder->shared_from_this(), *reinterpret_cast<const CItemIDList*>(lParam),
                                    [this](const CString& path) { return ReadItemMetadata(m_library, m_table, path); });
            if (entry)
                m_model.Append(std::move(entry));
        }
        else if (message == WM_FOLDER_READ_END)
            ended = true;
        return 0;
    }

    bool ended = false;

private:
    CImiLibrary& m_library;
    CFileListModel& m_model;
    C35mmEquivTable m_table;
};

// Lists folder into model through the channel, without a window.
void ListThroughChannel(CImiLibrary& library, CFileListModel& model, const CItemIDList& folder)
{
    model.Clear();
    CBenchUi ui;
    CListingTarget target(library, model);
    CBackgroundFolderReader reader(ui.channel);
    reader.Start(&target, {CShellFolder::GetDesktop(), folder, folder});
    ui.RunUntil(target.ended);
    reader.StopPumping();
}

// Seconds per empty call from a worker thread through channel to this thread's event loop.
double SecondsPerEmptyCall(CBenchFrame& window, UiChannel& channel)
{
    std::atomic<bool> done{false};
    const double start = NowSeconds();
    std::thread worker([&] {
        intptr_t result = 0;
        for (int call = 0; call < kEmptyCalls; ++call)
            channel.Send(&done, [] { return intptr_t{0}; }, result);
        done = true;
    });
    window.RunUntil([&] { return done.load(); });
    const double seconds = NowSeconds() - start;
    worker.join();
    return seconds / kEmptyCalls;
}

void PrintRate(const char* what, size_t files, double seconds, double readSeconds)
{
    std::printf("  %-34s %8.0f files/s (%.3f s)", what, static_cast<double>(files) / seconds, seconds);
    if (readSeconds > 0)
        std::printf("  %.2f of read", readSeconds / seconds);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    CImiLibrary library;
    const CBenchFiles files = argc > 1 ? CBenchFiles::FilesOf(argv[1])
                                       : CBenchFiles::CopiesOfFixtures(VELLUMAR_FIXTURES "/images", kDefaultCopies);
    if (files.IsEmpty())
    {
        std::fprintf(stderr, "bench_list: no files to list\n");
        return 1;
    }
    const CString folder = PathFolderOf(files.Paths().front().c_str());
    CItemIDList node;
    if (FAILED(CItemIDList::ParseDisplayName(node, folder)))
    {
        std::fprintf(stderr, "bench_list: cannot parse %s\n", folder.GetString());
        return 1;
    }
    const size_t count = files.Paths().size();

    std::vector<CColumnSetting> columns;
    for (const char* path : kDefaultColumnPaths)
        columns.push_back({library.TagIdFromPath(path), kDefaultColumnWidth});
    CFileListModel model(&columns);
    model.RebuildColumns(library);

    const bool hasDisplay = CBenchFrame::StartWindowSystem(argc, argv);
    {
        std::unique_ptr<CBenchFrame> window;
        if (hasDisplay)
        {
            window = std::make_unique<CBenchFrame>();
            window->ListFolder(folder);
        }
        double read = 1e30;
        double channel = 1e30;
        double listed = 1e30;
        // The framework's idle passes, each of which visits every window.
        size_t idlePasses = 0;
        if (window)
            window->Frame().Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
                ++idlePasses;
                event.Skip();
            });
        ReadWithLibrary(library, files.Paths());
        for (int round = 0; round < kRounds; ++round)
        {
            double start = NowSeconds();
            ReadWithLibrary(library, files.Paths());
            read = std::min(read, NowSeconds() - start);
            start = NowSeconds();
            ListThroughChannel(library, model, node);
            channel = std::min(channel, NowSeconds() - start);
            if (window)
            {
                start = NowSeconds();
                window->ListAgain();
                listed = std::min(listed, NowSeconds() - start);
            }
        }
        std::printf("bench_list: %d of %zu files listed, best of %d rounds\n", model.GetRowCount(), count, kRounds);
        PrintRate("read (open, read, close)", count, read, 0);
        PrintRate("listed through the channel", count, channel, read);
        if (window)
        {
            PrintRate("listed in the main window", count, listed, read);
            std::printf("  idle passes of the window: %.1f per listing\n",
                        static_cast<double>(idlePasses) / kRounds);
            if (window->Frame().FileList()->GetItemCount() != model.GetRowCount())
                std::printf("  the window lists %d rows\n", window->Frame().FileList()->GetItemCount());

            UiChannel* woken = nullptr;
            CMainLoopWake wake([&] { woken->Drain(); }, [] { wxWakeUpIdle(); });
            UiChannel throughSource([&] { wake.Wake(); });
            woken = &throughSource;
            UiChannel throughEvent([&] { window->Frame().CallAfter([&] { throughEvent.Drain(); }); });
            std::printf("  an empty call through the channel: %.1f us woken by the main-loop source, "
                        "%.1f us by a posted event\n",
                        1e6 * SecondsPerEmptyCall(*window, throughSource),
                        1e6 * SecondsPerEmptyCall(*window, throughEvent));
            throughSource.Shutdown();
            throughEvent.Shutdown();
        }
    }
    if (hasDisplay)
        CBenchFrame::StopWindowSystem();

    const double start = NowSeconds();
    size_t characters = 0;
    for (int row = 0; row < model.GetRowCount(); ++row)
        for (int column = 0; column < model.GetColumnCount(); ++column)
            characters += static_cast<size_t>(model.GetCellText(row, column, library).GetLength());
    const double painted = NowSeconds() - start;
    std::printf("  cell texts of %d rows x %d columns (%zu characters) in %.3f s: %.0f rows/s\n",
                model.GetRowCount(), model.GetColumnCount(), characters, painted, model.GetRowCount() / painted);
    return 0;
}
