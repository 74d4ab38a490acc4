// The C engine's verdict: mismatch lines and their count.
#include "report.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

// Collects mismatches as printed lines and a running count. The current step prefixes each line,
// so it has to be set before the checks it covers. Quiet mode silences the lines but not the
// count, and a fatal stop prints the count before ending the process.
static const char* current_step = "start";
static int reports;
static bool quiet_now;

// Keeps the pointer, not a copy, so name must outlive the step.
void report_step(const char* name) { current_step = name; }

void report_quiet(bool quiet) { quiet_now = quiet; }

void report(const char* format, ...) {
    ++reports;
    if (quiet_now) return;
    printf("%s: ", current_step);
    va_list arguments;
    va_start(arguments, format);
    vprintf(format, arguments);
    va_end(arguments);
    putchar('\n');
    fflush(stdout);
}

const char* escaped(const char* text, char* out, size_t size) {
    size_t used = 0;
    out[0] = '\0';
    // The longest escape takes 4 characters plus the terminator. With size 8 the last character is
    // taken at used 2, and longer text is cut without notice.
    for (const unsigned char* at = (const unsigned char*)text; *at && used + 5 < size; ++at) {
        if (*at == '\n')
            used += (size_t)snprintf(out + used, size - used, "\\n");
        else if (*at < 0x20 || *at >= 0x7F)
            used += (size_t)snprintf(out + used, size - used, "\\x%02X", *at);
        else
            out[used++] = (char)*at;
        out[used] = '\0';
    }
    return out;
}

int report_count(void) { return reports; }

void report_stop(const char* why) {
    printf("%s: stopping: %s\n", current_step, why);
    printf("c_engine: FAILED with %d report(s)\n", reports);
    fflush(stdout);
    fflush(stderr);
    // Not exit(): the plug-in's static objects must not run in a process in this state.
    _Exit(1);
}
