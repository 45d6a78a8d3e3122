// The work path without a window: commands, per-file work and the report,
// with a stand-in for the file list, the prompts and the progress dialog.
#include "BlockChanges.h"
#include "Exiv2Listing.h"
#include "ExchangeSink.h"
#include "FileIdentity.h"
#include "ImageFixture.h"
#include "ImiMetadata.h"
#include "ImiResult.h"
#include "ImiThumbnail.h"
#include "WorkRunner.h"
#include "WorkSeams.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace {

// Rows are indexes into paths, and a row counts as selected unless its index is in unselected, so
// a test that fills only paths has everything selected. Calls are recorded in vectors and counters
// that nothing here resets; a test that runs several commands has to clear them or compare
// differences.
class FakeHost : public IWorkHost
{
public:
    // Plain subtraction, so unselected must hold only indexes that exist in paths: one path with
    // unselected {0} gives 1 - 1 = 0, but an index past the end would also be subtracted and make
    // the count too small.
    int GetSelectedCount() const { return static_cast<int>(paths.size() - unselected.size()); }
    int GetRowCount() const override { return static_cast<int>(paths.size()); }
    bool IsRowSelected(int row) const override { return unselected.count(row) == 0; }
    CString GetRowPath(int row) const override
    {
        // The sign is tested before the cast to size_t, because a negative row would turn into a
        // huge index. A row outside the list yields an empty string instead of reading past the
        // vector.
        return row >= 0 && row < static_cast<int>(paths.size()) ? CString(paths[static_cast<size_t>(row)].c_str())
                                                                 : CString();
    }
    CString GetListedFolder() const override { return listedFolder.c_str(); }
    // The metadata pointer is dropped and just the row is kept. Tests that care about the new
    // values read them back from the image file.
    void RefreshRow(int row, const CImiMetadata*) override { refreshed.push_back(row); }
    void FinishRow(int row) override { finished.push_back(row); }
    bool StopWorkers() override
    {
        // Counted before the answer is given, so a refused stop is counted as well.
        ++stops;
        return stopsSucceed;
    }
    void StopWork() override { ++workStops; }
    bool StartDriver(WorkId work) override
    {
        // Nothing is run here. The work id is noted and success reported; a test that wants the
        // work carried out calls RunWork afterwards with the same id.
        started.push_back(work);
        return true;
    }
    bool IsWorking() const override { return working; }
    void ReleaseCurrentImage() override { ++releases; }
    void ShowFocusedFile() override { ++focusShows; }
    void SetBusy(bool shown) override { busy = shown; }

    std::vector<std::string> paths;
    std::set<int> unselected;
    std::string listedFolder;
    // Rows in the order of the calls, duplicates included. Together with finished it separates
    // rows that were written from rows that were merely dealt with: in the five-file failure test
    // refreshed is {0, 4} while finished is {0, 1, 2, 3, 4}.
    std::vector<int> refreshed;
    std::vector<int> finished;
    std::vector<WorkId> started;
    int stops = 0;
    // Counts StopWork, the request that follows a cancel; stops above counts StopWorkers, which
    // the commands call before they start a work.
    int workStops = 0;
    bool stopsSucceed = true;
    bool working = false;
    int releases = 0;
    int focusShows = 0;
    bool busy = false;
};

// Answers at once with values set beforehand and keeps what was asked. The answers stay in force
// until a test changes them, so one chosen path serves both an export's save dialog and the
// import's open dialog after it.
class FakePrompts : public IWorkPrompts
{
public:
    bool Confirm(const CString& text) override
    {
        questions.push_back(text.GetString());
        return answer;
    }
    bool ChooseFile(const CFileDialogSpec& spec, const CString& folder, CString& path) override
    {
        // The request is stored before the answer is decided, so a dialog that ends as cancelled
        // still shows up in dialogs and folders. On that way out path is left untouched.
        dialogs.push_back(spec);
        folders.push_back(folder.GetString());
        if (chosen.empty())
            return false;
        path = chosen.c_str();
        return true;
    }
    void ShowMessage(const CString& text, const CString& caption) override
    {
        // Caption and text are joined as "caption: text", which lets a single string comparison
        // check both.
        messages.push_back(std::string(caption.GetString()) + ": " + text.GetString());
    }

    bool answer = true;
    std::vector<std::string> messages;
    // Empty means that the user cancels the dialog; any other value is handed back as the chosen
    // file, whether it exists or not.
    std::string chosen;
    std::vector<std::string> questions;
    std::vector<CFileDialogSpec> dialogs;
    std::vector<std::string> folders;
};

// Collects what the progress dialog would show. Open does not empty the log, so texts of
// successive works pile up, and a test that runs more than one work clears log between them.
class FakeProgress : public IWorkProgress
{
public:
    void Open(int count) override
    {
        ++opens;
        range = count;
    }
    void Show() override { ++shows; }
    void StepIt() override { ++steps; }
    void SetStatusText(const CString& text) override { status = text.GetString(); }
    // The length comes from the string and not from a terminating null, so the text is appended in
    // full even if it holds a null character.
    void AppendText(const CString& text) override { log.append(text.GetString(), static_cast<size_t>(text.GetLength())); }
    void AppendNewLine() override { log += "\n"; }

    int opens = 0;
    int shows = 0;
    // Starts at -1 so that a dialog never opened differs from one opened for zero files, which
    // sets 0.
    int range = -1;
    int steps = 0;
    std::string status;
    std::string log;
};

// Passes every call to the system, but before the temporary file is made
// another program puts a new file in the target's place.
class ReplacingOperations : public CForwardingFileOperations
{
public:
    explicit ReplacingOperations(std::function<void()> replace)
        : CForwardingFileOperations(SystemFileOperations()), m_replace(std::move(replace))
    {
    }

    int CreateTemporary(CString* path, int suffixLength, int* fd) override
    {
        // std::exchange empties the member before the stored function is called, so the
        // replacement happens at most once and a later temporary file goes straight through. The
        // test for an empty function is needed because calling one throws std::bad_function_call.
        if (m_replace)
            std::exchange(m_replace, nullptr)();
        return CForwardingFileOperations::CreateTemporary(path, suffixLength, fd);
    }

private:
    std::function<void()> m_replace;
};

// GoogleTest builds a new fixture object for each test, so tests do not see each other's fakes or
// options. Inside one test the loops share them, which is why so many loop bodies begin by
// clearing recorded calls and the log.
class CWorkRunnerTest : public ImageTest
{
protected:
    // Switched off by default so that rewriting an image does not involve the trash, which lies
    // outside the test's own folder. The tests about recycling switch it on themselves.
    CWorkRunnerTest() { m_options.recycleReplacedFiles = 0; }

    // Every call builds a new runner and destroys the one before, so a reference kept from an
    // earlier call dangles. Tests that need the state left by a command, such as the chosen
    // exchange path, keep one reference and use it for both RunCommand and RunWork.
    CWorkRunner& Runner(IFileOperations& ops = SystemFileOperations())
    {
        m_runner = std::make_unique<CWorkRunner>(m_host, m_progress, m_prompts, m_options, m_template, ops);
        return *m_runner;
    }

    // Runs a work over every path of the host, as the driver does; the log.
    std::string RunWork(CWorkRunner& runner, WorkId work, bool cancelAfterFirst = false)
    {
        // Items are numbered 0 to count - 1 from the number of selected rows, without looking up
        // which rows those are. That fits the tests because they run it with all rows selected or
        // none; a gap in the selection would not be modelled.
        const int count = m_host.GetSelectedCount();
        runner.OnWorkStart(count, work);
        // This is what OnWorkEnd receives when no item runs, so an empty selection ends as a
        // success.
        HRESULT result = S_OK;
        for (int row = 0; row < count; ++row)
        {
            // The cancel falls between items: row 0 is completed, then the loop stops before row 1
            // and the end is reported with E_WORK_CANCELLED. With a single row the flag has no
            // effect.
            if (cancelAfterFirst && row == 1)
            {
                result = E_WORK_CANCELLED;
                break;
            }
            result = runner.OnWorkItem(row, work);
            // Only a failure code returned for the item stops the loop. A file that merely fails
            // is expected to be logged and passed over, as the tests with several " ... Fail."
            // lines show.
            if (FAILED(result))
                break;
        }
        runner.OnWorkEnd(result, work);
        // Returns everything logged since the log was last cleared, not just the text of this
        // work.
        return m_progress.log;
    }

    // Names of files in the test folder that begin with IMI. Tests expect an empty list after a
    // work, whether it succeeded or failed, as proof that no temporary file was left beside the
    // images.
    std::vector<std::string> TemporaryFiles() const { return m_folder.NamesStartingWith("IMI"); }

    FakeHost m_host;
    FakePrompts m_prompts;
    FakeProgress m_progress;
    COptionsBlock m_options;
    CExportTemplate m_template;
    // Declared last so that it is destroyed first, while the fakes, options and template it was
    // built with still exist.
    std::unique_ptr<CWorkRunner> m_runner;
};

} // namespace

// Each command is run twice, first answered No and then Yes. The question is compared after the
// No, so that it is known to have been asked exactly once and to have blocked the start.
TEST_F(CWorkRunnerTest, EachClearAsksItsQuestionAndOnlyYesStartsTheWork)
{
    const struct
    {
        CommandId command;
        WorkId work;
        const char* question;
    } rows[] = {
        {ID_CLEAR_EXIF, WORK_CLEAR_EXIF, "Are you sure you want to clear Exif data in selected files ?"},
        {ID_CLEAR_IPTC, WORK_CLEAR_IPTC, "Are you sure you want to clear Iptc data in selected files ?"},
        {ID_CLEAR_XMP, WORK_CLEAR_XMP, "Are you sure you want to clear Xmp data in selected files ?"},
        {ID_CLEAR_ALL, WORK_CLEAR_ALL, "Are you sure you want to clear Exif/Iptc/Xmp data in selected files ?"},
    };
    // The path need not exist: the fake host only records the start, so no file is opened in this
    // test.
    m_host.paths = {"/a.jpg"};
    CWorkRunner& runner = Runner();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.question);
        m_prompts.questions.clear();
        m_host.started.clear();
        m_prompts.answer = false;
        runner.RunCommand(row.command);
        EXPECT_EQ(m_prompts.questions, std::vector<std::string>{row.question});
        EXPECT_TRUE(m_host.started.empty());
        m_prompts.answer = true;
        runner.RunCommand(row.command);
        EXPECT_EQ(m_host.started, std::vector<WorkId>{row.work});
    }
}

TEST_F(CWorkRunnerTest, CopiesAndThePerImageExportStartAtOnceAfterTheWorkersStopped)
{
    const std::pair<CommandId, WorkId> rows[] = {
        {ID_COPY_EXIF_TO_XMP, WORK_COPY_EXIF_TO_XMP}, {ID_COPY_XMP_TO_EXIF, WORK_COPY_XMP_TO_EXIF},
        {ID_COPY_IPTC_TO_XMP, WORK_COPY_IPTC_TO_XMP}, {ID_COPY_XMP_TO_IPTC, WORK_COPY_XMP_TO_IPTC},
        {ID_EXPORT_XML, WORK_EXPORT_XML},
    };
    // Needed for the XML export row. In the one-file form that command opens a save dialog and
    // does its work without the driver, so started would stay empty.
    m_options.oneFileExchange = 0;
    m_host.paths = {"/a.jpg"};
    CWorkRunner& runner = Runner();
    for (const auto& [command, work] : rows)
    {
        m_host.started.clear();
        // The counter is never reset, so the loop compares against its value before the command:
        // exactly one more stop is expected for each command.
        const int stops = m_host.stops;
        runner.RunCommand(command);
        EXPECT_EQ(m_host.started, std::vector<WorkId>{work});
        EXPECT_EQ(m_host.stops, stops + 1);
    }
    EXPECT_TRUE(m_prompts.questions.empty());
    // Workers that cannot stop yet start nothing.
    m_host.stopsSucceed = false;
    // With stopsSucceed false the host still gets the request but answers that its workers go on,
    // and the command must give up without reaching StartDriver.
    m_host.started.clear();
    runner.RunCommand(ID_COPY_EXIF_TO_XMP);
    EXPECT_TRUE(m_host.started.empty());
}

TEST_F(CWorkRunnerTest, AWorkCommandRunsWithNoWorkRunningAndItsFormBuiltWhetherRowsAreSelectedOrNot)
{
    CWorkRunner& runner = Runner();
    // The list is still empty here. The command is expected to be enabled all the same; the checks
    // below then cover a selected row, an unselected one, and a running work, the one condition
    // that disables it.
    EXPECT_TRUE(runner.CanRunCommand(ID_CLEAR_EXIF));
    m_host.paths = {"/a.jpg"};
    EXPECT_TRUE(runner.CanRunCommand(ID_CLEAR_EXIF));
    m_host.unselected = {0};
    EXPECT_TRUE(runner.CanRunCommand(ID_CLEAR_EXIF));
    m_host.working = true;
    EXPECT_FALSE(runner.CanRunCommand(ID_CLEAR_EXIF));
    m_host.working = false;
    // The exchange commands in both forms.
    for (const u32 oneFile : {0u, 1u})
    {
        m_options.oneFileExchange = oneFile;
        for (const CommandId id :
             {ID_IMPORT_XML, ID_EXPORT_XML, ID_IMPORT_EXCEL, ID_EXPORT_EXCEL, ID_IMPORT_CSV, ID_EXPORT_CSV})
            EXPECT_TRUE(runner.CanRunCommand(id)) << id << ", one file " << oneFile;
    }
    // Commands that are not works over files are not the runner's to run, so it must answer false
    // for them even while nothing is running.
    for (const CommandId id : {ID_EDIT_METADATA, ID_OPTIONS, ID_CREATE_TEMPLATE, ID_APP_EXIT})
        EXPECT_FALSE(runner.CanRunCommand(id)) << id;
}

TEST_F(CWorkRunnerTest, AWorkWithNoSelectedRowShowsAnEmptyRangeAndReportsItsSuccessAtOnce)
{
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    const std::vector<unsigned char> original = ReadBytes(path);
    m_host.paths = {path};
    // The only row is unselected, so GetSelectedCount gives 1 - 1 = 0. RunWork then calls just the
    // start with 0 and the end with S_OK, and the file must keep its bytes.
    m_host.unselected = {0};
    CWorkRunner& runner = Runner();
    runner.RunCommand(ID_CLEAR_EXIF);
    ASSERT_EQ(m_host.started, std::vector<WorkId>{WORK_CLEAR_EXIF});
    EXPECT_EQ(RunWork(runner, WORK_CLEAR_EXIF), "\nExif data has been cleared successfully.\n");
    EXPECT_EQ(m_progress.opens, 1);
    EXPECT_EQ(m_progress.range, 0);
    EXPECT_EQ(ReadBytes(path), original);
}

TEST_F(CWorkRunnerTest, EveryExchangeFileDialogOpensInTheListedFolder)
{
    m_host.paths = {"/photos/a.jpg"};
    m_host.listedFolder = "/photos";
    constexpr CommandId kDialogCommands[] = {ID_IMPORT_XML, ID_IMPORT_EXCEL, ID_IMPORT_CSV,
                                             ID_EXPORT_XML, ID_EXPORT_EXCEL, ID_EXPORT_CSV};
    // No file is chosen in this test, so each dialog is recorded and then ends as cancelled. With
    // the flag 0 the three exports ask nothing, which leaves 3 folders; with 1 all six commands
    // ask, adding 6 for the 9 expected.
    for (const u32 oneFile : {0u, 1u})
    {
        m_options.oneFileExchange = oneFile;
        CWorkRunner& runner = Runner();
        for (const CommandId id : kDialogCommands)
            runner.RunCommand(id);
    }
    // Six dialogs in the one-file form, the three imports' in the other.
    EXPECT_EQ(m_prompts.folders, std::vector<std::string>(9, "/photos"));
}

TEST_F(CWorkRunnerTest, TheXmlImportAsksForItsFileAndImportsTheChosenOne)
{
    m_options.oneFileExchange = 0;
    m_host.paths = {"/a.jpg"};
    CWorkRunner& runner = Runner();
    // First run with no chosen file: the dialog is shown and described, but its cancel must keep
    // the work from starting.
    runner.RunCommand(ID_IMPORT_XML);
    ASSERT_EQ(m_prompts.dialogs.size(), 1u);
    // Refers into the dialogs vector, and the second command below appends to that vector and may
    // move its elements. Every use of spec therefore has to stay ahead of that command.
    const CFileDialogSpec& spec = m_prompts.dialogs[0];
    EXPECT_FALSE(spec.save);
    EXPECT_STREQ(spec.defaultExtension, "xml");
    EXPECT_EQ(spec.proposedName, nullptr);
    EXPECT_STREQ(spec.filter, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*");
    EXPECT_TRUE(spec.fileMustExist);
    EXPECT_TRUE(m_host.started.empty());
    m_prompts.chosen = "/data/values.xml";
    runner.RunCommand(ID_IMPORT_XML);
    EXPECT_EQ(m_host.started, std::vector<WorkId>{WORK_IMPORT_XML});
    // The work itself is given only a row and an id, so the chosen path has to be in the context
    // by the time the driver starts.
    EXPECT_EQ(runner.Context().exchangePath, "/data/values.xml");
}

TEST_F(CWorkRunnerTest, TheEndOfAWorkLogsItsTextWordForWord)
{
    // Each log is compared as a whole, so line breaks and wording count. A cancel adds two line
    // breaks and no error text, and the last row uses a code without a known message to pin the
    // fallback, which prints the number in hexadecimal.
    const struct
    {
        HRESULT code;
        WorkId work;
        u32 oneFile;
        const char* log;
    } rows[] = {
        {E_WORK_CANCELLED, WORK_CLEAR_EXIF, 0, "\n\n"},
        {S_OK, WORK_CLEAR_EXIF, 0, "\nExif data has been cleared successfully.\n"},
        {S_OK, WORK_CLEAR_IPTC, 0, "\nIptc data has been cleared successfully.\n"},
        {S_OK, WORK_CLEAR_XMP, 0, "\nXmp data has been cleared successfully.\n"},
        {S_OK, WORK_CLEAR_ALL, 0, "\nExif/Iptc/Xmp data has been cleared successfully.\n"},
        {S_OK, WORK_COPY_EXIF_TO_XMP, 0, "\nExif data has been copied successfully.\n"},
        {S_OK, WORK_COPY_XMP_TO_EXIF, 0, "\nXmp data has been copied successfully.\n"},
        {S_OK, WORK_COPY_IPTC_TO_XMP, 0, "\nIptc data has been copied successfully.\n"},
        {S_OK, WORK_COPY_XMP_TO_IPTC, 0, "\nXmp data has been copied successfully.\n"},
        {S_OK, WORK_IMPORT_XML, 0, "\nImport completed.\n"},
        {S_OK, WORK_EXPORT_XML, 0,
         "\n\nExport completed.The resulting Xml files have the same names as\n"
         "the source images, but their extensions are different from those\n"
         "of the source images.\n\n"
         "The resulting Xml files location in the source images directory.\n"},
        {S_OK, WORK_EXPORT_XML, 1, "\n\nExport completed.\n"},
        {S_OK, WORK_EXPORT_EXCEL, 0,
         "\n\nExport completed.The resulting MS Excel files have the same names as\n"
         "the source images, but their extensions are different from those\n"
         "of the source images.\n\n"
         "The resulting MS Excel files location in the source images directory.\n"},
        {S_OK, WORK_EXPORT_EXCEL, 1, "\n\nExport completed.\n"},
        {S_OK, WORK_EXPORT_CSV, 0,
         "\n\nExport completed.The resulting Text files have the same names as\n"
         "the source images, but their extensions are different from those\n"
         "of the source images.\n\n"
         "The resulting Text files location in the source images directory.\n"},
        {S_OK, WORK_EXPORT_CSV, 1, "\n\nExport completed.\n"},
        {S_OK, WORK_APPLY_EXCEL_ROWS, 0, "\nImport completed.\n"},
        {S_OK, WORK_IMPORT_CSV, 0, "\nImport completed.\n"},
        {E_IMI_WRITE_NOT_SUPPORTED, WORK_CLEAR_EXIF, 0, "\nError(0x80040261): Feature is not supported.\n"},
        {E_CANNOT_OPEN_FILE, WORK_IMPORT_XML, 0, "\nError(0x80040904): The file /x/in.xml cannot be opened.\n"},
        {E_FILE_IN_USE, WORK_IMPORT_XML, 0,
         "\nError(0x80040905): The program cannot access the file /x/in.xml. This file should be closed.\n"},
        {HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), WORK_CLEAR_EXIF, 0, "\nError(0x80070005): Access is denied.\n"},
        {MakeHResult(0x8badf00du), WORK_CLEAR_EXIF, 0, "\nError(0x8badf00d): Unknown error: 8badf00d\n"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.log);
        m_options.oneFileExchange = row.oneFile;
        CWorkRunner& runner = Runner();
        // Set after Runner() because each pass gets a new runner with a context of its own. The
        // rows for a file that cannot be opened or is in use expect this path in their text.
        runner.Context().exchangePath = "/x/in.xml";
        m_progress.log.clear();
        m_host.focusShows = 0;
        // Started with a count of 0 and no items, so the log holds nothing but what the start and
        // the end write.
        runner.OnWorkStart(0, row.work);
        EXPECT_TRUE(m_host.busy);
        runner.OnWorkEnd(row.code, row.work);
        EXPECT_EQ(m_progress.log, row.log);
        EXPECT_FALSE(m_host.busy);
        // Reset to 0 in each pass, so this asks for exactly one refresh of the focused file per
        // work, after a cancel or an error as well as after a success.
        EXPECT_EQ(m_host.focusShows, 1);
    }
}

TEST_F(CWorkRunnerTest, EveryCodeAWorkCanEndWithIsReportedWithATextOfItsOwn)
{
    // Gathers the program's own codes, the common COM ones, the library's results in kImiResults
    // and one code for each errno from 1 to 133. A code added elsewhere is covered only if it is
    // put in one of these sources.
    std::vector<HRESULT> codes = {E_CANNOT_OPEN_FILE, E_FILE_IN_USE, E_WORKBOOK_ROW_REFUSED, E_INVALID_FORMAT_FILE,
                                  E_NOTIMPL, E_POINTER, E_ABORT, E_FAIL, E_UNEXPECTED, E_ACCESSDENIED, E_HANDLE,
                                  E_OUTOFMEMORY, E_INVALIDARG};
    codes.insert(codes.end(), std::begin(kImiResults), std::end(kImiResults));
    // Every errno the file and system calls can give.
    for (int err = 1; err < 134; ++err)
        codes.push_back(HResultFromErrno(err));
    CWorkRunner& runner = Runner();
    runner.Context().exchangePath = "/x/out.xls";
    for (const HRESULT code : codes)
    {
        CString prefix;
        // The # flag adds the 0x, so E_FAIL gives "Error(0x80004005): ", the same form as in the
        // expected reports of the other tests.
        prefix.Format("\nError(%#x): ", static_cast<unsigned>(code));
        SCOPED_TRACE(prefix.GetString());
        m_progress.log.clear();
        runner.OnWorkStart(0, WORK_EXPORT_EXCEL);
        runner.OnWorkEnd(code, WORK_EXPORT_EXCEL);
        const std::string& log = m_progress.log;
        // rfind with position 0 can match only at the very start, which makes this a starts-with
        // check that does not search the rest of the log.
        ASSERT_EQ(log.rfind(prefix.GetString(), 0), 0u) << log;
        // The log is the prefix, the message and a final line break. More than two characters
        // beyond the prefix means that the message has at least two, so a bare number with no text
        // is caught.
        EXPECT_GT(log.size(), prefix.GetLength() + 2u) << log;
        // The fallback wording would satisfy the length check above, so it is ruled out
        // separately.
        EXPECT_EQ(log.find("Unknown error"), std::string::npos) << log;
    }
}

TEST_F(CWorkRunnerTest, TheReportOfAFailedWorkNamesTheFileOfItsFirstFailure)
{
    const struct
    {
        const char* name;
        CommandId command;
        WorkId work;
        const char* extension;
        // Makes the export of path fail.
        std::function<void(const std::string& path)> block;
        // The report, before and after the file it names.
        const char* reportBefore;
        const char* reportAfter;
    } rows[] = {
        {"text", ID_EXPORT_CSV, WORK_EXPORT_CSV, ".txt",
         [](const std::string& path) { std::filesystem::create_directory(path + ".txt"); },
         "Error(0x80040904): The file ", " cannot be opened."},
        {"workbook", ID_EXPORT_EXCEL, WORK_EXPORT_EXCEL, ".xls",
         [](const std::string& path) {
             // Another program holds the earlier workbook open.
             const std::filesystem::path workbook(path + ".xls");
             // The lock file's name is built from the workbook's full name: for first.jpg the
             // workbook is first.jpg.xls and the lock .~lock.first.jpg.xls#, the pattern
             // LibreOffice uses. The lock may be empty, since its presence alone marks the
             // workbook as open.
             WriteBytes(workbook.string(), std::vector<unsigned char>{'x'});
             WriteBytes((workbook.parent_path() / (".~lock." + workbook.filename().string() + "#")).string(), {});
         },
         "Error(0x80040905): The program cannot access the file ", ". This file should be closed."},
    };
    // Per-image form, where each image has its own exchange file. Only there can both exports fail
    // separately and raise the question of which file the report names.
    m_options.oneFileExchange = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CTempFolder folder;
        const std::vector<std::string> paths = {folder.PathOf("first.jpg"), folder.PathOf("second.jpg")};
        for (const std::string& path : paths)
        {
            // The images themselves are valid, so the blocked exchange file is the only thing that
            // can make the export fail.
            WriteBytes(path, ReadBytes(FixturePath("images", "exiv2-nikon-d70.jpg")));
            row.block(path);
        }
        m_host.paths = paths;
        m_progress.log.clear();
        CWorkRunner& runner = Runner();
        runner.RunCommand(row.command);
        const std::string log = RunWork(runner, row.work);
        // Both files fail in the same way, but the closing report must carry the exchange file of
        // paths[0]. A runner that kept the latest failure would name the second one and be caught
        // here.
        EXPECT_EQ(log, paths[0] + " ... Fail.\n" + paths[1] + " ... Fail.\n\n" + row.reportBefore + paths[0] +
                           row.extension + row.reportAfter + "\n");
    }
}

TEST_F(CWorkRunnerTest, TheStartOpensTheProgressAndReleasesTheFocusedImage)
{
    CWorkRunner& runner = Runner();
    // Only the start is called, with no item and no end, so the counters show what the start alone
    // does: one opening with range 3, one release and nothing logged.
    runner.OnWorkStart(3, WORK_CLEAR_EXIF);
    EXPECT_EQ(m_progress.opens, 1);
    EXPECT_EQ(m_progress.range, 3);
    EXPECT_EQ(m_host.releases, 1);
    EXPECT_EQ(m_progress.log, "");
    // A cancel from the dialog does not end the work by itself; it is passed to the host as
    // StopWork.
    runner.OnWorkCancel();
    EXPECT_EQ(m_host.workStops, 1);
}

TEST_F(CWorkRunnerTest, EachClearAndCopyChangesItsBlockAndLeavesTheOthersOnEveryFixture)
{
    for (const std::string& name : FixtureNames("images"))
        for (const BlockChange& change : BlockChanges())
        {
            SCOPED_TRACE(name + " work " + std::to_string(change.work));
            const std::string oracle = PathOf("exiv2-" + name);
            WriteBytes(oracle, ReadBytes(FixturePath("images", name)));
            // Exiv2 makes the same change on a second copy and says whether it could write it.
            // That result is the yardstick twice over: for whether the work should succeed and for
            // what the file should then contain.
            const bool exiv2Writes = ChangeWithExiv2(oracle, change);
            const std::string path = CopyOfImage(name);
            m_host.paths = {path};
            m_progress.log.clear();
            const std::string log = RunWork(Runner(), change.work);
            EXPECT_TRUE(TemporaryFiles().empty());
            // Entered if either side refuses, and both must then have refused. If only the runner
            // failed, the first check inside reports it; if only Exiv2 failed, the log would lack
            // the Fail line.
            if (!exiv2Writes || log.rfind(path + " ... Fail.\n", 0) == 0)
            {
                // A block this format cannot take: the work fails and the file is as it was.
                EXPECT_FALSE(exiv2Writes) << log;
                // Eleven is the length of " ... Fail.\n". Only the head of the log is compared,
                // since the error text after it depends on the format.
                EXPECT_EQ(log.substr(0, path.size() + 11), path + " ... Fail.\n");
                EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath("images", name)));
            }
            else
            {
                ASSERT_EQ(log, path + " ... OK.\n\n" + change.success + "\n");
                const Exiv2Listing actual = ListExiv2(path);
                const Exiv2Listing expected = ListExiv2(oracle);
                EXPECT_EQ(actual.exif, expected.exif);
                EXPECT_EQ(actual.iptc, expected.iptc);
                EXPECT_EQ(actual.xmp, expected.xmp);
                // The comparison with Exiv2's copy would also pass if both had kept the block, so
                // for a change marked 'i' or 'x' the Iptc or Xmp list must in addition be empty.
                if (change.emptied == 'i')
                {
                    EXPECT_TRUE(actual.iptc.empty());
                }
                if (change.emptied == 'x')
                {
                    EXPECT_TRUE(actual.xmp.empty());
                }
            }
            // Both copies go before the next change, which therefore begins with new copies of the
            // fixture and not with the result of the previous one.
            std::filesystem::remove(path);
            std::filesystem::remove(oracle);
        }
}

TEST_F(CWorkRunnerTest, AFileThatCannotBeTreatedIsLoggedAsFailedAndTheWorkGoesOn)
{
    const std::string first = CopyOfImage("exiv2-nikon-d70.jpg");
    const std::string deleted = PathOf("deleted.jpg");
    const std::string folder = PathOf("folder.jpg");
    // A directory with an image's name: the path exists, yet it cannot be read as a file.
    std::filesystem::create_directory(folder);
    const std::string notImage = m_folder.Write("text.jpg", "not an image");
    const std::string last = CopyOfImage("exiv2-canon-eos-300d.jpg");
    m_host.paths = {first, deleted, folder, notImage, last};
    const std::string log = RunWork(Runner(), WORK_CLEAR_EXIF);
    // The last file succeeds, yet the work ends with an error: 0x80070002 belongs to deleted.jpg,
    // the first of the three failures. Neither a later success nor a later failure may replace it.
    EXPECT_EQ(log, first + " ... OK.\n" + deleted + " ... Fail.\n" + folder + " ... Fail.\n" + notImage +
                       " ... Fail.\n" + last + " ... OK.\n\nError(0x80070002): The system cannot find the file "
                       "specified.\n");
    EXPECT_EQ(m_host.finished, (std::vector<int>{0, 1, 2, 3, 4}));
    // Only the files written get new values; a failed row keeps its own.
    EXPECT_EQ(m_host.refreshed, (std::vector<int>{0, 4}));
    // The bar moves on for failed files too; otherwise it would stop at 2 of 5.
    EXPECT_EQ(m_progress.steps, 5);
    EXPECT_TRUE(Exiv2Read(last)->exifData().empty());
    EXPECT_EQ(ReadWholeFile(notImage), "not an image");
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(CWorkRunnerTest, AFileReplacedWhileItIsTreatedIsNotWrittenOver)
{
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    const std::vector<unsigned char> other = ReadBytes(FixturePath("images", "exiv2-canon-eos-300d.jpg"));
    // Runs inside the work, just before the runner's temporary file is created. It captures path
    // and other by reference, so both are declared earlier and outlive it.
    ReplacingOperations ops([&] {
        const std::string replacement = PathOf("replacement.tmp");
        WriteBytes(replacement, other);
        // The rename puts a different file under the same name in one step, as programs that save
        // through a temporary do. Writing into the existing file would change its content but not
        // replace the file itself.
        std::filesystem::rename(replacement, path);
    });
    m_host.paths = {path};
    const std::string log = RunWork(Runner(ops), WORK_CLEAR_EXIF);
    EXPECT_EQ(log, path + " ... Fail.\n\nError(0x800703ee): The volume for a file has been externally altered so "
                          "that the opened file is no longer valid.\n");
    // The other program's version has to survive whole: the work must notice the change and fail,
    // not put its own result, made from the earlier file, over it.
    EXPECT_EQ(ReadBytes(path), other);
    EXPECT_TRUE(TemporaryFiles().empty());
    EXPECT_TRUE(m_host.refreshed.empty());
}

TEST_F(CWorkRunnerTest, AFileItsUserMayNotWriteIsRefusedAndLeftAsItIs)
{
    // Read-only for its owner (root too), or another user's file this one may not write.
    class CNotWritable final : public CForwardingFileOperations
    {
    public:
        CNotWritable() : CForwardingFileOperations(SystemFileOperations()) {}
        // Returns an errno value, where 0 would mean that writing is allowed. EACCES is expected
        // to surface as 0x80070005 in the report.
        int MayWrite(const char*) override { return EACCES; }
    } notWritable;
    const struct
    {
        const char* name;
        // The second case has mode 0644, which by itself lets the owner write, so there the
        // refusal can come only from MayWrite.
        std::filesystem::perms mode;
        IFileOperations& ops;
    } cases[] = {
        {"read-only", std::filesystem::perms(0444), SystemFileOperations()},
        {"another user's", std::filesystem::perms(0644), notWritable},
    };
    for (const auto& c : cases)
        for (const int recycle : {0, 1})
        {
            SCOPED_TRACE(std::string(c.name) + (recycle ? " to the recycle bin" : ""));
            // Each pass has its own name, such as read-only0.jpg and read-only1.jpg. The refused
            // files stay in the folder, and writing the fixture over a read-only one could fail.
            const std::string path = PathOf(std::string(c.name) + std::to_string(recycle) + ".jpg");
            WriteBytes(path, ReadBytes(FixturePath("images", "exiv2-nikon-d70.jpg")));
            // Set after the content is written, because mode 0444 would stop an ordinary user from
            // writing it.
            std::filesystem::permissions(path, c.mode);
            m_options.recycleReplacedFiles = recycle;
            m_host.paths = {path};
            m_progress.log.clear();
            EXPECT_EQ(RunWork(Runner(c.ops), WORK_CLEAR_EXIF),
                      path + " ... Fail.\n\nError(0x80070005): Access is denied.\n");
            EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath("images", "exiv2-nikon-d70.jpg")));
            EXPECT_EQ(std::filesystem::status(path).permissions(), c.mode);
            EXPECT_TRUE(TemporaryFiles().empty());
            // refreshed is never cleared in this test, so the check covers the passes before this
            // one too.
            EXPECT_TRUE(m_host.refreshed.empty());
        }
}

TEST_F(CWorkRunnerTest, CancelAfterTheFirstFileLeavesTheOthersUntouched)
{
    const std::vector<std::string> names = {"exiv2-nikon-d70.jpg", "exiv2-canon-eos-300d.jpg", "exiv2-sony-dsc-w7.jpg"};
    for (const std::string& name : names)
        m_host.paths.push_back(CopyOfImage(name));
    const std::string log = RunWork(Runner(), WORK_CLEAR_ALL, true);
    // The first file's OK line is followed by the two line breaks of a cancel, with neither a
    // success text nor an error.
    EXPECT_EQ(log, m_host.paths[0] + " ... OK.\n\n\n");
    EXPECT_TRUE(Exiv2Read(m_host.paths[0])->exifData().empty());
    // Starts at 1 because file 0 was finished before the cancel and is expected to be changed.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_EQ(ReadBytes(m_host.paths[i]), ReadBytes(FixturePath("images", names[i])));
}

TEST_F(CWorkRunnerTest, AnXmlExportBesideTheImageThenItsImportRestoresAChangedTag)
{
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    const std::vector<unsigned char> original = ReadBytes(path);
    m_options.oneFileExchange = 0;
    m_host.paths = {path};
    std::string log = RunWork(Runner(), WORK_EXPORT_XML);
    EXPECT_EQ(m_progress.status, "Export to a separate files");
    // Ten is the length of " ... OK.\n\n". The long closing text of the export is checked word for
    // word in the test of the end texts.
    EXPECT_EQ(log.substr(0, path.size() + 10), path + " ... OK.\n\n");
    EXPECT_TRUE(std::filesystem::exists(path + ".xml"));
    EXPECT_EQ(ReadBytes(path), original);

    const std::string model = Exiv2Read(path)->exifData()["Exif.Image.Model"].toString();
    {
        // The block closes the image before the file is read again, so the check below sees what
        // was written to disk and not this object's memory.
        Exiv2::Image::AutoPtr image = Exiv2Read(path);
        image->exifData()["Exif.Image.Model"] = std::string("Changed");
        image->writeMetadata();
    }
    // Without this the test could pass for nothing: had the change not reached the file, the final
    // comparison would hold even if the import did nothing.
    ASSERT_EQ(Exiv2Read(path)->exifData()["Exif.Image.Model"].toString(), "Changed");
    m_progress.log.clear();
    // A new runner keeps nothing from the export, so the import has to work from the exchange file
    // alone. No command is run here, so the path is put into the context by hand.
    CWorkRunner& runner = Runner();
    runner.Context().exchangePath = (path + ".xml").c_str();
    log = RunWork(runner, WORK_IMPORT_XML);
    EXPECT_EQ(m_progress.status, "Import from a separate files");
    EXPECT_EQ(log, path + " ... OK.\n\nImport completed.\n");
    EXPECT_EQ(Exiv2Read(path)->exifData()["Exif.Image.Model"].toString(), model);
}

TEST_F(CWorkRunnerTest, WithTheRecycleSwitchTheOldFileGoesToTheTrash)
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Stops the test when the variable is unset, because building a std::string from a null
    // pointer below is undefined behaviour.
    ASSERT_NE(dataHome, nullptr);
    // A name of this run only: other runs trash files into the same folder.
    const std::string name = "recycled-" + std::filesystem::path(m_folder.Path()).filename().string() + ".jpg";
    const std::string path = PathOf(name);
    WriteBytes(path, ReadBytes(FixturePath("images", "exiv2-nikon-d70.jpg")));
    // A mode that new files do not normally get, so the check at the end can tell a mode carried
    // over to the rewritten file from a default one.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    m_options.recycleReplacedFiles = 1;
    m_host.paths = {path};
    EXPECT_EQ(RunWork(Runner(), WORK_CLEAR_EXIF), path + " ... OK.\n\nExif data has been cleared successfully.\n");
    // The trash keeps the file under files and its description under info with .trashinfo added,
    // as the freedesktop.org layout has it. Both are checked, since a file without its description
    // cannot be restored to its place.
    const std::string trashed = std::string(dataHome) + "/Trash/files/" + name;
    EXPECT_EQ(ReadBytes(trashed), ReadBytes(FixturePath("images", "exiv2-nikon-d70.jpg")));
    EXPECT_TRUE(std::filesystem::exists(std::string(dataHome) + "/Trash/info/" + name + ".trashinfo"));
    EXPECT_TRUE(Exiv2Read(path)->exifData().empty());
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
    EXPECT_TRUE(TemporaryFiles().empty());
    // The trash is outside the test's folder and is not removed with it, so both entries are
    // deleted by hand.
    std::filesystem::remove(trashed);
    std::filesystem::remove(std::string(dataHome) + "/Trash/info/" + name + ".trashinfo");
}

TEST_F(CWorkRunnerTest, AWorkOverEveryHostileFileFailsCleanlyOrWritesAReadableFile)
{
    for (const WorkId work : {WORK_CLEAR_ALL, WORK_COPY_EXIF_TO_XMP, WORK_EXPORT_XML})
    {
        // A new folder for each work, so that the second and third works begin with the fixtures
        // as they are and not with files already rewritten.
        CTempFolder folder;
        m_host.paths.clear();
        std::map<std::string, std::vector<unsigned char>> before;
        for (const std::string& name : FixtureNames("bad"))
        {
            const std::string path = folder.PathOf(name);
            WriteBytes(path, ReadBytes(FixturePath("bad", name)));
            m_host.paths.push_back(path);
            before[path] = ReadBytes(path);
        }
        m_progress.log.clear();
        const std::string log = RunWork(Runner(), work);
        for (const std::string& path : m_host.paths)
        {
            SCOPED_TRACE(path);
            const bool failed = log.find(path + " ... Fail.\n") != std::string::npos;
            // Either outcome is accepted, but one of the two lines must be there: a file that the
            // work dropped without a word fails the test.
            EXPECT_TRUE(failed || log.find(path + " ... OK.\n") != std::string::npos);
            // A failed file must be unchanged, and an export must not touch its source even when
            // it succeeds. Only the other two works may alter the bytes, and then the result has
            // to open and read again.
            if (failed || work == WORK_EXPORT_XML)
                EXPECT_EQ(ReadBytes(path), before[path]);
            else
            {
                CImiPtr<CImiImage> image;
                Library().OpenImage(image, path.c_str());
                EXPECT_TRUE(image && SUCCEEDED(image->ReadMetadata()));
            }
        }
        // Asks this pass's own folder; TemporaryFiles() looks in the fixture's folder, where these
        // copies are not.
        EXPECT_TRUE(folder.NamesStartingWith("IMI").empty());
    }
}

namespace {

// The Exiv2 model of a file, and a way to change it behind the program's back.
std::string ModelOf(const std::string& path)
{
    // operator[] adds a missing key to the data in memory, which is why it is used on a freshly
    // read image that is thrown away; the file is not changed.
    return Exiv2Read(path)->exifData()["Exif.Image.Model"].toString();
}

// Always writes the same value, so it is a change only while the model is something else. Callers
// take ModelOf first and expect an import to bring that value back.
void ChangeModel(const std::string& path)
{
    Exiv2::Image::AutoPtr image = Exiv2Read(path);
    image->exifData()["Exif.Image.Model"] = std::string("Changed");
    image->writeMetadata();
}

// One row per exchange format, so that the same round trip can be run for all three. extension has
// no dot; callers add it, as in "all." + extension.
struct ExchangeCase
{
    const char* name;
    CommandId exportCommand;
    CommandId importCommand;
    WorkId exportWork;
    // Not always the counterpart of the import command's name: for Excel the work that goes over
    // the images is WORK_APPLY_EXCEL_ROWS.
    WorkId importWork;
    const char* extension;
    const char* proposedName;
};

constexpr ExchangeCase kExchangeCases[] = {
    {"Excel", ID_EXPORT_EXCEL, ID_IMPORT_EXCEL, WORK_EXPORT_EXCEL, WORK_APPLY_EXCEL_ROWS, "xls", "Export_Excel"},
    {"text", ID_EXPORT_CSV, ID_IMPORT_CSV, WORK_EXPORT_CSV, WORK_IMPORT_CSV, "txt", "Export_CSV"},
    {"XML", ID_EXPORT_XML, ID_IMPORT_XML, WORK_EXPORT_XML, WORK_IMPORT_XML, "xml", "Export_XML"},
};

} // namespace

TEST_F(CWorkRunnerTest, APerImageExchangeExportBesideTheImageThenItsImportRestoresAChangedTag)
{
    m_options.oneFileExchange = 0;
    for (const ExchangeCase& c : kExchangeCases)
    {
        // The XML round trip in this form has its own test above, with the path set by hand.
        if (c.exportWork == WORK_EXPORT_XML)
            continue;
        SCOPED_TRACE(c.name);
        const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
        const std::vector<unsigned char> original = ReadBytes(path);
        const std::string model = ModelOf(path);
        m_host.paths = {path};
        m_host.started.clear();
        m_progress.log.clear();
        CWorkRunner& runner = Runner();
        runner.RunCommand(c.exportCommand);
        EXPECT_EQ(m_host.started, std::vector<WorkId>{c.exportWork});
        std::string log = RunWork(runner, c.exportWork);
        EXPECT_EQ(m_progress.status, "Export to a separate files");
        EXPECT_EQ(log.substr(0, path.size() + 10), path + " ... OK.\n\n");
        const std::string exchange = path + "." + c.extension;
        EXPECT_TRUE(std::filesystem::exists(exchange));
        EXPECT_EQ(ReadBytes(path), original);

        ChangeModel(path);
        m_progress.log.clear();
        m_host.started.clear();
        // Clears what earlier passes asked, so the count of 1 below belongs to this import. The
        // export before it opens no dialog in the per-image form.
        m_prompts.dialogs.clear();
        m_prompts.chosen = exchange;
        runner.RunCommand(c.importCommand);
        ASSERT_EQ(m_prompts.dialogs.size(), 1u);
        EXPECT_FALSE(m_prompts.dialogs[0].save);
        EXPECT_STREQ(m_prompts.dialogs[0].defaultExtension, c.extension);
        EXPECT_EQ(m_host.started, std::vector<WorkId>{c.importWork});
        // Has to be the runner that ran the import command, since that command left the chosen
        // path in its context.
        log = RunWork(runner, c.importWork);
        EXPECT_EQ(m_progress.status, "Import from a separate files");
        EXPECT_EQ(log, path + " ... OK.\n\nImport completed.\n");
        EXPECT_EQ(ModelOf(path), model);
    }
}

TEST_F(CWorkRunnerTest, APerImageImportListsTheTagsItCouldNotSetOnceAfterItsEnd)
{
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    const std::string exchange = PathOf("refused.txt");
    WriteBytes(exchange, std::vector<unsigned char>{});
    {
        // The ISO tag appears twice with values that are not numbers, with a valid Artist line
        // between them. The refused tag must be listed once, not twice, and must not stop the line
        // after it from being applied.
        const std::string text = "\"/Exif/Photo/ISOSpeedRatings\",\"many\"\r\n\"/Exif/Image/Artist\",\"Anne\"\r\n"
                                 "\"/Exif/Photo/ISOSpeedRatings\",\"more\"\r\n";
        WriteBytes(exchange, std::vector<unsigned char>(text.begin(), text.end()));
    }
    m_options.oneFileExchange = 0;
    m_host.paths = {path};
    CWorkRunner& runner = Runner();
    runner.Context().exchangePath = exchange.c_str();
    const std::string log = RunWork(runner, WORK_IMPORT_CSV);
    // A refused tag does not make the file fail: it still gets its OK line, and the list follows
    // the closing text after a blank line, with no line break at its end.
    EXPECT_EQ(log, path + " ... OK.\n\nImport completed.\n\nThe tag /Exif/Photo/ISOSpeedRatings is not available "
                          "for editing");
    EXPECT_EQ(Exiv2Read(path)->exifData()["Exif.Image.Artist"].toString(), "Anne");
}

TEST_F(CWorkRunnerTest, EachOneFileExchangeExportsTheSelectionThenImportsIntoTheListedFiles)
{
    m_options.oneFileExchange = 1;
    for (const ExchangeCase& c : kExchangeCases)
    {
        SCOPED_TRACE(c.name);
        const std::string first = CopyOfImage("exiv2-nikon-d70.jpg");
        const std::string second = CopyOfImage("exiv2-canon-eos-300d.jpg");
        // Taken before anything is exported or changed, as these are the values the import has to
        // restore.
        const std::string models[] = {ModelOf(first), ModelOf(second)};
        const std::string exchange = PathOf(std::string("all.") + c.extension);
        m_host.paths = {first, second};
        m_host.started.clear();
        m_progress.log.clear();
        m_prompts.dialogs.clear();
        m_prompts.chosen = exchange;
        CWorkRunner& runner = Runner();
        runner.RunCommand(c.exportCommand);
        ASSERT_EQ(m_prompts.dialogs.size(), 1u);
        EXPECT_TRUE(m_prompts.dialogs[0].save);
        EXPECT_STREQ(m_prompts.dialogs[0].proposedName, c.proposedName);
        EXPECT_STREQ(m_prompts.dialogs[0].defaultExtension, c.extension);
        // No driver: the road runs here and reports through the same start and end.
        EXPECT_TRUE(m_host.started.empty());
        EXPECT_EQ(m_progress.range, 2);
        // In this form each file is logged as its bare path, without OK. After the two lines come
        // the two line breaks and the closing text that the end writes for a one-file export.
        EXPECT_EQ(m_progress.log, first + "\n" + second + "\n\n\nExport completed.\n");
        EXPECT_TRUE(std::filesystem::exists(exchange));

        ChangeModel(first);
        ChangeModel(second);
        // Read after ChangeModel, so it holds the changed model. If the import wrote to the second
        // file, even just restoring its model, the bytes would differ.
        const std::vector<unsigned char> secondBytes = ReadBytes(second);
        // The second file is no longer listed: its section writes nothing there.
        m_host.paths = {first};
        m_progress.log.clear();
        m_prompts.dialogs.clear();
        runner.RunCommand(c.importCommand);
        ASSERT_EQ(m_prompts.dialogs.size(), 1u);
        EXPECT_FALSE(m_prompts.dialogs[0].save);
        EXPECT_TRUE(m_host.started.empty());
        // The first file's section is applied and the second's is reported as not found. That
        // turns the end into E_CANNOT_OPEN_FILE, whose text names the exchange file and not the
        // image that was missing.
        EXPECT_EQ(m_progress.log, first + "\nImport complited successfully!\n\nError: file cannot be found!\n" + second +
                                      " cannot be found!\n\nError(0x80040904): The file " + exchange +
                                      " cannot be opened.\n");
        EXPECT_EQ(ModelOf(first), models[0]);
        EXPECT_EQ(ReadBytes(second), secondBytes);
        EXPECT_TRUE(m_prompts.messages.empty());
    }
}

TEST_F(CWorkRunnerTest, AOneFileImportAppliesToTheListedRowsSelectedOrNotAndFinishesEachRowItUpdates)
{
    m_options.oneFileExchange = 1;
    for (const ExchangeCase& c : kExchangeCases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> paths = {CopyOfImage("exiv2-nikon-d70.jpg"),
                                                CopyOfImage("exiv2-canon-eos-300d.jpg")};
        const std::string models[] = {ModelOf(paths[0]), ModelOf(paths[1])};
        m_host.paths = paths;
        // The previous pass left both rows unselected, and the export takes only selected rows, so
        // it would have nothing to write.
        m_host.unselected.clear();
        m_prompts.chosen = PathOf(std::string("all.") + c.extension);
        CWorkRunner& runner = Runner();
        runner.RunCommand(c.exportCommand);
        for (const std::string& path : paths)
            ChangeModel(path);
        // With both rows unselected the selection count is 2 - 2 = 0, yet both files must be
        // updated: the import looks for its files among the listed rows and ignores the selection.
        m_host.unselected = {0, 1};
        m_host.refreshed.clear();
        m_host.finished.clear();
        runner.RunCommand(c.importCommand);
        EXPECT_EQ(ModelOf(paths[0]), models[0]);
        EXPECT_EQ(ModelOf(paths[1]), models[1]);
        // Each updated row gets its new values, then is deselected (unless focused) and redrawn.
        EXPECT_EQ(m_host.refreshed, (std::vector<int>{0, 1}));
        EXPECT_EQ(m_host.finished, (std::vector<int>{0, 1}));
    }
}

TEST_F(CWorkRunnerTest, AOneFileWorkbookExportOverAWorkbookInUseLogsItInTheProgressDialogAlone)
{
    m_options.oneFileExchange = 1;
    m_host.paths = {CopyOfImage("exiv2-nikon-d70.jpg")};
    const std::string target = PathOf("held.xls");
    WriteBytes(target, std::vector<unsigned char>{'x'});
    // The lock beside the target marks held.xls as open in another program; the file itself could
    // be written without trouble.
    m_folder.Write(".~lock.held.xls#", "");
    m_prompts.chosen = target;
    Runner().RunCommand(ID_EXPORT_EXCEL);
    // The dialog is brought up with Show and not opened with a range, since the export is refused
    // before any file is processed. That is why opens stays 0 below.
    EXPECT_EQ(m_progress.shows, 1);
    EXPECT_EQ(m_progress.status, "Export to a single file");
    EXPECT_EQ(m_progress.log, "Error(0x80040905): The program cannot access the file " + target +
                                  "\nThis file should be closed.");
    EXPECT_TRUE(m_prompts.messages.empty());
    EXPECT_EQ(m_progress.opens, 0);
    EXPECT_EQ(ReadBytes(target), std::vector<unsigned char>{'x'});
}

TEST_F(CWorkRunnerTest, AOneFileImportOfAFileThatCannotBeReadSaysSoAndStartsNoWork)
{
    m_options.oneFileExchange = 1;
    m_host.paths = {CopyOfImage("exiv2-nikon-d70.jpg")};
    for (const CommandId id : {ID_IMPORT_CSV, ID_IMPORT_XML})
    {
        // Never created, so the import meets a missing file although the dialog returned its path.
        const std::string missing = PathOf("missing.file");
        m_prompts.chosen = missing;
        m_prompts.messages.clear();
        Runner().RunCommand(id);
        // The failure comes before a progress dialog exists, so it goes to a message box, unlike
        // the workbook in use above, which is logged in the dialog.
        EXPECT_EQ(m_prompts.messages, std::vector<std::string>{"Vellumar: The file " + missing + " cannot be opened."});
        EXPECT_EQ(m_progress.opens, 0);
    }
}

TEST_F(CWorkRunnerTest, TheEditWritesOnlyTheFlaggedTagsIntoEverySelectedFile)
{
    // Otherwise the edit could add a thumbnail to a file without one, a difference from Exiv2's
    // copies that has nothing to do with the edited tags.
    m_options.createThumbnail = 0;
    const std::vector<std::string> names = {"exiv2-canon-eos-300d.jpg", "exiv2-nikon-d70.jpg",
                                            "iptc-psAPP13-wIPTCmid.jpg"};
    std::vector<std::string> oracles;
    m_host.paths.clear();
    for (const std::string& name : names)
    {
        m_host.paths.push_back(CopyOfImage(name));
        oracles.push_back(PathOf("exiv2-" + name));
        WriteBytes(oracles.back(), ReadBytes(FixturePath("images", name)));
        // The same two values are set through Exiv2 on separate copies, which then show what an
        // edit of just these tags should leave in each file.
        Exiv2::Image::AutoPtr oracle = Exiv2Read(oracles.back());
        oracle->exifData()["Exif.Image.Artist"] = "Jane Roe";
        oracle->iptcData()["Iptc.Application2.Caption"] = "At the lake";
        oracle->writeMetadata();
    }
    // The buffer as the dialogs leave it: the focused file's values, only the changes flagged.
    CImiMetadata buffer = *MetadataOf(*OpenAndRead(m_host.paths[0]));
    // Values that were read must not count as edits. With the flags cleared, the two calls below
    // mark just Artist and Caption; otherwise the first file's other values could be written into
    // the other two images.
    buffer.SetAllModified(0);
    ASSERT_TRUE(buffer.SetValueFromText(IdOf("/Exif/Image/Artist"), "Jane Roe"));
    ASSERT_TRUE(buffer.SetValueFromText(IdOf("/Iptc/Application/Caption"), "At the lake"));

    CWorkRunner& runner = Runner();
    runner.StartEdit(buffer);
    EXPECT_EQ(m_host.started, std::vector<WorkId>{WORK_WRITE_METADATA});
    std::string expected = "Updating ...\n";
    for (const std::string& path : m_host.paths)
        expected += path + " ... OK.\n";
    EXPECT_EQ(RunWork(runner, WORK_WRITE_METADATA), expected + "\nExif/Iptc data has been written successfully.\n");
    for (size_t i = 0; i < names.size(); ++i)
    {
        SCOPED_TRACE(names[i]);
        // Compares the tag listings and not the bytes, since two writers may lay out the same tags
        // differently. An empty string means that no difference was found.
        EXPECT_EQ(EditDifferences(ListExiv2(m_host.paths[i]), ListExiv2(oracles[i])), "");
    }
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(CWorkRunnerTest, TheEditStartsOnlyWithNoWorkRunning)
{
    CImiMetadata buffer;
    CWorkRunner& runner = Runner();
    m_host.paths = {"/a.jpg"};
    // While a work is running the edit must be dropped, not queued: the second StartEdit is
    // expected to record exactly one start.
    m_host.working = true;
    runner.StartEdit(buffer);
    EXPECT_TRUE(m_host.started.empty());
    m_host.working = false;
    runner.StartEdit(buffer);
    EXPECT_EQ(m_host.started, std::vector<WorkId>{WORK_WRITE_METADATA});
}

// Switch 4: a file without a thumbnail gets one of the image, its long side 160.
TEST_F(CWorkRunnerTest, TheEditGivesAFileWithoutThumbnailOneMadeFromTheImage)
{
    for (const u32 createThumbnail : {0u, 1u})
    {
        SCOPED_TRACE(createThumbnail);
        m_options.createThumbnail = createThumbnail;
        const std::string path = CopyOfImage("smiley1.jpg");
        {
            CImiPtr<CImiThumbnail> before;
            OpenAndRead(path)->GetThumbnail(&before);
            // Makes sure that the fixture really has no thumbnail. A null pointer and an invalid
            // object both count as none; with one present the test would prove nothing.
            ASSERT_FALSE(before && before->IsValid());
        }
        m_host.paths = {path};
        CImiMetadata buffer;
        ASSERT_TRUE(buffer.SetValueFromText(IdOf("/Exif/Image/Artist"), "Jane Roe"));
        CWorkRunner& runner = Runner();
        runner.StartEdit(buffer);
        RunWork(runner, WORK_WRITE_METADATA);
        Exiv2::Image::AutoPtr written = Exiv2Read(path);
        EXPECT_EQ(written->exifData()["Exif.Image.Artist"].toString(), "Jane Roe");
        // ExifThumb works on the Exif data of written, so that image has to stay alive while the
        // thumbnail is copied.
        Exiv2::ExifThumb thumb(written->exifData());
        const Exiv2::DataBuf bytes = thumb.copy();
        // The thumbnail is already copied into bytes, so the file can go before the checks, and
        // the next pass starts from a new copy on either way out of this one.
        std::filesystem::remove(path);
        if (createThumbnail == 0)
        {
            EXPECT_EQ(bytes.size_, 0);
            continue;
        }
        ASSERT_GT(bytes.size_, 0);
        CImiPtr<CImiThumbnailCompressed> decoded(new CImiThumbnailCompressed());
        ASSERT_TRUE(decoded->Decode(bytes.pData_, static_cast<u32>(bytes.size_)));
        // The larger side must equal the box exactly and not merely fit within it; the other side
        // follows from the image's proportions.
        EXPECT_EQ(std::max(decoded->GetWidth(), decoded->GetHeight()), IMI_THUMBNAIL_BOX);
    }
}

TEST_F(CWorkRunnerTest, TheExportsWriteOnlyTheTemplatesTagsWhenItIsInUse)
{
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    m_host.paths = {path};
    // One file tag and one Exif tag. No tag of the Exif Photo group is chosen, so that group can
    // show below whether the template was obeyed.
    m_template.tagIds = {IdOf("/File/Main/FilePath"), IdOf("/Exif/Image/Model")};
    // Off first, then on, with the same output names. The second export has to replace the first
    // file's content, or the Photo tags from the full export would still be found.
    for (const bool use : {false, true})
    {
        SCOPED_TRACE(use);
        m_template.use = use;
        for (const u32 oneFile : {0u, 1u})
        {
            m_options.oneFileExchange = oneFile;
            const std::string exchange = oneFile ? PathOf("all.txt") : path + ".txt";
            m_prompts.chosen = exchange;
            CWorkRunner& runner = Runner();
            runner.RunCommand(ID_EXPORT_CSV);
            // The one-file export has already run inside RunCommand; the per-image one was merely
            // started, and the fake host runs nothing, so its work is driven here.
            if (!oneFile)
                RunWork(runner, WORK_EXPORT_CSV);
            const std::vector<unsigned char> bytes = ReadBytes(exchange);
            const std::string text(bytes.begin(), bytes.end());
            EXPECT_NE(text.find("/Exif/Image/Model"), std::string::npos) << text;
            // Compares two booleans: with the template off the Photo group must be present, false
            // == false, and with it on the group must be missing, true == true.
            EXPECT_EQ(text.find("/Exif/Photo/") == std::string::npos, use) << text;
        }
    }
}
