/*
 * Drives the real main window over folders of image files and checks what the list, the preview,
 * the status bar and the saved settings show. Files are copied below the test home, the frame is
 * started and a folder is chosen in the tree; the rows arrive while the read runs, so tests wait
 * or pump events before they check. Expected texts and row counts come from opening the same files
 * through the library again, not from fixed lists. Several tests turn on who selects a folder and
 * when, as a program selection after the first load empties the list while a user's selection
 * reads the folder.
 */
#include "GuiFrameFixture.h"

#include "35mmEquivTable.h"
#include "BackgroundThreads.h"
#include "FileListView.h"
#include "FolderChoice.h"
#include "FoldersTreeDockView.h"
#include "ImagePreviewDockView.h"
#include "ImiImage.h"
#include "ImiLibrary.h"
#include "ImiVarText.h"
#include "Path.h"
#include "ResourceIds.h"

#include <wx/statusbr.h>

#include <algorithm>

namespace {

// Enough files that a read is still running when a test interrupts it, even on a fast or busy machine.
constexpr int kBigFolderFiles = 3000;

std::string Fixtures(const char* folder)
{
    return std::string(VELLUMAR_FIXTURES) + "/" + folder;
}

// Copies every fixture of a folder into target; their names.
std::vector<std::string> CopyFixtures(const char* folder, const std::string& target)
{
    std::filesystem::create_directories(target);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Fixtures(folder)))
    {
        const std::filesystem::path copy = std::filesystem::path(target) / entry.path().filename();
        std::filesystem::copy_file(entry.path(), copy);
        // copy_file carries the permissions over, so copies from a read-only source tree would be
        // read-only as well.
        std::filesystem::permissions(copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
        names.push_back(entry.path().filename().string());
    }
    return names;
}

CString ToCString(const wxString& text)
{
    // The length is taken from the UTF-8 buffer, because it must count bytes: "é" is one character
    // in the wxString but two bytes here.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return CString(utf8.data(), static_cast<int>(utf8.length()));
}

// Works out independently what the list should show, using the library and the columns of the
// running frame. The helpers reach through m_frame, so a test has to start the frame before it
// calls them.
class FolderLoadingTest : public MainFrameTest
{
protected:
    // Starts the frame and chooses folder (below home) in the tree as the program does at start.
    void LoadFolderOf(const std::string& folder)
    {
        if (!m_frame)
            StartFrame();
        // A failed ASSERT in here ends this helper but not the test that called it.
        ASSERT_TRUE(ChooseFolderInTree(m_frame, folder));
    }

    // The library's text for each column of the file, read on its own.
    std::vector<CString> ExpectedCells(const CString& path)
    {
        CImiPtr<CImiImage> image;
        m_frame->Library().OpenImage(image, path);
        EXPECT_TRUE(image);
        std::vector<CString> cells;
        // The empty result makes the caller's check of the size fail, which is clearer than a
        // crash on the missing image.
        if (!image)
            return cells;
        image->ReadMetadata();
        CImiPtr<CImiMetadata> metadata;
        image->GetMetadata(&metadata);
        // Adds one text per column in the order of the settings. A missing value adds an empty
        // text, so the index of a cell stays equal to its column.
        for (const CColumnSetting& column : m_frame->Columns())
        {
            CImiPtr<CImiVar> value;
            if (metadata)
                metadata->GetValue(value, column.tagId);
            CString text;
            if (value)
                m_frame->Library().ValueToText(text, column.tagId, value);
            cells.push_back(text);
        }
        return cells;
    }

    // Counts the files that the list ought to show: regular files directly in the folder, with an
    // image extension, that the library can open.
    size_t OpenableCount(const std::string& folder)
    {
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            CImiPtr<CImiImage> image;
            if (entry.is_regular_file() && HasImageFileExtension(entry.path().string().c_str()))
                m_frame->Library().OpenImage(image, entry.path().string().c_str());
            // The pointer is new for each entry, so a skipped or unreadable file leaves it empty
            // and adds 0.
            count += image ? 1 : 0;
        }
        return count;
    }
};

} // namespace

TEST_F(FolderLoadingTest, AFolderListsItsImageFilesWithTheirColumnValues)
{
    const std::string photos = Home() + "/photos";
    const std::vector<std::string> names = CopyFixtures("images", photos);
    m_folder.Write("home/photos/notes.txt", "not an image");
    // A folder with an image extension must not become a row. The text file above covers the
    // opposite case, a regular file with the wrong extension.
    std::filesystem::create_directories(photos + "/album.jpg");
    StartFrame();
    LoadFolderOf(photos);

    CFileListView* list = m_frame->FileList();
    EXPECT_EQ(static_cast<size_t>(list->GetItemCount()), OpenableCount(photos));
    // Keeps the check above from passing when the library opens hardly any file, as both counts
    // would then shrink together. At most four fixtures may be missing.
    EXPECT_GE(list->GetItemCount(), static_cast<int>(names.size()) - 4);
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Ready");
    EXPECT_EQ(m_frame->CurrentFolder(), photos.c_str());
    size_t filled = 0;
    for (long row = 0; row < list->GetItemCount(); ++row)
    {
        const CFileEntry* entry = list->GetEntryAt(row);
        ASSERT_NE(entry, nullptr);
        SCOPED_TRACE(entry->GetPath().GetString());
        const std::vector<CString> expected = ExpectedCells(entry->GetPath());
        // The loop below indexes five cells, so a different count has to stop the test here.
        ASSERT_EQ(expected.size(), 5u);
        EXPECT_EQ(ToCString(list->GetItemText(row, 0)), entry->child.GetItemName(0));
        for (int column = 0; column < 5; ++column)
        {
            EXPECT_EQ(ToCString(list->GetItemText(row, column)), expected[static_cast<size_t>(column)]);
            // Counts the cells that are not empty. Without the total, a list whose cells and
            // expected texts were all blank would pass.
            filled += expected[static_cast<size_t>(column)].IsEmpty() ? 0 : 1;
        }
    }
    // The camera files fill far more than the file names.
    EXPECT_GT(filled, static_cast<size_t>(list->GetItemCount()) * 2);

    // The first row listed has the focus and the selection, and its preview shows.
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 0);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    EXPECT_TRUE(m_frame->CurrentImage());
    SaveScreenshot("main-window.png");
    CloseFrame();
}

TEST_F(FolderLoadingTest, AHeaderClickSortsByTheValuesBothWays)
{
    const std::string photos = Home() + "/photos";
    CopyFixtures("images", photos);
    StartFrame();
    LoadFolderOf(photos);
    CFileListView* list = m_frame->FileList();
    ASSERT_GT(list->GetItemCount(), 10);
    // Kept as the address of the entry, not as a row number, because sorting moves the rows but
    // must leave the focus on the same file.
    const CFileEntry* focused = list->GetFocusedEntry();
    for (int column = 0; column < list->GetColumnCount(); ++column)
    {
        SCOPED_TRACE(column);
        // The comparison takes the index of the column's setting, which is looked up through the
        // model rather than assumed to equal the position on screen.
        const size_t setting = list->Model().GetColumn(column).setting;
        // The first click on a column sorts ascending and the second, on the same column,
        // descending, so the order of these two values matters.
        for (const bool descending : {false, true})
        {
            ClickHeader(column);
            EXPECT_EQ(list->GetSortColumn(), column);
            EXPECT_EQ(list->IsSortDescending(), descending);
            // Comparing neighbours is enough to prove the order. The comparison is given the
            // direction too, so the result must be at most 0 both ways, with 0 for equal values.
            for (long row = 1; row < list->GetItemCount(); ++row)
                EXPECT_LE(CFileListModel::CompareFileItems(*list->GetEntryAt(row - 1), *list->GetEntryAt(row), setting,
                                                           descending),
                          0);
            // The focus stays with its file.
            EXPECT_EQ(list->GetFocusedEntry(), focused);
        }
    }
    // FocalLength: rows without a value first, then by number, not by text.
    ClickHeader(3);
    // The click on another column just before makes this the first click on column 1, and so an
    // ascending sort whatever the loop left behind.
    ClickHeader(1);
    bool seenValue = false;
    for (long row = 0; row < list->GetItemCount(); ++row)
    {
        const bool hasValue = !list->GetItemText(row, 1).empty();
        // Once a row with a value has been seen, no blank one may follow.
        EXPECT_FALSE(seenValue && !hasValue);
        seenValue = seenValue || hasValue;
    }
    CloseFrame();
}

TEST_F(FolderLoadingTest, TheFolderAndItsRowsComeBackAfterARestart)
{
    const std::string photos = Home() + "/photos";
    CopyFixtures("images", photos);
    StartFrame();
    LoadFolderOf(photos);
    const int rows = m_frame->FileList()->GetItemCount();
    m_frame->FileList()->SetColumnWidth(0, 220);
    // Setting a width from code does not send the event that ends a user's drag, so the test sends
    // it itself to have the new width noticed.
    wxListEvent dragged(wxEVT_LIST_COL_END_DRAG, m_frame->FileList()->GetId());
    dragged.SetEventObject(m_frame->FileList());
    m_frame->FileList()->ProcessWindowEvent(dragged);
    PumpFor(50);
    CloseFrame();

    // No folder is chosen this time. The folder, its rows and the column width all have to come
    // from what the first run saved.
    StartFrame();
    EXPECT_EQ(m_frame->CurrentFolder(), photos.c_str());
    EXPECT_EQ(m_frame->FileList()->GetItemCount(), rows);
    EXPECT_EQ(m_frame->FileList()->GetColumnWidth(0), 220);
    // Every camera seen was recorded, without a factor, and saved.
    EXPECT_GT(m_frame->EquivTable().GetCount(), 5);
    EXPECT_EQ(m_frame->EquivTable().Find("Canon", "Canon EOS 300D DIGITAL") >= 0, true);
    for (int i = 0; i < m_frame->EquivTable().GetCount(); ++i)
        EXPECT_EQ(m_frame->EquivTable()[i].factor, 0.0);
    CloseFrame();
}

TEST_F(FolderLoadingTest, AKnownCameraGivesItsFilesA35mmFocalLength)
{
    const std::string photos = Home() + "/photos";
    std::filesystem::create_directories(photos);
    std::filesystem::copy_file(Fixtures("images") + "/exiv2-canon-eos-300d.jpg", photos + "/canon.jpg");
    std::filesystem::copy_file(Fixtures("images") + "/exiv2-nikon-d70.jpg", photos + "/nikon.jpg");
    // A first run records the cameras; a factor is then given to one of them.
    StartFrame();
    LoadFolderOf(photos);
    ASSERT_EQ(m_frame->EquivTable().GetCount(), 2);
    CloseFrame();
    const std::string equivFile = Home() + "/.config/Ferncroft/Vellumar Pro/efl.xml";
    // The file is edited while no frame is open, so the factor can reach the second run only by
    // being loaded from it.
    C35mmEquivTable table;
    ASSERT_TRUE(table.Load(equivFile.c_str()));
    const i32 canon = table.Find("Canon", "Canon EOS 300D DIGITAL");
    // Find gives a negative index for an unknown camera, which must not be used as a subscript.
    ASSERT_GE(canon, 0);
    table[canon].factor = 1.6;
    ASSERT_TRUE(table.Save(equivFile.c_str()));

    StartFrame();
    const u32 focal35 = m_frame->Library().TagIdFromPath("/Exif/Photo/FocalLengthIn35mmFilm");
    EXPECT_EQ(m_frame->FileList()->GetItemCount(), 2);
    // As the options dialog's OK does: new columns, the folder read again.
    m_frame->Columns().push_back({focal35, 100});
    // The columns are rebuilt before the folder is read, so that the new rows are made with the
    // added column.
    m_frame->FileList()->RebuildColumns();
    m_frame->LoadFolder(m_frame->FolderView()->GetSelectedItemData());
    ASSERT_TRUE(WaitForFolderRead());
    CFileListView* list = m_frame->FileList();
    ASSERT_EQ(list->GetItemCount(), 2);
    for (long row = 0; row < 2; ++row)
    {
        const CFileEntry* entry = list->GetEntryAt(row);
        CImiPtr<CImiImage> image;
        m_frame->Library().OpenImage(image, entry->GetPath());
        ASSERT_TRUE(image);
        image->ReadMetadata();
        // The order of the two rows is not relied on; the name tells which file a row shows.
        const bool isCanon = entry->child.GetItemName(0) == "canon.jpg";
        CImiPtr<CImiMetadata> metadata;
        image->GetMetadata(&metadata);
        CImiPtr<CImiVar> value;
        metadata->GetValue(value, focal35);
        if (isCanon)
        {
            // The file holds none of its own: the value comes from the factor.
            EXPECT_FALSE(value);
            // Applies the same factor to this separately opened image, after which the metadata
            // object already held gives a value for the tag.
            EXPECT_EQ(image->SetFocalLengthIn35mm(1.6), 1u);
            metadata->GetValue(value, focal35);
        }
        CString expected;
        if (value)
            m_frame->Library().ValueToText(expected, focal35, value);
        // Column 5 is the one added above, after the five that were there before.
        EXPECT_EQ(ToCString(list->GetItemText(row, 5)), expected);
        // Two empty texts would be equal as well, so the value itself has to be there.
        EXPECT_FALSE(expected.IsEmpty());
    }
    CloseFrame();
}

TEST_F(FolderLoadingTest, HostileFilesAreSkippedWithoutACrash)
{
    const std::string bad = Home() + "/bad";
    const std::vector<std::string> names = CopyFixtures("bad", bad);
    StartFrame();
    LoadFolderOf(bad);
    CFileListView* list = m_frame->FileList();
    EXPECT_EQ(static_cast<size_t>(list->GetItemCount()), OpenableCount(bad));
    // At least one of the files must have been refused, otherwise the folder would not test
    // skipping at all.
    EXPECT_LT(static_cast<size_t>(list->GetItemCount()), names.size());
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Ready");
    // The texts are thrown away. Producing each one without a crash is the whole check, and the
    // sorting below serves the same purpose.
    for (long row = 0; row < list->GetItemCount(); ++row)
        for (int column = 0; column < list->GetColumnCount(); ++column)
            list->GetItemText(row, column);
    for (int column = 0; column < list->GetColumnCount(); ++column)
        ClickHeader(column);
    // Focusing each row reads the file again and makes its preview.
    for (long row = 0; row < list->GetItemCount(); ++row)
        list->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    CloseFrame();
}

TEST_F(FolderLoadingTest, AFileDeletedWhileListedAndNoFocusAreHandled)
{
    const std::string photos = Home() + "/photos";
    CopyFixtures("images", photos);
    StartFrame();
    LoadFolderOf(photos);
    CFileListView* list = m_frame->FileList();
    ASSERT_GT(list->GetItemCount(), 2);
    const CFileEntry* second = list->GetEntryAt(1);
    // The file disappears from the disk while its row stays in the list, so the next access to it
    // is the one made when the row gets the focus.
    std::filesystem::remove(second->GetPath().GetString());
    list->SetItemState(1, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    EXPECT_FALSE(m_frame->CurrentImage());
    EXPECT_FALSE(m_frame->PreviewView()->HasPicture());
    // The text must still be available from the row, although the file is gone.
    list->GetItemText(1, 0);

    // A focus notification for no row, or a row beyond the list, changes nothing.
    for (const long row : {-1L, 1000L})
    {
        // Built and sent by hand, because the control would not report a focus on a row that does
        // not exist.
        wxListEvent focused(wxEVT_LIST_ITEM_FOCUSED, list->GetId());
        focused.SetEventObject(list);
        focused.m_itemIndex = row;
        list->ProcessWindowEvent(focused);
    }
    EXPECT_EQ(list->GetFocusedEntry(), list->GetEntryAt(1));
    CloseFrame();
}

TEST_F(FolderLoadingTest, AFolderThatVanishedListsNothing)
{
    const std::string photos = Home() + "/photos";
    CopyFixtures("images", photos);
    std::filesystem::create_directories(Home() + "/gone");
    StartFrame();
    LoadFolderOf(photos);
    ASSERT_GT(m_frame->FileList()->GetItemCount(), 0);
    wxTreeCtrl* tree = m_frame->FolderView()->GetTreeCtrl();
    CItemIDList list;
    // Parsed while the folder still exists. The result holds the home folder as item 0 and "gone"
    // as item 1, and each is looked up below the one before.
    ASSERT_EQ(CItemIDList::ParseDisplayName(list, (Home() + "/gone").c_str()), S_OK);
    const wxTreeItemId home = m_frame->FolderView()->FindChildItem(list.GetItem(0), wxTreeItemId());
    // The home node has to be expanded before its child "gone" can be found.
    tree->Expand(home);
    const wxTreeItemId gone = m_frame->FolderView()->FindChildItem(list.GetItem(1), home);
    ASSERT_TRUE(gone.IsOk());
    // Removed after its node has been found, so that the tree still offers a folder that is no
    // longer there.
    std::filesystem::remove_all(Home() + "/gone");
    tree->SelectItem(gone);  // as the user does
    EXPECT_TRUE(WaitForFolderRead());
    EXPECT_EQ(m_frame->FileList()->GetItemCount(), 0);
    // The vanished folder still becomes the current one, although it has no rows.
    EXPECT_EQ(m_frame->CurrentFolder(), (Home() + "/gone").c_str());
    CloseFrame();
}

TEST_F(FolderLoadingTest, AProgramSelectionAfterTheFirstLoadOnlyEmptiesTheList)
{
    const std::string photos = Home() + "/photos";
    CopyFixtures("images", photos);
    std::filesystem::create_directories(Home() + "/other");
    m_folder.Write("home/other/a.jpg", "x");
    StartFrame();
    LoadFolderOf(photos);
    ASSERT_GT(m_frame->FileList()->GetItemCount(), 0);
    CItemIDList other;
    ASSERT_EQ(CItemIDList::ParseDisplayName(other, (Home() + "/other").c_str()), S_OK);
    // The first load is already done, so this selection must not start a read. The current folder
    // stays at photos even though its rows are gone.
    m_frame->FolderView()->SelectFolder(other);
    EXPECT_FALSE(m_frame->IsReadingFolder());
    EXPECT_EQ(m_frame->FileList()->GetItemCount(), 0);
    EXPECT_EQ(m_frame->CurrentFolder(), photos.c_str());
    CloseFrame();
}

TEST_F(FolderLoadingTest, AProgramSelectionDuringAReadStopsTheReaderBeforeEmptyingTheList)
{
    const std::string many = Home() + "/many";
    std::filesystem::create_directories(many);
    const std::string sample = Fixtures("images") + "/smiley1.jpg";
    for (int i = 0; i < kBigFolderFiles; ++i)
        std::filesystem::copy_file(sample, many + "/f" + std::to_string(i) + ".jpg");
    std::filesystem::create_directories(Home() + "/other");
    StartFrame();
    // Uses up the first load on an empty folder. Otherwise the program selection further down
    // could count as the first and start a read of its own.
    LoadFolderOf(Home() + "/other");
    wxTreeCtrl* tree = m_frame->FolderView()->GetTreeCtrl();
    const wxTreeItemId home = m_frame->FolderView()->FindChildItem(CItemIDList::OfItem(Home().c_str()), wxTreeItemId());
    tree->SelectItem(m_frame->FolderView()->FindChildItem(CItemIDList::OfItem("many"), home));  // as the user does
    // More than five rows show that the read is under way, and with 3000 files it is far from
    // finished. Both facts are needed for the selection below to interrupt it.
    ASSERT_TRUE(PumpUntil([this] { return m_frame->FileList()->GetItemCount() > 5; }));
    ASSERT_TRUE(m_frame->IsReadingFolder());
    m_frame->FolderView()->SelectAsProgram(m_frame->FolderView()->FindChildItem(CItemIDList::OfItem("other"), home));
    // Checked without pumping events first: the reader must have stopped by the time the selection
    // returns.
    EXPECT_FALSE(m_frame->IsReadingFolder());
    PumpFor(200);
    // A reader left running would have filled the list again.
    EXPECT_EQ(m_frame->FileList()->GetItemCount(), 0);
    CloseFrame();
}

TEST_F(FolderLoadingTest, ChoosingAFolderDuringAReadListsOnlyTheNewOne)
{
    const std::string many = Home() + "/many";
    std::filesystem::create_directories(many);
    const std::string sample = Fixtures("images") + "/smiley1.jpg";
    for (int i = 0; i < kBigFolderFiles; ++i)
        std::filesystem::copy_file(sample, many + "/f" + std::to_string(i) + ".jpg");
    const std::string photos = Home() + "/photos";
    CopyFixtures("images", photos);
    StartFrame();
    CItemIDList first;
    ASSERT_EQ(CItemIDList::ParseDisplayName(first, many.c_str()), S_OK);
    // Nothing has been loaded since the start, so this program selection does begin a read, unlike
    // one made later.
    m_frame->FolderView()->SelectFolder(first);
    PumpUntil([this] { return m_frame->FileList()->GetItemCount() > 5; });
    EXPECT_TRUE(m_frame->IsReadingFolder());
    const wxTreeItemId home =
        m_frame->FolderView()->FindChildItem(CItemIDList::OfItem(Home().c_str()), wxTreeItemId());
    const wxTreeItemId photosNode = m_frame->FolderView()->FindChildItem(CItemIDList::OfItem("photos"), home);
    ASSERT_TRUE(photosNode.IsOk());
    m_frame->FolderView()->GetTreeCtrl()->SelectItem(photosNode);  // as the user does
    ASSERT_TRUE(WaitForFolderRead());
    CFileListView* list = m_frame->FileList();
    EXPECT_EQ(static_cast<size_t>(list->GetItemCount()), OpenableCount(photos));
    // Checks the folder of each row, because a late row from the interrupted read could otherwise
    // hide behind a matching count.
    for (long row = 0; row < list->GetItemCount(); ++row)
        EXPECT_EQ(PathFolderOf(list->GetEntryAt(row)->GetPath()), photos.c_str());
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Ready");
    CloseFrame();
}

TEST_F(FolderLoadingTest, CollapsingTheParentOfTheSelectionReadsTheParent)
{
    const std::string photos = Home() + "/photos";
    CopyFixtures("images", photos);
    std::filesystem::create_directories(photos + "/sub");
    // The subfolder holds just a text file, so its list is empty and any rows seen later must come
    // from the parent.
    m_folder.Write("home/photos/sub/readme.txt", "x");
    StartFrame();
    LoadFolderOf(photos + "/sub");
    EXPECT_EQ(m_frame->FileList()->GetItemCount(), 0);
    wxTreeCtrl* tree = m_frame->FolderView()->GetTreeCtrl();
    // Both nodes are fetched before the collapse, since that changes the selection.
    const wxTreeItemId sub = tree->GetSelection();
    const wxTreeItemId parent = tree->GetItemParent(sub);
    tree->Collapse(parent);
    ASSERT_TRUE(WaitForFolderRead());
    EXPECT_EQ(tree->GetSelection(), parent);
    EXPECT_EQ(m_frame->CurrentFolder(), photos.c_str());
    EXPECT_EQ(static_cast<size_t>(m_frame->FileList()->GetItemCount()), OpenableCount(photos));
    CloseFrame();
}

TEST_F(FolderLoadingTest, AFileWithoutAThumbnailShowsTheReducedImageWhenTheSwitchAsks)
{
    const std::string photos = Home() + "/photos";
    std::filesystem::create_directories(photos);
    std::filesystem::copy_file(Fixtures("images") + "/smiley1.jpg", photos + "/smiley.jpg");
    StartFrame();
    LoadFolderOf(photos);
    ASSERT_EQ(m_frame->FileList()->GetItemCount(), 1);
    CImiPtr<CImiThumbnail> thumbnail;
    ASSERT_TRUE(m_frame->CurrentImage());
    m_frame->CurrentImage()->GetThumbnail(&thumbnail);
    // A thumbnail in the sample would make the preview come from there, and the checks below would
    // say nothing about the reduced image.
    ASSERT_FALSE(thumbnail && thumbnail->IsValid()) << "the sample is meant to have no thumbnail";
    const wxSize reduced = m_frame->PreviewView()->GetBitmapSize();
    EXPECT_TRUE(m_frame->PreviewView()->HasPicture());
    // The longer side is brought to 160 pixels, whichever of the two it is.
    EXPECT_EQ(std::max(reduced.GetWidth(), reduced.GetHeight()), 160);

    m_frame->Options().previewFromImage = 0;
    CFileListView* list = m_frame->FileList();
    // The row already has the focus, so it is taken away first. Setting it again then counts as a
    // change, and the preview is made anew with the switch off.
    list->SetItemState(0, 0, wxLIST_STATE_FOCUSED);
    list->SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    EXPECT_FALSE(m_frame->PreviewView()->HasPicture());
    CloseFrame();
}
