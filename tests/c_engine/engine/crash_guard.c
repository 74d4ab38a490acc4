// The fault handler: prints the step in which the process faulted and ends it with status 1.
#include "crash_guard.h"

#include <stdio.h>
#include <stdlib.h>

#include "report.h"

#if defined(__SANITIZE_ADDRESS__)

void crash_guard_install(void) {}

#elif defined(_WIN32)
#include <windows.h>

static LONG WINAPI on_fault(EXCEPTION_POINTERS* fault) {
    char why[96];
    snprintf(why, sizeof why, "the process faulted (exception 0x%08lX at %p)",
             fault->ExceptionRecord->ExceptionCode, fault->ExceptionRecord->ExceptionAddress);
    report("%s", why);
    report_stop("a fault leaves nothing to check");
}

void crash_guard_install(void) { SetUnhandledExceptionFilter(on_fault); }

#else
#include <signal.h>
#include <string.h>

// Not async-signal-safe, but the process ends right after and the report is worth the risk.
static void on_fault(int signal_number) {
    report("the process faulted (signal %d)", signal_number);
    report_stop("a fault leaves nothing to check");
}

void crash_guard_install(void) {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = on_fault;
    sigemptyset(&action.sa_mask);
    const int signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
    for (size_t i = 0; i < sizeof signals / sizeof signals[0]; ++i)
        sigaction(signals[i], &action, NULL);
}

#endif
