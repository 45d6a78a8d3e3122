#pragma once
// What the crash handlers know about one crash, handed to the report writers.
#include <cstdint>
#include <sys/types.h>
#include <ucontext.h>

struct SCrashEvent
{
    int signal;             // 0 for a C++ exception that nothing caught
    int signalCode;         // siginfo's si_code
    uint64_t faultAddress;  // siginfo's si_addr
    const ucontext_t* context;  // the registers at the fault
    pid_t threadId;
};
