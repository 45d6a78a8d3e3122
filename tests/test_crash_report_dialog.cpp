/*
 * Gives CCrashReportDialog a temporary folder in place of a real crash folder, then checks the
 * text it shows, the copies SaveInto makes and where the report is scrolled to. Both saved files
 * are compared with their sources byte for byte, so line ends in the log must survive the copy.
 */
#include "CrashReportDialog.h"
#include "TempFolder.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

TEST(CCrashReportDialog, ShowsTheReportAndSavesBothFiles)
{
    CTempFolder temp;
    CTempFolder destination;
    temp.Write("errlog.txt", "Application Vellumar2 4.02.00\r\n\r\nvellumar caused an Access Violation");
    temp.Write("crash.dmp", "MDMP");
    CCrashReportDialog dialog("vellumar", wxString::FromUTF8(temp.Path() + "/"));
    EXPECT_TRUE(dialog.GetReportText().Contains("vellumar caused an Access Violation"));
    EXPECT_NE(dialog.FindWindow(wxID_SAVE), nullptr);
    EXPECT_EQ(dialog.GetEscapeId(), wxID_CLOSE);
    ASSERT_TRUE(dialog.SaveInto(wxString::FromUTF8(destination.Path())));
    EXPECT_EQ(ReadWholeFile(destination.PathOf("crash.dmp")), "MDMP");
    EXPECT_EQ(ReadWholeFile(destination.PathOf("errlog.txt")), ReadWholeFile(temp.PathOf("errlog.txt")));
}

TEST(CCrashReportDialog, SaysSoWhenTheReportCannotBeRead)
{
    CTempFolder temp;
    // The folder is empty, so there is no errlog.txt to load; the dialog must still open and show
    // a sentence where the report would be.
    CCrashReportDialog dialog("vellumar", wxString::FromUTF8(temp.Path()));
    EXPECT_EQ(dialog.GetReportText(), "The report could not be read.");
}

// The cause is the report's first lines: the reporter once opened at its end.
TEST(CCrashReportDialog, OpensAtTheTopOfTheReport)
{
    CTempFolder temp;
    std::string report = "Application Vellumar2 4.02.00\r\n\r\nvellumar caused an Access Violation\r\n";
    // 400 lines make the report taller than its control. Without that overflow, checked below, a
    // scroll position of 0 would prove nothing.
    for (int line = 0; line < 400; ++line)
        report += "0x7ffc0000: 00000000 00000000 00000000 00000000 ................\r\n";
    temp.Write("errlog.txt", report);
    CCrashReportDialog dialog("vellumar", wxString::FromUTF8(temp.Path() + "/"));
    dialog.Show();
    PumpFor(300);
    auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindowByName(wxTextCtrlNameStr));
    ASSERT_NE(text, nullptr);
    EXPECT_GT(text->GetScrollRange(wxVERTICAL), text->GetScrollThumb(wxVERTICAL));
    EXPECT_EQ(text->GetScrollPos(wxVERTICAL), 0);
    EXPECT_EQ(text->GetInsertionPoint(), 0);
    dialog.Hide();
}
