// vellumar-cli: joins its arguments into one command-line text, runs it and
// prints the outcome. Exit code 0 only for the success message.
#include "CommandLine.h"
#include "CommandLineError.h"

#include <cstdio>
#include <exception>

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

int Report(const CCommandLineError& outcome)
{
    const bool succeeded = outcome.message == kCommandLineSuccess;
    std::FILE* stream = succeeded ? stdout : stderr;
    if (outcome.detail.IsEmpty())
        std::fprintf(stream, "%s\n", outcome.message.GetString());
    else
        std::fprintf(stream, "%s %s\n", outcome.message.GetString(), outcome.detail.GetString());
    return succeeded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    try
    {
        CCommandLine commandLine(JoinArguments(argc, argv));
        commandLine.RunCommandLine();
    }
    catch (const CCommandLineError& outcome)
    {
        return Report(outcome);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "Error %s\n", error.what());
    }
    return 1;
}
