// tier0 stand-in: Msg and Warning format their text and hand it to the engine program.
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "support_control.h"
#include "support_libraries.h"

// Both exported printers wrap their variable arguments and come here, where the text is built
// whole and handed on once. It goes to the print hook of the control object, or to stderr when
// there is no control object or hook. A null format, a formatting error or a failed allocation
// prints nothing.
static void print_formatted(enum console_level level, const char* format, va_list arguments) {
    if (!format) return;
    char small[512];
    char* text = small;
    va_list measure;
    // The first vsnprintf uses up the list it is given, so it measures with a copy and leaves
    // arguments fresh for a second pass.
    va_copy(measure, arguments);
    const int length = vsnprintf(small, sizeof small, format, measure);
    va_end(measure);
    if (length < 0) return;
    // The length leaves out the terminator: 511 characters still fit in small, 512 need a heap
    // block of 513 bytes.
    if ((size_t)length >= sizeof small) {
        text = malloc((size_t)length + 1);
        if (!text) return;
        vsnprintf(text, (size_t)length + 1, format, arguments);
    }
    struct support_control* control = support_control();
    if (control && control->print)
        control->print(level, text);
    else
        fputs(text, stderr);
    if (text != small) free(text);
}

TIER0_API void Msg(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    print_formatted(CONSOLE_MSG, format, arguments);
    va_end(arguments);
}

TIER0_API void Warning(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    print_formatted(CONSOLE_WARNING, format, arguments);
    va_end(arguments);
}
