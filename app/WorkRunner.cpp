/*
 * Runs one metadata work over the rows selected in a host. RunCommand or StartEdit checks that
 * work may start, puts the input into m_context and has the host start its driver; OnWorkStart,
 * OnWorkItem and OnWorkEnd then carry the run, with the operation taken from FindWorkKind. A file
 * that fails is logged without ending the run, and the first such failure becomes the outcome.
 * Changed images are written through guarded file operations that know the file's identity and
 * test the new file.
 */
#include "WorkRunner.h"

#include "FileIdentity.h"
#include "ImiImage.h"
#include "ImiMetadata.h"
#include "PathUtils.h"
#include "WorkSeams.h"

#include <cerrno>

namespace {

constexpr CFileDialogSpec kOpenXmlDialog{
    false, "xml", nullptr, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*", true, true,
};

constexpr const char kLogOk[] = " ... OK.";
constexpr const char kLogFail[] = " ... Fail.";
constexpr const char kUpdating[] = "Updating ...";
// LogEnd reads this many entries through a bare pointer, so a shorter note would be read past its
// end.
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

// The form decides which fields count: confirmation is used only by Confirmed and dialog only by
// ChooseFile, where it must not be null.
struct CWorkCommand
{
    CommandId id;
    WorkId work;
    CommandForm form;
    const char* confirmation;
    const CFileDialogSpec* dialog;
    // The per-image form of an exchange command: with oneFileExchange on the command
    // means its one-file form, which is not built here.
    bool perImage;
};

using Form = CommandForm;

// command  work  form  confirmation  dialog  per-image form
constexpr CWorkCommand kWorkCommands[] = {
    {ID_CLEAR_EXIF, WORK_CLEAR_EXIF, Form::Confirmed, "Are you sure you want to clear Exif data in selected files ?",
     nullptr, false},
    {ID_CLEAR_IPTC, WORK_CLEAR_IPTC, Form::Confirmed, "Are you sure you want to clear Iptc data in selected files ?",
     nullptr, false},
    {ID_CLEAR_XMP, WORK_CLEAR_XMP, Form::Confirmed, "Are you sure you want to clear Xmp data in selected files ?",
     nullptr, false},
    {ID_CLEAR_ALL, WORK_CLEAR_ALL, Form::Confirmed,
     "Are you sure you want to clear Exif/Iptc/Xmp data in selected files ?", nullptr, false},
    {ID_COPY_EXIF_TO_XMP, WORK_COPY_EXIF_TO_XMP, Form::Direct, nullptr, nullptr, false},
    {ID_COPY_XMP_TO_EXIF, WORK_COPY_XMP_TO_EXIF, Form::Direct, nullptr, nullptr, false},
    {ID_COPY_IPTC_TO_XMP, WORK_COPY_IPTC_TO_XMP, Form::Direct, nullptr, nullptr, false},
    {ID_COPY_XMP_TO_IPTC, WORK_COPY_XMP_TO_IPTC, Form::Direct, nullptr, nullptr, false},
    {ID_IMPORT_XML, WORK_IMPORT_XML, Form::ChooseFile, nullptr, &kOpenXmlDialog, true},
    {ID_EXPORT_XML, WORK_EXPORT_XML, Form::Direct, nullptr, nullptr, true},
};

const CWorkCommand* FindCommand(CommandId id)
{
    for (const CWorkCommand& command : kWorkCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

} // namespace

CWorkRunner::CWorkRunner(IWorkHost& host, IWorkProgress& progress, IWorkPrompts& prompts,
                         const COptionsBlock& options, const CExportTemplate& exportTemplate, IFileOperations& ops)
    : m_host(host), m_progress(progress), m_prompts(&prompts), m_options(options), m_ops(ops)
{
    // The context keeps addresses, not copies. Both objects must outlive the runner, and a setting
    // changed later is seen by the operations.
    m_context.options = &options;
    m_context.exportTemplate = &exportTemplate;
}

bool CWorkRunner::CanRunCommand(CommandId id) const
{
    const CWorkCommand* command = FindCommand(id);
    // With oneFileExchange on, ID_EXPORT_XML is refused here while ID_CLEAR_EXIF still runs,
    // because only the first is marked perImage.
    if (!command || (command->perImage && m_options.oneFileExchange != 0))
        return false;
    return CanStartWork();
}

bool CWorkRunner::CanStartWork() const
{
    // A start during a run would also replace the input in m_context that the running work reads.
    return !m_host.IsWorking() && m_host.GetSelectedCount() > 0;
}

void CWorkRunner::StartEdit(const CImiMetadata& buffer)
{
    if (!CanStartWork())
        return;
    // Only the address is kept, so the buffer must stay alive until the work has ended.
    m_context.editBuffer = &buffer;
    StartWork(WORK_WRITE_METADATA);
}

void CWorkRunner::RunCommand(CommandId id)
{
    if (!CanRunCommand(id))
        return;
    // CanRunCommand has just found this row, so the lookup cannot give null.
    const CWorkCommand& command = *FindCommand(id);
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
        if (!m_prompts->ChooseFile(*command.dialog, path))
            return;
        // Stored only after a choice, so a cancelled dialog keeps the earlier path.
        m_context.exchangePath = path;
        break;
    }
    }
    // Reached only after the prompts, so a No or a cancelled dialog does not stop the host's
    // workers.
    StartWork(command.work);
}

void CWorkRunner::StartWork(WorkId work)
{
    // The folder reader too: rows it added during the work would be selected and treated.
    if (m_host.StopWorkers())
        m_host.StartDriver(work);
}

void CWorkRunner::OnWorkStart(int count, i32 work)
{
    // Without this reset, a failure from the previous run would be reported as the outcome of this
    // one.
    m_firstFailure = S_OK;
    m_progress.Open(count);
    m_host.ReleaseCurrentImage();
    if (work == WORK_WRITE_METADATA)
    {
        m_progress.AppendText(kUpdating);
        m_progress.AppendNewLine();
    }
    m_host.SetBusy(true);
}

HRESULT CWorkRunner::OnWorkItem(int row, i32 work)
{
    const CWorkKind* kind = FindWorkKind(work);
    // An unknown work is the only case where the row itself returns a failure; nothing has been
    // logged or counted yet.
    if (!kind)
        return E_NOTIMPL;
    m_progress.StepIt();
    const CString path = m_host.GetRowPath(row);
    m_progress.SetStatusText(kind->statusText ? CString(kind->statusText) : path);
    const HRESULT hr = TreatFile(*kind, row, path);
    m_progress.AppendText(path);
    m_progress.AppendText(SUCCEEDED(hr) ? kLogOk : kLogFail);
    m_progress.AppendNewLine();
    m_host.FinishRow(row);
    // Only the first failure is kept: rows ending in success, E_FAIL and E_POINTER leave E_FAIL
    // here.
    if (FAILED(hr) && SUCCEEDED(m_firstFailure))
        m_firstFailure = hr;
    // Success even when the file failed: that failure travels in m_firstFailure instead of through
    // the driver.
    return S_OK;
}

HRESULT CWorkRunner::TreatFile(const CWorkKind& kind, int row, const CString& path)
{
    // A row without a path fails like a missing file.
    if (path.IsEmpty())
        return HResultFromErrno(ENOENT);
    CFileIdentity identity;
    int err = GetFileIdentity(m_ops, path, &identity);
    if (err != 0)
        return HResultFromErrno(err);
    CImiPtr<CImiImage> image(new CImiImage());
    HRESULT hr = image->Open(path);
    if (FAILED(hr))
        return hr;
    // The file opened must be the one just looked at, or its identity guards nothing.
    CFileIdentity opened;
    err = GetFileIdentity(m_ops, path, &opened);
    // A failed lookup keeps its own error; a lookup that works but finds another file gives
    // ESTALE.
    if (err != 0 || opened != identity)
        return HResultFromErrno(err != 0 ? err : ESTALE);
    hr = image->ReadMetadata();
    // Each step runs only if the one before succeeded, so an image whose metadata could not be
    // read is never written.
    if (SUCCEEDED(hr))
        hr = kind.operate(*image, path, m_context);
    if (SUCCEEDED(hr) && kind.writes)
        hr = WriteImage(*image, path, identity);
    // ChangeBlocks drops the metadata set, so those kinds read it again for the row. If that fails
    // the work still counts as done, since the file is already written, and the row is refreshed
    // without metadata.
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

HRESULT CWorkRunner::WriteImage(CImiImage& image, const CString& path, const CFileIdentity& identity)
{
    // Exiv2 can rebuild a damaged file into one it cannot open again: such a
    // result never takes the place of a file that did open.
    const auto opensAgain = [](const CString& temporary) {
        // A separate image object is used, so the test reads what is really on disk and leaves the
        // source image's state alone.
        CImiPtr<CImiImage> written(new CImiImage());
        return SUCCEEDED(written->Open(temporary)) && SUCCEEDED(written->ReadMetadata());
    };
    // The identity is the one taken before the image was opened, so the guard covers the whole
    // time from reading to replacing.
    CGuardedFileOperations guarded(m_ops, path, identity, opensAgain);
    return image.WriteMetadataReplacing(m_options.recycleReplacedFiles != 0, guarded);
}

void CWorkRunner::OnWorkEnd(HRESULT code, i32 work)
{
    m_progress.AppendNewLine();
    m_host.ShowFocusedFile();
    m_host.SetBusy(false);
    const CWorkKind* kind = FindWorkKind(work);
    // A cancelled run logs neither an outcome nor its first failure, but it still lists the
    // refused tags below.
    if (code == E_WORK_CANCELLED)
        m_progress.AppendNewLine();
    else
    {
        // The driver's own failure wins. If it reports S_OK but one row failed with E_FILE_IN_USE,
        // the run ends with that error although other rows succeeded.
        if (SUCCEEDED(code) && FAILED(m_firstFailure))
            code = m_firstFailure;
        LogEnd(code, kind);
        if (FAILED(code))
            return;
    }
    if (kind && kind->listsUnavailableTags)
        for (const CString& tag : m_context.unavailableTags)
        {
            m_progress.AppendNewLine();
            m_progress.AppendText("The tag " + tag + " is not available for editing");
        }
}

void CWorkRunner::LogEnd(HRESULT code, const CWorkKind* kind)
{
    if (FAILED(code))
    {
        // A code without a text logs nothing, not even its number.
        const CString message = ErrorMessage(code);
        if (message.IsEmpty())
            return;
        CString line;
        // Failure codes are negative as HRESULT, hence the cast; %#x adds the prefix, as in
        // "Error(0x80004005): ".
        line.Format("Error(%#x): ", static_cast<unsigned>(code));
        m_progress.AppendText(line + message);
        m_progress.AppendNewLine();
        return;
    }
    // Exports have no success text and get just the line break; their note follows.
    if (kind && kind->successText)
        m_progress.AppendText(kind->successText);
    m_progress.AppendNewLine();
    if (!kind || !kind->exportNote)
        return;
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

CString CWorkRunner::ErrorMessage(HRESULT code) const
{
    if (code == E_IMI_WRITE_NOT_SUPPORTED)
        return "Feature is not supported.";
    // For this code and the next, exchangePath is the chosen import file or the output stored by
    // NamingFailedOutput.
    if (code == E_CANNOT_OPEN_FILE)
        return "The file " + m_context.exchangePath + " cannot be opened.";
    if (code == E_FILE_IN_USE)
        return "The program cannot access the file " + m_context.exchangePath + ". This file should be closed.";
    return GetSystemErrorText(static_cast<u32>(code));
}

void CWorkRunner::OnWorkCancel()
{
    // Only asks the host to stop; the log is finished in OnWorkEnd.
    m_host.StopWork();
}
