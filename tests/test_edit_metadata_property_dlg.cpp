/*
 * Runs CEditMetadataPropertyDlg on a metadata buffer read from a photo and checks which items are
 * flagged when it closes. The flags are the dialog's result: an accepted OK flags the items the
 * user changed, and ApplyChanges later carries just those into other files. The buffer arrives
 * with flags already set, so a count of 0 afterwards also shows that these were cleared. Most
 * tests go through Run, whose steps must end by closing the dialog. The last test follows an edit
 * through the date and coordinate editors into three files and compares them using Exiv2.
 */
#include "DialogTabCtrl.h"
#include "DialogTestSupport.h"
#include "EditMetaDlgPage.h"
#include "EditMetaPageTables.h"
#include "EditMetadataPropertyDlg.h"
#include "ImiVarDateTime.h"
#include "ImiVarGpsCoord.h"

#include <wx/checkbox.h>

#include <map>
#include <set>

namespace {

// Ids are unique only within one dialog. 1034 is the Artist revert button here, but an edit in the
// date editor that the browse button opens, so a number has to be used with the dialog it belongs
// to.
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
    // GoogleTest builds a new fixture for each test, so every test starts from a freshly read
    // buffer and may change it freely.
    CEditMetadataPropertyDlgTest() : m_buffer(BufferOfImage("exiv2-canon-eos-300d.jpg")) {}

    // Runs the dialog on the buffer with drive inside it; the dialog's result.
    int Run(const std::function<void(CEditMetadataPropertyDlg&)>& drive)
    {
        CEditMetadataPropertyDlg dialog(nullptr, Library(), m_buffer);
        // Must come before ShowModal, which does not return until drive closes the dialog. The
        // wxDialog passed in is ignored because drive needs the real type to reach GetTabCtrl and
        // GetPage.
        DriveNextDialog([&](wxDialog&) { drive(dialog); });
        return dialog.ShowModal();
    }

    CImiMetadata m_buffer;
};

} // namespace

TEST_F(CEditMetadataPropertyDlgTest, ShowsItsThreePagesFilledFromTheBuffer)
{
    // Gives the Iptc page a known text to show; the Model field is compared with whatever the
    // photo holds.
    Put(m_buffer, "/Iptc/Application/Caption", "A caption");
    const int result = Run([&](CEditMetadataPropertyDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit Properties");
        ASSERT_EQ(dialog.GetTabCtrl()->GetPageCount(), 3u);
        EXPECT_EQ(dialog.GetTabCtrl()->GetPageText(0), "Exif General");
        EXPECT_EQ(dialog.GetTabCtrl()->GetPageText(1), "Exif Gps");
        EXPECT_EQ(dialog.GetTabCtrl()->GetPageText(2), "Iptc General");
        EXPECT_EQ(dialog.GetTabCtrl()->GetSelection(), 0);
        EXPECT_EQ(TextIn(dialog, 1018), TextOf(m_buffer, "/Exif/Image/Model").Str());
        EXPECT_EQ(TextIn(dialog, kCaption), "A caption");
        EXPECT_FALSE(dialog.FindWindow(kArtistRevert)->IsEnabled());
        // Enter presses OK.
        EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_OK));
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

// Tab runs row by row: the control, its browse button, its revert button, then the next row.
TEST_F(CEditMetadataPropertyDlgTest, TheKeyboardOrderFollowsTheTableOfEachPage)
{
    Run([](CEditMetadataPropertyDlg& dialog) {
        const CEditMetaPageTable* const tables[] = {&kExifGeneralPage, &kExifGpsPage, &kIptcGeneralPage};
        for (int i = 0; i < CEditMetadataPropertyDlg::kPageCount; ++i)
        {
            const wxWindowList& children = dialog.GetPage(i)->GetChildren();
            // Gives a control's position among the page's children, the order wxWidgets follows
            // for the Tab key. An unknown id is reported and gives -1, which then fails the
            // comparison with last too.
            const auto place = [&](int id) {
                int index = 0;
                for (const wxWindow* child : children)
                {
                    if (child->GetId() == id)
                        return index;
                    ++index;
                }
                ADD_FAILURE() << "no control " << id;
                return -1;
            };
            // One below the first index, so a control at position 0 passes. The value runs on
            // across rows, which ties the end of one row to the start of the next.
            int last = -1;
            for (size_t r = 0; r < tables[i]->count; ++r)
            {
                const CEditMetaBindingRow& row = tables[i]->rows[r];
                SCOPED_TRACE(row.label);
                for (int id : {row.controlId, row.browseId, row.buttonId})
                {
                    // 0 stands for a button the row does not have.
                    if (id == 0)
                        continue;
                    EXPECT_GT(place(id), last);
                    last = place(id);
                }
            }
        }
        Press(dialog, wxID_CANCEL);
    });
}

TEST_F(CEditMetadataPropertyDlgTest, OkWithoutAChangeFlagsNothing)
{
    // Makes sure there are flags to clear; without them the 0 at the end would hold even if OK did
    // nothing.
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
        Choose(dialog, kLatitudeRef, "North latitude");
        Type(dialog, kAltitude, "1234.5");
        // The check box is reached as the sibling just before the time control, so the order in
        // which the page creates the two matters here.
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
    // Together with the loop over the five paths this means exactly: five items are flagged, and
    // each of the five edited ones is among them.
    EXPECT_EQ(FlaggedCount(m_buffer), 5);
    EXPECT_STREQ(TextOf(m_buffer, "/Exif/Image/Artist"), "Jane Roe");
    // The list shows "North latitude" but the tag holds the letter N. The altitude likewise reads
    // back in the tag's own format, 1234.5 as "1234.50 m".
    EXPECT_STREQ(TextOf(m_buffer, "/Exif/Gps/LatitudeRef"), "N");
    EXPECT_STREQ(TextOf(m_buffer, "/Exif/Gps/Altitude"), "1234.50 m");
    EXPECT_STREQ(TextOf(m_buffer, "/Exif/Gps/TimeStamp"), "12:30:05");
    EXPECT_STREQ(TextOf(m_buffer, "/Iptc/Application/Caption"), "First line\nsecond line");
    for (const char* path : {"/Exif/Image/Artist", "/Exif/Gps/LatitudeRef", "/Exif/Gps/Altitude", "/Exif/Gps/TimeStamp",
                             "/Iptc/Application/Caption"})
        EXPECT_TRUE(IsFlagged(m_buffer, path)) << path;
}


TEST_F(CEditMetadataPropertyDlgTest, TheTimeStampsCheckBoxSaysWhatItSets)
{
    Run([](CEditMetadataPropertyDlg& dialog) {
        dialog.GetTabCtrl()->SetCurSel(1);
        auto* hasTime = dynamic_cast<wxCheckBox*>(dialog.FindWindow(kTimeStamp)->GetPrevSibling());
        ASSERT_NE(hasTime, nullptr);
        EXPECT_EQ(hasTime->GetLabel(), "Set");
        // A box without a visible label is about as wide as it is high; being wider shows that the
        // label has been given room.
        EXPECT_GT(hasTime->GetBestSize().x, hasTime->GetBestSize().y);
        Press(dialog, wxID_CANCEL);
    });
}
TEST_F(CEditMetadataPropertyDlgTest, CancelAfterEditsFlagsNothing)
{
    const int result = Run([](CEditMetadataPropertyDlg& dialog) {
        Type(dialog, kArtist, "Someone");
        // This control is on the third page while the first is showing: edits can be made, and
        // must be dropped by Cancel, on pages never brought to the front.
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
        // Goes back to the first page so that the selection and focus checked below can only come
        // from OK, which has to bring up the page with the refused value.
        dialog.GetTabCtrl()->SetCurSel(0);
        EXPECT_FALSE(Press(dialog, wxID_OK));
        EXPECT_EQ(dialog.GetTabCtrl()->GetSelection(), 1);
        EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(kAltitude));
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_NE(m_messages[0].find("Altitude"), std::string::npos) << m_messages[0];
        EXPECT_NE(m_messages[0].find("not a value"), std::string::npos) << m_messages[0];
        EXPECT_EQ(m_beeps, 1);
        // The Artist edit was valid, yet it is not stored: OK has to check all pages before it
        // writes any of them.
        EXPECT_EQ(FlaggedCount(m_buffer), 0);
        // Put right, the same OK goes through.
        Type(dialog, kAltitude, "12");
        EXPECT_TRUE(Press(dialog, wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    // Artist and Altitude. The refused OK left the Artist text in its field, so it is stored now
    // without being typed again.
    EXPECT_EQ(FlaggedCount(m_buffer), 2);
}

TEST_F(CEditMetadataPropertyDlgTest, OverlongIptcTextIsRefused)
{
    Run([this](CEditMetadataPropertyDlg& dialog) {
        // One character more than the 64 that the message allows.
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
    // Copied before the dialog opens, so the comparison does not depend on what the dialog does to
    // the buffer.
    const std::string artist = TextOf(m_buffer, "/Exif/Image/Artist").Str();
    Run([&](CEditMetadataPropertyDlg& dialog) {
        Type(dialog, kArtist, "Changed");
        Press(dialog, kArtistRevert);
        EXPECT_EQ(TextIn(dialog, kArtist), artist);
        EXPECT_FALSE(dialog.FindWindow(kArtistRevert)->IsEnabled());
        EXPECT_TRUE(Press(dialog, wxID_OK));
    });
    // A reverted field counts as unchanged, so OK must not flag it although it was edited in
    // between.
    EXPECT_EQ(FlaggedCount(m_buffer), 0);
}

TEST_F(CEditMetadataPropertyDlgTest, BrowseResultsAreStoredFlaggedAndTheReadOnlyEditsShowThem)
{
    Run([](CEditMetadataPropertyDlg& dialog) {
        EXPECT_FALSE(Control<wxTextCtrl>(dialog, kDateTimeOriginal)->IsEditable());
        EXPECT_FALSE(Control<wxTextCtrl>(dialog, kLatitude)->IsEditable());
        // Takes the place of the real editor, so no second dialog opens. Returning true stands for
        // OK, and out then holds the new value.
        dialog.GetPage(0)->SetBrowseEditor([](wxWindow*, const CEditMetaBinding&, CImiPtr<CImiVar>& out) {
            CImiPtr<CImiVarExifDateTime> shift(new CImiVarExifDateTime());
            // The span is 1 day, 1 hour, 0 minutes and 0 seconds, shown below as "+ 1 / 01:00:00".
            // It is a shift to apply to a date, not a date.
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
        EXPECT_EQ(TextIn(dialog, kDateTimeOriginal), "+ 1 / 01:00:00");
        // The edit is read-only, but a browse result still counts as a change and enables the
        // button of its row.
        EXPECT_TRUE(dialog.FindWindow(1039)->IsEnabled());
        Press(dialog, kLatitudeBrowse);
        EXPECT_TRUE(dialog.FindWindow(1072)->IsEnabled());
        EXPECT_TRUE(Press(dialog, wxID_OK));
    });
    EXPECT_EQ(FlaggedCount(m_buffer), 2);
    CImiPtr<CImiVar> date;
    m_buffer.GetValue(date, IdOf("/Exif/Photo/DateTimeOriginal"));
    // The type is checked first because the static_cast below would not notice a different one.
    // Mode '+' shows that the shift itself was stored, not a date worked out from it.
    ASSERT_TRUE(date && date->IsA(&CImiVarExifDateTime::ClassInfo));
    EXPECT_EQ(static_cast<CImiVarExifDateTime*>(date.Get())->GetMode(), '+');
    EXPECT_TRUE(IsFlagged(m_buffer, "/Exif/Gps/Latitude"));
}

TEST_F(CEditMetadataPropertyDlgTest, CancellingABrowseEditorChangesNothing)
{
    Run([](CEditMetadataPropertyDlg& dialog) {
        const std::string shown = TextIn(dialog, kDateTimeOriginal);
        // The steps for the inner dialog must be in place before the browse button is pressed,
        // since Press does not return until that dialog has closed.
        DriveNextDialog([](wxDialog& dates) {
            // Changes something in the date editor first, so that Cancel has a choice to throw
            // away.
            ClickRadio(dates, 1030);
            Press(dates, wxID_CANCEL);
        });
        Press(dialog, kDateTimeOriginalBrowse);
        EXPECT_EQ(TextIn(dialog, kDateTimeOriginal), shown);
        EXPECT_FALSE(dialog.FindWindow(1039)->IsEnabled());
        dialog.GetTabCtrl()->SetCurSel(1);
        DriveNextDialog([](wxDialog& coordinates) { Press(coordinates, wxID_CANCEL); });
        Press(dialog, kLatitudeBrowse);
        EXPECT_FALSE(dialog.FindWindow(1072)->IsEnabled());
        EXPECT_TRUE(Press(dialog, wxID_OK));
    });
    EXPECT_EQ(FlaggedCount(m_buffer), 0);
}

// OK was the default but drawn like Cancel: GTK's theme marks only a dialog's main action.
TEST_F(CEditMetadataPropertyDlgTest, OkIsTheDefaultButtonDrawnSoHereAndInTheBrowseEditors)
{
    // Used for all three dialogs. A failed ASSERT_NE leaves only this lambda, so the caller still
    // goes on to close its dialog.
    const auto expectDefaultOk = [](wxDialog& dialog) {
        wxWindow* ok = dialog.FindWindow(wxID_OK);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(dialog.GetDefaultItem(), ok);
        EXPECT_TRUE(gtk_widget_has_default(ok->GetHandle()));
        // GTK keeps the default widget and the style class apart: the first decides what Enter
        // presses, the second how the button is drawn. Cancel must not have the class, or the two
        // would look alike.
        EXPECT_TRUE(gtk_style_context_has_class(gtk_widget_get_style_context(ok->GetHandle()),
                                                GTK_STYLE_CLASS_SUGGESTED_ACTION));
        wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
        ASSERT_NE(cancel, nullptr);
        EXPECT_FALSE(gtk_style_context_has_class(gtk_widget_get_style_context(cancel->GetHandle()),
                                                 GTK_STYLE_CLASS_SUGGESTED_ACTION));
    };
    Run([&](CEditMetadataPropertyDlg& dialog) {
        expectDefaultOk(dialog);
        DriveNextDialog([&](wxDialog& dates) {
            expectDefaultOk(dates);
            Press(dates, wxID_CANCEL);
        });
        Press(dialog, kDateTimeOriginalBrowse);
        dialog.GetTabCtrl()->SetCurSel(1);
        DriveNextDialog([&](wxDialog& coordinates) {
            expectDefaultOk(coordinates);
            Press(coordinates, wxID_CANCEL);
        });
        Press(dialog, kLatitudeBrowse);
        EXPECT_TRUE(Press(dialog, wxID_OK));
    });
}

TEST_F(CEditMetadataPropertyDlgTest, RunEditPropertiesDialogAnswersWhetherThereIsAnythingToApply)
{
    // The three runs share one buffer: OK without a change gives false, an edit followed by Cancel
    // gives false, and only an edit followed by OK gives true.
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
        // The window system applies a new size through events, so they have to be handled before
        // the sizes are read.
        PumpFor(100);
        EXPECT_GT(dialog.GetTabCtrl()->GetSize().x, start.x - 50);
        // The page must grow along with the tab control; the 40 pixels leave room for borders.
        EXPECT_GE(dialog.GetPage(0)->GetSize().x, dialog.GetTabCtrl()->GetSize().x - 40);
        dialog.SetSize(start.x - 200, start.y - 100);
        PumpFor(100);
        // 200 pixels less than the starting width were asked for, and the dialog must not go below
        // that width.
        EXPECT_GE(dialog.GetSize().x, start.x);
        Press(dialog, wxID_CANCEL);
    });
}

TEST_F(CEditMetadataPropertyDlgTest, WritesAPictureOfEachPage)
{
    Put(m_buffer, "/Iptc/Application/Caption", "Harbour at dawn");
    const char* const names[] = {"exif-general", "exif-gps", "iptc-general"};
    for (int i = 0; i < CEditMetadataPropertyDlg::kPageCount; ++i)
    {
        // Each page opens its own dialog, as the user sees it on opening.
        CEditMetadataPropertyDlg dialog(nullptr, Library(), m_buffer);
        // Done before ShowModal, so the dialog already opens on this page. Run would only allow
        // the switch once it is showing.
        dialog.GetTabCtrl()->SetCurSel(i);
        DriveNextDialog([&](wxDialog& shown) {
            EXPECT_TRUE(SaveScreenshot(shown, std::string(VELLUMAR_BUILD_DIR) + "/edit-dialog-" + names[i] + ".png"));
            Press(shown, wxID_CANCEL);
        });
        dialog.ShowModal();
    }
}

namespace {

// Groups listing lines by key, the text before the first space. A key can occur more than once, so
// its lines are joined in order, and a repeated entry that is added, lost or moved changes the
// joined text.
std::map<std::string, std::string> ByKey(const std::vector<std::string>& lines)
{
    std::map<std::string, std::string> byKey;
    for (const std::string& line : lines)
        byKey[line.substr(0, line.find(' '))] += line + "\n";
    return byKey;
}

// The keys whose lines differ between two listings.
std::set<std::string> ChangedKeys(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    const auto a = ByKey(before);
    const auto b = ByKey(after);
    std::set<std::string> changed;
    // Finds keys that were lost or have other lines; the second loop adds the new ones. Going from
    // "A 1", "B 2" to "A 1", "B 3", "C 4" gives B and C.
    for (const auto& [key, lines] : a)
        if (!b.count(key) || b.at(key) != lines)
            changed.insert(key);
    for (const auto& [key, lines] : b)
        if (!a.count(key))
            changed.insert(key);
    return changed;
}

// Offsets and pointers, which move whenever a directory grows; the maker note's
// own tags are compared one by one, so its raw bytes are left out too.
bool IsStructureKey(const std::string& key)
{
    static const std::set<std::string> keys{"Exif.Image.ExifTag",       "Exif.Image.GPSTag",
                                            "Exif.Photo.InteroperabilityTag", "Exif.MakerNote.Offset",
                                            "Exif.Photo.MakerNote",     "Exif.Nikon3.Preview"};
    const std::string jpegOffset = ".JPEGInterchangeFormat";
    // Compares the end of the key, so the pointer is found in whichever directory it sits. A key
    // ending in JPEGInterchangeFormatLength does not match and is still compared. The size test
    // comes first because the unsigned subtraction would wrap on a shorter key.
    const bool jpegPointer = key.size() > jpegOffset.size() &&
                             key.compare(key.size() - jpegOffset.size(), jpegOffset.size(), jpegOffset) == 0;
    return keys.count(key) || jpegPointer;
}

} // namespace

// The whole road of an edit short of the frame: the real date and coordinate editors
// opened from their pages, then the buffer's flagged items applied to three other files
// and written; Exiv2 then finds exactly the edited tags changed.
TEST_F(CEditMetadataPropertyDlgTest, TheEditedTagsAndNoOthersReachEachFile)
{
    const int result = Run([](CEditMetadataPropertyDlg& dialog) {
        Type(dialog, kArtist, "Jane Roe");
        DriveNextDialog([](wxDialog& dates) {
            ClickRadio(dates, 1030);
            // One day, and with the time below one hour: the same shift of 1 day 01:00:00 that the
            // expected date is worked out with at the end.
            Type(dates, 1034, "1");
            Control<wxTimePickerCtrl>(dates, 1038)->SetTime(1, 0, 0);
            EXPECT_TRUE(Press(dates, wxID_OK));
        });
        Press(dialog, kDateTimeOriginalBrowse);
        dialog.GetTabCtrl()->SetCurSel(1);
        DriveNextDialog([](wxDialog& coordinates) {
            ClickRadio(coordinates, 1032);
            // Here 1039 is the decimal degrees edit of the coordinate editor; in the property
            // dialog the same number is a button.
            Type(coordinates, 1039, "48.5");
            EXPECT_TRUE(Press(coordinates, wxID_OK));
        });
        Press(dialog, kLatitudeBrowse);
        EXPECT_TRUE(Press(dialog, wxID_OK));
    });
    ASSERT_EQ(result, wxID_OK);
    ASSERT_EQ(FlaggedCount(m_buffer), 3);

    // Written by this program anyway: the derived aperture and the GPS defaults.
    const std::set<std::string> derived{"Exif.Photo.ApertureValue", "Exif.GPSInfo.GPSVersionID",
                                        "Exif.GPSInfo.GPSMapDatum"};
    // The same flagged buffer is applied to each file, so the shift has to work on the date that
    // file holds, not on the one in the photo the dialog was opened with.
    for (const char* name : {"exiv2-nikon-d70.jpg", "exiv2-sony-dsc-w7.jpg", "exiv2-empty.jpg"})
    {
        SCOPED_TRACE(name);
        const std::string path = CopyOfImage(name);
        // Exiv2's own rewrite moves offsets and maker notes: the file compared against.
        Exiv2Read(path)->writeMetadata();
        const std::string target = PathOf(std::string("out-") + name);
        {
            // The inner block ends the image's scope before Exiv2 lists the files. The result goes
            // to a separate target, so path stays as it was for the comparison.
            CImiPtr<CImiImage> image = OpenAndRead(path);
            ASSERT_TRUE(image);
            MetadataOf(*image)->ApplyChanges(m_buffer);
            ASSERT_EQ(image->WriteMetadata(target.c_str()), S_OK);
        }
        const Exiv2Listing before = ListExiv2(path);
        const Exiv2Listing after = ListExiv2(target);
        Exiv2::Image::AutoPtr originalImage = Exiv2Read(path);
        // A reference into originalImage, which therefore has to live as long as originalDate is
        // used below.
        const Exiv2::ExifData& original = originalImage->exifData();
        const auto originalDate = original.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
        const bool hasDate = originalDate != original.end();
        // Artist and latitude are set whether or not the file had them. A shift needs a date to
        // move, so the date is expected to change only where there was one.
        std::set<std::string> expected{"Exif.Image.Artist", "Exif.GPSInfo.GPSLatitude"};
        if (hasDate)
            expected.insert("Exif.Photo.DateTimeOriginal");
        std::set<std::string> changed = ChangedKeys(before.exif, after.exif);
        for (const std::string& key : derived)
            changed.erase(key);
        // erase returns the element after the one removed, so the loop steps on in its body; an
        // increment in the header would skip a key.
        for (auto it = changed.begin(); it != changed.end();)
            it = IsStructureKey(*it) ? changed.erase(it) : std::next(it);
        EXPECT_EQ(changed, expected);
        EXPECT_EQ(before.iptc, after.iptc);
        EXPECT_EQ(before.xmp, after.xmp);

        Exiv2::Image::AutoPtr written = Exiv2Read(target);
        const Exiv2::ExifData& exif = written->exifData();
        EXPECT_EQ(exif.findKey(Exiv2::ExifKey("Exif.Image.Artist"))->toString(), "Jane Roe");
        // The typed 48.5 is written as 48 whole degrees and 0.5 * 60 = 30 minutes, held in
        // thousandths as 30000/1000, with no seconds.
        EXPECT_EQ(exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"))->toString(), "48/1 30000/1000 0/1");
        const auto date = exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
        if (!hasDate)
        {
            // A file without a date must not be given one by the shift.
            EXPECT_EQ(date, exif.end());
            continue;
        }
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
        ASSERT_EQ(sscanf(originalDate->toString().c_str(), "%d:%d:%d %d:%d:%d", &y, &mo, &d, &h, &mi, &se), 6);
        // Date arithmetic carries over day, month and year: 2003:12:31 23:30:00 would become
        // 2004:01:02 00:30:00.
        const COleDateTime moved = COleDateTime(y, mo, d, h, mi, se) + COleDateTimeSpan(1, 1, 0, 0);
        ASSERT_NE(date, exif.end());
        EXPECT_EQ(date->toString(), moved.Format("%Y:%m:%d %H:%M:%S").Str());
    }
}
