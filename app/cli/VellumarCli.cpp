// vellumar-cli: joins its arguments into one command-line text, runs it and
// prints the outcome. Exit code 0 only for the success message.
#include "CommandLine.h"
#include "CommandLineError.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace {

// An argument holding a blank is quoted (unless it is already), so that the
// shell's word splitting gives back the text the front end expects. The commas that end a value
// ("Jane Doe",) stay outside its quotes, where they part the pairs.
CString JoinArguments(int argc, char** argv)
{
    CString text;
    for (int i = 1; i < argc; ++i)
    {
        const CString argument(argv[i]);
        if (i > 1)
            text += ' ';
        if (argument.Find(' ') < 0 || argument.GetAt(0) == '"')
        {
            text += argument;
            continue;
        }
        int end = argument.GetLength();
        while (end > 0 && argument.GetAt(end - 1) == ',')
            --end;
        text += "\"" + argument.Left(end) + "\"" + argument.Mid(end);
    }
    return text;
}

// The outcome, its reason on the next line, then each tag an import could not set.
int Report(const CCommandLineError& outcome, const CCommandLine* commandLine)
{
    const bool succeeded = outcome.message == kCommandLineSuccess;
    std::FILE* stream = succeeded ? stdout : stderr;
    if (outcome.detail.IsEmpty())
        std::fprintf(stream, "%s\n", outcome.message.GetString());
    else
        std::fprintf(stream, "%s %s\n", outcome.message.GetString(), outcome.detail.GetString());
    if (!outcome.reason.IsEmpty())
        std::fprintf(stream, "%s\n", outcome.reason.GetString());
    if (commandLine)
        for (const CString& message : commandLine->GetCommand().Unavailable().Messages())
            std::fprintf(stream, "%s\n", message.GetString());
    return succeeded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<CCommandLine> commandLine;
    try
    {
        commandLine = std::make_unique<CCommandLine>(JoinArguments(argc, argv));
        commandLine->RunCommandLine();
    }
    catch (const CCommandLineError& outcome)
    {
        return Report(outcome, commandLine.get());
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "Error %s\n", error.what());
    }
    return 1;
}
