/*
 * Runs the folder reader and the selection worker against a fake interface thread, with the test
 * itself in the role of the interface. A worker's messages reach RecordingTarget while the test is
 * inside PumpUntil or StopPumping, so the recorded list needs no lock and an exception from a
 * handler can come out of PumpUntil. The usual order is Start, PumpUntil the end message, then
 * StopPumping, which also leaves the worker ready for another Start. Hooks on the target play
 * slow, failing or re-entrant handlers.
 */
#include "BackgroundThreads.h"

#include "FakeUiThread.h"
#include "FixtureFiles.h"
#include "ImiImage.h"
#include "ImiLibrary.h"
#include "TempFolder.h"

#include <algorithm>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// One recorded call. The two parameters are kept as plain numbers; for a folder item they are
// pointers, which the tests do not follow after the call.
struct Message
{
    u32 message;
    WPARAM wParam;
    LPARAM lParam;
    CString name;  // the file of a WM_FOLDER_READ_ITEM
};

// Records what the workers send; a hook may stand in for a handler.
class RecordingTarget : public IWorkerTarget
{
public:
    LRESULT OnWorkerMessage(u32 message, WPARAM wParam, LPARAM lParam) override
    {
        // The name is fetched during the call, while the folder and item pointers are certainly
        // good, and kept as text.
        Message record{message, wParam, lParam, CString()};
        if (message == WM_FOLDER_READ_ITEM)
            CItemIDList::GetShellDisplayName(reinterpret_cast<const CShellFolder*>(wParam),
                                             *reinterpret_cast<const CItemIDList*>(lParam), SHGDN_INFOLDER, record.name);
        // Recorded before the hook runs, so a message whose hook throws is still counted.
        messages.push_back(record);
        return hook ? hook(record) : 0;
    }

    // Looks at the last message only: false while nothing has arrived, and false again if anything
    // were to follow the end message.
    bool Ended(u32 endMessage) const
    {
        return !messages.empty() && messages.back().message == endMessage;
    }

    std::vector<CString> Names() const
    {
        std::vector<CString> names;
        for (const Message& m : messages)
            if (m.message == WM_FOLDER_READ_ITEM)
                names.push_back(m.name);
        // Sorted so that an expected list does not depend on the order in which the folder is
        // read. Capitals come before small letters, as in "PHOTO.JPG" before "a.Tif".
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<Message> messages;
    // Its result becomes the handler's result; without a hook the handler returns 0.
    std::function<LRESULT(const Message&)> hook;
};

// The rows must be given in ascending order, because the search returns the first stored row above
// the one asked for. With 0, 2, 5 a call with -1 gives 0, with 0 gives 2, and with 5 gives -1, the
// end of the walk.
class FakeSelection : public IWorkSelection
{
public:
    explicit FakeSelection(std::vector<int> rows) : m_rows(std::move(rows)) {}
    int GetSelectedCount() const override { return static_cast<int>(m_rows.size()); }
    int GetNextSelected(int row) const override
    {
        for (const int selected : m_rows)
            if (selected > row)
                return selected;
        return -1;
    }

private:
    std::vector<int> m_rows;
};


// The node of a folder below "/".
CFolderTreeItem FolderNode(const std::filesystem::path& path)
{
    CFolderTreeItem node;
    node.parentFolder = CShellFolder::GetDesktop();
    // For "/tmp/x" the items are "/", "tmp" and "x": relative_path leaves the root out, so it is
    // put in by hand. The parent is the desktop, which is why the relative and the absolute list
    // are the same.
    std::vector<CString> items{"/"};
    for (const auto& part : path.relative_path())
        items.push_back(part.c_str());
    node.relative = CItemIDList(items);
    node.absolute = node.relative;
    return node;
}

} // namespace

TEST(HasImageFileExtension, MatchesTheEndOfTheNameInAnyCase)
{
    struct Case
    {
        const char* name;
        bool listed;
    };
    // A bare ".tif" counts as a match while "tif" without the dot does not, and an extension
    // followed by another one, as in ".tif.bak", is no match. ".jpe" must not pass as a shortened
    // ".jpeg".
    constexpr Case kCases[] = {
        {"/a/PHOTO.JPG", true}, {"/a/a.Tif", true},       {"/a/x.EXV", true},       {".tif", true},
        {"tif", false},         {"/a/archive.tif.bak", false}, {"/a/image.jpe", false}, {"/a/b.jpeg", true},
        {"/a/c.cr2", true},     {"/a/d.Rw2", true},       {"", false},              {"/a/x.tiff", true},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HasImageFileExtension(c.name), c.listed);
    }
    for (const char* extension : ImageFileExtensions)
        EXPECT_TRUE(HasImageFileExtension(CString("name") + extension));
}

TEST(CBackgroundFolderReader, ListsTheImageFilesOfTheFolder)
{
    CTempFolder folder;
    for (const char* name : {"PHOTO.JPG", "a.Tif", "x.EXV", ".tif", "archive.tif.bak", "image.jpe", "notes.txt"})
        folder.Write(name, "x");
    // A folder and a named pipe with image extensions: the name alone must not get them listed.
    // Opening a pipe that has no writer would also block the reading thread.
    std::filesystem::create_directories(folder.PathOf("album.jpg"));
    mkfifo(folder.PathOf("y.jpg").c_str(), 0600);
    FakeUiThread ui;
    RecordingTarget target;
    // Declared after the interface thread and the target, so it is destroyed before both of them.
    CBackgroundFolderReader reader(ui.channel);
    ASSERT_TRUE(reader.Start(&target, FolderNode(folder.Path())));
    // Nothing has been pumped yet, so the reader's messages are still undelivered and it counts as
    // busy.
    EXPECT_TRUE(reader.IsBusy());
    ASSERT_TRUE(ui.PumpUntil([&] { return target.Ended(WM_FOLDER_READ_END); }));
    EXPECT_TRUE(reader.StopPumping());
    EXPECT_FALSE(reader.IsBusy());
    EXPECT_EQ(target.messages.front().message, WM_FOLDER_READ_START);
    EXPECT_EQ(target.Names(), (std::vector<CString>{".tif", "PHOTO.JPG", "a.Tif", "x.EXV"}));
}

TEST(CBackgroundFolderReader, AnEmptyFolderSendsStartAndEnd)
{
    CTempFolder folder;
    FakeUiThread ui;
    RecordingTarget target;
    CBackgroundFolderReader reader(ui.channel);
    ASSERT_TRUE(reader.Start(&target, FolderNode(folder.Path())));
    ASSERT_TRUE(ui.PumpUntil([&] { return target.Ended(WM_FOLDER_READ_END); }));
    EXPECT_TRUE(reader.StopPumping());
    ASSERT_EQ(target.messages.size(), 2u);
    EXPECT_EQ(target.messages[0].message, WM_FOLDER_READ_START);
}

TEST(CBackgroundFolderReader, AFolderThatVanishedSendsNothing)
{
    CTempFolder folder;
    const std::filesystem::path gone = folder.PathOf("gone");
    std::filesystem::create_directories(gone);
    // Built while the folder still exists and used after its removal, so the reader meets the
    // missing folder only when it comes to read it.
    const CFolderTreeItem node = FolderNode(gone);
    std::filesystem::remove(gone);
    FakeUiThread ui;
    RecordingTarget target;
    CBackgroundFolderReader reader(ui.channel);
    ASSERT_TRUE(reader.Start(&target, node));
    // No end message will come, so the test stops the reader directly instead of pumping for one.
    // Start still succeeded: the failure belongs to the thread.
    EXPECT_TRUE(reader.StopPumping());
    EXPECT_FALSE(reader.IsBusy());
    EXPECT_TRUE(target.messages.empty());
}

TEST(CBackgroundFolderReader, AStopEndsTheReadAfterTheCurrentItem)
{
    CTempFolder folder;
    for (int i = 0; i < 50; ++i)
        folder.Write("f" + std::to_string(i) + ".jpg", "x");
    FakeUiThread ui;
    RecordingTarget target;
    CBackgroundFolderReader reader(ui.channel);
    ASSERT_TRUE(reader.Start(&target, FolderNode(folder.Path())));
    ASSERT_TRUE(ui.PumpUntil([&] { return target.Names().size() >= 3; }));
    // Messages are delivered only while this thread pumps, so the count cannot change between this
    // line and the stop.
    const size_t before = target.Names().size();
    EXPECT_TRUE(reader.StopPumping());
    EXPECT_TRUE(target.Ended(WM_FOLDER_READ_END));
    // At most the item already waiting when the stop came.
    EXPECT_LE(target.Names().size(), before + 1);
}

TEST(CBackgroundFolderReader, AStopFromInsideItsOwnHandlerIsDeferred)
{
    CTempFolder folder;
    for (int i = 0; i < 10; ++i)
        folder.Write("f" + std::to_string(i) + ".jpg", "x");
    FakeUiThread ui;
    RecordingTarget target;
    CBackgroundFolderReader reader(ui.channel);
    // Starts as TRUE so that FALSE can come only from the call in the hook; it also makes the hook
    // ask just once.
    BOOL stoppedInside = TRUE;
    target.hook = [&](const Message& m) -> LRESULT {
        // The reader is waiting for this very handler to return, so a stop that waited for the
        // reader here would block both. StopPumping returns FALSE instead, and the read ends after
        // the current item: one name out of ten, then the end message.
        if (m.message == WM_FOLDER_READ_ITEM && stoppedInside)
            stoppedInside = reader.StopPumping();
        return 0;
    };
    ASSERT_TRUE(reader.Start(&target, FolderNode(folder.Path())));
    ASSERT_TRUE(ui.PumpUntil([&] { return target.Ended(WM_FOLDER_READ_END); }));
    EXPECT_FALSE(stoppedInside);
    EXPECT_EQ(target.Names().size(), 1u);
    EXPECT_TRUE(reader.StopPumping());
}

TEST(CBackgroundFolderReader, AFailingHandlerStillGetsTheEndMessage)
{
    CTempFolder folder;
    for (int i = 0; i < 5; ++i)
        folder.Write("f" + std::to_string(i) + ".jpg", "x");
    FakeUiThread ui;
    RecordingTarget target;
    target.hook = [](const Message& m) -> LRESULT {
        if (m.message == WM_FOLDER_READ_ITEM)
            throw std::runtime_error("handler");
        return 0;
    };
    CBackgroundFolderReader reader(ui.channel);
    ASSERT_TRUE(reader.Start(&target, FolderNode(folder.Path())));
    bool thrown = false;
    bool ended = false;
    // The exception thrown in the handler leaves PumpUntil on this thread, so pumping has to be
    // resumed before the end message can arrive. The ASSERT inside leaves the test on a timeout,
    // so the loop cannot run forever.
    while (!ended)
    {
        try
        {
            ended = ui.PumpUntil([&] { return target.Ended(WM_FOLDER_READ_END); });
            ASSERT_TRUE(ended);
        }
        catch (const std::runtime_error&)
        {
            thrown = true;
        }
    }
    EXPECT_TRUE(thrown);
    // The first failure ends the read: one of the five files was sent.
    EXPECT_EQ(target.Names().size(), 1u);
    EXPECT_TRUE(reader.StopPumping());
}

TEST(CBackgroundFolderReader, StopPumpingAnIdleReaderReturnsAtOnce)
{
    FakeUiThread ui;
    CBackgroundFolderReader reader(ui.channel);
    EXPECT_FALSE(reader.IsBusy());
    EXPECT_TRUE(reader.StopPumping());
    // A second stop must be as harmless as the first.
    EXPECT_TRUE(reader.StopPumping());
}

TEST(CBackgroundFolderReader, ShutdownReleasesAReaderWaitingForTheInterface)
{
    CTempFolder folder;
    folder.Write("a.jpg", "x");
    auto ui = std::make_unique<FakeUiThread>();
    RecordingTarget target;
    auto reader = std::make_unique<CBackgroundFolderReader>(ui->channel);
    ASSERT_TRUE(reader->Start(&target, FolderNode(folder.Path())));
    // Waits until the reader has woken the interface, which nobody pumps here, so that the
    // shutdown meets a reader with a message outstanding.
    while (ui->Wakes() == 0)
        std::this_thread::yield();
    ui->channel.Shutdown();
    // Destroyed on another thread, so that a destructor that hangs shows up as a failed wait after
    // ten seconds.
    auto destroyed = std::async(std::launch::async, [&] { reader.reset(); });
    EXPECT_EQ(destroyed.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(target.messages.empty());
}

// The fixture images, each copied several times into folder.
void CopyFixtureImages(const CTempFolder& folder, int copies)
{
    // The copy number goes in front and keeps the extension: with three copies "x.jpg" becomes
    // "0-x.jpg", "1-x.jpg" and "2-x.jpg".
    for (const std::string& name : FixtureNames("images"))
        for (int copy = 0; copy < copies; ++copy)
            WriteBytes(folder.PathOf(std::to_string(copy) + "-" + name), ReadBytes(FixturePath("images", name)));
}

// The names sent, in the order sent.
std::vector<CString> NamesInOrder(const RecordingTarget& target)
{
    // Left unsorted, unlike Names(), because the order itself is what gets compared.
    std::vector<CString> names;
    for (const Message& m : target.messages)
        if (m.message == WM_FOLDER_READ_ITEM)
            names.push_back(m.name);
    return names;
}

TEST(CBackgroundFolderReader, FilesReadAheadComeInFolderOrderEachWithItsOwnImage)
{
    CTempFolder folder;
    CopyFixtureImages(folder, 3);
    FakeUiThread ui;
    CBackgroundFolderReader reader(ui.channel);

    // A run without a read function gives the reference order. The folder does not change between
    // the two runs.
    RecordingTarget plain;
    ASSERT_TRUE(reader.Start(&plain, FolderNode(folder.Path())));
    ASSERT_TRUE(ui.PumpUntil([&] { return plain.Ended(WM_FOLDER_READ_END); }));
    ASSERT_TRUE(reader.StopPumping());

    const CImiLibrary library;
    // Atomic because the read function is called from several pool threads at once.
    std::atomic<int> reads{0};
    // The earlier files of the folder take longest, so the pool finishes them last.
    const auto read = [&](const CString& path) {
        // Calls 0, 5, 10 and so on sleep for 3 ms, so files begun after them can finish first.
        // Results passed on in the order of completion would then show up as a wrong order or a
        // wrong image.
        if (reads++ % 5 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        return ReadListedImage(library, path);
    };
    RecordingTarget readAhead;
    std::vector<CString> mismatches;
    size_t unopened = 0;
    readAhead.hook = [&](const Message& m) -> LRESULT {
        if (m.message != WM_FOLDER_READ_ITEM)
            return 0;
        // The image is fetched from inside the handler of its item. The path check catches an
        // image handed out with another item's name, and the second call below must come back
        // empty because the first one took the image away.
        const CListedImage listed = reader.TakeItemImage();
        if (!listed.image)
            ++unopened;
        else if (listed.image->GetFileIo().GetPath() != CString(folder.PathOf(m.name.GetString()).c_str()))
            mismatches.push_back(m.name);
        EXPECT_FALSE(reader.TakeItemImage().image);
        return 0;
    };
    ASSERT_TRUE(reader.Start(&readAhead, FolderNode(folder.Path()), read));
    ASSERT_TRUE(ui.PumpUntil([&] { return readAhead.Ended(WM_FOLDER_READ_END); }, std::chrono::seconds(60)));
    ASSERT_TRUE(reader.StopPumping());

    EXPECT_EQ(NamesInOrder(readAhead), NamesInOrder(plain));
    // One read for each file: none left out and none read twice.
    EXPECT_EQ(reads.load(), static_cast<int>(NamesInOrder(plain).size()));
    EXPECT_TRUE(mismatches.empty());
    EXPECT_EQ(unopened, 0u);
}

TEST(CBackgroundFolderReader, AStopDropsWhatWasReadAheadAndTheReadAheadIsBounded)
{
    CTempFolder folder;
    for (int i = 0; i < 400; ++i)
        folder.Write("f" + std::to_string(i) + ".jpg", "x");
    FakeUiThread ui;
    CBackgroundFolderReader reader(ui.channel);
    std::atomic<int> reads{0};
    std::atomic<int> sentCount{0};
    std::atomic<int> mostAhead{0};
    const auto read = [&](const CString&) {
        // Reads begun, this one included, less items already sent. With 30 begun and 10 sent the
        // pool is 20 ahead.
        const int ahead = ++reads - sentCount.load();
        // Raises the maximum without a lock. A failed exchange reloads most with the current
        // value, so the loop ends once the new value is stored or another thread has stored one at
        // least as large.
        for (int most = mostAhead.load(); ahead > most && !mostAhead.compare_exchange_weak(most, ahead);)
        {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return CListedImage();
    };
    RecordingTarget target;
    target.hook = [&](const Message& m) -> LRESULT {
        if (m.message == WM_FOLDER_READ_ITEM)
        {
            ++sentCount;
            // A slow window: the pool runs ahead until its bound.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return 0;
    };
    ASSERT_TRUE(reader.Start(&target, FolderNode(folder.Path()), read));
    ASSERT_TRUE(ui.PumpUntil([&] { return target.Names().size() >= 20; }));
    const size_t before = target.Names().size();
    EXPECT_TRUE(reader.StopPumping());
    EXPECT_TRUE(target.Ended(WM_FOLDER_READ_END));
    EXPECT_LE(target.Names().size(), before + 1);
    // Taken after the stop has returned. The pause and second look below show that no pool thread
    // goes on reading afterwards.
    const int readsAtStop = reads.load();
    // Fewer than the 400 files: the stop also abandons files not yet begun.
    EXPECT_LT(readsAtStop, 400);
    EXPECT_LE(mostAhead.load(), 64);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(reads.load(), readsAtStop);
}

TEST(CBackgroundWork, WalksTheSelectionUntilAFailure)
{
    FakeUiThread ui;
    RecordingTarget target;
    target.hook = [](const Message& m) -> LRESULT {
        // A negative result is a failing HRESULT. The walk sends the start, row 0 and row 2,
        // passes the -5 on in the end message and leaves out row 5, which makes four messages.
        return m.message == WM_WORK_ITEM && m.wParam == 2 ? -5 : 0;
    };
    FakeSelection selection({0, 2, 5});
    CBackgroundWork work(ui.channel);
    ASSERT_TRUE(work.Start(&target, &selection, WORK_CLEAR_EXIF));
    ASSERT_TRUE(ui.PumpUntil([&] { return target.Ended(WM_WORK_END); }));
    EXPECT_TRUE(work.StopPumping());
    ASSERT_EQ(target.messages.size(), 4u);
    EXPECT_EQ(target.messages[0].message, WM_WORK_START);
    // The start message carries the number of selected rows, an item message the row itself.
    EXPECT_EQ(target.messages[0].wParam, 3u);
    EXPECT_EQ(target.messages[1].wParam, 0u);
    EXPECT_EQ(target.messages[2].wParam, 2u);
    // WPARAM is unsigned, so the cast back to HRESULT is needed to recover the negative code.
    EXPECT_EQ(static_cast<HRESULT>(target.messages[3].wParam), -5);
    for (const Message& m : target.messages)
        EXPECT_EQ(m.lParam, WORK_CLEAR_EXIF);
    EXPECT_EQ(work.GetWorkId(), WORK_CLEAR_EXIF);
}

TEST(CBackgroundWork, NoSelectionSendsStartAndASuccessfulEnd)
{
    FakeUiThread ui;
    RecordingTarget target;
    FakeSelection selection({});
    CBackgroundWork work(ui.channel);
    ASSERT_TRUE(work.Start(&target, &selection, WORK_WRITE_METADATA));
    ASSERT_TRUE(ui.PumpUntil([&] { return target.Ended(WM_WORK_END); }));
    ASSERT_EQ(target.messages.size(), 2u);
    EXPECT_EQ(target.messages[0].wParam, 0u);
    // Zero is S_OK: having nothing to do counts as success.
    EXPECT_EQ(target.messages[1].wParam, 0u);
}

TEST(CBackgroundWork, AStopDuringARowLetsItFinishAndEndsCancelled)
{
    FakeUiThread ui;
    RecordingTarget target;
    FakeSelection selection({1, 2, 3});
    CBackgroundWork work(ui.channel);
    BOOL stoppedInside = TRUE;
    target.hook = [&](const Message& m) -> LRESULT {
        // Called from the worker's own handler, so it cannot wait and returns FALSE. Row 1
        // completes, rows 2 and 3 are not sent, and the end message carries E_WORK_CANCELLED.
        if (m.message == WM_WORK_ITEM)
            stoppedInside = work.StopPumping();  // the progress dialog closed from a message box
        return 0;
    };
    ASSERT_TRUE(work.Start(&target, &selection, WORK_WRITE_METADATA));
    ASSERT_TRUE(ui.PumpUntil([&] { return target.Ended(WM_WORK_END); }));
    EXPECT_FALSE(stoppedInside);
    ASSERT_EQ(target.messages.size(), 3u);
    EXPECT_EQ(static_cast<HRESULT>(target.messages[2].wParam), E_WORK_CANCELLED);
    EXPECT_TRUE(work.StopPumping());
}

TEST(CBackgroundWork, StoppingTheReaderInsideAWorkRowNeverDeadlocks)
{
    CTempFolder folder;
    for (int i = 0; i < 20; ++i)
        folder.Write("f" + std::to_string(i) + ".jpg", "x");
    FakeUiThread ui;
    RecordingTarget readerTarget;
    RecordingTarget workTarget;
    CBackgroundFolderReader reader(ui.channel);
    CBackgroundWork work(ui.channel);
    FakeSelection selection({0});
    BOOL readerStopped = FALSE;
    workTarget.hook = [&](const Message& m) -> LRESULT {
        if (m.message != WM_WORK_ITEM)
            return 0;
        // A modal loop inside the row's handler: the reader's calls wait, then the reader is stopped.
        EXPECT_TRUE(reader.Start(&readerTarget, FolderNode(folder.Path())));
        // Pumps from within a handler that is itself being pumped. The result is ignored, because
        // the test holds whether or not a reader message gets through in that time.
        ui.PumpUntil([&] { return !readerTarget.messages.empty(); }, std::chrono::milliseconds(200));
        // Returns TRUE here: the handler now running belongs to the work and not to the reader, so
        // waiting for the reader is allowed.
        readerStopped = reader.StopPumping();
        return 0;
    };
    ASSERT_TRUE(work.Start(&workTarget, &selection, WORK_WRITE_METADATA));
    ASSERT_TRUE(ui.PumpUntil([&] { return workTarget.Ended(WM_WORK_END); }));
    EXPECT_TRUE(readerStopped);
    EXPECT_TRUE(readerTarget.Ended(WM_FOLDER_READ_END));
    EXPECT_TRUE(work.StopPumping());
}

TEST(CBackgroundWork, AFailingSelectionStillEndsTheWork)
{
    class ThrowingSelection : public IWorkSelection
    {
    public:
        // Two rows are promised, but asking for the first one already throws.
        int GetSelectedCount() const override { return 2; }
        int GetNextSelected(int) const override { throw std::runtime_error("list"); }
    };
    FakeUiThread ui;
    RecordingTarget target;
    ThrowingSelection selection;
    CBackgroundWork work(ui.channel);
    ASSERT_TRUE(work.Start(&target, &selection, WORK_WRITE_METADATA));
    bool ended = false;
    while (!ended)
    {
        // Accepts an exception from the pump without requiring one. What counts is that the end
        // message still arrives, with E_FAIL as its result.
        try
        {
            ended = ui.PumpUntil([&] { return target.Ended(WM_WORK_END); });
            ASSERT_TRUE(ended);
        }
        catch (const std::runtime_error&)
        {
        }
    }
    EXPECT_EQ(static_cast<HRESULT>(target.messages.back().wParam), E_FAIL);
    EXPECT_TRUE(work.StopPumping());
}

TEST(CBackgroundWork, AStartWhileAThreadRemainsIsRefused)
{
    FakeUiThread ui;
    RecordingTarget target;
    FakeSelection selection({});
    CBackgroundWork work(ui.channel);
    ASSERT_TRUE(work.Start(&target, &selection, 1));
    // Nothing has been pumped or stopped since the first Start, so its thread is still there.
    // StopPumping clears it away, and the same object can then start again.
    EXPECT_FALSE(work.Start(&target, &selection, 2));
    EXPECT_TRUE(work.StopPumping());
    EXPECT_TRUE(work.Start(&target, &selection, 2));
    EXPECT_TRUE(work.StopPumping());
}
