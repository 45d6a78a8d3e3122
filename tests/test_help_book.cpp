/*
 * Checks the help book made by the build, then the CHelpBook class that shows it. The first tests
 * read members straight out of the archive through wxWidgets' virtual file system and search their
 * raw HTML. The later ones call ShowHelp with a topic number and look at the prompts it sends and
 * the window it opens. The book must be built before these tests run.
 */
#include "GuiTestSupport.h"
#include "HelpBook.h"

#include <gtest/gtest.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

const wxString kBuiltBook = VELLUMAR_BUILD_DIR "/app/Vellumar.htb";

class HelpBookTest : public ::testing::Test
{
protected:
    // The handler list belongs to the whole process, so the check avoids a second registration.
    // wxFileSystem takes ownership of the handler, which is why nothing here deletes it.
    static void SetUpTestSuite()
    {
        if (!wxFileSystem::HasHandlerForPath("file:/x.htb#zip:a"))
            wxFileSystem::AddHandler(new wxArchiveFSHandler());
    }

    // One member of the book, or empty when it is not there.
    static std::string ReadFromBook(const wxString& name)
    {
        // OpenFile hands the caller a new object, or null when the member is missing. An empty
        // member also reads as an empty string, so callers treat both as absent.
        wxFileSystem files;
        std::unique_ptr<wxFSFile> file(files.OpenFile("file:" + kBuiltBook + "#zip:" + name));
        if (!file)
            return {};
        wxStringOutputStream text;
        file->GetStream()->Read(text);
        return text.GetString().utf8_string();
    }
};

} // namespace

TEST_F(HelpBookTest, TheBuiltBookHoldsEveryPageItsContentsAndProjectName)
{
    const std::string contents = ReadFromBook("Vellumar.hhc");
    ASSERT_FALSE(contents.empty()) << "no contents file in " << kBuiltBook;
    ASSERT_FALSE(ReadFromBook("Vellumar.hhk").empty());
    const std::string project = ReadFromBook("Vellumar.hhp");
    EXPECT_NE(project.find("Default topic=1.htm"), std::string::npos);

    std::vector<std::string> pages;
    // The backslash before the last quote keeps a bracket and a quote from meeting there, which
    // would end the raw string early. Group 1 is the page's file name.
    const std::regex local(R"(name="Local" value="([^"]+)\")");
    for (auto it = std::sregex_iterator(contents.begin(), contents.end(), local); it != std::sregex_iterator(); ++it)
        pages.push_back((*it)[1]);
    // An assertion, because front() needs an element and an empty list would let both loops pass
    // without checking anything.
    ASSERT_GE(pages.size(), 16u);
    EXPECT_EQ(pages.front(), "1.htm");
    for (const std::string& page : pages)
    {
        SCOPED_TRACE(page);
        const std::string text = ReadFromBook(page);
        EXPECT_NE(text.find("<title>"), std::string::npos);
        // The line breaks on both sides force a whole-line match; without them "1.htm" would be
        // found inside "11.htm".
        EXPECT_NE(project.find("\n" + page + "\n"), std::string::npos) << "not in the project's file list";
    }
    // Every link between the pages leads to a page of the book.
    const std::regex link(R"(href="([^"]+)\")");
    for (const std::string& page : pages)
    {
        const std::string text = ReadFromBook(page);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it)
            EXPECT_FALSE(ReadFromBook((*it)[1].str()).empty()) << page << " links to " << (*it)[1];
    }
}

// The options' pages promised a reorder the export page lacks and a Cancel that undid a saved template.
TEST_F(HelpBookTest, TheOptionsPagesSayWhatTheOptionsDo)
{
    const std::string exportPage = ReadFromBook("13.htm");
    // Must stop here when the page is missing, since an empty text would satisfy the check that a
    // phrase is absent.
    ASSERT_FALSE(exportPage.empty());
    EXPECT_EQ(exportPage.find("order them"), std::string::npos);
    EXPECT_NE(exportPage.find("no way to move a tag"), std::string::npos);
    EXPECT_NE(exportPage.find("closed with Cancel"), std::string::npos);
    const std::string optionsPage = ReadFromBook("10.htm");
    ASSERT_FALSE(optionsPage.empty());
    EXPECT_EQ(optionsPage.find("Cancel changes nothing"), std::string::npos);
    // The search runs on the page's source, so the apostrophe has to be written as the entity used
    // there.
    EXPECT_NE(optionsPage.find("stays the program&apos;s export template"), std::string::npos);
}

// The prompt carries the file name without its folder, comes once, and no help controller is left
// behind.
TEST_F(HelpBookTest, AMissingBookSaysSoByTheBooksOwnName)
{
    std::vector<wxString> prompts;
    CHelpBook book("/nonexistent/folder/Vellumar.htb", [&](wxWindow*, const wxString& text) { prompts.push_back(text); });
    EXPECT_FALSE(book.ShowHelp(nullptr, 1));
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], "Vellumar.htb not found");
    EXPECT_EQ(book.GetController(), nullptr);
}

TEST_F(HelpBookTest, TopicOneOpensTheFirstPage)
{
    std::vector<wxString> prompts;
    CHelpBook book(kBuiltBook, [&](wxWindow*, const wxString& text) { prompts.push_back(text); });
    ASSERT_TRUE(book.ShowHelp(nullptr, 1));
    EXPECT_TRUE(prompts.empty());
    ASSERT_NE(book.GetController(), nullptr);
    wxHtmlHelpFrame* frame = book.GetController()->GetFrame();
    ASSERT_NE(frame, nullptr);
    // Lets pending window events run before the page is examined.
    PumpFor(200);
    wxHtmlWindow* page = frame->GetHelpWindow()->GetHtmlWindow();
    EXPECT_TRUE(page->GetOpenedPage().EndsWith("1.htm"));
    // Read as HTML, not shown as text: the page's own title is known.
    EXPECT_EQ(page->GetOpenedPageTitle(), "Welcome to Vellumar Pro");
    // The page pointer from the first call is read again, so the second topic must open in the
    // same window.
    EXPECT_TRUE(book.ShowHelp(nullptr, 14));
    EXPECT_TRUE(page->GetOpenedPage().EndsWith("14.htm"));
    EXPECT_EQ(page->GetOpenedPageTitle(), "The file menu");
    // A forced close can't be vetoed, and wxWidgets destroys the frame later from the event loop,
    // so events are pumped before the book goes out of scope.
    frame->Close(true);
    PumpFor(100);
}
