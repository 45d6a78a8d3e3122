/*
 * Proves that the check on stderr works: a GTK critical message and a pixman complaint must each
 * fail the test that printed them.
 */
#include "GuiTestSupport.h"

#include <glib.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

void PrintGtkCritical()
{
    g_log("Gtk", G_LOG_LEVEL_CRITICAL, "a critical message the watch must see");
    CheckStderrForGtkMessages();
}

void PrintPixmanComplaint()
{
    fputs("*** BUG ***\nIn pixman_region32_init_rect: Invalid rectangle passed\n", stderr);
    CheckStderrForGtkMessages();
}

} // namespace

TEST(GuiTestHarness, AGtkMessageOnStderrFailsTheTestThatPrintedIt)
{
    EXPECT_NONFATAL_FAILURE(PrintGtkCritical(), "Gtk-CRITICAL");
    EXPECT_NONFATAL_FAILURE(PrintPixmanComplaint(), "Invalid rectangle passed");
    // A check that failed on any output would pass the two lines above, so ordinary text must go
    // through.
    fputs("an ordinary line\n", stderr);
    CheckStderrForGtkMessages();
}
