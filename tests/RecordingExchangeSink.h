/*
 * Stores what each callback receives in public fields that a test can read afterwards. Each list
 * keeps the order of its own calls, but the order between different kinds of call is not kept.
 * Nothing is reset, so a reused sink goes on accumulating.
 */
#pragma once
// An exchange sink that keeps what the roads report, for tests and checks.
#include "ExchangeSink.h"

#include <string>
#include <vector>

class CRecordingExchangeSink : public IExchangeSink
{
public:
    void OnWorkStart(int count, int workId) override
    {
        starts.push_back({count, workId});
    }
    void OnWorkEnd(HRESULT result, int workId) override { ends.push_back({result, workId}); }
    void ShowProgress() override { ++progressShows; }
    // Replaces the previous text, unlike AppendText, which adds to log.
    void SetStatusText(const CString& text) override { status = text.Str(); }
    void StepIt() override { ++steps; }
    void AppendText(const CString& text) override { log += text.Str(); }
    void AppendNewLine() override { log += "\r\n"; }
    void ShowMessage(const CString& text, const CString& caption) override
    {
        // The caption goes first: text "Done" with caption "Export" is kept as "Export: Done".
        messages.push_back(caption.Str() + ": " + text.Str());
    }
    void OnImageUpdated(const CString& path, CImiImage&) override { updated.push_back(path.Str()); }

    struct Start
    {
        int count;
        int workId;
    };
    struct End
    {
        HRESULT result;
        int workId;
    };
    std::vector<Start> starts;
    std::vector<End> ends;
    int progressShows = 0;
    std::string status;
    int steps = 0;
    std::string log;
    std::vector<std::string> messages;
    std::vector<std::string> updated;
};
