#pragma once
// CWorkRunner: the work path of the main frame, apart from any window. It
// turns the work commands into works (asking for confirmation or a file
// first), answers the work driver's messages (start, one call per selected
// file, end) and writes the progress log and the final report. The one-file
// exchanges (switch 6 on) run here on the calling thread and report through
// the same start and end.
//
// A file that cannot be opened, read, treated or written gets its " ... Fail."
// line and the work goes on with the next file; such a work never ends with a
// success text: its end reports the first failure.
#include "ReadAheadQueue.h"
#include "ResourceIds.h"
#include "WorkExchangeSink.h"
#include "WorkKinds.h"

#include <memory>

class CImiMetadata;
class IFileOperations;
class IWorkHost;
class IWorkProgress;
class IWorkPrompts;

class CWorkRunner
{
public:
    // The records are the main frame's, borrowed; ops makes every replacement of an image file.
    CWorkRunner(IWorkHost& host, IWorkProgress& progress, IWorkPrompts& prompts, const COptionsBlock& options,
                const CExportTemplate& exportTemplate, IFileOperations& ops);
    CWorkRunner(const CWorkRunner&) = delete;
    CWorkRunner& operator=(const CWorkRunner&) = delete;

    void SetPrompts(IWorkPrompts& prompts) { m_prompts = &prompts; }
    IWorkPrompts& Prompts() { return *m_prompts; }

    // True when id is a work command that can run now: its form is built and
    // no work runs. A work over no selected row reports its success at once;
    // a one-file import applies to the listed rows, selected or not.
    bool CanRunCommand(CommandId id) const;
    // Runs a work command: its confirmation or file dialog, then its work.
    void RunCommand(CommandId id);
    // True when no work runs.
    bool CanStartWork() const;
    // Starts the edit: the flagged items of buffer, borrowed until the next
    // edit, go into every selected file.
    void StartEdit(const CImiMetadata& buffer);

    // True when work's files may be prepared ahead on a pool thread: its
    // operation reads nothing but the image and the context's constants.
    static bool PreparesAhead(i32 work);
    // The preparation of row's file for work, to be run on a pool thread and
    // handed back to OnWorkItem.
    std::unique_ptr<IReadAheadJob> PrepareAhead(int row, i32 work);

    // The work driver's messages. prepared: row's file as PrepareAhead made it
    // and a pool thread ran it; without it the file is prepared here.
    void OnWorkStart(int count, i32 work);
    HRESULT OnWorkItem(int row, i32 work, std::unique_ptr<IReadAheadJob> prepared = nullptr);
    void OnWorkEnd(HRESULT code, i32 work);
    // The progress dialog was closed: a running work stops after its current file.
    void OnWorkCancel();

    CWorkContext& Context() { return m_context; }

private:
    // The report text of a failure code, naming file where the code's text
    // names one; empty when no table has a text.
    static CString ErrorMessage(HRESULT code, const CString& file);
    void StartWork(WorkId work);
    // The one-file form of an exchange command (switch 6 on), on this thread:
    // the road sends the work's start and end itself.
    void RunOneFile(CommandId id, const CString& exchangePath);
    HRESULT TreatFile(const CWorkKind& kind, int row, const CString& path, std::unique_ptr<IReadAheadJob> prepared);
    void LogEnd(HRESULT code, const CWorkKind* kind, const CString& file);

    IWorkHost& m_host;
    IWorkProgress& m_progress;
    IWorkPrompts* m_prompts;
    const COptionsBlock& m_options;
    IFileOperations& m_ops;
    CWorkContext m_context;
    CWorkExchangeSink m_sink;
    // A one-file road has started its work (it may fail before).
    bool m_workStarted = false;
    // The first failure of the running work; S_OK while every file went well.
    HRESULT m_firstFailure = S_OK;
    // The file its report names (a later failure names its own in the context).
    CString m_firstFailureFile;
};
