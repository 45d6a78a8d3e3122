#pragma once
// A main frame in a home folder of its own, started and closed as the program does.
#include "GuiTestSupport.h"
#include "MainFrame.h"
#include "ScopedEnv.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>

class MainFrameTest : public ::testing::Test
{
protected:
    MainFrameTest();
    ~MainFrameTest() override;

    // A new main frame, created and run until its first idle pass is over.
    CMainFrame* StartFrame();
    // Closes the frame as the window's close box does and waits until it is gone.
    void CloseFrame();
    // Runs the event loop until the folder reader has ended.
    bool WaitForFolderRead();
    // Clicks a column's header of the file list.
    void ClickHeader(int column);

    std::string Home() const { return m_folder.PathOf("home"); }
    // Writes a PNG of the frame's window into the build folder; its path.
    std::string SaveScreenshot(const std::string& name) const;

    CTempFolder m_folder;
    ScopedEnv m_home;
    ScopedEnv m_config;
    CMainFrame* m_frame = nullptr;
};
