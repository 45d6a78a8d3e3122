#pragma once
// What the work path needs from the window side, as interfaces: the file list
// and the program's state (the main frame), the questions asked of the user
// (message boxes and file dialogs) and the progress dialog. Tests answer them
// without a display. All are called on the user-interface thread.
#include "AppMessages.h"
#include "CString.h"

class CImiMetadata;

class IWorkHost
{
public:
    virtual ~IWorkHost() = default;

    virtual int GetRowCount() const = 0;
    virtual bool IsRowSelected(int row) const = 0;
    // The path of a row's file; empty when there is no such row.
    virtual CString GetRowPath(int row) const = 0;
    // The folder whose files the list shows; empty when none.
    virtual CString GetListedFolder() const = 0;
    // Gives a row the values of metadata for its columns (null: none).
    virtual void RefreshRow(int row, const CImiMetadata* metadata) = 0;
    // A treated row: deselected unless it has the focus, and redrawn.
    virtual void FinishRow(int row) = 0;

    // Stops the folder reader and the work driver; false when one of them
    // cannot end yet (its call is running further up the stack).
    virtual bool StopWorkers() = 0;
    // Stops the work driver alone, as closing the progress dialog does.
    virtual void StopWork() = 0;
    // Starts the work driver over the selected rows; false when it did not start.
    virtual bool StartDriver(WorkId work) = 0;
    virtual bool IsWorking() const = 0;

    // Lets go of the focused file's image: the work is about to replace files.
    virtual void ReleaseCurrentImage() = 0;
    // Reads the focused file again and shows it.
    virtual void ShowFocusedFile() = 0;
    virtual void SetBusy(bool busy) = 0;
};

// A file dialog as the command table gives it.
struct CFileDialogSpec
{
    bool save;
    const char* defaultExtension;
    // The name first proposed; null for none.
    const char* proposedName;
    // Description and pattern pairs, "|"-separated.
    const char* filter;
    bool fileMustExist;
    bool overwritePrompt;
};

class IWorkPrompts
{
public:
    virtual ~IWorkPrompts() = default;
    // A question with the caption "Confirm" and the buttons Yes and No; true for Yes.
    virtual bool Confirm(const CString& text) = 0;
    // The file dialog of spec, opening in folder (none: the dialog's own
    // choice); true, with path set, for OK.
    virtual bool ChooseFile(const CFileDialogSpec& spec, const CString& folder, CString& path) = 0;
    // A message box with an OK button and no icon.
    virtual void ShowMessage(const CString& text, const CString& caption) = 0;
};

// The progress dialog of a work: status line, bar and log.
class IWorkProgress
{
public:
    virtual ~IWorkProgress() = default;
    // Shows the dialog (made anew when it has no window) with the bar's range 0 to count, step 1.
    virtual void Open(int count) = 0;
    // Shows the dialog, made anew when it has no window, as it stands.
    virtual void Show() = 0;
    virtual void StepIt() = 0;
    virtual void SetStatusText(const CString& text) = 0;
    // Appends text to the log as it stands (a "%" in it is no format).
    virtual void AppendText(const CString& text) = 0;
    virtual void AppendNewLine() = 0;
};
