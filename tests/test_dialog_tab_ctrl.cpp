/*
 * Checks which page CDialogTabCtrl shows and where the keyboard focus goes when the selection
 * changes. A real frame holds the tabs with three pages and a text field outside them, so the
 * tests can tell focus inside the pages from focus elsewhere. Each test first selects a page, as
 * the fixture itself selects none.
 */
#include "DialogTabCtrl.h"
#include "DialogTestSupport.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

class CDialogTabCtrlTest : public DialogTest
{
protected:
    // m_frame is the parent of m_tabs, so it has to stay declared before it.
    CDialogTabCtrlTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "tabs")), m_tabs(new CDialogTabCtrl(m_frame, 1006))
    {
        m_outside = new wxTextCtrl(m_frame, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_tabs, 1, wxEXPAND);
        sizer->Add(m_outside, 0, wxEXPAND);
        m_frame->SetSizer(sizer);
        for (int i = 0; i < 3; ++i)
        {
            auto* page = new wxPanel(m_tabs);
            auto* column = new wxBoxSizer(wxVERTICAL);
            m_first[i] = new wxTextCtrl(page, wxID_ANY);
            // The second field tells a focus that stayed where it was from one that was sent to
            // the first field.
            m_second[i] = new wxTextCtrl(page, wxID_ANY);
            column->Add(m_first[i], 0, wxEXPAND);
            column->Add(m_second[i], 0, wxEXPAND);
            page->SetSizer(column);
            EXPECT_TRUE(m_tabs->InsertItem(i, wxString::Format("Page %d", i), page));
        }
        m_frame->SetSize(400, 300);
        m_frame->Show();
        PumpFor(100);
    }
    // Destroying the frame destroys its child windows too, so the other pointers are not deleted
    // here.
    ~CDialogTabCtrlTest() override { m_frame->Destroy(); }

    static bool Focused(wxWindow* window)
    {
        PumpFor(50);
        return wxWindow::FindFocus() == window;
    }

    wxFrame* m_frame;
    CDialogTabCtrl* m_tabs;
    wxTextCtrl* m_outside;
    wxTextCtrl* m_first[3] = {};
    wxTextCtrl* m_second[3] = {};
};

} // namespace

TEST_F(CDialogTabCtrlTest, TheFirstSelectionShowsThePageAndFocusesItsFirstTabStop)
{
    EXPECT_EQ(m_tabs->SetCurSel(0), 0);
    EXPECT_TRUE(m_tabs->GetItem(0)->IsShown());
    EXPECT_TRUE(Focused(m_first[0]));
}

TEST_F(CDialogTabCtrlTest, SelectingTheCurrentPageMovesNoFocus)
{
    m_tabs->SetCurSel(0);
    m_second[0]->SetFocus();
    EXPECT_EQ(m_tabs->SetCurSel(0), 0);
    EXPECT_TRUE(Focused(m_second[0]));
}

TEST_F(CDialogTabCtrlTest, SwitchingFromAFocusedPageFocusesTheNewPagesFirstControl)
{
    m_tabs->SetCurSel(0);
    m_second[0]->SetFocus();
    PumpFor(50);
    // 0 means success and is not an index; a refused index gives -1.
    EXPECT_EQ(m_tabs->SetCurSel(2), 0);
    EXPECT_EQ(m_tabs->GetSelection(), 2);
    EXPECT_TRUE(m_tabs->GetItem(2)->IsShown());
    EXPECT_FALSE(m_tabs->GetItem(0)->IsShown());
    EXPECT_TRUE(Focused(m_first[2]));
}

TEST_F(CDialogTabCtrlTest, SwitchingWithTheFocusOutsideTheTabsLeavesItThere)
{
    m_tabs->SetCurSel(0);
    m_outside->SetFocus();
    PumpFor(50);
    // Makes sure the focus really is outside first, otherwise the last check would prove nothing.
    ASSERT_TRUE(Focused(m_outside));
    m_tabs->SetCurSel(1);
    EXPECT_TRUE(Focused(m_outside));
}

TEST_F(CDialogTabCtrlTest, IndexesOutsideThePagesAreRefused)
{
    m_tabs->SetCurSel(1);
    EXPECT_EQ(m_tabs->SetCurSel(3), -1);
    EXPECT_EQ(m_tabs->SetCurSel(-1), -1);
    // The refused calls leave the earlier selection in place.
    EXPECT_EQ(m_tabs->GetSelection(), 1);
    EXPECT_EQ(m_tabs->GetItem(3), nullptr);
    EXPECT_FALSE(m_tabs->InsertItem(7, "Far", new wxPanel(m_tabs)));
}

TEST_F(CDialogTabCtrlTest, AResizedContainerKeepsThePageOnItsWholeArea)
{
    m_tabs->SetCurSel(1);
    m_frame->SetSize(700, 500);
    PumpFor(100);
    const wxSize page = m_tabs->GetItem(1)->GetSize();
    // The frame was 400 wide before, so a page that kept its old size fails. The 30 pixels below
    // leave room for the borders of the tabs.
    EXPECT_GT(page.x, 600);
    EXPECT_GT(page.x, m_tabs->GetSize().x - 30);
}
