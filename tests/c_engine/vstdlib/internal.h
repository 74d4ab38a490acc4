// What the parts of the vstdlib stand-in share among themselves (nothing of it is exported).
#pragma once

#include <stdbool.h>

#include "support_control.h"

// The one control object of the library.
extern struct support_control vstdlib_control;

// Tells the engine program of a call the real library would not get (one line, printf-style).
void vstdlib_fault(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The KeyValuesSystem's accounting, for the control object.
int keyvalues_outstanding(void);
int keyvalues_live_size(const void* node);
const char* keyvalues_symbol_name(int symbol);
void keyvalues_release_all(void);
