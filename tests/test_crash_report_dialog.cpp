/*
 * Builds the dialog over folders with made-up crash files and checks its text, its buttons and the
 * copies made by SaveInto, without showing it.
 */
#include "CrashReportDialog.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

TEST(CCrashReportDialog, ShowsTheReportAndSavesBothFiles)
{
    CTempFolder temp;
    CTempFolder destination;
    temp.Write("errlog.txt", "Application Vellumar2 4.02.00\r\n\r\nvellumar caused an Access Violation");
    temp.Write("crash.dmp", "MDMP");
    // The folder ends with a slash here and without one in the test below; both forms are
    // accepted.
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
    CCrashReportDialog dialog("vellumar", wxString::FromUTF8(temp.Path()));
    // An empty folder does not stop the construction; a fixed sentence replaces the report.
    EXPECT_EQ(dialog.GetReportText(), "The report could not be read.");
}
