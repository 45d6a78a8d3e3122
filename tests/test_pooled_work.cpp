// A work whose files are prepared ahead on the driver's pool: the driver, the
// runner and a stand-in for the main frame's list, without a window.
#include "BackgroundThreads.h"
#include "FakeUiThread.h"
#include "ImageFixture.h"
#include "ImiMetadata.h"
#include "ImiVarText.h"
#include "WorkRunner.h"
#include "WorkSeams.h"

#include <filesystem>
#include <functional>
#include <set>
#include <thread>

namespace {

// The main frame's part: the rows and their selection, the log, and the
// driver's messages handed to the runner with the prepared file.
class PooledWorkFrame : public IWorkHost, public IWorkSelection, public IWorkerTarget, public IWorkProgress,
                        public IWorkPrompts
{
public:
    // Members are built in the order of their declaration, not of this list: paths, options,
    // exportTemplate and ui stand before runner and driver, which take them as arguments. Moving
    // runner or driver up in the class would hand them members not yet constructed.
    explicit PooledWorkFrame(std::vector<std::string> rowPaths)
        : paths(std::move(rowPaths)), runner(*this, *this, *this, options, exportTemplate, SystemFileOperations()),
          driver(ui.channel)
    {
        options.recycleReplacedFiles = 0;
        // Each row starts selected. FinishRow takes rows out again, so the set holds the rows
        // still to be done.
        for (int row = 0; row < static_cast<int>(paths.size()); ++row)
            selected.insert(row);
    }

    // The body of a destructor runs before the members go, so the channel is shut down while
    // driver and runner still exist. After that the members are destroyed from the bottom up:
    // driver, runner, ui.
    ~PooledWorkFrame() override { ui.channel.Shutdown(); }

    // Runs work over every row on the pool, as the main frame starts it; the log.
    std::string Run(WorkId work)
    {
        // A work that is not prepared ahead would not test the pool, so this is checked before the
        // driver starts.
        EXPECT_TRUE(CWorkRunner::PreparesAhead(work));
        EXPECT_TRUE(driver.Start(this, this, work, [this, work](int row) { return runner.PrepareAhead(row, work); }));
        // The rows are handled inside this pump, through OnWorkerMessage, until WM_WORK_END sets
        // ended. The limit of 60 seconds turns a work that hangs into a failed test. Neither ended
        // nor log is reset, so a frame is good for one run.
        EXPECT_TRUE(ui.PumpUntil([this] { return ended; }, std::chrono::seconds(60)));
        EXPECT_TRUE(driver.StopPumping());
        return log;
    }

    // Runs work over every row here, one file after the other; the log.
    std::string RunInPlace(WorkId work)
    {
        // The same three steps that OnWorkerMessage takes for the driver's messages, but with no
        // prepared file passed, so that a test can compare both ways of doing a work.
        runner.OnWorkStart(static_cast<int>(paths.size()), work);
        for (int row = 0; row < static_cast<int>(paths.size()); ++row)
            runner.OnWorkItem(row, work);
        runner.OnWorkEnd(S_OK, work);
        return log;
    }

    // IWorkerTarget
    LRESULT OnWorkerMessage(u32 message, WPARAM wParam, LPARAM lParam) override
    {
        // lParam carries the work in the three messages handled here; wParam is the number of
        // rows, the row or the result code, depending on the message.
        const auto work = static_cast<i32>(lParam);
        switch (message)
        {
        case WM_WORK_START:
            runner.OnWorkStart(static_cast<int>(wParam), work);
            return 0;
        case WM_WORK_ITEM:
            // The hook runs before the prepared file is taken and before the row is handled. A
            // test can therefore change the files or cancel at a known row, while the pool may
            // already be ahead of it.
            if (beforeRow)
                beforeRow(static_cast<int>(wParam));
            return runner.OnWorkItem(static_cast<int>(wParam), work, driver.TakePrepared());
        case WM_WORK_END:
            runner.OnWorkEnd(MakeHResult(static_cast<u32>(wParam)), work);
            ended = true;
            return 0;
        default:
            return E_NOTIMPL;
        }
    }

    // IWorkSelection
    int GetSelectedCount() const override { return static_cast<int>(selected.size()); }
    // Returns the first selected row after the given one, or -1 at the end. With rows 0, 2 and 5
    // selected, 0 gives 2 and 5 gives -1; passing -1 starts from the top.
    int GetNextSelected(int row) const override
    {
        // The search goes by row number and not by an iterator, so it still works when FinishRow
        // has just erased the row it starts from.
        const auto next = selected.upper_bound(row);
        return next == selected.end() ? -1 : *next;
    }

    // IWorkHost
    CString GetListedFolder() const override { return CString(); }
    int GetRowCount() const override { return static_cast<int>(paths.size()); }
    bool IsRowSelected(int row) const override { return selected.count(row) != 0; }
    // at() throws for a row outside the list, so a wrong row number shows up at once instead of
    // reading past the end.
    CString GetRowPath(int row) const override { return paths.at(static_cast<size_t>(row)).c_str(); }
    void RefreshRow(int, const CImiMetadata*) override {}
    void FinishRow(int row) override { selected.erase(row); }
    bool StopWorkers() override { return true; }
    void StopWork() override { driver.StopPumping(); }
    // Run starts the driver itself, so a start asked for through the host is refused.
    bool StartDriver(WorkId) override { return false; }
    bool IsWorking() const override { return driver.IsBusy(); }
    void ReleaseCurrentImage() override {}
    void ShowFocusedFile() override {}
    void SetBusy(bool) override {}

    // IWorkProgress
    void Open(int) override {}
    void Show() override {}
    void StepIt() override {}
    void SetStatusText(const CString&) override {}
    void AppendText(const CString& text) override { log.append(text.GetString(), static_cast<size_t>(text.GetLength())); }
    // A bare line feed, which is what Lines and the expected logs are written with.
    void AppendNewLine() override { log += "\n"; }

    // IWorkPrompts
    bool Confirm(const CString&) override { return true; }
    bool ChooseFile(const CFileDialogSpec&, const CString&, CString&) override { return false; }
    void ShowMessage(const CString&, const CString&) override {}

    std::vector<std::string> paths;
    std::set<int> selected;
    // May be empty; OnWorkerMessage tests it before the call.
    std::function<void(int row)> beforeRow;
    std::string log;
    bool ended = false;
    COptionsBlock options;
    CExportTemplate exportTemplate;
    // Must stay above driver, which is constructed from ui.channel and has to be destroyed before
    // it.
    FakeUiThread ui;
    CWorkRunner runner;
    CBackgroundWork driver;
};

// Gives the tests their input files, a way to see how far the pool has come, and the log text they
// expect.
class PooledWork : public ImageTest
{
protected:
    // count copies of the fixture JPEG in the test's folder.
    std::vector<std::string> Copies(int count, const std::string& fixture = "exiv2-nikon-d70.jpg") const
    {
        const std::vector<unsigned char> bytes = ReadBytes(FixturePath("images", fixture));
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i)
        {
            // Numbering from 100 keeps the names equally long, so their alphabetical order is the
            // row order: 40 copies run from copy-100.jpg to copy-139.jpg.
            paths.push_back(PathOf("copy-" + std::to_string(100 + i) + ".jpg"));
            WriteBytes(paths.back(), bytes);
        }
        return paths;
    }

    // Prepared files are recognised by the prefix IMI alone, so a test must not give its own files
    // names that begin with it.
    std::vector<std::string> TemporaryFiles() const { return m_folder.NamesStartingWith("IMI"); }

    // Waits until at least count temporary files are there: the pool has prepared that many.
    bool WaitForPrepared(size_t count) const
    {
        // Polls at intervals of at least a millisecond, up to 5000 times, and then counts once
        // more for the result. A pool that stands still thus gives false after some seconds rather
        // than blocking the test.
        for (int i = 0; i < 5000 && TemporaryFiles().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return TemporaryFiles().size() >= count;
    }

    // The log of files in the folder "pooled" as that of the same names in "in-place".
    static std::string AsInPlace(std::string log)
    {
        // The search resumes where the replacement was put. The new text does not contain
        // "/pooled/", so it is not matched again and the loop ends. The 8 is the length of
        // "/pooled/" with both slashes.
        for (size_t at = log.find("/pooled/"); at != std::string::npos; at = log.find("/pooled/", at))
            log.replace(at, 8, "/in-place/");
        return log;
    }

    // The result lines a run should log, one for each path. ok is read by the same index as paths,
    // so it must be at least as long.
    static std::string Lines(const std::vector<std::string>& paths, const std::vector<bool>& ok)
    {
        std::string log;
        for (size_t i = 0; i < paths.size(); ++i)
            log += paths[i] + (ok[i] ? " ... OK.\n" : " ... Fail.\n");
        return log;
    }
};

} // namespace

// Row 3 cancels while the pool is ahead of it. Rows 0 to 3 must be written and logged, rows 4 to
// 39 must keep their bytes, and what was prepared for them must be gone.
TEST_F(PooledWork, ACancelInTheMiddleLeavesNoTemporaryFileAndTheRestUntouched)
{
    const std::vector<std::string> paths = Copies(40);
    // The copies have the same content, so one reading serves for comparing each of them.
    const std::vector<unsigned char> original = ReadBytes(paths.front());
    PooledWorkFrame frame(paths);
    size_t preparedAtCancel = 0;
    frame.beforeRow = [&](int row) {
        if (row != 3)
            return;
        // The result is not needed here: the count is taken again on the next line and checked
        // after the run.
        WaitForPrepared(4);
        preparedAtCancel = TemporaryFiles().size();
        // The progress dialog closed: the row goes on, the work stops after it.
        frame.runner.OnWorkCancel();
    };
    const std::string log = frame.Run(WORK_CLEAR_EXIF);
    EXPECT_GE(preparedAtCancel, 4u);
    // The exact log: four lines and two line feeds. A line for row 4 or later would mean that the
    // work ran on after the cancel.
    EXPECT_EQ(log, Lines({paths.begin(), paths.begin() + 4}, std::vector<bool>(4, true)) + "\n\n");
    // This has weight only because at least four temporary files were there at the cancel, as
    // checked above.
    EXPECT_TRUE(TemporaryFiles().empty());
    for (size_t i = 0; i < paths.size(); ++i)
    {
        SCOPED_TRACE(paths[i]);
        if (i < 4)
            EXPECT_TRUE(Exiv2Read(paths[i])->exifData().empty());
        else
            EXPECT_EQ(ReadBytes(paths[i]), original);
    }
}

// Row 2's file is exchanged while row 0 is about to be handled. Its prepared version comes from
// the old content, so writing it would destroy the new file; the row has to fail and the other
// eleven succeed.
TEST_F(PooledWork, AFileReplacedAfterItWasPreparedIsNotWrittenOver)
{
    const std::vector<std::string> paths = Copies(12);
    const std::vector<unsigned char> other = ReadBytes(FixturePath("images", "exiv2-canon-eos-300d.jpg"));
    PooledWorkFrame frame(paths);
    frame.beforeRow = [&](int row) {
        if (row != 0)
            return;
        // The wait must come before the exchange. A file exchanged too early would simply be
        // prepared from its new content, and the row would succeed.
        EXPECT_TRUE(WaitForPrepared(6));
        // Another program puts a new file in row 2's place, as an editor saving does.
        const std::string saved = PathOf("saved.tmp");
        // Written under another name and then renamed, so that a different file takes the path in
        // one step. Writing into paths[2] directly would alter the same file instead.
        WriteBytes(saved, other);
        std::filesystem::rename(saved, paths[2]);
    };
    std::vector<bool> ok(paths.size(), true);
    ok[2] = false;
    const std::string log = frame.Run(WORK_CLEAR_EXIF);
    // Only the rows' own lines are compared; what the log says after them about the failure is
    // left open. If the log is too short, substr returns what there is and the comparison fails.
    EXPECT_EQ(log.substr(0, Lines(paths, ok).size()), Lines(paths, ok));
    EXPECT_EQ(ReadBytes(paths[2]), other);
    EXPECT_TRUE(TemporaryFiles().empty());
    for (size_t i = 0; i < paths.size(); ++i)
    {
        if (i == 2)
            continue;
        EXPECT_TRUE(Exiv2Read(paths[i])->exifData().empty()) << paths[i];
    }
}

// Runs the same files through RunInPlace in one folder and through the pool in another, then
// compares logs and bytes. A failure met during preparation must look no different from one met on
// the spot.
TEST_F(PooledWork, FilesThatFailInThePoolFailAsInPlaceAndTheOthersAreWrittenAlike)
{
    // Every hostile file, a file that is no image, a vanished file and good files between them.
    std::vector<std::string> names;
    // The prefix tells fill where the content comes from; substr(4) takes it off again to find the
    // fixture.
    for (const std::string& name : FixtureNames("bad"))
        names.push_back("bad-" + name);
    // Placed in the middle, with another good file as the last row, so that good files have
    // failing ones before them and the work must carry on past a failure.
    names.insert(names.begin() + static_cast<long>(names.size() / 2), {"good-1.jpg", "not-an-image.jpg", "gone.jpg"});
    names.push_back("good-2.jpg");
    // A name that fits none of the branches gets a path but no file. This is how gone.jpg comes to
    // be listed and missing.
    const auto fill = [&](const std::string& folder) {
        std::filesystem::create_directories(PathOf(folder));
        std::vector<std::string> paths;
        for (const std::string& name : names)
        {
            const std::string path = PathOf(folder + "/" + name);
            if (name.rfind("bad-", 0) == 0)
                WriteBytes(path, ReadBytes(FixturePath("bad", name.substr(4))));
            else if (name.rfind("good-", 0) == 0)
                WriteBytes(path, ReadBytes(FixturePath("images", "exiv2-canon-eos-300d.jpg")));
            else if (name == "not-an-image.jpg")
                WriteBytes(path, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
            paths.push_back(path);
        }
        return paths;
    };
    const std::vector<std::string> inPlacePaths = fill("in-place");
    const std::vector<std::string> pooledPaths = fill("pooled");
    // The second work starts from the files as the first one left them. The comparison still
    // holds, because both folders went through the first work and were found equal.
    for (const WorkId work : {WORK_CLEAR_ALL, WORK_COPY_EXIF_TO_XMP})
    {
        SCOPED_TRACE(work);
        // Each work needs new frames, as a used one keeps its log, its ended flag and a reduced
        // selection.
        PooledWorkFrame inPlace(inPlacePaths);
        const std::string inPlaceLog = inPlace.RunInPlace(work);
        PooledWorkFrame pooled(pooledPaths);
        const std::string pooledLog = AsInPlace(pooled.Run(work));
        EXPECT_EQ(pooledLog, inPlaceLog);
        // Without at least one failure, the equal logs would say nothing about how failures are
        // reported.
        EXPECT_NE(inPlaceLog.find(" ... Fail."), std::string::npos);
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(ReadBytes(pooledPaths[i]), ReadBytes(inPlacePaths[i])) << names[i];
    }
    EXPECT_TRUE(m_folder.NamesStartingWith("IMI").empty());
    // The works write to the files in these two folders, so a leftover temporary file is looked
    // for there too.
    for (const char* folder : {"in-place", "pooled"})
        for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder)))
            EXPECT_NE(entry.path().filename().string().rfind("IMI", 0), 0u) << entry.path();
}

TEST_F(PooledWork, TheEditOnThePoolWritesWhatItWritesInPlace)
{
    const auto fill = [&](const std::string& folder) {
        std::filesystem::create_directories(PathOf(folder));
        std::vector<std::string> paths;
        // Rows 0, 3, 6 and 9 get exiv2-empty.jpg and the other eight the Nikon picture, so both
        // kinds are mixed along the queue.
        for (int i = 0; i < 12; ++i)
        {
            // With a thumbnail and without one: the edit makes one from the image on the pool.
            const char* fixture = i % 3 == 0 ? "exiv2-empty.jpg" : "exiv2-nikon-d70.jpg";
            paths.push_back(PathOf(folder + "/" + std::to_string(i) + ".jpg"));
            WriteBytes(paths.back(), ReadBytes(FixturePath("images", fixture)));
        }
        return paths;
    };
    const std::vector<std::string> inPlacePaths = fill("in-place");
    const std::vector<std::string> pooledPaths = fill("pooled");
    // One set of edits serves both runs. It is declared before the frames and so outlives them,
    // which matters because they are handed its pointer.
    CImiPtr<CImiMetadata> edits(new CImiMetadata());
    // The item is marked as modified, as an edit by the user would be.
    edits->AddItem(Library().TagIdFromPath("/Exif/Image/Artist"), new CImiVarAscii("Pooled Artist", 0)).SetModified(1);
    PooledWorkFrame inPlace(inPlacePaths);
    // The buffer has to be in place before the work starts, here and for the pooled frame below.
    inPlace.runner.Context().editBuffer = edits.Get();
    const std::string inPlaceLog = inPlace.RunInPlace(WORK_WRITE_METADATA);
    PooledWorkFrame pooled(pooledPaths);
    pooled.runner.Context().editBuffer = edits.Get();
    const std::string pooledLog = AsInPlace(pooled.Run(WORK_WRITE_METADATA));
    EXPECT_EQ(pooledLog, inPlaceLog);
    // Two runs that failed in the same way would also have equal logs, so success is checked
    // separately.
    EXPECT_EQ(inPlaceLog.find(" ... Fail."), std::string::npos) << inPlaceLog;
    for (size_t i = 0; i < pooledPaths.size(); ++i)
    {
        EXPECT_EQ(ReadBytes(pooledPaths[i]), ReadBytes(inPlacePaths[i])) << pooledPaths[i];
        EXPECT_EQ(Exiv2Read(pooledPaths[i])->exifData()["Exif.Image.Artist"].toString(), "Pooled Artist");
    }
}
