#pragma once
// The command-line front end's outcome: every run, success included, ends by
// throwing one of these by value.
#include "CString.h"
#include "HResult.h"

struct CCommandLineError
{
    CCommandLineError(CString messageText, CString detailText, CString reasonText = CString())
        : message(std::move(messageText)), detail(std::move(detailText)), reason(std::move(reasonText))
    {
    }

    // The text of the outcome.
    CString message;
    // The path or tag name concerned, or empty.
    CString detail;
    // Why a file failed: the system's text for the failure's code, or empty.
    CString reason;
};

// "Error" with the path and the system's text for hr as the reason.
CCommandLineError FileError(const CString& path, HRESULT hr);

// The message of the one outcome that is no failure.
constexpr const char kCommandLineSuccess[] = "Operation has been compliting successfully";
