#include "GuiTestSupport.h"
#include "ImagePreviewDockView.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>

namespace {

class PreviewPaneTest : public ::testing::Test
{
protected:
    PreviewPaneTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "preview")), m_view(new CImagePreviewDockView(m_frame, &m_options))
    {
        m_frame->SetClientSize(300, 300);
        m_view->SetSize(0, 0, 300, 300);
    }
    ~PreviewPaneTest() override { m_frame->Destroy(); }

    wxImage Render() const
    {
        wxBitmap target(300, 300);
        {
            wxMemoryDC dc(target);
            m_view->Render(dc);
        }
        return target.ConvertToImage();
    }

    static wxBitmap Solid(int width, int height, const wxColour& colour)
    {
        wxImage image(width, height);
        image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
        return wxBitmap(image);
    }

    static bool IsColour(const wxImage& image, int x, int y, const wxColour& colour)
    {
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
    m_view->SetPreviewBitmap(wxBitmap());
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
    m_view->SetPreviewBitmap(Solid(160, 120, red));
    EXPECT_EQ(m_view->GetBitmapSize(), wxSize(160, 120));
    wxImage image = Render();
    // 160 x 120 at 70, 90.
    EXPECT_TRUE(IsColour(image, 70, 90, red));
    EXPECT_TRUE(IsColour(image, 229, 209, red));
    EXPECT_TRUE(IsColour(image, 69, 150, face));
    EXPECT_TRUE(IsColour(image, 150, 210, face));

    m_options.fitPreview = 1;
    image = Render();
    // 300 x 225 at 0, 38.
    EXPECT_TRUE(IsColour(image, 0, 40, red));
    EXPECT_TRUE(IsColour(image, 299, 260, red));
    EXPECT_TRUE(IsColour(image, 150, 30, face));
    EXPECT_TRUE(IsColour(image, 150, 268, face));
}

TEST_F(PreviewPaneTest, ADoubleClickAsksTheFrameToOpenTheSelection)
{
    int asked = 0;
    m_frame->Bind(EVT_OPEN_SELECTED, [&](wxCommandEvent&) { ++asked; });
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(m_view);
    m_view->ProcessWindowEvent(click);
    PumpUntil([&] { return asked > 0; }, 2000);
    EXPECT_EQ(asked, 1);
}
