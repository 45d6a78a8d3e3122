#pragma once
// CCommandLine: the command-line front end. The text names a file or folder,
// then an action keyword (with a file path for the imports) or a list of tag
// names and values to set:
//   path ClearExif | ExportXML | ExportExcel | ExportCSV
//   path ImportXML file | ImportExcel file | ImportCSV file
//   path Exif/Image/Artist Jane, Exif/Image/Model "Some camera"
// A path with blanks is written in double quotes. Every outcome, success
// included, leaves as a thrown CCommandLineError.
#include "CString.h"
#include "Command.h"
#include "ImiLibrary.h"

#include <cstddef>
#include <memory>

class CCommandLine
{
public:
    // Parses the text and creates the command; a syntax error throws before
    // any file is touched.
    explicit CCommandLine(const CString& text);
    ~CCommandLine();
    CCommandLine(const CCommandLine&) = delete;
    CCommandLine& operator=(const CCommandLine&) = delete;

    const CString& Path() const { return m_path; }
    const Command& GetCommand() const { return *m_command; }

    // Runs the command over the file, or over every image file of the folder
    // (not its subfolders) in name order; the first image that cannot be opened
    // or read stops the run with "Error" and its reason (FileError). Always throws.
    [[noreturn]] void RunCommandLine();

    // The most name and value pairs one command line may set.
    static constexpr size_t kMaxPairs = 100;

private:
    void ParseCommandLine(CString text);
    void RunOnImage(const CString& path);

    CString m_path;
    // Its own library, so that the registry exists while the front end runs.
    CImiLibrary m_library;
    std::unique_ptr<Command> m_command;
};
