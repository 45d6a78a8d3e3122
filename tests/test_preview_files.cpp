/*
 * Drives the whole main frame over folders of real picture files and checks what the preview pane
 * then holds. A test copies fixtures below the home folder, starts the frame, selects the folder
 * in the tree, gives one row of the file list the focus and reads the sizes back from the preview.
 * The frame has to be started before a folder is selected or a row focused, because both helpers
 * work through m_frame.
 */
#include "GuiFrameFixture.h"

#include "FileListView.h"
#include "FoldersTreeDockView.h"
#include "ImagePreviewDockView.h"
#include "Path.h"

namespace {

class PreviewFileTest : public MainFrameTest
{
protected:
    // A folder below home holding copies of the named fixtures.
    std::string FolderOf(const char* name, const std::vector<std::string>& fixtures)
    {
        const std::string folder = Home() + "/" + name;
        std::filesystem::create_directories(folder);
        // Only the file name is kept, so images/a.jpg lands as a.jpg directly in the folder.
        // copy_file throws when its target exists, so two fixtures of the same name cannot share a
        // folder.
        for (const std::string& fixture : fixtures)
            std::filesystem::copy_file(std::string(VELLUMAR_FIXTURES) + "/" + fixture,
                                       folder + "/" + std::filesystem::path(fixture).filename().string());
        return folder;
    }

    void Select(const std::string& folder)
    {
        CItemIDList list;
        // A failed assertion leaves only this helper, not the calling test.
        ASSERT_EQ(CItemIDList::ParseDisplayName(list, folder.c_str()), S_OK);
        m_frame->FolderView()->SelectFolder(list);
        ASSERT_TRUE(WaitForFolderRead());
    }

    // Focuses the row of the file and lets the preview paint.
    void Focus(const std::string& name)
    {
        CFileListView* list = m_frame->FileList();
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (PathNameOf(list->GetEntryAt(row)->GetPath()) == name.c_str())
            {
                // Dropping the focus first makes the next call a real change even when the row
                // already has it.
                list->SetItemState(row, 0, wxLIST_STATE_FOCUSED);
                list->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
                m_frame->PreviewView()->Update();
                PumpFor(50);
                return;
            }
        ADD_FAILURE() << name << " is not listed";
    }
};

} // namespace

TEST_F(PreviewFileTest, PhotosTakenUprightArePreviewedUpright)
{
    // Both cameras store the picture on its side and the thumbnail likewise
    // (160 x 120), with Orientation 6.
    const std::string folder = FolderOf(
        "upright", {"images/exiv2-nikon-d70.jpg", "images/exiv2-canon-eos-300d.jpg", "images/exiv2-nikon-e950.jpg"});
    StartFrame();
    Select(folder);
    for (const char* name : {"exiv2-nikon-d70.jpg", "exiv2-canon-eos-300d.jpg"})
    {
        SCOPED_TRACE(name);
        Focus(name);
        ASSERT_TRUE(m_frame->PreviewView()->HasPicture());
        EXPECT_EQ(m_frame->PreviewView()->GetBitmapSize(), wxSize(120, 160));
    }
    // The counterexample: this picture must stay wider than high. An empty pane, with its 1 x 1
    // bitmap, would fail here too.
    Focus("exiv2-nikon-e950.jpg");
    const wxSize landscape = m_frame->PreviewView()->GetBitmapSize();
    EXPECT_GT(landscape.GetWidth(), landscape.GetHeight());
    CloseFrame();
}

TEST_F(PreviewFileTest, AThumbnailWiderThanTheWindowSystemAllowsIsShownCutToThePane)
{
    const std::string folder = FolderOf("wide", {"bad/wide_thumbnail_33000x2.jpg"});
    for (const u32 fit : {0u, 1u})
    {
        SCOPED_TRACE(fit);
        StartFrame();
        // Set on the running frame, before Focus brings on the paint that depends on it.
        m_frame->Options().fitPreview = fit;
        if (fit == 0)
            Select(folder);
        else
            EXPECT_EQ(m_frame->CurrentFolder(), folder.c_str()) << "the folder reopens at start";
        ASSERT_EQ(m_frame->FileList()->GetItemCount(), 1);
        Focus("wide_thumbnail_33000x2.jpg");
        CImagePreviewDockView* preview = m_frame->PreviewView();
        // The bitmap size stays that of the whole thumbnail; only the drawn size has to fit the
        // pane.
        EXPECT_EQ(preview->GetBitmapSize(), wxSize(33000, 2));
        const wxSize pane = preview->GetClientSize();
        EXPECT_LE(preview->GetDrawnBitmapSize().GetWidth(), pane.GetWidth());
        EXPECT_LE(preview->GetDrawnBitmapSize().GetHeight(), pane.GetHeight());
        CloseFrame();
    }
}
