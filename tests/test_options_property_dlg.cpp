/*
 * Runs the options dialog for real and checks what its pages do to a COptionsRecords. A test sets
 * up the fixture's records and hands Run a callback; Run queues it with DriveNextDialog and then
 * enters the modal RunOptionsDialog, so the callback works on the live controls and has to end the
 * dialog itself. File choices are answered from m_nextFile, which therefore has to be set before
 * the button that asks for a file is clicked. Once Run has returned, the test compares the same
 * records, files and collected messages with what OK or Cancel should have left. Synthetic events
 * reach the handlers directly, while one test moves the real mouse pointer.
 */
#include "35mmEquivTable.h"
#include "Customize35mmEquivDlg.h"
#include "Customize35mmEquivDlgPage.h"
#include "CustomizeColumnsDlgPage.h"
#include "CustomizeExportDlgPage.h"
#include "DialogTabCtrl.h"
#include "DialogTestSupport.h"
#include "OptionsFileChooser.h"
#include "OptionsPropertyDlg.h"
#include "OptionsRecords.h"
#include "SettingsDlgPage.h"
#include "TagChoiceClicks.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

namespace {

// GTK reports through GLib's structured log, which the handlers of DialogTest never
// see: a writer of the whole process fails the options test that is running. GLib
// takes one writer per process, so it is installed once and switched by the test.
class CGtkWarningWatch
{
public:
    CGtkWarningWatch()
    {
        static const bool installed = [] {
            g_log_set_writer_func(&CGtkWarningWatch::Write, nullptr, nullptr);
            return true;
        }();
        (void)installed;
        // Only the flag belongs to the single test; the writer itself stays installed for the rest
        // of the process and merely passes messages on while the flag is off.
        s_watching = true;
    }
    ~CGtkWarningWatch() { s_watching = false; }
    CGtkWarningWatch(const CGtkWarningWatch&) = delete;
    CGtkWarningWatch& operator=(const CGtkWarningWatch&) = delete;

private:
    // GLib calls this for the structured log messages of the whole process. A warning or critical
    // message from one of three domains fails the running test while a watch exists. Whatever was
    // decided, the message then goes on to GLib's default writer, so nothing disappears from the
    // log.
    static GLogWriterOutput Write(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
    {
        // The level is a set of bits that can carry flags besides the severity, so it is masked
        // and not compared for equality.
        if (s_watching && (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)) != 0)
        {
            std::string domain;
            std::string message;
            for (gsize i = 0; i < count; ++i)
            {
                const std::string key = fields[i].key;
                const char* value = static_cast<const char*>(fields[i].value);
                // A length of -1 marks a zero-terminated string. A field with a length of 0 or
                // more is counted data that need not end in a zero, so building a std::string from
                // its pointer could read past its end.
                if (fields[i].length >= 0 || !value)
                    continue;
                if (key == "GLIB_DOMAIN")
                    domain = value;
                else if (key == "MESSAGE")
                    message = value;
            }
            // The domain is known only after the loop, because the fields can come in any order.
            // Warnings from other domains, or without one, do not fail the test.
            if (domain == "Gtk" || domain == "Gdk" || domain == "GLib-GObject")
                ADD_FAILURE() << domain << " warning: " << message;
        }
        return g_log_writer_default(level, fields, count, data);
    }

    // Static because Write is a plain callback that is registered with no user data and so has no
    // object to ask.
    static inline bool s_watching = false;
};

// The middle of a list box entry on the screen, from GTK's own layout of its rows.
wxPoint ScreenPointOfEntry(wxListBox& list, int index)
{
    // The widget behind the list box is a container; the tree view that knows the rows is its
    // child.
    GtkTreeView* view = GTK_TREE_VIEW(gtk_bin_get_child(GTK_BIN(list.GetHandle())));
    // The -1 ends the variable list of indices. The path belongs to the caller and is freed as
    // soon as the area has been read.
    GtkTreePath* path = gtk_tree_path_new_from_indices(index, -1);
    GdkRectangle cell{};
    // Without a column GTK fills in only the vertical extent and leaves x at 0. The point below is
    // therefore 10 pixels from the left edge and at half the row's height: a row at y 40 with
    // height 20 gives (10, 50).
    gtk_tree_view_get_cell_area(view, path, nullptr, &cell);
    gtk_tree_path_free(path);
    int x = 0;
    int y = 0;
    // Cell areas are relative to the bin window, which moves with the scrolling. The conversion
    // takes the scroll offset into account, so the result is right only for the scroll position of
    // this moment.
    gtk_tree_view_convert_bin_window_to_widget_coords(view, cell.x + 10, cell.y + cell.height / 2, &x, &y);
    int originX = 0;
    int originY = 0;
    // The origin of the view's window on the screen turns widget coordinates into the screen
    // coordinates that a simulated mouse needs.
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(view)), &originX, &originY);
    return wxPoint(originX + x, originY + y);
}

using Page = CCustomizeColumnsDlgPage;
using ExportPage = CCustomizeExportDlgPage;
using EquivPage = CCustomize35mmEquivDlgPage;

// Gives each test fresh records, scripted answers to file choices and a watch for GTK warnings.
// The order of the members matters: the file choice sink holds a lambda that uses m_choices and
// m_nextFile, so it is declared after them and is destroyed before them.
class COptionsPropertyDlgTest : public DialogTest
{
protected:
    COptionsPropertyDlgTest()
        : m_files([this](COptionsFileChoice choice, CString& path) {
              // The request is noted before it is answered, so a cancelled choice counts in
              // m_choices too. An empty m_nextFile plays the user who cancels; any other value is
              // handed out again for later requests until the test changes it.
              m_choices.push_back(choice);
              if (m_nextFile.empty())
                  return false;
              path = m_nextFile.c_str();
              return true;
          })
    {
        // Starting point of the tests: two columns with different widths, two cameras and two
        // export tags. The second camera has factor 0.0, which the 35mm page shows as "Not
        // Defined". It is also the current camera, so that page opens with row 1 selected and Edit
        // works without a click on the list.
        m_records.columns = {{IdOf("/File/Main/FileName"), 220}, {IdOf("/Exif/Photo/ExposureTime"), 90}};
        m_records.equivTable.Add("Canon", "Canon EOS 300D DIGITAL", 1.6);
        m_records.equivTable.Add("NIKON", "E5700", 0.0);
        m_records.equivTable.currentMaker = "NIKON";
        m_records.equivTable.currentModel = "E5700";
        m_records.exportTemplate.tagIds = {IdOf("/File/Main/FilePath"), IdOf("/Exif/Image/Make")};
        m_records.exportTemplate.comment = "Basic set";
    }

    // Runs the options on the records with drive inside them; whether they ended with OK.
    bool Run(COptionsPage start, const std::function<void(COptionsPropertyDlg&)>& drive)
    {
        // The callback has to be queued first, because RunOptionsDialog does not return before the
        // dialog has ended. A drive that neither presses a button nor sends Escape would leave the
        // modal loop running.
        DriveNextDialog([drive](wxDialog& shown) {
            auto* dialog = dynamic_cast<COptionsPropertyDlg*>(&shown);
            ASSERT_NE(dialog, nullptr);
            drive(*dialog);
        });
        // The dialog gets m_records itself and not a copy, so the tests read the outcome there
        // after Run has returned.
        return RunOptionsDialog(nullptr, Library(), m_records, start);
    }

    // The user's click on the tag list's entry of the tag.
    static void ClickTag(CTagChoiceDlgPage& page, const char* path, bool selected = true)
    {
        ::ClickTag(page, IdOf(path), selected);
    }

    // A left click of the mouse on the tag list's entry of the tag.
    static void MouseClickEntry(CTagChoiceDlgPage& page, const char* path)
    {
        // The model's shown tags and the entries of the list box are in the same order, so the
        // position of the id in Shown() is the row to click. The tag's subgroup has to be the
        // chosen one, or the assertion stops the helper here.
        const std::vector<u32>& shown = page.Model().Shown();
        const auto at = std::find(shown.begin(), shown.end(), IdOf(path));
        ASSERT_NE(at, shown.end()) << path;
        wxListBox& list = *page.GetTagList();
        const int index = static_cast<int>(at - shown.begin());
        // Scrolling comes before the point is computed: a row outside the visible part would give
        // a point outside the list. The pumping lets GTK carry out the scroll and lay out its
        // rows.
        list.EnsureVisible(index);
        PumpFor(100);
        wxUIActionSimulator mouse;
        mouse.MouseMove(ScreenPointOfEntry(list, index));
        // Simulated input arrives through the event loop, so the loop has to run after the move
        // and again after the click before the outcome can be checked.
        PumpFor(50);
        mouse.MouseClick();
        PumpFor(150);
    }

    // Selects a subgroup such as "/Exif/Image" in the page's group box, which fills the tag list
    // with the tags of that subgroup.
    static void ChooseGroup(CTagChoiceDlgPage& page, const char* path)
    {
        Choose(page, page.GetGroupBox()->GetId(), path);
    }

    // The texts in list order, so comparing two results checks the order of the entries as well as
    // their presence.
    static std::vector<std::string> Entries(wxListBox* list)
    {
        std::vector<std::string> entries;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            entries.push_back(list->GetString(i).utf8_string());
        return entries;
    }

    // The title comes from the library for the given path, so expectations follow its texts
    // instead of repeating them.
    static std::string Title(const char* path)
    {
        CString title;
        Library().TagTitle(title, IdOf(path));
        return title.GetString();
    }

    // Hands a key-down event straight to the window's handlers. ProcessEvent returns after they
    // have run, so the effect can be checked at once, and the window needs no keyboard focus. No
    // key-up or character event follows.
    static void PressKey(wxWindow* window, int key, bool control)
    {
        wxKeyEvent pressed(wxEVT_KEY_DOWN);
        pressed.m_keyCode = key;
        pressed.m_controlDown = control;
        pressed.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(pressed);
    }

    // A button of the page (the pages share control ids), clicked as the user would.
    static void Click(wxWindow& page, int id)
    {
        // The lookup starts at the page and not at the dialog, as a shared id could otherwise find
        // the button of another page.
        auto* button = Control<wxButton>(page, id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    // SetValue sends no checkbox event, so the new state counts only because the page reads its
    // boxes when OK is pressed.
    static void Check(wxWindow& page, int id, bool checked) { Control<wxCheckBox>(page, id)->SetValue(checked); }

    // Declared first, hence destroyed last among these members: warnings are still caught while
    // the others are torn down.
    CGtkWarningWatch m_gtkWarnings;
    COptionsRecords m_records;
    std::vector<COptionsFileChoice> m_choices;
    std::string m_nextFile;

private:
    COptionsFileChoiceSink m_files;
};

// In the order of the tabs, which is also the order of the COptionsPage values: the first test
// uses a value of that type as a tab index.
const char* const kTabTexts[] = {"Customize columns", "Customize 35mm equivalent", "Settings", "Customize export"};

} // namespace

// Opens the dialog once on the Columns page and once on the Export page, and expects the same four
// tabs both times. Run gives false because Escape ends the dialog as Cancel does.
TEST_F(COptionsPropertyDlgTest, ShowsItsFourTabsInOrderOpeningOnTheGivenPage)
{
    for (const COptionsPage start : {COptionsPage::Columns, COptionsPage::Export})
    {
        EXPECT_FALSE(Run(start, [start](COptionsPropertyDlg& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Options");
            ASSERT_EQ(dialog.GetTabCtrl()->GetPageCount(), 4u);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(dialog.GetTabCtrl()->GetPageText(i), kTabTexts[i]);
            EXPECT_EQ(dialog.GetTabCtrl()->GetSelection(), static_cast<int>(start));
            EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_OK));
            // Escape cancels.
            wxKeyEvent escape(wxEVT_CHAR_HOOK);
            // Dialogs take Escape from the char hook event, which comes before ordinary key
            // handling; a key-down event like that of PressKey would not test this path.
            escape.m_keyCode = WXK_ESCAPE;
            escape.SetEventObject(&dialog);
            dialog.GetEventHandler()->ProcessEvent(escape);
            // The end of the modal state may need further events, so the loop is pumped for a
            // limited time. The check that follows reports the case where the time ran out.
            PumpUntil([&dialog] { return !dialog.IsModal(); }, 2000);
            EXPECT_FALSE(dialog.IsModal());
        }));
    }
}

TEST_F(COptionsPropertyDlgTest, TabbingIntoTheColumnsSelectsTheFirstWhenNoneIs)
{
    Run(COptionsPage::Columns, [](COptionsPropertyDlg& dialog) {
        wxListBox* columns = dialog.GetColumnsPage()->GetChosenList();
        // The starting condition of the test: with a column already selected, index 0 after the
        // focus event would prove nothing.
        ASSERT_EQ(columns->GetSelection(), wxNOT_FOUND);
        // The focus event is sent by hand, so the test does not depend on the window manager
        // giving the dialog the real focus.
        wxFocusEvent focused(wxEVT_SET_FOCUS, columns->GetId());
        focused.SetEventObject(columns);
        columns->GetEventHandler()->ProcessEvent(focused);
        EXPECT_EQ(columns->GetSelection(), 0);
        Press(dialog, wxID_CANCEL);
    });
}

// The dialog opens on the Columns page and OK is pressed without changing tabs. The edits on the
// other three pages must reach the records all the same.
TEST_F(COptionsPropertyDlgTest, OkAppliesEveryPageAlsoThoseNeverShown)
{
    const bool ok = Run(COptionsPage::Columns, [](COptionsPropertyDlg& dialog) {
        CCustomizeColumnsDlgPage& columns = *dialog.GetColumnsPage();
        ChooseGroup(columns, "/Exif/Image");
        ClickTag(columns, "/Exif/Image/Model");
        // Pages that were never shown.
        Check(*dialog.GetSettingsPage(), 1041, false);
        Check(*dialog.GetSettingsPage(), 1044, true);
        CCustomizeExportDlgPage& exporting = *dialog.GetExportPage();
        Check(exporting, ExportPage::kIdUseTemplate, true);
        Type(exporting, ExportPage::kIdComment, "Camera set");
        ClickTag(exporting, "/Exif/Image/Model");
        // The replaced editor stands in for the factor dialog, which would otherwise open as a
        // second modal window. Returning true means the factor was accepted. The item it receives
        // is row 1, selected because the records name it as the current camera.
        dialog.Get35mmEquivPage()->SetFactorEditor([](wxWindow*, const C35mmEquivItem& item, double& factor) {
            EXPECT_STREQ(item.model, "E5700");
            factor = 4.86;
            return true;
        });
        Click(*dialog.Get35mmEquivPage(), EquivPage::kIdEdit);
        EXPECT_TRUE(Press(dialog, wxID_OK));
    });
    ASSERT_TRUE(ok);
    // Existing columns keep their widths of 220 and 90. The newly clicked tag is appended with a
    // width of 100.
    const std::vector<CColumnSetting> columns = {
        {IdOf("/File/Main/FileName"), 220}, {IdOf("/Exif/Photo/ExposureTime"), 90}, {IdOf("/Exif/Image/Model"), 100}};
    EXPECT_EQ(m_records.columns, columns);
    // Box 1041 was cleared and box 1044 was checked, which gives 0 and 1. The thumbnail switch was
    // not touched and still has to be 1 after OK.
    EXPECT_EQ(m_records.options.recycleReplacedFiles, 0u);
    EXPECT_EQ(m_records.options.showSystemTags, 1u);
    EXPECT_EQ(m_records.options.createThumbnail, 1u);
    EXPECT_TRUE(m_records.exportTemplate.use);
    EXPECT_STREQ(m_records.exportTemplate.comment, "Camera set");
    EXPECT_EQ(m_records.exportTemplate.tagIds,
              (std::vector<u32>{IdOf("/File/Main/FilePath"), IdOf("/Exif/Image/Make"), IdOf("/Exif/Image/Model")}));
    // The edit replaces the factor of row 1 in place and adds no row, so the count stays at 2.
    ASSERT_EQ(m_records.equivTable.GetCount(), 2);
    EXPECT_DOUBLE_EQ(m_records.equivTable[1].factor, 4.86);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(COptionsPropertyDlgTest, CancelAfterChangesOnEveryPageChangesNoRecord)
{
    // OK would turn a switch of 5 into 0, as the settings test shows. The odd value therefore
    // reveals a write-back on Cancel that a plain 0 or 1 would hide.
    m_records.options.fitPreview = 5;
    const COptionsRecords before = m_records;
    const std::string table = m_folder.Write("efl.xml", "<efls><eflitem><maker>SONY</maker><model>DSC-W1</model>"
                                                        "<factor>1.5</factor></eflitem></efls>");
    const bool ok = Run(COptionsPage::Settings, [&](COptionsPropertyDlg& dialog) {
        Click(*dialog.GetColumnsPage(), Page::kIdDefault);
        Check(*dialog.GetSettingsPage(), 1041, false);
        Type(*dialog.GetExportPage(), ExportPage::kIdComment, "changed");
        m_nextFile = table;
        Click(*dialog.Get35mmEquivPage(), EquivPage::kIdImport);
        // The import has replaced the two rows of the page by the single one in the file. The
        // record must still have its two rows after Cancel, so the page has to work on its own
        // copy.
        EXPECT_EQ(dialog.Get35mmEquivPage()->Model().GetCount(), 1);
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_records.columns, before.columns);
    EXPECT_EQ(m_records.options, before.options);
    EXPECT_EQ(m_records.equivTable.GetCount(), 2);
    EXPECT_STREQ(m_records.equivTable[0].maker, "Canon");
    EXPECT_EQ(m_records.exportTemplate.tagIds, before.exportTemplate.tagIds);
    EXPECT_STREQ(m_records.exportTemplate.comment, "Basic set");
}

// Puts the same word into six switches, compares the boxes with it and then reads what OK wrote.
// The loop runs the whole dialog once for each word.
TEST_F(COptionsPropertyDlgTest, SettingsBoxesShowTheSwitchesAndOkWritesThemBack)
{
    // The word is not a simple zero or non-zero switch: 1 and 2 check the box, while 0 and 5 leave
    // it clear. OK stores the state of the box and not the old word, so 2 comes back as 1 and 5 as
    // 0.
    const struct
    {
        u32 word;
        bool checked;
        u32 afterOk;
    } cases[] = {{0, false, 0}, {1, true, 1}, {2, true, 1}, {5, false, 0}};
    const int boxes[] = {1041, 1042, 1043, 1050, 1044, 1081};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.word);
        // A reference into m_records, so the checks after Run see the words that OK has written.
        COptionsBlock& o = m_records.options;
        o.recycleReplacedFiles = o.fitPreview = o.previewFromImage = o.createThumbnail = o.showSystemTags =
            o.oneFileExchange = c.word;
        // None of the six boxes stands for these two words. Their unusual values show that OK
        // leaves them as they were.
        o.selectedTagsOnly = 7;
        o.lastGroupTab = 9;
        EXPECT_TRUE(Run(COptionsPage::Settings, [&](COptionsPropertyDlg& dialog) {
            for (const int id : boxes)
                EXPECT_EQ(Control<wxCheckBox>(*dialog.GetSettingsPage(), id)->GetValue(), c.checked) << id;
            // The comparison is exact and includes the two spaces after "Import".
            EXPECT_EQ(Control<wxCheckBox>(*dialog.GetSettingsPage(), 1081)->GetLabel(),
                      "Export/Import  to/from single file");
            Press(dialog, wxID_OK);
        }));
        for (const u32 word : {o.recycleReplacedFiles, o.fitPreview, o.previewFromImage, o.createThumbnail,
                               o.showSystemTags, o.oneFileExchange})
            EXPECT_EQ(word, c.afterOk);
        EXPECT_EQ(o.selectedTagsOnly, 7u);
        EXPECT_EQ(o.lastGroupTab, 9u);
    }
}

// Follows one list through its changes. The two clicks make it FileName, ExposureTime, Make, Model
// at the indexes 0 to 3, and the later steps rely on these positions.
TEST_F(COptionsPropertyDlgTest, ColumnsPageAddsMovesAndDeletesColumnsByButtonAndKey)
{
    const bool ok = Run(COptionsPage::Columns, [](COptionsPropertyDlg& dialog) {
        CCustomizeColumnsDlgPage& page = *dialog.GetColumnsPage();
        wxListBox* columns = page.GetChosenList();
        EXPECT_EQ(Entries(columns), (std::vector<std::string>{Title("/File/Main/FileName"),
                                                               Title("/Exif/Photo/ExposureTime")}));
        ChooseGroup(page, "/Exif/Image");
        EXPECT_EQ(page.GetTagList()->GetCount(), page.Model().Shown().size());
        ClickTag(page, "/Exif/Image/Make");
        ClickTag(page, "/Exif/Image/Model");
        ASSERT_EQ(columns->GetCount(), 4u);
        // Ctrl+Up on the first column does nothing; Shift... and Ctrl+Up moves the last one up.
        columns->SetSelection(0);
        PressKey(columns, WXK_UP, true);
        EXPECT_EQ(columns->GetSelection(), 0);
        columns->SetSelection(3);
        // Model changes places with Make and goes from index 3 to 2. The selection moves along
        // with it, so the Move Down button acts on the same column next.
        PressKey(columns, WXK_UP, true);
        EXPECT_EQ(columns->GetSelection(), 2);
        EXPECT_EQ(columns->GetString(2).utf8_string(), Title("/Exif/Image/Model"));
        Click(page, Page::kIdMoveDown);
        EXPECT_EQ(columns->GetSelection(), 3);
        // Model is last again, and moving down from there must change nothing.
        PressKey(columns, WXK_DOWN, true);
        EXPECT_EQ(columns->GetSelection(), 3);
        // Ctrl+Delete removes the selected column and its tag is no longer selected.
        columns->SetSelection(2);
        PressKey(columns, WXK_DELETE, true);
        EXPECT_EQ(columns->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(columns->GetCount(), 3u);
        // Make was at index 2 and is gone, so of the two tags clicked in this subgroup only Model
        // may still be selected in the tag list.
        wxArrayInt selected;
        page.GetTagList()->GetSelections(selected);
        EXPECT_EQ(selected.size(), 1u);
        // "Deselect All" in the subgroup shown removes only its tags.
        Click(page, Page::kIdDeselectAll);
        // Only Model belonged to the subgroup shown. The two remaining columns come from other
        // subgroups and have to survive.
        EXPECT_EQ(Entries(columns), (std::vector<std::string>{Title("/File/Main/FileName"),
                                                               Title("/Exif/Photo/ExposureTime")}));
        Press(dialog, wxID_OK);
    });
    ASSERT_TRUE(ok);
    // After all the moves and removals the two original columns still have their own widths.
    EXPECT_EQ(m_records.columns, (std::vector<CColumnSetting>{{IdOf("/File/Main/FileName"), 220},
                                                              {IdOf("/Exif/Photo/ExposureTime"), 90}}));
}

TEST_F(COptionsPropertyDlgTest, APlainClickOnTheTagListAddsATagAndASecondOneRemovesIt)
{
    // Clicks of the mouse itself: GTK's own multiple selection replaces it on a plain click.
    m_records.exportTemplate.tagIds = {IdOf("/File/Main/FilePath")};
    // Both pages have to behave alike. The export tags were cut down to FilePath before the loop,
    // because the fixture's Make would turn the first click into a removal.
    for (const COptionsPage start : {COptionsPage::Columns, COptionsPage::Export})
    {
        SCOPED_TRACE(static_cast<int>(start));
        // Filled inside the dialog and compared after it has closed, when the page and its lists
        // are gone.
        std::vector<std::string> before;
        std::vector<std::vector<std::string>> after;
        const bool ok = Run(start, [&](COptionsPropertyDlg& dialog) {
            // The casts give both branches the common base type that the conditional operator
            // needs.
            CTagChoiceDlgPage& page = start == COptionsPage::Columns
                                          ? static_cast<CTagChoiceDlgPage&>(*dialog.GetColumnsPage())
                                          : static_cast<CTagChoiceDlgPage&>(*dialog.GetExportPage());
            ChooseGroup(page, "/Exif/Image");
            EXPECT_TRUE(page.GetTagList()->HasFlag(wxLB_MULTIPLE));
            before = Entries(page.GetChosenList());
            // The third click hits an entry that is already selected, so it has to remove Make and
            // leave Model alone.
            for (const char* path : {"/Exif/Image/Make", "/Exif/Image/Model", "/Exif/Image/Make"})
            {
                MouseClickEntry(page, path);
                after.push_back(Entries(page.GetChosenList()));
            }
            Press(dialog, wxID_OK);
        });
        ASSERT_TRUE(ok);
        std::vector<std::string> expected = before;
        expected.push_back(Title("/Exif/Image/Make"));
        EXPECT_EQ(after.at(0), expected);
        expected.push_back(Title("/Exif/Image/Model"));
        EXPECT_EQ(after.at(1), expected);
        // The list at this point ends with Make, Model. The last but one entry is Make, and
        // erasing it gives the expected result of the third click.
        expected.erase(expected.end() - 2);
        EXPECT_EQ(after.at(2), expected);
    }
}

// The result has five columns in total although the record started with two, so Default replaces
// the list and does not append to it.
TEST_F(COptionsPropertyDlgTest, DefaultGivesTheFiveDefaultColumns)
{
    ASSERT_TRUE(Run(COptionsPage::Columns, [](COptionsPropertyDlg& dialog) {
        Click(*dialog.GetColumnsPage(), Page::kIdDefault);
        Press(dialog, wxID_OK);
    }));
    // Stops the test before the indexes below could reach past the end of a shorter list.
    ASSERT_EQ(m_records.columns.size(), 5u);
    EXPECT_EQ(m_records.columns[0], (CColumnSetting{IdOf("/File/Main/FileName"), 220}));
    EXPECT_EQ(m_records.columns[2], (CColumnSetting{IdOf("/Exif/Photo/ExposureTime"), 90}));
    EXPECT_EQ(m_records.columns[3].tagId, 0x02029202u);
    EXPECT_EQ(m_records.columns[3].width, 100u);
}

// The record starts without FilePath, yet the page shows it in first place. It has to stay there
// through deselecting and through loading a template that does not name it.
TEST_F(COptionsPropertyDlgTest, ExportPageKeepsFilePathFirstAndLoadsOnlyWhatItCanRead)
{
    m_records.exportTemplate.tagIds = {IdOf("/Exif/Image/Make")};
    // A template has its comment on the first line after "//" and then one tag path on each line,
    // with CR LF as the line end.
    const std::string good = m_folder.Write("good.txt", "//Loaded\r\n/Exif/Image/Model\r\n/Exif/Photo/Flash\r\n");
    // Well formed, but its path names no tag the library knows, so the whole file has to be
    // refused.
    const std::string bad = m_folder.Write("bad.txt", "//Bad\r\n/Exif/Image/Nothing\r\n");
    const bool ok = Run(COptionsPage::Export, [&](COptionsPropertyDlg& dialog) {
        CCustomizeExportDlgPage& page = *dialog.GetExportPage();
        wxListBox* custom = page.GetChosenList();
        // On opening, the focus is on the box that switches the template on.
        EXPECT_EQ(wxWindow::FindFocus(), page.FindWindow(ExportPage::kIdUseTemplate));
        const std::vector<std::string> start = {Title("/File/Main/FilePath"), Title("/Exif/Image/Make")};
        EXPECT_EQ(Entries(custom), start);
        EXPECT_EQ(TextIn(page, ExportPage::kIdComment), "Basic set");
        // Deselecting FilePath, or all of File/Main, keeps it.
        ChooseGroup(page, "/File/Main");
        ClickTag(page, "/File/Main/FilePath", false);
        Click(page, ExportPage::kIdDeselectAll);
        EXPECT_EQ(Entries(custom), start);
        // A cancelled load and a file that is no template keep the list.
        m_nextFile.clear();
        Click(page, ExportPage::kIdLoadTemplate);
        EXPECT_EQ(Entries(custom), start);
        m_nextFile = bad;
        Click(page, ExportPage::kIdLoadTemplate);
        EXPECT_EQ(Entries(custom), start);
        // One message for two attempts: the cancelled load stays silent and only the unreadable
        // file is reported.
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_NE(m_messages[0].find("names no known tag"), std::string::npos) << m_messages[0];
        m_nextFile = good;
        Click(page, ExportPage::kIdLoadTemplate);
        EXPECT_EQ(Entries(custom), (std::vector<std::string>{Title("/File/Main/FilePath"), Title("/Exif/Image/Model"),
                                                              Title("/Exif/Photo/Flash")}));
        EXPECT_EQ(TextIn(page, ExportPage::kIdComment), "Loaded");
        Press(dialog, wxID_OK);
    });
    ASSERT_TRUE(ok);
    // Three clicks on Load asked three times, for the cancelled, the refused and the good file.
    EXPECT_EQ(m_choices, std::vector<COptionsFileChoice>(3, COptionsFileChoice::LoadTemplate));
    const std::vector<u32> loaded = {IdOf("/File/Main/FilePath"), IdOf("/Exif/Image/Model"), IdOf("/Exif/Photo/Flash")};
    EXPECT_EQ(m_records.exportTemplate.tagIds, loaded);
    EXPECT_STREQ(m_records.exportTemplate.comment, "Loaded");
}

// Saving a template also puts it into the record at once, so the later Cancel does not take it
// back, unlike other edits on this page.
TEST_F(COptionsPropertyDlgTest, ASavedTemplateStaysInTheRecordWhenTheOptionsAreCancelled)
{
    const std::string path = PathOf("saved.txt");
    const bool ok = Run(COptionsPage::Export, [&](COptionsPropertyDlg& dialog) {
        CCustomizeExportDlgPage& page = *dialog.GetExportPage();
        Type(page, ExportPage::kIdComment, "Saved set");
        ChooseGroup(page, "/Exif/Image");
        ClickTag(page, "/Exif/Image/Model");
        // The folder does not exist, so the first save fails with one message. The count must
        // still be 1 after the second save, which shows that success says nothing.
        m_nextFile = PathOf("no/such/folder/t.txt");
        Click(page, ExportPage::kIdSaveTemplate);
        EXPECT_EQ(m_messages.size(), 1u);
        m_nextFile = path;
        Click(page, ExportPage::kIdSaveTemplate);
        EXPECT_EQ(m_messages.size(), 1u);
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadWholeFile(path), "//Saved set\r\n/File/Main/FilePath\r\n/Exif/Image/Make\r\n/Exif/Image/Model\r\n");
    EXPECT_STREQ(m_records.exportTemplate.comment, "Saved set");
    // FilePath and Make from the fixture plus the clicked Model.
    EXPECT_EQ(m_records.exportTemplate.tagIds.size(), 3u);
}

TEST_F(COptionsPropertyDlgTest, EquivPageSelectsTheCameraReadLastAndEditsDeletesAndImports)
{
    // This camera is not in the table of two rows. The page adds it as a third row with factor 1.0
    // and selects it, which is why the list below has three items and row 2 is selected.
    m_records.equivTable.currentMaker = "SONY";
    m_records.equivTable.currentModel = "DSC-W1";
    // The length of 13 is given because the text has zero bytes in the middle; without it the
    // string would end after the first four bytes.
    const std::string garbage = m_folder.Write("garbage.xml", std::string("\x89PNG\0\0garbage", 13));
    const bool ok = Run(COptionsPage::Equiv35mm, [&](COptionsPropertyDlg& dialog) {
        CCustomize35mmEquivDlgPage& page = *dialog.Get35mmEquivPage();
        wxListCtrl* list = page.GetList();
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 2);
        // Factors are shown with four decimals, except for 0.0, which appears as "Not Defined".
        EXPECT_EQ(list->GetItemText(2, 2), "1.0000");
        EXPECT_EQ(list->GetItemText(1, 2), "Not Defined");
        EXPECT_EQ(list->GetItemText(0, 2), "1.6000");
        wxListItem heading;
        // GetColumn fills in only what the mask asks for, so without it the heading would stay
        // empty.
        heading.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(2, heading);
        EXPECT_EQ(heading.GetText(), "Magnification factor");
        // A file that is no table changes nothing and says so.
        m_nextFile = garbage;
        Click(page, EquivPage::kIdImport);
        EXPECT_EQ(list->GetItemCount(), 3);
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_NE(m_messages[0].find("cannot be read as XML"), std::string::npos) << m_messages[0];
        // Deleting every row leaves Edit and Delete with nothing to do.
        list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        Click(page, EquivPage::kIdDelete);
        EXPECT_EQ(list->GetItemCount(), 2);
        // Only row 0 was removed, and the selection is not passed on to a neighbour. The clicks on
        // Edit and Delete below therefore meet a list with rows but no selected one.
        EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), -1);
        // Being called at all is the failure: without a selected row Edit must not reach the
        // editor.
        page.SetFactorEditor([](wxWindow*, const C35mmEquivItem&, double&) {
            ADD_FAILURE() << "no row is selected";
            return false;
        });
        Click(page, EquivPage::kIdEdit);
        Click(page, EquivPage::kIdDelete);
        EXPECT_EQ(list->GetItemCount(), 2);
        Press(dialog, wxID_OK);
    });
    ASSERT_TRUE(ok);
    ASSERT_EQ(m_records.equivTable.GetCount(), 2);
    // The first row is gone, the former second one has moved up, and the row added for the current
    // camera was stored with its factor of 1.0.
    EXPECT_STREQ(m_records.equivTable[0].maker, "NIKON");
    EXPECT_STREQ(m_records.equivTable[1].model, "DSC-W1");
    EXPECT_DOUBLE_EQ(m_records.equivTable[1].factor, 1.0);
}

// Export writes the file right away, so it is there although the dialog is cancelled afterwards.
// As with saving a template, the unreachable folder gives one message and the success none.
TEST_F(COptionsPropertyDlgTest, EquivPageExportsItsTableAndSaysWhenItCannot)
{
    const std::string path = PathOf("efl.xml");
    Run(COptionsPage::Equiv35mm, [&](COptionsPropertyDlg& dialog) {
        m_nextFile = PathOf("no/such/folder/efl.xml");
        Click(*dialog.Get35mmEquivPage(), EquivPage::kIdExport);
        EXPECT_EQ(m_messages.size(), 1u);
        m_nextFile = path;
        Click(*dialog.Get35mmEquivPage(), EquivPage::kIdExport);
        EXPECT_EQ(m_messages.size(), 1u);
        Press(dialog, wxID_CANCEL);
    });
    // Reading the file into a new table checks that the import code accepts what the export wrote.
    C35mmEquivTable written;
    ASSERT_TRUE(written.Load(path.c_str()));
    ASSERT_EQ(written.GetCount(), 2);
    EXPECT_STREQ(written[1].model, "E5700");
}

// The maker column once kept its 165 pixels and cut "OLYMPUS CORPORATION"
// while the list had room to spare.
TEST_F(COptionsPropertyDlgTest, EquivPageColumnsShareTheListsWidth)
{
    m_records.equivTable.Add("OLYMPUS CORPORATION", "E-M10MarkIII", 2.0);
    Run(COptionsPage::Equiv35mm, [&](COptionsPropertyDlg& dialog) {
        wxListCtrl* list = dialog.Get35mmEquivPage()->GetList();
        // The column widths are set when the list gets its size, so layout events have to be
        // handled before anything is measured.
        PumpFor(200);
        int total = 0;
        for (int column = 0; column < list->GetColumnCount(); ++column)
            total += list->GetColumnWidth(column);
        // The tolerance of 2 pixels leaves room for rounding when the width is divided among the
        // columns.
        EXPECT_NEAR(total, list->GetClientSize().GetWidth(), 2);
        // The maker's name has to fit with 8 device-independent pixels to spare; FromDIP scales
        // these to the screen, as the text extent is in real pixels.
        EXPECT_GT(list->GetColumnWidth(0), list->GetTextExtent("OLYMPUS CORPORATION").x + list->FromDIP(8));
        // Wider, the columns widen with the list.
        const int makerWidth = list->GetColumnWidth(0);
        dialog.SetSize(dialog.GetSize() + wxSize(200, 0));
        PumpFor(200);
        EXPECT_GT(list->GetColumnWidth(0), makerWidth);
        Press(dialog, wxID_CANCEL);
    });
}

// Shows the factor dialog by itself, without Run. The callback is queued first and starts to work
// when ShowModal is called below.
TEST_F(COptionsPropertyDlgTest, TheFactorDialogRefusesWhatIsNoFactorAndStaysOpen)
{
    CCustomize35mmEquivDlg dialog(nullptr, "NIKON", "E5700", 1.5);
    DriveNextDialog([this](wxDialog& shown) {
        EXPECT_EQ(shown.GetTitle(), "Customize 35mm equivalent");
        EXPECT_EQ(TextIn(shown, CCustomize35mmEquivDlg::kIdMaker), "NIKON");
        EXPECT_EQ(TextIn(shown, CCustomize35mmEquivDlg::kIdFactor), "1.5");
        // A decimal comma, plain letters, a negative number and an empty field. OK must leave the
        // dialog open for all four and put the focus back into the field, with one message for
        // each.
        for (const char* refused : {"1,5", "abc", "-2", ""})
        {
            Type(shown, CCustomize35mmEquivDlg::kIdFactor, refused);
            EXPECT_FALSE(Press(shown, wxID_OK)) << refused;
            EXPECT_EQ(wxWindow::FindFocus(), shown.FindWindow(CCustomize35mmEquivDlg::kIdFactor));
        }
        EXPECT_EQ(m_messages, std::vector<std::string>(4, "Type float error"));
        Type(shown, CCustomize35mmEquivDlg::kIdFactor, "1.55");
        EXPECT_TRUE(Press(shown, wxID_OK));
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_DOUBLE_EQ(dialog.GetFactor(), 1.55);
}

// Saves a screenshot of the dialog for each start page and cancels it, so the records stay as they
// are from one round to the next.
TEST_F(COptionsPropertyDlgTest, WritesAPictureOfEachPage)
{
    m_records.columns.push_back({IdOf("/Exif/Photo/FocalLength"), 100});
    // In the order of the COptionsPage values, because the loop index picks both the page and its
    // name. A new page needs an entry here, or the index runs past the array.
    const char* const names[] = {"columns", "35mm", "settings", "export"};
    for (int i = 0; i < COptionsPropertyDlg::kPageCount; ++i)
        Run(static_cast<COptionsPage>(i), [&](COptionsPropertyDlg& dialog) {
            EXPECT_TRUE(SaveScreenshot(dialog, std::string(VELLUMAR_BUILD_DIR) + "/options-" + names[i] + ".png"));
            Press(dialog, wxID_CANCEL);
        });
}
