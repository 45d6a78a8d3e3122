// Lists a folder the way the file list does and compares the rate with
// reading the same files alone, in one run:
//  - read: open, read every value, close, on one thread (bench_read's figure);
//  - through the channel: the folder reader's pool reads the files ahead and
//    its thread reports each through the channel to this thread, which looks
//    up the camera and makes a row with the five default columns; no window;
//  - in the main window: the program's frame lists the folder chosen in its
//    tree on its own event loop (needs a display: run under xvfb-run).
// The longest time this thread spent in one message is printed for each, and
// once more through the channel for files that are slow to read (a read that
// sleeps, as on a slow disk or a network folder).
// The rounds interleave the three, so that a busy machine slows them alike;
// the best round of each counts. In the window, the cost of one call through
// the channel is also timed with empty calls, woken through the program's
// main-loop source and, for comparison, through a posted framework event.
// Then every cell's text is made once, as a first paint does.
//
//     bench_list [folder | count]     without a folder: count (1000) copies of the fixture JPEGs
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
#include <chrono>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <wx/app.h>

namespace {

constexpr size_t kDefaultCopies = 1000;
constexpr int kRounds = 5;
constexpr int kEmptyCalls = 2000;
constexpr auto kSlowRead = std::chrono::milliseconds(20);
constexpr size_t kSlowFiles = 200;

class CListingTarget : public IWorkerTarget
{
public:
    CListingTarget(CImiLibrary& library, CFileListModel& model, CBackgroundFolderReader& reader)
        : m_library(library), m_model(model), m_reader(reader)
    {
    }

    LRESULT OnWorkerMessage(u32 message, WPARAM wParam, LPARAM lParam) override
    {
        const double start = NowSeconds();
        if (message == WM_FOLDER_READ_ITEM)
        {
            const auto* folder = reinterpret_cast<const CShellFolder*>(wParam);
            CListedImage listed = m_reader.TakeItemImage();
            std::unique_ptr<CFileEntry> entry =
                m_model.CreateEntry(folder->shared_from_this(), *reinterpret_cast<const CItemIDList*>(lParam),
                                    [&](const CString&) {
                                        return FinishListedImage(m_library, m_table, std::move(listed));
                                    });
            if (entry)
                m_model.Append(std::move(entry));
        }
        else if (message == WM_FOLDER_READ_END)
            ended = true;
        longestMessage = std::max(longestMessage, NowSeconds() - start);
        return 0;
    }

    bool ended = false;
    double longestMessage = 0;

private:
    CImiLibrary& m_library;
    CFileListModel& m_model;
    CBackgroundFolderReader& m_reader;
    C35mmEquivTable m_table;
};

// Lists folder into model through the channel, without a window, each file read
// after delay; the longest time spent in one message.
double ListThroughChannel(CImiLibrary& library, CFileListModel& model, const CItemIDList& folder,
                          std::chrono::milliseconds delay = std::chrono::milliseconds(0))
{
    model.Clear();
    CBenchUi ui;
    CBackgroundFolderReader reader(ui.channel);
    CListingTarget target(library, model, reader);
    reader.Start(&target, {CShellFolder::GetDesktop(), folder, folder}, [&](const CString& path) {
        std::this_thread::sleep_for(delay);
        return ReadListedImage(library, path);
    });
    ui.RunUntil(target.ended);
    reader.StopPumping();
    return target.longestMessage;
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
    const bool copies = argc < 2 || std::all_of(argv[1], argv[1] + std::strlen(argv[1]), ::isdigit);
    const CBenchFiles files =
        copies ? CBenchFiles::CopiesOfFixtures(VELLUMAR_FIXTURES "/images",
                                               argc < 2 ? kDefaultCopies : std::strtoul(argv[1], nullptr, 10))
               : CBenchFiles::FilesOf(argv[1]);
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
        double channelMessage = 0;
        double windowStall = 0;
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
            channelMessage = std::max(channelMessage, ListThroughChannel(library, model, node));
            channel = std::min(channel, NowSeconds() - start);
            if (window)
            {
                start = NowSeconds();
                window->ListAgain();
                listed = std::min(listed, NowSeconds() - start);
                windowStall = std::max(windowStall, window->LongestStallSeconds());
            }
        }
        std::printf("bench_list: %d of %zu files listed, best of %d rounds\n", model.GetRowCount(), count, kRounds);
        PrintRate("read (open, read, close)", count, read, 0);
        PrintRate("listed through the channel", count, channel, read);
        std::printf("  longest message through the channel: %.2f ms\n", 1e3 * channelMessage);
        if (window)
        {
            PrintRate("listed in the main window", count, listed, read);
            std::printf("  longest the main window did not answer while listing: %.2f ms\n", 1e3 * windowStall);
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

    {
        // Slow files: a separate folder of a few, each read after a sleep.
        const CBenchFiles slow = CBenchFiles::CopiesOfFixtures(VELLUMAR_FIXTURES "/images", kSlowFiles);
        CItemIDList slowNode;
        if (!slow.IsEmpty() &&
            SUCCEEDED(CItemIDList::ParseDisplayName(slowNode, PathFolderOf(slow.Paths().front().c_str()))))
        {
            CFileListModel slowModel(&columns);
            slowModel.RebuildColumns(library);
            const double start = NowSeconds();
            const double longest = ListThroughChannel(library, slowModel, slowNode, kSlowRead);
            const double seconds = NowSeconds() - start;
            std::printf("  %zu files each read after %lld ms, through the channel: %.0f files/s, "
                        "longest message %.2f ms\n",
                        slow.Paths().size(), static_cast<long long>(kSlowRead.count()),
                        static_cast<double>(slow.Paths().size()) / seconds, 1e3 * longest);
        }
    }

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
