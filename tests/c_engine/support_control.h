// How the engine program steers the C stand-ins of tier0 and vstdlib: it hooks their output,
// answers RandomInt and hears of calls the real libraries would not get; vstdlib tells it how
// many KeyValues nodes are still allocated. Reached through vstdlib's CreateInterface.
#pragma once

#include <stdbool.h>
#include <stddef.h>

#include "support_libraries.h"

#define SUPPORT_CONTROL_VERSION "CEngineSupportControl001"

enum console_level { CONSOLE_MSG = 0, CONSOLE_WARNING = 1 };

struct support_control {
    // Set by the engine program. While a hook is null, its texts go to standard error and
    // RandomInt gives low.
    void (*print)(enum console_level level, const char* text);  // text with its newline
    int (*random_int)(int low, int high);
    void (*fault)(const char* text);  // one line, no newline
    void* console;  // what GetCVarIF hands out: the engine's console object (null: none)

    // Answered by vstdlib.
    int (*keyvalues_outstanding)(void);  // nodes allocated and not yet freed
    // The size asked for node when it was allocated and is not yet freed, else 0.
    int (*keyvalues_live_size)(const void* node);
    // The text of a symbol, or null when there is no such symbol (no fault reported).
    const char* (*keyvalues_symbol_name)(int symbol);
    // Forgets every symbol and frees what is still allocated, so that a leak checker sees a
    // clean end; KeyValuesSystem must not be used afterwards.
    void (*keyvalues_release_all)(void);
};

// The control object of the stand-ins loaded in this process.
static inline struct support_control* support_control(void) {
    return (struct support_control*)CreateInterface(SUPPORT_CONTROL_VERSION, NULL);
}
