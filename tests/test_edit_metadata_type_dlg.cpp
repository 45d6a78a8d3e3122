/*
 * Drives the dialogs that RunTagEditor opens for a single tag and checks what they leave in a
 * metadata buffer. Each Edit call queues a lambda that works the dialog's controls and presses OK
 * or Cancel while RunTagEditor is still running; the returned bool tells whether a value was
 * stored. The buffer starts with its items flagged as modified, and an edit leaves only the stored
 * tag flagged, or none when nothing was stored. The tests therefore read the flag count next to
 * the value itself.
 */
#include "DialogTestSupport.h"
#include "EditMetadataTypeDlg.h"
#include "ImiVarRational.h"

namespace {

// These ids must match the controls of the dialogs, since the tests find a control by number. The
// integer and string editors share kTextEdit.
enum : int
{
    kEnumChoice = 1091,
    kTextEdit = 1087,
    kRationalEdit = 1092,
};

class EditMetadataTypeDlgTest : public DialogTest
{
protected:
    EditMetadataTypeDlgTest()
    {
        Put(m_buffer, "/Exif/Photo/ExposureProgram", "2");
        Put(m_buffer, "/Exif/Photo/ISOSpeedRatings", "100");
        Put(m_buffer, "/Exif/Image/Artist", "Ann");
        // Unreduced on purpose of comparison: entering 2.8 stores 14/5, so a rewritten value can
        // be told from the one held here.
        Put(m_buffer, "/Exif/Photo/FNumber", "28/10");
        Put(m_buffer, "/Exif/Photo/ExposureBias", "-1/3");
        Put(m_buffer, "/Iptc/Application/Credit", "Agency");
        // As the double-click copies it: every item flagged.
        m_buffer.SetAllModified(1);
    }

    // Runs the tag's editor with drive inside it; RunTagEditor's answer.
    bool Edit(const char* path, const std::function<void(wxDialog&)>& drive)
    {
        // The driver has to be queued first, because RunTagEditor comes back only after its dialog
        // has been worked and closed.
        DriveNextDialog(drive);
        return RunTagEditor(nullptr, Library(), m_buffer, IdOf(path));
    }

    // Gives the stored value as the library's text, which keeps numerator and denominator: 28/10
    // and 14/5 are equal numbers but different texts here. The tag must be in the buffer, as the
    // value is used without a check.
    CString FirstFraction(const char* path)
    {
        CImiPtr<CImiVar> value;
        m_buffer.GetValue(value, IdOf(path));
        CString text;
        value->ToString(text, 1);
        return text;
    }

    CImiMetadata m_buffer;
};

} // namespace

TEST_F(EditMetadataTypeDlgTest, TheEnumEditorShowsTheTagsTextsAndStoresAnotherEntryOnly)
{
    // First pass: OK with the selection untouched counts as no edit, so the answer is false.
    EXPECT_FALSE(Edit("/Exif/Photo/ExposureProgram", [](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit <ExposureProgram> tag. The tag has a data type of ENUM.");
        auto* choice = Control<wxChoice>(dialog, kEnumChoice);
        EXPECT_GT(choice->GetCount(), 5u);
        EXPECT_NE(choice->GetSelection(), wxNOT_FOUND);
        EXPECT_TRUE(Press(dialog, wxID_OK));
    }));
    // The constructor flagged all items, so zero shows that the flags are cleared even when
    // nothing is stored.
    EXPECT_EQ(FlaggedCount(m_buffer), 0);

    wxString chosen;
    EXPECT_TRUE(Edit("/Exif/Photo/ExposureProgram", [&](wxDialog& dialog) {
        auto* choice = Control<wxChoice>(dialog, kEnumChoice);
        // Picks an entry that is sure to differ from the current one: from 1 it goes to 2, from
        // anywhere else to 1. Both exist, as the list was found to hold more than five.
        const int other = choice->GetSelection() == 1 ? 2 : 1;
        chosen = choice->GetString(static_cast<unsigned>(other));
        choice->SetSelection(other);
        EXPECT_TRUE(Press(dialog, wxID_OK));
    }));
    EXPECT_EQ(FlaggedCount(m_buffer), 1);
    EXPECT_TRUE(IsFlagged(m_buffer, "/Exif/Photo/ExposureProgram"));
    CString shown;
    // The stored number is turned back into text by the library and must equal the entry chosen in
    // the list, which ties the list's order to the values it stores.
    Library().ValueToText(shown, IdOf("/Exif/Photo/ExposureProgram"), [&] {
        CImiPtr<CImiVar> value;
        m_buffer.GetValue(value, IdOf("/Exif/Photo/ExposureProgram"));
        return value;
    }());
    EXPECT_EQ(wxString::FromUTF8(shown.GetString()), chosen);
}

// Both drivers change the control before cancelling, so a dialog that stored on change instead of
// on OK would fail here.
TEST_F(EditMetadataTypeDlgTest, CancelFlagsNothing)
{
    EXPECT_FALSE(Edit("/Exif/Photo/ExposureProgram", [](wxDialog& dialog) {
        Control<wxChoice>(dialog, kEnumChoice)->SetSelection(0);
        Press(dialog, wxID_CANCEL);
    }));
    EXPECT_FALSE(Edit("/Exif/Image/Artist", [](wxDialog& dialog) {
        Type(dialog, kTextEdit, "Bob");
        Press(dialog, wxID_CANCEL);
    }));
    EXPECT_EQ(FlaggedCount(m_buffer), 0);
    EXPECT_STREQ(TextOf(m_buffer, "/Exif/Image/Artist"), "Ann");
}

TEST_F(EditMetadataTypeDlgTest, TheIntegerAndStringEditorsStoreOnlyTheirTag)
{
    EXPECT_TRUE(Edit("/Exif/Photo/ISOSpeedRatings", [](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit <ISOSpeedRatings> tag. The tag has a data type of INTEGER.");
        EXPECT_EQ(TextIn(dialog, kTextEdit), "100");
        Type(dialog, kTextEdit, "400");
        EXPECT_TRUE(Press(dialog, wxID_OK));
    }));
    EXPECT_EQ(FlaggedCount(m_buffer), 1);
    EXPECT_STREQ(TextOf(m_buffer, "/Exif/Photo/ISOSpeedRatings"), "400");

    EXPECT_TRUE(Edit("/Exif/Image/Artist", [](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit <Artist> tag. The tag has a data type of STRING.");
        Type(dialog, kTextEdit, "Jane Roe");
        EXPECT_TRUE(Press(dialog, wxID_OK));
    }));
    // Still one, not two: the second edit drops the flag that the ISO edit set, though the ISO
    // value itself stays in the buffer.
    EXPECT_EQ(FlaggedCount(m_buffer), 1);
    EXPECT_STREQ(TextOf(m_buffer, "/Exif/Image/Artist"), "Jane Roe");
}

// Bytes are shown, typed and read in decimal; their own text form is hexadecimal.
TEST_F(EditMetadataTypeDlgTest, TheIntegerEditorShowsAndReadsBytesInDecimal)
{
    // One round of the byte editor: held goes into the buffer, shown is expected in the field,
    // typed replaces it, and stored is what the components must then be.
    struct Case
    {
        const char* path;
        const char* title;
        const char* held;
        const char* shown;
        const char* typed;
        std::vector<u32> stored;
    };
    // Typed 10 and 12 tell the bases apart: read as hexadecimal they would be stored as 16 and 18.
    // The 255 is the largest value a byte takes.
    const Case cases[] = {
        {"/Exif/Image/DNGVersion", "Edit <DNGVersion> tag. The tag has a data type of INTEGER.", "1 4 0 0",
         "1 4 0 0", "10 12 0 0", {10, 12, 0, 0}},
        {"/Exif/Gps/VersionID", "Edit <VersionID> tag. The tag has a data type of INTEGER.", "2 2 0 0", "2 2 0 0",
         "2 3 0 255", {2, 3, 0, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        Put(m_buffer, c.path, c.held);
        // The edit before left at most one flag, so all are set again; otherwise a count of one
        // would not prove that this edit cleared the rest.
        m_buffer.SetAllModified(1);
        EXPECT_TRUE(Edit(c.path, [&](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), c.title);
            EXPECT_EQ(TextIn(dialog, kTextEdit), c.shown);
            Type(dialog, kTextEdit, c.typed);
            EXPECT_TRUE(Press(dialog, wxID_OK));
        }));
        EXPECT_EQ(FlaggedCount(m_buffer), 1);
        CImiPtr<CImiVar> value;
        m_buffer.GetValue(value, IdOf(c.path));
        ASSERT_TRUE(value);
        // Sized by the value's own count, so a missing or surplus component fails the comparison
        // as well as a wrong one.
        std::vector<u32> stored(static_cast<size_t>(value->GetCount()));
        for (i32 i = 0; i < value->GetCount(); ++i)
            value->GetULong(&stored[static_cast<size_t>(i)], i);
        EXPECT_EQ(stored, c.stored);
    }
    // What no byte holds is refused as typed, and nothing is stored.
    m_messages.clear();
    EXPECT_FALSE(Edit("/Exif/Image/DNGVersion", [this](wxDialog& dialog) {
        Type(dialog, kTextEdit, "1 256 0 0");
        // A refused OK leaves the dialog up, so the driver must still close it with Cancel.
        EXPECT_FALSE(Press(dialog, wxID_OK));
        EXPECT_EQ(m_messages, std::vector<std::string>{"256 is more than a byte holds (0 to 255)."});
        Press(dialog, wxID_CANCEL);
    }));
    EXPECT_EQ(FlaggedCount(m_buffer), 0);
}

TEST_F(EditMetadataTypeDlgTest, OkWithTheTextUnchangedStoresNothing)
{
    EXPECT_FALSE(Edit("/Exif/Photo/ISOSpeedRatings", [](wxDialog& dialog) { Press(dialog, wxID_OK); }));
    // The field shows 2.79999995231628 for the held 28/10. Storing that text again could at best
    // give 14/5, so an untouched field must not be written back.
    EXPECT_FALSE(Edit("/Exif/Photo/FNumber", [](wxDialog& dialog) { Press(dialog, wxID_OK); }));
    EXPECT_EQ(FlaggedCount(m_buffer), 0);
}

// A refused text keeps the editor open with its reason, and the old value is not stored in its place.
TEST_F(EditMetadataTypeDlgTest, TextTheTagsParserRefusesKeepsTheEditorOpen)
{
    struct Case
    {
        const char* path;
        const char* text;
        const char* messagePart;
    };
    // The first text has the letter o in place of zeros, the second is empty, the third ends in a
    // control character, and the credit line has 39 characters against a limit of 32.
    const Case cases[] = {
        {"/Exif/Photo/ISOSpeedRatings", "4oo", "not a value"},
        {"/Exif/Photo/ISOSpeedRatings", "", "not a value"},
        {"/Exif/Image/Artist", "bell\x07", "control character"},
        {"/Iptc/Application/Credit", "a credit line longer than 32 characters", "at most 32"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Cleared for each case, since the driver expects exactly one message.
        m_messages.clear();
        EXPECT_FALSE(Edit(c.path, [&](wxDialog& dialog) {
            Type(dialog, kTextEdit, c.text);
            EXPECT_FALSE(Press(dialog, wxID_OK));
            ASSERT_EQ(m_messages.size(), 1u);
            EXPECT_NE(m_messages[0].find(c.messagePart), std::string::npos) << m_messages[0];
            Press(dialog, wxID_CANCEL);
        }));
        EXPECT_EQ(FlaggedCount(m_buffer), 0);
    }
}

TEST_F(EditMetadataTypeDlgTest, TheRationalEditorStoresTheEnteredNumberAsAReducedFraction)
{
    struct Case
    {
        const char* text;
        const char* stored;
    };
    // The decimal digits become the fraction, which is then reduced: 5.6 is 56/10 and so 28/5.
    // Zero is accepted and gets the denominator 1.
    const Case cases[] = {{"2.8", "14/5"}, {"0.1", "1/10"}, {"0", "0/1"}, {"5.6", "28/5"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Edit("/Exif/Photo/FNumber", [&](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Edit <FNumber> tag. The tag has a data type of RATIONAL.");
            Type(dialog, kRationalEdit, c.text);
            EXPECT_TRUE(Press(dialog, wxID_OK));
        }));
        EXPECT_STREQ(FirstFraction("/Exif/Photo/FNumber"), c.stored);
        Put(m_buffer, "/Exif/Photo/FNumber", "28/10");
    }
}

// 2.8 has no exact single-precision form; the nearest one, printed with 15 significant digits, is
// 2.79999995231628.
TEST_F(EditMetadataTypeDlgTest, TheRationalEditorShowsTheFractionInSinglePrecision)
{
    Edit("/Exif/Photo/FNumber", [](wxDialog& dialog) {
        EXPECT_EQ(TextIn(dialog, kRationalEdit), "2.79999995231628");
        Press(dialog, wxID_CANCEL);
    });
}

TEST_F(EditMetadataTypeDlgTest, AnOutOfRangeNumberShowsTheRangeMessageAndKeepsTheEditorOpen)
{
    Edit("/Exif/Photo/FNumber", [this](wxDialog& dialog) {
        Type(dialog, kRationalEdit, "100000000");
        // The message is there before OK is pressed: the range is checked while the text changes.
        ASSERT_FALSE(m_messages.empty());
        EXPECT_EQ(m_messages.back(),
                  "Value:100000000.000000 should be greater than 0.000000 and less than 99999999.900000\n");
        EXPECT_FALSE(Press(dialog, wxID_OK));
        // Text that is no number is answered with a beep as it is typed, so the counter is reset
        // just before.
        m_beeps = 0;
        Type(dialog, kRationalEdit, "abc");
        EXPECT_EQ(m_beeps, 1);
        EXPECT_FALSE(Press(dialog, wxID_OK));
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(FlaggedCount(m_buffer), 0);
}

TEST_F(EditMetadataTypeDlgTest, SignedRationalsStaySigned)
{
    EXPECT_TRUE(Edit("/Exif/Photo/ExposureBias", [](wxDialog& dialog) {
        // Only the sign and first four decimals are compared, as -1/3 is rounded in the digits
        // after them.
        EXPECT_EQ(TextIn(dialog, kRationalEdit).substr(0, 7), "-0.3333");
        Type(dialog, kRationalEdit, "-0.5");
        EXPECT_TRUE(Press(dialog, wxID_OK));
    }));
    // No range message for -0.5: the lower bound of zero that FNumber has does not apply to a
    // signed tag.
    EXPECT_TRUE(m_messages.empty());
    EXPECT_STREQ(FirstFraction("/Exif/Photo/ExposureBias"), "-1/2");
}

TEST_F(EditMetadataTypeDlgTest, TagsWithoutAnEditorOrAValueOpenNothing)
{
    // Neither opens a dialog: a driven dialog would be reported missing.
    EXPECT_FALSE(RunTagEditor(nullptr, Library(), m_buffer, IdOf("/Iptc/Application/DateCreated")));
    EXPECT_FALSE(RunTagEditor(nullptr, Library(), m_buffer, IdOf("/Exif/Image/Copyright")));
    // A zero denominator gives no number to show, so this tag opens no editor although the buffer
    // holds a value for it.
    Put(m_buffer, "/Exif/Photo/ExposureTime", "1/0");
    EXPECT_FALSE(RunTagEditor(nullptr, Library(), m_buffer, IdOf("/Exif/Photo/ExposureTime")));
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 0u);
}

// Checks only that the picture could be saved, in the build directory; its content is left to the
// eye.
TEST_F(EditMetadataTypeDlgTest, WritesAPictureOfTheRationalEditor)
{
    Edit("/Exif/Photo/FNumber", [](wxDialog& dialog) {
        EXPECT_TRUE(SaveScreenshot(dialog, std::string(VELLUMAR_BUILD_DIR) + "/edit-dialog-rational.png"));
        Press(dialog, wxID_CANCEL);
    });
}
