// vstdlib stand-in: the control object for the engine program, reached through the library's
// CreateInterface export, and the fault line it hears from the other parts.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "internal.h"
#include "support_libraries.h"

struct support_control vstdlib_control = {
    .print = NULL,
    .random_int = NULL,
    .fault = NULL,
    .console = NULL,
    .keyvalues_outstanding = keyvalues_outstanding,
    .keyvalues_live_size = keyvalues_live_size,
    .keyvalues_symbol_name = keyvalues_symbol_name,
    .keyvalues_release_all = keyvalues_release_all,
};

void vstdlib_fault(const char* format, ...) {
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (vstdlib_control.fault)
        vstdlib_control.fault(line);
    else
        fprintf(stderr, "%s\n", line);
}

VSTDLIB_API void* GetCVarIF(void) {
    if (!vstdlib_control.console) vstdlib_fault("GetCVarIF with no engine console to hand out");
    return vstdlib_control.console;
}

VSTDLIB_API void* CreateInterface(const char* name, int* return_code) {
    const bool known = name && strcmp(name, SUPPORT_CONTROL_VERSION) == 0;
    if (return_code) *return_code = known ? 0 : 1;
    return known ? &vstdlib_control : NULL;
}
