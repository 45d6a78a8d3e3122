/*
 * Turns a command into a work through a table, then either runs a one-file road on the calling
 * thread or has the host start its driver, which calls back for the start, each file and the end.
 * The one-file roads reach the same start and end handlers through m_sink. m_context carries the
 * exchange path, the edit buffer and the refused tags from one call to the next, so the path or
 * buffer is stored before the work starts. A file's failure is kept in m_firstFailure instead of
 * being returned, and the end handler turns it into the report.
 */
#include "WorkRunner.h"

#include "ExcelExchange.h"
#include "ImiImage.h"
#include "ImiMetadata.h"
#include "PathUtils.h"
#include "PreparedWorkFile.h"
#include "TextExchange.h"
#include "WorkSeams.h"
#include "XmlExchange.h"

#include <cerrno>

namespace {

constexpr const char kXmlFilter[] = "XML Files (*.xml)|*.xml|All Files (*.*)|*.*";
constexpr const char kExcelFilter[] = "Microsoft Office Excel (*.xls)|*.xls|All Files (*.*)|*.*";
constexpr const char kTextFilter[] = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

// The values stand in the order of the struct's fields. The last two are fileMustExist and
// overwritePrompt; the file dialog heeds the first only when opening and the second only when
// saving, so the final true of kOpenXmlDialog has no effect. kSaveExcelDialog has false there:
// choosing an existing workbook raises no question.
constexpr CFileDialogSpec kOpenXmlDialog{false, "xml", nullptr, kXmlFilter, true, true};
constexpr CFileDialogSpec kOpenExcelDialog{false, "xls", nullptr, kExcelFilter, true, false};
constexpr CFileDialogSpec kOpenTextDialog{false, "txt", nullptr, kTextFilter, true, true};
constexpr CFileDialogSpec kSaveXmlDialog{true, "xml", "Export_XML", kXmlFilter, true, true};
constexpr CFileDialogSpec kSaveExcelDialog{true, "xls", "Export_Excel", kExcelFilter, true, false};
constexpr CFileDialogSpec kSaveTextDialog{true, "txt", "Export_CSV", kTextFilter, true, true};

constexpr const char kLogOk[] = " ... OK.";
constexpr const char kLogFail[] = " ... Fail.";
constexpr const char kUpdating[] = "Updating ...";
// LogEnd reads exactly this many entries of an export note, which has no end mark: a shorter note
// would be read past its end.
constexpr size_t kExportNoteLines = 5;

// How a command starts its work.
enum class CommandForm
{
    // At once.
    Direct,
    // After the user answered Yes to the confirmation.
    Confirmed,
    // After the user chose the exchange file.
    ChooseFile,
};

// The one-file form of an exchange command.
enum class OneFileRoad
{
    None,
    ExportXml,
    ImportXml,
    ExportExcel,
    ImportExcel,
    ExportText,
    ImportText,
};

// One row of the command table. RunCommand uses the pointers unchecked, so a Confirmed row must
// have a confirmation, a ChooseFile row a dialog, and a row whose oneFile is not None a
// oneFileDialog.
struct CWorkCommand
{
    CommandId id;
    WorkId work;
    CommandForm form;
    const char* confirmation;
    const CFileDialogSpec* dialog;
    // With switch 6 on: the road, and its file dialog (the same as the
    // per-image form's for the imports, a save dialog for the exports).
    OneFileRoad oneFile;
    const CFileDialogSpec* oneFileDialog;
};

using Form = CommandForm;
using Road = OneFileRoad;

// command  work  form  confirmation  dialog  one-file road  one-file dialog
constexpr CWorkCommand kWorkCommands[] = {
    {ID_CLEAR_EXIF, WORK_CLEAR_EXIF, Form::Confirmed, "Are you sure you want to clear Exif data in selected files ?",
     nullptr, Road::None, nullptr},
    {ID_CLEAR_IPTC, WORK_CLEAR_IPTC, Form::Confirmed, "Are you sure you want to clear Iptc data in selected files ?",
     nullptr, Road::None, nullptr},
    {ID_CLEAR_XMP, WORK_CLEAR_XMP, Form::Confirmed, "Are you sure you want to clear Xmp data in selected files ?",
     nullptr, Road::None, nullptr},
    {ID_CLEAR_ALL, WORK_CLEAR_ALL, Form::Confirmed,
     "Are you sure you want to clear Exif/Iptc/Xmp data in selected files ?", nullptr, Road::None, nullptr},
    {ID_COPY_EXIF_TO_XMP, WORK_COPY_EXIF_TO_XMP, Form::Direct, nullptr, nullptr, Road::None, nullptr},
    {ID_COPY_XMP_TO_EXIF, WORK_COPY_XMP_TO_EXIF, Form::Direct, nullptr, nullptr, Road::None, nullptr},
    {ID_COPY_IPTC_TO_XMP, WORK_COPY_IPTC_TO_XMP, Form::Direct, nullptr, nullptr, Road::None, nullptr},
    {ID_COPY_XMP_TO_IPTC, WORK_COPY_XMP_TO_IPTC, Form::Direct, nullptr, nullptr, Road::None, nullptr},
    {ID_IMPORT_XML, WORK_IMPORT_XML, Form::ChooseFile, nullptr, &kOpenXmlDialog, Road::ImportXml, &kOpenXmlDialog},
    {ID_EXPORT_XML, WORK_EXPORT_XML, Form::Direct, nullptr, nullptr, Road::ExportXml, &kSaveXmlDialog},
    {ID_IMPORT_EXCEL, WORK_APPLY_EXCEL_ROWS, Form::ChooseFile, nullptr, &kOpenExcelDialog, Road::ImportExcel,
     &kOpenExcelDialog},
    {ID_EXPORT_EXCEL, WORK_EXPORT_EXCEL, Form::Direct, nullptr, nullptr, Road::ExportExcel, &kSaveExcelDialog},
    {ID_IMPORT_CSV, WORK_IMPORT_CSV, Form::ChooseFile, nullptr, &kOpenTextDialog, Road::ImportText,
     &kOpenTextDialog},
    {ID_EXPORT_CSV, WORK_EXPORT_CSV, Form::Direct, nullptr, nullptr, Road::ExportText, &kSaveTextDialog},
};

// Null for an id that is no work command, which is how CanRunCommand turns down foreign commands.
const CWorkCommand* FindCommand(CommandId id)
{
    for (const CWorkCommand& command : kWorkCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

} // namespace

// host, progress, options, exportTemplate and ops are kept by reference or address and must
// outlive the runner. m_context points to m_sink, and m_sink refers back to this runner, so a
// copied runner would report into the one it was copied from.
CWorkRunner::CWorkRunner(IWorkHost& host, IWorkProgress& progress, IWorkPrompts& prompts,
                         const COptionsBlock& options, const CExportTemplate& exportTemplate, IFileOperations& ops)
    : m_host(host), m_progress(progress), m_prompts(&prompts), m_options(options), m_ops(ops),
      m_sink(*this, host, progress)
{
    m_context.options = &options;
    m_context.exportTemplate = &exportTemplate;
    m_context.sink = &m_sink;
}

bool CWorkRunner::CanRunCommand(CommandId id) const
{
    return FindCommand(id) && CanStartWork();
}

bool CWorkRunner::CanStartWork() const
{
    return !m_host.IsWorking();
}

void CWorkRunner::StartEdit(const CImiMetadata& buffer)
{
    // Tested before the buffer is stored: an edit that is still running must keep the buffer it
    // writes from.
    if (!CanStartWork())
        return;
    m_context.editBuffer = &buffer;
    StartWork(WORK_WRITE_METADATA);
}

void CWorkRunner::RunCommand(CommandId id)
{
    if (!CanRunCommand(id))
        return;
    // CanRunCommand has just found this id, so the pointer is not null.
    const CWorkCommand& command = *FindCommand(id);
    // With the switch on, a command that has a road goes to it whatever its form: the per-image
    // dialog and the driver are passed over. A cancelled dialog leaves the context as it was.
    if (command.oneFile != OneFileRoad::None && m_options.oneFileExchange != 0)
    {
        CString path;
        if (m_prompts->ChooseFile(*command.oneFileDialog, m_host.GetListedFolder(), path))
            RunOneFile(id, path);
        return;
    }
    switch (command.form)
    {
    case CommandForm::Direct:
        break;
    case CommandForm::Confirmed:
        if (!m_prompts->Confirm(command.confirmation))
            return;
        break;
    case CommandForm::ChooseFile:
    {
        CString path;
        if (!m_prompts->ChooseFile(*command.dialog, m_host.GetListedFolder(), path))
            return;
        m_context.exchangePath = path;
        break;
    }
    }
    // The workbook is read once, before the driver starts, and its tags and values wait in the
    // context for every image. When the reading fails no work starts, so there is no progress log
    // and no end report.
    if (command.work == WORK_APPLY_EXCEL_ROWS &&
        FAILED(ReadWorkbookForImport(m_context.exchangePath, m_sink, m_context.importedTags, m_context.importedValues)))
        return;
    StartWork(command.work);
}

void CWorkRunner::RunOneFile(CommandId id, const CString& exchangePath)
{
    // Nothing in the context has been touched yet when the workers cannot stop.
    if (!m_host.StopWorkers())
        return;
    m_context.exchangePath = exchangePath;
    m_context.unavailableTags.Clear();
    // Both lists keep the order of the rows. The exports below are given the selected paths, the
    // imports all the listed ones.
    std::vector<CString> selected;
    std::vector<CString> listed;
    for (int row = 0; row < m_host.GetRowCount(); ++row)
    {
        listed.push_back(m_host.GetRowPath(row));
        if (m_host.IsRowSelected(row))
            selected.push_back(listed.back());
    }
    const ExchangeOptions options = ExchangeOptionsOf(m_context);
    // This is the context's own list, which OnWorkStart empties. A road must therefore report its
    // start before it adds a refused tag, or the tag is lost.
    CUnavailableTags& unavailable = m_context.unavailableTags;
    // OnWorkStart sets this when the road reports its start through m_sink. After the call it
    // tells a failure that came before the start, which still needs a message box, from one after
    // it.
    m_workStarted = false;
    HRESULT hr = S_OK;
    switch (FindCommand(id)->oneFile)
    {
    case OneFileRoad::None:
        return;
    case OneFileRoad::ExportXml:
        hr = ExportSingleXml(selected, exchangePath, options, m_sink);
        break;
    case OneFileRoad::ImportXml:
        hr = ImportSingleXml(exchangePath, listed, options, m_sink, unavailable);
        break;
    case OneFileRoad::ExportExcel:
        hr = ExportSingleWorkbook(selected, exchangePath, options, m_sink);
        break;
    case OneFileRoad::ImportExcel:
        // A workbook that cannot be opened or read has had its message box.
        ImportSingleWorkbook(exchangePath, listed, options, m_sink, unavailable);
        return;
    case OneFileRoad::ExportText:
        hr = ExportSingleText(selected, exchangePath, options, m_sink);
        break;
    case OneFileRoad::ImportText:
        hr = ImportSingleText(exchangePath, listed, options, m_sink, unavailable);
        break;
    }
    // A road that failed before its work started has shown nothing yet, but
    // for a workbook in use, which the progress log names.
    if (FAILED(hr) && !m_workStarted && hr != E_FILE_IN_USE)
        m_prompts->ShowMessage("The file " + exchangePath + " cannot be opened.", "Vellumar");
}

void CWorkRunner::StartWork(WorkId work)
{
    // The folder reader too: rows it added during the work would be selected and treated.
    if (m_host.StopWorkers())
        m_host.StartDriver(work);
}

void CWorkRunner::OnWorkStart(int count, i32 work)
{
    // m_firstFailureFile needs no reset, as it is read only when m_firstFailure holds a failure,
    // and the two are set together.
    m_firstFailure = S_OK;
    m_workStarted = true;
    // The images of one work report into one list.
    m_context.unavailableTags.Clear();
    m_progress.Open(count);
    m_host.ReleaseCurrentImage();
    if (work == WORK_WRITE_METADATA)
    {
        m_progress.AppendText(kUpdating);
        m_progress.AppendNewLine();
    }
    m_host.SetBusy(true);
}

// Ids that are not listed, the imports and exports among them, give false. PrepareAhead then makes
// no job and TreatFile prepares the file itself.
bool CWorkRunner::PreparesAhead(i32 work)
{
    switch (work)
    {
    case WORK_WRITE_METADATA:
    case WORK_CLEAR_ALL:
    case WORK_COPY_EXIF_TO_XMP:
    case WORK_COPY_XMP_TO_EXIF:
    case WORK_COPY_IPTC_TO_XMP:
    case WORK_COPY_XMP_TO_IPTC:
    case WORK_CLEAR_EXIF:
    case WORK_CLEAR_IPTC:
    case WORK_CLEAR_XMP:
        return true;
    default:
        return false;
    }
}

// Called on the user-interface thread, as the host requires, so the path is looked up here and
// handed to the job. The job keeps row and path for TreatFile to compare later.
std::unique_ptr<IReadAheadJob> CWorkRunner::PrepareAhead(int row, i32 work)
{
    const CWorkKind* kind = FindWorkKind(work);
    if (!kind || !PreparesAhead(work))
        return nullptr;
    return std::make_unique<CPreparedWorkFile>(*kind, row, m_host.GetRowPath(row), m_context, m_ops);
}

// A file that failed still gives S_OK, so that it does not count as a failure of the whole work;
// E_NOTIMPL is for an id without a row in the table of works.
HRESULT CWorkRunner::OnWorkItem(int row, i32 work, std::unique_ptr<IReadAheadJob> prepared)
{
    const CWorkKind* kind = FindWorkKind(work);
    if (!kind)
        return E_NOTIMPL;
    m_progress.StepIt();
    const CString path = m_host.GetRowPath(row);
    m_progress.SetStatusText(kind->statusText ? CString(kind->statusText) : path);
    const HRESULT hr = TreatFile(*kind, row, path, std::move(prepared));
    m_progress.AppendText(path);
    m_progress.AppendText(SUCCEEDED(hr) ? kLogOk : kLogFail);
    m_progress.AppendNewLine();
    m_host.FinishRow(row);
    // Only the first failure is kept. If the second of three files fails with E_CANNOT_OPEN_FILE
    // and the third with E_FILE_IN_USE, the end reports E_CANNOT_OPEN_FILE, with the exchange path
    // as it stood at the second file.
    if (FAILED(hr) && SUCCEEDED(m_firstFailure))
    {
        m_firstFailure = hr;
        m_firstFailureFile = m_context.exchangePath;
    }
    return S_OK;
}

HRESULT CWorkRunner::TreatFile(const CWorkKind& kind, int row, const CString& path,
                               std::unique_ptr<IReadAheadJob> prepared)
{
    // Only PrepareAhead makes the jobs handed back here.
    std::unique_ptr<CPreparedWorkFile> file(static_cast<CPreparedWorkFile*>(prepared.release()));
    // A job counts only if it was made for this very row and path. If row 4 was prepared for one
    // file and now shows another, the job is dropped and the file prepared here, which costs time
    // but never writes the wrong file.
    if (!file || file->GetRow() != row || file->GetPath() != path)
    {
        file = std::make_unique<CPreparedWorkFile>(kind, row, path, m_context, m_ops);
        file->Run();
    }
    // Run has finished by now in either case: on a worker thread for a job handed back, just above
    // for a new one.
    const HRESULT hr = file->Commit(m_options.recycleReplacedFiles != 0);
    CImiImage* image = file->GetImage();
    // Without an image there are no values to show and nothing to close; the row stays as it is.
    if (!image)
        return hr;
    // An import writes what the file can hold and lists the rest.
    if (kind.listsUnavailableTags)
        m_context.unavailableTags.AddLeftOut(*image);
    // After a clear or copy the image still holds what was read before, so it is read again. If
    // that fails its metadata is set to null, and the row does not go on showing the old values.
    if (SUCCEEDED(hr))
    {
        // A failed work leaves the row as it was: the file has not changed.
        if (kind.rereads && FAILED(image->ReadMetadata()))
            image->SetMetadata(nullptr);
        CImiPtr<CImiMetadata> metadata;
        image->GetMetadata(&metadata);
        m_host.RefreshRow(row, metadata.Get());
    }
    image->Close();
    return hr;
}

// A cancelled work logs an empty line instead of a result; its failed files already have their
// lines in the log. Otherwise LogEnd reports, and a failure returns before the refused tags are
// listed.
void CWorkRunner::OnWorkEnd(HRESULT code, i32 work)
{
    m_progress.AppendNewLine();
    m_host.ShowFocusedFile();
    m_host.SetBusy(false);
    const CWorkKind* kind = FindWorkKind(work);
    if (code == E_WORK_CANCELLED)
        m_progress.AppendNewLine();
    else
    {
        CString file = m_context.exchangePath;
        // Turns a successful end into the first file's failure: S_OK with a stored E_FILE_IN_USE
        // is reported as E_FILE_IN_USE. A failing code passed in goes before the stored one and
        // names the current exchange path.
        if (SUCCEEDED(code) && FAILED(m_firstFailure))
        {
            code = m_firstFailure;
            file = m_firstFailureFile;
        }
        LogEnd(code, kind, file);
        if (FAILED(code))
            return;
    }
    if (kind && kind->listsUnavailableTags)
        for (const CString& message : m_context.unavailableTags.Messages())
        {
            m_progress.AppendNewLine();
            m_progress.AppendText(message);
        }
}

void CWorkRunner::LogEnd(HRESULT code, const CWorkKind* kind, const CString& file)
{
    if (FAILED(code))
    {
        const CString message = ErrorMessage(code, file);
        // A code without a text leaves no line at all, not even its number.
        if (message.IsEmpty())
            return;
        CString line;
        // The code is shown in hexadecimal: E_ACCESSDENIED gives "Error(0x80070005): ". The
        // message is joined on afterwards rather than formatted, so a "%" in a file name stays as
        // it is.
        line.Format("Error(%#x): ", static_cast<unsigned>(code));
        m_progress.AppendText(line + message);
        m_progress.AppendNewLine();
        return;
    }
    if (kind && kind->successText)
        m_progress.AppendText(kind->successText);
    m_progress.AppendNewLine();
    if (!kind || !kind->exportNote)
        return;
    // Checked before the note's lines are logged: a one-file export comes here with the same kind
    // as the per-image export but gets its own single line.
    if (m_options.oneFileExchange != 0)
    {
        m_progress.AppendText(kOneFileExportNote);
        m_progress.AppendNewLine();
        return;
    }
    for (size_t i = 0; i < kExportNoteLines; ++i)
    {
        m_progress.AppendText(kind->exportNote[i]);
        m_progress.AppendNewLine();
    }
}

// The two codes that name a file are tried first. Any other goes to the system's text, which is
// not given the file.
CString CWorkRunner::ErrorMessage(HRESULT code, const CString& file)
{
    if (code == E_CANNOT_OPEN_FILE)
        return "The file " + file + " cannot be opened.";
    if (code == E_FILE_IN_USE)
        return "The program cannot access the file " + file + ". This file should be closed.";
    return GetSystemErrorText(static_cast<u32>(code));
}

void CWorkRunner::OnWorkCancel()
{
    m_host.StopWork();
}
