// The engine program's side of the stand-in support libraries: it collects what tier0 prints,
// scripts what RandomInt answers and reports the calls the real libraries would not get.
#pragma once

#include <stdbool.h>

#include "support_control.h"

// Hooks the stand-ins; false when vstdlib gives no control object.
bool support_hooks_install(void);

// Everything Msg and Warning printed since the last check must be exactly these lines (count of
// them, levels and texts in order); reports every difference, then forgets the lines.
void console_check(int count, const enum console_level* levels, const char* const* texts);

// The next RandomInt call answers value (one scripted value at a time).
void random_script(int value);

// RandomInt must have been asked exactly once since the last check, with low and high
// (asked false: not at all); reports every difference, then forgets the calls.
void random_check(bool asked, int low, int high);
