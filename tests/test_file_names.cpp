#include "GuiFrameFixture.h"

#include "FileListView.h"
#include "FoldersTreeDockView.h"
#include "ImiLibrary.h"

#include <wx/treectrl.h>

namespace {

// A copy of a sample under a name that is not UTF-8 (cp1252, as Windows
// copies leave them), in a folder whose name is not UTF-8 either.
class FileNameTest : public MainFrameTest
{
protected:
    static constexpr char kFolder[] = "\xC9t\xE9";      // "Été" in cp1252
    static constexpr char kFile[] = "caf\xE9 \x80.jpg";  // "café €.jpg" in cp1252
};

} // namespace

TEST_F(FileNameTest, NamesThatAreNotUtf8ShowInTheListAndTheTree)
{
    const std::string folder = Home() + "/" + kFolder;
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::string(VELLUMAR_FIXTURES) + "/images/smiley1.jpg", folder + "/" + kFile);
    StartFrame();
    CItemIDList list;
    ASSERT_EQ(CItemIDList::ParseDisplayName(list, folder.c_str()), S_OK);
    m_frame->FolderView()->SelectFolder(list);
    ASSERT_TRUE(WaitForFolderRead());

    CFileListView* files = m_frame->FileList();
    ASSERT_EQ(files->GetItemCount(), 1);
    ASSERT_EQ(m_frame->Columns()[0].tagId, m_frame->Library().TagIdFromPath("/File/Main/FileName"));
    EXPECT_EQ(files->GetItemText(0, 0), wxString(L"caf\u00E9 \u20AC.jpg"));

    wxTreeCtrl* tree = m_frame->FolderView()->GetTreeCtrl();
    const wxTreeItemId node = tree->GetSelection();
    ASSERT_TRUE(node.IsOk());
    EXPECT_EQ(tree->GetItemText(node), wxString(L"\u00C9t\u00E9"));
    CloseFrame();
}
