#pragma once
// The exchange roads' sink for the commands: there is no window and no
// progress, so a message box's text is kept to become the thrown outcome.
#include "SilentExchangeSink.h"

class CCommandMessageSink : public CSilentExchangeSink
{
public:
    void ShowMessage(const CString& text, const CString&) override { m_message = text; }

    // Throws the message shown, if any, as the outcome; else fallback when
    // result is a failure.
    void ThrowOnFailure(HRESULT result, const CString& fallback, const CString& detail) const;

private:
    CString m_message;
};
