/*
 * Runs the complete property dialog with its three tab pages on the metadata of a real image. Run
 * builds the dialog over m_buffer, queues a lambda that plays the user, and returns the modal
 * result. Inside the lambda the controls are found by id and typed into, chosen or pressed;
 * afterwards the tests look at the modified flags in the buffer. An accepted dialog must flag
 * exactly the changed tags, while Cancel or an OK without changes must leave no flag at all.
 */
#include "DialogTabCtrl.h"
#include "DialogTestSupport.h"
#include "EditMetaDlgPage.h"
#include "EditMetadataPropertyDlg.h"
#include "ImiVarDateTime.h"
#include "ImiVarGpsCoord.h"

#include <wx/checkbox.h>

namespace {

// The controls of all three pages are looked up from the dialog itself, so a field can be read or
// typed into while another page is showing.
enum : int
{
    kArtist = 1021,
    kArtistRevert = 1034,
    kDateTimeOriginal = 1026,
    kDateTimeOriginalBrowse = 1029,
    kLatitudeRef = 1055,
    kLatitude = 1060,
    kLatitudeBrowse = 1066,
    kAltitude = 1062,
    kTimeStamp = 1063,
    kCaption = 1088,
    kObjectName = 1080,
};

class CEditMetadataPropertyDlgTest : public DialogTest
{
protected:
    // The values of this image come flagged as modified, so a count of zero after a run means that
    // the dialog cleared them, not that they were clear from the start.
    CEditMetadataPropertyDlgTest() : m_buffer(BufferOfImage("exiv2-canon-eos-300d.jpg")) {}

    // Runs the dialog on the buffer with drive inside it; the dialog's result.
    int Run(const std::function<void(CEditMetadataPropertyDlg&)>& drive)
    {
        CEditMetadataPropertyDlg dialog(nullptr, Library(), m_buffer);
        // The lambda ignores its own argument and passes on the dialog built above, because the
        // tests need its full type for GetTabCtrl and GetPage.
        DriveNextDialog([&](wxDialog&) { drive(dialog); });
        return dialog.ShowModal();
    }

    CImiMetadata m_buffer;
};

} // namespace

TEST_F(CEditMetadataPropertyDlgTest, ShowsItsThreePagesFilledFromTheBuffer)
{
    Put(m_buffer, "/Iptc/Application/Caption", "A caption");
    const int result = Run([&](CEditMetadataPropertyDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit Properties");
        // Stops the lambda if the count is wrong, before pages 1 and 2 are asked for their titles.
        ASSERT_EQ(dialog.GetTabCtrl()->GetPageCount(), 3u);
        EXPECT_EQ(dialog.GetTabCtrl()->GetPageText(0), "Exif General");
        EXPECT_EQ(dialog.GetTabCtrl()->GetPageText(1), "Exif Gps");
        EXPECT_EQ(dialog.GetTabCtrl()->GetPageText(2), "Iptc General");
        EXPECT_EQ(dialog.GetTabCtrl()->GetSelection(), 0);
        EXPECT_EQ(TextIn(dialog, 1018), TextOf(m_buffer, "/Exif/Image/Model").Str());
        // The caption is on the third page while the first is selected, so every page must be
        // filled on opening and not when its tab is first shown.
        EXPECT_EQ(TextIn(dialog, kCaption), "A caption");
        EXPECT_FALSE(dialog.FindWindow(kArtistRevert)->IsEnabled());
        // Enter presses OK.
        EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_OK));
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(CEditMetadataPropertyDlgTest, OkWithoutAChangeFlagsNothing)
{
    // Makes sure that there are flags to clear, as otherwise the zero at the end would hold
    // without the dialog doing anything.
    ASSERT_GT(FlaggedCount(m_buffer), 0);
    EXPECT_EQ(Run([](CEditMetadataPropertyDlg& dialog) { EXPECT_TRUE(Press(dialog, wxID_OK)); }), wxID_OK);
    EXPECT_EQ(FlaggedCount(m_buffer), 0);
}

TEST_F(CEditMetadataPropertyDlgTest, OkFlagsExactlyWhatTheUserChangedOnEveryPage)
{
    const int result = Run([](CEditMetadataPropertyDlg& dialog) {
        Type(dialog, kArtist, "Jane Roe");
        EXPECT_TRUE(dialog.FindWindow(kArtistRevert)->IsEnabled());
        dialog.GetTabCtrl()->SetCurSel(1);
        // The list is chosen by the text the user sees, whereas the buffer receives the code "N".
        Choose(dialog, kLatitudeRef, "North latitude");
        Type(dialog, kAltitude, "1234.5");
        // The check box has no id here and is found as the sibling just before the time picker, so
        // this depends on the order of the two controls in their parent. The cast gives null if
        // something else stands there.
        auto* noTime = dynamic_cast<wxCheckBox*>(dialog.FindWindow(kTimeStamp)->GetPrevSibling());
        ASSERT_NE(noTime, nullptr);
        noTime->SetValue(true);
        SetTime(dialog, kTimeStamp, 12, 30, 5);
        dialog.GetTabCtrl()->SetCurSel(2);
        Type(dialog, kCaption, "First line\nsecond line");
        EXPECT_TRUE(Press(dialog, wxID_OK));
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_TRUE(m_messages.empty());
    // One flag for each of the five edits: artist, latitude reference, altitude, time stamp and
    // caption. Together with the loop below this rules out any further flagged tag.
    EXPECT_EQ(FlaggedCount(m_buffer), 5);
    EXPECT_STREQ(TextOf(m_buffer, "/Exif/Image/Artist"), "Jane Roe");
    EXPECT_STREQ(TextOf(m_buffer, "/Exif/Gps/LatitudeRef"), "N");
    EXPECT_STREQ(TextOf(m_buffer, "/Exif/Gps/Altitude"), "1234.50 m");
    EXPECT_STREQ(TextOf(m_buffer, "/Exif/Gps/TimeStamp"), "12:30:05");
    EXPECT_STREQ(TextOf(m_buffer, "/Iptc/Application/Caption"), "First line\nsecond line");
    for (const char* path : {"/Exif/Image/Artist", "/Exif/Gps/LatitudeRef", "/Exif/Gps/Altitude", "/Exif/Gps/TimeStamp",
                             "/Iptc/Application/Caption"})
        EXPECT_TRUE(IsFlagged(m_buffer, path)) << path;
}

TEST_F(CEditMetadataPropertyDlgTest, CancelAfterEditsFlagsNothing)
{
    const int result = Run([](CEditMetadataPropertyDlg& dialog) {
        Type(dialog, kArtist, "Someone");
        Type(dialog, kObjectName, "Name");
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(FlaggedCount(m_buffer), 0);
}

// The refusal comes from a later page: the earlier page's valid edit is not stored either.
TEST_F(CEditMetadataPropertyDlgTest, ARefusedValueKeepsTheDialogOpenWithItsMessageAndStoresNothing)
{
    const int result = Run([this](CEditMetadataPropertyDlg& dialog) {
        Type(dialog, kArtist, "Jane Roe");
        dialog.GetTabCtrl()->SetCurSel(1);
        Type(dialog, kAltitude, "12abc");
        // Going back to the first tab makes the jump visible: the refused OK has to select page 1
        // by itself and put the focus on the altitude.
        dialog.GetTabCtrl()->SetCurSel(0);
        EXPECT_FALSE(Press(dialog, wxID_OK));
        EXPECT_EQ(dialog.GetTabCtrl()->GetSelection(), 1);
        EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(kAltitude));
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_NE(m_messages[0].find("Altitude"), std::string::npos) << m_messages[0];
        EXPECT_NE(m_messages[0].find("not a number"), std::string::npos) << m_messages[0];
        EXPECT_EQ(m_beeps, 1);
        // The valid artist on the first page has not been stored either, so all pages must be
        // checked before the first value is written.
        EXPECT_EQ(FlaggedCount(m_buffer), 0);
        // Put right, the same OK goes through.
        Type(dialog, kAltitude, "12");
        EXPECT_TRUE(Press(dialog, wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    // The artist typed before the refusal survived it, so it is counted along with the corrected
    // altitude.
    EXPECT_EQ(FlaggedCount(m_buffer), 2);
}

TEST_F(CEditMetadataPropertyDlgTest, OverlongIptcTextIsRefused)
{
    Run([this](CEditMetadataPropertyDlg& dialog) {
        // One character over the limit of 64. The temporary string lives until the call has
        // returned.
        Type(dialog, kObjectName, std::string(65, 'n').c_str());
        EXPECT_FALSE(Press(dialog, wxID_OK));
        EXPECT_EQ(dialog.GetTabCtrl()->GetSelection(), 2);
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_NE(m_messages[0].find("at most 64"), std::string::npos);
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(FlaggedCount(m_buffer), 0);
}

TEST_F(CEditMetadataPropertyDlgTest, RevertPutsBackTheFilesTextAndDisablesItsButton)
{
    // Copied before the dialog opens, as the text to expect after the revert.
    const std::string artist = TextOf(m_buffer, "/Exif/Image/Artist").Str();
    Run([&](CEditMetadataPropertyDlg& dialog) {
        Type(dialog, kArtist, "Changed");
        Press(dialog, kArtistRevert);
        EXPECT_EQ(TextIn(dialog, kArtist), artist);
        EXPECT_FALSE(dialog.FindWindow(kArtistRevert)->IsEnabled());
        EXPECT_TRUE(Press(dialog, wxID_OK));
    });
    // A reverted field counts as untouched, so the OK that follows has nothing to flag.
    EXPECT_EQ(FlaggedCount(m_buffer), 0);
}

TEST_F(CEditMetadataPropertyDlgTest, BrowseResultsAreStoredFlaggedAndTheReadOnlyEditsShowThem)
{
    Run([](CEditMetadataPropertyDlg& dialog) {
        EXPECT_FALSE(Control<wxTextCtrl>(dialog, kDateTimeOriginal)->IsEditable());
        EXPECT_FALSE(Control<wxTextCtrl>(dialog, kLatitude)->IsEditable());
        // Takes the place of the editor that the browse button would open, so no second dialog has
        // to be driven. Returning true accepts the value placed in out.
        dialog.GetPage(0)->SetBrowseEditor([](wxWindow*, const CEditMetaBinding&, CImiPtr<CImiVar>& out) {
            CImiPtr<CImiVarExifDateTime> shift(new CImiVarExifDateTime());
            shift->SetShift('+', COleDateTimeSpan(1, 1, 0, 0));
            out = shift;
            return true;
        });
        dialog.GetPage(1)->SetBrowseEditor([](wxWindow*, const CEditMetaBinding&, CImiPtr<CImiVar>& out) {
            CImiPtr<CImiVarExifGpsCoord> latitude(new CImiVarExifGpsCoord());
            latitude->SetDegMinSec(48, 51, 24.3);
            out = latitude;
            return true;
        });
        Press(dialog, kDateTimeOriginalBrowse);
        // The read-only field shows the shift itself, one day and one hour forward, and not a date
        // moved by it.
        EXPECT_EQ(TextIn(dialog, kDateTimeOriginal), "+ 1 / 01:00:00");
        EXPECT_TRUE(dialog.FindWindow(1039)->IsEnabled());
        Press(dialog, kLatitudeBrowse);
        EXPECT_TRUE(dialog.FindWindow(1072)->IsEnabled());
        EXPECT_TRUE(Press(dialog, wxID_OK));
    });
    EXPECT_EQ(FlaggedCount(m_buffer), 2);
    CImiPtr<CImiVar> date;
    m_buffer.GetValue(date, IdOf("/Exif/Photo/DateTimeOriginal"));
    ASSERT_TRUE(date && date->IsA(&CImiVarExifDateTime::ClassInfo));
    // The buffer keeps the shift with its '+' mode, since every file has a date of its own to
    // move.
    EXPECT_EQ(static_cast<CImiVarExifDateTime*>(date.Get())->GetMode(), '+');
    EXPECT_TRUE(IsFlagged(m_buffer, "/Exif/Gps/Latitude"));
}

TEST_F(CEditMetadataPropertyDlgTest, RunEditPropertiesDialogAnswersWhetherThereIsAnythingToApply)
{
    // Three runs on the same buffer, each with its own driver queued first. OK without a change
    // and Cancel after a change both answer false; a change confirmed with OK answers true.
    DriveNextDialog([](wxDialog& dialog) { Press(dialog, wxID_OK); });
    EXPECT_FALSE(RunEditPropertiesDialog(nullptr, Library(), m_buffer));
    DriveNextDialog([](wxDialog& dialog) {
        Type(dialog, kArtist, "Jane Roe");
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_FALSE(RunEditPropertiesDialog(nullptr, Library(), m_buffer));
    DriveNextDialog([](wxDialog& dialog) {
        Type(dialog, kArtist, "Jane Roe");
        Press(dialog, wxID_OK);
    });
    EXPECT_TRUE(RunEditPropertiesDialog(nullptr, Library(), m_buffer));
    EXPECT_EQ(FlaggedCount(m_buffer), 1);
}

TEST_F(CEditMetadataPropertyDlgTest, TheDialogGrowsButDoesNotShrinkBelowItsLayout)
{
    Run([](CEditMetadataPropertyDlg& dialog) {
        const wxSize start = dialog.GetSize();
        dialog.SetSize(start.x + 200, start.y + 100);
        // Lets pending events run so that the new layout is in place before sizes are read.
        PumpFor(100);
        // The dialog is now 200 pixels wider than at the start. The tab control has to follow,
        // with some allowance for margins, and the page has to fill it to within 40 pixels.
        EXPECT_GT(dialog.GetTabCtrl()->GetSize().x, start.x - 50);
        EXPECT_GE(dialog.GetPage(0)->GetSize().x, dialog.GetTabCtrl()->GetSize().x - 40);
        // Asks for less than the opening size; the width must stop at the opening width instead of
        // following.
        dialog.SetSize(start.x - 200, start.y - 100);
        PumpFor(100);
        EXPECT_GE(dialog.GetSize().x, start.x);
        Press(dialog, wxID_CANCEL);
    });
}

TEST_F(CEditMetadataPropertyDlgTest, WritesAPictureOfEachPage)
{
    Put(m_buffer, "/Iptc/Application/Caption", "Harbour at dawn");
    // Indexed by page number, so the order must match the tabs and there must be a name for each
    // of the kPageCount pages.
    const char* const names[] = {"exif-general", "exif-gps", "iptc-general"};
    for (int i = 0; i < CEditMetadataPropertyDlg::kPageCount; ++i)
    {
        // Each page opens its own dialog, as the user sees it on opening.
        CEditMetadataPropertyDlg dialog(nullptr, Library(), m_buffer);
        dialog.GetTabCtrl()->SetCurSel(i);
        DriveNextDialog([&](wxDialog& shown) {
            // The page name goes into the file name, such as edit-dialog-exif-gps.png for page 1,
            // so the pictures do not overwrite one another.
            EXPECT_TRUE(SaveScreenshot(shown, std::string(VELLUMAR_BUILD_DIR) + "/edit-dialog-" + names[i] + ".png"));
            Press(shown, wxID_CANCEL);
        });
        dialog.ShowModal();
    }
}
