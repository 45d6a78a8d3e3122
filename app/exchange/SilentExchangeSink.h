#pragma once
// A sink for runs nobody watches: no progress, no log; a message is passed
// over unless a derived sink keeps or prints it.
#include "ExchangeSink.h"

class CSilentExchangeSink : public IExchangeSink
{
public:
    void OnWorkStart(int, int) override {}
    void OnWorkEnd(HRESULT, int) override {}
    void ShowProgress() override {}
    void SetStatusText(const CString&) override {}
    void StepIt() override {}
    void AppendText(const CString&) override {}
    void AppendNewLine() override {}
    void ShowMessage(const CString&, const CString&) override {}
    void OnImageUpdated(const CString&, CImiImage&) override {}
};
