// The stand-in tier0's way to hand the console output to whoever hosts the plug-in; the
// server's own tier0 has no such thing, so only the stand-in engine sees this header.
#pragma once

#include "engine/platform.h"

enum ConsoleLevel { CONSOLE_MSG = 0, CONSOLE_WARNING = 1 };

// Receives every formatted text exactly as printed, newline included.
typedef void (*ConsoleOutputHook)(ConsoleLevel level, const char* text);

extern "C" {
// Installs the hook (null restores the default, which writes to stderr).
QL_TIER0_API void SetConsoleOutputHook(ConsoleOutputHook hook);
}
