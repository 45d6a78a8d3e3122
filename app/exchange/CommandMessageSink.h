#pragma once
// The exchange roads' sink for the commands: there is no window and no
// progress, so a message box's text is kept to become the thrown outcome.
#include "ExchangeSink.h"

class CCommandMessageSink : public IExchangeSink
{
public:
    void OnWorkStart(int, int) override {}
    void OnWorkEnd(HRESULT, int) override {}
    void SetStatusText(const CString&) override {}
    void StepIt() override {}
    void AppendText(const CString&) override {}
    void AppendNewLine() override {}
    void ShowMessage(const CString& text, const CString&) override { m_message = text; }
    void OnImageUpdated(const CString&, CImiImage&) override {}

    // Throws the message shown, if any, as the outcome; else fallback when
    // result is a failure.
    void ThrowOnFailure(HRESULT result, const CString& fallback, const CString& detail) const;

private:
    CString m_message;
};
