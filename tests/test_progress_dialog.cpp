/*
 * Drives the progress window through the log object that owns its use, and reads the results back
 * from the real wx controls. CProgressLog makes the dialog on Open or Show, keeps using it while
 * it is open, and lets go of it once it is closed. Closing calls back the function given to the
 * log object, which the tests count. Windows are destroyed with a delay, so the tests pump events
 * where that, or the layout, has to happen first.
 */
#include "GuiTestSupport.h"
#include "ProgressDialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Provides a visible frame as the parent and a counter for the close callback.
class CProgressDialogTest : public ::testing::Test
{
protected:
    CProgressDialogTest() : m_owner(new wxFrame(nullptr, wxID_ANY, "owner")) { m_owner->Show(); }
    ~CProgressDialogTest() override
    {
        // Destroy on a frame only schedules its deletion; pumping lets it happen before the next
        // test begins.
        m_owner->Destroy();
        PumpFor(20);
    }

    wxFrame* m_owner;
    int m_closes = 0;
};

} // namespace

TEST_F(CProgressDialogTest, TheLogTakesTextAsItStandsAndTheBarStepsWithinItsRange)
{
    CProgressLog progress(m_owner, [this] { ++m_closes; });
    progress.Open(2);
    CProgressDialog* dialog = progress.GetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParent(), m_owner);
    EXPECT_EQ(dialog->GetTitle(), "Processing ...");
    EXPECT_EQ(dialog->GetCloseButton()->GetLabel(), "Close");
    // The percent signs would be taken as conversions if the text were ever used as a format
    // string.
    progress.AppendText("/photos/100%d %s.jpg");
    progress.AppendText(" ... OK.");
    progress.AppendNewLine();
    EXPECT_EQ(dialog->GetLog()->GetValue(), "/photos/100%d %s.jpg ... OK.\n");
    progress.SetStatusText("/photos/a.jpg");
    EXPECT_EQ(dialog->GetStatus()->GetLabel(), "/photos/a.jpg");
    EXPECT_EQ(dialog->GetProgressBar()->GetRange(), 2);
    EXPECT_EQ(dialog->GetProgressBar()->GetValue(), 0);
    // Three steps on a range of 2 give 1, 2 and 2: the bar stops at its end.
    for (int step = 1; step <= 3; ++step)
    {
        progress.StepIt();
        EXPECT_EQ(dialog->GetProgressBar()->GetValue(), std::min(step, 2));
    }
    // A new work while the dialog is open goes on in the same window and log.
    progress.Open(5);
    EXPECT_EQ(progress.GetDialog(), dialog);
    EXPECT_EQ(dialog->GetProgressBar()->GetValue(), 0);
    EXPECT_EQ(dialog->GetLog()->GetValue(), "/photos/100%d %s.jpg ... OK.\n");
    // Shown for lines logged outside a work: the same window, its bar as it stands.
    progress.StepIt();
    progress.Show();
    EXPECT_EQ(progress.GetDialog(), dialog);
    EXPECT_EQ(dialog->GetProgressBar()->GetValue(), 1);
    EXPECT_EQ(m_closes, 0);
}

TEST_F(CProgressDialogTest, ShowMakesTheDialogWhenItHasNone)
{
    // No callback is given, which must be allowed.
    CProgressLog progress(m_owner, nullptr);
    progress.Show();
    ASSERT_NE(progress.GetDialog(), nullptr);
    EXPECT_TRUE(progress.GetDialog()->IsShown());
    progress.AppendText("Error(0x80040905): The program cannot access the file /photos/all.xls");
    EXPECT_EQ(progress.GetDialog()->GetLog()->GetValue(),
              "Error(0x80040905): The program cannot access the file /photos/all.xls");
}

TEST_F(CProgressDialogTest, ALongLogLineWrapsSoThatItsEndIsInView)
{
    CProgressLog progress(m_owner, nullptr);
    progress.Open(1);
    wxTextCtrl* log = progress.GetDialog()->GetLog();
    progress.AppendText("/photos/a.jpg ... Fail.");
    progress.AppendNewLine();
    progress.AppendNewLine();
    progress.AppendText("Error(0x80040273): The rebuilt file would lose metadata that was not to be removed; the "
                        "file was left unchanged.");
    // The text has to be laid out before positions can be turned into coordinates.
    PumpFor(200);
    const long lastLineStart = log->XYToPosition(0, 2);
    ASSERT_GE(lastLineStart, 0);
    const wxPoint start = log->PositionToCoords(lastLineStart);
    const wxPoint end = log->PositionToCoords(log->GetLastPosition());
    // wxDefaultPosition would mean that the end of the text has no coordinates, and the
    // comparisons below would be meaningless.
    ASSERT_NE(end, wxDefaultPosition);
    // The end of the line lies below its start, within the log's width.
    EXPECT_GT(end.y, start.y);
    EXPECT_LT(end.x, log->GetClientSize().GetWidth());
}

TEST_F(CProgressDialogTest, TheCloseButtonAndTheCloseBoxEachStopTheWorkOnceAndTheWindowGoes)
{
    CProgressLog progress(m_owner, [this] { ++m_closes; });
    progress.Open(1);
    CProgressDialog* dialog = progress.GetDialog();
    // The click is made by hand and processed at once, so the callback has run when
    // ProcessWindowEvent returns.
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(dialog->GetCloseButton());
    dialog->GetCloseButton()->ProcessWindowEvent(click);
    EXPECT_EQ(m_closes, 1);
    // The dialog is given up at once, before any events are pumped, so a new work cannot pick up a
    // window that is on its way out.
    EXPECT_EQ(progress.GetDialog(), nullptr);
    PumpFor(20);

    progress.Open(1);
    dialog = progress.GetDialog();
    ASSERT_NE(dialog, nullptr);
    // An empty log shows that this is a new dialog and not the closed one.
    EXPECT_EQ(dialog->GetLog()->GetValue(), "");
    dialog->Close();
    EXPECT_EQ(m_closes, 2);
    EXPECT_EQ(progress.GetDialog(), nullptr);
    PumpFor(20);
    // Destroying the window afterwards must not report the close a second time.
    EXPECT_EQ(m_closes, 2);
}

TEST_F(CProgressDialogTest, WithoutTheLogTheDialogIsShorter)
{
    auto* withLog = new CProgressDialog(m_owner, true, nullptr);
    auto* withoutLog = new CProgressDialog(m_owner, false, nullptr);
    EXPECT_TRUE(withLog->GetLog()->IsShown());
    EXPECT_FALSE(withoutLog->GetLog()->IsShown());
    // Hiding the log alone would leave its space empty. The dialog has to be shorter by more than
    // half the log's height, which leaves room for differences in spacing.
    EXPECT_LT(withoutLog->GetClientSize().GetHeight(),
              withLog->GetClientSize().GetHeight() - withLog->GetLog()->GetSize().GetHeight() / 2);
    withLog->Destroy();
    withoutLog->Destroy();
}
