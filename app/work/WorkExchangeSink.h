#pragma once
// CWorkExchangeSink: what the exchange roads report, passed on to the work
// path: work start and end to the runner's handlers (as the driver's messages
// would), the progress dialog's calls, message boxes to the prompts, and an
// updated image to its row in the list, which then is finished as a treated
// row is.
#include "ExchangeSink.h"

class CWorkRunner;
class IWorkHost;
class IWorkProgress;

class CWorkExchangeSink : public IExchangeSink
{
public:
    CWorkExchangeSink(CWorkRunner& runner, IWorkHost& host, IWorkProgress& progress)
        : m_runner(runner), m_host(host), m_progress(progress)
    {
    }

    void OnWorkStart(int count, int workId) override;
    void OnWorkEnd(HRESULT result, int workId) override;
    void ShowProgress() override;
    void SetStatusText(const CString& text) override;
    void StepIt() override;
    void AppendText(const CString& text) override;
    void AppendNewLine() override;
    void ShowMessage(const CString& text, const CString& caption) override;
    void OnImageUpdated(const CString& path, CImiImage& image) override;

private:
    CWorkRunner& m_runner;
    IWorkHost& m_host;
    IWorkProgress& m_progress;
};
