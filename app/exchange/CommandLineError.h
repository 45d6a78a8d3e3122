#pragma once
// The command-line front end's outcome: every run, success included, ends by
// throwing one of these by value.
#include "CString.h"

struct CCommandLineError
{
    CCommandLineError(CString messageText, CString detailText)
        : message(std::move(messageText)), detail(std::move(detailText))
    {
    }

    // The text of the outcome.
    CString message;
    // The path or tag name concerned, or empty.
    CString detail;
};

// The message of the one outcome that is no failure.
constexpr const char kCommandLineSuccess[] = "Operation has been compliting successfully";
