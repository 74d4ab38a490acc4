// The last words of a run whose plug-in cannot go on.
#include "host/server/last_words.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "host/server/console/console.h"
#include "host/standin/table_end.h"
#include "host/standin/tier0/console_hook.h"

namespace host {

namespace {

// The hooks and signal handlers below are plain functions without a context argument, so what they
// need is kept here. The engine is held by pointer and must outlive any call to them.
standin::StandInEngine* g_engine = nullptr;
std::function<void(const std::string&)> g_report;
volatile std::sig_atomic_t g_ending = 0;

// Each part is left out when unknown: no engine gives no moment, and an empty place drops the ",
// at ".
std::string Where() {
    const std::string place = Console::CurrentPlace();
    return std::string(g_engine ? g_engine->MomentName() : "") +
           (place.empty() ? "" : ", at " + place);
}

[[noreturn]] void End(const std::string& message, int status) {
    if (!g_ending) {
        // Set before the report runs: if the report itself crashes, the handler comes back here,
        // skips it and goes straight to the exit.
        g_ending = 1;
        if (g_report) g_report(message);
    }
    // _exit does not write out stdio buffers, so every open output stream is flushed first.
    std::fflush(nullptr);
#if defined(_WIN32)
    ExitProcess(static_cast<UINT>(status));
#else
    _exit(status);
#endif
}

// Leaves with status 1, where the crash paths below use 3, so a caller can tell the two apart.
void OnFatalError(const char* text) {
    End(std::string("the plug-in ended the run with Error (") + Where() + "): " + text, 1);
}

#if defined(_WIN32)
LONG WINAPI OnException(EXCEPTION_POINTERS* info) {
    char code[32];
    // Eight hex digits with leading zeros; an access violation reads 0xc0000005.
    std::snprintf(code, sizeof(code), "0x%08lx",
                  static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode));
    End(std::string("the plug-in crashed (exception ") + code + ", " + Where() + ")", 3);
}
#endif

// abort(), a failed assert() and an uncaught C++ exception all end here, on either system.
void OnSignal(int signal_number) {
#if defined(_WIN32)
    const char* name = signal_number == SIGABRT ? "Aborted" : "signal";
#else
    const char* name = strsignal(signal_number);
#endif
    End(std::string("the plug-in crashed (") + name + ", " + Where() + ")", 3);
}

}  // namespace

void InstallLastWords(standin::StandInEngine& engine,
                      std::function<void(const std::string& message)> report) {
    // Engine and report are stored before any hook is set, so a hook that fires at once finds
    // both.
    g_engine = &engine;
    g_report = std::move(report);
    SetFatalErrorHook(&OnFatalError);
    // Where() runs when the message arrives, not at installation, so it names the place of the
    // failure.
    standin::SetRunEnder(
        [](const std::string& message) { End(message + " (" + Where() + ")", 3); });
#if defined(_WIN32)
    SetUnhandledExceptionFilter(&OnException);
    std::signal(SIGABRT, &OnSignal);
#else
    for (int signal_number : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
        std::signal(signal_number, &OnSignal);
    }
#endif
}

}  // namespace host
