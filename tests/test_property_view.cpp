/*
 * Drives the property view inside a running main frame: a test puts files into a folder below
 * home, opens it, gives a row the focus and checks the tabs and grid rows that result. The
 * expected side is computed anew by CPropertyContents from the same image and the frame's current
 * settings, so a test may change options between two checks. Grid and toggle actions are made in
 * two steps, first changing the control and then sending its event by hand. The standard error is
 * captured from the fixture's construction until TearDown, which turns GTK's reports into
 * failures.
 */
#include "GuiFrameFixture.h"

#include "CodePage.h"
#include "FileListView.h"
#include "FixtureFiles.h"
#include "FolderChoice.h"
#include "ImagePreviewDockView.h"
#include "ImiImage.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "PropertyContents.h"
#include "PropertyDockView.h"
#include "TagIds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/tglbtn.h>

namespace {

// Catches the standard error while it lives: GTK's warnings and criticals
// reach it through GLib's structured log, which no log handler intercepts.
class CStandardErrorWatch
{
public:
    CStandardErrorWatch() : m_file(std::tmpfile())
    {
        // Text still buffered belongs to the old target, so it has to leave before the descriptor
        // is redirected.
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        // Without a temporary file nothing is redirected, and Finish returns an empty list.
        if (m_file)
            dup2(fileno(m_file), STDERR_FILENO);
    }
    // Puts the standard error back if nobody called Finish; after an earlier call m_file is null
    // and this does nothing.
    ~CStandardErrorWatch() { Finish(); }
    // A copy would close the same file and the same saved descriptor a second time.
    CStandardErrorWatch(const CStandardErrorWatch&) = delete;
    CStandardErrorWatch& operator=(const CStandardErrorWatch&) = delete;

    // Puts the standard error back and passes the output on; GTK's warning and critical lines.
    std::vector<std::string> Finish()
    {
        std::vector<std::string> reports;
        // Null means that there was no temporary file or that Finish has already run, so a second
        // call changes nothing.
        if (!m_file)
            return reports;
        // Flushed while the descriptor still leads to the temporary file, so that the last
        // messages are read below too.
        std::fflush(stderr);
        // Must come before the reading loop, which prints to stderr and would otherwise append to
        // the file it is reading.
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        // The redirected descriptor shares its file position with m_file, which therefore stands
        // behind the last message written.
        std::rewind(m_file);
        char line[4096];
        while (std::fgets(line, sizeof line, m_file))
        {
            std::fputs(line, stderr);
            // The match is on the log domain and level: a GLib-GObject-CRITICAL line is passed on
            // but not reported. A line over 4095 characters arrives in pieces, each tested by
            // itself.
            if (std::strstr(line, "Gtk-WARNING") || std::strstr(line, "Gtk-CRITICAL"))
                reports.emplace_back(line);
        }
        std::fclose(m_file);
        m_file = nullptr;
        return reports;
    }

private:
    // Null if the temporary file could not be made, and again once Finish has run.
    std::FILE* m_file;
    int m_saved = -1;
};

// One row of the grid as the user sees it.
struct CShownRow
{
    std::string name;
    std::string value;
    // The number the view attached to the row: a tag id, or a group key for a category.
    u32 itemData = 0;
    bool isCategory = false;
    bool collapsed = false;
};

std::string Utf8(const wxString& text)
{
    // The buffer from utf8_str is a temporary, so its text is copied before the statement ends.
    // The copy stops at the first NUL character.
    return std::string(text.utf8_str().data());
}

// A text without the line breaks that wrapping it in its window adds.
std::string Unwrapped(std::string text)
{
    // Works because a wrap puts one line break where a space was. Comparisons pass both sides
    // through here, so breaks that belong to the description itself do not count either.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

class PropertyViewTest : public MainFrameTest
{
protected:
    void TearDown() override
    {
        // Called here and not left to the watch's destructor, which drops the returned lines; here
        // they still count against the running test.
        for (const std::string& report : m_standardError.Finish())
            ADD_FAILURE() << report;
    }

    // Copies fixture images into a folder below home; its path.
    std::string CopyImages(const std::string& folder, const std::vector<std::string>& names)
    {
        const std::string target = Home() + "/" + folder;
        std::filesystem::create_directories(target);
        for (const std::string& name : names)
            WriteBytes(target + "/" + name, ReadBytes(FixturePath("images", name)));
        return target;
    }

    // Starts the frame when needed and chooses folder in the tree.
    void ChooseFolder(const std::string& folder)
    {
        // A test that already runs a frame keeps it, so a folder can also be chosen a second time.
        if (!m_frame)
            StartFrame();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(ChooseFolderInTree(m_frame, folder));
    }

    // Gives a row the focus, as a click does, even when it has it already.
    void Focus(long row)
    {
        CFileListView* list = m_frame->FileList();
        // Clearing comes first because setting a state the row already has is no change and would
        // send no focus event. Focus(0) twice in a row thus makes the view load the file twice.
        list->SetItemState(row, 0, wxLIST_STATE_FOCUSED);
        list->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    }

    // Finds the row by file name, so tests do not depend on the list's sort order. A missing name
    // fails the test but still returns row 0, which lets the caller continue.
    long RowOf(const std::string& name)
    {
        CFileListView* list = m_frame->FileList();
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (list->GetEntryAt(row)->child.GetItemName(0) == name.c_str())
                return row;
        ADD_FAILURE() << name << " is not listed";
        return 0;
    }

    CPropertyDockView* View() { return m_frame->PropertyView(); }
    wxPropertyGrid* Grid() { return View()->GetPropertyList(); }

    // The tab the user clicks.
    void ChooseTab(int index) { View()->GetTabCtrl()->SetSelection(static_cast<size_t>(index)); }

    // Reads the whole grid from top to bottom, including the rows below a collapsed category, so
    // collapsing one does not change the number of rows.
    std::vector<CShownRow> ShownRows()
    {
        std::vector<CShownRow> rows;
        for (wxPropertyGridIterator it = Grid()->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
        {
            const wxPGProperty* property = *it;
            CShownRow row;
            row.name = Utf8(property->GetLabel());
            row.isCategory = property->IsCategory();
            row.value = row.isCategory ? std::string() : Utf8(property->GetValueAsString());
            // The client data is the number itself stored in a pointer, not an address, so it goes
            // through uintptr_t before being cut to 32 bits.
            row.itemData = static_cast<u32>(reinterpret_cast<uintptr_t>(property->GetClientData()));
            // Only categories are asked; a tag row reports false.
            row.collapsed = row.isCategory && !property->IsExpanded();
            rows.push_back(row);
        }
        return rows;
    }

    // Null if no row carries this number. The grid owns the row, so look it up again after
    // anything that refills the grid.
    wxPGProperty* RowWithData(u32 itemData)
    {
        for (wxPropertyGridIterator it = Grid()->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
            if (reinterpret_cast<uintptr_t>((*it)->GetClientData()) == itemData)
                return *it;
        return nullptr;
    }

    // Sends the grid's notification for a user's action on a row.
    void Notify(wxEventType type, wxPGProperty* row)
    {
        // Needed because Collapse, Expand and SelectProperty send no event when called from code.
        // ProcessEvent runs the handlers before it returns, so a test can check the outcome on the
        // next line.
        wxPropertyGridEvent event(type, Grid()->GetId());
        event.SetPropertyGrid(Grid());
        event.SetProperty(row);
        event.SetEventObject(Grid());
        Grid()->GetEventHandler()->ProcessEvent(event);
    }

    // What the contents say for the current image, with the frame's settings.
    CPropertyContents Contents()
    {
        return CPropertyContents(m_frame->Library(), m_frame->Options(), m_frame->Columns(),
                                 m_frame->CategoryStates());
    }

    CImiPtr<CImiMetadata> CurrentMetadata()
    {
        CImiPtr<CImiMetadata> metadata;
        // With no current image the pointer stays null.
        if (m_frame->CurrentImage())
            m_frame->CurrentImage()->GetMetadata(&metadata);
        return metadata;
    }

    // The tabs and the selected tab's rows are those the contents give.
    void ExpectViewShowsContents()
    {
        CImiPtr<CImiMetadata> metadata = CurrentMetadata();
        // Without a current image the view must have no tabs at all, so the contents are not
        // asked.
        const std::vector<CPropertyTab> tabs =
            m_frame->CurrentImage() ? Contents().Tabs(metadata.Get()) : std::vector<CPropertyTab>();
        // Stops here on a mismatch, since the loop below uses the expected index on the real
        // notebook.
        ASSERT_EQ(View()->GetTabCount(), static_cast<int>(tabs.size()));
        for (size_t i = 0; i < tabs.size(); ++i)
            EXPECT_EQ(Utf8(View()->GetTabCtrl()->GetPageText(i)), tabs[i].title.GetString());
        u32 group = 0;
        // With no tab selected there is no group to compare, and the grid has to be empty.
        if (!View()->GetSelectedTabData(group))
        {
            EXPECT_TRUE(ShownRows().empty());
            return;
        }
        const std::vector<CPropertyRow> expected = Contents().Rows(metadata.Get(), group);
        const std::vector<CShownRow> shown = ShownRows();
        // Equal sizes are required before the loop indexes both lists with one counter.
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < shown.size(); ++i)
        {
            SCOPED_TRACE(shown[i].name);
            EXPECT_EQ(shown[i].isCategory, expected[i].isCategory);
            EXPECT_EQ(shown[i].itemData, expected[i].itemData);
            // Metadata may hold bytes that are not valid UTF-8, while the grid's text comes back
            // from a wxString as valid UTF-8. The expected text gets the same repair before the
            // comparison.
            EXPECT_EQ(shown[i].name, ToValidUtf8(expected[i].name.GetString()));
            EXPECT_EQ(shown[i].value, ToValidUtf8(expected[i].value.GetString()));
            EXPECT_EQ(shown[i].collapsed, expected[i].collapsed);
        }
    }

    u32 SelectedGroup()
    {
        u32 group = 0xFFFFFFFF;
        View()->GetSelectedTabData(group);
        return group;
    }

    // A member, so it is already watching when the test body starts the frame.
    CStandardErrorWatch m_standardError;
};

} // namespace

TEST_F(PropertyViewTest, EveryFileFocusedShowsItsGroupsAsTabsAndItsTagsAsRows)
{
    const std::string photos = CopyImages("photos", FixtureNames("images"));
    ChooseFolder(photos);
    CFileListView* list = m_frame->FileList();
    // Guards against a nearly empty list, with which the loop would prove little.
    ASSERT_GT(list->GetItemCount(), 20);
    for (long row = 0; row < list->GetItemCount(); ++row)
    {
        SCOPED_TRACE(list->GetEntryAt(row)->GetPath().GetString());
        Focus(row);
        ASSERT_TRUE(m_frame->CurrentImage());
        ASSERT_GE(View()->GetTabCount(), 1);
        EXPECT_EQ(View()->GetTabCtrl()->GetPageText(0), "File");
        ExpectViewShowsContents();
        // Every tab the user picks shows its rows.
        for (int tab = View()->GetTabCount() - 1; tab >= 0; --tab)
        {
            // Four tabs are visited as 3, 2, 1, 0. Starting at the far end makes the first pick a
            // real change of tab, and ending on 0 leaves File as the last choice for the next
            // file.
            ChooseTab(tab);
            ExpectViewShowsContents();
        }
    }
    CloseFrame();
}

TEST_F(PropertyViewTest, TheTabTheUserChoosesOpensForTheNextFileThatHasIt)
{
    const std::string photos = CopyImages("photos", {"iptc-psAPP13-wIPTCmid.jpg", "exiv2-nikon-d70.jpg"});
    ChooseFolder(photos);
    const long all = RowOf("iptc-psAPP13-wIPTCmid.jpg");
    const long exifOnly = RowOf("exiv2-nikon-d70.jpg");
    Focus(all);
    // Fixes the layout that index 3 below relies on.
    ASSERT_EQ(View()->GetTabCount(), 4);
    EXPECT_EQ(SelectedGroup(), IMI_GROUP_FILE);
    ChooseTab(3);
    EXPECT_EQ(SelectedGroup(), IMI_GROUP_XMP);
    // The setting stores the group, not the tab's index: index 3 would mean nothing for the next
    // file, which has two tabs.
    EXPECT_EQ(m_frame->Options().lastGroupTab, IMI_GROUP_XMP);
    ExpectViewShowsContents();
    ASSERT_FALSE(ShownRows().empty());
    // A group key holds the subgroup in its low byte and the group above it: 0x0409 shifted right
    // by 8 gives 4. The first row must therefore be a category, as a tag id has 16 more bits and
    // would give a far larger number.
    EXPECT_EQ(ShownRows().front().itemData >> 8, IMI_GROUP_XMP);

    // A file without Xmp opens on its first tab, and the choice stays.
    Focus(exifOnly);
    EXPECT_EQ(View()->GetTabCount(), 2);
    EXPECT_EQ(SelectedGroup(), IMI_GROUP_FILE);
    EXPECT_EQ(m_frame->Options().lastGroupTab, IMI_GROUP_XMP);
    Focus(all);
    EXPECT_EQ(SelectedGroup(), IMI_GROUP_XMP);
    ExpectViewShowsContents();

    // The choice is saved with the settings.
    CloseFrame();
    StartFrame();
    EXPECT_EQ(m_frame->Options().lastGroupTab, IMI_GROUP_XMP);
    CloseFrame();
}

TEST_F(PropertyViewTest, ACollapsedCategoryStaysCollapsedForLaterFilesAndAfterARestart)
{
    const std::string photos = CopyImages("photos", {"exiv2-canon-eos-300d.jpg", "exiv2-nikon-d70.jpg"});
    ChooseFolder(photos);
    // The key of one Exif subgroup, which both files contain; it identifies the category across
    // files and restarts.
    const u32 photo = MakeGroupKey(IMI_GROUP_EXIF, 2);
    Focus(RowOf("exiv2-canon-eos-300d.jpg"));
    ChooseTab(1);
    wxPGProperty* category = RowWithData(photo);
    ASSERT_NE(category, nullptr);
    EXPECT_TRUE(category->IsExpanded());
    // As the grid does on a click on the category's button.
    Grid()->Collapse(category);
    Notify(wxEVT_PG_ITEM_COLLAPSED, category);
    // The list is compared as a whole: one entry, with 1 for collapsed, and none for categories
    // nobody touched.
    EXPECT_EQ(m_frame->CategoryStates(), (std::vector<CCategoryState>{{photo, 1}}));

    Focus(RowOf("exiv2-nikon-d70.jpg"));
    EXPECT_EQ(SelectedGroup(), IMI_GROUP_EXIF);
    ASSERT_NE(RowWithData(photo), nullptr);
    EXPECT_FALSE(RowWithData(photo)->IsExpanded());
    // A neighbouring category is still open, so the state applies to its own key and not to the
    // whole grid.
    EXPECT_TRUE(RowWithData(MakeGroupKey(IMI_GROUP_EXIF, 1))->IsExpanded());
    ExpectViewShowsContents();
    CloseFrame();

    StartFrame();
    EXPECT_EQ(m_frame->CategoryStates(), (std::vector<CCategoryState>{{photo, 1}}));
    // No folder is chosen after the restart; the frame has to fill the list by itself for the rows
    // below to exist.
    ASSERT_GT(m_frame->FileList()->GetItemCount(), 0);
    Focus(RowOf("exiv2-canon-eos-300d.jpg"));
    ASSERT_NE(RowWithData(photo), nullptr);
    EXPECT_FALSE(RowWithData(photo)->IsExpanded());
    Grid()->Expand(RowWithData(photo));
    Notify(wxEVT_PG_ITEM_EXPANDED, RowWithData(photo));
    // Expanding keeps the entry and sets it to 0 instead of removing it.
    EXPECT_EQ(m_frame->CategoryStates(), (std::vector<CCategoryState>{{photo, 0}}));
    CloseFrame();
}

TEST_F(PropertyViewTest, TheSelectedRowShowsItsTagNameAndDescription)
{
    const std::string photos = CopyImages("photos", {"iptc-psAPP13-wIPTCmid.jpg"});
    ChooseFolder(photos);
    Focus(0);
    ChooseTab(1);
    const u32 resolution = m_frame->Library().TagIdFromPath("/Exif/Image/XResolution");
    CString description;
    m_frame->Library().TagDescription(description, resolution);
    // Two empty descriptions would also be equal and prove nothing.
    ASSERT_FALSE(description.IsEmpty());
    ASSERT_NE(RowWithData(resolution), nullptr);
    // The event alone is enough here: the title and description follow the row it carries, not the
    // grid's selection.
    Notify(wxEVT_PG_SELECTED, RowWithData(resolution));
    EXPECT_EQ(View()->GetTagTitle(), "XResolution");
    EXPECT_EQ(Unwrapped(Utf8(View()->GetTagDescription())), Unwrapped(description.GetString()));

    // A category shows its subgroup's name and description.
    CString photoDescription;
    m_frame->Library().TagDescription(photoDescription, MakeGroupKey(IMI_GROUP_EXIF, 2));
    Notify(wxEVT_PG_SELECTED, RowWithData(MakeGroupKey(IMI_GROUP_EXIF, 2)));
    EXPECT_EQ(View()->GetTagTitle(), "Photo");
    EXPECT_EQ(Unwrapped(Utf8(View()->GetTagDescription())), Unwrapped(photoDescription.GetString()));

    // An XMP property the catalogue lacks: its row is named by the property,
    // the title line by the library's name of its id.
    ChooseTab(3);
    // Packs group 4, subgroup 9 and tag 0xFFFF into 0x0409FFFF, the number shown in the title
    // below.
    const u32 unknown = MakeTagId(IMI_GROUP_XMP, 9, 0xFFFF);
    wxPGProperty* row = RowWithData(unknown);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->GetLabel(), "XMP_UNKOWN_TAG");
    EXPECT_FALSE(row->GetLabel().empty());
    Notify(wxEVT_PG_SELECTED, row);
    EXPECT_EQ(View()->GetTagTitle(), "Unknown tag [0409ffff]");

    // Another file clears the lines.
    Focus(0);
    // Focusing the same row again counts as another file, because Focus clears the state before
    // setting it.
    EXPECT_EQ(View()->GetTagTitle(), "");
    EXPECT_EQ(View()->GetTagDescription(), "");
    CloseFrame();
}

TEST_F(PropertyViewTest, TheToggleShowsOneCustomTabWithTheColumnsTags)
{
    const std::string photos = CopyImages("photos", {"exiv2-canon-eos-300d.jpg"});
    ChooseFolder(photos);
    Focus(0);
    // Leaves the first tab, so that the last choice is a group before the toggle replaces it.
    ChooseTab(1);
    wxBitmapToggleButton* toggle = View()->GetToggleButton();
    ASSERT_TRUE(toggle->IsEnabled());
    const auto click = [&] {
        // A real click changes the button before its event goes out, so the value is flipped first
        // and the event then carries the new one.
        toggle->SetValue(!toggle->GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, toggle->GetId());
        event.SetEventObject(toggle);
        event.SetInt(toggle->GetValue());
        toggle->ProcessWindowEvent(event);
    };
    click();
    EXPECT_EQ(m_frame->Options().selectedTagsOnly, 1u);
    ASSERT_EQ(View()->GetTabCount(), 1);
    EXPECT_EQ(View()->GetTabCtrl()->GetPageText(0), "Custom");
    EXPECT_EQ(SelectedGroup(), kCustomTabGroup);
    EXPECT_EQ(m_frame->Options().lastGroupTab, kCustomTabGroup);
    ExpectViewShowsContents();
    // One row per default column the file has, none a category.
    const std::vector<CShownRow> rows = ShownRows();
    EXPECT_EQ(rows.size(), m_frame->Columns().size());
    // Bounded by both sizes because a failed EXPECT above does not stop the test.
    for (size_t i = 0; i < rows.size() && i < m_frame->Columns().size(); ++i)
    {
        EXPECT_FALSE(rows[i].isCategory);
        // Rows must also come in the order of the columns.
        EXPECT_EQ(rows[i].itemData, m_frame->Columns()[i].tagId);
    }

    // Off again: the groups, on the first tab, since "Custom" was the last choice.
    click();
    EXPECT_EQ(m_frame->Options().selectedTagsOnly, 0u);
    EXPECT_GT(View()->GetTabCount(), 1);
    EXPECT_EQ(SelectedGroup(), IMI_GROUP_FILE);
    ExpectViewShowsContents();
    CloseFrame();
}

TEST_F(PropertyViewTest, SystemAndUnknownTagsShowOnlyWithTheirSwitch)
{
    const std::string photos = CopyImages("photos", {"KonicaMinoltaDYNAX5D.exv"});
    ChooseFolder(photos);
    // Set directly in the options, so that the next focus opens the Exif tab without a click.
    m_frame->Options().lastGroupTab = IMI_GROUP_EXIF;
    Focus(0);
    ASSERT_EQ(SelectedGroup(), IMI_GROUP_EXIF);
    ExpectViewShowsContents();
    const size_t hiddenCount = ShownRows().size();
    m_frame->Options().showSystemTags = 1;
    // Changing the option does not touch the grid; focusing the file again fills it under the new
    // setting.
    Focus(0);
    ExpectViewShowsContents();
    // The file is the same, so the additional rows can come only from the switch.
    EXPECT_GT(ShownRows().size(), hiddenCount);
    CloseFrame();
}

TEST_F(PropertyViewTest, AFileThatCannotBeOpenedShowsNoTabsAndNoPreview)
{
    const std::string photos = CopyImages("photos", {"exiv2-canon-eos-300d.jpg", "exiv2-nikon-d70.jpg"});
    ChooseFolder(photos);
    // Gives the view tabs and a picture first, so that their absence later shows they were
    // cleared.
    Focus(RowOf("exiv2-nikon-d70.jpg"));
    ASSERT_GT(View()->GetTabCount(), 0);
    ASSERT_TRUE(m_frame->PreviewView()->HasPicture());
    const long gone = RowOf("exiv2-canon-eos-300d.jpg");
    // Removed after listing: the row is still there and can take the focus, but opening its file
    // fails.
    std::filesystem::remove(photos + "/exiv2-canon-eos-300d.jpg");
    Focus(gone);
    EXPECT_FALSE(m_frame->CurrentImage());
    EXPECT_EQ(View()->GetTabCount(), 0);
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_FALSE(m_frame->PreviewView()->HasPicture());
    // A tab change with no current image only empties the rows.
    View()->AddTab("Exif", IMI_GROUP_EXIF, false);
    ChooseTab(0);
    EXPECT_TRUE(ShownRows().empty());
    CloseFrame();
}

TEST_F(PropertyViewTest, EveryHostileFileFocusedLeavesTheViewConsistent)
{
    // Listed while sound, then replaced by the hostile bytes, so that every
    // one of them reaches the focus whether or not listing would take it.
    const std::vector<std::string> names = FixtureNames("bad");
    const std::string bad = Home() + "/bad";
    std::filesystem::create_directories(bad);
    const std::vector<unsigned char> sound = ReadBytes(FixturePath("images", "exiv2-nikon-d70.jpg"));
    for (const std::string& name : names)
        WriteBytes(bad + "/" + name, sound);
    ChooseFolder(bad);
    CFileListView* list = m_frame->FileList();
    // Each name must have its row, or some of the replaced files would never be focused.
    ASSERT_EQ(static_cast<size_t>(list->GetItemCount()), names.size());
    for (const std::string& name : names)
        WriteBytes(bad + "/" + name, ReadBytes(FixturePath("bad", name)));
    // Lets more of each file's tags reach the grid.
    m_frame->Options().showSystemTags = 1;
    for (long row = 0; row < list->GetItemCount(); ++row)
    {
        SCOPED_TRACE(list->GetEntryAt(row)->GetPath().GetString());
        Focus(row);
        // Holds whether or not the file opens: with no current image it expects no tabs and no
        // rows.
        ExpectViewShowsContents();
        for (int tab = 0; tab < View()->GetTabCount(); ++tab)
        {
            ChooseTab(tab);
            ExpectViewShowsContents();
        }
        // Checked in one direction only, since a file that opens may still have no picture.
        if (!m_frame->CurrentImage())
        {
            EXPECT_FALSE(m_frame->PreviewView()->HasPicture());
        }
    }
    CloseFrame();
}

TEST_F(PropertyViewTest, APictureOfTheWindowShowsAFileWithItsProperties)
{
    const std::string photos = CopyImages("photos", FixtureNames("images"));
    ChooseFolder(photos);
    const long canon = RowOf("exiv2-canon-eos-300d.jpg");
    // Selection and focus are separate states of a row. The view follows the focus; the selection
    // is moved so that the screenshot highlights the same file.
    m_frame->FileList()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    m_frame->FileList()->SetItemState(canon, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_frame->SetSize(wxRect(20, 20, 1200, 900));
    Focus(canon);
    // The user's click comes once the window has drawn the new tabs.
    PumpFor(100);
    ChooseTab(1);
    wxPGProperty* row = RowWithData(m_frame->Library().TagIdFromPath("/Exif/Image/Model"));
    ASSERT_NE(row, nullptr);
    // Highlights the row in the grid but sends no event, so the notification that follows is
    // needed to fill the title and description.
    Grid()->SelectProperty(row);
    Notify(wxEVT_PG_SELECTED, row);
    ExpectViewShowsContents();
    EXPECT_TRUE(m_frame->PreviewView()->HasPicture());
    SaveScreenshot("main-window-properties.png");
    CloseFrame();
}
