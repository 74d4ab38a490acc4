// The stand-in tier0's way to hand the console output, and what else the host must hear, to
// whoever hosts the plug-in; the server's own tier0 has no such thing, so only the stand-in
// engine sees this header.
#pragma once

#include "engine/platform.h"

enum ConsoleLevel { CONSOLE_MSG = 0, CONSOLE_WARNING = 1 };

// Receives every formatted text exactly as printed, newline included.
typedef void (*ConsoleOutputHook)(ConsoleLevel level, const char* text);
// Receives the name of a support library's export that the stand-in does not model, called
// by a plug-in: library is "tier0" or "vstdlib".
typedef void (*UnmodelledCallHook)(const char* library, const char* name);
// Receives the text of Error (or of a fatal assert) and ends the run; it must not return.
typedef void (*FatalErrorHook)(const char* text);

extern "C" {
// Installs the hook (null restores the default, which writes to stderr).
QL_TIER0_API void SetConsoleOutputHook(ConsoleOutputHook hook);
// Null: an unmodelled call is written to stderr.
QL_TIER0_API void SetUnmodelledCallHook(UnmodelledCallHook hook);
// Null: the text is written to stderr and the process exits with status 1.
QL_TIER0_API void SetFatalErrorHook(FatalErrorHook hook);
// Reports an unmodelled call through the hook (vstdlib's unmodelled exports use it too).
QL_TIER0_API void ReportUnmodelledCall(const char* library, const char* name);
// The host's own command line, which CommandLine_Tier0 and Plat_GetCommandLine answer with.
QL_TIER0_API void SetHostCommandLine(int argc, char** argv);
}

extern "C" {
// The server's clock in seconds, which the host advances with its ticks: Plat_FloatTime and
// Plat_MSTime answer with it, so that a run gives the same answers each time.
QL_TIER0_API void SetHostClock(double seconds);
}
