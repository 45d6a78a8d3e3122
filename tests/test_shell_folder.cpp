/*
 * Checks the shell namespace built over the file system: item lists as values, the roots, parsing
 * of paths, and folders that bind, enumerate, name and compare their children. A path is parsed
 * into a list whose first item is a root and whose others are plain names; the desktop folder
 * binds such a list to a folder, which then works with lists relative to itself. The namespace
 * tests share a fixture that points HOME and XDG_CONFIG_HOME into a temporary folder, so Home() is
 * the expected first item for what lies in it.
 */
#include "ItemIDList.h"
#include "ShellFolder.h"

#include "ScopedEnv.h"
#include "TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CItemIDList List(std::vector<CString> items)
{
    return CItemIDList(std::move(items));
}

// Drains the enumerator until Next returns something other than S_OK. The names are sorted so that
// the tests don't depend on directory order, and each enumerated list must hold one item, as it is
// relative to the folder.
std::vector<CString> Enumerate(const CShellFolder& folder, u32 flags)
{
    std::unique_ptr<CEnumIDList> items;
    EXPECT_EQ(folder.EnumObjects(flags, items), S_OK);
    std::vector<CString> names;
    CItemIDList item;
    while (items && items->Next(item) == S_OK)
    {
        EXPECT_EQ(item.GetCount(), 1);
        names.push_back(item.GetItemName(0));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A home folder of its own, so the roots of the namespace are known.
class ShellNamespaceTest : public ::testing::Test
{
protected:
    // m_folder is declared before the two variables, so its paths exist when they are set.
    // XDG_CONFIG_HOME is set as well because the user-dirs.dirs file that names the desktop is
    // looked for there.
    ShellNamespaceTest() : m_home("HOME", m_folder.PathOf("home")), m_config("XDG_CONFIG_HOME", m_folder.PathOf("home/.config"))
    {
        std::filesystem::create_directories(m_folder.PathOf("home/Desktop"));
        std::filesystem::create_directories(m_folder.PathOf("home/Pictures/2010"));
        m_folder.Write("home/Pictures/a.jpg", "x");
    }

    CString Home() const { return m_folder.PathOf("home").c_str(); }

    CTempFolder m_folder;
    ScopedEnv m_home;
    ScopedEnv m_config;
};

} // namespace

TEST(CItemIDList, ItemOperations)
{
    const CItemIDList empty;
    const CItemIDList root = CItemIDList::Root();
    const CItemIDList three = List({"/", "a", "b"});
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(root.IsEmpty());
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(root.GetCount(), 0);
    // Both have a count of 0, yet they differ: the empty list names nothing, while the root names
    // the top of the namespace.
    EXPECT_NE(empty, root);

    // An index outside 0 to 2 gives an empty list, not an error.
    EXPECT_TRUE(three.GetItem(-1).IsEmpty());
    EXPECT_TRUE(three.GetItem(3).IsEmpty());
    EXPECT_EQ(three.GetItem(1), CItemIDList::OfItem("a"));
    EXPECT_TRUE(three.GetFirstItems(0).IsEmpty());
    EXPECT_EQ(three.GetFirstItems(2), List({"/", "a"}));
    // The count is cut to what the list holds, so even the largest unsigned value returns all
    // three items.
    EXPECT_EQ(three.GetFirstItems(0xFFFFFFFFu), three);
    EXPECT_EQ(three.GetFirstItems(7), three);
    EXPECT_TRUE(empty.GetFirstItems(1).IsEmpty());
    EXPECT_EQ(three.GetLastItem(), CItemIDList::OfItem("b"));
    // A list of one item has no last item apart from its first, so the result is empty.
    EXPECT_TRUE(CItemIDList::OfItem("a").GetLastItem().IsEmpty());

    // The empty list and the root are both neutral in a sum; neither adds an item.
    EXPECT_EQ(empty + three, three);
    EXPECT_EQ(three + root, three);
    CItemIDList grown = List({"/"});
    grown += List({"a", "b"});
    EXPECT_EQ(grown, three);
    CItemIDList freed = three;
    freed.Free();
    EXPECT_TRUE(freed.IsEmpty());
}

TEST_F(ShellNamespaceTest, TheRootHoldsHomeDesktopAndTheFileSystem)
{
    const std::vector<ShellRootEntry> roots = EnumerateShellRoots();
    // The first three are fixed and indexed below; more roots may follow them, hence the lower
    // bound.
    ASSERT_GE(roots.size(), 3u);
    EXPECT_EQ(roots[0].kind, ShellRootKind::Home);
    EXPECT_EQ(roots[0].path, Home());
    EXPECT_EQ(roots[0].displayName, "Home");
    EXPECT_EQ(roots[1].kind, ShellRootKind::Desktop);
    EXPECT_EQ(roots[1].path, Home() + "/Desktop");
    EXPECT_EQ(roots[2].kind, ShellRootKind::FileSystem);
    EXPECT_EQ(roots[2].path, "/");
    EXPECT_EQ(roots[2].displayName, "File System");

    const ShellFolderPtr desktop = CShellFolder::GetDesktop();
    CString name;
    // The normal name of a root is its label, while SHGDN_FORPARSING gives the path that can be
    // parsed again.
    EXPECT_EQ(desktop->GetDisplayNameOf(CItemIDList::OfItem(Home()), SHGDN_NORMAL, name), S_OK);
    EXPECT_EQ(name, "Home");
    EXPECT_EQ(desktop->GetDisplayNameOf(CItemIDList::OfItem("/"), SHGDN_NORMAL, name), S_OK);
    EXPECT_EQ(name, "File System");
    EXPECT_EQ(desktop->GetDisplayNameOf(CItemIDList::OfItem(Home()), SHGDN_FORPARSING, name), S_OK);
    EXPECT_EQ(name, Home());
}

TEST_F(ShellNamespaceTest, ADesktopThatIsHomeIsNotListedTwice)
{
    // With its trailing slash removed this is the home folder itself, so the Desktop entry drops
    // out and the file system moves up to index 1.
    m_folder.Write("home/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/\"\n");
    const std::vector<ShellRootEntry> roots = EnumerateShellRoots();
    EXPECT_EQ(roots[1].kind, ShellRootKind::FileSystem);
}

TEST_F(ShellNamespaceTest, UserDirsNameTheDesktop)
{
    std::filesystem::create_directories(m_folder.PathOf("home/Schreibtisch"));
    m_folder.Write("home/.config/user-dirs.dirs", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    const std::vector<ShellRootEntry> roots = EnumerateShellRoots();
    // The fixture's home/Desktop exists too, so this shows that the configured folder wins over
    // the default name.
    EXPECT_EQ(roots[1].path, Home() + "/Schreibtisch");
}

TEST_F(ShellNamespaceTest, ParsingGivesTheCanonicalList)
{
    struct Case
    {
        std::string path;
        std::vector<CString> items;
    };
    const std::string home = Home().GetString();
    // The most specific root wins: home/Desktop is a single item although it lies in home, and
    // /etc hangs below "/". The folder "x" doesn't exist, so "x/.." has to be resolved in the text
    // and not on disk.
    const std::vector<Case> cases{
        {home, {Home()}},
        {home + "/", {Home()}},
        {home + "/Pictures/2010", {Home(), "Pictures", "2010"}},
        {home + "//Pictures/./x/../2010", {Home(), "Pictures", "2010"}},
        {home + "/Desktop", {Home() + "/Desktop"}},
        {home + "/Pictures/a.jpg", {Home(), "Pictures", "a.jpg"}},
        {"/", {"/"}},
        {"/etc", {"/", "etc"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CItemIDList list;
        ASSERT_EQ(CItemIDList::ParseDisplayName(list, c.path.c_str()), S_OK);
        EXPECT_EQ(list, List(c.items));
        // The list is turned back into a path and parsed again; a canonical list must survive that
        // round trip unchanged.
        CString path;
        EXPECT_TRUE(list.GetPath(path));
        CItemIDList again;
        ASSERT_EQ(CItemIDList::ParseDisplayName(again, path), S_OK);
        EXPECT_EQ(again, list);
    }
    CItemIDList list;
    EXPECT_EQ(CItemIDList::ParseDisplayName(list, (home + "/missing").c_str()), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(FAILED(CItemIDList::ParseDisplayName(list, "relative/path")));
    EXPECT_TRUE(FAILED(CItemIDList::ParseDisplayName(list, "")));
}

TEST_F(ShellNamespaceTest, FoldersBindAndEnumerate)
{
    // One entry for each case the enumeration must tell apart: hidden file and folder, upper-case
    // extension, a folder named like a photo, a pipe, a link to a file and a link to nothing.
    m_folder.Write("home/Pictures/.hidden.jpg", "x");
    m_folder.Write("home/Pictures/B.TIF", "x");
    std::filesystem::create_directories(m_folder.PathOf("home/Pictures/.thumbs"));
    std::filesystem::create_directories(m_folder.PathOf("home/Pictures/album.jpg"));
    mkfifo(m_folder.PathOf("home/Pictures/pipe.jpg").c_str(), 0600);
    std::filesystem::create_symlink("a.jpg", m_folder.PathOf("home/Pictures/link.jpg"));
    std::filesystem::create_symlink("nowhere", m_folder.PathOf("home/Pictures/broken.jpg"));

    ShellFolderPtr pictures;
    ASSERT_EQ(CShellFolder::GetDesktop()->BindToObject(List({Home(), "Pictures"}), pictures), S_OK);
    EXPECT_EQ(pictures->GetPath(), Home() + "/Pictures");
    // Hidden files are listed even without SHCONTF_INCLUDEHIDDEN, while hidden folders need that
    // flag. The link counts as the file it points to; the pipe and the broken link appear in
    // neither list.
    EXPECT_EQ(Enumerate(*pictures, SHCONTF_NONFOLDERS),
              (std::vector<CString>{".hidden.jpg", "B.TIF", "a.jpg", "link.jpg"}));
    EXPECT_EQ(Enumerate(*pictures, SHCONTF_FOLDERS), (std::vector<CString>{"2010", "album.jpg"}));
    EXPECT_EQ(Enumerate(*pictures, SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN),
              (std::vector<CString>{".thumbs", "2010", "album.jpg"}));

    ShellFolderPtr bound;
    // Only an existing folder can be bound, and by a plain name: a file, a missing name, ".." and
    // a name with a slash all fail and leave the pointer null.
    EXPECT_TRUE(FAILED(pictures->BindToObject(CItemIDList::OfItem("a.jpg"), bound)));
    EXPECT_TRUE(FAILED(pictures->BindToObject(CItemIDList::OfItem("missing"), bound)));
    EXPECT_TRUE(FAILED(pictures->BindToObject(CItemIDList::OfItem(".."), bound)));
    EXPECT_TRUE(FAILED(pictures->BindToObject(CItemIDList::OfItem("a/b"), bound)));
    EXPECT_FALSE(bound);
}

TEST_F(ShellNamespaceTest, AttributesOfFilesAndFolders)
{
    ShellFolderPtr home;
    ASSERT_EQ(CShellFolder::GetDesktop()->BindToObject(CItemIDList::OfItem(Home()), home), S_OK);
    // The variable is both question and answer: the caller sets the flags it asks about, and the
    // call clears those that don't hold. It must be filled again before each call. Pictures keeps
    // SFGAO_HASSUBFOLDER because of 2010, and Desktop, being empty, loses it.
    u32 attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_STREAM;
    ASSERT_EQ(home->GetAttributesOf(CItemIDList::OfItem("Pictures"), attributes), S_OK);
    EXPECT_EQ(attributes, SFGAO_FOLDER | SFGAO_HASSUBFOLDER);
    attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
    ASSERT_EQ(home->GetAttributesOf(CItemIDList::OfItem("Desktop"), attributes), S_OK);
    EXPECT_EQ(attributes, SFGAO_FOLDER);
    attributes = SFGAO_FOLDER | SFGAO_STREAM | SFGAO_DISPLAYATTRMASK;
    // The list may reach down several levels from the folder. A plain file keeps SFGAO_STREAM and
    // none of the display bits.
    ASSERT_EQ(home->GetAttributesOf(List({"Pictures", "a.jpg"}), attributes), S_OK);
    EXPECT_EQ(attributes, SFGAO_STREAM);
    EXPECT_TRUE(FAILED(home->GetAttributesOf(CItemIDList::OfItem("gone.jpg"), attributes)));
}

TEST_F(ShellNamespaceTest, DisplayNamesAndAbsoluteLists)
{
    ShellFolderPtr pictures;
    ASSERT_EQ(CShellFolder::GetDesktop()->BindToObject(List({Home(), "Pictures"}), pictures), S_OK);
    CString name("unchanged");
    EXPECT_TRUE(CItemIDList::GetShellDisplayName(pictures.get(), CItemIDList::OfItem("a.jpg"), SHGDN_FORPARSING, name));
    EXPECT_EQ(name, Home() + "/Pictures/a.jpg");
    EXPECT_TRUE(CItemIDList::GetShellDisplayName(pictures.get(), CItemIDList::OfItem("a.jpg"), SHGDN_NORMAL, name));
    EXPECT_EQ(name, "a.jpg");
    // A failure, here from an empty list or a null folder, must leave the caller's string as it
    // was.
    name = "unchanged";
    EXPECT_FALSE(CItemIDList::GetShellDisplayName(pictures.get(), CItemIDList(), SHGDN_NORMAL, name));
    EXPECT_FALSE(CItemIDList::GetShellDisplayName(nullptr, CItemIDList::OfItem("a.jpg"), SHGDN_NORMAL, name));
    EXPECT_EQ(name, "unchanged");

    EXPECT_EQ(CItemIDList::GetAbsoluteIDList(pictures.get(), CItemIDList::OfItem("a.jpg")),
              List({Home(), "Pictures", "a.jpg"}));
    // The child has to exist: a name that isn't on disk gives an empty list instead of a made-up
    // path.
    EXPECT_TRUE(CItemIDList::GetAbsoluteIDList(pictures.get(), CItemIDList::OfItem("gone.jpg")).IsEmpty());

    ShellFolderPtr parent;
    // Starts with a wrong value to show that the call replaces it.
    CItemIDList child = CItemIDList::OfItem("stale");
    ASSERT_EQ(List({Home(), "Pictures", "a.jpg"}).GetParentFolder(parent, child), S_OK);
    EXPECT_EQ(parent->GetPath(), Home() + "/Pictures");
    EXPECT_EQ(child, CItemIDList::OfItem("a.jpg"));
    // The parent of a root is the desktop folder, and the child is then the whole one-item list.
    ASSERT_EQ(CItemIDList::OfItem(Home()).GetParentFolder(parent, child), S_OK);
    EXPECT_TRUE(parent->IsDesktop());
    EXPECT_EQ(child, CItemIDList::OfItem(Home()));
    EXPECT_TRUE(List({Home(), "Pictures"}).GetDisplayName(name, SHGDN_NORMAL));
    EXPECT_EQ(name, "Pictures");
}

TEST_F(ShellNamespaceTest, ANameThatIsNotUtf8IsShownAsCp1252AndParsedAsItsBytes)
{
    // In CP1252 the byte E9 is é and 80 is the euro sign; standing alone, neither is valid UTF-8.
    // The display name therefore becomes C3 A9 and E2 82 AC, while the parsing name keeps the raw
    // bytes, since only those open the file.
    m_folder.Write("home/Pictures/caf\xE9 \x80.jpg", "x");
    ShellFolderPtr pictures;
    ASSERT_EQ(CShellFolder::GetDesktop()->BindToObject(List({Home(), "Pictures"}), pictures), S_OK);
    const CItemIDList child = CItemIDList::OfItem("caf\xE9 \x80.jpg");
    CString name;
    EXPECT_TRUE(CItemIDList::GetShellDisplayName(pictures.get(), child, SHGDN_NORMAL, name));
    EXPECT_EQ(name, "caf\xC3\xA9 \xE2\x82\xAC.jpg");
    EXPECT_TRUE(CItemIDList::GetShellDisplayName(pictures.get(), child, SHGDN_FORPARSING, name));
    EXPECT_EQ(name, Home() + "/Pictures/caf\xE9 \x80.jpg");
}

TEST(CShellFolder, CompareIDsSortsNamesAsAFileManagerDoes)
{
    const ShellFolderPtr folder = CShellFolder::OfPath("/tmp");
    const auto compare = [&](const char* a, const char* b) {
        return folder->CompareIDs(CItemIDList::OfItem(a), CItemIDList::OfItem(b));
    };
    EXPECT_EQ(compare("a", "a"), 0);
    // Digits are compared as numbers, so 2 comes before 10; byte by byte "a10" would come first.
    EXPECT_LT(compare("a2", "a10"), 0);
    EXPECT_GT(compare("a10", "a2"), 0);
    // Names that differ only in case are different files, so they may not compare as equal, and
    // swapping the two must just flip the sign.
    EXPECT_NE(compare("A", "a"), 0);
    EXPECT_EQ(compare("A", "a"), -compare("a", "A"));
    // Both are shown as é, but one is the raw byte and the other its UTF-8 form, so they are still
    // two names.
    EXPECT_NE(compare("\xE9", "\xC3\xA9"), 0);
    // When one list is the beginning of the other, the shorter one sorts first.
    EXPECT_LT(folder->CompareIDs(List({"a"}), List({"a", "b"})), 0);
}
