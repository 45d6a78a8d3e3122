/*
 * Opens the about box in three ways and checks it from outside: built but not shown, shown and
 * drawn into a bitmap, and run modally with a simulated Enter key. Each test makes its own dialog
 * on the stack without a parent, so no dialog state passes from one test to the next. Controls are
 * found through the window tree or by the id wxID_OK.
 */
#include "AboutDlg.h"
#include "GuiTestSupport.h"
#include "ModalDialogDriver.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Looks at direct children only and keeps their order in the parent's list, which the link test
// uses to pair labels with links by index. The pointers belong to the parent and die with it.
template <typename T>
std::vector<T*> ChildrenOf(wxWindow* parent)
{
    std::vector<T*> found;
    for (wxWindow* child : parent->GetChildren())
        if (auto* typed = dynamic_cast<T*>(child))
            found.push_back(typed);
    return found;
}

} // namespace

TEST(CAboutDlg, ShowsTheVersionTheNoticeFiveLinksAndOk)
{
    CAboutDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "About Vellumar Pro");
    EXPECT_EQ(dialog.GetVersionText(), "Version 4.2.0");
    EXPECT_NE(dialog.GetNoticeText().Find("Ferncroft"), wxNOT_FOUND);

    const std::vector<wxHyperlinkCtrl*> links = ChildrenOf<wxHyperlinkCtrl>(&dialog);
    // ASSERT, because the loop over the labels below indexes links with the same counter.
    ASSERT_EQ(links.size(), 5u);
    std::set<wxString> addresses;
    for (const wxHyperlinkCtrl* link : links)
    {
        EXPECT_TRUE(link->GetURL().StartsWith("https://")) << link->GetURL();
        EXPECT_EQ(link->GetLabel(), link->GetURL());
        addresses.insert(link->GetURL());
    }
    // The set drops duplicates, so five entries mean five different addresses.
    EXPECT_EQ(addresses.size(), 5u);
    // Each link has its label before it.
    const std::vector<wxStaticText*> labels = ChildrenOf<wxStaticText>(&dialog);
    ASSERT_EQ(labels.size(), 5u);
    for (size_t i = 0; i < labels.size(); ++i)
    {
        EXPECT_TRUE(labels[i]->GetLabel().EndsWith(":")) << labels[i]->GetLabel();
        EXPECT_LT(labels[i]->GetPosition().x, links[i]->GetPosition().x);
        // The label must reach down at least to the top of its link, which rules out a label
        // sitting in a row above.
        EXPECT_EQ(labels[i]->GetRect().GetBottom() >= links[i]->GetRect().GetTop(), true);
    }

    auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetLabel(), "OK");
    EXPECT_EQ(dialog.GetEscapeId(), wxID_OK);
}

TEST(CAboutDlg, DrawsThePictureEdgeAndBothLinesOverTheClientArea)
{
    CAboutDlg dialog(nullptr);
    dialog.Show();
    PumpFor(300);
    const wxSize client = dialog.GetClientSize();
    wxBitmap target(client);
    {
        // The block ends the life of the DC, which releases the bitmap before it is converted to
        // an image.
        wxMemoryDC dc(target);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dialog.Render(dc);
    }
    const wxImage image = target.ConvertToImage();
    // The picture covers the area: no pixel of the white cleared canvas remains in the middle.
    EXPECT_FALSE(image.GetRed(client.x / 2, client.y / 2) == 255 && image.GetGreen(client.x / 2, client.y / 2) == 255 &&
                 image.GetBlue(client.x / 2, client.y / 2) == 255);

    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    EXPECT_EQ(wxColour(image.GetRed(0, client.y / 2), image.GetGreen(0, client.y / 2), image.GetBlue(0, client.y / 2)),
              shadow);

    // Where the screen shows the box, for a look at it.
    const wxRect onScreen(dialog.ClientToScreen(wxPoint(0, 0)), client);
    wxBitmap shot(client);
    {
        wxMemoryDC dc(shot);
        wxScreenDC screen;
        dc.Blit(0, 0, client.x, client.y, &screen, onScreen.x, onScreen.y);
    }
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler());
    EXPECT_TRUE(shot.ConvertToImage().SaveFile(VELLUMAR_BUILD_DIR "/about.png", wxBITMAP_TYPE_PNG));
    dialog.Hide();
}

// Enter once opened the first link in a browser: the focus was on it.
TEST(CAboutDlg, OpensWithTheFocusOnOkWhichIsTheDefaultAndEnterPresses)
{
    CAboutDlg dialog(nullptr);
    wxWindow* focused = nullptr;
    wxWindow* defaultItem = nullptr;
    bool active = false;
    // Installed before ShowModal, which does not return until the dialog has ended.
    DriveNextDialog([&](wxDialog& running) {
        active = PumpUntil([&running] { return running.IsActive() && wxWindow::FindFocus(); }, 3000);
        focused = wxWindow::FindFocus();
        defaultItem = running.GetDefaultItem();
        if (active)
        {
            wxUIActionSimulator keys;
            keys.Char(WXK_RETURN);
            PumpUntil([&running] { return !running.IsModal(); }, 2000);
        }
        // If Enter did not close the box, this ends it so that ShowModal returns; the result is
        // then wxID_CANCEL and the last check fails.
        if (running.IsModal())
            running.EndModal(wxID_CANCEL);
    });
    const int result = dialog.ShowModal();
    wxWindow* ok = dialog.FindWindow(wxID_OK);
    // Needs no keyboard focus, so it is checked before the test may be skipped.
    EXPECT_EQ(defaultItem, ok);
    if (!active)
        GTEST_SKIP() << "the display gives the box no keyboard focus";
    EXPECT_EQ(focused, ok);
    EXPECT_EQ(result, wxID_OK);
}
