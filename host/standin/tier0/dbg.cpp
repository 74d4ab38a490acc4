// The stand-in tier0: formats each console text once and hands it to the hook.
#include "engine/tier0/dbg.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "host/standin/tier0/console_hook.h"

namespace {

ConsoleOutputHook g_hook = nullptr;

void Emit(ConsoleLevel level, const char* format, va_list args) {
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) return;

    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(length));

    if (g_hook) {
        g_hook(level, text.c_str());
    } else {
        std::fputs(text.c_str(), stderr);
    }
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
