/*
 * Runs a real main frame on the test thread inside a temporary home. The constructor redirects
 * HOME and XDG_CONFIG_HOME before a frame exists, and StartFrame pumps events until the frame has
 * started and read its folder. The helpers dereference m_frame, so StartFrame has to come first.
 */
#include "GuiFrameFixture.h"

#include "FileListView.h"
#include "SettingsStore.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

MainFrameTest::MainFrameTest()
    : m_home("HOME", m_folder.PathOf("home")), m_config("XDG_CONFIG_HOME", m_folder.PathOf("home/.config"))
{
    std::filesystem::create_directories(m_folder.PathOf("home/.config"));
    std::filesystem::create_directories(m_folder.PathOf("bin"));
}

MainFrameTest::~MainFrameTest()
{
    // Covers a test that ended without CloseFrame. Destroy queues the deletion, so events must run
    // before the folder and environment members go.
    if (CMainFrame::GetMainFrame())
    {
        CMainFrame::GetMainFrame()->Destroy();
        PumpUntil([] { return CMainFrame::GetMainFrame() == nullptr; });
    }
}

CMainFrame* MainFrameTest::StartFrame()
{
    m_frame = new CMainFrame(DefaultSettingsPaths(m_folder.PathOf("bin/vellumar").c_str()));
    EXPECT_TRUE(m_frame->CreateMainWindow());
    EXPECT_TRUE(PumpUntil([this] { return m_frame->IsStarted(); }));
    WaitForFolderRead();
    return m_frame;
}

void MainFrameTest::CloseFrame()
{
    ASSERT_NE(m_frame, nullptr);
    m_frame->Close();
    EXPECT_TRUE(PumpUntil([] { return CMainFrame::GetMainFrame() == nullptr; }));
    m_frame = nullptr;
}

bool MainFrameTest::WaitForFolderRead()
{
    return PumpUntil([this] { return !m_frame->IsReadingFolder(); });
}

void MainFrameTest::ClickHeader(int column)
{
    CFileListView* list = m_frame->FileList();
    wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
    click.SetEventObject(list);
    click.m_col = column;
    list->ProcessWindowEvent(click);
}

std::string MainFrameTest::SaveScreenshot(const std::string& name) const
{
    PumpFor(300);
    m_frame->Update();
    const wxRect rect = m_frame->GetScreenRect();
    wxBitmap bitmap(rect.GetWidth(), rect.GetHeight());
    {
        // The inner block ends the memory DC's hold on the bitmap before the bitmap is saved. The
        // pixels come from the screen, so the pause above lets pending paints arrive.
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &screen, rect.GetX(), rect.GetY());
    }
    wxImage::AddHandler(new wxPNGHandler());
    const std::string path = std::string(VELLUMAR_BUILD_DIR) + "/" + name;
    bitmap.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}
