// tier0: console output of the server. Msg and Warning print printf-style texts;
// the engine that hosts the library decides where they go through the output hook.
#pragma once

#include "engine/platform.h"

enum ConsoleLevel { CONSOLE_MSG = 0, CONSOLE_WARNING = 1 };

// Receives every formatted text exactly as printed, newline included.
typedef void (*ConsoleOutputHook)(ConsoleLevel level, const char* text);

extern "C" {
QL_TIER0_API void Msg(const char* format, ...) QL_PRINTF(1, 2);
QL_TIER0_API void Warning(const char* format, ...) QL_PRINTF(1, 2);

// Installs the hook (null restores the default, which writes to stderr).
QL_TIER0_API void SetConsoleOutputHook(ConsoleOutputHook hook);
}
