#include "GuiFrameFixture.h"

#include "FileListView.h"
#include "35mmEquivTable.h"
#include "ImiLibrary.h"
#include "SettingsStore.h"
#include "FirstShow.h"

// Under a window manager the frame's first show once reached GTK at 2 x 1
// pixels: a GTK assertion on the menu bar at every start and pixman's
// "Invalid rectangle passed" when the saved folder filled the views. The
// harness fails a test on any such line, and CTest runs each test in a process
// of its own, so each of these is a program's first show.
TEST_F(MainFrameTest, AFirstStartPrintsNoGtkComplaints)
{
    StartFrame();
    PumpFor(300);
    CloseFrame();
}

TEST_F(MainFrameTest, AStartThatReopensTheSavedFolderPrintsNoGtkComplaints)
{
    const std::string photos = Home() + "/photos";
    std::filesystem::create_directories(photos);
    for (const char* name : {"exiv2-nikon-d70.jpg", "exiv2-canon-eos-300d.jpg", "smiley1.jpg"})
        std::filesystem::copy_file(std::string(VELLUMAR_FIXTURES) + "/images/" + name, photos + "/" + name);
    {
        CImiLibrary library;
        CSettingsRecord settings;
        settings.currentFolder = photos.c_str();
        const C35mmEquivTable table;
        const CSettingsStore store(DefaultSettingsPaths(m_folder.PathOf("bin/vellumar").c_str()));
        ASSERT_TRUE(store.Save(settings, table, library));
    }
    StartFrame();
    EXPECT_EQ(m_frame->CurrentFolder(), photos.c_str());
    EXPECT_EQ(m_frame->FileList()->GetItemCount(), 3);
    PumpFor(300);
    CloseFrame();
}

// The window's icon is the program's own aperture, at every size a desktop asks for.
TEST_F(MainFrameTest, TheWindowShowsTheProgramsApertureIcon)
{
    StartFrame();
    const wxIconBundle& icons = m_frame->GetIcons();
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(icons.GetIconOfExactSize(wxSize(size, size)).IsOk()) << size;
    const wxImage image = wxBitmap(icons.GetIconOfExactSize(wxSize(48, 48))).ConvertToImage();
    ASSERT_TRUE(image.IsOk());
    // The warm light in the opening at its middle; the corners outside the lens are clear.
    EXPECT_GT(image.GetRed(24, 24), 180);
    EXPECT_LT(image.GetBlue(24, 24), 160);
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    // The blades, grey-blue, between the opening and the rim.
    EXPECT_GT(image.GetBlue(24, 8), image.GetRed(24, 8));
    CloseFrame();
}

// The placement once came back larger by the window manager's frame at every
// start: wx learns the frame's size only after a process's first window is
// shown, and the saved size included it.
TEST_F(MainFrameTest, ARestartRestoresTheSizeThatWasSaved)
{
    const CSettingsStore store(DefaultSettingsPaths(m_folder.PathOf("bin/vellumar").c_str()));
    {
        CImiLibrary library;
        const CSettingsRecord settings;
        const C35mmEquivTable table;
        ASSERT_TRUE(store.Save(settings, table, library));
        CWindowLayout layout;
        layout.x = 60;
        layout.y = 40;
        layout.width = 900;
        layout.height = 640;
        ASSERT_TRUE(store.SaveLayout(layout));
    }
    wxSize shown;
    for (int start = 0; start < 3; ++start)
    {
        SCOPED_TRACE(start);
        StartFrame();
        // The frame's size arrives from the window manager after the show.
        PumpUntil([this] { return WindowManagerFrameSize(*m_frame) != wxSize(0, 0); }, 2000);
        PumpFor(200);
        EXPECT_EQ(m_frame->GetSize() - WindowManagerFrameSize(*m_frame), wxSize(900, 640));
        if (start == 0)
            shown = m_frame->GetSize();
        EXPECT_EQ(m_frame->GetSize(), shown);
        CloseFrame();
        CWindowLayout saved;
        ASSERT_TRUE(store.LoadLayout(saved));
        EXPECT_EQ(wxSize(saved.width, saved.height), wxSize(900, 640));
    }
}
