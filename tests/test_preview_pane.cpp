/*
 * Renders the preview pane into a bitmap and looks at single pixels to see where the picture lies
 * and which way up it is. The fixture fixes the pane at 300 x 300, so its centre is 150, 150 and
 * the expected coordinates follow from the picture size alone. A test hands over a picture with
 * its orientation, may change the shared options block, renders and compares colours inside and
 * just outside the expected rectangle. The wide picture also goes through a real paint, and the
 * last test sends the pane a mouse event instead of drawing.
 */
#include "GuiTestSupport.h"
#include "ImagePreviewDockView.h"
#include "Picture.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>

namespace {

class PreviewPaneTest : public ::testing::Test
{
protected:
    // The view is given the address of m_options, so a test changes its behaviour by writing to
    // that member. The block is declared before the view and therefore exists when the address is
    // taken.
    PreviewPaneTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "preview")), m_view(new CImagePreviewDockView(m_frame, &m_options))
    {
        m_frame->SetClientSize(300, 300);
        m_view->SetSize(0, 0, 300, 300);
    }
    // The view is a child window and goes with the frame, so it needs no deletion of its own.
    ~PreviewPaneTest() override { m_frame->Destroy(); }

    wxImage Render() const
    {
        wxBitmap target(300, 300);
        {
            // The inner block ends the life of the device context, which releases the bitmap
            // before it is converted.
            wxMemoryDC dc(target);
            m_view->Render(dc);
        }
        return target.ConvertToImage();
    }

    static CPicture Solid(u32 width, u32 height, const wxColour& colour)
    {
        std::vector<BYTE> rgb;
        // Widening to size_t before the multiplication keeps the pixel count from wrapping at 32
        // bits.
        for (size_t i = 0; i < size_t{width} * height; ++i)
            rgb.insert(rgb.end(), {colour.Red(), colour.Green(), colour.Blue()});
        CPicture picture;
        picture.SetPixels(width, height, std::move(rgb));
        return picture;
    }

    static bool IsColour(const wxImage& image, int x, int y, const wxColour& colour)
    {
        // The match is exact, which suits pictures of one colour: scaling them has no other colour
        // to blend in.
        return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
               image.GetBlue(x, y) == colour.Blue();
    }

    COptionsBlock m_options;
    wxFrame* m_frame;
    CImagePreviewDockView* m_view;
};

} // namespace

TEST_F(PreviewPaneTest, AnEmptyPaneShowsTheButtonFace)
{
    // A picture is set first so that the test covers clearing and not just the initial state.
    m_view->SetPreviewPicture(Solid(10, 10, *wxRED), 1);
    m_view->ClearPreview();
    EXPECT_FALSE(m_view->HasPicture());
    EXPECT_EQ(m_view->GetBitmapSize(), wxSize(1, 1));
    const wxImage image = Render();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    EXPECT_TRUE(IsColour(image, 0, 0, face));
    EXPECT_TRUE(IsColour(image, 150, 150, face));
}

TEST_F(PreviewPaneTest, TheBitmapIsCentredOrFitted)
{
    const wxColour red(255, 0, 0);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    m_view->SetPreviewPicture(Solid(160, 120, red), 1);
    EXPECT_EQ(m_view->GetBitmapSize(), wxSize(160, 120));
    wxImage image = Render();
    // 160 x 120 at 70, 90.
    EXPECT_TRUE(IsColour(image, 70, 90, red));
    // The last pixel of the picture: 70 + 160 - 1 = 229 and 90 + 120 - 1 = 209. The next two
    // checks lie one pixel outside, to the left and below.
    EXPECT_TRUE(IsColour(image, 229, 209, red));
    EXPECT_TRUE(IsColour(image, 69, 150, face));
    EXPECT_TRUE(IsColour(image, 150, 210, face));

    // The picture is not set again; the next Render has to pick up the changed option by itself.
    m_options.fitPreview = 1;
    image = Render();
    // 300 x 225 at 0, 38.
    EXPECT_TRUE(IsColour(image, 0, 40, red));
    // The fitted picture covers rows 38 to 262, so 40 and 260 lie just inside, 30 and 268 outside.
    EXPECT_TRUE(IsColour(image, 299, 260, red));
    EXPECT_TRUE(IsColour(image, 150, 30, face));
    EXPECT_TRUE(IsColour(image, 150, 268, face));
}

TEST_F(PreviewPaneTest, APictureTakenUprightIsDrawnUpright)
{
    // A 4 x 2 picture, left half red and right half blue, stored as a camera held
    // upright stores it (Orientation 6): upright it is 2 x 4, red above blue.
    const wxColour red(255, 0, 0);
    const wxColour blue(0, 0, 255);
    std::vector<BYTE> rgb;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const wxColour& c = x < 2 ? red : blue;
            rgb.insert(rgb.end(), {c.Red(), c.Green(), c.Blue()});
        }
    CPicture stored;
    ASSERT_TRUE(stored.SetPixels(4, 2, std::move(rgb)));
    m_view->SetPreviewPicture(stored, 6);
    EXPECT_EQ(m_view->GetBitmapSize(), wxSize(2, 4));
    // Half the pane less half of 2 x 4 gives 149, 148: rows 148 and 149 are red, 150 and 151 blue.
    const wxImage image = Render();
    // 2 x 4 at 149, 148.
    EXPECT_TRUE(IsColour(image, 149, 148, red));
    EXPECT_TRUE(IsColour(image, 150, 149, red));
    EXPECT_TRUE(IsColour(image, 149, 150, blue));
    EXPECT_TRUE(IsColour(image, 150, 151, blue));
}

TEST_F(PreviewPaneTest, APictureWiderThanTheWindowSystemAllowsBecomesABitmapOfThePaneSize)
{
    // Bitmaps over 32767 pixels wide end the program with an X error.
    const wxColour green(0, 255, 0);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    for (const u32 orientation : {1u, 6u})
    {
        SCOPED_TRACE(orientation);
        m_view->SetPreviewPicture(Solid(33000, 2, green), orientation);
        // Reset in each round, because the round before leaves it at 1.
        m_options.fitPreview = 0;
        wxImage image = Render();
        const wxSize drawn = m_view->GetDrawnBitmapSize();
        EXPECT_LE(drawn.GetWidth(), 300);
        EXPECT_LE(drawn.GetHeight(), 300);
        if (orientation == 1)
        {
            EXPECT_EQ(drawn, wxSize(300, 2));
            EXPECT_TRUE(IsColour(image, 0, 149, green));
            EXPECT_TRUE(IsColour(image, 299, 150, green));
            EXPECT_TRUE(IsColour(image, 150, 151, face));
        }
        else
        {
            // Turned upright the picture is 2 x 33000, so now the height is cut to the pane.
            EXPECT_EQ(drawn, wxSize(2, 300));
            EXPECT_TRUE(IsColour(image, 149, 0, green));
            EXPECT_TRUE(IsColour(image, 150, 299, green));
        }
        m_options.fitPreview = 1;
        Render();
        EXPECT_LE(m_view->GetDrawnBitmapSize().GetWidth(), 300);
        EXPECT_LE(m_view->GetDrawnBitmapSize().GetHeight(), 300);
        // A real paint, through the window system, as well.
        m_frame->Show();
        m_view->Refresh();
        // Update paints at once. X errors arrive asynchronously, so the pumping that follows gives
        // one time to show up within this test.
        m_view->Update();
        PumpFor(50);
    }
}

TEST_F(PreviewPaneTest, ADoubleClickAsksTheFrameToOpenTheSelection)
{
    int asked = 0;
    m_frame->Bind(EVT_OPEN_SELECTED, [&](wxCommandEvent&) { ++asked; });
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(m_view);
    m_view->ProcessWindowEvent(click);
    // Waits for the first event, so the test passes whether the view sends it directly or queues
    // it.
    PumpUntil([&] { return asked > 0; }, 2000);
    EXPECT_EQ(asked, 1);
}
