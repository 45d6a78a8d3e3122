// Times focusing a file in the main window: the file is read again, the
// property view is filled (tabs, the chosen tab's categories and rows) and the
// preview is made, as a click on a row does. For each fixture JPEG it prints
// the whole focus and, apart, the reading and the property contents alone.
// Needs a display: run under xvfb-run.
//
//     bench_focus
#include "35mmEquivTable.h"
#include "BenchFiles.h"
#include "BenchFrame.h"
#include "FileListView.h"
#include "FolderListing.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "MainFrame.h"
#include "Path.h"
#include "PropertyContents.h"
#include "SettingsStore.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

constexpr int kFocusesPerFile = 20;
constexpr double kDrawSeconds = 0.02;

struct CTimes
{
    double best = 1e30;
    double total = 0;

    void Add(double seconds)
    {
        best = std::min(best, seconds);
        total += seconds;
    }
    double MeanMs() const { return 1e3 * total / kFocusesPerFile; }
};

// The property contents of a file as the view asks for them: its tabs and
// the rows of the tab it opens on; the number of rows.
size_t FillContents(const CPropertyContents& contents, CImiImage& image, u32 lastGroupTab)
{
    CImiPtr<CImiMetadata> metadata;
    image.GetMetadata(&metadata);
    const std::vector<CPropertyTab> tabs = contents.Tabs(metadata.Get());
    if (tabs.empty())
        return 0;
    return contents.Rows(metadata.Get(), tabs[CPropertyContents::TabToSelect(tabs, lastGroupTab)].group).size();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(VELLUMAR_FIXTURES "/images"))
        if (entry.path().extension() == ".jpg")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    const CBenchFiles files = CBenchFiles::CopiesOfFixtures(VELLUMAR_FIXTURES "/images", names.size());
    if (files.IsEmpty() || !CBenchFrame::StartWindowSystem(argc, argv))
        return 1;
    {
        CBenchFrame window;
        CMainFrame& frame = window.Frame();
        // The Exif tab: the largest of a camera file.
        frame.Options().lastGroupTab = 2;
        window.ListFolder(PathFolderOf(files.Paths().front().c_str()));
        CFileListView* list = frame.FileList();
        const CPropertyContents contents(frame.Library(), frame.Options(), frame.Columns(), frame.CategoryStates());
        C35mmEquivTable table;

        std::printf("bench_focus: %d files, %d focuses each; milliseconds, best and mean\n", list->GetItemCount(),
                    kFocusesPerFile);
        std::printf("  %-36s %5s  %13s  %13s  %13s\n", "file", "rows", "focus", "read", "contents");
        CTimes all;
        for (long row = 0; row < list->GetItemCount(); ++row)
        {
            const CString path = list->GetEntryAt(row)->GetPath();
            CTimes focus;
            CTimes read;
            CTimes fill;
            size_t rows = 0;
            for (int i = 0; i < kFocusesPerFile; ++i)
            {
                list->SetItemState(row, 0, wxLIST_STATE_FOCUSED);
                double start = NowSeconds();
                list->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
                focus.Add(NowSeconds() - start);
                // Let the window draw what the focus changed, as between two clicks.
                const double drawn = NowSeconds() + kDrawSeconds;
                window.RunUntil([drawn] { return NowSeconds() > drawn; });

                start = NowSeconds();
                CImiPtr<CImiImage> image = ReadItemMetadata(frame.Library(), table, path);
                read.Add(NowSeconds() - start);
                if (!image)
                    continue;
                start = NowSeconds();
                rows = FillContents(contents, *image, frame.Options().lastGroupTab);
                fill.Add(NowSeconds() - start);
            }
            all.total += focus.total;
            std::printf("  %-36s %5zu  %5.2f %7.2f  %5.2f %7.2f  %5.2f %7.2f\n", std::filesystem::path(path.GetString()).filename().c_str(),
                        rows, 1e3 * focus.best, focus.MeanMs(), 1e3 * read.best, read.MeanMs(), 1e3 * fill.best,
                        fill.MeanMs());
        }
        std::printf("  mean focus over all files: %.2f ms\n", 1e3 * all.total / (kFocusesPerFile * list->GetItemCount()));
    }
    CBenchFrame::StopWindowSystem();
    return 0;
}
