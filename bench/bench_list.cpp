// Lists a folder the way the file list does, without a window: the folder
// reader's thread reports each image file through the channel, and the
// user-interface side reads it (35mm lookup included) into a row with the five
// default columns; then every cell's text is made once, as a first paint does.
//
//     bench_list [folder]     without a folder: 1000 copies of the fixture JPEGs
#include "35mmEquivTable.h"
#include "BackgroundThreads.h"
#include "BenchFiles.h"
#include "BenchUi.h"
#include "FileListModel.h"
#include "FolderListing.h"
#include "ImiLibrary.h"
#include "Path.h"
#include "SettingsStore.h"

#include <cstdio>

namespace {

constexpr size_t kDefaultCopies = 1000;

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

} // namespace

int main(int argc, char** argv)
{
    CImiLibrary library;
    const CBenchFiles files = argc > 1 ? CBenchFiles::FilesOf(argv[1])
                                       : CBenchFiles::CopiesOfFixtures(VELLUMAR_FIXTURES "/images", kDefaultCopies);
    if (files.IsEmpty())
    {
        fprintf(stderr, "bench_list: no files to list\n");
        return 1;
    }
    const CString folder = PathFolderOf(files.Paths().front().c_str());

    std::vector<CColumnSetting> columns;
    for (const char* path : kDefaultColumnPaths)
        columns.push_back({library.TagIdFromPath(path), kDefaultColumnWidth});
    CFileListModel model(&columns);
    model.RebuildColumns(library);

    CBenchUi ui;
    CListingTarget target(library, model);
    CBackgroundFolderReader reader(ui.channel);
    CItemIDList node;
    if (FAILED(CItemIDList::ParseDisplayName(node, folder)))
    {
        fprintf(stderr, "bench_list: cannot parse %s\n", folder.GetString());
        return 1;
    }
    const double start = NowSeconds();
    reader.Start(&target, {CShellFolder::GetDesktop(), node, node});
    ui.RunUntil(target.ended);
    reader.StopPumping();
    const double listed = NowSeconds();
    size_t characters = 0;
    for (int row = 0; row < model.GetRowCount(); ++row)
        for (int column = 0; column < model.GetColumnCount(); ++column)
            characters += static_cast<size_t>(model.GetCellText(row, column, library).GetLength());
    const double painted = NowSeconds();

    printf("bench_list: %d of %zu files listed in %.3f s: %.0f files/s\n", model.GetRowCount(), files.Paths().size(),
           listed - start, model.GetRowCount() / (listed - start));
    printf("bench_list: cell texts of %d rows x %d columns (%zu characters) in %.3f s: %.0f rows/s\n",
           model.GetRowCount(), model.GetColumnCount(), characters, painted - listed,
           model.GetRowCount() / (painted - listed));
    return 0;
}
