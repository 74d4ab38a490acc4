// The C engine's verdict: every mismatch or stray call is one line on standard output, under
// the name of the step of the match in which it showed.
#pragma once

#include <stdbool.h>
#include <stddef.h>

#define PRINTF_LIKE(format_index, first_argument) \
    __attribute__((format(printf, format_index, first_argument)))

// Names the step that the following reports belong to.
void report_step(const char* name);

// Reports one mismatch or stray call (one line, no newline needed).
void report(const char* format, ...) PRINTF_LIKE(1, 2);

// Writes text into out (size bytes) with "\n" for a newline and "\xNN" for other control
// characters and every byte beyond ASCII, so that it stays one plain report line; returns out.
const char* escaped(const char* text, char* out, size_t size);

// While quiet, reports are counted but not printed (to show a mistake that repeats for every
// variable in full once).
void report_quiet(bool quiet);

// How many reports there were so far.
int report_count(void);

// Ends the run at once with a failure after a report that leaves the process in no state to go
// on (a stray call whose arguments the callee cannot pop on Windows).
_Noreturn void report_stop(const char* why);
