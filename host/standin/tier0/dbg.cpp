// The stand-in tier0: formats each console text once and hands it to the hook.
#include "engine/tier0/dbg.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "host/standin/tier0/console_hook.h"

namespace {

ConsoleOutputHook g_hook = nullptr;

void Emit(ConsoleLevel level, const char* format, va_list args) {
    char small[1024];
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(small, sizeof(small), format, measure);
    va_end(measure);
    if (length < 0) return;

    char* text = small;
    if (static_cast<size_t>(length) >= sizeof(small)) {
        text = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
        if (!text) return;
        std::vsnprintf(text, static_cast<size_t>(length) + 1, format, args);
    }
    if (g_hook) {
        g_hook(level, text);
    } else {
        std::fputs(text, stderr);
    }
    if (text != small) std::free(text);
}

}  // namespace

extern "C" {

void Msg(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Emit(CONSOLE_MSG, format, args);
    va_end(args);
}

void Warning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Emit(CONSOLE_WARNING, format, args);
    va_end(args);
}

void SetConsoleOutputHook(ConsoleOutputHook hook) { g_hook = hook; }
}
