/*
 * Turns a kept message or a failed result into the thrown outcome; a message throws even when the
 * result succeeded.
 */
#include "CommandMessageSink.h"

#include "CommandLineError.h"

void CCommandMessageSink::ThrowOnFailure(HRESULT result, const CString& fallback, const CString& detail) const
{
    // The message holds the path itself.
    if (!m_message.IsEmpty())
        throw CCommandLineError(m_message, "");
    if (FAILED(result))
        throw CCommandLineError(fallback, detail);
}
