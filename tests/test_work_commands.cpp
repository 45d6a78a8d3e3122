// Commands and actions of the main window over copies of the fixtures: the
// works with their driver, per-file work, progress dialog and list; the edit
// dialogs and the options that feed them; help, About and the desktop's actions.
#include "GuiFrameFixture.h"

#include "BlockChanges.h"
#include "AboutDlg.h"
#include "EditMetadataTypeDlg.h"
#include "FakeDesktopApps.h"
#include "Exiv2Listing.h"
#include "FileListView.h"
#include "FixtureFiles.h"
#include "FoldersTreeDockView.h"
#include "ImagePreviewDockView.h"
#include "ImiLibrary.h"
#include "ModalDialogDriver.h"
#include "OptionsFileChooser.h"
#include "OptionsPropertyDlg.h"
#include "CustomizeColumnsDlgPage.h"
#include "CustomizeExportDlgPage.h"
#include "DialogTabCtrl.h"
#include "ProgressDialog.h"
#include "PropertyDockView.h"
#include "ResourceIds.h"
#include "ShellContextMenu.h"
#include "TagChoiceClicks.h"
#include "SettingsRecords.h"
#include "WorkRunner.h"
#include "WxWorkPrompts.h"

#include <exiv2/exiv2.hpp>
#include <set>
#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/html/helpctrl.h>
#include <wx/html/htmlwin.h>
#include <wx/stdpaths.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include "ExchangeTagValues.h"

#include <filesystem>
#include <map>

namespace {

// Stands in for the user, so that a work runs to its end without a box on the screen. Confirm
// agrees to each question, ChooseFile hands out the path a test has put in chosen beforehand, and
// the texts and dialog specs are kept in order of arrival. The records are not emptied between
// works: a test with two works finds the questions of both.
class AnsweringPrompts : public IWorkPrompts
{
public:
    bool Confirm(const CString& text) override
    {
        questions.push_back(text.GetString());
        return true;
    }
    bool ChooseFile(const CFileDialogSpec& spec, const CString&, CString& path) override
    {
        dialogs.push_back(spec);
        // The path is written whether or not one was set; the caller learns from the result alone
        // whether the user chose. With chosen empty, its initial state, the answer is false, as if
        // the dialog had been cancelled.
        path = chosen.c_str();
        return !chosen.empty();
    }
    void ShowMessage(const CString& text, const CString&) override { messages.push_back(text.GetString()); }

    std::vector<std::string> questions;
    std::string chosen;
    std::vector<CFileDialogSpec> dialogs;
    std::vector<std::string> messages;
};

// Reads the report from the dialog's own text control, as UTF-8, so that paths compare with the
// std::string paths of the tests. Without a dialog the result is empty. Later works append to a
// dialog that is still open, so a test of a second work takes the length first and cuts the log
// there.
std::string LogText(CMainFrame* frame)
{
    CProgressDialog* dialog = frame->ProgressDialog();
    return dialog ? std::string(dialog->GetLog()->GetValue().utf8_str()) : std::string();
}

// Files enough that one pass of the window's thread, bounded by the channel's
// budget, cannot commit them all or list them all.
constexpr int kPassesOfFiles = 400;
// Listing a row costs less than rewriting a file, so the test that interrupts the reader needs
// many more files than those that interrupt a work. Lowering it may let the read finish before the
// test gets to interrupt it.
constexpr int kPassesOfRows = 3000;

// Base of the tests here. Typical order: ListCopies starts the frame and selects the rows,
// RunCommand sends a menu command and pumps events until the work ends, then the log, the rows and
// the files on disk are compared. Works run on copies below Home(), so the fixtures themselves
// stay as they are.
class WorkCommandsTest : public MainFrameTest
{
protected:
    // Copies of fixtures into a folder below home, listed in the frame with every row selected.
    std::vector<std::string> ListCopies(const std::string& fixtureFolder, const std::vector<std::string>& names)
    {
        // The files are written before the folder is selected, so that the read started by the
        // selection finds them. With no names the call lists what the test has already put into
        // photos. The returned paths follow the order of names, which need not be the order of the
        // rows.
        const std::string folder = Home() + "/photos";
        std::filesystem::create_directories(folder);
        std::vector<std::string> paths;
        for (const std::string& name : names)
        {
            paths.push_back(folder + "/" + name);
            WriteBytes(paths.back(), ReadBytes(FixturePath(fixtureFolder, name)));
        }
        // A second call within one test goes on with the open frame, its log included; after
        // CloseFrame a new one is started.
        if (!m_frame)
            StartFrame();
        // Puts the exchange into per-image mode whatever the frame loaded or an earlier round
        // left. A test of the one-file mode therefore has to set the option after ListCopies, or
        // it is reset here.
        m_frame->Options().oneFileExchange = 0;
        m_frame->WorkRunner().SetPrompts(m_prompts);
        CItemIDList list;
        // EXPECT and not ASSERT in this function: the ASSERT macros return without a value, which
        // compiles only in a function returning void.
        EXPECT_EQ(CItemIDList::ParseDisplayName(list, folder.c_str()), S_OK);
        m_frame->FolderView()->SelectFolder(list);
        EXPECT_TRUE(WaitForFolderRead());
        SelectAll();
        return paths;
    }

    // Adds the selected state row by row and leaves the focus where it is. Tests call it again
    // before a further work, because a work deselects the rows it has done, apart from the focused
    // one.
    void SelectAll()
    {
        CFileListView* list = m_frame->FileList();
        for (long row = 0; row < list->GetItemCount(); ++row)
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    bool IsEnabled(CommandId id)
    {
        // Runs the update handlers now instead of waiting for idle time, so the menu item reflects
        // the selection and options of this moment. The command must have an item in the menu bar.
        m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return m_frame->GetMenuBar()->FindItem(WxIdOf(id))->IsEnabled();
    }

    // The event is processed inside this call. A modal dialog the command opens therefore runs and
    // ends before Command returns, and DriveNextDialog has to be set up beforehand. The enabled
    // state of the menu item is not consulted.
    void Command(CommandId id)
    {
        wxCommandEvent event(wxEVT_MENU, WxIdOf(id));
        event.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(event);
    }

    // Runs a command and waits for its work to end; the progress log.
    std::string RunCommand(CommandId id)
    {
        Command(id);
        // A work goes on after the command has returned and needs the event loop to advance, hence
        // the pumping. If the command started nothing, the condition holds at once and the log
        // comes back as it was.
        EXPECT_TRUE(PumpUntil([this] { return !m_frame->IsWorking(); }));
        return LogText(m_frame);
    }

    // Focuses the row of the file, which makes it the current image.
    void FocusRow(const std::string& path)
    {
        CFileListView* list = m_frame->FileList();
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (path == list->GetEntryAt(row)->GetPath().GetString())
                list->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        // Both conditions are needed: CurrentImage alone could still be the image of the row
        // focused before, and the focused entry alone says nothing about an image being there. A
        // failed ASSERT leaves just this helper, not the calling test.
        ASSERT_TRUE(PumpUntil([&] {
            const CFileEntry* focused = list->GetFocusedEntry();
            return m_frame->CurrentImage() && focused && path == focused->GetPath().GetString();
        }));
    }

    std::vector<std::string> TemporaryFiles() const
    {
        std::vector<std::string> names;
        // rfind with start position 0 can match at the beginning only, which makes it a prefix
        // test: a name such as IMI12 gives 0 and is taken, xIMI12 gives npos and is passed over.
        // Tests expect the result to be empty once a work has ended.
        for (const auto& entry : std::filesystem::directory_iterator(Home() + "/photos"))
            if (entry.path().filename().string().rfind("IMI", 0) == 0)
                names.push_back(entry.path().filename().string());
        return names;
    }

    // A member and not a local of a test, so that the object handed to the work runner is there
    // for as long as the test body runs.
    AnsweringPrompts m_prompts;
};

// Tests pair kPhotos[i] with the i-th path from ListCopies, and some address rows 0 to 2 directly,
// so a change in number or order reaches into them.
const std::vector<std::string> kPhotos = {"exiv2-canon-eos-300d.jpg", "exiv2-nikon-d70.jpg",
                                          "iptc-psAPP13-wIPTCmid.jpg"};

} // namespace

// Checks that the menu state depends neither on the exchange mode nor on the selection, then runs
// a clear with nothing selected to show that this is a harmless, empty work and not an error.
TEST_F(WorkCommandsTest, TheWorkCommandsAreEnabledByTheirBuiltFormWithRowsSelectedOrNot)
{
    ListCopies("images", kPhotos);
    constexpr CommandId kExchange[] = {ID_IMPORT_XML, ID_EXPORT_XML, ID_IMPORT_EXCEL, ID_EXPORT_EXCEL, ID_IMPORT_CSV,
                                       ID_EXPORT_CSV};
    for (const CommandId id : {ID_CLEAR_EXIF, ID_CLEAR_IPTC, ID_CLEAR_XMP, ID_CLEAR_ALL, ID_COPY_EXIF_TO_XMP,
                               ID_COPY_XMP_TO_EXIF, ID_COPY_IPTC_TO_XMP, ID_COPY_XMP_TO_IPTC})
        EXPECT_TRUE(IsEnabled(id)) << id;
    for (const int oneFile : {0, 1})
    {
        m_frame->Options().oneFileExchange = static_cast<u32>(oneFile);
        for (const CommandId id : kExchange)
            EXPECT_TRUE(IsEnabled(id)) << id << ", one file " << oneFile;
    }
    // State 0 under the mask wxLIST_STATE_SELECTED clears that one state and leaves the focus
    // alone.
    for (long row = 0; row < 3; ++row)
        m_frame->FileList()->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    EXPECT_TRUE(IsEnabled(ID_CLEAR_EXIF));
    // A work over no selected row shows the dialog with an empty range and its success at once.
    const std::string log = RunCommand(ID_CLEAR_EXIF);
    // No file line precedes the success text, so the log begins with the blank line that otherwise
    // separates the two.
    EXPECT_EQ(log, "\nExif data has been cleared successfully.\n");
    ASSERT_NE(m_frame->ProgressDialog(), nullptr);
    EXPECT_TRUE(m_frame->ProgressDialog()->IsShown());
    EXPECT_EQ(m_frame->ProgressDialog()->GetProgressBar()->GetValue(), 0);
    for (const std::string& name : kPhotos)
        EXPECT_EQ(ReadBytes(Home() + "/photos/" + name), ReadBytes(FixturePath("images", name))) << name;
    CloseFrame();
}

TEST_F(WorkCommandsTest, ClearExifAsksThenLogsEachFileAndItsSuccess)
{
    const std::vector<std::string> paths = ListCopies("images", kPhotos);
    const std::string log = RunCommand(ID_CLEAR_EXIF);
    // One question covers the whole selection: three files are treated, yet a single entry is
    // recorded.
    EXPECT_EQ(m_prompts.questions,
              std::vector<std::string>{"Are you sure you want to clear Exif data in selected files ?"});
    CFileListView* list = m_frame->FileList();
    std::string expected;
    // The expected lines are built from the rows and not from paths, because the work goes through
    // the list in its row order.
    for (long row = 0; row < list->GetItemCount(); ++row)
        expected += std::string(list->GetEntryAt(row)->GetPath().GetString()) + " ... OK.\n";
    EXPECT_EQ(log, expected + "\nExif data has been cleared successfully.\n");
    // The files are read back with Exiv2 directly, so the result does not rest on what the program
    // itself says about them.
    for (const std::string& path : paths)
        EXPECT_TRUE(Exiv2Read(path)->exifData().empty()) << path;
    // The dialog stays with its report, owned by the main window and modeless.
    CProgressDialog* dialog = m_frame->ProgressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_EQ(dialog->GetParent(), m_frame);
    EXPECT_EQ(dialog->GetTitle(), "Processing ...");
    // The focused row stays selected, the others are deselected as they are done.
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED),
              list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
    // The rows show the cleared files: no FocalLength any more.
    for (long row = 0; row < list->GetItemCount(); ++row)
        EXPECT_EQ(list->GetItemText(row, 1), "");
    // A temporary file left beside the images would mean that a replacement was not carried
    // through.
    EXPECT_TRUE(TemporaryFiles().empty());
    CloseFrame();
}

// For each change the same two fixtures are treated twice, once through the menu and once by Exiv2
// on a separate copy. Comparing all three blocks shows both that the intended block changed in the
// right way and that the other two were left alone.
TEST_F(WorkCommandsTest, EachClearAndCopyFromTheMenuChangesOnlyItsBlock)
{
    const std::vector<std::string> names = {"iptc-psAPP13-wIPTCmid.jpg", "exiv2-nikon-d70.jpg"};
    for (const BlockChange& change : BlockChanges())
    {
        SCOPED_TRACE(change.success);
        const std::vector<std::string> paths = ListCopies("images", names);
        const std::string log = RunCommand(change.command);
        // The tail compared is the success text with one line feed before and one after it, so it
        // starts size + 2 characters before the end. The file lines ahead of it are not judged
        // here.
        EXPECT_EQ(log.substr(log.size() - std::string(change.success).size() - 2),
                  std::string("\n") + change.success + "\n");
        for (size_t i = 0; i < names.size(); ++i)
        {
            // The oracle lies in Home() and not in photos, so it neither appears in the list nor
            // is treated by the work.
            const std::string oracle = Home() + "/oracle-" + names[i];
            WriteBytes(oracle, ReadBytes(FixturePath("images", names[i])));
            ASSERT_TRUE(ChangeWithExiv2(oracle, change));
            const Exiv2Listing actual = ListExiv2(paths[i]);
            const Exiv2Listing expected = ListExiv2(oracle);
            EXPECT_EQ(actual.exif, expected.exif);
            EXPECT_EQ(actual.iptc, expected.iptc);
            EXPECT_EQ(actual.xmp, expected.xmp);
        }
        // The next change starts with a new frame and an empty folder. Otherwise the log would
        // carry on from the last one, and files left in the folder would be listed along with the
        // new copies.
        CloseFrame();
        std::filesystem::remove_all(Home() + "/photos");
    }
}

TEST_F(WorkCommandsTest, AnXmlExportThenImportFromTheMenuRestoresAChangedTag)
{
    const std::string path = ListCopies("images", {"exiv2-nikon-d70.jpg"})[0];
    const std::vector<unsigned char> original = ReadBytes(path);
    std::string log = RunCommand(ID_EXPORT_XML);
    // In per-image mode the export asks for no file name and writes beside the source, here path +
    // ".xml". That is the file the import is given further down.
    EXPECT_EQ(log, path + " ... OK.\n\n\nExport completed.The resulting Xml files have the same names as\n"
                          "the source images, but their extensions are different from those\n"
                          "of the source images.\n\nThe resulting Xml files location in the source images "
                          "directory.\n");
    EXPECT_EQ(ReadBytes(path), original);
    // Holds the Model as the file had it before the change; the import has to bring exactly this
    // value back.
    const std::string artist = Exiv2Read(path)->exifData()["Exif.Image.Model"].toString();
    {
        // The change is made on disk, past the frame, so that the import has something to restore.
        // The inner block releases the image object before the import opens the same file.
        Exiv2::Image::AutoPtr image = Exiv2Read(path);
        image->exifData()["Exif.Image.Model"] = std::string("Changed");
        image->writeMetadata();
    }
    m_prompts.chosen = path + ".xml";
    SelectAll();
    log = RunCommand(ID_IMPORT_XML);
    // Searched for and not compared as a whole, since the log still begins with the text of the
    // export.
    EXPECT_NE(log.find(path + " ... OK.\n\nImport completed.\n"), std::string::npos) << log;
    EXPECT_EQ(Exiv2Read(path)->exifData()["Exif.Image.Model"].toString(), artist);
    CloseFrame();
}

// Interrupts a clear of 400 files after the first are done. Afterwards a file must be in one of
// two states: reported as OK, or byte for byte the original. Nothing in between may be left, and
// the log may not claim success.
TEST_F(WorkCommandsTest, ClosingTheProgressDialogStopsTheWorkAndLeavesTheRestUntouched)
{
    const std::string folder = Home() + "/photos";
    std::filesystem::create_directories(folder);
    std::vector<std::string> paths;
    // More files than one pass of the window's thread commits.
    for (int i = 0; i < kPassesOfFiles; ++i)
    {
        paths.push_back(folder + "/p" + std::to_string(i) + ".jpg");
        WriteBytes(paths.back(), ReadBytes(FixturePath("images", "exiv2-nikon-d70.jpg")));
    }
    ListCopies("images", {});
    Command(ID_CLEAR_EXIF);
    ASSERT_TRUE(PumpUntil([this] { return LogText(m_frame).find(" ... OK.") != std::string::npos; }, 20000));
    // The interruption means something only while files are still waiting. If this fails, the work
    // finished within the pumping above and kPassesOfFiles is too small for the machine.
    ASSERT_TRUE(m_frame->IsWorking());
    CProgressDialog* dialog = m_frame->ProgressDialog();
    ASSERT_NE(dialog, nullptr);
    wxCommandEvent close(wxEVT_BUTTON, wxID_CANCEL);
    close.SetEventObject(dialog->GetCloseButton());
    // Sent straight to the button's handlers, so the cancellation has taken place when this
    // returns. No event is pumped before the next check, which would otherwise give the work time
    // to end by itself.
    dialog->GetCloseButton()->ProcessWindowEvent(close);
    // Closing stops the driver before the window goes: the work has ended at once.
    EXPECT_FALSE(m_frame->IsWorking());
    // The dialog can still be read here: its destruction waits for the event loop, and the frame
    // lets go of it in the PumpUntil near the end. Reading the log after that would touch a
    // destroyed window.
    const std::string log = std::string(dialog->GetLog()->GetValue().utf8_str());
    // The 8 characters of " ... OK." and three line feeds make 11. The last report is thus that of
    // a completed file, followed by blank lines and no success text.
    EXPECT_EQ(log.substr(log.size() - 11), " ... OK.\n\n\n") << log;
    EXPECT_EQ(log.find("successfully"), std::string::npos);
    size_t treated = 0;
    const std::vector<unsigned char> original = ReadBytes(FixturePath("images", "exiv2-nikon-d70.jpg"));
    for (const std::string& path : paths)
    {
        // The full path together with the ending is searched for, so p1.jpg is not found in the
        // line of p11.jpg: there the name differs right after the 1.
        if (log.find(path + " ... OK.") != std::string::npos)
            ++treated;
        else
        {
            EXPECT_EQ(ReadBytes(path), original) << path;
        }
    }
    EXPECT_GE(treated, 1u);
    // With at least one file treated and at least one not, both branches of the loop have been
    // exercised.
    EXPECT_LT(treated, paths.size());
    EXPECT_TRUE(PumpUntil([this] { return m_frame->ProgressDialog() == nullptr; }));
    CloseFrame();
}

// Sorting moves rows, and a work that walks the rows by index would then miss some and repeat
// others. The click must therefore be remembered and carried out after the work, which the last
// loop confirms by counting the report lines.
TEST_F(WorkCommandsTest, AHeaderClickDuringAWorkSortsOnlyAfterIt)
{
    const std::string folder = Home() + "/photos";
    std::filesystem::create_directories(folder);
    const std::vector<std::string> samples = FixtureNames("images");
    for (int i = 0; i < kPassesOfFiles; ++i)
    {
        const std::string& sample = samples[static_cast<size_t>(i) % samples.size()];
        // Samples of other types are passed over but still use up an index, so fewer than 400
        // files are written. The check for more than 20 rows below makes sure that enough remain.
        if (sample.find(".jpg") == std::string::npos)
            continue;
        // Numbers from 100 to 499 have the same width, so the names are distinct and sort by text
        // as they do by number.
        WriteBytes(folder + "/f" + std::to_string(100 + i) + ".jpg", ReadBytes(FixturePath("images", sample)));
    }
    ListCopies("images", {});
    CFileListView* list = m_frame->FileList();
    const long count = list->GetItemCount();
    ASSERT_GT(count, 20);
    Command(ID_COPY_EXIF_TO_XMP);
    ASSERT_TRUE(PumpUntil([this] { return LogText(m_frame).find(" ... OK.") != std::string::npos; }));
    ASSERT_TRUE(m_frame->IsWorking());
    ClickHeader(1);
    // A sort column of -1 means that no sort has been applied yet; the click has been taken, but
    // the list is as before.
    EXPECT_EQ(list->GetSortColumn(), -1);
    ASSERT_TRUE(PumpUntil([this] { return !m_frame->IsWorking(); }));
    EXPECT_EQ(list->GetSortColumn(), 1);
    // Every file was treated once, none skipped or repeated.
    const std::string log = LogText(m_frame);
    for (long row = 0; row < count; ++row)
    {
        const std::string line = std::string(list->GetEntryAt(row)->GetPath().GetString()) + " ... OK.\n";
        const size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << line;
        // The second search starts behind the first hit. A file treated twice would have its line
        // found again, one that was skipped already fails the search above.
        EXPECT_EQ(log.find(line, first + line.size()), std::string::npos) << line;
    }
    CloseFrame();
}

// The header is clicked while the reader is still adding rows. Rows that come later have to be
// inserted at their sorted place and not appended, and the focused entry must stay the same
// although its row number may change.
TEST_F(WorkCommandsTest, RowsThatArriveAfterASortTakeTheirPlaceInIt)
{
    const std::string folder = Home() + "/photos";
    std::filesystem::create_directories(folder);
    const std::vector<std::string> samples = FixtureNames("images");
    for (int i = 0; i < 400; ++i)
        WriteBytes(folder + "/f" + std::to_string(1000 + i) + "-" + samples[static_cast<size_t>(i) % samples.size()],
                   ReadBytes(FixturePath("images", samples[static_cast<size_t>(i) % samples.size()])));
    StartFrame();
    CItemIDList list;
    ASSERT_EQ(CItemIDList::ParseDisplayName(list, folder.c_str()), S_OK);
    m_frame->FolderView()->SelectFolder(list);
    CFileListView* view = m_frame->FileList();
    // A few rows are enough to sort, while most of the 400 files are still to come. Waiting for
    // the complete folder here would leave no row to arrive after the sort.
    ASSERT_TRUE(PumpUntil([view] { return view->GetItemCount() > 3; }));
    // Kept as a pointer to the entry and not as a row number, since the sort and the insertions
    // move rows.
    const CFileEntry* focused = view->GetFocusedEntry();
    ClickHeader(1);
    ClickHeader(1);
    ASSERT_TRUE(WaitForFolderRead());
    EXPECT_GT(view->GetItemCount(), 300);
    EXPECT_EQ(view->GetSortColumn(), 1);
    const size_t setting = view->Model().GetColumn(1).setting;
    // Comparing each row with its predecessor is enough to establish the order of the whole list.
    // Equal neighbours give 0 and are accepted, which matters because the samples repeat and many
    // rows share a value.
    for (long row = 1; row < view->GetItemCount(); ++row)
        ASSERT_LE(CFileListModel::CompareFileItems(*view->GetEntryAt(row - 1), *view->GetEntryAt(row), setting, true),
                  0)
            << row;
    // The focus and the selection stayed with the first file.
    EXPECT_EQ(view->GetFocusedEntry(), focused);
    EXPECT_EQ(view->GetSelectedItemCount(), 1);
    EXPECT_EQ(view->GetEntryAt(view->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)), focused);
    CloseFrame();
}

// The work must survive unreadable input: it comes to an end, and a file it did not report as OK
// is still identical to its fixture. Which of the files succeed is left open, so adding a fixture
// to the folder needs no change here.
TEST_F(WorkCommandsTest, AWorkOverHostileFilesEndsWithoutDamage)
{
    const std::vector<std::string> names = FixtureNames("bad");
    const std::vector<std::string> paths = ListCopies("bad", names);
    ASSERT_GT(m_frame->FileList()->GetItemCount(), 0);
    const std::string log = RunCommand(ID_CLEAR_ALL);
    EXPECT_FALSE(log.empty());
    for (size_t i = 0; i < paths.size(); ++i)
    {
        if (log.find(paths[i] + " ... OK.") == std::string::npos)
        {
            EXPECT_EQ(ReadBytes(paths[i]), ReadBytes(FixturePath("bad", names[i]))) << paths[i];
        }
    }
    EXPECT_TRUE(TemporaryFiles().empty());
    CloseFrame();
}

// Builds three layouts that would leave the window unusable or lopsided, puts each into the
// settings store in turn and starts the frame with it. In all cases the four views must be shown
// and the property view docked on the right.
TEST_F(WorkCommandsTest, ASavedLayoutThatHidesTheFileListGivesTheDefault)
{
    StartFrame();
    wxAuiManager& dock = m_frame->DockManager();
    const wxString saved = dock.SavePerspective();
    // The variants are made by the dock manager itself, so they have its real format. The list is
    // shown again before the second one is saved, so that each layout has just one thing wrong
    // with it.
    dock.GetPane(m_frame->FileList()).Hide();
    const wxString listHidden = dock.SavePerspective();
    dock.GetPane(m_frame->FileList()).Show();
    // Direction 0 is none of the docking sides, so this pane has no place at an edge of the
    // window.
    dock.GetPane(m_frame->PropertyView()).Direction(0);
    const wxString noSide = dock.SavePerspective();
    CloseFrame();
    // Without the list's entry the manager would hide the list.
    wxString listMissing = saved;
    const int files = listMissing.Find("name=Files;");
    ASSERT_NE(files, wxNOT_FOUND);
    // Entries are separated by '|'. The part removed runs from "name=Files;" up to and including
    // the next separator, hence the + 1: with the name at 10 and the separator at 50, 41
    // characters go.
    listMissing.erase(static_cast<size_t>(files), listMissing.find('|', static_cast<size_t>(files)) - files + 1);

    const std::string store = Home() + "/.config/Ferncroft/VellumarProDemo.ini";
    // Read after the frame has closed, when the settings are in the store. The text serves as the
    // template for all three rounds, so what one round saves on closing does not carry over into
    // the next.
    const std::string written = ReadWholeFile(store);
    const size_t line = written.find("perspective=sz:");
    ASSERT_NE(line, std::string::npos);
    for (const wxString& layout : {listMissing, listHidden, noSide})
    {
        SCOPED_TRACE(layout.ToStdString());
        const size_t end = written.find('\n', line);
        // Replaces the value up to the end of its line and keeps the rest of the settings. The
        // relative path leads to the same file as store above.
        m_folder.Write("home/.config/Ferncroft/VellumarProDemo.ini",
                       written.substr(0, line) + "perspective=sz:" + layout.ToStdString() + written.substr(end));
        StartFrame();
        wxAuiManager& restored = m_frame->DockManager();
        EXPECT_TRUE(restored.GetPane(m_frame->FileList()).IsShown());
        for (wxWindow* view : {static_cast<wxWindow*>(m_frame->FolderView()),
                               static_cast<wxWindow*>(m_frame->PropertyView()),
                               static_cast<wxWindow*>(m_frame->PreviewView())})
            EXPECT_TRUE(restored.GetPane(view).IsShown());
        EXPECT_EQ(restored.GetPane(m_frame->PropertyView()).dock_direction, wxAUI_DOCK_RIGHT);
        CloseFrame();
    }
}

// The tree selection is changed from within an event that the reader itself causes. The reader
// cannot be stopped while its own call is on the stack, so the list may be emptied only
// afterwards, and no row of the abandoned folder may turn up later.
TEST_F(WorkCommandsTest, AProgramSelectionDuringAReadersCallEmptiesTheListOnceTheReaderHasStopped)
{
    const std::string many = Home() + "/many";
    std::filesystem::create_directories(many);
    for (int i = 0; i < 200; ++i)
        WriteBytes(many + "/f" + std::to_string(i) + ".jpg", ReadBytes(FixturePath("images", "smiley1.jpg")));
    std::filesystem::create_directories(Home() + "/other");
    StartFrame();
    CItemIDList other;
    ASSERT_EQ(CItemIDList::ParseDisplayName(other, (Home() + "/other").c_str()), S_OK);
    m_frame->FolderView()->SelectFolder(other);
    // The empty folder is read to its end first, so that the reading seen by the handler below is
    // that of the folder with 200 files.
    ASSERT_TRUE(WaitForFolderRead());
    CFoldersTreeDockView* folders = m_frame->FolderView();
    const wxTreeItemId home = folders->FindChildItem(CItemIDList::OfItem(Home().c_str()), wxTreeItemId());
    CFileListView* list = m_frame->FileList();
    // The first row's focus is shown inside the reader's call: a selection made
    // there cannot stop the reader at once.
    bool selectedInsideTheCall = false;
    // The handler captures locals by reference; the frame is closed before they go out of scope.
    m_frame->Bind(wxEVT_LIST_ITEM_FOCUSED, [&](wxListEvent& event) {
        // Lets the frame's own handling of the focus go on as it would without this handler.
        event.Skip();
        // Acts on the first focus during a read and ignores later ones; the selection made below
        // could otherwise bring the handler back in.
        if (selectedInsideTheCall || !m_frame->IsReadingFolder())
            return;
        selectedInsideTheCall = true;
        folders->SelectAsProgram(folders->FindChildItem(CItemIDList::OfItem("other"), home));
        // The row whose focus is being reported is still there: the new selection has been noted,
        // but the list is not emptied under the reader's call.
        EXPECT_EQ(list->GetItemCount(), 1);
    });
    folders->GetTreeCtrl()->SelectItem(folders->FindChildItem(CItemIDList::OfItem("many"), home));
    ASSERT_TRUE(WaitForFolderRead());
    // Gives a row that was still under way time to arrive; checking at once could miss it.
    PumpFor(200);
    EXPECT_TRUE(selectedInsideTheCall);
    EXPECT_EQ(list->GetItemCount(), 0);
    CloseFrame();
}

// A work needs a fixed set of rows. Its start must end the reader before anything else, or rows
// would be added while the work goes through the selection.
TEST_F(WorkCommandsTest, StartingAWorkDuringAReadStopsTheReaderFirst)
{
    const std::string folder = Home() + "/photos";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kPassesOfRows; ++i)
        WriteBytes(folder + "/f" + std::to_string(10000 + i) + ".jpg", ReadBytes(FixturePath("images", "smiley1.jpg")));
    StartFrame();
    m_frame->WorkRunner().SetPrompts(m_prompts);
    CItemIDList list;
    ASSERT_EQ(CItemIDList::ParseDisplayName(list, folder.c_str()), S_OK);
    m_frame->FolderView()->SelectFolder(list);
    CFileListView* view = m_frame->FileList();
    ASSERT_TRUE(PumpUntil([view] { return view->GetItemCount() > 5; }));
    // Together with the wait above this fixes the situation under test: some rows are listed and
    // the reader is still at work.
    ASSERT_TRUE(m_frame->IsReadingFolder());
    SelectAll();
    Command(ID_CLEAR_EXIF);
    // The reader ended before the driver started: no row arrives to be selected and treated.
    EXPECT_FALSE(m_frame->IsReadingFolder());
    const long rows = view->GetItemCount();
    ASSERT_TRUE(PumpUntil([this] { return !m_frame->IsWorking(); }));
    EXPECT_EQ(view->GetItemCount(), rows);
    const std::string log = LogText(m_frame);
    size_t lines = 0;
    for (size_t at = log.find(" ... OK.\n"); at != std::string::npos; at = log.find(" ... OK.\n", at + 1))
        ++lines;
    // At most one line for a row listed when the reader stopped. More would mean that a row
    // arrived later or a file was treated twice.
    EXPECT_LE(lines, static_cast<size_t>(rows));
    EXPECT_EQ(log.find(" ... Fail."), std::string::npos);
    EXPECT_NE(log.find("Exif data has been cleared successfully."), std::string::npos);
    CloseFrame();
}

// Runs the full round for three formats in both modes: note the tag values, export, clear Exif and
// IPTC, import, compare. A value that does not come back as it was is accepted only if the
// library's own XML document changes it in the same way, or if the import named the tag as not
// available.
TEST_F(WorkCommandsTest, EveryExchangeFromTheMenuRestoresEveryExportedTagAfterAClear)
{
    struct Format
    {
        const char* name;
        CommandId exportCommand;
        CommandId importCommand;
        const char* extension;
    };
    const Format formats[] = {
        {"XML", ID_EXPORT_XML, ID_IMPORT_XML, "xml"},
        {"Excel", ID_EXPORT_EXCEL, ID_IMPORT_EXCEL, "xls"},
        {"text", ID_EXPORT_CSV, ID_IMPORT_CSV, "txt"},
    };
    // Repeatable IPTC datasets among them; all take a rebuilt maker note.
    const std::vector<std::string> names = {"exiv2-canon-eos-300d.jpg", "iptc-psAPP13-wIPTCmid.jpg",
                                            "exiv2-fujifilm-finepix-s2pro.jpg"};
    for (const u32 oneFile : {0u, 1u})
        for (const Format& format : formats)
        {
            SCOPED_TRACE(std::string(format.name) + (oneFile ? ", one file" : ", per image"));
            const std::vector<std::string> paths = ListCopies("images", names);
            // Set after ListCopies, which puts the option back to 0.
            m_frame->Options().oneFileExchange = oneFile;
            // What Exiv2 reads before the clear, and after the library's own XML
            // document took the same road over a copy: the formats may lose
            // nothing more than that document (what it loses is the library's).
            struct Expected
            {
                std::vector<u32> ids;
                TagValues before;
                TagValues library;
            };
            std::map<std::string, Expected> expected;
            for (const std::string& path : paths)
            {
                // The ids are collected before anything is changed. The same ids are used for the
                // values before, after and from the reference, so the three sets can be compared
                // tag by tag.
                const std::vector<u32> ids = ExportedTagIds(path);
                // The reference copy takes the library's way on its own, outside the listed
                // folder, and leaves the images under test unchanged.
                const std::string reference = Home() + "/reference-" + std::filesystem::path(path).filename().string();
                WriteBytes(reference, ReadBytes(path));
                ASSERT_EQ(TakeLibraryXmlRoad(reference), S_OK) << path;
                expected[path] = {ids, Exiv2ValuesOf(path, ids), Exiv2ValuesOf(reference, ids)};
            }
            const std::string single = Home() + "/all." + format.extension;
            // Names the common file that the one-file mode exports to and imports from. In
            // per-image mode chosen is set anew for each image before its import.
            m_prompts.chosen = single;
            RunCommand(format.exportCommand);
            for (const CommandId clear : {ID_CLEAR_EXIF, ID_CLEAR_IPTC})
            {
                // Needed before each of the two clears, since the first leaves just the focused
                // row selected.
                SelectAll();
                RunCommand(clear);
            }
            // Without empty blocks at this point, values that were never cleared would pass for
            // restored ones.
            for (const std::string& path : paths)
                ASSERT_TRUE(Exiv2Read(path)->exifData().empty() && Exiv2Read(path)->iptcData().empty()) << path;
            const size_t importStart = LogText(m_frame).size();
            if (oneFile)
            {
                SelectAll();
                const size_t start = LogText(m_frame).size();
                const std::string log = RunCommand(format.importCommand).substr(start);
                for (const std::string& path : paths)
                    EXPECT_NE(log.find(path + "\nImport complited successfully!\n"), std::string::npos) << log;
            }
            else
            {
                // Each image imports the one file chosen: its own.
                CFileListView* list = m_frame->FileList();
                for (long row = 0; row < list->GetItemCount(); ++row)
                {
                    // Selects the one row and deselects the others in the same pass. All selected
                    // images would import the same chosen file, so with more than one selected an
                    // image would receive the values of another.
                    for (long other = 0; other < list->GetItemCount(); ++other)
                        list->SetItemState(other, other == row ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
                    const std::string path = list->GetEntryAt(row)->GetPath().GetString();
                    m_prompts.chosen = path + "." + format.extension;
                    const size_t start = LogText(m_frame).size();
                    const std::string log = RunCommand(format.importCommand).substr(start);
                        const std::string done = path + " ... OK.\n\nImport completed.\n";
                    // The new part of the log has to begin with this text: the file's line comes
                    // first, then the completion. Messages about single tags may follow and are
                    // evaluated below.
                    EXPECT_EQ(log.substr(0, done.size()), done);
                }
            }
            // The tags the imports named as not available (a value the tag cannot hold,
            // a text or workbook record of a tag no table gives a type) are not judged.
            std::set<u32> unavailable;
            const std::string imports = LogText(m_frame).substr(importStart);
            const std::string named = "The tag ";
            // Cuts the path out from between the two fixed texts: it starts 8 characters, the
            // length of "The tag ", after the hit and ends where " is not available" begins. The
            // search then goes on one character further, so that all such messages are gathered.
            for (size_t at = imports.find(named); at != std::string::npos; at = imports.find(named, at + 1))
            {
                const size_t end = imports.find(" is not available for editing", at);
                if (end != std::string::npos)
                    unavailable.insert(CImiLibrary::GetInstance()->TagIdOfExchangePath(
                        imports.substr(at + named.size(), end - at - named.size()).c_str()));
            }
            for (const std::string& path : paths)
            {
                const Expected& e = expected[path];
                const TagValues after = Exiv2ValuesOf(path, e.ids);
                // A tag equal to its value before the clear is done with. One that differs and was
                // not named as unavailable has to match the library's result. at() throws for an
                // id without an entry, so a gap in the values cannot go unnoticed.
                for (const u32 id : e.ids)
                    if (after.at(id) != e.before.at(id) && !unavailable.count(id))
                    {
                        EXPECT_EQ(after.at(id), e.library.at(id)) << path << ", tag " << std::hex << id;
                    }
                // Exported files are removed after each round, so that an import in a later round
                // cannot pick up what an earlier one wrote.
                std::filesystem::remove(path + "." + format.extension);
            }
            std::filesystem::remove(single);
        }
    CloseFrame();
}

// A per-image import reports each tag an image could not take once, gathered
// over the images of the work: a Copyright of a character cp1252 lacks fits
// the image whose CodedCharacterSet names UTF-8 (0.tif, which the work treats
// last), not the other.
// The next work starts its report afresh.
TEST_F(WorkCommandsTest, APerImageImportReportsWhatAnyImageRefused)
{
    const std::string folder = Home() + "/photos";
    std::filesystem::create_directories(folder);
    const std::vector<std::pair<std::string, std::string>> copies = {
        {"1.jpg", "exiv2-nikon-d70.jpg"}, {"0.tif", "Reagan.tiff"}};
    for (const auto& [name, fixture] : copies)
        WriteBytes(folder + "/" + name, ReadBytes(FixturePath("images", fixture)));
    ListCopies("images", {});
    // The bytes CE A9 are the UTF-8 form of a Greek capital omega. The space behind them also ends
    // the hex escape: a digit placed directly after \xA9 would be read as part of it.
    const std::string text = "\"/Exif/Image/Artist\", \"Jane\"\r\n\"/Iptc/Application/Copyright\", \"\xCE\xA9 2005\"\r\n";
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ExifExport><IptcInfo>"
                            "<Property Tag=\"/Iptc/Application/Copyright\"><type>ascii</type><count>8</count>"
                            "<Value>\xCE\xA9 2005</Value></Property></IptcInfo></ExifExport>\n";
    const std::string refused = "The tag /Iptc/Application/Copyright is not available for editing";
    const struct
    {
        CommandId command;
        std::string file;
        std::string content;
    } imports[] = {{ID_IMPORT_CSV, Home() + "/records.txt", text}, {ID_IMPORT_XML, Home() + "/records.xml", xml}};
    for (const auto& import : imports)
    {
        SCOPED_TRACE(import.file);
        // Both images start from their fixtures again, so the XML import cannot profit from a
        // value the text import has written.
        for (const auto& [name, fixture] : copies)
            WriteBytes(folder + "/" + name, ReadBytes(FixturePath("images", fixture)));
        WriteBytes(import.file, std::vector<unsigned char>(import.content.begin(), import.content.end()));
        m_prompts.chosen = import.file;
        SelectAll();
        const size_t start = LogText(m_frame).size();
        const std::string log = RunCommand(import.command).substr(start);
        const size_t at = log.find(refused);
        EXPECT_NE(at, std::string::npos) << log;
        // The search goes on behind the first hit: the message appears once for the whole work and
        // not once for an image.
        EXPECT_EQ(log.find(refused, at + 1), std::string::npos) << log;
        const auto tiff = Exiv2Read(folder + "/0.tif");
        // The outcome differs by image within the same work: the TIFF has taken the value although
        // the tag is reported, and the JPEG below has no such dataset at all.
        EXPECT_EQ(tiff->iptcData()["Iptc.Application2.Copyright"].toString(), "\xCE\xA9 2005");
        const auto jpeg = Exiv2Read(folder + "/1.jpg");
        const Exiv2::IptcData& iptc = jpeg->iptcData();
        EXPECT_EQ(iptc.findKey(Exiv2::IptcKey("Iptc.Application2.Copyright")), iptc.end());
    }

    // A record that fits both images, imported in the same frame. Were the refused tags kept from
    // the work before, the message would appear again here.
    const std::string clean = "\"/Exif/Image/Artist\", \"Joe\"\r\n";
    WriteBytes(Home() + "/clean.txt", std::vector<unsigned char>(clean.begin(), clean.end()));
    m_prompts.chosen = Home() + "/clean.txt";
    SelectAll();
    const size_t start = LogText(m_frame).size();
    const std::string log = RunCommand(ID_IMPORT_CSV).substr(start);
    EXPECT_EQ(log.find("not available"), std::string::npos) << log;
    CloseFrame();
}

// In one-file mode the records name the image they belong to. Here they name a file that exists
// and could be written, but is not in the list; the import has to turn it down and leave its bytes
// alone.
TEST_F(WorkCommandsTest, AOneFileImportNamingAFileOutsideTheListWritesNothingThere)
{
    const std::string outside = Home() + "/elsewhere.jpg";
    WriteBytes(outside, ReadBytes(FixturePath("images", "exiv2-canon-eos-300d.jpg")));
    const std::vector<unsigned char> original = ReadBytes(outside);
    const std::string text = "\"/File/Main/FilePath\",\"" + outside + "\"\r\n\"/Exif/Image/Artist\",\"Intruder\"\r\n";
    const std::string exchange = Home() + "/outside.txt";
    WriteBytes(exchange, std::vector<unsigned char>(text.begin(), text.end()));
    ListCopies("images", kPhotos);
    m_frame->Options().oneFileExchange = 1;
    m_prompts.chosen = exchange;
    const size_t start = LogText(m_frame).size();
    const std::string log = RunCommand(ID_IMPORT_CSV).substr(start);
    // The log is compared whole: it holds no line for one of the listed images, although all three
    // were selected.
    EXPECT_EQ(log, "Error: file cannot be found!\n" + outside + " cannot be found!\n\nError(0x80040904): The file " +
                       exchange + " cannot be opened.\n");
    EXPECT_EQ(ReadBytes(outside), original);
    CloseFrame();
}

// Exports, clears and imports the Exif data of two files to see how the list follows: the
// FocalLength column empties and fills again, and after the import the focused row is the one
// still selected.
TEST_F(WorkCommandsTest, AOneFileImportDeselectsEachRowItUpdatesButTheFocusedOneAndShowsItsNewValues)
{
    const std::vector<std::string> paths =
        ListCopies("images", {"exiv2-canon-eos-300d.jpg", "exiv2-fujifilm-finepix-s2pro.jpg"});
    m_frame->Options().oneFileExchange = 1;
    CFileListView* list = m_frame->FileList();
    // Column 1 shows the FocalLength.
    std::vector<wxString> focalLengths;
    for (long row = 0; row < list->GetItemCount(); ++row)
    {
        focalLengths.push_back(list->GetItemText(row, 1));
        EXPECT_NE(focalLengths.back(), "") << row;
    }
    m_prompts.chosen = Home() + "/all.txt";
    RunCommand(ID_EXPORT_CSV);
    SelectAll();
    RunCommand(ID_CLEAR_EXIF);
    // Confirms that the column really became empty; otherwise the last loop would be comparing
    // values that had never left the rows.
    for (long row = 0; row < list->GetItemCount(); ++row)
        ASSERT_EQ(list->GetItemText(row, 1), "") << row;
    // Puts the focus on a known file, so that the row expected to stay selected can be named
    // afterwards.
    FocusRow(paths[1]);
    SelectAll();
    RunCommand(ID_IMPORT_CSV);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    const long focused = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    EXPECT_EQ(paths[1], list->GetEntryAt(focused)->GetPath().GetString());
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), focused);
    for (long row = 0; row < list->GetItemCount(); ++row)
        EXPECT_EQ(list->GetItemText(row, 1), focalLengths[static_cast<size_t>(row)]) << row;
    CloseFrame();
}

namespace {

// Answers each file dialog with Cancel before it shows, keeping the folder it would open in.
class FileDialogFolders : public wxModalDialogHook
{
public:
    // The hook is in force exactly as long as the object lives: a test declares it as a local, and
    // file dialogs opened after the end of its scope are shown again.
    FileDialogFolders() { Register(); }
    ~FileDialogFolders() override { Unregister(); }

    std::vector<std::string> folders;

protected:
    // wxWidgets calls this before it shows a modal dialog. wxID_NONE lets the dialog go ahead;
    // another value is returned from ShowModal at once and nothing appears. Dialogs other than
    // file dialogs thus run as usual.
    int Enter(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (!files)
            return wxID_NONE;
        folders.push_back(files->GetDirectory().utf8_string());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

TEST_F(WorkCommandsTest, TheExchangeFileDialogsOpenInTheListedFolder)
{
    ListCopies("images", {"exiv2-nikon-d70.jpg"});
    // The prompts that open real file dialogs, in place of the answering ones, since the folder
    // handed to the dialog is what is being examined.
    CWxWorkPrompts prompts(m_frame);
    m_frame->WorkRunner().SetPrompts(prompts);
    FileDialogFolders dialogs;
    m_frame->Options().oneFileExchange = 1;
    for (const CommandId id : {ID_IMPORT_XML, ID_EXPORT_EXCEL})
        Command(id);
    // Two commands give two dialogs, both in the listed folder. Each was cancelled, so no work may
    // have started.
    EXPECT_EQ(dialogs.folders, std::vector<std::string>(2, Home() + "/photos"));
    EXPECT_FALSE(m_frame->IsWorking());
    // The runner gets the member object back while the local prompts still exist, so it does not
    // hold on to an object that is about to go.
    m_frame->WorkRunner().SetPrompts(m_prompts);
    CloseFrame();
}

namespace {

// Control id of the Artist field in the edit dialog; the tests type into the field by this number,
// so it has to follow the dialog.
constexpr int kArtistField = 1021;

// Exiv2's own edit of a copy of each fixture: what the program's edit must make of it.
std::vector<std::string> OraclesOf(const std::string& folder, const std::vector<std::string>& names,
                                   const char* key, const char* value)
{
    std::vector<std::string> oracles;
    for (const std::string& name : names)
    {
        // One oracle for each name, in the same order, so that oracles[i] belongs to paths[i] of
        // ListCopies. The prefix keeps them apart from the copies should both be put into one
        // folder.
        oracles.push_back(folder + "/oracle-" + name);
        WriteBytes(oracles.back(), ReadBytes(FixturePath("images", name)));
        Exiv2::Image::AutoPtr oracle = Exiv2Read(oracles.back());
        oracle->exifData()[key] = std::string(value);
        oracle->writeMetadata();
    }
    return oracles;
}

} // namespace

TEST_F(WorkCommandsTest, TheEditDialogsOkWritesTheChangedArtistIntoEverySelectedFileAndNothingElse)
{
    const std::vector<std::string> paths = ListCopies("images", kPhotos);
    const std::vector<std::string> oracles = OraclesOf(Home(), kPhotos, "Exif.Image.Artist", "Jane Roe");
    // The edit dialog works on the current image, so a row has to be focused and its image there
    // before the command is sent.
    FocusRow(paths[0]);
    EXPECT_TRUE(IsEnabled(ID_EDIT_METADATA));
    bool driven = false;
    // Set up before the command, because the dialog runs its own event loop inside RunCommand and
    // the test gets no turn until it has closed. The checks in here run only if a dialog opens;
    // the driven flag tells whether that happened.
    DriveNextDialog([&](wxDialog& dialog) {
        driven = true;
        EXPECT_EQ(dialog.GetTitle(), "Edit Properties");
        EXPECT_EQ(dialog.GetParent(), m_frame);
        Type(dialog, kArtistField, "Jane Roe");
        EXPECT_TRUE(Press(dialog, wxID_OK));
    });
    const std::string log = RunCommand(ID_EDIT_METADATA);
    EXPECT_TRUE(driven);
    CFileListView* list = m_frame->FileList();
    std::string expected = "Updating ...\n";
    for (long row = 0; row < list->GetItemCount(); ++row)
        expected += std::string(list->GetEntryAt(row)->GetPath().GetString()) + " ... OK.\n";
    EXPECT_EQ(log, expected + "\nExif/Iptc data has been written successfully.\n");
    // The difference list has to be empty against a copy in which Exiv2 made the same single
    // change, so a tag touched by mistake shows up as well.
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(EditDifferences(ListExiv2(paths[i]), ListExiv2(oracles[i])), "") << paths[i];
    EXPECT_TRUE(TemporaryFiles().empty());
    CloseFrame();
}

TEST_F(WorkCommandsTest, CancelOrOkWithoutAChangeInTheEditDialogWritesNothing)
{
    const std::vector<std::string> paths = ListCopies("images", kPhotos);
    FocusRow(paths[0]);
    for (const int button : {wxID_CANCEL, wxID_OK})
    {
        SCOPED_TRACE(button);
        DriveNextDialog([&](wxDialog& dialog) {
            // The two rounds cover different reasons to write nothing: the first types a new value
            // and throws it away with Cancel, the second presses OK on untouched fields.
            if (button == wxID_CANCEL)
                Type(dialog, kArtistField, "Jane Roe");
            EXPECT_TRUE(Press(dialog, button));
        });
        Command(ID_EDIT_METADATA);
        EXPECT_FALSE(m_frame->IsWorking());
        // No progress dialog has been created either, so the command ended before a work was set
        // up and did not merely run an empty one.
        EXPECT_EQ(m_frame->ProgressDialog(), nullptr);
    }
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(ReadBytes(paths[i]), ReadBytes(FixturePath("images", kPhotos[i]))) << paths[i];
    CloseFrame();
}

TEST_F(WorkCommandsTest, ThePropertyViewsEditButtonOpensTheEditDialog)
{
    const std::vector<std::string> paths = ListCopies("images", kPhotos);
    wxButton* button = m_frame->PropertyView()->GetEditButton();
    FocusRow(paths[0]);
    EXPECT_TRUE(button->IsEnabled());
    bool opened = false;
    DriveNextDialog([&](wxDialog& dialog) {
        opened = dialog.GetTitle() == "Edit Properties";
        Press(dialog, wxID_CANCEL);
    });
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(opened);
    CloseFrame();
}

// The grid's rows carry their tag ids, as the property view puts them there.
TEST_F(WorkCommandsTest, ADoubleClickOnARationalRowEditsThatTagAloneInEverySelectedFile)
{
    const std::vector<std::string> paths = ListCopies("images", kPhotos);
    const std::vector<std::string> oracles = OraclesOf(Home(), kPhotos, "Exif.Image.XResolution", "240/1");
    FocusRow(paths[0]);
    wxPropertyGrid* grid = m_frame->PropertyView()->GetPropertyList();
    // Rows of our own in place of the file's, so that selecting one scrolls nothing.
    grid->Clear();
    const auto addRow = [&](const char* name, const char* path) {
        wxPGProperty* row = grid->Append(new wxStringProperty(name, name));
        // The client data holds the tag id itself in the space of a pointer, widened through
        // uintptr_t. It is a number and must not be followed as an address.
        row->SetClientData(reinterpret_cast<void*>(static_cast<uintptr_t>(m_frame->Library().TagIdFromPath(path))));
        return row;
    };
    wxPGProperty* category = grid->Append(new wxPropertyCategory("Image", "Image"));
    wxPGProperty* date = addRow("DateCreated", "/Iptc/Application/DateCreated");
    wxPGProperty* resolution = addRow("XResolution", "/Exif/Image/XResolution");
    // Selects the row first and then sends the event, as a real double click would leave the grid.
    const auto doubleClick = [&](wxPGProperty* row) {
        grid->SelectProperty(row);
        wxPropertyGridEvent event(wxEVT_PG_DOUBLE_CLICK, grid->GetId());
        event.SetPropertyGrid(grid);
        event.SetProperty(row);
        event.SetEventObject(grid);
        grid->GetEventHandler()->ProcessEvent(event);
    };
    // A category row and an IPTC date have no editor: no dialog opens (one that does is closed).
    for (wxPGProperty* row : {category, date})
    {
        bool opened = false;
        // Queued for the next turn of the event loop. If a dialog opens, its own loop runs this
        // and closes it; otherwise PumpFor below does, still within the life of opened, which is
        // captured by reference. Without it an unexpected dialog would block the test for good.
        wxTheApp->CallAfter([&opened] {
            if (wxDialog* dialog = RunningDialog())
            {
                opened = true;
                dialog->EndModal(wxID_CANCEL);
            }
        });
        doubleClick(row);
        PumpFor(50);
        EXPECT_FALSE(opened);
        EXPECT_FALSE(m_frame->IsWorking());
    }
    DriveNextDialog([&](wxDialog& dialog) {
        auto* text = dynamic_cast<wxTextCtrl*>(dynamic_cast<CEditMetadataTypeDlg&>(dialog).GetValueControl());
        ASSERT_NE(text, nullptr);
        // Entered as a plain number; the oracle holds 240/1, so the edit has to turn the text into
        // a rational with denominator 1.
        text->SetValue("240");
        EXPECT_TRUE(Press(dialog, wxID_OK));
    });
    doubleClick(resolution);
    EXPECT_TRUE(PumpUntil([this] { return !m_frame->IsWorking(); }));
    EXPECT_NE(LogText(m_frame).find("Exif/Iptc data has been written successfully."), std::string::npos)
        << LogText(m_frame);
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(EditDifferences(ListExiv2(paths[i]), ListExiv2(oracles[i])), "") << paths[i];
    CloseFrame();
}

namespace {

void ChooseGroup(CTagChoiceDlgPage& page, const char* path)
{
    wxChoice* groups = page.GetGroupBox();
    const int index = groups->FindString(path, true);
    ASSERT_NE(index, wxNOT_FOUND) << path;
    groups->SetSelection(index);
    // SetSelection changes the box without sending an event. The page learns of the new group
    // through this one, and without it the tags on show would still be those of the old group.
    wxCommandEvent changed(wxEVT_CHOICE, groups->GetId());
    changed.SetEventObject(groups);
    changed.SetInt(index);
    groups->GetEventHandler()->ProcessEvent(changed);
}

} // namespace

TEST_F(WorkCommandsTest, AColumnAddedInTheOptionsIsFilledInTheListAndTheOthersKeepTheirWidths)
{
    ListCopies("images", kPhotos);
    EXPECT_TRUE(IsEnabled(ID_OPTIONS));
    const u32 model = m_frame->Library().TagIdFromPath("/Exif/Image/Model");
    std::vector<CColumnSetting> before = m_frame->Columns();
    ASSERT_FALSE(before.empty());
    // The width is changed in the frame and in the expected copy alike. The comparison after the
    // dialog then shows that OK added a column without setting the others back.
    m_frame->Columns()[0].width = 150;
    before[0].width = 150;
    DriveNextDialog([&](wxDialog& shown) {
        auto* dialog = dynamic_cast<COptionsPropertyDlg*>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Options");
        EXPECT_EQ(dialog->GetTabCtrl()->GetSelection(), static_cast<int>(COptionsPage::Columns));
        CCustomizeColumnsDlgPage& page = *dialog->GetColumnsPage();
        ChooseGroup(page, "/Exif/Image");
        ClickTag(page, model);
        EXPECT_TRUE(Press(*dialog, wxID_OK));
    });
    Command(ID_OPTIONS);
    std::vector<CColumnSetting> expected = before;
    // The new column comes last and has the default width; the comparison covers order and widths
    // together.
    expected.push_back({model, kDefaultColumnWidth});
    EXPECT_EQ(m_frame->Columns(), expected);
    // The folder is read again, its rows with the new column.
    ASSERT_TRUE(WaitForFolderRead());
    CFileListView* list = m_frame->FileList();
    ASSERT_EQ(list->GetColumnCount(), static_cast<int>(expected.size()));
    ASSERT_EQ(list->GetItemCount(), static_cast<int>(kPhotos.size()));
    // Columns count from 0, so the one just appended has the index size - 1.
    const int column = static_cast<int>(expected.size()) - 1;
    for (long row = 0; row < list->GetItemCount(); ++row)
    {
        const std::string path = list->GetEntryAt(row)->GetPath().GetString();
        const std::string wanted = Exiv2Read(path)->exifData()["Exif.Image.Model"].toString();
        EXPECT_EQ(list->GetItemText(row, column).utf8_string(), wanted) << path;
    }
    CloseFrame();
}

// The same tag is chosen on both pages of the dialog. Opened through this command, OK may take
// over the export template alone: the columns stay as they were, and the folder is not read again.
TEST_F(WorkCommandsTest, CreateTemplateOpensTheExportPageAndOnOkKeepsTheTemplateButNotTheColumns)
{
    ListCopies("images", kPhotos);
    const std::vector<CColumnSetting> before = m_frame->Columns();
    const u32 make = m_frame->Library().TagIdFromPath("/Exif/Image/Make");
    // Cancel comes first on purpose: the tag must be missing from the template after it. In the
    // other order the template would already hold the tag from the OK round.
    for (const int button : {wxID_CANCEL, wxID_OK})
    {
        SCOPED_TRACE(button);
        DriveNextDialog([&](wxDialog& shown) {
            auto* dialog = dynamic_cast<COptionsPropertyDlg*>(&shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetTabCtrl()->GetSelection(), static_cast<int>(COptionsPage::Export));
            for (CTagChoiceDlgPage* page :
                 {static_cast<CTagChoiceDlgPage*>(dialog->GetColumnsPage()),
                  static_cast<CTagChoiceDlgPage*>(dialog->GetExportPage())})
            {
                ChooseGroup(*page, "/Exif/Image");
                ClickTag(*page, make);
            }
            EXPECT_TRUE(Press(*dialog, button));
        });
        Command(ID_CREATE_TEMPLATE);
        EXPECT_EQ(m_frame->Columns(), before);
        EXPECT_FALSE(m_frame->IsReadingFolder());
        const std::vector<u32>& chosen = m_frame->ExportTemplate().tagIds;
        EXPECT_EQ(std::count(chosen.begin(), chosen.end(), make), button == wxID_OK ? 1 : 0);
    }
    CloseFrame();
}

TEST_F(WorkCommandsTest, ATemplateLoadedInCreateTemplateLimitsTheExportOfAnImageToItsTags)
{
    const std::vector<std::string> paths = ListCopies("images", kPhotos);
    const std::string templateFile = Home() + "/model-only.txt";
    // A comment line and two tag paths. The file path and the Model should appear in the export,
    // and other tags the image has should not.
    const std::string lines = "// the camera model only\n/File/Main/FilePath\n/Exif/Image/Model\n";
    WriteBytes(templateFile, std::vector<unsigned char>(lines.begin(), lines.end()));
    // Answers the page's request for a template file in place of a file dialog. It stays in scope
    // until the command, and with it the options dialog, has finished.
    const COptionsFileChoiceSink chooser([&](COptionsFileChoice choice, CString& path) {
        EXPECT_EQ(choice, COptionsFileChoice::LoadTemplate);
        path = templateFile.c_str();
        return true;
    });
    DriveNextDialog([&](wxDialog& shown) {
        auto* dialog = dynamic_cast<COptionsPropertyDlg*>(&shown);
        ASSERT_NE(dialog, nullptr);
        CCustomizeExportDlgPage* page = dialog->GetExportPage();
        auto* use = dynamic_cast<wxCheckBox*>(page->FindWindow(CCustomizeExportDlgPage::kIdUseTemplate));
        ASSERT_NE(use, nullptr);
        use->SetValue(true);
        wxWindow* load = page->FindWindow(CCustomizeExportDlgPage::kIdLoadTemplate);
        ASSERT_NE(load, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, CCustomizeExportDlgPage::kIdLoadTemplate);
        click.SetEventObject(load);
        load->GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(Press(*dialog, wxID_OK));
    });
    Command(ID_CREATE_TEMPLATE);
    ASSERT_TRUE(m_frame->ExportTemplate().use);

    m_frame->Options().oneFileExchange = 0;
    CFileListView* list = m_frame->FileList();
    // Reduces the selection to row 0, so that one file is exported and its name is known: the
    // image's path with .txt added.
    for (long row = 0; row < list->GetItemCount(); ++row)
        list->SetItemState(row, row == 0 ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    const std::string image = list->GetEntryAt(0)->GetPath().GetString();
    RunCommand(ID_EXPORT_CSV);
    const std::vector<unsigned char> bytes = ReadBytes(image + ".txt");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("\"/File/Main/FilePath\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"/Exif/Image/Model\""), std::string::npos) << text;
    // One tag from another group and one from the same group as Model are looked for, so an export
    // limited by group instead of by tag would be noticed.
    EXPECT_EQ(text.find("/Exif/Photo/"), std::string::npos) << text;
    EXPECT_EQ(text.find("/Exif/Image/Make"), std::string::npos) << text;
    CloseFrame();
}

namespace {

// Picks the item with the label from the desktop's menu and notes where it went.
SShellMenuHooks Choosing(const wxString& label, std::vector<wxPoint>& shownAt)
{
    // The label is copied into the hook, but shownAt is held by reference: the vector has to
    // outlive the hooks installed in the frame.
    SShellMenuHooks hooks;
    hooks.choose = [label, &shownAt](wxWindow*, wxMenu& menu, const wxPoint& position) {
        shownAt.push_back(position);
        const int id = menu.FindItem(label);
        // A label that is not in the menu is answered like a menu closed without a choice. The
        // position has been noted by then, so the test still sees that a menu came up.
        return id == wxNOT_FOUND ? wxID_NONE : id;
    };
    hooks.reportFailure = [](wxWindow*, const wxString& text) { ADD_FAILURE() << text; };
    return hooks;
}

void SendContextMenu(wxWindow* window, const wxPoint& screenPosition)
{
    // wxDefaultPosition as the position stands for a menu called from the keyboard, as with
    // Shift+F10; other values are screen coordinates of the mouse.
    wxContextMenuEvent event(wxEVT_CONTEXT_MENU, window->GetId(), screenPosition);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST_F(WorkCommandsTest, ARightClickOnARowLabelAndTheKeyboardInListAndTreeShowTheDesktopsMenu)
{
    const std::vector<std::string> paths = ListCopies("images", kPhotos);
    std::vector<wxPoint> shownAt;
    m_frame->SetShellMenuHooks(Choosing("Copy Path", shownAt));
    CFileListView* list = m_frame->FileList();
    // Lets the list finish its layout before rectangles of its rows are asked for.
    PumpFor(100);
    // A click beside the labels names nothing.
    wxRect last;
    ASSERT_TRUE(list->GetItemRect(list->GetItemCount() - 1, last, wxLIST_RECT_BOUNDS));
    // 40 pixels below the last row, where no label lies.
    SendContextMenu(list, list->ClientToScreen(wxPoint(10, last.GetBottom() + 40)));
    EXPECT_TRUE(shownAt.empty());
    wxRect label;
    ASSERT_TRUE(list->GetItemRect(1, label, wxLIST_RECT_LABEL));
    // A few pixels inside the label's corner, so that the point falls on the row and not on its
    // edge.
    SendContextMenu(list, list->ClientToScreen(label.GetPosition() + wxSize(4, 4)));
    ASSERT_EQ(shownAt.size(), 1u);
    EXPECT_EQ(ClipboardText().utf8_string(), std::string(list->GetEntryAt(1)->GetPath().GetString()));
    // Shift+F10: the first selected row, the menu below it.
    SendContextMenu(list, wxDefaultPosition);
    ASSERT_EQ(shownAt.size(), 2u);
    wxRect first;
    ASSERT_TRUE(list->GetItemRect(0, first, wxLIST_RECT_BOUNDS));
    // The hook receives the position in the list's own coordinates, so the row's rectangle is
    // compared without conversion.
    EXPECT_EQ(shownAt[1], first.GetBottomLeft());
    EXPECT_EQ(ClipboardText().utf8_string(), std::string(list->GetEntryAt(0)->GetPath().GetString()));
    // The tree's selected node: the folder read.
    SendContextMenu(m_frame->FolderView()->GetTreeCtrl(), wxDefaultPosition);
    ASSERT_EQ(shownAt.size(), 3u);
    EXPECT_EQ(ClipboardText().utf8_string(), Home() + "/photos");
    CloseFrame();
}

TEST_F(WorkCommandsTest, ADoubleClickOnARowOrThePreviewOpensTheFileWithItsDefaultApplication)
{
    const std::vector<std::string> paths = ListCopies("images", kPhotos);
    // Before the process first asks GIO for an application.
    CFakeDesktopApps::Install();
    const std::string record = Home() + "/launches.txt";
    CFakeDesktopApps::RecordInto(record);
    CFileListView* list = m_frame->FileList();
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    activated.SetEventObject(list);
    activated.m_itemIndex = 1;
    list->GetEventHandler()->ProcessEvent(activated);
    const std::string second = list->GetEntryAt(1)->GetPath().GetString();
    // A launch leaves two lines, the application's name and the file, so 2 lines are awaited here
    // and 4 after the second one. The launched program runs as its own process, and its record has
    // to be waited for.
    EXPECT_EQ(CFakeDesktopApps::WaitForRecord(record, 2), "viewer\n" + second + "\n");
    // The preview opens the first selected row.
    for (long row = 0; row < list->GetItemCount(); ++row)
        list->SetItemState(row, row == 2 ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(m_frame->PreviewView());
    m_frame->PreviewView()->GetEventHandler()->ProcessEvent(click);
    PumpFor(100);
    const std::string third = list->GetEntryAt(2)->GetPath().GetString();
    EXPECT_EQ(CFakeDesktopApps::WaitForRecord(record, 4), "viewer\n" + second + "\nviewer\n" + third + "\n");
    CloseFrame();
}

TEST_F(WorkCommandsTest, HelpOpensTheBookAtItsFirstPageAndAboutShowsTheAboutBox)
{
    // The book lies beside the executable, as the build puts it beside the program.
    const std::filesystem::path book =
        std::filesystem::path(wxStandardPaths::Get().GetExecutablePath().utf8_string()).parent_path() / "Vellumar.htb";
    // Overwrites, so that a book left behind by a run that broke off does not make the copying
    // fail.
    std::filesystem::copy_file(VELLUMAR_BUILD_DIR "/app/Vellumar.htb", book,
                               std::filesystem::copy_options::overwrite_existing);
    StartFrame();
    EXPECT_TRUE(IsEnabled(ID_HELP_CONTENTS));
    Command(ID_HELP_CONTENTS);
    PumpFor(200);
    wxHtmlHelpFrame* help = nullptr;
    // The test has no access to the help controller, so the frame is picked out of the
    // application's top-level windows by its type.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<wxHtmlHelpFrame*>(window))
            help = frame;
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().EndsWith("1.htm"));
    // The help frame is destroyed in the event loop and not in Close, hence the pumping before the
    // book is deleted.
    help->Close(true);
    PumpFor(100);
    std::filesystem::remove(book);

    bool shown = false;
    DriveNextDialog([&](wxDialog& dialog) {
        // The flag is set according to the dialog's type, and it stays false if no dialog opens at
        // all.
        shown = dynamic_cast<CAboutDlg*>(&dialog) != nullptr;
        EXPECT_EQ(dialog.GetParent(), m_frame);
        EXPECT_TRUE(Press(dialog, wxID_OK));
    });
    Command(ID_APP_ABOUT);
    EXPECT_TRUE(shown);
    CloseFrame();
}
